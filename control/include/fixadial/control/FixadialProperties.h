#pragma once
// TFixadial in the class registry, so that form descriptions can create it and store it.
#include <vector>

#include "fixadial/forms/ClassRegistry.h"

namespace fxd {

// TFixadial's published properties in property-list order: the ancestors' (Name to
// HelpContext), its own in the order and with the declared defaults of
// TFixadial::DeclaredProperties(), then those it publishes again (Color to Visible and the
// events).
std::vector<TPropertyInfo> FixadialProperties();

// Registers TFixadial; later calls do nothing.
void RegisterFixadialClass();

} // namespace fxd
