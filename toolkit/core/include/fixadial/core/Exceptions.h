// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The class library's exceptions. An exception that escapes an event handler is reported
/// by the application object with its Message(), and the event loop goes on.
#include "fixadial/Export.h"
#include <stdexcept>
#include <string>

namespace fxd {

/// The base of the class library's own exceptions: an error with a message for the user.
class FIXADIAL_EXPORT Exception : public std::runtime_error {
public:
    /// An exception that reports `message` (8-bit text, shown as it is).
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    /// The message given at construction (a copy of what()).
    std::string Message() const { return what(); }
};

/// A text that does not convert to a number.
class FIXADIAL_EXPORT EConvertError : public Exception {
public:
    /// An error that reports `message`, as Exception's constructor.
    using Exception::Exception;
};

} // namespace fxd
