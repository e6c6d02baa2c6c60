#pragma once
// Rasterising on a plain image for the device contexts: lines, rectangle frames and polygon
// fills, each clipped to the image and answering the part of it touched. Private to the
// graphics sub-library.
#include <span>

#include "fixadial/graphics/DeviceContext.h"

namespace fxd {

// The one-pixel path from (x0, y0) to (x1, y1) without (x1, y1), each pixel widened to the
// pen's square. Step t along the major axis puts the minor coordinate at t * minor / major
// rounded to nearest (halves away from the start).
TRect RasterLine(TPixelImage& image, int x0, int y0, int x1, int y1, const TDevicePen& pen);
// The outline of [l, r) x [t, b): its outermost pixels, each widened to the pen's square.
TRect RasterFrame(TPixelImage& image, int l, int t, int r, int b, const TDevicePen& pen);
// Fills the pixels whose position lies inside the polygon by the alternate rule.
TRect RasterPolygonFill(TPixelImage& image, std::span<const TPoint> points, TPixel pixel);

} // namespace fxd
