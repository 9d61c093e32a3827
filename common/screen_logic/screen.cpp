/*
 * Derives twips-based layout figures from a device size and DPI: whole twips per pixel as 1440/dpi
 * rounded half to even, and layout pixels as the exact twips divided by that whole number. A DPI
 * of zero or less, or a result beyond 32 bits, throws.
 */
#include "screen_logic/screen.h"

#include <limits>
#include <stdexcept>

namespace mb {
namespace {

std::int64_t HalfEven(std::int64_t numerator, std::int64_t denominator) {
    if (denominator <= 0) throw std::invalid_argument("denominator");
    std::int64_t q = numerator / denominator, r = numerator % denominator;
    if (r < 0) {
        --q;
        r += denominator;
    }
    // Ties go to the even quotient, so 5/2 gives 2 and 7/2 gives 4; the floor correction above
    // lets a negative numerator round the same way.
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) ++q;
    return q;
}

std::int32_t Checked32(std::int64_t v) {
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("screen size");
    return static_cast<std::int32_t>(v);
}

int ValidDpi(std::int32_t dpi) {
    if (dpi <= 0) throw std::invalid_argument("dpi");
    return dpi;
}

}  // namespace

int TwipsPerPixel(int dpi) { return static_cast<int>(HalfEven(1440, ValidDpi(dpi))); }

Screen ScreenFrom(std::int32_t devicePixelsWidth, std::int32_t devicePixelsHeight, std::int32_t dpiX,
                  std::int32_t dpiY) {
    Screen s;
    s.dpiX = ValidDpi(dpiX);
    s.dpiY = ValidDpi(dpiY);
    s.twipsPerPixelX = TwipsPerPixel(dpiX);
    s.twipsPerPixelY = TwipsPerPixel(dpiY);
    s.primary = {0, 0, devicePixelsWidth, devicePixelsHeight};
    s.monitors = {s.primary};
    s.workAreas = {s.primary};
    return s;
}

LayoutSize LayoutPixels(const Screen& s) {
    // At dpi 168 a 1366-pixel width is 11709 twips, which at 9 twips per pixel gives 1301 layout
    // pixels.
    const std::int64_t twipsW = HalfEven(std::int64_t{s.primary.Width()} * 1440, s.dpiX);
    const std::int64_t twipsH = HalfEven(std::int64_t{s.primary.Height()} * 1440, s.dpiY);
    return {Checked32(twipsW / s.twipsPerPixelX), Checked32(twipsH / s.twipsPerPixelY)};
}

}  // namespace mb
