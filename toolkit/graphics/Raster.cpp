// SPDX-License-Identifier: MIT
#include "Raster_p.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace fxd {

namespace {

int PenWidth(const TDevicePen& pen) {
    return std::max(pen.Width, 1);
}

// One pixel of a path, widened to the pen's square.
TRect Stamp(TPixelImage& image, long long x, long long y, int width, TPixel pixel) {
    if (width == 1) {
        if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return {};
        image.SetPixel(int(x), int(y), pixel);
        return {int(x), int(y), int(x) + 1, int(y) + 1};
    }
    const long long l = x - width / 2;
    const long long t = y - width / 2;
    return image.Fill(ClipToImage(image, l, t, l + width, t + width), pixel);
}

} // namespace

// The one-pixel path from (x0, y0) to (x1, y1) without (x1, y1). Step t along the major axis
// puts the minor coordinate at t * minor / major rounded to nearest (halves away from the
// start), computed directly per step, so only the steps that can reach the image are visited.
TRect RasterLine(TPixelImage& image, int x0, int y0, int x1, int y1, const TDevicePen& pen,
                 double scale) {
    if (pen.Style == PS_NULL) return {};
    const long long dx = static_cast<long long>(x1) - x0;
    const long long dy = static_cast<long long>(y1) - y0;
    const long long adx = std::llabs(dx);
    const long long ady = std::llabs(dy);
    const bool xMajor = adx >= ady;
    const long long major = xMajor ? adx : ady;
    const long long minor = xMajor ? ady : adx;
    if (major == 0) return {};
    const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long start = xMajor ? x0 : y0;
    const long long minorStart = xMajor ? y0 : x0;
    const long long extent = xMajor ? image.Width() : image.Height();
    const int width = PenWidth(pen);
    const TPixel pixel = PixelOf(pen.Color);
    // Above ratio 1 each step is one target pixel along the path and the pen's width times the
    // ratio across it, so the line is as smooth as the target allows.
    const bool scaled = scale != 1;
    const long long across = std::max(1LL, std::llround(width * scale));
    const long long acrossFrom = std::llround((width / 2) * scale);

    // Steps whose major coordinate (widened by the pen) can fall inside the image.
    long long first = 0;
    long long last = major - 1;
    const long long lo = -std::max<long long>(width, across);
    const long long hi = extent + std::max<long long>(width, across);
    if (sMajor > 0) {
        first = std::max(first, lo - start);
        last = std::min(last, hi - 1 - start);
    } else {
        first = std::max(first, start - (hi - 1));
        last = std::min(last, start - lo);
    }

    TRect touched;
    for (long long t = first; t <= last; ++t) {
        const long long m = (2 * t * minor + major) / (2 * major);
        const long long a = start + sMajor * t;
        const long long b = minorStart + sMinor * m;
        TRect r;
        if (scaled) {
            const long long from = b - acrossFrom;
            r = xMajor ? image.Fill(ClipToImage(image, a, from, a + 1, from + across), pixel)
                       : image.Fill(ClipToImage(image, from, a, from + across, a + 1), pixel);
        } else {
            r = xMajor ? Stamp(image, a, b, width, pixel) : Stamp(image, b, a, width, pixel);
        }
        touched = UnionRect(touched, r);
    }
    return touched;
}

namespace {

// The pen's squares on the pixels from (x0, y0) to (x1, y1), both included, along one row or one
// column: a single block, placed through map.
TRect PenRun(TPixelImage& image, const TDeviceMap& map, long long x0, long long y0, long long x1,
             long long y1, const TDevicePen& pen) {
    const int width = PenWidth(pen);
    const long long a = width / 2;
    const long long l = std::min(x0, x1) - a;
    const long long t = std::min(y0, y1) - a;
    const long long r = std::max(x0, x1) - a + width;
    const long long b = std::max(y0, y1) - a + width;
    const TRect part = ClipToImage(image, map.X(l), map.Y(t), map.X(r), map.Y(b));
    return image.Fill(part, PixelOf(pen.Color));
}

} // namespace

TRect RasterPenLine(TPixelImage& image, const TDeviceMap& map, int x0, int y0, int x1, int y1,
                    const TDevicePen& pen) {
    const auto at = [](long long v) { return static_cast<int>(v); };
    const bool straight = x0 == x1 || y0 == y1;
    if (map.Scale == 1 || !straight)
        return RasterLine(image, at(map.X(x0)), at(map.Y(y0)), at(map.X(x1)), at(map.Y(y1)), pen,
                          map.Scale);
    if (pen.Style == PS_NULL || (x0 == x1 && y0 == y1)) return {};
    // The pixels the path covers, its end left out.
    const long long step = x0 == x1 ? (y1 > y0 ? 1 : -1) : (x1 > x0 ? 1 : -1);
    const long long lastX = x0 == x1 ? x0 : x1 - step;
    const long long lastY = x0 == x1 ? y1 - step : y0;
    return PenRun(image, map, x0, y0, lastX, lastY, pen);
}

// The outline of [l, r) x [t, b): its outermost pixels, each widened to the pen's square.
TRect RasterFrame(TPixelImage& image, const TDeviceMap& map, int l, int t, int r, int b,
                  const TDevicePen& pen) {
    if (pen.Style == PS_NULL || r <= l || b <= t) return {};
    TRect touched;
    touched = UnionRect(touched, PenRun(image, map, l, t, r - 1, t, pen));         // top
    touched = UnionRect(touched, PenRun(image, map, l, b - 1, r - 1, b - 1, pen)); // bottom
    touched = UnionRect(touched, PenRun(image, map, l, t, l, b - 1, pen));         // left
    touched = UnionRect(touched, PenRun(image, map, r - 1, t, r - 1, b - 1, pen)); // right
    return touched;
}

// Fills the pixels (x, y) whose position lies inside the polygon by the alternate rule. An edge
// counts on a row y when y is in [its lower y, its upper y); a span [xa, xb) takes the pixels
// from ceil(xa) up to but not including ceil(xb). The outline drawn afterwards covers the edges.
TRect RasterPolygonFill(TPixelImage& image, std::span<const TPoint> points, TPixel pixel) {
    if (points.size() < 3 || image.Empty()) return {};
    long long minY = points[0].Y;
    long long maxY = points[0].Y;
    for (const TPoint& p : points) {
        minY = std::min<long long>(minY, p.Y);
        maxY = std::max<long long>(maxY, p.Y);
    }
    minY = std::max<long long>(minY, 0);
    maxY = std::min<long long>(maxY, image.Height() - 1);

    // ceil(n / d) for d > 0.
    auto ceilDiv = [](long long n, long long d) {
        const long long q = n / d;
        return (n % d != 0 && n > 0) ? q + 1 : q;
    };

    TRect touched;
    std::vector<long long> xs;
    for (long long y = minY; y <= maxY; ++y) {
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TPoint& p = points[i];
            const TPoint& q = points[(i + 1) % points.size()];
            if (p.Y == q.Y) continue;
            const TPoint& lo = p.Y < q.Y ? p : q;
            const TPoint& hi = p.Y < q.Y ? q : p;
            if (y < lo.Y || y >= hi.Y) continue;
            // x = lo.X + (y - lo.Y) * (hi.X - lo.X) / (hi.Y - lo.Y), kept as the pixel column
            // ceil(x) so the comparison stays exact.
            const long long num = (y - lo.Y) * (static_cast<long long>(hi.X) - lo.X);
            const long long den = static_cast<long long>(hi.Y) - lo.Y;
            xs.push_back(lo.X + ceilDiv(num, den));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            const TRect span = ClipToImage(image, xs[i], y, xs[i + 1], y + 1);
            touched = UnionRect(touched, image.Fill(span, pixel));
        }
    }
    return touched;
}

} // namespace fxd
