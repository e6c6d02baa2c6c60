// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Identifiers (names of components, classes, properties and their values) are compared
/// without regard to case, ASCII letters only.
#include "fixadial/Export.h"
#include <string>
#include <string_view>

namespace fxd {

/// Whether `a` and `b` are the same identifier: of equal length, and equal byte for byte once
/// 'A'..'Z' are taken as 'a'..'z' (other bytes, accented letters among them, must match exactly).
FIXADIAL_EXPORT bool SameIdent(std::string_view a, std::string_view b);

/// The identifier with 'A'..'Z' taken as 'a'..'z': two identifiers are SameIdent exactly when
/// their folded forms are equal, so a folded form keys a lookup that ignores case.
FIXADIAL_EXPORT std::string FoldedIdent(std::string_view name);

} // namespace fxd
