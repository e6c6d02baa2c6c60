// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The classes a form description may name, and for each its published properties in
/// property-list order: how a property is read for storing, and the class's own write operation
/// that loading runs for it. Loading (FormLoader.h) and writing (ComponentWriter.h) both go by
/// these tables, so what is stored and what is read back are the same list.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/core/Component.h"
#include "fixadial/forms/FormValue.h"
#include "fixadial/text/Identifiers.h"

namespace fxd {

/// When a description stores a property.
enum class TStoreRule : std::uint8_t {
    UnlessDefault, ///< when its value differs from the declared default
    UnlessZero,    ///< no declared default, a number: whenever it is not 0
    Always,        ///< no declared default: every time (the bounds)
    Never,         ///< not in the property lines (the name, kept in the object header; events)
};

/// One published property of a class: an entry of its table, usually made by TPropertyTable
/// (PropertyTable.h) rather than filled in by hand.
struct FIXADIAL_EXPORT TPropertyInfo {
    std::string Name; ///< dotted for a part of a property: "Font.Height"
    TStoreRule Store = TStoreRule::UnlessDefault; ///< when a description stores the property
    TFormValue Default;                           ///< the declared default, with UnlessDefault only
    /// A further condition for storing, such as ParentFont being False for Font.*; empty: none.
    std::function<bool(const TComponent&)> StoredIf;
    /// The value as a description holds it; nothing when there is nothing to store (an event
    /// without a handler).
    std::function<std::optional<TFormValue>(const TComponent&)> Get;
    /// Converts the value (an EFormError at the value's position when it does not fit) and runs
    /// the class's write operation with it. Empty when a description cannot set the property.
    std::function<void(TComponent&, const TFormValue&)> Set;

    /// The declared default when Store is UnlessDefault; nothing for any other rule.
    std::optional<TFormValue> DeclaredDefault() const;
    /// What a description stores for c, or nothing when the property is not stored.
    std::optional<TFormValue> StoredValue(const TComponent& c) const;
};

/// A class a description may name: how loading makes an instance, and its property table.
struct FIXADIAL_EXPORT TClassInfo {
    std::string Name; ///< "TFixadial"
    /// The exact class of its instances; a component is matched by its dynamic type, so a
    /// derived class needs a registration of its own.
    std::type_index Type = typeid(void);
    /// Constructs an instance that owner owns. Empty for form classes: the program constructs a
    /// form, and loading fills it.
    std::function<TComponent&(TComponent& owner)> Create;
    std::vector<TPropertyInfo> Properties; ///< in property-list order, the order writing stores

    /// Names compare as identifiers do: without regard to case.
    const TPropertyInfo* FindProperty(std::string_view name) const;
};

/// Registering a class again under the same name and type does nothing; another class under a
/// name already taken is a program error (std::logic_error).
FIXADIAL_EXPORT void RegisterClass(TClassInfo info);
/// By name (without regard to case) or by exact type; null when not registered. The entry stays
/// where it is for the rest of the program.
///@{
FIXADIAL_EXPORT const TClassInfo* FindClass(std::string_view name);
FIXADIAL_EXPORT const TClassInfo* FindClass(std::type_index type);
///@}
/// The entry of the component's exact (dynamic) class; null when that class is not registered,
/// even when a base class is.
inline const TClassInfo* ClassOf(const TComponent& component) {
    return FindClass(typeid(component));
}

/// A value written as description text, for declared defaults: "True", "clWindow", "#0", "-1".
FIXADIAL_EXPORT TFormValue ParseValueText(std::string_view text);

} // namespace fxd
