// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Loading a stored form description into a form. The root object's properties are written to
/// the form; then each child object, in stored order, is created by its class name with the form
/// as owner, put on its parent without taking the parent's colour, font or 3-D setting, named,
/// bound to the form's member reference of that name, and given its stored properties one by one
/// in stored order, each through the class's own write operation. Once the whole description is
/// read, Loaded runs on the form and then on every created component in creation order, which
/// passes down what the parents give.
#include <string_view>

#include "fixadial/Export.h"
#include "fixadial/controls/Form.h"
#include "fixadial/forms/FormValue.h"

namespace fxd {

/// The root object must name the form's class. Every child object needs a name with a member
/// reference of the form to take it, and every member reference needs its object.
///
/// Errors are EFormErrors with the line, column and reason. Nothing stays half-made: the
/// components created so far are freed and the member references cleared. What was already
/// written to the form itself stays written, so a form class loads from its constructor, and an
/// error there frees the whole form.
///
/// The text is read first (FormReader.h); a tree is loaded as it stands, and one that a program
/// built has no positions, so its errors carry only the reason.
///@{
FIXADIAL_EXPORT void LoadForm(TForm& form, std::string_view text);
FIXADIAL_EXPORT void LoadForm(TForm& form, const TFormObject& root);
///@}

} // namespace fxd
