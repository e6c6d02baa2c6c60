// SPDX-License-Identifier: MIT
// Random event storms on the shown demo form: keys, characters, clicks, double clicks, timer
// ticks, focus changes, locale changes and property writes at the edges of the value model, with
// every control's invariants checked after each event (EventStorm.h). The seed and the number of
// events come from FIXADIAL_STORM_SEED and FIXADIAL_STORM_EVENTS for long runs; a failing run
// prints its trace cut down to what still fails, which FIXADIAL_STORM_TRACE=<file> replays.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "EventStorm.h"
#include "Frmdemo.h"
#include "PinnedState.h"

using namespace fxd;

namespace {

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

std::unique_ptr<TForm> MakeDemoForm() {
    return std::make_unique<TDemoForm>(nullptr);
}

std::string Trace(const std::vector<TStormEvent>& events) {
    std::string text;
    for (const TStormEvent& e : events)
        text += FormatEvent(e) + "\n";
    return text;
}

// The window system the storm runs under: one that keeps no pictures of its own, so windows
// keep their surfaces, and one that keeps them as Qt's backing store does, so windows drawn
// only by their paints let their surfaces go and paint them anew before drawing on them.
struct TPictureMode {
    const char* Name;
    bool KeepsPictures;
};
constexpr TPictureMode kPictureModes[] = {
    {"windows keep their surfaces", false},
    {"the window system keeps the pictures", true},
};

// Cuts a failing run down and says how to replay it.
void ReportFailure(const std::vector<TStormEvent>& events, const TStormFailure& failure,
                   const std::string& origin, bool keepsPictures) {
    const std::vector<TStormEvent> shortest =
        MinimiseStorm(MakeDemoForm, events, 3000, keepsPictures);
    const std::optional<TStormFailure> again = RunStorm(MakeDemoForm, shortest, keepsPictures);
    ADD_FAILURE() << origin << ": after event " << failure.Index + 1 << " of " << events.size()
                  << ": " << failure.What << "\nCut down to " << shortest.size()
                  << " events, which fail with: " << (again ? again->What : "(nothing)")
                  << "\nSave these lines to a file and replay them with "
                     "FIXADIAL_STORM_TRACE=<file>:\n"
                  << Trace(shortest);
}

// One storm from the seed, checked after every event.
void RunRandomStorm(std::uint64_t seed, std::uint64_t count, bool keepsPictures) {
    std::mt19937_64 random(seed);
    std::vector<TStormEvent> events;
    std::optional<TStormFailure> failure;
    std::map<std::string, int> kinds;
    std::size_t conversionErrors = 0;
    {
        // The events are drawn against the form as it is, so that clicks find its buttons and
        // digits; the run is recorded, and a replay of the record takes the same course.
        TStormSession session(MakeDemoForm, keepsPictures);
        ASSERT_EQ(session.Driver().Controls().size(), 6u);
        if (auto broken = session.Driver().Broken())
            failure = TStormFailure{0, "when shown: " + *broken};
        for (std::uint64_t i = 0; i < count && !failure; ++i) {
            events.push_back(session.Driver().RandomEvent(random));
            session.Driver().Apply(events.back());
            const std::string line = FormatEvent(events.back());
            ++kinds[line.substr(0, line.find(' '))];
            if (auto broken = session.Driver().Broken()) failure = TStormFailure{i, *broken};
        }
        conversionErrors = session.Backend().Errors().size();
    }
    const std::string origin =
        "seed " + std::to_string(seed) + ", " + std::to_string(count) + " events";
    if (failure) {
        ReportFailure(events, *failure, origin, keepsPictures);
        return;
    }
    std::cout << origin << ":";
    for (const auto& [kind, n] : kinds)
        std::cout << " " << kind << " " << n;
    std::cout << "; conversion errors reported " << conversionErrors << "\n";
    // Every kind of event took part.
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kStormKinds)) << origin;
}

// One number for what every window of the session shows now: its presented picture.
std::uint64_t ShownPictures(const THeadlessBackend& backend) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a over sizes and pixels
    const auto mix = [&hash](std::uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
    for (const TWindowId id : backend.Windows()) {
        const TPixelImage& shown = backend.Window(id).Presented;
        mix(static_cast<std::uint64_t>(shown.Width()) << 32 |
            static_cast<std::uint32_t>(shown.Height()));
        for (const TPixel p : shown.Pixels())
            mix(p);
    }
    return hash;
}

} // namespace

TEST(DemoEventStorm, EveryControlKeepsItsInvariantsAfterEveryEvent) {
    const TPinnedState pinned;
    RegisterDemoFormClasses();

    if (const char* file = std::getenv("FIXADIAL_STORM_TRACE"); file && *file) {
        std::ifstream in(file);
        ASSERT_TRUE(in) << "cannot read " << file;
        std::vector<TStormEvent> events;
        for (std::string line; std::getline(in, line);)
            if (const auto e = ParseEvent(line)) events.push_back(*e);
        for (const TPictureMode& mode : kPictureModes) {
            SCOPED_TRACE(mode.Name);
            if (const auto failure = RunStorm(MakeDemoForm, events, mode.KeepsPictures))
                ReportFailure(events, *failure, std::string("replay of ") + file,
                              mode.KeepsPictures);
        }
        return;
    }

    const std::uint64_t seed = FromEnvironment("FIXADIAL_STORM_SEED", 13);
    const std::uint64_t count = FromEnvironment("FIXADIAL_STORM_EVENTS", 4000);
    for (const TPictureMode& mode : kPictureModes) {
        SCOPED_TRACE(mode.Name);
        RunRandomStorm(seed, count, mode.KeepsPictures);
    }
}

TEST(DemoEventStorm, LettingSurfacesGoChangesNothingShown) {
    // The same storm under a window system that keeps no pictures and under one that does:
    // after every event every window shows the same, though in the second the windows let
    // their surfaces go and paint them anew before drawing on them outside a paint.
    const TPinnedState pinned;
    RegisterDemoFormClasses();
    const std::uint64_t seed = FromEnvironment("FIXADIAL_STORM_SEED", 13);
    const std::uint64_t count =
        std::min<std::uint64_t>(FromEnvironment("FIXADIAL_STORM_EVENTS", 4000), 1500);
    std::mt19937_64 random(seed);
    std::vector<TStormEvent> events;
    std::vector<std::uint64_t> kept;
    {
        TStormSession session(MakeDemoForm);
        kept.push_back(ShownPictures(session.Backend()));
        for (std::uint64_t i = 0; i < count; ++i) {
            events.push_back(session.Driver().RandomEvent(random));
            session.Driver().Apply(events.back());
            kept.push_back(ShownPictures(session.Backend()));
        }
    }
    int surfacesLetGo = 0;
    TStormSession session(MakeDemoForm, true);
    ASSERT_EQ(ShownPictures(session.Backend()), kept[0]) << "when shown";
    for (std::size_t i = 0; i < events.size(); ++i) {
        session.Driver().Apply(events[i]);
        for (const TFixadial* control : session.Driver().Controls())
            if (control->HandleAllocated() && control->Surface().Width() == 0) ++surfacesLetGo;
        ASSERT_EQ(ShownPictures(session.Backend()), kept[i + 1])
            << "after event " << i + 1 << ", " << FormatEvent(events[i]) << "; seed " << seed
            << "\nThe events up to it:\n"
            << Trace(std::vector<TStormEvent>(events.begin(), events.begin() + i + 1));
    }
    EXPECT_GT(surfacesLetGo, 0) << "no control ever let its surface go: the storm proves nothing";
}

TEST(DemoEventStorm, ATraceReadsBackAsWritten) {
    const std::vector<TStormEvent> events = {
        {TStormKind::Write, 2, int(TStormProperty::Value), 0, 0, -0x1p120},
        {TStormKind::MouseDown, 3, 1, -20, 7, 0},
        {TStormKind::Locale, 0, ',', 0, 0, 0},
        {TStormKind::Write, 0, int(TStormProperty::MinValue), 0, 0,
         std::numeric_limits<double>::quiet_NaN()},
    };
    for (const TStormEvent& e : events) {
        SCOPED_TRACE(FormatEvent(e));
        const std::optional<TStormEvent> read = ParseEvent(FormatEvent(e));
        ASSERT_TRUE(read);
        EXPECT_EQ(FormatEvent(*read), FormatEvent(e));
    }
    EXPECT_FALSE(ParseEvent("  # only a remark"));
}
