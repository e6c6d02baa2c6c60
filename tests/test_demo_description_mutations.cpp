// SPDX-License-Identifier: MIT
// Loading never trusts its input: thousands of damaged copies of the demo's description each
// either load into a well-formed form or fail with a form error that says where and why. Under
// the sanitizers this also shows that a failed load leaks nothing and frees nothing twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "Frmdemo.h"
#include "PinnedState.h"
#include "fixadial/forms/FormValue.h"

using namespace fxd;

namespace {

// One random damage of the kind a hand-edited or truncated file shows.
std::string Damage(std::string text, std::mt19937& random) {
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n)(random);
    };
    const std::size_t at = pick(text.size() - 1);
    switch (pick(6)) {
    case 0: // a character replaced, printable or not
        text[at] = static_cast<char>(pick(255));
        break;
    case 1: // a span cut out
        text.erase(at, pick(40));
        break;
    case 2: // a span repeated
        text.insert(at, text.substr(at, pick(60)));
        break;
    case 3: // digits where they may make a number too long or out of range
        text.insert(at, std::string(pick(80), static_cast<char>('0' + pick(9))));
        break;
    case 4: // a quote or bracket opened or closed out of turn
        text.insert(at, 1, "'()[]#+=:"[pick(8)]);
        break;
    case 5: // the text cut short
        text.resize(at);
        break;
    default: // a line swapped with the next one
        if (const auto end = text.find('\n', at); end != std::string::npos) {
            const auto next = text.find('\n', end + 1);
            if (next != std::string::npos) {
                const std::string line = text.substr(at, end - at);
                text.erase(at, end - at);
                text.insert(next - line.size(), line);
            }
        }
        break;
    }
    return text;
}

void ExpectWellFormed(const TFixadial& control) {
    EXPECT_LE(control.Text().size(), 255u);
    EXPECT_GE(control.Decimals(), 0);
    EXPECT_LE(control.Decimals(), 18);
    EXPECT_TRUE(std::isfinite(control.Value()));
    if (control.MinValue() < control.MaxValue()) {
        EXPECT_GE(control.Value(), control.MinValue());
        EXPECT_LE(control.Value(), control.MaxValue());
    }
}

} // namespace

TEST(DemoDescriptionMutations, EachLoadsOrFailsWithWhereAndWhy) {
    const TPinnedState pinned;
    RegisterDemoFormClasses();
    std::mt19937 random(20261215);
    int loaded = 0;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text(DemoFormDescription());
        const int damages = 1 + round % 3;
        for (int d = 0; d < damages; ++d)
            text = Damage(std::move(text), random);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        try {
            TDemoForm form(nullptr, text);
            ++loaded;
            TFixadial* const controls[] = {form.Fixadial1, form.Fixadial2, form.Fixadial3,
                                           form.Fixadial4, form.Fixadial5, form.Fixadial6};
            for (TFixadial* control : controls)
                ExpectWellFormed(*control);
        } catch (const EFormError& error) {
            ++refused;
            EXPECT_GE(error.Line(), 1);
            EXPECT_GE(error.Column(), 1);
            EXPECT_FALSE(error.Reason().empty());
        } catch (const std::exception& other) {
            ADD_FAILURE() << "not a form error: " << other.what();
        }
        if (HasFailure()) break;
    }
    // Both outcomes occur, so the damage really reaches the loader and not only the reader.
    EXPECT_GT(loaded, 100);
    EXPECT_GT(refused, 100);
}
