#include "fixadial/core/Component.h"

#include <algorithm>
#include <iterator>

namespace fxd {

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    while (!FComponents.empty()) {
        // The owned component's destructor takes it off this list.
        delete FComponents.back();
    }
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* component) {
    component->FOwner = this;
    FComponents.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    // Searched from the end: the destructor frees the last first.
    const auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
    if (it == FComponents.rend()) return;
    FComponents.erase(std::next(it).base());
    component->FOwner = nullptr;
    ComponentRemoved(*component);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    for (TComponent* c : FComponents)
        if (!name.empty() && c->Name() == name) return c;
    return nullptr;
}

} // namespace fxd
