// SPDX-License-Identifier: MIT
#include "PinnedState.h"

#include <stdexcept>

#include "fixadial/control/Fixadial.h"
#include "fixadial/control/FixadialProperties.h"
#include "fixadial/forms/StandardClasses.h"

using namespace fxd;

TPinnedState::TPinnedState()
    : FSavedBackend(Backend()), FSavedResolver(FontResolver()), FSavedSeparator(DecimalSeparator()),
      FSavedRepeatDelay(RepeatDelay), FSavedRepeatInterval(RepeatInterval) {
    // Told to the backend it was made on, which is still in place.
    DestroyCaret();
    SetBackend(nullptr);
    ResetHeadlessFontMetrics();
    SetDecimalSeparator('.');
    // Once taken off the registry these would never come back, so they stay for the run.
    RegisterStandardClasses();
    RegisterFixadialClass();
    FRegistry.emplace();
    FApplication.emplace();
}

TPinnedState::~TPinnedState() {
    // Forms and the caret go while the backend they were made on is still in place.
    FApplication.reset();
    DestroyCaret();
    SetBackend(FSavedBackend);
    FOwnedBackend.reset();
    FRegistry.reset();
    SetFontResolver(FSavedResolver);
    ResetHeadlessFontMetrics();
    SetDecimalSeparator(FSavedSeparator);
    RepeatDelay = FSavedRepeatDelay;
    RepeatInterval = FSavedRepeatInterval;
}

void TPinnedState::UseHeadlessFonts() {
    InstallHeadlessFontResolver();
}

void TPinnedState::Adopt(std::unique_ptr<IBackend> backend) {
    if (FOwnedBackend) throw std::logic_error("a pinned state owns one backend at a time");
    FOwnedBackend = std::move(backend);
}
