// SPDX-License-Identifier: MIT
#include "fixadial/core/Component.h"

#include <algorithm>
#include <iterator>

namespace fxd {

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    while (!Components().empty()) {
        // The owned component's destructor takes it off this list.
        delete Components().back();
    }
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* component) {
    component->FOwner = this;
    FComponents.Edit().push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    // Searched from the end: the destructor frees the last first.
    const std::vector<TComponent*>& owned = Components();
    const auto it = std::find(owned.rbegin(), owned.rend(), component);
    if (it == owned.rend()) return;
    FComponents.Edit().erase(std::next(it).base());
    component->FOwner = nullptr;
    ComponentRemoved(*component);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    for (TComponent* c : Components())
        if (!name.empty() && c->Name() == name) return c;
    return nullptr;
}

} // namespace fxd
