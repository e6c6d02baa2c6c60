// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TFixadial in the class registry, so that form descriptions can create it and store it.
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/forms/ClassRegistry.h"

namespace fxd {

/// TFixadial's published properties in property-list order: the ancestors' (Name to
/// HelpContext), its own (FixadialDeclaredProperties()), then those it publishes again (Color to
/// Visible and the events).
FIXADIAL_EXPORT std::vector<TPropertyInfo> FixadialProperties();

/// The properties TFixadial declares itself, AutoSize to OnSetIncrement, with their declared
/// defaults: the very entries FixadialProperties() holds between the ancestors' and the rest.
FIXADIAL_EXPORT std::vector<TPropertyInfo> FixadialDeclaredProperties();

/// Registers TFixadial; later calls do nothing.
FIXADIAL_EXPORT void RegisterFixadialClass();

} // namespace fxd
