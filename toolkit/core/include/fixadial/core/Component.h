// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The root of the class library: objects, persistent objects and owned components.
#include <string>
#include <vector>

#include "fixadial/core/Sparse.h"
#include "fixadial/core/Types.h"
#include "fixadial/Export.h"

namespace fxd {

class FIXADIAL_EXPORT TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

class FIXADIAL_EXPORT TPersistent : public TObject {};

/// A component is freed by its owner: destroying a component destroys every component it owns,
/// the most recently added first. Destroying an owned component on its own takes it off its
/// owner's list.
class FIXADIAL_EXPORT TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    const std::vector<TComponent*>& Components() const { return FComponents.Get(); }
    int ComponentCount() const { return static_cast<int>(Components().size()); }
    TComponent* FindComponent(const std::string& name) const;

    const std::string& Name() const { return FName.Get(); }
    virtual void SetName(const std::string& name) { FName.Set(name); }
    long Tag() const { return FTag; }
    void SetTag(long tag) { FTag = tag; }

    /// True while the component's stored properties are being read from a form description.
    bool Loading() const { return FLoading; }
    virtual void BeginLoading() { FLoading = true; }
    /// Called once every stored property of the component (and of the whole form) is written.
    virtual void Loaded() { FLoading = false; }

protected:
    /// An owned component leaves the list (it is being freed, or given to another owner). It
    /// runs from the owned component's destructor, so only its identity may be used.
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
