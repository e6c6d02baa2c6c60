// SPDX-License-Identifier: MIT
#pragma once
// Rasterising on a plain image for the device contexts: lines, rectangle frames and polygon
// fills, each clipped to the image and answering the part of it touched. Private to the
// graphics sub-library.
#include <algorithm>
#include <cmath>
#include <span>

#include "fixadial/graphics/DeviceContext.h"

namespace fxd {

// Where logical coordinates land on a target: the viewport origin is added, then the device
// pixel ratio multiplies, so logical pixel x spans target pixels [Edge(x), Edge(x + 1)). At
// ratio 1 a logical pixel is a target pixel. Coordinates are within kMaxCoordinate and the
// ratio small, so results stay inside int.
struct TDeviceMap {
    long long OriginX = 0;
    long long OriginY = 0;
    double Scale = 1;

    long long Edge(long long v) const {
        if (Scale == 1) return v;
        // Kept inside what a long long holds, whatever v is.
        const double edge = std::floor(static_cast<double>(v) * Scale + 0.5);
        return static_cast<long long>(std::clamp(edge, -0x1p62, 0x1p62));
    }
    long long X(long long x) const { return Edge(x + OriginX); }
    long long Y(long long y) const { return Edge(y + OriginY); }
};

// The one-pixel path from target pixel (x0, y0) to (x1, y1) without (x1, y1), each pixel widened
// to the pen's square. Step t along the major axis puts the minor coordinate at t * minor /
// major rounded to nearest (halves away from the start). At a ratio other than 1 the path is a
// line of the target's own resolution, as thick across as the pen's width times the ratio.
TRect RasterLine(TPixelImage& image, int x0, int y0, int x1, int y1, const TDevicePen& pen,
                 double scale = 1);
// The pen's line from logical (x0, y0) to (x1, y1) without its end, placed through map: at
// ratio 1 RasterLine's path; above it a straight line covers exactly the target pixels of the
// logical pixels it covers, and a slanted one is RasterLine's path at the target's resolution.
TRect RasterPenLine(TPixelImage& image, const TDeviceMap& map, int x0, int y0, int x1, int y1,
                    const TDevicePen& pen);
// The outline of logical [l, r) x [t, b): its outermost pixels, each widened to the pen's square,
// placed on the target through map.
TRect RasterFrame(TPixelImage& image, const TDeviceMap& map, int l, int t, int r, int b,
                  const TDevicePen& pen);
// Fills the pixels whose position lies inside the polygon by the alternate rule.
TRect RasterPolygonFill(TPixelImage& image, std::span<const TPoint> points, TPixel pixel);

} // namespace fxd
