// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// PlaceholderChar, the character that pads the display text where an active digit lies left
/// of the leading digit.

namespace fxd {

/// Stands in the display text for an empty digit place left of the leading digit while the
/// active digit lies out there. Measured as "0", drawn as a small box, read as 0.
inline constexpr char PlaceholderChar = '\x01';

} // namespace fxd
