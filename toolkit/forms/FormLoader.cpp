// SPDX-License-Identifier: MIT
#include "fixadial/forms/FormLoader.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "fixadial/forms/ClassRegistry.h"
#include "fixadial/forms/FormReader.h"
#include "fixadial/forms/StandardClasses.h"
#include "fixadial/text/Identifiers.h"

namespace fxd {

namespace {

std::string ClassNameOf(std::type_index type) {
    const TClassInfo* info = FindClass(type);
    return info ? info->Name : type.name();
}

class TLoaderState {
public:
    explicit TLoaderState(TForm& form, const TClassInfo& formClass)
        : FForm(form), FFormClass(formClass) {
        for (const TComponent* c : form.Components())
            FNames.insert(FoldedIdent(c->Name()));
        FNamedComponents = form.ComponentCount();
    }

    void Load(const TFormObject& root) {
        if (!root.Name.empty()) FForm.SetName(root.Name);
        WriteProperties(FForm, FFormClass, root);
        for (const TFormObject& child : root.Children)
            LoadChild(FForm, child);
        // Each field is bound once at most (two objects of one name are refused), so all are
        // bound when there are as many bindings as fields.
        if (FBound.size() == FForm.Fields().size()) return;
        const std::unordered_set<const TForm::TFieldInfo*> bound(FBound.begin(), FBound.end());
        for (const TForm::TFieldInfo& field : FForm.Fields()) {
            if (!bound.contains(&field))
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

    // The form's name, or a name of one of the form's components. Those are the ones it had
    // when the load began and the ones the load made, whose names FNames holds; should a
    // property's write have made or freed others (none of the class library's does), they are
    // searched instead.
    bool NameTaken(std::string_view name) const {
        if (SameIdent(FForm.Name(), name)) return true;
        if (FForm.ComponentCount() == FNamedComponents) return FNames.contains(FoldedIdent(name));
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
        // As its properties left it: a description may write its Name too.
        FNames.insert(FoldedIdent(c.Name()));
        ++FNamedComponents;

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
    // The folded names of FNamedComponents of the form's components (NameTaken).
    std::unordered_set<std::string> FNames;
    int FNamedComponents = 0;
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

    TLoaderState state(form, *formClass);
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
