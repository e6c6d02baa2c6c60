// SPDX-License-Identifier: MIT
#include "GuestBackend_p.h"

#include <QCoreApplication>
#include <QTimer>

#include <vector>

#include "QtBackend_p.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Application.h"
#include "fixadial/core/Component.h"
#include "fixadial/platform/Backend.h"

namespace fxd {

namespace {

struct TPending {
    // The backend stays until the component is gone: the use goes last.
    std::unique_ptr<TGuestBackendUse> Use;
    std::unique_ptr<TComponent> Component;
};

struct TGuestState {
    std::unique_ptr<TQtBackend> Own;
    int Users = 0;
    std::vector<TPending> Pending;
    bool FlushScheduled = false;
    bool PostRoutineAdded = false;
    // Inside the post routine, which must not add itself again.
    bool ApplicationEnding = false;
};

TGuestState& State() {
    static TGuestState state;
    return state;
}

void AtApplicationEnd();

// The application's end frees what is left, so the post routine is there while anything is.
void UpdatePostRoutine() {
    TGuestState& state = State();
    const bool wanted = state.Own != nullptr || !state.Pending.empty();
    if (state.ApplicationEnding || wanted == state.PostRoutineAdded) return;
    if (wanted)
        qAddPostRoutine(&AtApplicationEnd);
    else
        qRemovePostRoutine(&AtApplicationEnd);
    state.PostRoutineAdded = wanted;
}

void FreeOwn() {
    TGuestState& state = State();
    if (!state.Own) return;
    if (Backend() == state.Own.get()) SetBackend(nullptr);
    state.Own.reset();
}

void FlushPending() {
    TGuestState& state = State();
    // Newest first, as owners free what they own; each may let the backend go.
    while (!state.Pending.empty()) {
        TPending pending = std::move(state.Pending.back());
        state.Pending.pop_back();
        pending.Component.reset();
    }
}

void ScheduleFlush();

// From the event loop: what was left for later goes, unless the class library is busy again.
void FlushWhenIdle() {
    TGuestState& state = State();
    state.FlushScheduled = false;
    if (ClassLibraryBusy()) {
        ScheduleFlush();
        return;
    }
    FlushPending();
    if (state.Users == 0) FreeOwn();
    UpdatePostRoutine();
}

void ScheduleFlush() {
    TGuestState& state = State();
    if (state.FlushScheduled || QCoreApplication::instance() == nullptr) return;
    state.FlushScheduled = true;
    QTimer::singleShot(0, QCoreApplication::instance(), &FlushWhenIdle);
}

void AtApplicationEnd() {
    TGuestState& state = State();
    // Qt has taken the routine off its list already.
    state.PostRoutineAdded = false;
    state.ApplicationEnding = true;
    FlushPending();
    FreeOwn();
    state.ApplicationEnding = false;
}

} // namespace

TGuestBackendUse::TGuestBackendUse() {
    TGuestState& state = State();
    ++state.Users;
    if (Backend() != nullptr) return;
    state.Own = std::make_unique<TQtBackend>(TQtBackend::TRole::Guest);
    SetBackend(state.Own.get());
    // What a program of the class library's own reads at start-up (demo/main.cpp).
    Application->Initialize();
    ReadRepeatSettings();
    UpdatePostRoutine();
}

TGuestBackendUse::~TGuestBackendUse() {
    TGuestState& state = State();
    if (--state.Users > 0 || !state.Own) return;
    if (ClassLibraryBusy()) {
        ScheduleFlush();
        return;
    }
    FreeOwn();
    UpdatePostRoutine();
}

bool ClassLibraryBusy() {
    const auto* backend = dynamic_cast<const TQtBackend*>(Backend());
    return backend != nullptr && backend->Dispatching();
}

void DeleteWhenIdle(std::unique_ptr<TComponent> component) {
    TGuestState& state = State();
    state.Pending.push_back({std::make_unique<TGuestBackendUse>(), std::move(component)});
    UpdatePostRoutine();
    ScheduleFlush();
}

} // namespace fxd
