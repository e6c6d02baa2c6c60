// SPDX-License-Identifier: MIT
#include "EventStorm.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <utility>

#include "DisplayText_p.h"
#include "fixadial/platform/Caret.h"
#include "fixadial/text/Locale.h"

using namespace fxd;

namespace {

// Indexed by the numeric value of TStormKind: FormatEvent writes the name at a kind's index and
// ParseEvent turns a name's index back into the kind, so this order must follow the enumeration's.
constexpr std::array<const char*, kStormKinds> kKindNames = {
    "KeyDown", "KeyUp", "Char",   "MouseDown", "MouseUp", "MouseMove", "DoubleClick",
    "Time",    "Focus", "Locale", "Write",     "Wheel",   "Ratio"};

// Indexed by TStormProperty's value and read only by Describe, which shows "?" for an index
// outside the table.
constexpr std::array<const char*, kStormProperties> kPropertyNames = {
    "Value",         "MinValue",          "MaxValue",       "Increment",
    "Decimals",      "ThousandSeparator", "AutoSize",       "BorderStyle",
    "Font.Height",   "Left and Width",    "Top and Height", "TrackSpin",
    "EditorEnabled", "DigitPos"};

// Keys the control and the class library react to, and a few they pass over.
constexpr std::array<std::uint16_t, 14> kKeys = {
    VK_UP,    VK_DOWN,    VK_LEFT,   VK_RIGHT,  '0',      VK_NUMPAD0, VK_TAB,
    VK_SHIFT, VK_CONTROL, VK_RETURN, VK_ESCAPE, VK_SPACE, '7',        'A'};

// RandomEvent gives a key-down a shift from here one time in four; EventFromBytes always takes one
// from here, 0 included.
constexpr std::array<TShiftState, 4> kShifts = {0, ssCtrl, ssShift, ssCtrl | ssAlt};

// A repeated entry is picked more often: '9' comes up two times in sixteen.
constexpr std::array<char, 16> kChars = {'0', '1', '2', '5', '7', '9',  '9',    '3',
                                         '-', '.', ',', ' ', 'a', '\t', '\x01', '\0'};

// Each separator appears twice, so each is picked half the time, both by pick and by a byte taken
// modulo 4.
constexpr std::array<char, 4> kLocaleSeparators = {'.', ',', '.', ','};
// Screens of common densities, in hundredths of a pixel to a logical pixel.
constexpr std::array<int, 5> kPixelRatios = {100, 125, 150, 200, 300};

// ',' is listed twice and so is picked two times in nine.
constexpr std::array<char, 9> kThousandSeparators = {',', '.', ' ',    '\0', '\'',
                                                     '5', '-', '\x01', ','};

// Values at the edges of the value model and of the display text, and plain ones.
const std::array<double, 26> kSpecialValues = {std::numeric_limits<double>::quiet_NaN(),
                                               std::numeric_limits<double>::infinity(),
                                               -std::numeric_limits<double>::infinity(),
                                               DBL_MAX,
                                               -DBL_MAX,
                                               std::numeric_limits<double>::denorm_min(),
                                               -std::numeric_limits<double>::denorm_min(),
                                               DBL_MIN,
                                               DBL_MIN / 4,
                                               -0.0,
                                               0.0,
                                               0x1p120,
                                               -0x1p120,
                                               std::nextafter(0x1p120, 0.0),
                                               -std::nextafter(0x1p120, 0.0),
                                               1e15,
                                               0.001,
                                               65535,
                                               10000,
                                               -10000,
                                               2145.23,
                                               1.005,
                                               999.995,
                                               -0.001,
                                               1e-19,
                                               123456789.125};

// Positions and sizes at the edges of the class library's bound and of int.
constexpr std::array<int, 14> kSpecialInts = {
    INT_MIN, INT_MAX, -32768, 32768, -32767, 32767, 0, 1, -1, 17, 300000000, 100, 23, -50};

// Named keys get their names; any other code is printed as the character it stands for, so '7'
// gives "7".
std::string KeyName(int key) {
    switch (key) {
    case VK_UP:
        return "Up";
    case VK_DOWN:
        return "Down";
    case VK_LEFT:
        return "Left";
    case VK_RIGHT:
        return "Right";
    case VK_TAB:
        return "Tab";
    case VK_SHIFT:
        return "Shift";
    case VK_CONTROL:
        return "Ctrl";
    case VK_RETURN:
        return "Enter";
    case VK_ESCAPE:
        return "Escape";
    case VK_SPACE:
        return "Space";
    case VK_NUMPAD0:
        return "Numpad0";
    default:
        return std::string(1, static_cast<char>(key));
    }
}

// Builds the readable part of an event's line, after the '#'. ParseEvent drops this part, so it
// only serves a reader of a saved storm.
std::string Describe(const TStormEvent& e) {
    char value[64];
    // %.17g prints enough digits to tell any two doubles apart; the value is shown only for writes
    // of the four double properties.
    std::snprintf(value, sizeof value, "%.17g", e.Value);
    switch (e.Kind) {
    case TStormKind::KeyDown:
    case TStormKind::KeyUp:
        return KeyName(e.A) + (e.B ? " with shift " + std::to_string(e.B) : "");
    case TStormKind::Char:
        return "character " + std::to_string(e.A);
    case TStormKind::MouseDown:
    case TStormKind::MouseUp:
        return "button " + std::to_string(e.A) + " on window " + std::to_string(e.Target) +
               " at (" + std::to_string(e.B) + ", " + std::to_string(e.C) + ")";
    case TStormKind::MouseMove:
    case TStormKind::DoubleClick:
        return "window " + std::to_string(e.Target) + " at (" + std::to_string(e.B) + ", " +
               std::to_string(e.C) + ")";
    case TStormKind::Wheel:
        return "delta " + std::to_string(e.A) + " over window " + std::to_string(e.Target) +
               " at (" + std::to_string(e.B) + ", " + std::to_string(e.C) + ")";
    case TStormKind::Time:
        return std::to_string(e.A) + " ms";
    case TStormKind::Ratio:
        return "pixel ratio " + std::to_string(e.A) + "/100";
    case TStormKind::Focus:
        // A negative target is shown as another application, matching Apply, which then focuses
        // window 0.
        return e.Target < 0 ? "to another application" : "to window " + std::to_string(e.Target);
    case TStormKind::Locale:
        return std::string("decimal separator '") + static_cast<char>(e.A) + "'";
    case TStormKind::Write: {
        // A property index outside the enumeration still prints its B field, under the name "?".
        const auto p = static_cast<TStormProperty>(e.A);
        const std::string name = e.A >= 0 && e.A < kStormProperties
                                     ? kPropertyNames[static_cast<std::size_t>(e.A)]
                                     : "?";
        const bool isDouble = p == TStormProperty::Value || p == TStormProperty::MinValue ||
                              p == TStormProperty::MaxValue || p == TStormProperty::Increment;
        const bool two = p == TStormProperty::LeftAndWidth || p == TStormProperty::TopAndHeight;
        return "control " + std::to_string(e.Target) + " " + name + " := " +
               (isDouble ? std::string(value)
                         : std::to_string(e.B) + (two ? ", " + std::to_string(e.C) : ""));
    }
    }
    // Reached only for a Kind value outside the enumerators.
    return "";
}

// True for a message that opens with a quote and ends with the tail, such as the tail preceded by
// 'abc'; Broken lets these pass.
bool IsConversionError(const std::string& message) {
    const std::string tail = "' is not a valid floating point value";
    return message.size() > tail.size() && message.front() == '\'' &&
           message.compare(message.size() - tail.size(), tail.size(), tail) == 0;
}

// The text with its sign, without the placeholders and separators padding its left end.
std::string WithoutPadding(const std::string& text, char separator) {
    // The leading minus is kept; then placeholders and separators are skipped. With separator ','
    // a minus, two placeholders, a comma and "123" give "-123". A separator of 0 skips only
    // placeholders.
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    std::string result = text.substr(0, at);
    while (at < text.size() &&
           (text[at] == PlaceholderChar || (separator != 0 && text[at] == separator)))
        ++at;
    return result + text.substr(at);
}

// Integer midpoint of the bounds: Left 10 and Right 21 give 15.
TPoint Centre(const TControl& c) {
    const TRect r = c.BoundsRect();
    return {r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2};
}

} // namespace

// The kind must be one of the enumerators, as it indexes kKindNames. The value is written with %a,
// which strtod in ParseEvent reads back to the same double.
std::string FormatEvent(const TStormEvent& e) {
    char line[160];
    std::snprintf(line, sizeof line, "%s %d %d %d %d %a",
                  kKindNames[static_cast<std::size_t>(e.Kind)], e.Target, e.A, e.B, e.C, e.Value);
    return std::string(line) + "  # " + Describe(e);
}

std::optional<TStormEvent> ParseEvent(const std::string& line) {
    // A line with no '#' is kept whole, since find returns npos and substr then takes everything.
    const std::string body = line.substr(0, line.find('#'));
    char kind[32] = {};
    TStormEvent e;
    char value[64] = {};
    // All six fields must be read, or the line is refused; the value is read as a token and
    // converted afterwards.
    if (std::sscanf(body.c_str(), "%31s %d %d %d %d %63s", kind, &e.Target, &e.A, &e.B, &e.C,
                    value) != 6)
        return std::nullopt;
    const auto found = std::find_if(kKindNames.begin(), kKindNames.end(),
                                    [&](const char* name) { return std::string(name) == kind; });
    // An unknown kind name is refused as well.
    if (found == kKindNames.end()) return std::nullopt;
    e.Kind = static_cast<TStormKind>(found - kKindNames.begin());
    // A token that strtod cannot read gives 0.
    e.Value = std::strtod(value, nullptr);
    return e;
}

// ---- The driver ----

TStormDriver::TStormDriver(TForm& form, THeadlessBackend& backend)
    : FBackend(backend), FSeparators(1, DecimalSeparator()) {
    // Window 0 is the form; then each TWinControl among the form's components follows in their
    // order. Mouse and focus events index these windows, while writes index FControls, a separate
    // list.
    FWindows.push_back(&form);
    for (TComponent* c : form.Components()) {
        if (auto* w = dynamic_cast<TWinControl*>(c)) FWindows.push_back(w);
        if (auto* f = dynamic_cast<TFixadial*>(c)) FControls.push_back(f);
    }
    // Errors reported before the driver existed, such as those while the form was shown, are never
    // judged by Broken.
    FErrorsSeen = backend.Errors().size();
}

void TStormDriver::Apply(const TStormEvent& e) {
    // A target outside the windows gives window id 0.
    const bool hasWindow = e.Target >= 0 && e.Target < static_cast<int>(FWindows.size());
    const TWindowId window = hasWindow ? FWindows[static_cast<std::size_t>(e.Target)]->Handle() : 0;
    // Any A becomes a button 0 to 2, negatives included: A = -1 gives ((-1 % 3) + 3) % 3 = 2.
    const auto button = static_cast<TMouseButton>(((e.A % 3) + 3) % 3);
    switch (e.Kind) {
    case TStormKind::KeyDown:
        FBackend.KeyDown(static_cast<std::uint16_t>(e.A), static_cast<TShiftState>(e.B));
        break;
    case TStormKind::KeyUp:
        FBackend.KeyUp(static_cast<std::uint16_t>(e.A), static_cast<TShiftState>(e.B));
        break;
    case TStormKind::Char:
        FBackend.Char(static_cast<char>(e.A));
        break;
    case TStormKind::MouseDown:
        FBackend.MouseDown(window, button, e.B, e.C);
        break;
    case TStormKind::MouseUp:
        FBackend.MouseUp(window, button, e.B, e.C);
        break;
    case TStormKind::MouseMove:
        FBackend.MouseMove(window, e.B, e.C);
        break;
    case TStormKind::DoubleClick:
        // A double click in the order the window system sends it: press, release, double-click
        // press, release.
        FBackend.MouseDown(window, mbLeft, e.B, e.C);
        FBackend.MouseUp(window, mbLeft, e.B, e.C);
        FBackend.DoubleClickPress(window, mbLeft, e.B, e.C);
        FBackend.MouseUp(window, mbLeft, e.B, e.C);
        break;
    case TStormKind::Wheel:
        FBackend.MouseWheel(window, e.A, e.B, e.C);
        break;
    case TStormKind::Time:
        // A negative time advances the clock by 0.
        FBackend.AdvanceTime(static_cast<std::uint64_t>(std::max(e.A, 0)));
        break;
    case TStormKind::Focus:
        // A negative target focuses window 0, which no window of the form is. A positive target
        // outside the windows changes nothing, but paints are still processed.
        if (e.Target < 0)
            FBackend.FocusWindow(0);
        else if (hasWindow)
            FWindows[static_cast<std::size_t>(e.Target)]->SetFocus();
        FBackend.ProcessPaints();
        break;
    case TStormKind::Ratio:
        // As on moving the form to another screen: every window is painted anew.
        FBackend.SetPixelRatio(std::clamp(e.A, 25, 800) / 100.0);
        for (TWinControl* w : FWindows)
            w->Invalidate();
        FBackend.ProcessPaints();
        break;
    case TStormKind::Locale: {
        const char separator = static_cast<char>(e.A);
        FBackend.SetLocaleDecimalSeparator(separator);
        // FSeparators starts with the separator current when the driver was made and collects each
        // new one; Broken accepts a text formatted with any of them.
        if (FSeparators.find(separator) == std::string::npos) FSeparators += separator;
        break;
    }
    case TStormKind::Write:
        // A write to a control index that does not exist is dropped, without paints.
        if (e.Target >= 0 && e.Target < static_cast<int>(FControls.size())) {
            try {
                Write(*FControls[static_cast<std::size_t>(e.Target)], e);
            } catch (const std::exception& error) {
                // Program code would see it: the breach Broken reports.
                FWriteError = std::string("a write raised: ") + error.what();
            }
            // Paints are processed even after a write threw. Exceptions not derived from
            // std::exception leave Apply.
            FBackend.ProcessPaints();
        }
        break;
    }
}

// The property comes from A; an index outside the enumeration matches no case and writes nothing.
// Doubles come from Value, integers from B and C; Left is set before Width and Top before Height.
void TStormDriver::Write(TFixadial& c, const TStormEvent& e) {
    switch (static_cast<TStormProperty>(e.A)) {
    case TStormProperty::Value:
        c.SetValue(e.Value);
        break;
    case TStormProperty::MinValue:
        c.SetMinValue(e.Value);
        break;
    case TStormProperty::MaxValue:
        c.SetMaxValue(e.Value);
        break;
    case TStormProperty::Increment:
        c.SetIncrement(e.Value);
        break;
    case TStormProperty::Decimals:
        c.SetDecimals(e.B);
        break;
    case TStormProperty::ThousandSeparator:
        c.SetThousandSeparator(static_cast<char>(e.B));
        break;
    case TStormProperty::AutoSize:
        c.SetAutoSize(e.B != 0);
        break;
    case TStormProperty::BorderStyle:
        c.SetBorderStyle(e.B != 0 ? bsSingle : bsNone);
        break;
    case TStormProperty::FontHeight:
        c.Font().SetHeight(e.B);
        break;
    case TStormProperty::LeftAndWidth:
        c.SetLeft(e.B);
        c.SetWidth(e.C);
        break;
    case TStormProperty::TopAndHeight:
        c.SetTop(e.B);
        c.SetHeight(e.C);
        break;
    case TStormProperty::TrackSpin:
        c.SetTrackSpin(e.B != 0);
        break;
    case TStormProperty::EditorEnabled:
        c.SetEditorEnabled(e.B != 0);
        break;
    case TStormProperty::DigitPos:
        c.SetDigitPos(e.B);
        break;
    }
}

// Returns the first breach found, or nothing. A stored write error is cleared as it is returned,
// so it is reported once.
std::optional<std::string> TStormDriver::Broken() {
    if (!FWriteError.empty()) return std::exchange(FWriteError, std::string());
    const std::vector<std::string>& errors = FBackend.Errors();
    // FErrorsSeen moves past each error judged; an error that is not a conversion error returns
    // before the increment, so it is reported again on the next call.
    for (; FErrorsSeen < errors.size(); ++FErrorsSeen)
        if (!IsConversionError(errors[FErrorsSeen]))
            return "an error other than a conversion error was reported: " + errors[FErrorsSeen];
    for (std::size_t i = 0; i < FControls.size(); ++i) {
        const TFixadial& c = *FControls[i];
        const std::string which = "control " + std::to_string(i) + " (" + c.Name() + "): ";
        const double v = c.Value();
        const double low = c.MinValue();
        const double high = c.MaxValue();
        char numbers[160];
        std::snprintf(numbers, sizeof numbers, " (value %.17g, limits %.17g and %.17g)", v, low,
                      high);
        if (!std::isfinite(v)) return which + "the value is not finite" + numbers;
        // With ordered limits the value must lie between them; with equal limits any finite value
        // passes. With inverted limits it must equal one of the two.
        if (low < high && (v < low || v > high))
            return which + "the value lies outside its limits" + numbers;
        if (low > high && v != low && v != high)
            return which + "the value is neither of its inverted limits" + numbers;

        const std::string& text = c.Text();
        if (text.size() > kMaxTextLength)
            return which + "the text is " + std::to_string(text.size()) + " characters long";
        bool formatted = false;
        // The value is formatted with the control's decimals and thousand separator under each
        // collected decimal separator, and the text passes if it equals any of these after padding
        // is stripped from both.
        for (const char separator : FSeparators) {
            TWorkText work;
            FormatDisplayText(work, v, c.Decimals(), c.SeparatorChar(), separator);
            formatted =
                formatted || WithoutPadding(text, c.SeparatorChar()) ==
                                 WithoutPadding(std::string(work.View()), c.SeparatorChar());
        }
        if (!formatted)
            return which + "the text '" + text + "' is not the value formatted" + numbers;

        // ActiveIndex counts from 1 within the text, and it is checked only while DigitPos is at
        // least -Decimals: with 2 decimals, DigitPos -3 skips the check.
        if (c.DigitPos() >= -c.Decimals() &&
            (c.ActiveIndex() < 1 || c.ActiveIndex() > static_cast<int>(text.size())))
            return which + "the active index " + std::to_string(c.ActiveIndex()) +
                   " lies outside the text '" + text + "'";

        // The surface's device size must equal DeviceEdge of its logical size at the control's
        // pixel ratio, edge by edge.
        if (c.Surface().Width() != DeviceEdge(c.PixelRatio(), c.SurfaceSize().Width) ||
            c.Surface().Height() != DeviceEdge(c.PixelRatio(), c.SurfaceSize().Height))
            return which + "the surface does not hold its logical size at the pixel ratio";

        // There is one caret state for the whole program: a focused control that is not spinning
        // must own it and show it.
        if (c.Focused() && !c.Spinning()) {
            const TCaretState caret = CaretState();
            if (caret.Owner != c.Handle() || !caret.Visible)
                return which + "focused and idle, but its caret is not shown";
        }
    }
    return std::nullopt;
}

// ---- Making events ----

TStormEvent TStormDriver::RandomEvent(std::mt19937_64& random) const {
    // Uniform in 0 to n-1; n must not be 0, as n - 1 would wrap. The form makes FWindows
    // non-empty, and FControls is checked before use.
    const auto below = [&random](std::size_t n) {
        return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random));
    };
    const auto pick = [&below](const auto& table) {
        return table[static_cast<std::size_t>(below(table.size()))];
    };
    TStormEvent e;
    // Shares by roll: key-down 20, key-up 12, character 12, press 8, release 8, move 3, double
    // click 4, time 10, focus 5, locale 3, ratio 1, wheel 4, write 10, in hundredths.
    const int roll = below(100);
    // A point on a window: a spin button or the text of a control, the middle of the window,
    // or anywhere around it.
    const auto place = [&](TStormEvent& ev) {
        ev.Target = below(FWindows.size());
        const TWinControl& w = *FWindows[static_cast<std::size_t>(ev.Target)];
        const auto* control = dynamic_cast<const TFixadial*>(&w);
        // Spot 0 aims at the up button and spot 1 at the down button. Spot 2 aims at the text when
        // it has width. Otherwise the point lies anywhere in the window widened by 20 on each
        // side: a width of 100 gives below(140) - 20, that is -20 to 119.
        const int spot = below(4);
        TPoint p{below(static_cast<std::size_t>(std::max(w.Width(), 1)) + 40) - 20,
                 below(static_cast<std::size_t>(std::max(w.Height(), 1)) + 40) - 20};
        if (control && spot == 0) p = Centre(*control->UpButton());
        if (control && spot == 1) p = Centre(*control->DownButton());
        if (control && spot == 2 && control->TextRight() > control->TextLeft())
            p = {control->TextLeft() +
                     below(static_cast<std::size_t>(control->TextRight() - control->TextLeft())),
                 control->TextTop() + 4};
        ev.B = p.X;
        ev.C = p.Y;
    };
    if (roll < 20) {
        e.Kind = TStormKind::KeyDown;
        e.A = pick(kKeys);
        // Only a quarter of key-downs carry a shift, and key-ups never do.
        e.B = below(4) == 0 ? pick(kShifts) : 0;
    } else if (roll < 32) {
        e.Kind = TStormKind::KeyUp;
        e.A = pick(kKeys);
    } else if (roll < 44) {
        e.Kind = TStormKind::Char;
        e.A = static_cast<unsigned char>(pick(kChars));
    } else if (roll < 52) {
        e.Kind = TStormKind::MouseDown;
        // Four presses in five use button 0.
        e.A = below(5) == 0 ? below(3) : 0;
        place(e);
    } else if (roll < 60) {
        e.Kind = TStormKind::MouseUp;
        e.A = below(5) == 0 ? below(3) : 0;
        place(e);
    } else if (roll < 63) {
        e.Kind = TStormKind::MouseMove;
        place(e);
    } else if (roll < 67) {
        e.Kind = TStormKind::DoubleClick;
        place(e);
    } else if (roll < 77) {
        e.Kind = TStormKind::Time;
        // The time steps include the repeat delay and one random span under 2000 ms.
        const std::array<int, 5> times = {1, 31, RepeatDelay, 1000, below(2000)};
        e.A = pick(times);
    } else if (roll < 82) {
        e.Kind = TStormKind::Focus;
        // Targets run from -1 to the last window; -1 sends the focus to another application.
        e.Target = below(FWindows.size() + 1) - 1;
    } else if (roll < 85) {
        e.Kind = TStormKind::Locale;
        e.A = static_cast<unsigned char>(pick(kLocaleSeparators));
    } else if (roll < 86) {
        e.Kind = TStormKind::Ratio;
        e.A = pick(kPixelRatios);
    } else if (roll < 90) {
        // Whole notches either way, parts of one as touchpads send, and the odd huge turn.
        e.Kind = TStormKind::Wheel;
        const std::array<int, 8> deltas = {120, -120, 240, -360, 15, -40, 1, 100000};
        e.A = pick(deltas);
        place(e);
    } else {
        e.Kind = TStormKind::Write;
        // With no controls, the target is 0, which Apply then drops.
        e.Target = FControls.empty() ? 0 : below(FControls.size());
        e.A = below(kStormProperties);
        // A third of the time the value is uniform in -1e6 to 1e6, else a special value. It is set
        // for integer properties too, where Write ignores it.
        e.Value = below(3) == 0 ? std::uniform_real_distribution<double>(-1e6, 1e6)(random)
                                : pick(kSpecialValues);
        const auto p = static_cast<TStormProperty>(e.A);
        if (p == TStormProperty::Decimals)
            e.B = below(26) - 4;
        else if (p == TStormProperty::ThousandSeparator)
            e.B = static_cast<unsigned char>(pick(kThousandSeparators));
        else if (p == TStormProperty::DigitPos)
            e.B = below(3) == 0 ? pick(kSpecialInts) : below(30) - 20;
        else if (p == TStormProperty::FontHeight)
            e.B = below(2) == 0 ? pick(kSpecialInts) : below(60) - 30;
        else if (p == TStormProperty::LeftAndWidth || p == TStormProperty::TopAndHeight) {
            // Positions 0 to 399 and sizes 0 to 199, or special ints, each half the time.
            e.B = below(2) == 0 ? pick(kSpecialInts) : below(400);
            e.C = below(2) == 0 ? pick(kSpecialInts) : below(200);
        } else
            e.B = below(2);
    }
    return e;
}

// Consumes bytes from the front of the caller's span. Once it is empty every take reads 0, so any
// byte string, even an empty one, gives an event.
TStormEvent TStormDriver::EventFromBytes(std::span<const std::uint8_t>& bytes) const {
    const auto take = [&bytes]() -> int {
        if (bytes.empty()) return 0;
        const int b = bytes.front();
        bytes = bytes.subspan(1);
        return b;
    };
    // Two bytes make a 16-bit signed value, from -32768 to 32767.
    const auto take16 = [&take]() { return static_cast<std::int16_t>(take() | (take() << 8)); };
    const auto from = [&take](const auto& table) {
        return table[static_cast<std::size_t>(take()) % table.size()];
    };
    TStormEvent e;
    // Every byte maps to a kind, by its value modulo the number of kinds.
    e.Kind = static_cast<TStormKind>(take() % kStormKinds);
    const auto place = [&](TStormEvent& ev) {
        // Here only the buttons are aimed at, when spot % 4 is 0 or 1; otherwise the point is the
        // two 16-bit coordinates, far outside the window as often as not.
        ev.Target = static_cast<int>(static_cast<std::size_t>(take()) % FWindows.size());
        const auto* control =
            dynamic_cast<const TFixadial*>(FWindows[static_cast<std::size_t>(ev.Target)]);
        const int spot = take();
        TPoint p{take16(), take16()};
        if (control && spot % 4 == 0) p = Centre(*control->UpButton());
        if (control && spot % 4 == 1) p = Centre(*control->DownButton());
        ev.B = p.X;
        ev.C = p.Y;
    };
    switch (e.Kind) {
    case TStormKind::KeyDown:
    case TStormKind::KeyUp:
        e.A = from(kKeys);
        e.B = from(kShifts);
        break;
    case TStormKind::Char:
        // Any byte, 0 to 255, is sent as a character.
        e.A = take();
        break;
    case TStormKind::MouseDown:
    case TStormKind::MouseUp:
        e.A = take() % 3;
        place(e);
        break;
    case TStormKind::MouseMove:
    case TStormKind::DoubleClick:
        place(e);
        break;
    case TStormKind::Wheel:
        e.A = take16();
        place(e);
        break;
    case TStormKind::Time:
        // The mask keeps 0 to 32767 ms, never negative.
        e.A = take16() & 0x7FFF;
        break;
    case TStormKind::Focus:
        // Byte 0 gives -1, another application; other bytes cycle through the windows.
        e.Target = static_cast<int>(static_cast<std::size_t>(take()) % (FWindows.size() + 1)) - 1;
        break;
    case TStormKind::Locale:
        e.A = static_cast<unsigned char>(from(kLocaleSeparators));
        break;
    case TStormKind::Ratio:
        e.A = from(kPixelRatios);
        break;
    case TStormKind::Write: {
        e.Target = FControls.empty()
                       ? 0
                       : static_cast<int>(static_cast<std::size_t>(take()) % FControls.size());
        e.A = take() % kStormProperties;
        const int mode = take();
        // An even mode byte picks from the tables. An odd one builds the double from eight bytes,
        // lowest first, so any bit pattern, NaN payloads and denormals included, can be written.
        if (mode % 2 == 0) {
            e.Value = from(kSpecialValues);
            e.B = from(kSpecialInts);
            e.C = from(kSpecialInts);
        } else {
            std::uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits |= static_cast<std::uint64_t>(take()) << (8 * i);
            e.Value = std::bit_cast<double>(bits);
            e.B = take16();
            e.C = take16();
        }
        break;
    }
    }
    return e;
}

// ---- Runs ----

TStormSession::TStormSession(const TFormMaker& makeForm, bool keepsPictures)
    : FSaved(fxd::Backend()), FSavedSeparator(DecimalSeparator()) {
    // The current backend and decimal separator were saved above. The session installs its own
    // headless backend and takes the separator from that backend's locale before the form is made.
    FBackend.SetKeepsPictures(keepsPictures);
    SetBackend(&FBackend);
    SetDecimalSeparator(FBackend.LocaleDecimalSeparator());
    ReadRepeatSettings();
    try {
        // The form is shown and painted before the driver is made, so the driver's windows and its
        // count of errors follow the shown form.
        FForm = makeForm();
        FForm->Show();
        FBackend.ProcessPaints();
        FDriver = std::make_unique<TStormDriver>(*FForm, FBackend);
    } catch (...) {
        // A form that does not load: the footing is put back as the destructor would.
        FForm.reset();
        // The footing is restored in the destructor's order; then the exception goes on to the
        // caller.
        DestroyCaret();
        SetBackend(FSaved);
        SetDecimalSeparator(FSavedSeparator);
        throw;
    }
}

TStormSession::~TStormSession() {
    // The driver holds references to the form and to the backend, so it goes first; the form goes
    // before the caret is destroyed and the saved backend is put back.
    FDriver.reset();
    FForm.reset();
    DestroyCaret();
    SetBackend(FSaved);
    SetDecimalSeparator(FSavedSeparator);
}

std::optional<TStormFailure> RunStorm(const TFormMaker& makeForm,
                                      const std::vector<TStormEvent>& events, bool keepsPictures) {
    TStormSession session(makeForm, keepsPictures);
    // A breach right after showing is reported at index 0, the same index as a breach after the
    // first event.
    if (auto broken = session.Driver().Broken()) return TStormFailure{0, "when shown: " + *broken};
    // Each event is followed by a check, and the first breach ends the run with that event's
    // index.
    for (std::size_t i = 0; i < events.size(); ++i) {
        session.Driver().Apply(events[i]);
        if (auto broken = session.Driver().Broken()) return TStormFailure{i, *broken};
    }
    return std::nullopt;
}

std::vector<TStormEvent> MinimiseStorm(const TFormMaker& makeForm, std::vector<TStormEvent> events,
                                       int replays, bool keepsPictures) {
    // Each replay, the first included, uses up one of the replays.
    const auto fails = [&](const std::vector<TStormEvent>& trial) {
        --replays;
        return RunStorm(makeForm, trial, keepsPictures);
    };
    const std::optional<TStormFailure> first = fails(events);
    // A storm that does not fail is returned unchanged.
    if (!first) return events;
    // Events after the failing one are cut: 40 events failing at index 9 leave 10.
    events.resize(first->Index + 1);
    // Chunks start at half the events and halve down to 1: for 10 events, 5, 2, then 1, staying at
    // 1 while removals still succeed.
    for (std::size_t chunk = std::max<std::size_t>(events.size() / 2, 1); replays > 0;
         chunk = std::max<std::size_t>(chunk / 2, 1)) {
        bool removed = false;
        for (std::size_t at = 0; at < events.size() && replays > 0;) {
            std::vector<TStormEvent> trial = events;
            trial.erase(trial.begin() + static_cast<std::ptrdiff_t>(at),
                        trial.begin() +
                            static_cast<std::ptrdiff_t>(std::min(at + chunk, trial.size())));
            // Any failure counts, not only the first one's message. The trial is cut after its own
            // failing event and kept; at stays put, so the events that slid into place are tried
            // next.
            if (const auto failure = fails(trial)) {
                trial.resize(failure->Index + 1);
                events = std::move(trial);
                removed = true;
            } else {
                at += chunk;
            }
        }
        // Ends when a pass with chunks of one removes nothing, or when the replays run out.
        if (chunk == 1 && !removed) break;
    }
    return events;
}
