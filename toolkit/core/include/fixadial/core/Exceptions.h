// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The class library's exceptions. An exception that escapes an event handler is reported
/// by the application object with its Message(), and the event loop goes on.
#include <stdexcept>
#include <string>
#include "fixadial/Export.h"

namespace fxd {

class FIXADIAL_EXPORT Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

/// A text that does not convert to a number.
class FIXADIAL_EXPORT EConvertError : public Exception {
public:
    using Exception::Exception;
};

} // namespace fxd
