// SPDX-License-Identifier: MIT
// How a window's pixels reach Qt: the window and the child windows drawn in its widget, each
// inside its own part of the paint, from the surfaces the class library presented.
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <vector>

#include "QtBackend_p.h"
#include "QtColors_p.h"
#include "QtWindow_p.h"
#include "fixadial/graphics/DeviceContext.h"
#include "fixadial/graphics/PixelImage.h"

namespace fxd {

namespace {

void FillRegion(QPainter& painter, const QRegion& region, const QColor& colour) {
    for (const QRect& r : region)
        painter.fillRect(r, colour);
}

// RGB32 wants the alpha byte that the class library's pixels leave zero. Every presented pixel
// passes here: where the processor has wider vectors, a copy of the loop uses them.
__attribute__((target_clones("avx2", "default"))) void CopyOpaque(const TPixel* __restrict from,
                                                                  QRgb* __restrict to, int count) {
    for (int i = 0; i < count; ++i)
        to[i] = from[i] | 0xFF000000u;
}

__attribute__((target_clones("avx2", "default"))) void FillOpaque(TPixel pixel, QRgb* __restrict to,
                                                                  int count) {
    const QRgb opaque = pixel | 0xFF000000u;
    for (int i = 0; i < count; ++i)
        to[i] = opaque;
}

bool IsWhole(double v) {
    return std::floor(v) == v;
}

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
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return nullptr;
    }
}

} // namespace

void TQtWindow::Paint(QPainter& painter, const QRegion& area) {
    if (Detached()) return;
    const QRect client = ClientRectInHost();
    const QRect reach = area.boundingRect();
    // Child windows are opaque: what they cover is theirs to draw, as Qt leaves opaque child
    // widgets out of their parent's paint. A paint may make or destroy windows (those
    // destroyed stay alive, detached, until the event is over): the children the paint
    // reaches are those there were when it began.
    // A shown child window's part of the client area.
    const auto partOf = [&client](const TQtWindow& child) { return child.RectInHost() & client; };
    QRegion own = area;
    std::vector<TQtWindow*> reached;
    for (TQtWindow* child = FFirstChild; child; child = child->FNextSibling) {
        if (child->FWidget || !child->FVisible) continue;
        const QRect r = partOf(*child);
        if (!r.intersects(reach)) continue;
        own -= r;
        reached.push_back(child);
    }
    if (!own.isEmpty()) PaintOwn(painter, own);
    // Its own paint may have moved or hidden them.
    for (TQtWindow* child : reached) {
        if (child->FParent != this || !child->FVisible) continue;
        const QRect r = partOf(*child);
        if (!r.intersects(reach)) continue;
        const QRegion inside = area & r;
        if (!inside.isEmpty()) child->Paint(painter, inside);
    }
}

void TQtWindow::EnsurePainted() {
    const QRect client = ClientRectInHost();
    const double ratio = PixelRatio();
    const QSize surfaceSize(DeviceEdge(ratio, client.width()), DeviceEdge(ratio, client.height()));
    // A surface presented since the last WindowPaint, of the right size, is up to date:
    // painting it again is what the presentation asked for.
    if (!FNeedsPaint && FShown != nullptr && FShownSize == surfaceSize && FShownRatio == ratio)
        return;
    FNeedsPaint = false;
    FInPaint = true;
    {
        const TQtBackend::TPaintScope paint(FBackend);
        Send([](IWindowEvents& events) { events.WindowPaint(); });
    }
    FInPaint = false;
}

void TQtWindow::PaintOwn(QPainter& painter, const QRegion& own) {
    if (FKind != TWindowKind::Memo) EnsurePainted();
    // The paint may have let the window go.
    if (Detached()) return;
    const QRect client = ClientRectInHost();
    const TSystemColors colors = SystemColors();
    if (FBorder) {
        const QRegion ring = own.subtracted(QRegion(client));
        if (!ring.isEmpty()) FillRegion(painter, ring, ToQColor(colors.Resolve(clWindowFrame)));
    }
    // A memo's client area is its editor's.
    if (FKind == TWindowKind::Memo || client.isEmpty()) return;
    const QRegion inside = own & client;
    if (inside.isEmpty()) return;
    QRectF shown;
    if (FShown != nullptr && !FShownSize.isEmpty()) {
        shown = QRectF(client.topLeft(), QSizeF(FShownSize) / FShownRatio);
        for (const QRect& part : inside)
            DrawSurface(painter, shown, part);
    }
    // Whatever the surface does not cover (before the first presentation) is button face.
    if (!shown.contains(QRectF(inside.boundingRect())))
        FillRegion(painter, inside.subtracted(QRegion(shown.toAlignedRect())),
                   ToQColor(colors.Resolve(clBtnFace)));
    const TCaretState& caret = FBackend.Caret();
    if (caret.Owner == FId && caret.Visible && FBackend.CaretBlinkOn()) {
        const QRegion inverted = inside & CaretRect(caret);
        if (!inverted.isEmpty()) {
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
            FillRegion(painter, inverted, Qt::black);
            // The windows drawn after this one write in place only under plain composition.
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    }
    if (FShown != nullptr) LetShownGo();
}

void TQtWindow::LetShownGo() {
    // Qt's backing store now holds what was presented; a surface let go is painted anew at the
    // next paint (FShown null).
    bool letGo = false;
    Send([&](IWindowEvents& events) { letGo = events.WindowLetSurfaceGo(); });
    if (letGo) FShown = nullptr;
}

QRectF TQtWindow::SurfacePixelsUnder(const QRectF& target, const QRectF& shown) const {
    return QRectF((target.topLeft() - shown.topLeft()) * FShownRatio, target.size() * FShownRatio);
}

const TPixel* TQtWindow::ShownPixels(int x, int y) const {
    return FShown->Pixels(y, y + 1).data() +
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
    // Nothing of it lies in the image (a widget placed far off, where its device coordinates
    // would not even fit an int): there is nothing to write. Otherwise the coordinates lie
    // within a surface's size of the image, and convert.
    if (!onDevice.intersects(QRectF(image->rect()))) return true;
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
            auto* to =
                reinterpret_cast<QRgb*>(bits + static_cast<std::size_t>(y) * stride) + r.left();
            // A row only filled (a form's background between its child windows) is filled in,
            // its pixels neither read nor ever written.
            if (const std::optional<TPixel> fill = FShown->RowFill(y + shift.y())) {
                FillOpaque(*fill, to, r.width());
            } else {
                CopyOpaque(ShownPixels(r.left() + shift.x(), y + shift.y()), to, r.width());
            }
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

} // namespace fxd
