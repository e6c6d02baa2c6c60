// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// A member that nearly every object leaves at its default, kept apart from the object: it holds
/// one pointer until the member is given something else. Event handlers are kept this way (each
/// std::function takes 32 bytes, and nearly every control has none set), and so are strings that
/// are rarely given (a name, a hint). An unset member reads as the default.
#include <memory>

namespace fxd {

/// One such member of type T, which must be default-constructible (Set also needs T == T, so
/// handlers, which do not compare, are written through Edit). It can be moved but not copied,
/// like the unique pointer it holds.
template <class T> class TSparse {
public:
    /// The value; T{} while none is held. The reference to the shared default stays valid for
    /// the program's life, one to a held value until Set gives the default or the member goes.
    const T& Get() const {
        static const T none{};
        return FValue ? *FValue : none;
    }
    /// The value for writing in place, made (as T{}) if none is held yet; from then on it
    /// takes its memory even if left at the default.
    T& Edit() {
        if (!FValue) FValue = std::make_unique<T>();
        return *FValue;
    }
    /// The default takes no memory again.
    /// Stores `value`; a value equal to T{} frees what was held instead.
    void Set(T value) {
        if (value == T{}) {
            FValue.reset();
        } else {
            Edit() = std::move(value);
        }
    }

private:
    std::unique_ptr<T> FValue;
};

} // namespace fxd
