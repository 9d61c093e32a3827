#pragma once
// The screen as the suite's twips-based layouts see it: the system's DPI, whole twips
// per pixel, the primary screen and every monitor. Measured once by the Windows side.
#include <cstdint>
#include <vector>

namespace mb {

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PixelRect&) const = default;
};

struct Screen {
    int dpiX = 96;
    int dpiY = 96;
    int twipsPerPixelX = 15;             // 1440 / dpi to the nearest whole number
    int twipsPerPixelY = 15;
    PixelRect primary;                   // device pixels; windows are centred on it
    std::vector<PixelRect> monitors;     // every monitor, primary included
    std::vector<PixelRect> workAreas;    // each monitor's, in the same order
};

// Whole twips per pixel at `dpi`: 1440 / dpi to the nearest whole number.
int TwipsPerPixel(int dpi);

// A screen of that device size at that DPI, the primary its only monitor.
Screen ScreenFrom(std::int32_t devicePixelsWidth, std::int32_t devicePixelsHeight, std::int32_t dpiX,
                  std::int32_t dpiY);

// The screen's size in whole layout pixels: its twips (device pixels times the exact
// 1440 / dpi) divided by the whole twips per pixel, the remainder dropped. At a DPI that
// does not divide 1440 this differs from the device pixels.
struct LayoutSize {
    std::int32_t width = 0, height = 0;
};
LayoutSize LayoutPixels(const Screen& screen);

}  // namespace mb
