#include "fixadial/qt/QtWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "fixadial/graphics/DeviceContext.h"
#include "fixadial/graphics/PixelImage.h"
#include "fixadial/qt/QtBackend.h"
#include "fixadial/qt/QtInput.h"
#include "fixadial/qt/QtText.h"

namespace fxd {

namespace {

QColor ToQColor(TColor color) {
    const TRGB rgb = ColorToRGB(color);
    return QColor(rgb.R, rgb.G, rgb.B);
}

Qt::WindowFlags FlagsFor(const TCreateParams& params) {
    if (params.Kind != TWindowKind::TopLevel) return Qt::Widget;
    if (!params.FixedSize) return Qt::Window;
    // A frame that cannot be resized, with a close button and nothing else.
    return Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
           Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

bool HasBorder(const TCreateParams& params) {
    return (params.Style & WS_BORDER) != 0;
}

} // namespace

TQtWindow::TQtWindow(TQtBackend& backend, TWindowId id, const TCreateParams& params,
                     IWindowEvents* events, QWidget* parent)
    : QWidget(parent, FlagsFor(params)), FBackend(backend), FId(id), FKind(params.Kind),
      // A top-level window's border is the window system's frame: its widget is all client.
      FBorder(HasBorder(params) && params.Kind != TWindowKind::TopLevel ? 1 : 0),
      FFrameInset(HasBorder(params) && params.Kind == TWindowKind::TopLevel ? 1 : 0),
      FFixedSize(params.Kind == TWindowKind::TopLevel && params.FixedSize), FEvents(events),
      FAccessible(params.Accessible) {
    // Every pixel is ours: no background erase before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The class library decides about the focus, Tab order included; a hosted window is a stop
    // of its host's Tab chain as well, which a Tab the class library does not use goes on in.
    setFocusPolicy(FKind == TWindowKind::Hosted ? Qt::TabFocus : Qt::NoFocus);
    // Moves arrive without a button held, as the class library expects.
    setMouseTracking(true);
    if (FKind == TWindowKind::TopLevel) setWindowTitle(Latin1ToQString(params.Caption));
    if (FKind == TWindowKind::Memo) {
        FMemo = std::make_unique<QPlainTextEdit>(this);
        FMemo->setReadOnly(true);
        // Read-only, yet the keys move a visible caret, and the view follows it to every line.
        FMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        FMemo->setFrameShape(QFrame::NoFrame);
        FMemo->setFocusPolicy(Qt::NoFocus);
        FMemo->viewport()->setFocusPolicy(Qt::NoFocus);
        FMemo->setTabChangesFocus(false);
        FMemo->setContextMenuPolicy(Qt::NoContextMenu);
        // Lines wrap at the width and there are no scroll bars, as for a plain memo.
        FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FMemo->installEventFilter(this);
        FMemo->viewport()->installEventFilter(this);
        FMemo->viewport()->setMouseTracking(true);
    }
    SetBounds(params.X, params.Y, params.Width, params.Height);
    if (FKind == TWindowKind::TopLevel && params.CenterOnScreen) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(0, 0), size());
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}

TQtWindow::~TQtWindow() {
    FBackend.WindowDeleted(*this);
    Detach();
    if (FMemo) {
        FMemo->viewport()->removeEventFilter(this);
        FMemo->removeEventFilter(this);
    }
}

void TQtWindow::Detach() {
    FEvents = nullptr;
    FShown = nullptr;
    FAccessible = nullptr;
    FPendingRelease.reset();
    if (FReleaseTimer) FReleaseTimer->stop();
}

QRect TQtWindow::ClientRect() const {
    return QRect(FBorder, FBorder, std::max(width() - 2 * FBorder, 0),
                 std::max(height() - 2 * FBorder, 0));
}

void TQtWindow::SetBounds(int x, int y, int width, int height) {
    // A top-level window's size includes the border, which its frame stands for.
    width = std::max(width - 2 * FFrameInset, 0);
    height = std::max(height - 2 * FFrameInset, 0);
    if (FKind == TWindowKind::TopLevel) {
        if (FFixedSize)
            setFixedSize(width, height);
        else
            resize(width, height);
        move(x, y);
    } else {
        // Positions are in the parent's client coordinates, inside its border.
        const auto* parent = dynamic_cast<const TQtWindow*>(parentWidget());
        const int offset = parent ? parent->Border() : 0;
        setGeometry(x + offset, y + offset, width, height);
    }
    if (FMemo) FMemo->setGeometry(ClientRect());
}

void TQtWindow::Present(const TPixelImage& surface, const TRect& changed) {
    // The surface holds the screen's pixels (PixelRatio to a logical one each way): Qt draws
    // it pixel for pixel on the screen. It is read when Qt paints, not copied here.
    const double ratio = PixelRatio();
    const QSize size(surface.Width(), surface.Height());
    TRect part = IntersectRect(changed, surface.Bounds());
    if (&surface != FShown || size != FShownSize || ratio != FShownRatio) part = surface.Bounds();
    FShown = &surface;
    FShownSize = size;
    FShownRatio = ratio;
    // Inside paintEvent the picture is drawn right after WindowPaint returns.
    if (!FInPaint && !IsRectEmpty(part)) {
        // The logical pixels the changed screen pixels lie in.
        const int left = static_cast<int>(std::floor(part.Left / ratio));
        const int top = static_cast<int>(std::floor(part.Top / ratio));
        const int right = static_cast<int>(std::ceil(part.Right / ratio));
        const int bottom = static_cast<int>(std::ceil(part.Bottom / ratio));
        update(QRect(left, top, right - left, bottom - top).translated(ClientRect().topLeft()));
    }
}

double TQtWindow::PixelRatio() const {
    return devicePixelRatioF();
}

void TQtWindow::Invalidate() {
    FNeedsPaint = true;
    update();
}

void TQtWindow::SetMemo(const QString& text, const QFont& font, const QColor& background,
                        const QColor& textColor) {
    if (!FMemo) return;
    QPalette palette = FMemo->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::Text, textColor);
    }
    FMemo->setPalette(palette);
    FMemo->setFont(font);
    FMemo->setPlainText(text);
}

QWidget* TQtWindow::FocusTarget() {
    return FMemo ? static_cast<QWidget*>(FMemo.get()) : this;
}

std::optional<TAccessibleState> TQtWindow::AccessibleState() const {
    if (FAccessible == nullptr) return std::nullopt;
    return FAccessible->AccessibleState();
}

void TQtWindow::WriteAccessibleValue(double value) {
    if (FAccessible == nullptr) return;
    IAccessibleWindow& accessible = *FAccessible;
    FBackend.Dispatch([&] { accessible.SetAccessibleValue(value); });
}

template <class TCall> void TQtWindow::Send(TCall&& call) {
    if (FEvents == nullptr) return;
    IWindowEvents& events = *FEvents;
    FBackend.Dispatch([&] { call(events); });
}

QRect TQtWindow::CaretRect(const TCaretState& caret) const {
    // A caret of no width or height is as thin as a window border, one pixel.
    const int w = caret.Width > 0 ? caret.Width : 1;
    const int h = caret.Height > 0 ? caret.Height : 1;
    const QRect client = ClientRect();
    return QRect(client.x() + caret.X, client.y() + caret.Y, w, h).intersected(client);
}

void TQtWindow::UpdateCaretArea(const TCaretState& caret) {
    if (caret.Owner != FId || FKind == TWindowKind::Memo) return;
    const QRect r = CaretRect(caret);
    if (!r.isEmpty()) update(r);
}

void TQtWindow::paintEvent(QPaintEvent* event) {
    const QRect client = ClientRect();
    const double ratio = PixelRatio();
    const QSize surfaceSize(DeviceEdge(ratio, client.width()), DeviceEdge(ratio, client.height()));
    if (FKind != TWindowKind::Memo &&
        (FNeedsPaint || FShown == nullptr || FShownSize != surfaceSize || FShownRatio != ratio)) {
        // A surface presented since the last WindowPaint, of the right size, is up to date:
        // painting it again is what the presentation asked for.
        FNeedsPaint = false;
        FInPaint = true;
        ++FBackend.FPaintDepth;
        Send([](IWindowEvents& events) { events.WindowPaint(); });
        --FBackend.FPaintDepth;
        FInPaint = false;
    }
    QPainter painter(this);
    // Only what the window system asks for: a presentation asks for the part that changed.
    const QRect asked = event->rect();
    if (FBorder && !client.contains(asked)) {
        const QColor frame = ToQColor(clWindowFrame);
        painter.fillRect(0, 0, width(), 1, frame);
        painter.fillRect(0, height() - 1, width(), 1, frame);
        painter.fillRect(0, 0, 1, height(), frame);
        painter.fillRect(width() - 1, 0, 1, height(), frame);
    }
    if (FKind == TWindowKind::Memo || client.isEmpty()) return;
    const QRect part = asked & client;
    QRectF shown;
    if (FShown != nullptr && !FShownSize.isEmpty()) {
        shown = QRectF(client.topLeft(), QSizeF(FShownSize) / FShownRatio);
        DrawSurface(painter, shown, part);
    }
    // Whatever the surface does not cover (before the first presentation) is button face.
    if (!shown.contains(QRectF(part))) {
        const QRegion rest = QRegion(part).subtracted(QRegion(shown.toAlignedRect()));
        for (const QRect& r : rest)
            painter.fillRect(r, ToQColor(clBtnFace));
    }
    const TCaretState& caret = FBackend.Caret();
    if (caret.Owner == FId && caret.Visible && FBackend.CaretBlinkOn()) {
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(CaretRect(caret), Qt::black);
    }
    if (FShown != nullptr) LetShownGo();
}

void TQtWindow::LetShownGo() {
    // Qt's backing store now holds what was presented; a surface let go is painted anew at the
    // next paint (FShown null).
    bool letGo = false;
    Send([&](IWindowEvents& events) { letGo = events.WindowPictureKept(); });
    if (letGo) FShown = nullptr;
}

namespace {

// RGB32 wants the alpha byte that the class library's pixels leave zero. Every presented pixel
// passes here: where the processor has wider vectors, a copy of the loop uses them.
__attribute__((target_clones("avx2", "default"))) void
CopyOpaque(const TPixel* __restrict from, QRgb* __restrict to, int count) {
    for (int i = 0; i < count; ++i)
        to[i] = from[i] | 0xFF000000u;
}

bool IsWhole(double v) { return std::floor(v) == v; }

bool IsWholeRect(const QRectF& r) {
    return IsWhole(r.left()) && IsWhole(r.top()) && IsWhole(r.width()) && IsWhole(r.height());
}

// The image a painter writes its pixels into, when it is one of 32-bit pixels that an opaque
// pixel of the class library's can be written into as it is, and nothing the painter was told
// (opacity, clipping, composition) would change that pixel.
QImage* PlainTargetImage(QPainter& painter) {
    if (painter.opacity() != 1.0 || painter.hasClipping()) return nullptr;
    const QPainter::CompositionMode mode = painter.compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        return nullptr;
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    switch (image->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return image;
    default: return nullptr;
    }
}

} // namespace

QRectF TQtWindow::SurfacePixelsUnder(const QRectF& target, const QRectF& shown) const {
    return QRectF((target.topLeft() - shown.topLeft()) * FShownRatio, target.size() * FShownRatio);
}

const TPixel* TQtWindow::ShownPixels(int x, int y) const {
    return FShown->Pixels().data() +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(FShownSize.width()) +
           static_cast<std::size_t>(x);
}

void TQtWindow::DrawSurface(QPainter& painter, const QRectF& shown, const QRect& part) const {
    if (!DrawSurfaceInPlace(painter, shown, part)) DrawSurfaceInBands(painter, shown, part);
}

bool TQtWindow::DrawSurfaceInPlace(QPainter& painter, const QRectF& shown,
                                   const QRect& part) const {
    // Qt's backing store is such an image, and a window at a whole-pixel place is painted into
    // it one device pixel for one surface pixel: the surface's pixels go straight in, inside the
    // clip Qt set for this paint, with no band and no second copy.
    QImage* image = PlainTargetImage(painter);
    if (image == nullptr) return false;
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != FShownRatio ||
        toDevice.m22() != FShownRatio)
        return false;
    const QRectF target = QRectF(part) & shown;
    const QRectF onDevice = toDevice.mapRect(target);
    const QRectF source = SurfacePixelsUnder(target, shown);
    if (!IsWholeRect(onDevice) || !IsWholeRect(source)) return false;
    const QRect deviceRect = onDevice.toRect();
    const QRect sourceRect = source.toRect();
    if (deviceRect.size() != sourceRect.size() ||
        !QRect(QPoint(0, 0), FShownSize).contains(sourceRect))
        return false;
    const QPoint shift = sourceRect.topLeft() - deviceRect.topLeft();
    const QRegion clip = painter.paintEngine()->systemClip();
    const QRegion written =
        (clip.isEmpty() ? QRegion(image->rect()) : clip) & (deviceRect & image->rect());
    // Qt's engine writes through the pixels it was given without detaching a shared copy of
    // the image; so does this, so that both write the same pixels.
    uchar* const bits = const_cast<uchar*>(image->constBits());
    const auto stride = static_cast<std::size_t>(image->bytesPerLine());
    for (const QRect& r : written) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* to = reinterpret_cast<QRgb*>(bits + static_cast<std::size_t>(y) * stride) +
                       r.left();
            CopyOpaque(ShownPixels(r.left() + shift.x(), y + shift.y()), to, r.width());
        }
    }
    return true;
}

void TQtWindow::DrawSurfaceInBands(QPainter& painter, const QRectF& shown,
                                   const QRect& part) const {
    const double ratio = FShownRatio;
    // In bands of logical rows through one small image the backend lends.
    const int bandRows = std::max(1, static_cast<int>(TQtBackend::kPaintBandPixels /
                                                      (std::max(part.width(), 1) * ratio * ratio)));
    for (int y = part.top(); y <= part.bottom(); y += bandRows) {
        const QRectF target =
            QRectF(part.left(), y, part.width(), std::min(bandRows, part.bottom() + 1 - y)) & shown;
        if (target.isEmpty()) break;
        // The screen pixels under the target, all inside the surface.
        const QRectF source = SurfacePixelsUnder(target, shown);
        const QRect pixelsUnder = source.toAlignedRect() & QRect(QPoint(0, 0), FShownSize);
        QImage band = FBackend.PaintBand(pixelsUnder.width(), pixelsUnder.height(), ratio);
        for (int row = 0; row < pixelsUnder.height(); ++row)
            CopyOpaque(ShownPixels(pixelsUnder.left(), pixelsUnder.top() + row),
                       reinterpret_cast<QRgb*>(band.scanLine(row)), pixelsUnder.width());
        painter.drawImage(target, band, source.translated(-QPointF(pixelsUnder.topLeft())));
    }
}

void TQtWindow::resizeEvent(QResizeEvent*) {
    FNeedsPaint = true;
    if (FMemo) FMemo->setGeometry(ClientRect());
}

void TQtWindow::KeyPressed(const QKeyEvent& event) {
    const int key = event.key();
    if (FPendingRelease) {
        // A repeat's press follows its release within a few milliseconds, on the same key.
        const bool repeat =
            FPendingRelease->QtKey == key && event.timestamp() - FPendingRelease->Timestamp <= 10;
        if (repeat) {
            FPendingRelease.reset();
            FReleaseTimer->stop();
        } else {
            FlushPendingRelease();
        }
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const TShiftState shift = ShiftStateOf(modifiers, QGuiApplication::mouseButtons(), key);
    const std::uint16_t code = VirtualKeyOf(key, modifiers);
    const std::string typed = TypedCharacters(key, modifiers, event.text());
    // A held key repeats as further key-downs, each with its character, as on the desktop the
    // class library was written for.
    if (code != 0) Send([&](IWindowEvents& events) { events.WindowKeyDown(code, shift); });
    for (const char c : typed)
        Send([c](IWindowEvents& events) { events.WindowChar(c); });
}

void TQtWindow::KeyReleased(const QKeyEvent& event) {
    // Repeats come as release-press pairs; only the real release goes up.
    if (event.isAutoRepeat()) return;
    const int key = event.key();
    const TShiftState shift = ShiftStateOf(event.modifiers(), QGuiApplication::mouseButtons(), key);
    const std::uint16_t code = VirtualKeyOf(key, event.modifiers());
    FlushPendingRelease();
    if (code == 0) return;
    const int grace = FBackend.KeyReleaseGraceMs();
    if (grace <= 0) {
        Send([&](IWindowEvents& events) { events.WindowKeyUp(code, shift); });
        return;
    }
    FPendingRelease = TPendingRelease{key, code, shift, event.timestamp()};
    if (!FReleaseTimer) {
        // Made at the first release held back: most windows never take a key.
        FReleaseTimer = std::make_unique<QTimer>();
        FReleaseTimer->setSingleShot(true);
        connect(FReleaseTimer.get(), &QTimer::timeout, this, [this] { FlushPendingRelease(); });
    }
    FReleaseTimer->start(grace);
}

void TQtWindow::FlushPendingRelease() {
    if (!FPendingRelease) return;
    const TPendingRelease release = *FPendingRelease;
    FPendingRelease.reset();
    FReleaseTimer->stop();
    Send([&](IWindowEvents& events) { events.WindowKeyUp(release.Code, release.Shift); });
}

void TQtWindow::keyPressEvent(QKeyEvent* event) {
    // A memo's keys are sent from its editor (eventFilter); what the editor leaves comes here.
    if (FKind != TWindowKind::Memo) KeyPressed(*event);
    event->accept();
}

void TQtWindow::keyReleaseEvent(QKeyEvent* event) {
    if (FKind != TWindowKind::Memo) KeyReleased(*event);
    event->accept();
}

QPoint TQtWindow::ToClient(QPoint widgetPoint) const {
    return widgetPoint - QPoint(FBorder, FBorder);
}

bool TQtWindow::OnBorder(QPoint widgetPoint) const {
    return FBorder != 0 && !ClientRect().contains(widgetPoint);
}

void TQtWindow::MouseEvent(const QMouseEvent& event, QPoint clientPoint, bool doubleClick) {
    FlushPendingRelease();
    const TShiftState shift = ShiftStateOf(event.modifiers(), event.buttons());
    const int x = clientPoint.x();
    const int y = clientPoint.y();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (const auto button = MouseButtonOf(event.button()))
            Send([&](IWindowEvents& events) {
                events.WindowMouseDown(*button, shift, x, y, doubleClick);
            });
        break;
    case QEvent::MouseButtonRelease:
        if (const auto button = MouseButtonOf(event.button()))
            Send([&](IWindowEvents& events) { events.WindowMouseUp(*button, shift, x, y); });
        break;
    case QEvent::MouseMove:
        Send([&](IWindowEvents& events) { events.WindowMouseMove(shift, x, y); });
        break;
    default:
        break;
    }
}

void TQtWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // A memo's client area reports through its editor's viewport.
    if (FKind != TWindowKind::Memo || OnBorder(p)) MouseEvent(*event, ToClient(p), false);
    event->accept();
}

void TQtWindow::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (FKind != TWindowKind::Memo || OnBorder(p)) MouseEvent(*event, ToClient(p), false);
    event->accept();
}

void TQtWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (FKind != TWindowKind::Memo || OnBorder(p)) MouseEvent(*event, ToClient(p), true);
    event->accept();
}

void TQtWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (FKind != TWindowKind::Memo || OnBorder(p)) MouseEvent(*event, ToClient(p), false);
    event->accept();
}

void TQtWindow::wheelEvent(QWheelEvent* event) {
    FlushPendingRelease();
    // Only the vertical wheel; a horizontal turn goes on to the parent.
    const int delta = event->angleDelta().y();
    bool used = false;
    if (delta != 0) {
        const QPoint p = ToClient(event->position().toPoint());
        const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
        Send([&](IWindowEvents& events) {
            used = events.WindowMouseWheel(shift, delta, p.x(), p.y());
        });
    }
    event->setAccepted(used);
}

bool TQtWindow::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && FKind != TWindowKind::Memo) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (IsClipboardKey(key.key(), key.modifiers())) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TQtWindow::focusInEvent(QFocusEvent*) {
    Send([](IWindowEvents& events) { events.WindowFocusIn(); });
}

void TQtWindow::focusOutEvent(QFocusEvent*) {
    FlushPendingRelease();
    Send([](IWindowEvents& events) { events.WindowFocusOut(); });
}

void TQtWindow::closeEvent(QCloseEvent* event) {
    // The class library decides and destroys the window itself; it hears of the request once
    // Qt's close handling is over, so that it may delete the window.
    event->ignore();
    QMetaObject::invokeMethod(
        this, [this] { Send([](IWindowEvents& events) { events.WindowCloseRequested(); }); },
        Qt::QueuedConnection);
}

bool TQtWindow::focusNextPrevChild(bool) {
    // Tab and Backtab reach keyPressEvent; the class library keeps the Tab order.
    return false;
}

bool TQtWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!FMemo) return false;
    QWidget* viewport = FMemo->viewport();
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (watched != FMemo.get()) return false;
        KeyPressed(key);
        // The editor would move the focus on Tab; the class library does that itself.
        return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    }
    case QEvent::KeyRelease:
        if (watched == FMemo.get()) KeyReleased(static_cast<const QKeyEvent&>(*event));
        return false;
    case QEvent::FocusIn:
        if (watched == FMemo.get()) Send([](IWindowEvents& events) { events.WindowFocusIn(); });
        return false;
    case QEvent::FocusOut:
        if (watched == FMemo.get()) {
            FlushPendingRelease();
            Send([](IWindowEvents& events) { events.WindowFocusOut(); });
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (watched == viewport) {
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            const QPoint p = viewport->mapTo(this, mouse.position().toPoint());
            MouseEvent(mouse, ToClient(p), event->type() == QEvent::MouseButtonDblClick);
        }
        return false;
    default:
        return false;
    }
}

} // namespace fxd
