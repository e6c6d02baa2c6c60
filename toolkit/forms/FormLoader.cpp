// SPDX-License-Identifier: MIT
#include "fixadial/forms/FormLoader.h"

#include <algorithm>
#include <vector>

#include "fixadial/forms/ClassRegistry.h"
#include "fixadial/forms/FormReader.h"
#include "fixadial/forms/StandardClasses.h"

namespace fxd {

namespace {

std::string ClassNameOf(std::type_index type) {
    const TClassInfo* info = FindClass(type);
    return info ? info->Name : type.name();
}

class TFormReaderState {
  public:
    explicit TFormReaderState(TForm& form, const TClassInfo& formClass)
        : FForm(form), FFormClass(formClass) {}

    void Load(const TFormObject& root) {
        if (!root.Name.empty()) FForm.SetName(root.Name);
        WriteProperties(FForm, FFormClass, root);
        for (const TFormObject& child : root.Children)
            LoadChild(FForm, child);
        for (const TForm::TFieldInfo& field : FForm.Fields()) {
            if (std::find(FBound.begin(), FBound.end(), &field) == FBound.end())
                ThrowAt(root.Pos, "no object for field '" + field.Name + "' of " + FFormClass.Name);
        }
    }

    const std::vector<TComponent*>& Created() const { return FCreated; }

    void Undo() noexcept {
        // Newest first: a nested child goes before its container.
        while (!FCreated.empty()) {
            delete FCreated.back();
            FCreated.pop_back();
        }
        for (const TForm::TFieldInfo* field : FBound)
            field->Bind(nullptr);
        FBound.clear();
    }

  private:
    void WriteProperties(TComponent& c, const TClassInfo& cls, const TFormObject& o) {
        for (const TFormProperty& p : o.Properties) {
            const TPropertyInfo* info = cls.FindProperty(p.Name);
            if (info == nullptr) ThrowAt(p.Pos, "unknown property '" + p.Name + "' of " + cls.Name);
            if (!info->Set)
                ThrowAt(p.Pos, "property '" + info->Name + "' of " + cls.Name +
                                   " is not set from a description");
            try {
                info->Set(c, p.Value);
            } catch (const EFormError& e) {
                ThrowAt(e.Line() > 0 ? e.Pos() : p.Pos,
                        e.Reason() + " (property '" + info->Name + "' of " + cls.Name + ")");
            }
        }
    }

    bool NameTaken(std::string_view name) const {
        if (SameIdent(FForm.Name(), name)) return true;
        return std::any_of(FForm.Components().begin(), FForm.Components().end(),
                           [name](const TComponent* c) { return SameIdent(c->Name(), name); });
    }

    void LoadChild(TWinControl& parent, const TFormObject& o) {
        const TClassInfo* cls = FindClass(o.ClassName);
        if (cls == nullptr) ThrowAt(o.ClassPos, "unknown class '" + o.ClassName + "'");
        if (!cls->Create) ThrowAt(o.ClassPos, "class " + cls->Name + " cannot be put on a form");
        if (o.Name.empty()) ThrowAt(o.Pos, "object of class " + cls->Name + " has no name");
        if (NameTaken(o.Name)) ThrowAt(o.Pos, "duplicate name '" + o.Name + "'");
        const TForm::TFieldInfo* field = FForm.FindField(o.Name);
        if (field == nullptr)
            ThrowAt(o.Pos, "no field '" + o.Name + "' in " + FFormClass.Name + " for this object");

        TComponent& c = cls->Create(FForm);
        FCreated.push_back(&c);
        c.BeginLoading();
        if (auto* control = dynamic_cast<TControl*>(&c)) control->SetParent(&parent);
        c.SetName(o.Name);
        if (!field->Bind(&c))
            ThrowAt(o.ClassPos, "field '" + field->Name + "' of " + FFormClass.Name + " is a " +
                                    ClassNameOf(field->Type) + ", not a " + cls->Name);
        FBound.push_back(field);

        WriteProperties(c, *cls, o);

        if (o.Children.empty()) return;
        auto* container = dynamic_cast<TWinControl*>(&c);
        if (container == nullptr || !(container->ControlStyle() & csAcceptsControls))
            ThrowAt(o.Children.front().Pos,
                    "'" + o.Name + "' (" + cls->Name + ") cannot hold child objects");
        for (const TFormObject& child : o.Children)
            LoadChild(*container, child);
    }

    TForm& FForm;
    const TClassInfo& FFormClass;
    std::vector<TComponent*> FCreated;
    std::vector<const TForm::TFieldInfo*> FBound;
};

} // namespace

void LoadForm(TForm& form, std::string_view text) {
    LoadForm(form, ParseFormText(text));
}

void LoadForm(TForm& form, const TFormObject& root) {
    RegisterStandardClasses();
    const TClassInfo* formClass = ClassOf(form);
    if (formClass == nullptr)
        ThrowAt(root.ClassPos,
                "the form's class is not registered (" + std::string(typeid(form).name()) + ")");
    if (!SameIdent(root.ClassName, formClass->Name))
        ThrowAt(root.ClassPos, "expected an object of class " + formClass->Name + ", found '" +
                                   root.ClassName + "'");

    TFormReaderState state(form, *formClass);
    form.BeginLoading();
    try {
        state.Load(root);
    } catch (...) {
        state.Undo();
        // Out of the loading state without passing anything on.
        form.TComponent::Loaded();
        throw;
    }
    form.Loaded();
    for (TComponent* c : state.Created())
        c->Loaded();
}

} // namespace fxd
