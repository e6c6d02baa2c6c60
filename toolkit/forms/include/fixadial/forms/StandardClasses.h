// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The class library's classes that a form description names: TForm, TLabel and TMemo.
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/controls/Form.h"
#include "fixadial/forms/ClassRegistry.h"

namespace fxd {

/// Registers TForm, TLabel and TMemo; later calls do nothing. Loading calls it itself.
FIXADIAL_EXPORT void RegisterStandardClasses();

/// TForm's property table, which every form class shares.
FIXADIAL_EXPORT std::vector<TPropertyInfo> FormProperties();

/// Registers form class F under name with TForm's table. The program constructs a form (and
/// the form loads its description), so loading never creates one.
template <class F> void RegisterFormClass(std::string name) {
    static_assert(std::is_base_of_v<TForm, F>);
    TClassInfo info;
    info.Name = std::move(name);
    info.Type = typeid(F);
    info.Properties = FormProperties();
    RegisterClass(std::move(info));
}

} // namespace fxd
