// SPDX-License-Identifier: MIT
#pragma once
// Storms of events on a shown form on the headless backend, and the invariants every TFixadial
// on it keeps after each event. The event-storm test draws the events from a seeded generator,
// the form fuzz target from its input's bytes; both replay a trace the same way.
//
// An event is one line of text, so that a failing run's trace can be printed and replayed:
//     <kind> <target> <a> <b> <c> <value>   # what it does
// target: the window (mouse, focus) or control (write) it goes to, by index in Windows() or
// Controls(); a, b, c: the kind's integers; value: a double in C99 hexadecimal form.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"
#include "fixadial/headless/HeadlessBackend.h"

enum class TStormKind : std::uint8_t {
    KeyDown,     // a: key, b: shift
    KeyUp,       // a: key, b: shift
    Char,        // a: character code
    MouseDown,   // target window; a: button, b: x, c: y
    MouseUp,     // target window; a: button, b: x, c: y
    MouseMove,   // target window; b: x, c: y
    DoubleClick, // target window; b: x, c: y: a whole left double click
    Time,        // a: milliseconds the clock moves on, timer ticks included
    Focus,       // target window takes the focus; -1: another application takes it
    Locale,      // a: the locale's new decimal separator
    Write,       // target control; a: the property (TStormProperty), b, c, value: what is written
    Wheel,       // target window; a: the wheel's delta, b: x, c: y
    Ratio,       // a: the screen's pixel ratio in hundredths; every window is drawn anew at it
};
inline constexpr int kStormKinds = 13;

enum class TStormProperty : std::uint8_t {
    Value,
    MinValue,
    MaxValue,
    Increment,
    Decimals,          // b
    ThousandSeparator, // b: character code
    AutoSize,          // b
    BorderStyle,       // b
    FontHeight,        // b
    LeftAndWidth,      // b, c
    TopAndHeight,      // b, c
    TrackSpin,         // b
    EditorEnabled,     // b
    DigitPos,          // b
};
inline constexpr int kStormProperties = 14;

struct TStormEvent {
    TStormKind Kind = TStormKind::Time;
    int Target = 0;
    int A = 0, B = 0, C = 0;
    double Value = 0;
};

std::string FormatEvent(const TStormEvent& event);
// nullopt for a line that is not an event.
std::optional<TStormEvent> ParseEvent(const std::string& line);

// The events and invariants of one shown form. The form must outlive it.
class TStormDriver {
public:
    TStormDriver(fxd::TForm& form, fxd::THeadlessBackend& backend);

    // The form's windowed controls, the form first, in creation order; the TFixadials among
    // them.
    const std::vector<fxd::TWinControl*>& Windows() const { return FWindows; }
    const std::vector<fxd::TFixadial*>& Controls() const { return FControls; }

    // Sends the event. A write goes straight to the control, as program code makes it; every
    // other event through the backend, as the window system sends it.
    void Apply(const TStormEvent& event);
    // What is wrong after the last event, or nullopt: for every TFixadial, the value within its
    // limits (one of the two when they are inverted), the text without placeholders that of
    // the value formatted, the text at most 255 characters, the active index inside the text
    // unless the active digit lies right of the last decimal, the caret shown while the control
    // is focused and idle; and no error reported other than a number text that does not parse.
    std::optional<std::string> Broken();

    // An event for the form as it is now: from a generator, or from bytes (a fuzzer's input),
    // which it consumes from the front.
    TStormEvent RandomEvent(std::mt19937_64& random) const;
    TStormEvent EventFromBytes(std::span<const std::uint8_t>& bytes) const;

private:
    void Write(fxd::TFixadial& control, const TStormEvent& event);

    fxd::THeadlessBackend& FBackend;
    std::vector<fxd::TWinControl*> FWindows;
    std::vector<fxd::TFixadial*> FControls;
    // Every decimal separator in force so far: a text keeps the one it was formatted with until
    // it is formatted again.
    std::string FSeparators;
    std::size_t FErrorsSeen = 0;
    std::string FWriteError;
};

// One run: a headless backend of its own installed for as long as it lives (the one found is
// put back after), the decimal separator '.', and a form made by makeForm and shown. Gone, it
// frees the form and the caret. Every run starts from the same footing, so a trace replays.
// An exception from makeForm (a description that does not load) leaves the footing as found.
// With keepsPictures the backend keeps what each paint showed, as Qt's backing store does, and
// windows let their surfaces go (THeadlessBackend::SetKeepsPictures).
using TFormMaker = std::function<std::unique_ptr<fxd::TForm>()>;
class TStormSession {
public:
    explicit TStormSession(const TFormMaker& makeForm, bool keepsPictures = false);
    ~TStormSession();
    TStormSession(const TStormSession&) = delete;
    TStormSession& operator=(const TStormSession&) = delete;

    fxd::THeadlessBackend& Backend() { return FBackend; }
    fxd::TForm& Form() { return *FForm; }
    TStormDriver& Driver() { return *FDriver; }

private:
    fxd::IBackend* FSaved;
    char FSavedSeparator;
    fxd::THeadlessBackend FBackend;
    std::unique_ptr<fxd::TForm> FForm;
    std::unique_ptr<TStormDriver> FDriver;
};

// Runs `events` in a fresh session, checking after each; answers the index of the first event
// after which something is broken, with what, or nullopt.
struct TStormFailure {
    std::size_t Index = 0;
    std::string What;
};
std::optional<TStormFailure> RunStorm(const TFormMaker& makeForm,
                                      const std::vector<TStormEvent>& events,
                                      bool keepsPictures = false);
// The events of a failing run cut down while it still fails, in at most `replays` runs: the
// events after the failure go first, then ever smaller chunks, then single events.
std::vector<TStormEvent> MinimiseStorm(const TFormMaker& makeForm, std::vector<TStormEvent> events,
                                       int replays, bool keepsPictures = false);
