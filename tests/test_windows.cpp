// SPDX-License-Identifier: MIT
// The window side of the class library on the headless backend: creation and destruction,
// client size, painting and presenting, focus and the Tab order, dialog keys, the order of
// published events against overrides, double clicks, the font notification and the guard
// around event handlers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "PinnedState.h"
#include "TableRows.h"
#include "ToolkitProbe.h"
#include "fixadial/controls/Application.h"
#include "fixadial/controls/GraphicControl.h"
#include "fixadial/core/Exceptions.h"

using namespace fxd;

// The tables' rows print as their names.
using table_rows::PrintTo;

using ::testing::ElementsAre;

namespace {

// The child is owned by the parent, so it is freed with it. It is also parented to it, so it joins
// the parent's controls and window tree. The name is what the log entries and FindComponent use.
TProbeControl* AddChild(TWinControl* parent, const std::string& name, TCallLog* log = nullptr) {
    auto* child = new TProbeControl(parent, log); // owned by parent
    child->SetName(name);
    child->SetParent(parent);
    return child;
}

} // namespace

class WindowTest : public HeadlessTest {
protected:
    // The form is a top-level probe with no owner and no parent, 200 by 100, and its overrides
    // append to log.
    void SetUp() override {
        form = std::make_unique<TProbeControl>(nullptr, &log);
        form->SetName("Form");
        form->SetBounds(0, 0, 200, 100);
    }

    TCallLog log;
    std::unique_ptr<TProbeControl> form;
};

// ---- Creation and destruction ----

TEST_F(WindowTest, NoWindowUntilAskedFor) {
    // This child gets no log, so only the form's entries could appear.
    TProbeControl* child = AddChild(form.get(), "Child");
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_FALSE(child->HandleAllocated());
    // Reading Handle() without a window yields 0. The empty Windows() right after shows that
    // reading it created nothing.
    EXPECT_EQ(form->Handle(), 0u);
    EXPECT_TRUE(backend.Windows().empty());
    EXPECT_TRUE(log.empty());
}

// A is added before B, and Inner sits inside A.
TEST_F(WindowTest, ParentWindowIsCreatedBeforeItsChildren) {
    TProbeControl* a = AddChild(form.get(), "A", &log);
    TProbeControl* b = AddChild(form.get(), "B", &log);
    TProbeControl* inner = AddChild(a, "Inner", &log);

    // Asking for the innermost window creates the whole chain from the top.
    inner->HandleNeeded();

    // Creation goes from the top down and depth first, with siblings in insertion order: Form, A,
    // then A's Inner, then B. Asking for the innermost window therefore also makes B's, a sibling
    // of one of Inner's ancestors.
    EXPECT_THAT(log, ElementsAre("CreateWnd Form with window", "CreateWnd A with window",
                                 "CreateWnd Inner with window", "CreateWnd B with window"));
    EXPECT_THAT(backend.CreationLog(),
                ElementsAre(form->Handle(), a->Handle(), inner->Handle(), b->Handle()));
    EXPECT_EQ(backend.Window(a->Handle()).Params.Parent, form->Handle());
    EXPECT_EQ(backend.Window(inner->Handle()).Params.Parent, a->Handle());
    EXPECT_EQ(backend.Window(form->Handle()).Params.Parent, 0u);
    EXPECT_TRUE(backend.Window(b->Handle()).Visible);
}

// A child's window creation may free a later sibling or add a new one: each child there was
// when the parent's creation began and still is gets one window, and a freed one none.
struct TCreationSideEffectCase {
    // One side effect of A's creation: free C, move C to a parent without a window, or add a
    // sibling D. Expected is the creation log that must follow.
    const char* Name;
    bool FreesC;
    bool MovesC;
    bool AddsD;
    std::vector<std::string> Expected;
};

// The three cases share one form set up afresh on each pass through the loop. The log is cleared
// just before creation, so only creation entries are compared.
TEST_F(WindowTest, ChildrenFreedOrAddedWhileTheirParentsWindowIsMadeAreLeftOrMadeOnce) {
    // A's creation does what the row says.
    class TMeddlingControl : public TProbeControl {
    public:
        using TProbeControl::TProbeControl;
        std::function<void()> OnCreated;

    protected:
        void CreateWnd() override {
            TProbeControl::CreateWnd();
            // std::exchange clears the callback before calling it, so it runs at most once even if
            // A's window is made again.
            if (OnCreated) std::exchange(OnCreated, nullptr)();
        }
    };
    // When C is freed or moved away it gets no window. When D is added during A's creation, D's
    // window is made at once, before B and C's, because the parent's window already exists.
    const TCreationSideEffectCase cases[] = {
        {"a later sibling freed",
         true,
         false,
         false,
         {"CreateWnd Form with window", "CreateWnd A with window", "CreateWnd B with window"}},
        {"a later sibling moved to a parent without a window",
         false,
         true,
         false,
         {"CreateWnd Form with window", "CreateWnd A with window", "CreateWnd B with window"}},
        {"a sibling added",
         false,
         false,
         true,
         {"CreateWnd Form with window", "CreateWnd A with window", "CreateWnd D with window",
          "CreateWnd B with window", "CreateWnd C with window"}},
    };
    for (const TCreationSideEffectCase& row : cases) {
        SCOPED_TRACE(row.Name);
        auto parent = std::make_unique<TProbeControl>(nullptr, &log);
        parent->SetName("Form");
        auto* a = new TMeddlingControl(parent.get(), &log); // owned by parent
        a->SetName("A");
        a->SetParent(parent.get());
        AddChild(parent.get(), "B", &log);
        TProbeControl* c = AddChild(parent.get(), "C", &log);
        TProbeControl elsewhere(nullptr, &log);
        elsewhere.SetName("Elsewhere");
        // The lambda captures the row, c and elsewhere by reference, and the parent by value as p.
        a->OnCreated = [&, p = parent.get()] {
            if (row.FreesC) delete c;
            if (row.MovesC) c->SetParent(&elsewhere);
            if (row.AddsD) AddChild(p, "D", &log);
        };
        log.clear();
        parent->HandleNeeded();
        EXPECT_EQ(log, row.Expected);
        // Every child still on the parent when creation ends has a window.
        for (const TControl* child : parent->Controls())
            EXPECT_TRUE(static_cast<const TWinControl*>(child)->HandleAllocated());
        EXPECT_FALSE(elsewhere.HandleAllocated());
        // The parent is freed explicitly here. Otherwise elsewhere, declared later, would be
        // destroyed first, while a moved C still sat on it.
        parent.reset();
    }
}

// Making the child does not make its window. Placing it on a parent that already has a window
// makes the child's window at once, parented to the form's window.
TEST_F(WindowTest, ChildInsertedIntoParentWithWindowGetsOneAtOnce) {
    form->HandleNeeded();
    auto* late = new TProbeControl(form.get(), &log); // owned by form
    late->SetName("Late");
    EXPECT_FALSE(late->HandleAllocated());
    late->SetParent(form.get());
    EXPECT_TRUE(late->HandleAllocated());
    EXPECT_EQ(backend.Window(late->Handle()).Params.Parent, form->Handle());
}

// Destroying the form's window also destroys the child's. Asking again makes both anew with a
// different id. Freeing the form then leaves the backend with no windows.
TEST_F(WindowTest, WindowExistsOnlyBetweenCreationAndDestruction) {
    TProbeControl* child = AddChild(form.get(), "Child");
    form->HandleNeeded();
    const TWindowId formWindow = form->Handle();
    const TWindowId childWindow = child->Handle();
    ASSERT_TRUE(backend.WindowExists(formWindow));
    ASSERT_TRUE(backend.WindowExists(childWindow));

    form->DestroyHandle();
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_FALSE(child->HandleAllocated());
    EXPECT_TRUE(backend.Windows().empty());

    form->HandleNeeded();
    EXPECT_TRUE(child->HandleAllocated());
    EXPECT_NE(form->Handle(), formWindow) << "a new window, not the old one";

    const TWindowId again = child->Handle();
    form.reset();
    EXPECT_FALSE(backend.WindowExists(again));
    EXPECT_TRUE(backend.Windows().empty());
}

// Taking the child off its parent destroys its window. Putting it back on a parent with a window
// makes a new one.
TEST_F(WindowTest, ChildTakenOffItsParentLosesItsWindow) {
    TProbeControl* child = AddChild(form.get(), "Child");
    form->HandleNeeded();
    const TWindowId old = child->Handle();
    child->SetParent(nullptr);
    EXPECT_FALSE(child->HandleAllocated());
    EXPECT_FALSE(backend.WindowExists(old));
    child->SetParent(form.get());
    EXPECT_TRUE(child->HandleAllocated());
}

// With no backend, HandleNeeded makes nothing and the client width falls back to the bounds' 200.
// The backend is restored afterwards for the fixture. EXPECT rather than ASSERT lets that line run
// even when a check fails.
TEST_F(WindowTest, WithoutBackendNothingIsCreated) {
    SetBackend(nullptr);
    form->HandleNeeded();
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_EQ(form->ClientWidth(), 200);
    SetBackend(&backend);
}

// The probe's border field is read when the window is made. RecreateWnd runs creation exactly once
// with WS_BORDER now set, and still leaves a single window in the backend.
TEST_F(WindowTest, RecreateWndRunsCreationAgainWithNewParameters) {
    form->HandleNeeded();
    EXPECT_EQ(form->WindowStyle() & WS_BORDER, 0u);
    log.clear();
    form->border = true;
    form->RecreateWnd();
    EXPECT_THAT(log, ElementsAre("CreateWnd Form with window"));
    EXPECT_NE(form->WindowStyle() & WS_BORDER, 0u);
    EXPECT_EQ(backend.Windows().size(), 1u);
}

// Recreating the focused child exits it, makes its window, and enters it again, so it keeps the
// focus.
TEST_F(WindowTest, RecreateWndKeepsTheFocus) {
    TProbeControl* child = AddChild(form.get(), "Child", &log);
    form->HandleNeeded();
    child->SetFocus();
    log.clear();
    child->RecreateWnd();
    EXPECT_TRUE(child->Focused());
    EXPECT_THAT(log, ElementsAre("Exit Child unfocused", "CreateWnd Child with window",
                                 "Enter Child focused"));
}

// ---- Client size ----

struct ClientSizeRow {
    // One client-size case: whether the form has a border, whether its window exists, and the
    // client width and height expected.
    const char* name;
    bool border;
    bool window;
    int expectedWidth;
    int expectedHeight;
};

class ClientSize : public WindowTest, public ::testing::WithParamInterface<ClientSizeRow> {};

// Bounds of 120 by 25 with a border give 118 by 23 only while a window exists, which means one
// pixel is taken off each side. Without a window the client size is the full bounds, and the
// surface is 0 by 0.
TEST_P(ClientSize, IsTheSizeLessTheBorderWhileAWindowExists) {
    const ClientSizeRow& row = GetParam();
    form->SetBounds(3, 4, 120, 25);
    form->border = row.border;
    if (row.window) form->HandleNeeded();
    EXPECT_EQ(form->ClientWidth(), row.expectedWidth);
    EXPECT_EQ(form->ClientHeight(), row.expectedHeight);
    EXPECT_EQ(form->Surface().Width(), row.window ? row.expectedWidth : 0);
    EXPECT_EQ(form->Surface().Height(), row.window ? row.expectedHeight : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClientSize,
    ::testing::Values(ClientSizeRow{"BorderWithWindow", true, true, 118, 23},
                      ClientSizeRow{"BorderWithoutWindow", true, false, 120, 25},
                      ClientSizeRow{"NoBorderWithWindow", false, true, 120, 25},
                      ClientSizeRow{"NoBorderWithoutWindow", false, false, 120, 25}),
    RowName);

// Bounds 10, 20, 50, 30 become the window rectangle 10, 20, 60, 50. With the border the client
// area is 48 by 28, the surface follows it, and a repaint is queued.
TEST_F(WindowTest, BoundsChangeWithWindowResizesWindowAndSurface) {
    form->border = true;
    form->HandleNeeded();
    form->SetBounds(10, 20, 50, 30);
    EXPECT_EQ(backend.Window(form->Handle()).Bounds, (TRect{10, 20, 60, 50}));
    EXPECT_EQ(form->ClientWidth(), 48);
    EXPECT_EQ(form->Surface().Width(), 48);
    EXPECT_EQ(form->Surface().Height(), 28);
    EXPECT_TRUE(backend.PaintPending(form->Handle()));
}

// ---- Painting ----

TEST_F(WindowTest, PaintDrawsThenPresents) {
    // The probe fills the window with paintColor when it paints.
    form->paintColor = clBlue;
    form->HandleNeeded();
    // Making a visible window queues its first paint.
    ASSERT_TRUE(backend.PaintPending(form->Handle())) << "a window coming into view";
    backend.ProcessPaints();
    const auto& window = backend.Window(form->Handle());
    EXPECT_EQ(form->paints, 1);
    // The whole paint ends in a single present of the full 200 by 100 area, filled blue from
    // corner to corner.
    EXPECT_EQ(window.PresentCount, 1) << "one present for the whole paint";
    EXPECT_EQ(window.Presented.Width(), 200);
    EXPECT_EQ(window.Presented.Pixel(0, 0), ColorToPixel(clBlue));
    EXPECT_EQ(window.Presented.Pixel(199, 99), ColorToPixel(clBlue));
}

// Invalidate only queues the paint: the count stays 1 until the backend's idle step processes
// paints.
TEST_F(WindowTest, InvalidateIsDeferredToTheIdleStep) {
    form->HandleNeeded();
    backend.ProcessPaints();
    form->Invalidate();
    EXPECT_TRUE(backend.PaintPending(form->Handle()));
    EXPECT_EQ(form->paints, 1);
    backend.ProcessPaints();
    EXPECT_EQ(form->paints, 2);
    EXPECT_FALSE(backend.PaintPending(form->Handle()));
}

TEST_F(WindowTest, InvalidateWithoutWindowDoesNothing) {
    form->Invalidate();
    EXPECT_TRUE(backend.Windows().empty());
}

// A windowless control's canvas lives for one paint: what one paint leaves selected (here a red
// brush) is gone at the next, which fills with a new canvas's white brush.
TEST_F(WindowTest, AGraphicControlsPaintStartsFromANewCanvas) {
    // The first paint leaves a red brush on the canvas. The second paint sets no colour, so it
    // shows which brush a fresh canvas starts with.
    class TFillingControl : public TGraphicControl {
    public:
        using TGraphicControl::TGraphicControl;
        int paints = 0;

    protected:
        void Paint() override {
            if (paints++ == 0) Canvas().Brush().SetColor(clRed);
            Canvas().FillRect({0, 0, Width(), Height()});
        }
    };
    auto* control = new TFillingControl(form.get()); // owned by the form
    control->SetParent(form.get());
    control->SetBounds(10, 10, 20, 20);
    form->HandleNeeded();
    backend.ProcessPaints();
    // 15, 15 lies inside the control's 10, 10 to 30, 30 area on the form's surface.
    ASSERT_EQ(form->Surface().Pixel(15, 15), ColorToPixel(clRed)) << "the first paint";
    control->Invalidate();
    backend.ProcessPaints();
    EXPECT_EQ(control->paints, 2);
    EXPECT_EQ(form->Surface().Pixel(15, 15), ColorToPixel(clWhite)) << "the second paint";
}

// Drawing outside a paint is presented at once, with one present. FillRect's right and bottom
// edges are exclusive, so 5, 6 to 7, 8 covers up to 6, 7, and 7, 8 keeps the red of the form's
// ordinary paint.
TEST_F(WindowTest, DrawingOutsideAPaintShowsAtOnce) {
    form->HandleNeeded();
    backend.ProcessPaints();
    const int presents = backend.Window(form->Handle()).PresentCount;
    form->Canvas().Brush().SetColor(clYellow);
    form->Canvas().FillRect({5, 6, 7, 8});
    const auto& window = backend.Window(form->Handle());
    EXPECT_EQ(window.PresentCount, presents + 1);
    EXPECT_EQ(window.Presented.Pixel(5, 6), ColorToPixel(clYellow));
    EXPECT_EQ(window.Presented.Pixel(7, 8), ColorToPixel(clRed));
}

// With no window there is no surface, so the fill leaves it empty.
TEST_F(WindowTest, DrawingWithoutWindowDrawsNothing) {
    form->Canvas().FillRect({0, 0, 10, 10});
    EXPECT_TRUE(form->Surface().Empty());
}

// When the backend keeps pictures, a paint is presented but no surface is kept. The red at 0, 0
// shows that the form's picture was kept.
TEST_F(WindowTest, WhereTheWindowSystemKeepsPicturesOnlyWindowsDrawnOutsideAPaintKeepSurfaces) {
    backend.SetKeepsPictures(true);
    TProbeControl* child = AddChild(form.get(), "Child");
    child->SetBounds(10, 10, 40, 30);
    child->paintColor = clBlue;
    form->HandleNeeded();
    backend.ProcessPaints();
    EXPECT_TRUE(form->Surface().Empty()) << "shown, and the backend keeps the picture";
    EXPECT_TRUE(child->Surface().Empty());
    EXPECT_EQ(backend.Window(form->Handle()).Presented.Pixel(0, 0), ColorToPixel(clRed));

    // Drawing outside a paint lands on the window painted anew, and the window keeps its
    // surface from then on.
    const int paints = child->paints;
    // The first drawing outside a paint paints the child anew (one more paint), and the yellow
    // lands on top of that blue paint.
    child->Canvas().Brush().SetColor(clYellow);
    child->Canvas().FillRect({0, 0, 2, 2});
    EXPECT_EQ(child->paints, paints + 1);
    const TPixelImage& shown = backend.Window(child->Handle()).Presented;
    EXPECT_EQ(shown.Pixel(1, 1), ColorToPixel(clYellow));
    EXPECT_EQ(shown.Pixel(20, 20), ColorToPixel(clBlue)) << "the paint under the drawing";
    form->Invalidate();
    child->Invalidate();
    backend.ProcessPaints();
    // From then on the child keeps its surface across later paints, while the form, which has
    // never been drawn on outside a paint, keeps none.
    EXPECT_FALSE(child->Surface().Empty());
    EXPECT_TRUE(form->Surface().Empty());

    // A window made anew starts over.
    child->RecreateWnd();
    backend.ProcessPaints();
    EXPECT_TRUE(child->Surface().Empty());
}

// Paint draws nothing, so only the background erase shows on the window.
class TQuietProbe : public TProbeControl {
public:
    using TProbeControl::TProbeControl;
    bool keepBackground = false;
    // The short-circuit means that when keepBackground is set the base erase never runs, and the
    // window is left as it was.
    bool WMEraseBkgnd() override { return keepBackground || TProbeControl::WMEraseBkgnd(); }

protected:
    void Paint() override {}
};

// Yellow is drawn outside a paint first. The default erase then fills with the control's green
// Color, while the overriding erase leaves the yellow showing.
TEST_F(WindowTest, EraseBackgroundFillsWithColorUnlessOverridden) {
    struct Row {
        const char* name;
        bool keep;
        TColor expected;
    };
    for (const Row& row : {Row{"DefaultErasesWithColor", false, clGreen},
                           Row{"OverrideDrawsNothing", true, clYellow}}) {
        SCOPED_TRACE(row.name);
        TQuietProbe control(nullptr);
        control.keepBackground = row.keep;
        control.SetBounds(0, 0, 10, 10);
        control.SetColor(clGreen);
        control.HandleNeeded();
        // Whatever was on the window before the paint.
        control.Canvas().Brush().SetColor(clYellow);
        control.Canvas().FillRect({0, 0, 10, 10});
        backend.ProcessPaints();
        EXPECT_EQ(backend.Window(control.Handle()).Presented.Pixel(4, 4),
                  ColorToPixel(row.expected));
    }
}

// ---- Focus and the Tab order ----

class FocusTest : public WindowTest {
protected:
    // Controls are added as C, A, NoStop, B, Disabled, Hidden, but the Tab order made is A 0,
    // NoStop 1, B 2, Disabled 3, Hidden 4, C 5. Every control gets a tab stop before NoStop loses
    // its own. The log is cleared after the windows are made, so the tests start from an empty
    // log.
    void SetUp() override {
        WindowTest::SetUp();
        // Put on the form out of Tab order on purpose.
        c = AddChild(form.get(), "C", &log);
        a = AddChild(form.get(), "A", &log);
        noStop = AddChild(form.get(), "NoStop", &log);
        b = AddChild(form.get(), "B", &log);
        disabled = AddChild(form.get(), "Disabled", &log);
        hidden = AddChild(form.get(), "Hidden", &log);
        const std::pair<TProbeControl*, int> orders[] = {{a, 0},        {noStop, 1}, {b, 2},
                                                         {disabled, 3}, {hidden, 4}, {c, 5}};
        for (auto [control, order] : orders) {
            control->SetTabOrder(order);
            control->SetTabStop(true);
        }
        noStop->SetTabStop(false);
        disabled->SetEnabled(false);
        hidden->SetVisible(false);
        form->HandleNeeded();
        log.clear();
    }

    // Looks up a control the form owns by name. The cast assumes that the component found is a
    // probe.
    TProbeControl* ByName(const std::string& name) {
        return static_cast<TProbeControl*>(form->FindComponent(name));
    }

    TProbeControl *a, *b, *c, *noStop, *disabled, *hidden;
};

// The first SetFocus only enters A. Moving on exits A before B is entered. The focused and
// unfocused tags show that A has already lost the focus when its Exit runs.
TEST_F(FocusTest, SetFocusRunsExitThenEnterWithFocusAlreadyMoved) {
    a->SetFocus();
    b->SetFocus();
    EXPECT_THAT(log, ElementsAre("Enter A focused", "Exit A unfocused", "Enter B focused"));
    EXPECT_TRUE(b->Focused());
    EXPECT_FALSE(a->Focused());
}

// Each published event is logged before the matching override runs. The OnEnter handler takes the
// name from the sender.
TEST_F(FocusTest, EnterAndExitRaiseTheirEventsBeforeTheOverride) {
    a->SetOnEnter([this](TObject* sender) {
        log.push_back("OnEnter " + static_cast<TProbeControl*>(sender)->Name());
    });
    a->SetOnExit([this](TObject*) { log.push_back("OnExit A"); });
    a->SetFocus();
    b->SetFocus();
    EXPECT_THAT(log, ElementsAre("OnEnter A", "Enter A focused", "OnExit A", "Exit A unfocused",
                                 "Enter B focused"));
}

// Disabled and Hidden report CanFocus false, and SetFocus leaves them unfocused. A control with no
// window cannot take the focus either.
TEST_F(FocusTest, ControlsThatCannotTakeTheFocusDoNot) {
    for (TProbeControl* control : {disabled, hidden}) {
        SCOPED_TRACE(control->Name());
        EXPECT_FALSE(control->CanFocus());
        control->SetFocus();
        EXPECT_FALSE(control->Focused());
    }
    TProbeControl loose(nullptr);
    EXPECT_FALSE(loose.CanFocus()) << "no window";
}

// One Tab case: the control focused first, the shift state, and the control that must have the
// focus afterwards.
struct TabRow {
    const char* name;
    const char* start;
    TShiftState shift;
    const char* expected;
};

class TabOrder : public FocusTest, public ::testing::WithParamInterface<TabRow> {};

// dialogQuestions counts how often the control is asked which keys it wants. Tab must ask exactly
// once, and VK_TAB (9) must never reach a KeyDown override.
TEST_P(TabOrder, MovesTheFocus) {
    const TabRow& row = GetParam();
    TProbeControl* start = ByName(row.start);
    start->SetFocus();
    const int questions = start->dialogQuestions;
    log.clear();
    backend.PressKey(VK_TAB, row.shift);
    EXPECT_TRUE(ByName(row.expected)->Focused());
    EXPECT_EQ(start->dialogQuestions, questions + 1) << "asked whether it wants Tab";
    // The dialog used the key going down: no control got it.
    for (const auto& entry : log)
        EXPECT_NE(entry, "KeyDown 9");
}

// Forward from A skips NoStop (no tab stop) and reaches B. From B it skips Disabled and Hidden and
// reaches C. From C it wraps to A, and Shift reverses each step. A control without a tab stop can
// still hold the focus, and Tab from it reaches the next stop, B.
INSTANTIATE_TEST_SUITE_P(Table, TabOrder,
                         ::testing::Values(TabRow{"FromFirstSkipsTabStopFalse", "A", 0, "B"},
                                           TabRow{"SkipsDisabledAndHidden", "B", 0, "C"},
                                           TabRow{"WrapsAroundAtTheEnd", "C", 0, "A"},
                                           TabRow{"ShiftTabGoesBack", "C", ssShift, "B"},
                                           TabRow{"ShiftTabSkipsTabStopFalse", "B", ssShift, "A"},
                                           TabRow{"ShiftTabWrapsAroundAtTheStart", "A", ssShift,
                                                  "C"},
                                           TabRow{"FromAControlWithoutTabStop", "NoStop", 0, "B"}),
                         RowName);

// Nothing has the focus after setup, so PressKey reports the key as not taken and no control gains
// the focus.
TEST_F(FocusTest, TabWithNothingFocusedGoesNowhere) {
    // Keys go to the focused window; with none there is nobody to press Tab in.
    EXPECT_FALSE(backend.PressKey(VK_TAB));
    for (TProbeControl* control : {a, b, c})
        EXPECT_FALSE(control->Focused());
}

// With no starting control, the second argument picks the first stop in Tab order (A) or the last
// (C).
TEST_F(FocusTest, SelectNextFromNothingTakesTheFirstOrLast) {
    EXPECT_TRUE(form->SelectNext(nullptr, true, true));
    EXPECT_TRUE(a->Focused());
    EXPECT_TRUE(form->SelectNext(nullptr, false, true));
    EXPECT_TRUE(c->Focused());
}

// A windowed child with a tab stop inside A comes after A and before B in the order.
TEST_F(FocusTest, TabOrderReachesControlsInsideControls) {
    TProbeControl* inner = AddChild(a, "Inner", &log);
    inner->SetTabStop(true);
    a->SetFocus();
    backend.PressKey(VK_TAB);
    EXPECT_TRUE(inner->Focused());
    backend.PressKey(VK_TAB);
    EXPECT_TRUE(b->Focused());
}

// A control that answers DLGC_WANTTAB keeps the focus and receives both the key press and the
// character.
TEST_F(FocusTest, AControlThatWantsTabGetsIt) {
    a->dialogCode = DLGC_WANTTAB;
    a->SetFocus();
    log.clear();
    backend.KeyDown(VK_TAB);
    backend.Char('\t');
    EXPECT_TRUE(a->Focused());
    EXPECT_THAT(log, ElementsAre("KeyDown 9", "KeyPress \t"));
}

// The form owns A, so deleting it early is allowed. The focus goes to no window, and no Exit is
// logged for the control being destroyed.
TEST_F(FocusTest, DestroyingTheFocusedControlLeavesNoFocusAndNoExit) {
    a->SetFocus();
    log.clear();
    delete a; // owned by the form; freed early on purpose
    EXPECT_EQ(backend.FocusedWindow(), 0u);
    EXPECT_TRUE(log.empty());
}

// ---- Dialog keys ----

struct DialogKeyRow {
    // One dialog-key case: the code the control answers, the key pressed, and whether its KeyDown
    // must reach the control.
    const char* name;
    unsigned dialogCode;
    std::uint16_t key;
    bool delivered;
};

class DialogKeys : public FocusTest, public ::testing::WithParamInterface<DialogKeyRow> {};

// Only the arrows, Return and Escape ask the control for its dialog code, so the expected count of
// questions rises only for them. Return and Escape reach a control that asks for nothing, because
// no default dialog use takes them. Whatever happens to the key going down, the key going up
// always reaches the control.
TEST_P(DialogKeys, ReachTheControlOnlyWhenItAsks) {
    const DialogKeyRow& row = GetParam();
    a->dialogCode = row.dialogCode;
    a->SetFocus();
    log.clear();
    const int questions = a->dialogQuestions;
    backend.KeyDown(row.key);
    const std::string expected = "KeyDown " + std::to_string(row.key);
    if (row.delivered) {
        EXPECT_THAT(log, ElementsAre(expected));
    } else {
        EXPECT_TRUE(log.empty());
    }
    const bool asked = row.key == VK_LEFT || row.key == VK_UP || row.key == VK_RIGHT ||
                       row.key == VK_DOWN || row.key == VK_RETURN || row.key == VK_ESCAPE;
    EXPECT_EQ(a->dialogQuestions, questions + (asked ? 1 : 0));
    EXPECT_TRUE(a->Focused()) << "a withheld arrow moves nothing";
    // The key going up always arrives.
    log.clear();
    backend.KeyUp(row.key);
    EXPECT_THAT(log, ElementsAre("KeyUp " + std::to_string(row.key)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DialogKeys,
    ::testing::Values(DialogKeyRow{"LeftNotAskedFor", 0, VK_LEFT, false},
                      DialogKeyRow{"UpNotAskedFor", 0, VK_UP, false},
                      DialogKeyRow{"DownWithOnlyWantTab", DLGC_WANTTAB, VK_DOWN, false},
                      DialogKeyRow{"LeftWithWantArrows", DLGC_WANTARROWS, VK_LEFT, true},
                      DialogKeyRow{"RightWithWantArrows", DLGC_WANTARROWS, VK_RIGHT, true},
                      DialogKeyRow{"UpWithWantArrows", DLGC_WANTARROWS, VK_UP, true},
                      DialogKeyRow{"DownWithWantAllKeys", DLGC_WANTALLKEYS, VK_DOWN, true},
                      DialogKeyRow{"EnterUnusedByTheDialog", 0, VK_RETURN, true},
                      DialogKeyRow{"EscapeUnusedByTheDialog", 0, VK_ESCAPE, true},
                      DialogKeyRow{"PlainKeyNotAsked", 0, 'A', true}),
    RowName);

// A top-level probe that claims the '&' character as its own.
class TDialogCharForm : public TProbeControl {
public:
    using TProbeControl::TProbeControl;

protected:
    bool DialogChar(char key) override { return key == '&'; }
};

// Characters are offered to the top-level control before the focused child. The claimed '&'
// therefore never reaches the child, while 'x' arrives as a KeyPress.
TEST_F(WindowTest, CharactersAreOfferedToTheTopLevelFirst) {
    TDialogCharForm top(nullptr, &log);
    TProbeControl* child = AddChild(&top, "Child", &log);
    top.HandleNeeded();
    child->SetFocus();
    log.clear();
    backend.Char('&');
    backend.Char('x');
    EXPECT_THAT(log, ElementsAre("KeyPress x"));
}

// ---- Hosted windows ----

TEST_F(WindowTest, AHostedControlsWindowIsMadeInsideTheHostWindowItNames) {
    TProbeControl hosted(nullptr);
    hosted.SetBounds(0, 0, 80, 20);
    hosted.SetHostWindow(0x1234);
    EXPECT_FALSE(hosted.HandleAllocated()) << "setting a host makes no window by itself";
    hosted.HandleNeeded();
    ASSERT_TRUE(hosted.HandleAllocated());
    EXPECT_TRUE(hosted.Hosted());
    EXPECT_EQ(backend.Window(hosted.Handle()).Params.Kind, TWindowKind::Hosted);
    EXPECT_EQ(backend.Window(hosted.Handle()).Params.Host, 0x1234u);
    EXPECT_EQ(backend.Window(hosted.Handle()).Params.Parent, 0u);

    const TWindowId first = hosted.Handle();
    // Naming another host destroys the present window. The next HandleNeeded makes a new one
    // inside the new host.
    hosted.SetHostWindow(0x5678);
    EXPECT_FALSE(backend.WindowExists(first)) << "another host takes a new window";
    hosted.HandleNeeded();
    EXPECT_EQ(backend.Window(hosted.Handle()).Params.Host, 0x5678u);

    // A host id of 0 returns the control to an ordinary Child window.
    hosted.SetHostWindow(0);
    hosted.HandleNeeded();
    EXPECT_EQ(backend.Window(hosted.Handle()).Params.Kind, TWindowKind::Child);
    EXPECT_FALSE(hosted.Hosted());
}

// A control with a parent gets a Child window under the parent's window, even when a host id was
// set, and Hosted() reports false.
TEST_F(WindowTest, AParentDecidesOverAHostWindow) {
    TProbeControl* child = AddChild(form.get(), "Child");
    child->SetHostWindow(0x1234);
    form->HandleNeeded();
    ASSERT_TRUE(child->HandleAllocated()) << "the host window did not take the child's window";
    EXPECT_EQ(backend.Window(child->Handle()).Params.Kind, TWindowKind::Child);
    EXPECT_EQ(backend.Window(child->Handle()).Params.Parent, form->Handle());
    EXPECT_FALSE(child->Hosted());
}

// One hosted-Tab case: whether a host is set, whether Tab starts in the windowed child, the shift
// state, and the host focus move expected.
struct HostTabRow {
    const char* name;
    bool hosted;
    // Tab pressed in a windowed child of the control rather than in the control itself.
    bool inChild;
    TShiftState shift;
    // The host-focus move asked for: none, forward or back.
    enum { None, Forward, Back } move;
};

class HostedTab : public WindowTest, public ::testing::WithParamInterface<HostTabRow> {};

// Tab and Shift+Tab in a hosted control or its child ask the backend to move the host's focus
// forward or back, from the control's own window. The focused window then becomes none, and the
// only entry logged is the Exit of the control that had the focus. Ctrl+Tab, and a control with no
// host, ask for no move.
TEST_P(HostedTab, GoesOnToTheHostsOwnTabOrder) {
    const HostTabRow& row = GetParam();
    TProbeControl control(nullptr, &log);
    control.SetName("Control");
    control.SetTabStop(true);
    TProbeControl* child = AddChild(&control, "Child", &log);
    child->SetTabStop(true);
    if (row.hosted) control.SetHostWindow(0x1234);
    control.HandleNeeded();
    TProbeControl* start = row.inChild ? child : &control;
    start->SetFocus();
    log.clear();

    backend.PressKey(VK_TAB, row.shift);

    using Move = THeadlessBackend::THostFocusMove;
    std::vector<Move> expected;
    if (row.move != HostTabRow::None)
        expected.push_back({control.Handle(), row.move == HostTabRow::Forward});
    EXPECT_EQ(backend.HostFocusMoves(), expected);
    if (row.move != HostTabRow::None) {
        EXPECT_EQ(backend.FocusedWindow(), 0u) << "the host's widget has the focus";
        EXPECT_THAT(log, ElementsAre("Exit " + start->Name() + " unfocused"))
            << "the key itself reaches no control";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostedTab,
    ::testing::Values(
        HostTabRow{"TabGoesToTheHostsNext", true, false, 0, HostTabRow::Forward},
        HostTabRow{"ShiftTabGoesToTheHostsPrevious", true, false, ssShift, HostTabRow::Back},
        HostTabRow{"TabInAChildGoesToTheHostToo", true, true, 0, HostTabRow::Forward},
        HostTabRow{"CtrlTabStaysWithTheControl", true, false, ssCtrl, HostTabRow::None},
        HostTabRow{"WithoutAHostTabStaysInside", false, false, 0, HostTabRow::None}),
    RowName);

// A window with no host cannot hand the focus to one, so the call fails and records no move.
TEST_F(WindowTest, WithoutAHostTheBackendMovesNoHostFocus) {
    TProbeControl lone(nullptr);
    lone.HandleNeeded();
    EXPECT_FALSE(backend.MoveHostFocus(lone.Handle(), true));
    EXPECT_TRUE(backend.HostFocusMoves().empty());
}

// ---- Order of published events and overrides ----

struct KeyHandlerRow {
    // One KeyDown case. setTo is what the handler writes back into the key, with 0xFFFF meaning no
    // handler is attached, and seen is the key the override must receive.
    const char* name;
    std::uint16_t setTo; // what OnKeyDown leaves in the key; 0xFFFF: no handler
    std::uint16_t seen;
};

class KeyDownOrder : public FocusTest, public ::testing::WithParamInterface<KeyHandlerRow> {};

// DLGC_WANTARROWS lets VK_UP (38) reach the control. The handler logs the key as it arrived, then
// overwrites it. The KeyDown override must see the key as the handler left it, including 0.
TEST_P(KeyDownOrder, OverrideReadsTheKeyAsTheHandlerLeftIt) {
    const KeyHandlerRow& row = GetParam();
    a->dialogCode = DLGC_WANTARROWS;
    if (row.setTo != 0xFFFF) {
        a->SetOnKeyDown([this, &row](TObject*, std::uint16_t& key, TShiftState) {
            log.push_back("OnKeyDown " + std::to_string(key));
            key = row.setTo;
        });
    }
    a->SetFocus();
    log.clear();
    backend.KeyDown(VK_UP);
    std::vector<std::string> expected;
    if (row.setTo != 0xFFFF) expected.push_back("OnKeyDown 38");
    expected.push_back("KeyDown " + std::to_string(row.seen));
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyDownOrder,
                         ::testing::Values(KeyHandlerRow{"NoHandler", 0xFFFF, VK_UP},
                                           KeyHandlerRow{"HandlerZeroesTheKey", 0, 0},
                                           KeyHandlerRow{"HandlerChangesTheKey", VK_DOWN, VK_DOWN},
                                           KeyHandlerRow{"HandlerLeavesTheKey", VK_UP, VK_UP}),
                         RowName);

// The KeyPress handler turns '5' into a NUL, which the probe logs as "#0". Each published event
// comes before its override, and the key up of VK_SHIFT arrives as 16.
TEST_F(FocusTest, KeyPressAndKeyUpRaiseTheirEventsFirst) {
    a->SetOnKeyPress([this](TObject*, char& key) {
        log.push_back(std::string("OnKeyPress ") + key);
        key = key == '5' ? '\0' : key;
    });
    a->SetOnKeyUp([this](TObject*, std::uint16_t& key, TShiftState) {
        log.push_back("OnKeyUp " + std::to_string(key));
    });
    a->SetFocus();
    log.clear();
    backend.Char('7');
    backend.Char('5');
    backend.KeyUp(VK_SHIFT);
    EXPECT_THAT(log, ElementsAre("OnKeyPress 7", "KeyPress 7", "OnKeyPress 5", "KeyPress #0",
                                 "OnKeyUp 16", "KeyUp 16"));
}

// ---- Mouse ----

TEST_F(WindowTest, DoubleClickRunsDblClickThenMouseDownWithDouble) {
    // A double click arrives as a second press with the double-click flag. It runs OnDblClick and
    // DblClick first, then the mouse-down pair with ssDouble set. Only the first press and release
    // make a Click.
    form->HandleNeeded();
    form->SetOnMouseDown([this](TObject*, TMouseButton, TShiftState shift, int, int) {
        log.push_back((shift & ssDouble) ? "OnMouseDown double" : "OnMouseDown");
    });
    form->SetOnDblClick([this](TObject*) { log.push_back("OnDblClick"); });
    log.clear();
    const TWindowId w = form->Handle();
    backend.MouseDown(w, mbLeft, 4, 5);
    backend.MouseUp(w, mbLeft, 4, 5);
    backend.DoubleClickPress(w, mbLeft, 4, 5);
    backend.MouseUp(w, mbLeft, 4, 5);
    EXPECT_THAT(log, ElementsAre("OnMouseDown", "MouseDown 4,5", "MouseUp 4,5", "Click",
                                 "OnDblClick", "DblClick", "OnMouseDown double",
                                 "MouseDown double 4,5", "MouseUp 4,5"));
}

// Without csDoubleClicks, the double-click press counts as a plain press, so a release after it
// makes an ordinary Click.
TEST_F(WindowTest, WithoutDoubleClicksTheSecondPressIsAPlainOne) {
    form->SetControlStyle(form->ControlStyle() & ~csDoubleClicks);
    form->HandleNeeded();
    log.clear();
    backend.DoubleClickPress(form->Handle(), mbLeft, 1, 2);
    backend.MouseUp(form->Handle(), mbLeft, 1, 2);
    EXPECT_THAT(log, ElementsAre("MouseDown 1,2", "MouseUp 1,2", "Click"));
}

// One click case: the control style, the button, the x of the release (the press is always at 10,
// 10), and whether OnClick must run.
struct ClickRow {
    const char* name;
    TControlStyle style;
    TMouseButton button;
    int upX;
    bool clicked;
};

class ClickEvents : public WindowTest, public ::testing::WithParamInterface<ClickRow> {};

// A click needs csClickEvents, the left button, and a release inside the control. A release at x
// 250 lies outside the form's 200-pixel width.
TEST_P(ClickEvents, LeftPressAndReleaseInsideClick) {
    const ClickRow& row = GetParam();
    form->SetControlStyle(row.style);
    form->HandleNeeded();
    int clicks = 0;
    form->SetOnClick([&clicks](TObject*) { ++clicks; });
    backend.MouseDown(form->Handle(), row.button, 10, 10);
    backend.MouseUp(form->Handle(), row.button, row.upX, 10);
    EXPECT_EQ(clicks, row.clicked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClickEvents,
    ::testing::Values(ClickRow{"LeftInside", csClickEvents | csCaptureMouse, mbLeft, 20, true},
                      ClickRow{"LeftReleasedOutside", csClickEvents | csCaptureMouse, mbLeft, 250,
                               false},
                      ClickRow{"RightButton", csClickEvents | csCaptureMouse, mbRight, 20, false},
                      ClickRow{"NoClickEvents", csCaptureMouse, mbLeft, 20, false}),
    RowName);

// Once disabled, the focused form logs neither the mouse press nor the key.
TEST_F(WindowTest, DisabledControlGetsNoInput) {
    form->HandleNeeded();
    form->SetFocus();
    form->SetEnabled(false);
    log.clear();
    backend.MouseDown(form->Handle(), mbLeft, 1, 1);
    backend.KeyDown('A');
    EXPECT_TRUE(log.empty());
}

// ---- Fonts ----

TEST_F(WindowTest, FontChangeNotifiesTheControlAndChildrenWithParentFont) {
    // Setting its own font height leaves Own with ParentFont false, which is why its count is
    // taken before the change.
    TProbeControl* follower = AddChild(form.get(), "Follower");
    TProbeControl* own = AddChild(form.get(), "Own");
    own->Font().SetHeight(-20);
    ASSERT_FALSE(own->ParentFont());
    const int ownChanges = own->fontChanges;

    // Only the form and the follower, which still uses its parent's font, are notified and take
    // the new name. Own keeps the default name and its count.
    form->Font().SetName("Courier New");

    EXPECT_EQ(form->fontChanges, 1);
    EXPECT_EQ(follower->fontChanges, 1);
    EXPECT_EQ(follower->Font().Name(), "Courier New");
    EXPECT_TRUE(follower->ParentFont());
    EXPECT_EQ(own->fontChanges, ownChanges);
    EXPECT_EQ(own->Font().Name(), TFont::DefaultName);
}

// A font change on a control with a window queues a repaint.
TEST_F(WindowTest, FontChangeWithWindowRepaints) {
    form->HandleNeeded();
    backend.ProcessPaints();
    form->Font().SetHeight(-14);
    EXPECT_TRUE(backend.PaintPending(form->Handle()));
}

// ---- The guard around handlers ----

struct ThrowRow {
    // One handler-error case: the code that throws, and the message the backend must record for
    // it.
    const char* name;
    std::function<void()> raise;
    const char* message;
};

class HandlerErrors : public FocusTest, public ::testing::WithParamInterface<ThrowRow> {};

// An exception thrown in the OnKeyPress handler is caught around the handler, and its message is
// recorded in the backend's Errors. A throw that is not a std::exception is recorded as "Unknown
// error". The KeyPress override after the handler never runs, so the log stays empty. Char still
// reports the character as handled, and the next character is delivered as usual.
TEST_P(HandlerErrors, AreReportedAndTheLoopGoesOn) {
    const ThrowRow& row = GetParam();
    a->SetOnKeyPress([&row](TObject*, char& key) {
        if (key == '!') row.raise();
    });
    a->SetFocus();
    log.clear();
    EXPECT_TRUE(backend.Char('!'));
    EXPECT_THAT(backend.Errors(), ElementsAre(row.message));
    EXPECT_TRUE(log.empty()) << "the handler ended where it threw";
    // The next event is handled as usual.
    backend.Char('x');
    EXPECT_THAT(log, ElementsAre("KeyPress x"));
    EXPECT_EQ(backend.Errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HandlerErrors,
    ::testing::Values(
        ThrowRow{"ConvertError",
                 [] { throw EConvertError("'-1x' is not a valid floating point value"); },
                 "'-1x' is not a valid floating point value"},
        ThrowRow{"StandardException", [] { throw std::out_of_range("index"); }, "index"},
        ThrowRow{"SomethingElse", [] { throw 42; }, "Unknown error"}),
    RowName);

// B's mouse-down handler moves the focus to B, and B's OnEnter throws. Only the entry handling
// ends: the error is recorded, B keeps the focus, and the press goes on to the MouseDown override.
TEST_F(FocusTest, ErrorInFocusEnterDuringAMousePressEndsOnlyTheEnterHandling) {
    b->SetOnEnter([](TObject*) { throw Exception("enter failed"); });
    b->SetOnMouseDown([](TObject* sender, TMouseButton, TShiftState, int, int) {
        static_cast<TWinControl*>(sender)->SetFocus();
    });
    log.clear();
    backend.MouseDown(b->Handle(), mbLeft, 1, 1);
    EXPECT_THAT(backend.Errors(), ElementsAre("enter failed"));
    EXPECT_TRUE(b->Focused());
    EXPECT_THAT(log, ElementsAre("MouseDown 1,1")) << "the press handling went on";
}

// Run enters the backend's loop once, and Terminate asks the backend to quit once and marks the
// application terminated.
TEST_F(WindowTest, ApplicationRunsTheBackendLoop) {
    Application->Run();
    EXPECT_EQ(backend.LoopRuns(), 1);
    Application->Terminate();
    EXPECT_EQ(backend.QuitRequests(), 1);
    EXPECT_TRUE(Application->Terminated());
}
