// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Writes a tree of form objects as description text that the reader reads back to the same tree.
#include <string>

#include "fixadial/Export.h"
#include "fixadial/forms/FormValue.h"

namespace fxd {

/// Two spaces of indentation per level, properties in order, then children; long strings are
/// split with '+' over several lines. Throws an EFormError (at the item's position) for a tree
/// that could not be read back: names that are not identifiers, a property named 'object' or
/// 'end', a number that is not finite, and anything over the reader's limits.
FIXADIAL_EXPORT std::string WriteFormText(const TFormObject& root);

} // namespace fxd
