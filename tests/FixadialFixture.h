// SPDX-License-Identifier: MIT
#pragma once
// Shared test fixture: a control on the pinned global state, with counters for its two events.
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

// A descendant that can start and end a spin the way keys and spin buttons do.
class TSpinnableFixadial : public TFixadial {
public:
    using TFixadial::TFixadial;
    using TFixadial::BeginSpin;
    using TFixadial::EndSpin;
};
