// SPDX-License-Identifier: MIT
#pragma once
// The class library's global state, pinned for a test and put back after it, so that no test
// sees what another left behind and every test starts from the same footing.
//
// TPinnedState is the RAII object; PinnedTest, HeadlessFontsTest and HeadlessTest are the
// GoogleTest fixtures built on it. Made, it saves the global state and pins it:
//   - the backend: none (or one made by the object itself, see OwnBackend and InstallBackend);
//   - the font resolver: none, so the built-in cell font (UseHeadlessFonts: the headless font
//     tables);
//   - the decimal separator: '.';
//   - the class registry: the class library's own classes registered (their registration is
//     made once for the whole program); classes registered later are taken off again;
//   - the application object: forms it creates later are freed again, Terminated put back;
//   - the spin buttons' repeat times (RepeatDelay, RepeatInterval): as found, and put back;
//   - the caret and the headless font tables: no caret and the default tables, at the start
//     and again at the end (a caret or tables found are not made again).
// Gone, it frees the application's new forms and destroys the caret while the pinned backend is
// still in place, then puts the saved backend back, frees a backend it made, and restores the
// rest.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

// The pieces it pins, which the tests on it set and read.
#include "ApplicationScope_p.h"
#include "ClassRegistryScope_p.h"
#include "fixadial/controls/Application.h"
#include "fixadial/forms/ClassRegistry.h"
#include "fixadial/graphics/FontFace.h"
#include "fixadial/headless/HeadlessBackend.h"
#include "fixadial/headless/HeadlessFont.h"
#include "fixadial/platform/Backend.h"
#include "fixadial/platform/Caret.h"
#include "fixadial/text/Locale.h"

class TPinnedState {
public:
    TPinnedState();
    ~TPinnedState();
    TPinnedState(const TPinnedState&) = delete;
    TPinnedState& operator=(const TPinnedState&) = delete;

    // Makes a backend that this object owns: after the saving (a backend may read the system's
    // settings into global state while it is made) and freed before the putting back. One at a
    // time. InstallBackend also makes it the class library's backend.
    template <class TBackend, class... TArgs> TBackend& OwnBackend(TArgs&&... args) {
        auto backend = std::make_unique<TBackend>(std::forward<TArgs>(args)...);
        TBackend& made = *backend;
        Adopt(std::move(backend));
        return made;
    }
    template <class TBackend, class... TArgs> TBackend& InstallBackend(TArgs&&... args) {
        TBackend& made = OwnBackend<TBackend>(std::forward<TArgs>(args)...);
        fxd::SetBackend(&made);
        return made;
    }
    // Without a backend, fonts measure and draw by the headless font tables.
    void UseHeadlessFonts();

private:
    void Adopt(std::unique_ptr<fxd::IBackend> backend);

    fxd::IBackend* FSavedBackend;
    fxd::TFontResolver FSavedResolver;
    char FSavedSeparator;
    std::uint16_t FSavedRepeatDelay;
    std::uint16_t FSavedRepeatInterval;
    std::optional<fxd::TClassRegistryScope> FRegistry;
    std::optional<fxd::TApplicationScope> FApplication;
    std::unique_ptr<fxd::IBackend> FOwnedBackend;
};

// A test on the pinned state without a backend.
class PinnedTest : public ::testing::Test {
protected:
    TPinnedState pinned;
};

// A test on the pinned state without a backend, measuring and drawing with the headless fonts.
class HeadlessFontsTest : public PinnedTest {
protected:
    HeadlessFontsTest() { pinned.UseHeadlessFonts(); }
};

// A test on the pinned state with the headless backend installed. Members of a derived fixture
// are freed before it goes, so they may keep windows, timers and the caret.
class HeadlessTest : public PinnedTest {
protected:
    fxd::THeadlessBackend& backend = pinned.InstallBackend<fxd::THeadlessBackend>();
};
