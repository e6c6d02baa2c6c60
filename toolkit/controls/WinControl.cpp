// SPDX-License-Identifier: MIT
// The window side of controls: window creation and destruction, the client surface and its
// painting, focus, the dialog keys, and the routing of mouse input to windowless children.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>

#include "WindowPartPaint_p.h"
#include "fixadial/controls/GraphicControl.h"
#include "fixadial/controls/WinControl.h"
#include "fixadial/platform/Caret.h"
#include "fixadial/platform/ErrorSink.h"

namespace fxd {

namespace {

constexpr unsigned ButtonBit(TMouseButton button) {
    return 1u << static_cast<unsigned>(button);
}

bool IsArrowKey(std::uint16_t key) {
    return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

bool IsDialogKey(std::uint16_t key) {
    return IsArrowKey(key) || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
}

bool WantsKey(unsigned code, std::uint16_t key) {
    if (code & DLGC_WANTALLKEYS) return true;
    if (IsArrowKey(key)) return (code & DLGC_WANTARROWS) != 0;
    if (key == VK_TAB) return (code & DLGC_WANTTAB) != 0;
    return false;
}

// Sets a flag for as long as it lives, so that it is lowered however a handler leaves.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

// The memory of a large surface let go goes back to the system before its room is freed: the
// allocator may keep the room for the next large image (once one of a few megabytes has been
// freed, it takes those from its heap), and what a band of a window painted in bands wrote would
// then stay resident, band after band.
void ReturnPages(const TPixelImage& image) {
#ifdef __linux__
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::span<const TPixel> pixels = image.Pixels(0, 0);
    if (page == 0 || pixels.size_bytes() < 16 * page) return;
    const auto start = reinterpret_cast<std::uintptr_t>(pixels.data());
    // Whole pages inside the pixels only: the allocator's own words lie outside them.
    const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + pixels.size_bytes()) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
    static_cast<void>(image);
#endif
}

} // namespace

// What the backend reports for a window, passed on to its control, and what it asks of the
// window for assistive technology, answered by it: one object, as every window has both. Every
// call comes from the window system, so each goes through the application's guard.
class TWinControl::TWindowCalls final : public IWindowEvents,
                                        public IAccessibleWindow,
                                        public IWindowPartPaint {
public:
    explicit TWindowCalls(TWinControl& control) : FControl(control) {}

    void WindowPaint() override {
        SafeDispatch([this] { FControl.HandlePaint(); });
    }
    bool WindowPaintPart(const TRect& part) override {
        bool onlyPart = false;
        SafeDispatch([&] { onlyPart = PaintClientArea(FControl, &part); });
        return onlyPart;
    }

    // What a paint draws: the background, the window's own picture, the windowless children and
    // the frames of the framed ones. Given a part, a window drawn only by its paints draws only
    // what lies there (the rest of its surface is never written); answers whether it did.
    static bool PaintClientArea(TWinControl& control, const TRect* part);
    // The 3-D frames of the framed children, the parts inside clip alone when there is one.
    static void PaintFrames(TWinControl& control, const TRect* clip);

    // A child window's surface is made when it is first painted or drawn on, not with the
    // window: a form's controls are made together, and a surface each made then would hold its
    // memory until the control's first paint, all of them at once. A surface not made yet is
    // empty; it is marked as let go and drawn on outside a paint, a pair no other state has.
    static bool SurfaceDeferred(const TWinControl& c) {
        return c.FSurfaceLetGo && c.FDrawnOutsidePaint;
    }
    static void DeferSurface(TWinControl& c) {
        c.FSurface = TPixelImage();
        c.FSurfaceSize = {};
        c.FSurfaceLetGo = c.FDrawnOutsidePaint = true;
    }
    // Made as the window's creation would have made it: its size, and its colour.
    static void MakeDeferredSurface(TWinControl& c) {
        c.FSurfaceLetGo = c.FDrawnOutsidePaint = false;
        c.SyncSurfaceSize();
    }
    bool WindowKeyDown(std::uint16_t key, TShiftState shift) override {
        // A handler that fails has not used the key.
        bool used = false;
        SafeDispatch([&] { used = FControl.HandleKeyDown(key, shift); });
        return used;
    }
    void WindowKeyUp(std::uint16_t key, TShiftState shift) override {
        SafeDispatch([&] { FControl.HandleKeyUp(key, shift); });
    }
    bool WindowChar(char ch) override {
        bool used = false;
        SafeDispatch([&] { used = FControl.HandleChar(ch); });
        return used;
    }
    void WindowMouseDown(TMouseButton button, TShiftState shift, int x, int y,
                         bool doubleClick) override {
        SafeDispatch([&] { FControl.HandleMouseDown(button, shift, x, y, doubleClick); });
    }
    void WindowMouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
        SafeDispatch([&] { FControl.HandleMouseUp(button, shift, x, y); });
    }
    void WindowMouseMove(TShiftState shift, int x, int y) override {
        SafeDispatch([&] { FControl.HandleMouseMove(shift, x, y); });
    }
    bool WindowMouseWheel(TShiftState shift, int delta, int x, int y) override {
        // A handler that fails has not used the wheel.
        bool used = false;
        SafeDispatch([&] { used = FControl.HandleMouseWheel(shift, delta, x, y); });
        return used;
    }
    void WindowFocusIn() override {
        SafeDispatch([this] { FControl.DoEnter(); });
    }
    void WindowFocusOut() override {
        SafeDispatch([this] { FControl.DoExit(); });
    }
    void WindowCloseRequested() override {
        SafeDispatch([this] { FControl.CloseRequested(); });
    }
    void WindowSystemColorsChanged() override {
        SafeDispatch([this] {
            if (FControl.TakeSystemColors()) FControl.SystemColorsChanged();
        });
    }
    bool WindowLetSurfaceGo() override {
        bool letGo = false;
        SafeDispatch([&] { letGo = FControl.LetSurfaceGo(); });
        return letGo;
    }

    TAccessibleState AccessibleState() const override {
        TAccessibleState state;
        SafeDispatch([&] { state = FControl.AccessibleState(); });
        return state;
    }
    void SetAccessibleValue(double value) override {
        // A control that takes no input from the keyboard or the mouse takes none from here.
        SafeDispatch([&] {
            if (FControl.CanReceiveInput()) FControl.SetAccessibleValue(value);
        });
    }

private:
    TWinControl& FControl;
};

// ---- TWinControl: life ----

TWinControl::TWinControl(TComponent* owner)
    : TControl(owner), FWindowCalls(std::make_unique<TWindowCalls>(*this)),
      FSurfaceDC(CreateSurfaceDC(FSurface)) {
    FSurfaceDC->SetOnChanged([this](const TRect& changed) { SurfaceDrawn(changed); });
}

TWinControl::~TWinControl() {
    FDestroying = true;
    DestroyHandle();
    // Children go first, while this control is still whole: a child's destructor takes it
    // off this list (and off its owner's).
    while (!FControls.empty())
        delete FControls.back();
}

void TWinControl::InsertControl(TControl* control) {
    FControls.push_back(control);
    ++FControlsChanges;
}

void TWinControl::RemoveControl(TControl* control) {
    // Searched from the end: children mostly go in the reverse of their making (the
    // destructor frees the last first).
    const auto it = std::find(FControls.rbegin(), FControls.rend(), control);
    if (it != FControls.rend()) FControls.erase(std::next(it).base());
    ++FControlsChanges;
    control->FParent = nullptr;
    if (FCaptureControl == control) {
        FCaptureControl = nullptr;
        FButtonsDown = 0;
    }
    if (FClickControl == control) FClickControl = nullptr;
}

bool TWinControl::Holds(const TControl* control) const {
    return control == this ||
           std::find(FControls.begin(), FControls.end(), control) != FControls.end();
}

bool TWinControl::BeingDestroyed() const {
    for (const TWinControl* c = this; c; c = c->Parent())
        if (c->FDestroying) return true;
    return false;
}

void TWinControl::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    // A window lives under its parent's window: a move takes a new one.
    DestroyHandle();
    TControl::SetParent(parent);
    if (parent && parent->HandleAllocated()) CreateHandle();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    const TRect before = BoundsRect();
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientHeight();
    TControl::SetBounds(left, top, width, height);
    if (BoundsRect() == before) return;
    if (HandleAllocated()) {
        if (IBackend* backend = Backend())
            backend->SetWindowBounds(FHandle, Left(), Top(), Width(), Height());
        SyncSurfaceSize();
        Invalidate();
    }
    if (ClientWidth() != clientWidth || ClientHeight() != clientHeight) ClientResized();
}

void TWinControl::ClientResized() {
    if (BeingDestroyed()) return;
    // A child's handling may add or remove children.
    ForEachChild([](TControl* child) { child->ParentClientResized(); });
}

// ---- The window ----

void TWinControl::HandleNeeded() {
    if (!HandleAllocated()) CreateHandle();
}

void TWinControl::CreateHandle() {
    if (HandleAllocated() || FDestroying || !Backend()) return;
    if (TWinControl* parent = Parent()) {
        // The parent's creation creates this window among its children's.
        parent->HandleNeeded();
        if (HandleAllocated() || !parent->HandleAllocated()) return;
    }
    CreateWnd();
    if (!HandleAllocated()) return;
    // Its creation measured what it needed; the room its surface took is the next child's.
    if (Parent() && !FDrawnOutsidePaint) TWindowCalls::DeferSurface(*this);
    // A border takes its part of the client area only while the window exists.
    if (ClientWidth() != Width() || ClientHeight() != Height()) ClientResized();
    // A creation may add or remove children.
    ForEachChild([](TControl* child) {
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->CreateHandle();
    });
    if (HandleAllocated() && Visible()) {
        if (IBackend* backend = Backend()) backend->ShowWindow(FHandle, true);
    }
}

void TWinControl::CreateParams(TCreateParams& params) {
    params.Kind = TWindowKind::Child;
    params.Caption = Text();
    params.Style = FTabStop ? WS_TABSTOP : 0;
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    params.Parent = Parent() ? Parent()->Handle() : 0;
    params.Accessible = FWindowCalls.get();
    if (!Parent() && FHostWindow != 0) {
        params.Kind = TWindowKind::Hosted;
        params.Host = FHostWindow;
    }
}

void TWinControl::SetHostWindow(THostWindow host) {
    if (host == FHostWindow) return;
    // The window lives inside the host window it was made in: another host takes a new one.
    if (!Parent()) DestroyHandle();
    FHostWindow = host;
}

void TWinControl::CreateWnd() {
    IBackend* backend = Backend();
    if (!backend) return;
    TCreateParams params;
    CreateParams(params);
    FWindowStyle = params.Style;
    FWindowKind = params.Kind;
    FHandle = backend->CreateNativeWindow(params, FWindowCalls.get());
    if (!HandleAllocated()) {
        FWindowStyle = 0;
        return;
    }
    TakeSystemColors();
    SyncSurfaceSize();
}

bool TWinControl::TakeSystemColors() {
    IBackend* backend = Backend();
    if (!HandleAllocated() || !backend) return false;
    const TSystemColors colors = backend->WindowSystemColors(FHandle, ShowsEnabled());
    if (colors == GetSystemColors(*FSurfaceDC)) return false;
    // Most windows of a program show one scheme: they share the one table.
    static std::weak_ptr<const TSystemColors> lastMade;
    std::shared_ptr<const TSystemColors> shared = lastMade.lock();
    if (!shared || *shared != colors) {
        shared = std::make_shared<const TSystemColors>(colors);
        lastMade = shared;
    }
    SetSystemColors(*FSurfaceDC, colors == ClassicSystemColors() ? nullptr : std::move(shared));
    return true;
}

void TWinControl::EnabledChanged() {
    if (TakeSystemColors()) SystemColorsChanged();
    TControl::EnabledChanged();
}

void TWinControl::DestroyHandle() {
    if (!HandleAllocated()) return;
    for (TControl* child : FControls) {
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->DestroyHandle();
    }
    DestroyWnd();
}

void TWinControl::DestroyWnd() {
    if (!HandleAllocated()) return;
    IBackend* backend = Backend();
    // A control that is still whole leaves the focus properly (its exit handling runs); one
    // being destroyed, or inside one, just goes.
    if (backend && !BeingDestroyed() && Focused()) backend->FocusWindow(0);
    if (!HandleAllocated()) return;
    if (CaretState().Owner == FHandle) DestroyCaret();
    const TWindowId handle = FHandle;
    const std::uint32_t style = FWindowStyle;
    FHandle = 0;
    FWindowStyle = 0;
    FCaptureControl = nullptr;
    FClickControl = nullptr;
    FButtonsDown = 0;
    FSurface = TPixelImage();
    FSurfaceSize = {};
    FSurfaceLetGo = false;
    FDrawnOutsidePaint = false;
    if (backend) backend->DestroyNativeWindow(handle);
    if (style & WS_BORDER) ClientResized();
}

void TWinControl::RecreateWnd() {
    if (!HandleAllocated()) return;
    const bool hadFocus = Focused();
    DestroyHandle();
    CreateHandle();
    if (hadFocus) SetFocus();
}

int TWinControl::ClientWidth() const {
    if (!HandleAllocated() || !(FWindowStyle & WS_BORDER)) return Width();
    return std::max(Width() - 2, 0);
}

int TWinControl::ClientHeight() const {
    if (!HandleAllocated() || !(FWindowStyle & WS_BORDER)) return Height();
    return std::max(Height() - 2, 0);
}

void TWinControl::VisibleChanged() {
    if (HandleAllocated()) {
        if (IBackend* backend = Backend()) backend->ShowWindow(FHandle, Visible());
    }
}

void TWinControl::TextChanged() {
    if (!HandleAllocated() || FWindowKind != TWindowKind::TopLevel) return;
    if (IBackend* backend = Backend()) backend->SetWindowCaption(FHandle, Text());
}

// ---- Assistive technology ----

void TWinControl::SetAccessibleName(std::string_view name) {
    if (name.size() > kMaxTextLength) name = name.substr(0, kMaxTextLength);
    if (name == FAccessibleName.Get()) return;
    FAccessibleName.Set(std::string(name));
    TellAccessibleChange(TAccessibleChange::Name);
}

TAccessibleState TWinControl::AccessibleState() const {
    TAccessibleState state;
    state.Name = FAccessibleName.Get();
    return state;
}

void TWinControl::AccessibleValueChanged() {
    TellAccessibleChange(TAccessibleChange::Value);
}

void TWinControl::TellAccessibleChange(TAccessibleChange change) {
    if (!HandleAllocated()) return;
    if (IBackend* backend = Backend()) backend->AccessibleChanged(FHandle, change);
}

// ---- Painting ----

TSize TWinControl::SurfaceExtent() const {
    if (!HandleAllocated()) return {};
    TSize screen{kMaxExtent, kMaxExtent};
    if (const IBackend* backend = Backend()) screen = backend->ScreenSize();
    long long width = std::min(ClientWidth(), screen.Width);
    long long height = std::min(ClientHeight(), screen.Height);
    const TWinControl* parent = Parent();
    if (parent && parent->HandleAllocated()) {
        // The client area starts inside the border, in the parent's client coordinates.
        const int border = (FWindowStyle & WS_BORDER) ? 1 : 0;
        const TSize outer = parent->SurfaceExtent();
        width = std::min(width, static_cast<long long>(outer.Width) - Left() - border);
        height = std::min(height, static_cast<long long>(outer.Height) - Top() - border);
    }
    return {static_cast<int>(std::max(width, 0LL)), static_cast<int>(std::max(height, 0LL))};
}

void TWinControl::SyncSurfaceSize() {
    const IBackend* backend = Backend();
    const double before = PixelRatio();
    SetDeviceScale(*FSurfaceDC,
                   backend && HandleAllocated() ? backend->WindowPixelRatio(FHandle) : 1);
    const double ratio = PixelRatio();
    if (TWindowCalls::SurfaceDeferred(*this)) {
        // Sized when made.
        if (ratio != before) PixelRatioChanged();
        return;
    }
    const TSize extent = SurfaceExtent();
    const int width = DeviceEdge(ratio, extent.Width);
    const int height = DeviceEdge(ratio, extent.Height);
    if (ratio == before && extent == FSurfaceSize && width == FSurface.Width() &&
        height == FSurface.Height())
        return;
    // Pixels drawn at another ratio are of no use: the repaint that follows draws them all.
    if (ratio != before) FSurface = TPixelImage();
    try {
        FSurface.SetSize(width, height, PixelOf(ResolveColor(*FSurfaceDC, Color())));
        FSurfaceSize = extent;
        FSurfaceFailed = false;
    } catch (const std::bad_alloc&) {
        SurfaceFailed(extent);
    } catch (const std::length_error&) {
        SurfaceFailed(extent);
    }
    if (ratio != before) PixelRatioChanged();
}

void TWinControl::SurfaceFailed(TSize extent) noexcept {
    // Without its pixels the window shows nothing of its own; every paint tries again, and the
    // error is reported once until a surface is had.
    FSurface = TPixelImage();
    FSurfaceSize = {};
    if (FSurfaceFailed) return;
    FSurfaceFailed = true;
    try {
        ReportError("not enough memory for the " + std::to_string(extent.Width) + " x " +
                    std::to_string(extent.Height) + " pixels of window '" + Name() +
                    "'; it stays empty until a repaint finds the memory");
    } catch (...) {
        // Not even the message could be made.
    }
}

void TWinControl::Invalidate() {
    if (!HandleAllocated()) return;
    if (IBackend* backend = Backend()) backend->InvalidateWindow(FHandle);
}

bool TWinControl::WMEraseBkgnd() {
    FillRect(*FSurfaceDC, ClientRect(), Color());
    return true;
}

void TWinControl::HandlePaint() {
    TWindowCalls::PaintClientArea(*this, nullptr);
}

bool TWinControl::TWindowCalls::PaintClientArea(TWinControl& c, const TRect* part) {
    if (!c.HandleAllocated()) return false;
    if (SurfaceDeferred(c)) c.FDrawnOutsidePaint = false;
    const bool onlyPart = part != nullptr && !c.FDrawnOutsidePaint;
    c.FSurfaceLetGo = false;
    if (!c.FDrawnOutsidePaint && !c.FSurface.Empty()) {
        // The paint draws every pixel of a window drawn only by its paints: it takes new room
        // for them, before the room it had goes. Room a window let go once shown is then what
        // the next window painted takes, so the controls of a form, painted one after another,
        // hold their pixels one at a time rather than all together; and a part painted alone
        // writes nothing else.
        try {
            TPixelImage fresh(c.FSurface.Width(), c.FSurface.Height(),
                              PixelOf(ResolveColor(*c.FSurfaceDC, c.Color())), TPixelStorage());
            c.FSurface = std::move(fresh);
        } catch (const std::bad_alloc&) {
            // The room it has does.
        } catch (const std::length_error&) {
        }
    }
    c.SyncSurfaceSize();
    const auto drawn = [&](const TRect& r) {
        return !onlyPart || !IsRectEmpty(IntersectRect(r, *part));
    };
    {
        TFlagScope painting(c.FInPaint);
        c.WMEraseBkgnd();
        c.PaintWindow();
        // A child's painting may free others.
        c.ForEachChild([&](TControl* child) {
            // Where it lies first: a band of a large window meets few of its children.
            if (!drawn(child->BoundsRect()) || !child->Visible()) return;
            if (auto* graphic = dynamic_cast<TGraphicControl*>(child))
                graphic->PaintOnto(*c.FSurfaceDC);
        });
        // Windowed children lie above the graphic ones, and so do their frames.
        PaintFrames(c, onlyPart ? part : nullptr);
    }
    TRect presented = c.FSurface.Bounds();
    if (onlyPart) {
        const double ratio = c.PixelRatio();
        presented = IntersectRect(
            presented, {DeviceEdge(ratio, part->Left), DeviceEdge(ratio, part->Top),
                        DeviceEdge(ratio, part->Right), DeviceEdge(ratio, part->Bottom)});
    }
    c.Present(presented);
    return onlyPart;
}

void TWinControl::PaintChildFrames() {
    TWindowCalls::PaintFrames(*this, nullptr);
}

void TWinControl::TWindowCalls::PaintFrames(TWinControl& c, const TRect* clip) {
    for (const TControl* child : c.FControls) {
        // Sunken: shadow along the top and left, highlight along the bottom and right, one
        // pixel outside the control; the highlight takes the two far corners.
        const TRect r = child->BoundsRect();
        if (clip &&
            IsRectEmpty(IntersectRect({r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1}, *clip)))
            continue;
        if (!child->Visible() || !child->Ctl3D() || !(child->ControlStyle() & csFramed)) continue;
        const TRect edges[] = {{r.Left - 1, r.Top - 1, r.Right, r.Top},
                               {r.Left - 1, r.Top, r.Left, r.Bottom},
                               {r.Left - 1, r.Bottom, r.Right + 1, r.Bottom + 1},
                               {r.Right, r.Top - 1, r.Right + 1, r.Bottom}};
        const TColor colours[] = {clBtnShadow, clBtnShadow, clBtnHighlight, clBtnHighlight};
        for (int i = 0; i < 4; ++i) {
            const TRect edge = clip ? IntersectRect(edges[i], *clip) : edges[i];
            if (clip && IsRectEmpty(edge)) continue;
            FillRect(*c.FSurfaceDC, edge, colours[i]);
        }
    }
}

void TWinControl::Present(const TRect& changed) {
    if (!HandleAllocated()) return;
    if (IBackend* backend = Backend()) backend->PresentWindow(FHandle, FSurface, changed);
}

void TWinControl::SurfaceDrawn(const TRect& changed) {
    // During a paint the picture is shown once it is whole.
    if (FInPaint) return;
    FDrawnOutsidePaint = true;
    Present(changed);
}

bool TWinControl::LetSurfaceGo() {
    // A window drawn on outside its paints is likely to be drawn on again: it keeps its pixels
    // rather than paint them all anew before each such drawing.
    if (FInPaint || FDrawnOutsidePaint || FSurface.Empty()) return false;
    ReturnPages(FSurface);
    FSurface = TPixelImage();
    FSurfaceSize = {};
    FSurfaceLetGo = true;
    return true;
}

void TWinControl::RestoreSurface() {
    if (FInPaint || !HandleAllocated()) return;
    // A surface not made yet is made as it would have been with the window.
    if (TWindowCalls::SurfaceDeferred(*this)) {
        TWindowCalls::MakeDeferredSurface(*this);
        return;
    }
    // Drawing outside a paint goes onto what the last paint left: that is painted anew first.
    if (FSurfaceLetGo) HandlePaint();
}

// ---- Focus ----

bool TWinControl::Focused() const {
    const IBackend* backend = Backend();
    return HandleAllocated() && backend && backend->FocusedWindow() == FHandle;
}

bool TWinControl::CanFocus() const {
    return HandleAllocated() && CanReceiveInput();
}

void TWinControl::SetFocus() {
    if (!CanFocus() || Focused()) return;
    Backend()->FocusWindow(FHandle);
}

TWinControl* TWinControl::TopLevel() {
    TWinControl* top = this;
    while (top->Parent())
        top = top->Parent();
    return top;
}

std::vector<TWinControl*> TWinControl::TabOrderList() const {
    std::vector<TWinControl*> children;
    for (TControl* child : FControls)
        if (auto* win = dynamic_cast<TWinControl*>(child)) children.push_back(win);
    std::stable_sort(
        children.begin(), children.end(),
        [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    std::vector<TWinControl*> list;
    for (TWinControl* child : children) {
        list.push_back(child);
        const std::vector<TWinControl*> inner = child->TabOrderList();
        list.insert(list.end(), inner.begin(), inner.end());
    }
    return list;
}

bool TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
    const std::vector<TWinControl*> list = TabOrderList();
    if (list.empty()) return false;
    const int n = static_cast<int>(list.size());
    const auto found = std::find(list.begin(), list.end(), current);
    // Without a current control the search starts just before the first (or after the last).
    int index = found != list.end() ? static_cast<int>(found - list.begin()) : (forward ? -1 : n);
    for (int step = 0; step < n; ++step) {
        index = forward ? (index + 1) % n : (index - 1 + n) % n;
        TWinControl* candidate = list[static_cast<std::size_t>(index)];
        if (candidate == current) break;
        if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop())) {
            candidate->SetFocus();
            return true;
        }
    }
    return false;
}

bool TWinControl::DialogKey(std::uint16_t key, TShiftState shift) {
    if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
        if (Hosted()) {
            // The host program keeps the Tab order around a hosted window: the focus goes on to
            // its next widget, or back to the one before.
            if (IBackend* backend = Backend()) backend->MoveHostFocus(FHandle, !(shift & ssShift));
            return true;
        }
        TWinControl* current = nullptr;
        for (TWinControl* c : TabOrderList())
            if (c->Focused()) current = c;
        SelectNext(current, !(shift & ssShift), true);
        return true;
    }
    // An arrow key nobody asked for moves nothing.
    return IsArrowKey(key);
}

bool TWinControl::DialogChar(char) {
    return false;
}

// ---- Keys ----

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
    if (const auto& handler = FKeyHandlers.Get().OnKeyDown) handler(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
    if (const auto& handler = FKeyHandlers.Get().OnKeyPress) handler(this, key);
}

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
    if (const auto& handler = FKeyHandlers.Get().OnKeyUp) handler(this, key, shift);
}

void TWinControl::DoEnter() {
    if (const auto& handler = FKeyHandlers.Get().OnEnter) handler(this);
}

void TWinControl::DoExit() {
    if (const auto& handler = FKeyHandlers.Get().OnExit) handler(this);
}

bool TWinControl::HandleKeyDown(std::uint16_t key, TShiftState shift) {
    if (!CanReceiveInput()) return false;
    if (IsDialogKey(key) && !WantsKey(WMGetDlgCode(), key)) {
        if (TopLevel()->DialogKey(key, shift)) return true;
    }
    KeyDown(key, shift);
    return key == 0;
}

void TWinControl::HandleKeyUp(std::uint16_t key, TShiftState shift) {
    if (!CanReceiveInput()) return;
    KeyUp(key, shift);
}

bool TWinControl::HandleChar(char ch) {
    if (!CanReceiveInput()) return false;
    // The Tab key has already moved the focus unless the control asked for it.
    if (ch == '\t' && !WantsKey(WMGetDlgCode(), VK_TAB)) return true;
    if (TopLevel()->DialogChar(ch)) return true;
    KeyPress(ch);
    return ch == 0;
}

// ---- Mouse ----

TControl* TWinControl::MouseTarget(int x, int y) {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        auto* graphic = dynamic_cast<TGraphicControl*>(*it);
        if (!graphic || !graphic->Visible() || !graphic->Enabled()) continue;
        const TRect r = graphic->BoundsRect();
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return graphic;
    }
    return this;
}

void TWinControl::ToTargetCoordinates(TControl* target, int& x, int& y) const {
    if (target == this) return;
    x -= target->Left();
    y -= target->Top();
}

void TWinControl::HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y,
                                  bool doubleClick) {
    if (!CanReceiveInput()) return;
    TControl* target = FCaptureControl ? FCaptureControl : MouseTarget(x, y);
    ToTargetCoordinates(target, x, y);
    FButtonsDown |= ButtonBit(button);
    if (!FCaptureControl && (target->ControlStyle() & csCaptureMouse)) FCaptureControl = target;
    const bool asDouble = doubleClick && (target->ControlStyle() & csDoubleClicks);
    if (button == mbLeft)
        FClickControl = (!asDouble && (target->ControlStyle() & csClickEvents)) ? target : nullptr;
    if (asDouble) {
        if (button == mbLeft) target->DblClick();
        // The double-click handling may have taken the control off this window.
        if (!Holds(target)) return;
        target->MouseDown(button, shift | ssDouble, x, y);
    } else {
        target->MouseDown(button, shift, x, y);
    }
}

void TWinControl::HandleMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (!CanReceiveInput()) return;
    TControl* target = FCaptureControl ? FCaptureControl : MouseTarget(x, y);
    FButtonsDown &= ~ButtonBit(button);
    if (FButtonsDown == 0) FCaptureControl = nullptr;
    ToTargetCoordinates(target, x, y);
    const bool click = button == mbLeft && FClickControl == target;
    if (button == mbLeft) FClickControl = nullptr;
    target->MouseUp(button, shift, x, y);
    if (click && Holds(target) && x >= 0 && y >= 0 && x < target->Width() && y < target->Height())
        target->Click();
}

void TWinControl::HandleMouseMove(TShiftState shift, int x, int y) {
    if (!CanReceiveInput()) return;
    TControl* target = FCaptureControl ? FCaptureControl : MouseTarget(x, y);
    ToTargetCoordinates(target, x, y);
    target->MouseMove(shift, x, y);
}

bool TWinControl::MouseWheel(TShiftState, int, int, int) {
    return false;
}

bool TWinControl::HandleMouseWheel(TShiftState shift, int delta, int x, int y) {
    // A disabled or hidden control leaves the wheel to its parent.
    if (!CanReceiveInput()) return false;
    return MouseWheel(shift, delta, x, y);
}

} // namespace fxd
