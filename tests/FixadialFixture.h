#pragma once
// Shared test fixture: a control on a pinned locale, with counters for its two events.
#include <gtest/gtest.h>

#include <memory>

#include "fixadial/control/Fixadial.h"
#include "fixadial/text/Locale.h"

using namespace fxd;

class FixadialTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSeparator = DecimalSeparator();
        SetDecimalSeparator('.');
        fx = std::make_unique<TFixadial>(nullptr);
        fx->SetOnChange([this](TObject*) { ++changes; });
        fx->SetOnSetIncrement([this](TObject*) { ++incrementEvents; });
    }
    void TearDown() override {
        fx.reset();
        SetDecimalSeparator(savedSeparator);
    }

    // Sets the limits without the writes' own re-clamping getting in the way of a case.
    void Limits(double min, double max) {
        fx->SetMaxValue(max);
        fx->SetMinValue(min);
    }

    std::unique_ptr<TFixadial> fx;
    int changes = 0;
    int incrementEvents = 0;
    char savedSeparator = '.';
};

// A descendant that can start and end a spin the way keys and spin buttons do.
class TSpinnableFixadial : public TFixadial {
public:
    using TFixadial::TFixadial;
    using TFixadial::BeginSpin;
    using TFixadial::EndSpin;
};
