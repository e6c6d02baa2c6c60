// SPDX-License-Identifier: MIT
// Loading any description into the demo form (a root of class TDemoForm) or a plain form
// (TForm), then showing it on the headless backend and sending it keys, characters, clicks,
// double clicks, timer ticks, focus and locale changes and property writes, with every
// control's invariants checked after each event (EventStorm.h). The input: the description,
// then optionally a NUL and the events' bytes; a few keys and clicks with time advanced are
// sent first in any case. A description of odd length runs under a backend that keeps the
// pictures shown, so that windows let their surfaces go and paint them anew (the length takes
// no byte from either part, and a mutation flips it).
//
// A description loads or is refused with a line, a column and a reason, leaving nothing
// behind; one that loads writes back (ComponentWriter.h) as a description that loads again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "EventStorm.h"
#include "Frmdemo.h"
#include "fixadial/forms/ComponentWriter.h"
#include "fixadial/forms/FormLoader.h"
#include "fixadial/forms/FormReader.h"
#include "fixadial/text/Identifiers.h"

using namespace fxd;

namespace {

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

void CheckRefusal(const EFormError& e) {
    if (e.Line() < 1 || e.Column() < 1 || e.Reason().empty())
        Broken("a refusal without its place or reason: " + e.Message());
}

// Focus on each control in turn: a step up, a typed digit, the arrows, Ctrl+0, a click on the
// text, a held spin button over the repeat delay, a double click; then a locale change.
std::vector<TStormEvent> OpeningEvents(const TStormDriver& driver) {
    std::vector<TStormEvent> events;
    for (std::size_t w = 0; w < driver.Windows().size(); ++w) {
        const auto* control = dynamic_cast<const TFixadial*>(driver.Windows()[w]);
        if (!control) continue;
        const int target = static_cast<int>(w);
        const TRect up = control->UpButton()->BoundsRect();
        const int ux = (up.Left + up.Right) / 2;
        const int uy = (up.Top + up.Bottom) / 2;
        const int tx = control->TextLeft() + 2;
        const int ty = control->TextTop() + 2;
        const std::vector<TStormEvent> some = {
            {TStormKind::Focus, target},
            {TStormKind::KeyDown, 0, VK_UP},
            {TStormKind::KeyUp, 0, VK_UP},
            {TStormKind::Char, 0, '7'},
            {TStormKind::KeyDown, 0, VK_LEFT},
            {TStormKind::KeyDown, 0, VK_RIGHT},
            {TStormKind::KeyDown, 0, '0', ssCtrl},
            {TStormKind::MouseDown, target, mbLeft, tx, ty},
            {TStormKind::MouseUp, target, mbLeft, tx, ty},
            {TStormKind::MouseDown, target, mbLeft, ux, uy},
            {TStormKind::Time, 0, 600},
            {TStormKind::MouseUp, target, mbLeft, ux, uy},
            {TStormKind::DoubleClick, target, 0, tx, ty},
        };
        events.insert(events.end(), some.begin(), some.end());
    }
    events.push_back({TStormKind::Locale, 0, ','});
    events.push_back({TStormKind::Char, 0, '3'});
    events.push_back({TStormKind::Locale, 0, '.'});
    return events;
}

void Run(TStormDriver& driver, const TStormEvent& event) {
    driver.Apply(event);
    if (const auto broken = driver.Broken()) Broken("after " + FormatEvent(event) + ": " + *broken);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterDemoFormClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\0');
    const std::string_view text = input.substr(0, end);
    std::span<const std::uint8_t> script;
    if (end != std::string_view::npos) script = {data + end + 1, size - end - 1};

    TFormObject root;
    try {
        root = ParseFormText(text);
    } catch (const EFormError& e) {
        CheckRefusal(e);
        return 0;
    }
    const bool plain = SameIdent(root.ClassName, "TForm");
    const TFormMaker make = [&]() -> std::unique_ptr<TForm> {
        if (!plain) return std::make_unique<TDemoForm>(nullptr, text);
        auto form = std::make_unique<TForm>(nullptr);
        LoadForm(*form, root);
        return form;
    };

    std::unique_ptr<TStormSession> session;
    try {
        session = std::make_unique<TStormSession>(make, text.size() % 2 == 1);
    } catch (const EFormError& e) {
        CheckRefusal(e);
        return 0;
    }
    if (const auto broken = session->Driver().Broken()) Broken("once shown: " + *broken);

    // What loaded writes back as a description that loads again.
    if (!plain) {
        const std::string written = WriteComponentText(session->Form());
        try {
            TDemoForm again(nullptr, written);
        } catch (const EFormError& e) {
            Broken("a loaded form wrote a description that does not load: " + e.Message() + "\n" +
                   written);
        }
    }

    for (const TStormEvent& event : OpeningEvents(session->Driver()))
        Run(session->Driver(), event);
    for (int n = 0; n < 200 && !script.empty(); ++n)
        Run(session->Driver(), session->Driver().EventFromBytes(script));
    return 0;
}
