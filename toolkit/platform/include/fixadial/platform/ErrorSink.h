// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Where an error that escapes an event handler goes: the backend's standard error report (the
/// standard error stream without a backend). Every call from the backend into the class
/// library's handlers goes through SafeDispatch, so such an error ends only that handler and
/// the event loop goes on.
#include "fixadial/Export.h"
#include <string>
#include <utility>

namespace fxd {

/// Reports the exception being handled (call it from a catch block): its message for a
/// class-library or standard exception.
FIXADIAL_EXPORT void ReportException() noexcept;
/// Reports an error of the class library's own that it has handled, the same way.
FIXADIAL_EXPORT void ReportError(const std::string& message) noexcept;

/// Runs an event handler; an exception that escapes it is reported and goes no further.
template <class THandler> void SafeDispatch(THandler&& handler) noexcept {
    try {
        std::forward<THandler>(handler)();
    } catch (...) {
        ReportException();
    }
}

} // namespace fxd
