// SPDX-License-Identifier: MIT
#pragma once
// One window of the class library on Qt. A form, a hosted window and a memo each have a host of
// their own (QtWindowHost.h): a QWidget (TQtWindowWidget), or for a window hosted in a Qt Quick
// item that item; a child window has none: the host of the nearest window around it that has
// one draws it among its own pixels and hands it the input that falls on it. A form of a
// thousand controls is one QWidget, as it is one picture.
//
// A window shows the class library's surface (or, for a memo, a read-only QPlainTextEdit),
// draws its flat border and the caret, and reports input, focus, paint and close requests to
// its IWindowEvents.
#include <QRect>

#include <memory>
#include <optional>
#include <span>

#include "QtBackend_p.h"
#include "QtWindowHost_p.h"
#include "fixadial/graphics/PixelImage.h"
#include "fixadial/platform/Backend.h"

class QAccessibleInterface;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QRegion;
class QWheelEvent;
class QWidget;

namespace fxd {

class TQtWindowWidget;
struct TQtPaintedChildren;
struct TQtDirectTarget;

class TQtWindow final {
public:
    // `parent` is the window this one is made in (none for a form or a hosted window). A hosted
    // window is made in the host program's widget `hostWidget`, with a widget of its own, or
    // drawn by `host` itself (a Qt Quick item), which then shows it.
    TQtWindow(TQtBackend& backend, TWindowId id, const TCreateParams& params, IWindowEvents* events,
              TQtWindow* parent, QWidget* hostWidget, TQtWindowHost* host);
    ~TQtWindow();
    TQtWindow(const TQtWindow&) = delete;
    TQtWindow& operator=(const TQtWindow&) = delete;

    TQtBackend& Backend() const { return FBackend; }
    TWindowId Id() const { return FId; }
    TWindowKind Kind() const { return FKind; }
    // 1 when the window draws a border around its client area, else 0.
    int Border() const { return FBorder; }
    TQtWindow* Parent() const { return FParent; }
    // The windows made in this one, bottom first (a later one covers an earlier one), in a
    // list through the windows themselves, so that one leaves it at no cost.
    TQtWindow* FirstChild() const { return FFirstChild; }
    TQtWindow* LastChild() const { return FLastChild; }
    TQtWindow* NextSibling() const { return FNextSibling; }
    TQtWindow* PrevSibling() const { return FPrevSibling; }
    // The window's own QWidget: a form's, a hosted window's, a memo's; null for a child
    // window and a window hosted in a Qt Quick item.
    TQtWindowWidget* Widget() const { return FWidget.get(); }
    // The host of the window's own (its widget, or the Quick item drawing it); null for a
    // child window.
    TQtWindowHost* OwnHost() const { return FOwnHost; }
    // The host the window shows in: its own, or its nearest ancestor's. Null once detached.
    TQtWindowHost* Host() const;
    // The widget the window shows in, when its host is one.
    TQtWindowWidget* HostWidget() const;
    // What Qt knows the window by, when it has a host of its own: its widget, or its host's
    // object; null for a child window.
    QObject* OwnObject() const;

    // ---- Geometry: every place of a window in its host comes from here ----
    // The window's rectangle, border included, in the coordinates of the host it is placed in:
    // for a child window or a memo its parent's host, where its bounds lie at its parent's
    // client origin; for a hosted window the host program's widget or the Quick item drawing
    // it. The one place a window's bounds are put into a host's coordinates.
    QRect PlaceInHost() const;
    // The window's rectangle, border included, in its host's coordinates: a window with a
    // widget of its own fills it; any other is at PlaceInHost.
    QRect RectInHost() const;
    QRect ClientRectInHost() const;
    // The part of RectInHost that shows: inside the client area of every window around it.
    QRect VisibleRectInHost() const;
    // A point of the host widget in the window's client coordinates.
    QPoint ToClient(QPoint hostPoint) const { return hostPoint - ClientRectInHost().topLeft(); }
    // Whether a point of the host widget lies on the window's border.
    bool OnBorder(QPoint hostPoint) const;
    // The topmost shown child window drawn in this one's host under a point of it, if any.
    TQtWindow* ChildAt(QPoint hostPoint) const;
    // The deepest shown child window under a point of the host, or this window.
    TQtWindow* WindowAt(QPoint hostPoint);
    // Whether the window is shown as far as its host is concerned: a child window and every
    // child window around it up to the host are visible. A window with a widget of its own
    // answers for that widget's visibility to Qt.
    bool ShownInHost() const;
    // Whether the class library showed the window (ShowWindow).
    bool Visible() const { return FVisible; }

    // Sends nothing more, and leaves its parent and its host: the class library has let the
    // window go. `repaint`: the host shows what was under it (not needed when the host goes
    // too).
    void Detach(bool repaint = true);
    bool Detached() const { return FEvents == nullptr; }
    // The window's widget is being deleted by Qt (with the host program's widget it lives
    // in): it is the window's no more.
    void ReleaseWidget();

    // What the window's owner tells assistive technology (TCreateParams::Accessible): nothing
    // for a window made without a description, or once it is detached.
    std::optional<TAccessibleState> AccessibleState() const;
    // A value that assistive technology writes, passed to the owner as an event is.
    void WriteAccessibleValue(double value);
    // A child window's interface for Qt's accessibility (a widget has Qt's own); made when
    // first asked for and given back to Qt's cache when the window goes.
    QAccessibleInterface*& AccessibleInterface() { return FAccessibleInterface; }

    void SetBounds(int x, int y, int width, int height);
    void SetVisible(bool visible);
    void SetCaption(const QString& caption);
    void Present(const TPixelImage& surface, const TRect& changed);
    void Invalidate();
    // Repaints the part of the window a caret state covers, when the caret is this window's.
    void UpdateCaretArea(const TCaretState& caret);
    // The screen's pixels to a logical pixel where the window shows.
    double PixelRatio() const;
    // The system colours of the window's look (enabled, or not), from the palette of the widget
    // it shows in: the host program's for a hosted window. The look is the one last asked for,
    // enabled until then; the border is drawn in it too.
    TSystemColors SystemColors(bool enabled);
    TSystemColors SystemColors() const;
    // The palette of the widget the window shows in changed: the window and the child windows
    // drawn in the same widget hear of it (a window with a widget of its own hears from Qt).
    void PaletteChanged();
    // The size in screen pixels of the surface last presented, and the ratio it was drawn at;
    // an empty size before the first presentation.
    QSize SurfaceSize() const { return FShownSize; }
    double SurfaceRatio() const { return FShownRatio; }

    // ---- From the host widget ----
    // Draws the window and the child windows in it inside `area` (host coordinates, already
    // within the window's visible rectangle). Asks for WindowPaint first where the surface is
    // not up to date.
    void Paint(QPainter& painter, const QRegion& area);
    // A child window came or went, moved, showed or hid: the index of the children a paint
    // draws is made anew at the next one.
    void ChildrenChanged();
    // The surface must be drawn anew (the widget's size changed).
    void MarkForPaint() { FNeedsPaint = true; }
    // Answers whether the window used the key or the characters it typed.
    bool KeyPressed(const QKeyEvent& event);
    void KeyReleased(const QKeyEvent& event);
    // Sends a key release held back (see TPendingRelease) before anything that follows it.
    void FlushPendingRelease();
    void MouseEvent(const QMouseEvent& event, QPoint clientPoint, bool doubleClick);
    // Answers whether the window used the turn.
    bool MouseWheel(const QWheelEvent& event, QPoint clientPoint);
    void FocusIn();
    void FocusOut();
    void CloseRequested();

private:
    template <class TCall> void Send(TCall&& call);
    // Send for a call that answers: false when the window is detached.
    template <class TCall> bool Ask(TCall&& call);
    // The window's own part of a paint: WindowPaint if needed, the border, the surface, the
    // caret, inside `own` (host coordinates).
    void PaintOwn(QPainter& painter, std::span<const QRect> own);
    // Paint, inside rectangles that do not overlap.
    void PaintRects(QPainter& painter, std::span<const QRect> area);
    // The shown child windows without widgets, indexed by where they lie (QtChildIndex_p.h).
    TQtPaintedChildren& PaintedChildren();
    // Asks for WindowPaint when the surface presented is not up to date at the window's pixel
    // ratio now (PixelRatio); with a part (host coordinates), for a paint of that part alone
    // where the window paints parts (WindowPartPaint_p.h). Answers whether the surface then
    // holds that part alone.
    bool EnsurePainted(double ratio, const QRect* part = nullptr);
    // After a paint: the class library may let the surface shown go.
    void LetShownGo();
    // Asks the host to repaint a part of it (host coordinates), as far as the window shows
    // there; nothing while it is hidden.
    void RepaintInHost(const QRect& part) const;
    // A window with a widget of its own inside a child window: its widget follows the
    // windows around it, as they move and show.
    void PlaceWidget();
    void PlaceWidgetsInside();
    // The caret's rectangle in host coordinates, inside the client area.
    QRect CaretRect(const TCaretState& caret) const;
    // Draws the part of the client area (host coordinates) that the presented surface, shown
    // at `shown`, covers: in place where Qt paints into 32-bit pixels one to one with the
    // surface's, otherwise in bands through a small image.
    void DrawSurface(QPainter& painter, const TQtDirectTarget& direct, const QRectF& shown,
                     const QRect& part) const;
    bool DrawSurfaceInPlace(const TQtDirectTarget& direct, const QRectF& shown,
                            const QRect& part) const;
    void DrawSurfaceInBands(QPainter& painter, const QRectF& shown, const QRect& part) const;
    // The presented surface's pixels under a part of the host widget, in the surface's pixels.
    QRectF SurfacePixelsUnder(const QRectF& target, const QRectF& shown) const;
    // The presented surface's pixel (x, y) and those after it in its row.
    const TPixel* ShownPixels(int x, int y) const;

    TQtBackend& FBackend;
    const TWindowId FId;
    const TWindowKind FKind;
    const int FBorder;
    // A top-level window's border, which the window system's frame replaces.
    const int FFrameInset;
    const bool FFixedSize;
    IWindowEvents* FEvents;
    IAccessibleWindow* FAccessible;
    QAccessibleInterface* FAccessibleInterface = nullptr;
    TQtWindow* FParent;
    TQtWindow* FFirstChild = nullptr;
    TQtWindow* FLastChild = nullptr;
    TQtWindow* FPrevSibling = nullptr;
    TQtWindow* FNextSibling = nullptr;
    std::unique_ptr<TQtWindowWidget> FWidget;
    // The host of the window's own: its widget, or the Quick item drawing it; null for a child.
    TQtWindowHost* FOwnHost = nullptr;
    // In the parent's client coordinates: the window's rectangle, border included. (A
    // window with a widget keeps its widget in the same place.)
    QRect FBounds;
    bool FVisible = false;
    bool FShowsEnabled = true;

    // The class library's surface, last presented (PresentWindow): read at each paint, never
    // copied whole, so a window holds no pixels of its own. Null before the first presentation,
    // once the class library let it go (WindowLetSurfaceGo) and once detached; SurfaceSize()
    // and SurfaceRatio() still tell what was shown last.
    const TPixelImage* FShown = nullptr;
    QSize FShownSize;
    double FShownRatio = 1;
    // WindowPaint is needed before the next paint shows the surface.
    bool FNeedsPaint = true;
    bool FInPaint = false;
    // Made at the first paint that reaches child windows.
    std::unique_ptr<TQtPaintedChildren> FPaintedChildren;

    // On X11 a held key repeats as release-press pairs of one time stamp, which Qt marks as
    // auto-repeats only when the press has already arrived as it reads the release; under load
    // it sometimes has not. A release is therefore held back for a grace time (the backend's
    // KeyReleaseGraceMs, 0 sends at once) and dropped when a press of the same key and time
    // comes first.
    struct TPendingRelease {
        int QtKey = 0;
        std::uint16_t Code = 0;
        TShiftState Shift = 0;
        quint64 Timestamp = 0;
    };
    // The release held back and its grace timer, made at the first release held back: most
    // windows never take a key.
    struct TReleaseHold;
    std::unique_ptr<TReleaseHold> FReleaseHold;
    // The release held back, if any, no longer held: its timer stopped.
    std::optional<TPendingRelease> TakePendingRelease();
    void SendKeyUp(std::uint16_t code, TShiftState shift);
};

template <class TCall> void TQtWindow::Send(TCall&& call) {
    if (FEvents == nullptr) return;
    IWindowEvents& events = *FEvents;
    FBackend.Dispatch([&] { call(events); });
}

template <class TCall> bool TQtWindow::Ask(TCall&& call) {
    bool answer = false;
    Send([&](IWindowEvents& events) { answer = call(events); });
    return answer;
}

} // namespace fxd
