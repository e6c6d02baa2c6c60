// SPDX-License-Identifier: MIT
#include "fixadial/platform/Backend.h"

#include "fixadial/graphics/FontFace.h"

namespace fxd {

namespace {
// Null until SetBackend; every caller of Backend() sees this same pointer.
IBackend* gBackend = nullptr;
} // namespace

IBackend* Backend() {
    return gBackend;
}

void SetBackend(IBackend* backend) {
    gBackend = backend;
    if (backend) {
        // Captures the pointer itself, so fonts resolve through this backend until the next
        // SetBackend.
        SetFontResolver([backend](const TFont& font) { return backend->ResolveFont(font); });
    } else {
        // An empty resolver leaves fonts to the built-in cell face.
        SetFontResolver({});
    }
}

} // namespace fxd
