// SPDX-License-Identifier: MIT
#pragma once
// Shared test fixtures: a control on the pinned global state, with counters for its two events;
// a control on a host window of the headless backend.
#include <gtest/gtest.h>

#include <memory>

#include "PinnedState.h"
#include "fixadial/control/Fixadial.h"

using namespace fxd;

class FixadialTest : public PinnedTest {
protected:
    void SetUp() override {
        fx = std::make_unique<TFixadial>(nullptr);
        fx->SetOnChange([this](TObject*) { ++changes; });
        fx->SetOnSetIncrement([this](TObject*) { ++incrementEvents; });
    }

    // Sets the limits without the writes' own re-clamping getting in the way of a case.
    void Limits(double min, double max) {
        fx->SetMaxValue(max);
        fx->SetMinValue(min);
    }

    std::unique_ptr<TFixadial> fx;
    int changes = 0;
    int incrementEvents = 0;
};

// A control (a TFixadial or a descendant) on a host control of the headless backend, owned by
// the host. A fixture puts it on the host in its SetUp, after setting what must come first (the
// pixel ratio, the repeat times, fonts), and adds what its tests differ in (bounds, handlers,
// a value) before or after ShowHost.
template <class TControlType = TFixadial> class ControlOnHostTest : public HeadlessTest {
protected:
    enum class TFocus { None, Control };

    // A new host, hostWidth x hostHeight at 0,0, with a new control on it. A host put up before
    // goes, with its control, once the new one is in place.
    void PutOnHost(int hostWidth, int hostHeight) {
        host = std::make_unique<TCustomControl>(nullptr);
        host->SetBounds(0, 0, hostWidth, hostHeight);
        control = new TControlType(host.get()); // owned by host
        control->SetParent(host.get());
    }
    // Makes the host's window and the control's, focuses the control if asked, and does the
    // paints that queued.
    void ShowHost(TFocus focus = TFocus::None) {
        host->HandleNeeded();
        if (focus == TFocus::Control) control->SetFocus();
        backend.ProcessPaints();
    }
    // The control goes before the derived fixture's members, which its handlers may record into.
    void TearDown() override { host.reset(); }

    std::unique_ptr<TCustomControl> host;
    TControlType* control = nullptr;
};

// A descendant that can start and end a spin the way keys and spin buttons do.
class TSpinnableFixadial : public TFixadial {
public:
    using TFixadial::BeginSpin;
    using TFixadial::EndSpin;
    using TFixadial::TFixadial;
};
