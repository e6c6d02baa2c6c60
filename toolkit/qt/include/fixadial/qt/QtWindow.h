#pragma once
// One native window of the class library: a QWidget that shows the window's surface (or, for a
// memo, a read-only QPlainTextEdit), draws its flat border and the caret, and reports input,
// focus, paint and close requests to the window's IWindowEvents.
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

#include "fixadial/graphics/PixelImage.h"
#include "fixadial/platform/Backend.h"

class QPainter;

namespace fxd {

class TQtBackend;

class TQtWindow final : public QWidget {
public:
    TQtWindow(TQtBackend& backend, TWindowId id, const TCreateParams& params, IWindowEvents* events,
              QWidget* parent);
    ~TQtWindow() override;

    TWindowId Id() const { return FId; }
    TWindowKind Kind() const { return FKind; }
    // 1 when the window draws a border around its client area, else 0.
    int Border() const { return FBorder; }
    QRect ClientRect() const;
    // Sends nothing more: the class library has let the window go.
    void Detach();
    bool Detached() const { return FEvents == nullptr; }

    // What the window's owner tells assistive technology (TCreateParams::Accessible): nothing
    // for a window made without a description, or once it is detached.
    std::optional<TAccessibleState> AccessibleState() const;
    // A value that assistive technology writes, passed to the owner as an event is.
    void WriteAccessibleValue(double value);

    void SetBounds(int x, int y, int width, int height);
    void Present(const TPixelImage& surface, const TRect& changed);
    void Invalidate();
    void SetMemo(const QString& text, const QFont& font, const QColor& background,
                 const QColor& textColor);
    QPlainTextEdit* MemoEdit() const { return FMemo.get(); }
    // The widget that holds the keyboard focus for this window.
    QWidget* FocusTarget();
    // A hosted window's Tab out: Qt's own focus move through the host's focus chain, which
    // this window otherwise switches off. Answers whether the focus moved.
    bool MoveHostFocus(bool next) { return QWidget::focusNextPrevChild(next); }
    // Repaints the part of the window a caret state covers, when the caret is this window's.
    void UpdateCaretArea(const TCaretState& caret);
    // The screen's pixels to a logical pixel where the window shows.
    double PixelRatio() const;
    // The size in screen pixels of the surface last presented, and the ratio it was drawn at;
    // an empty size before the first presentation.
    QSize SurfaceSize() const { return FShownSize; }
    double SurfaceRatio() const { return FShownRatio; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Accepted only when the class library used it; ignored, Qt passes it on to the parent
    // widget (the form, the host program's widget, a scroll area).
    void wheelEvent(QWheelEvent* event) override;
    // Takes the clipboard keys before the host program's shortcuts (IsClipboardKey).
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class TCall> void Send(TCall&& call);
    // After a paint: the class library may let the surface shown go.
    void LetShownGo();
    void KeyPressed(const QKeyEvent& event);
    void KeyReleased(const QKeyEvent& event);
    // Sends a key release held back (see FPendingRelease) before anything that follows it.
    void FlushPendingRelease();
    void MouseEvent(const QMouseEvent& event, QPoint clientPoint, bool doubleClick);
    QRect CaretRect(const TCaretState& caret) const;
    // A point of the widget in client coordinates.
    QPoint ToClient(QPoint widgetPoint) const;
    // Whether a point of the widget lies on the border rather than in the client area.
    bool OnBorder(QPoint widgetPoint) const;
    // Draws the part of the client area (widget coordinates) that the presented surface,
    // shown at `shown`, covers: in place where Qt paints into 32-bit pixels one to one with the
    // surface's, otherwise in bands through a small image.
    void DrawSurface(QPainter& painter, const QRectF& shown, const QRect& part) const;
    bool DrawSurfaceInPlace(QPainter& painter, const QRectF& shown, const QRect& part) const;
    void DrawSurfaceInBands(QPainter& painter, const QRectF& shown, const QRect& part) const;
    // The presented surface's pixels under a part of the widget, in the surface's pixels.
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
    // The class library's surface, last presented (PresentWindow): read at each paint, never
    // copied whole, so a window holds no pixels of its own. Null before the first presentation,
    // once the class library let it go (WindowPictureKept) and once detached; SurfaceSize()
    // and SurfaceRatio() still tell what was shown last.
    const TPixelImage* FShown = nullptr;
    QSize FShownSize;
    double FShownRatio = 1;
    // WindowPaint is needed before the next paint shows the surface.
    bool FNeedsPaint = true;
    bool FInPaint = false;
    std::unique_ptr<QPlainTextEdit> FMemo;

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
    std::optional<TPendingRelease> FPendingRelease;
    // Made when first needed (the only window that needs one is the focused one).
    std::unique_ptr<QTimer> FReleaseTimer;
};

} // namespace fxd
