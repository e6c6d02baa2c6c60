// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Reads a stored form description. Descriptions come from files, so the reader trusts nothing:
/// input size, nesting depth and the lengths of identifiers, strings and numbers are bounded
/// (FormValue.h), and every error is an EFormError with the line and column where the text went
/// wrong.
#include <string_view>

#include "fixadial/Export.h"
#include "fixadial/forms/FormValue.h"

namespace fxd {

/// Reads one description: a single root object and nothing after its final 'end'.
FIXADIAL_EXPORT TFormObject ParseFormText(std::string_view text);

} // namespace fxd
