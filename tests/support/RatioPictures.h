// SPDX-License-Identifier: MIT
#pragma once
// Pictures at a device pixel ratio: the logical picture enlarged as a screen of that ratio
// would show it if nothing were drawn at the screen's own resolution, and a measure of detail
// finer than a logical pixel.
#include <functional>

#include "fixadial/graphics/DeviceContext.h"

// Each logical pixel filling the target pixels it covers at the ratio.
inline fxd::TPixelImage Enlarged(const fxd::TPixelImage& logical, double scale) {
    using fxd::DeviceEdge;
    fxd::TPixelImage out(DeviceEdge(scale, logical.Width()), DeviceEdge(scale, logical.Height()));
    for (int y = 0; y < logical.Height(); ++y)
        for (int x = 0; x < logical.Width(); ++x)
            out.Fill(fxd::TRect{DeviceEdge(scale, x), DeviceEdge(scale, y),
                                DeviceEdge(scale, x + 1), DeviceEdge(scale, y + 1)},
                     logical.Pixel(x, y));
    return out;
}

// The aligned 2 x 2 blocks of [left, right) x [top, bottom) in a ratio-2 picture whose pixels
// are not all alike: an enlarged ratio-1 picture has none. pixel(x, y) reads the picture.
inline int MixedBlocks(const std::function<unsigned(int x, int y)>& pixel, int left, int top,
                       int right, int bottom) {
    int mixed = 0;
    for (int y = top & ~1; y + 1 < bottom; y += 2)
        for (int x = left & ~1; x + 1 < right; x += 2) {
            const unsigned p = pixel(x, y);
            if (pixel(x + 1, y) != p || pixel(x, y + 1) != p || pixel(x + 1, y + 1) != p) ++mixed;
        }
    return mixed;
}

inline int MixedBlocks(const fxd::TPixelImage& image, const fxd::TRect& area) {
    return MixedBlocks([&](int x, int y) { return image.Pixel(x, y); }, area.Left, area.Top,
                       area.Right, area.Bottom);
}

// What a logical width x height picture drawn by draw looks like at a ratio, on background.
inline fxd::TPixelImage DrawnAt(double scale, int width, int height, fxd::TPixel background,
                                const std::function<void(fxd::TDeviceContext&)>& draw) {
    fxd::TPixelImage image(fxd::DeviceEdge(scale, width), fxd::DeviceEdge(scale, height),
                           background);
    auto dc = fxd::CreateSurfaceDC(image);
    fxd::SetDeviceScale(*dc, scale);
    draw(*dc);
    dc.reset();
    return image;
}
