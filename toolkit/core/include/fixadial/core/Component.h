// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The root of the class library: objects, persistent objects and owned components.
#include <string>
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/core/Sparse.h"
#include "fixadial/core/Types.h"

namespace fxd {

/// The base of every class-library object: it has a virtual destructor, so an object may be freed
/// through a pointer to any of its bases, and it cannot be copied (objects have identity; event
/// handlers get one as their sender).
class FIXADIAL_EXPORT TObject {
public:
    /// An object of no state of its own.
    TObject() = default;
    /// Objects are not copied: each is one thing that others point to.
    ///@{
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    ///@}
    /// Virtual, so that deleting through a TObject* frees the whole object.
    virtual ~TObject() = default;
};

/// An object whose properties can be stored in a form description and read back (the form
/// reader and writer work on its descendants). It adds nothing of its own to TObject.
class FIXADIAL_EXPORT TPersistent : public TObject {};

/// A component is freed by its owner: destroying a component destroys every component it owns,
/// the most recently added first. Destroying an owned component on its own takes it off its
/// owner's list.
class FIXADIAL_EXPORT TComponent : public TPersistent {
public:
    /// Makes a component that `owner` frees (it joins the end of the owner's Components());
    /// with a null owner, whoever made it frees it. The owner is fixed for the component's life.
    explicit TComponent(TComponent* owner);
    /// Frees every owned component, the last added first, then leaves the owner's list (the
    /// owner's ComponentRemoved runs).
    ~TComponent() override;

    /// The component that frees this one; null when it has none.
    TComponent* Owner() const { return FOwner; }
    /// The components this one owns and frees, in the order they were made. The list changes
    /// as they are made and freed, so copy it before freeing while walking it.
    const std::vector<TComponent*>& Components() const { return FComponents.Get(); }
    /// How many components this one owns: Components().size().
    int ComponentCount() const { return static_cast<int>(Components().size()); }
    /// The first directly owned component whose Name() equals `name`, compared byte for byte
    /// (so case counts); null when there is none or `name` is empty. Does not search deeper.
    TComponent* FindComponent(const std::string& name) const;

    /// The name by which a form description and its form class refer to the component; empty
    /// (the default) for one made in code. The write takes any text and checks neither form
    /// nor uniqueness (the form reader does); an override must call this one to store it.
    ///@{
    const std::string& Name() const { return FName.Get(); }
    virtual void SetName(const std::string& name) { FName.Set(name); }
    ///@}
    /// A number the program may keep with the component (0 by default); the class library
    /// never reads it.
    ///@{
    long Tag() const { return FTag; }
    void SetTag(long tag) { FTag = tag; }
    ///@}

    /// True while the component's stored properties are being read from a form description.
    bool Loading() const { return FLoading; }
    /// Called by the form reader before it writes the first stored property, so that property
    /// writes can tell they come from a description (Loading() turns true). An override must
    /// call this one.
    virtual void BeginLoading() { FLoading = true; }
    /// Called once every stored property of the component (and of the whole form) is written.
    /// An override must call this one, which ends Loading(), before it acts on the properties.
    virtual void Loaded() { FLoading = false; }

protected:
    /// An owned component leaves the list because it is being freed. It runs from the owned
    /// component's destructor, so only its identity may be used. While this component's own
    /// destructor frees what it owns, the call reaches only this empty version: by then the
    /// derived parts of this component are gone.
    virtual void ComponentRemoved(TComponent&) {}

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* FOwner = nullptr;
    // Most components own none, and those made in code have no name.
    TSparse<std::vector<TComponent*>> FComponents;
    TSparse<std::string> FName;
    long FTag = 0;
    bool FLoading = false;
};

} // namespace fxd
