// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// How a window describes itself to assistive technology (screen readers, magnifiers, test
/// robots). The window's owner implements IAccessibleWindow and hands it to the backend with the
/// window's creation parameters (TCreateParams::Accessible); it tells the backend of changes
/// (IBackend::AccessibleChanged). A backend turns the description into what its platform's
/// accessibility interface asks for; one without such an interface ignores it. Nothing here
/// knows of any window system.
#include "fixadial/Export.h"
#include <cstdint>
#include <string>

namespace fxd {

/// What kind of thing a window is, as assistive technology names it.
enum class TAccessibleRole : std::uint8_t {
    /// Whatever the backend makes of a plain window of its kind (a form, a panel, a memo).
    Default,
    /// A number the user steps up and down or types: it has a value, limits and a step.
    SpinBox,
};

/// Whether a role carries a value (TAccessibleState's Value to ValueText).
constexpr bool RoleHasValue(TAccessibleRole role) {
    return role == TAccessibleRole::SpinBox;
}

/// What a window tells at one moment. Text is 8-bit (Latin-1), as every text of the class
/// library.
struct FIXADIAL_EXPORT TAccessibleState {
    /// What kind of window it is; Default unless the window says otherwise.
    TAccessibleRole Role = TAccessibleRole::Default;
    /// What a screen reader calls the window; empty when it has none of its own (a backend may
    /// then take one from around it, such as a host program's label).
    std::string Name;
    /// For a role with a value: the number, the least and greatest it can take, the step of one
    /// press, and the number as the window shows it.
    ///@{
    double Value = 0;
    double Minimum = 0;
    double Maximum = 0;
    double Step = 0;
    std::string ValueText;
    ///@}
    friend bool operator==(const TAccessibleState&, const TAccessibleState&) = default;
};

/// The description of one window, implemented by the window's owner (every TWinControl has
/// one) and asked by the backend. Both calls come on the user-interface thread.
class FIXADIAL_EXPORT IAccessibleWindow {
public:
    /// The owner frees it; the backend never does.
    virtual ~IAccessibleWindow() = default;
    /// The window as it is now. The backend may ask at any time, as often as assistive
    /// technology asks it; the answer must be cheap and must not raise (a control's error here
    /// is reported and a plain description answered).
    virtual TAccessibleState AccessibleState() const = 0;
    /// An assistive technology writes the value (a role with a value): the window takes it as
    /// a value written by program code, limits and change notification included. Called on the
    /// user-interface thread, from the event loop, like the window's events.
    virtual void SetAccessibleValue(double value) = 0;
};

/// What the owner tells the backend has changed.
enum class TAccessibleChange : std::uint8_t {
    /// The name (TAccessibleState::Name).
    Name,
    /// The value or the text it shows.
    Value,
};

} // namespace fxd
