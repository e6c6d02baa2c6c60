// SPDX-License-Identifier: MIT
#pragma once
// Pixel probes: a table of places in a picture, each with a few words saying where it is and
// the value it should have, checked in one go. A failure names the probe and its place.
#include <gtest/gtest.h>

#include <string>

template <class TValue> struct TPixelProbe {
    const char* Where;
    int X, Y;
    TValue Expected;
};

// "(x, y)", for a failure's trace. Appended piece by piece: GCC 12 takes `"(" + std::string`
// for an overlapping copy (-Wrestrict) once optimised.
inline std::string PlaceText(int x, int y) {
    std::string place = "(";
    place += std::to_string(x);
    place += ", ";
    place += std::to_string(y);
    place += ')';
    return place;
}

// pixelAt(x, y) reads the picture, in the probes' kind of value.
template <class TProbes, class TPixelAt>
void ExpectPixels(const TProbes& probes, const TPixelAt& pixelAt) {
    for (const auto& probe : probes) {
        SCOPED_TRACE(std::string(probe.Where) + " at " + PlaceText(probe.X, probe.Y));
        EXPECT_EQ(pixelAt(probe.X, probe.Y), probe.Expected);
    }
}
