// SPDX-License-Identifier: MIT
#include "fixadial/forms/ComponentWriter.h"

#include "fixadial/controls/Control.h"
#include "fixadial/controls/Form.h"
#include "fixadial/forms/ClassRegistry.h"
#include "fixadial/forms/FormTextWriter.h"
#include "fixadial/forms/StandardClasses.h"

namespace fxd {

namespace {

// Copies one component's name, registered class name and only the properties that StoredValue
// keeps, so a default value, a zero or a Never rule leaves a property out; the callers add the
// children.
TFormObject WriteOne(const TComponent& c) {
    const TClassInfo* cls = ClassOf(c);
    if (cls == nullptr)
        ThrowAt({}, "cannot write '" + c.Name() + "': its class is not registered (" +
                        std::string(typeid(c).name()) + ")");
    TFormObject o;
    o.Name = c.Name();
    o.ClassName = cls->Name;
    for (const TPropertyInfo& p : cls->Properties) {
        if (std::optional<TFormValue> value = p.StoredValue(c))
            o.Properties.push_back({p.Name, std::move(*value), {}});
    }
    return o;
}

// The form's components that sit on container (a component that is no control sits on the
// form itself), each with those that sit on it.
void WriteChildren(const TForm& form, const TComponent& container, TFormObject& into) {
    for (const TComponent* c : form.Components()) {
        const auto* control = dynamic_cast<const TControl*>(c);
        const TComponent* on = control ? control->Parent() : &form;
        // Each level scans all of the form's components again, so children come out in the form's
        // creation order; a control with a null Parent matches no container and is not written.
        if (on != &container) continue;
        into.Children.push_back(WriteOne(*c));
        WriteChildren(form, *c, into.Children.back());
    }
}

} // namespace

TFormObject WriteComponent(const TComponent& component) {
    // Registered first so that ClassOf finds the standard classes; only a TForm gets children, and
    // any other component is written alone.
    RegisterStandardClasses();
    TFormObject o = WriteOne(component);
    if (const auto* form = dynamic_cast<const TForm*>(&component)) WriteChildren(*form, *form, o);
    return o;
}

std::string WriteComponentText(const TComponent& component) {
    return WriteFormText(WriteComponent(component));
}

} // namespace fxd
