// SPDX-License-Identifier: MIT
// The version the library was built as: the headers' macros, compiled into it.
#include "fixadial/Version.h"

namespace fxd {

TVersion LibraryVersion() noexcept {
    return {FIXADIAL_VERSION_MAJOR, FIXADIAL_VERSION_MINOR, FIXADIAL_VERSION_PATCH};
}

const char* LibraryVersionString() noexcept {
    return FIXADIAL_VERSION_STRING;
}

} // namespace fxd
