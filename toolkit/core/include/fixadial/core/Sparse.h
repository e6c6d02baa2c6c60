// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// A member that nearly every object leaves at its default, kept apart from the object: it holds
/// one pointer until the member is given something else. Event handlers are kept this way (each
/// std::function takes 32 bytes, and nearly every control has none set), and so are strings that
/// are rarely given (a name, a hint). An unset member reads as the default.
#include <memory>

namespace fxd {

template <class T> class TSparse {
public:
    const T& Get() const {
        static const T none{};
        return FValue ? *FValue : none;
    }
    T& Edit() {
        if (!FValue) FValue = std::make_unique<T>();
        return *FValue;
    }
    /// The default takes no memory again.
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
