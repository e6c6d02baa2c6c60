// SPDX-License-Identifier: MIT
// How a window's pixels reach Qt: the window and the child windows drawn in its widget, each
// inside its own part of the paint, from the surfaces the class library presented.
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <vector>

#include "QtBackend_p.h"
#include "QtChildIndex_p.h"
#include "QtColors_p.h"
#include "QtWindow_p.h"
#include "WindowPartPaint_p.h"
#include "fixadial/graphics/DeviceContext.h"
#include "fixadial/graphics/PixelImage.h"

namespace fxd {

// Where a window's pixels can go straight into the image Qt paints into: one of 32-bit pixels
// that an opaque pixel of ours can be written into as it is, nothing the painter was told
// (opacity, clipping, composition) changing that pixel, at a transform of a scale alone; with
// the clip Qt set for the paint. Taken once for a window's part of a paint.
struct TQtDirectTarget {
    explicit TQtDirectTarget(QPainter& painter) {
        if (painter.opacity() != 1.0 || painter.hasClipping()) return;
        const QPainter::CompositionMode mode = painter.compositionMode();
        if (mode != QPainter::CompositionMode_SourceOver &&
            mode != QPainter::CompositionMode_Source)
            return;
        QPaintEngine* engine = painter.paintEngine();
        if (engine == nullptr || engine->type() != QPaintEngine::Raster) return;
        QPaintDevice* device = engine->paintDevice();
        if (device == nullptr || device->devType() != QInternal::Image) return;
        auto* image = static_cast<QImage*>(device);
        switch (image->format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            break;
        default:
            return;
        }
        ToDevice = painter.deviceTransform();
        if (ToDevice.type() > QTransform::TxScale) return;
        Clip = engine->systemClip();
        // Qt's engine writes through the pixels it was given without detaching a shared copy
        // of the image; so does this, so that both write the same pixels.
        Bits = const_cast<uchar*>(image->constBits());
        Stride = static_cast<std::size_t>(image->bytesPerLine());
        Image = image;
    }

    // The pixels of row y of the image.
    QRgb* Row(int y) const {
        return reinterpret_cast<QRgb*>(Bits + static_cast<std::size_t>(y) * Stride);
    }
    // Calls write(r) for each part of a device rectangle inside the image and the clip.
    template <class TWrite> void ForEachClipped(const QRect& rect, TWrite&& write) const {
        const QRect bounded = rect & Image->rect();
        if (bounded.isEmpty()) return;
        if (Clip.isEmpty()) {
            write(bounded);
            return;
        }
        for (const QRect& c : Clip)
            if (const QRect r = c & bounded; !r.isEmpty()) write(r);
    }

    // Null where the painter draws.
    QImage* Image = nullptr;
    QTransform ToDevice;
    QRegion Clip;
    uchar* Bits = nullptr;
    std::size_t Stride = 0;
};

namespace {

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

// Calls each(piece) for the parts of a that b leaves: at most four rectangles, none
// overlapping.
template <class TEach> void ForEachPieceOutside(const QRect& a, const QRect& b, TEach&& each) {
    const QRect inner = a & b;
    if (inner.isEmpty()) {
        if (!a.isEmpty()) each(a);
        return;
    }
    if (inner.top() > a.top()) each(QRect(a.left(), a.top(), a.width(), inner.top() - a.top()));
    if (inner.bottom() < a.bottom())
        each(QRect(a.left(), inner.bottom() + 1, a.width(), a.bottom() - inner.bottom()));
    if (inner.left() > a.left())
        each(QRect(a.left(), inner.top(), inner.left() - a.left(), inner.height()));
    if (inner.right() < a.right())
        each(QRect(inner.right() + 1, inner.top(), a.right() - inner.right(), inner.height()));
}

// A fill of a part of the host widget in one colour: written straight into the image Qt paints
// into, where a logical pixel falls on whole device pixels there (the pixels QPainter::fillRect
// gives, without its work); through the painter otherwise.
void FillPart(QPainter& painter, const TQtDirectTarget& direct, const QRect& part, QRgb colour) {
    if (part.isEmpty()) return;
    if (direct.Image) {
        const QRectF onDevice = direct.ToDevice.mapRect(QRectF(part));
        if (!onDevice.intersects(QRectF(direct.Image->rect()))) return;
        if (IsWholeRect(onDevice)) {
            direct.ForEachClipped(onDevice.toRect(), [&](const QRect& r) {
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    QRgb* const to = direct.Row(y) + r.left();
                    // A border's side, a pixel or two across, is not worth a call a row.
                    if (r.width() <= 4) {
                        for (int x = 0; x < r.width(); ++x)
                            to[x] = colour | 0xFF000000u;
                    } else {
                        FillOpaque(colour & 0x00FFFFFFu, to, r.width());
                    }
                }
            });
            return;
        }
    }
    painter.fillRect(part, QColor::fromRgb(colour));
}

// A paint of a window's own part of more than kBandedFrom surface pixels goes in bands of rows,
// of kOwnBandPixels each, at most kMaxOwnBands of them (a band's paint visits every child of
// the window). A smaller window (a dialog's, the demo's) is painted whole.
constexpr double kBandedFrom = 1 << 20;
constexpr double kOwnBandPixels = 1 << 16;
constexpr int kMaxOwnBands = 16;

// A colour of the palette of the widget a window shows in, as the class library resolves it
// (QtColors.h).
QRgb PaletteColour(const QPalette& palette, bool enabled, QPalette::ColorRole role) {
    return palette.color(enabled ? QPalette::Active : QPalette::Disabled, role).rgb();
}

} // namespace

void TQtWindow::ChildrenChanged() {
    if (FPaintedChildren) FPaintedChildren->Stale = true;
}

TQtPaintedChildren& TQtWindow::PaintedChildren() {
    if (!FPaintedChildren) FPaintedChildren = std::make_unique<TQtPaintedChildren>();
    TQtPaintedChildren& children = *FPaintedChildren;
    if (children.Stale) {
        children.Windows.clear();
        std::vector<QRect> rects;
        for (TQtWindow* child = FFirstChild; child; child = child->FNextSibling) {
            if (child->FWidget || !child->FVisible) continue;
            children.Windows.push_back(child);
            rects.push_back(child->FBounds);
        }
        children.Index.Assign(rects);
        children.Stale = false;
    }
    return children;
}

void TQtWindow::Paint(QPainter& painter, const QRegion& area) {
    PaintRects(painter, std::span<const QRect>(area.begin(), area.end()));
}

void TQtWindow::PaintRects(QPainter& painter, std::span<const QRect> area) {
    if (Detached() || area.empty()) return;
    if (FFirstChild == nullptr) {
        PaintOwn(painter, area);
        return;
    }
    // Child windows are opaque: what they cover is theirs to draw, as Qt leaves opaque child
    // widgets out of their parent's paint. The window's own part is what the index says they
    // leave of the area, inside its client area (its border is all its own). A paint may make
    // or destroy windows (those destroyed stay alive, detached, until the event is over): the
    // children the paint reaches are those there were when it began.
    TQtPaintedChildren& children = PaintedChildren();
    const QRect client = ClientRectInHost();
    const QPoint origin = client.topLeft();
    QRect reach;
    children.Own.clear();
    for (const QRect& part : area) {
        reach |= part;
        ForEachPieceOutside(part, client, [&](const QRect& ring) { children.Own.push_back(ring); });
        const std::size_t from = children.Own.size();
        children.Index.AddUncovered((part & client).translated(-origin), children.Meeting,
                                    children.Own);
        for (std::size_t i = from; i < children.Own.size(); ++i)
            children.Own[i].translate(origin);
    }
    children.Index.Meeting((reach & client).translated(-origin), children.Meeting);
    children.Reached.clear();
    for (const int i : children.Meeting)
        children.Reached.push_back(children.Windows[static_cast<std::size_t>(i)]);
    if (!children.Own.empty()) PaintOwn(painter, children.Own);
    if (Detached()) return;
    // Its own paint may have moved or hidden them.
    for (TQtWindow* child : children.Reached) {
        if (child->FParent != this || !child->FVisible || child->FWidget) continue;
        const QRect r = child->RectInHost() & client;
        children.Inside.clear();
        for (const QRect& part : area)
            if (const QRect inside = part & r; !inside.isEmpty()) children.Inside.push_back(inside);
        if (!children.Inside.empty()) child->PaintRects(painter, children.Inside);
    }
}

bool TQtWindow::EnsurePainted(double ratio, const QRect* part) {
    const QRect client = ClientRectInHost();
    const QSize surfaceSize(DeviceEdge(ratio, client.width()), DeviceEdge(ratio, client.height()));
    // A surface presented since the last WindowPaint, of the right size, is up to date:
    // painting it again is what the presentation asked for.
    if (!FNeedsPaint && FShown != nullptr && FShownSize == surfaceSize && FShownRatio == ratio)
        return false;
    FNeedsPaint = false;
    FInPaint = true;
    bool partial = false;
    {
        const TQtBackend::TPaintScope paint(FBackend);
        Send([&](IWindowEvents& events) {
            auto* parts = part ? dynamic_cast<IWindowPartPaint*>(&events) : nullptr;
            if (parts == nullptr) {
                events.WindowPaint();
                return;
            }
            const QRect local = part->translated(-client.topLeft());
            partial = parts->WindowPaintPart(
                {local.left(), local.top(), local.right() + 1, local.bottom() + 1});
        });
    }
    FInPaint = false;
    return partial;
}

void TQtWindow::PaintOwn(QPainter& painter, std::span<const QRect> own) {
    const QRect client = ClientRectInHost();
    // The class library's paint, in between, does not reach the painter.
    const TQtDirectTarget direct(painter);
    const TQtWindowHost* host = Host();
    const QPalette palette = host ? host->HostPalette() : QGuiApplication::palette();
    const auto paintBorder = [&] {
        if (!FBorder) return;
        const QRgb frame = PaletteColour(palette, FShowsEnabled, QPalette::WindowText);
        for (const QRect& part : own)
            ForEachPieceOutside(part, client,
                                [&](const QRect& ring) { FillPart(painter, direct, ring, frame); });
    };
    // A memo's client area is its editor's.
    if (FKind == TWindowKind::Memo) {
        paintBorder();
        return;
    }
    // The surface's pixels, the button face where it has none, and the caret, inside parts.
    const auto paintInside = [&](std::span<const QRect> parts) {
        if (client.isEmpty()) return;
        QRectF shown;
        if (FShown != nullptr && !FShownSize.isEmpty())
            shown = QRectF(client.topLeft(), QSizeF(FShownSize) / FShownRatio);
        const QRect shownPixels = shown.toAlignedRect();
        for (const QRect& part : parts) {
            const QRect inside = part & client;
            if (inside.isEmpty()) continue;
            if (!shown.isEmpty()) DrawSurface(painter, direct, shown, inside);
            // Whatever the surface does not cover (before the first presentation) is button face.
            if (!shown.contains(QRectF(inside)))
                ForEachPieceOutside(inside, shownPixels, [&](const QRect& rest) {
                    FillPart(painter, direct, rest,
                             PaletteColour(palette, FShowsEnabled, QPalette::Button));
                });
        }
        const TCaretState& caret = FBackend.Caret();
        if (caret.Owner == FId && caret.Visible && FBackend.CaretBlinkOn()) {
            const QRect caretRect = CaretRect(caret);
            bool inverting = false;
            for (const QRect& part : parts) {
                const QRect inverted = part & client & caretRect;
                if (inverted.isEmpty()) continue;
                if (!inverting) painter.setCompositionMode(QPainter::RasterOp_NotDestination);
                inverting = true;
                painter.fillRect(inverted, Qt::black);
            }
            // The windows drawn after this one write in place only under plain composition.
            if (inverting) painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        if (FShown != nullptr) LetShownGo();
    };
    // A large part of a large window is painted a band of rows at a time, each band's pixels
    // alone in the surface (WindowPartPaint_p.h): the window never holds more than a band. At
    // a ratio that does not put logical pixels on whole device pixels a band's edge would read
    // its neighbours' pixels; the window is then painted whole.
    QRect reach;
    for (const QRect& part : own)
        reach |= part & client;
    const double ratio = PixelRatio();
    const double pixels = static_cast<double>(client.width()) * reach.height() * ratio * ratio;
    const int bands =
        pixels <= kBandedFrom
            ? 1
            : std::min(kMaxOwnBands, static_cast<int>(std::ceil(pixels / kOwnBandPixels)));
    if (bands <= 1 || std::floor(ratio) != ratio) {
        EnsurePainted(ratio);
        // The paint may have let the window go.
        if (Detached()) return;
        paintBorder();
        paintInside(own);
        return;
    }
    const int rows = (reach.height() + bands - 1) / bands;
    std::vector<QRect> parts;
    for (int y = reach.top(); y <= reach.bottom(); y += rows) {
        const QRect band(client.left(), y, client.width(), std::min(rows, reach.bottom() + 1 - y));
        parts.clear();
        for (const QRect& part : own)
            if (const QRect r = part & band; !r.isEmpty()) parts.push_back(r);
        if (parts.empty()) continue;
        const bool partial = EnsurePainted(ratio, &band);
        if (Detached()) return;
        paintInside(parts);
        // A surface that holds one band is shown nowhere else.
        if (partial && FShown != nullptr) FNeedsPaint = true;
    }
    paintBorder();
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

void TQtWindow::DrawSurface(QPainter& painter, const TQtDirectTarget& direct, const QRectF& shown,
                            const QRect& part) const {
    if (!DrawSurfaceInPlace(direct, shown, part)) DrawSurfaceInBands(painter, shown, part);
}

bool TQtWindow::DrawSurfaceInPlace(const TQtDirectTarget& direct, const QRectF& shown,
                                   const QRect& part) const {
    // Qt's backing store is such an image, and a window at a whole-pixel place is painted into
    // it one device pixel for one surface pixel: the surface's pixels go straight in, inside the
    // clip Qt set for this paint, with no band and no second copy.
    if (direct.Image == nullptr) return false;
    const QTransform& toDevice = direct.ToDevice;
    if (toDevice.m11() != FShownRatio || toDevice.m22() != FShownRatio) return false;
    const QRectF target = QRectF(part) & shown;
    const QRectF onDevice = toDevice.mapRect(target);
    // Nothing of it lies in the image (a widget placed far off, where its device coordinates
    // would not even fit an int): there is nothing to write. Otherwise the coordinates lie
    // within a surface's size of the image, and convert.
    if (!onDevice.intersects(QRectF(direct.Image->rect()))) return true;
    const QRectF source = SurfacePixelsUnder(target, shown);
    if (!IsWholeRect(onDevice) || !IsWholeRect(source)) return false;
    const QRect deviceRect = onDevice.toRect();
    const QRect sourceRect = source.toRect();
    if (deviceRect.size() != sourceRect.size() ||
        !QRect(QPoint(0, 0), FShownSize).contains(sourceRect))
        return false;
    const QPoint shift = sourceRect.topLeft() - deviceRect.topLeft();
    direct.ForEachClipped(deviceRect, [&](const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb* const to = direct.Row(y) + r.left();
            // A row only filled (a form's background between its child windows) is filled in,
            // its pixels neither read nor ever written.
            if (const std::optional<TPixel> fill = FShown->RowFill(y + shift.y())) {
                FillOpaque(*fill, to, r.width());
            } else {
                CopyOpaque(ShownPixels(r.left() + shift.x(), y + shift.y()), to, r.width());
            }
        }
    });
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
