// SPDX-License-Identifier: MIT
#include "fixadial/platform/ErrorSink.h"

#include <cstdio>
#include <exception>
#include <string>

#include "fixadial/core/Exceptions.h"
#include "fixadial/platform/Backend.h"

namespace fxd {

void ReportError(const std::string& message) noexcept {
    try {
        if (IBackend* backend = Backend()) {
            backend->ReportError(message);
        } else {
            std::fprintf(stderr, "%s\n", message.c_str());
        }
    } catch (...) {
        // The report itself failed; there is nobody left to tell.
    }
}

void ReportException() noexcept {
    try {
        std::string message;
        try {
            throw;
        } catch (const Exception& e) {
            message = e.Message();
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "Unknown error";
        }
        ReportError(message);
    } catch (...) {
        // The message could not be made; there is nobody left to tell.
    }
}

} // namespace fxd
