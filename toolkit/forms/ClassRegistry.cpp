// SPDX-License-Identifier: MIT
#include "fixadial/forms/ClassRegistry.h"

#include "ClassRegistryScope_p.h"

#include <memory>
#include <stdexcept>

#include "fixadial/forms/FormReader.h"

namespace fxd {

namespace {

// unique_ptr keeps the entries where they are while the list grows, so pointers handed out
// stay valid.
std::vector<std::unique_ptr<TClassInfo>>& Classes() {
    static std::vector<std::unique_ptr<TClassInfo>> classes;
    return classes;
}

} // namespace

std::optional<TFormValue> TPropertyInfo::DeclaredDefault() const {
    if (Store != TStoreRule::UnlessDefault) return std::nullopt;
    return Default;
}

std::optional<TFormValue> TPropertyInfo::StoredValue(const TComponent& c) const {
    if (Store == TStoreRule::Never || !Get) return std::nullopt;
    if (StoredIf && !StoredIf(c)) return std::nullopt;
    std::optional<TFormValue> value = Get(c);
    if (!value) return std::nullopt;
    switch (Store) {
    case TStoreRule::UnlessDefault:
        if (*value == Default) return std::nullopt;
        break;
    case TStoreRule::UnlessZero:
        // 0 and -0 alike count as zero.
        if (value->AsDouble() == 0) return std::nullopt;
        break;
    case TStoreRule::Always:
    case TStoreRule::Never:
        break;
    }
    return value;
}

const TPropertyInfo* TClassInfo::FindProperty(std::string_view name) const {
    for (const TPropertyInfo& p : Properties)
        if (SameIdent(p.Name, name)) return &p;
    return nullptr;
}

void RegisterClass(TClassInfo info) {
    if (const TClassInfo* known = FindClass(info.Name)) {
        if (known->Type == info.Type) return;
        throw std::logic_error("class name " + info.Name + " is already registered");
    }
    Classes().push_back(std::make_unique<TClassInfo>(std::move(info)));
}

const TClassInfo* FindClass(std::string_view name) {
    for (const auto& c : Classes())
        if (SameIdent(c->Name, name)) return c.get();
    return nullptr;
}

const TClassInfo* FindClass(std::type_index type) {
    for (const auto& c : Classes())
        if (c->Type == type) return c.get();
    return nullptr;
}

TClassRegistryScope::TClassRegistryScope() : FCount(Classes().size()) {}

TClassRegistryScope::~TClassRegistryScope() {
    // Registering only ever appends, so what came after the scope began is the tail.
    auto& classes = Classes();
    if (classes.size() > FCount) classes.resize(FCount);
}

TFormValue ParseValueText(std::string_view text) {
    // The description reader is the one place that knows value syntax.
    const std::string description = "object A: T\nV = " + std::string(text) + "\nend\n";
    return ParseFormText(description).Properties.at(0).Value;
}

} // namespace fxd
