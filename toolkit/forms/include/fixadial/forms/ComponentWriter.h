// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Writing a component back as a form description: its class and name, and the properties that
/// a description stores (those that differ from their declared defaults, by the rules of its
/// class's table), in property-list order. A form's components follow as child objects, in
/// creation order, each inside the object of its parent.
#include <string>

#include "fixadial/Export.h"
#include "fixadial/core/Component.h"
#include "fixadial/forms/FormValue.h"

namespace fxd {

/// Throws an EFormError when the class of the component, or of one on the form, is not
/// registered.
FIXADIAL_EXPORT TFormObject WriteComponent(const TComponent& component);
/// The same as description text (FormTextWriter.h), which also raises an EFormError for a tree
/// the text writer refuses.
FIXADIAL_EXPORT std::string WriteComponentText(const TComponent& component);

} // namespace fxd
