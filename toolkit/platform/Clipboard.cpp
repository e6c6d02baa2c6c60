// SPDX-License-Identifier: MIT
#include "fixadial/platform/Clipboard.h"

#include "fixadial/platform/Backend.h"

namespace fxd {

std::string ClipboardText() {
    const IBackend* backend = Backend();
    // With no backend this answers empty text, just as an empty clipboard would.
    return backend ? backend->ClipboardText() : std::string();
}

void SetClipboardText(std::string_view text) {
    // The view is copied into a std::string for the backend. With no backend the write and the
    // beep are dropped.
    if (IBackend* backend = Backend()) backend->SetClipboardText(std::string(text));
}

void Beep() {
    if (IBackend* backend = Backend()) backend->Beep();
}

} // namespace fxd
