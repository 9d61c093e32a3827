#pragma once
// A decoded picture as the wallpaper setter uses it, and its bitmap file form.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mb {

struct PictureImage {
    std::int32_t width = 0;  // pixels
    std::int32_t height = 0;
    std::int32_t himetricWidth = 0;  // hundredths of a millimetre, at the screen's DPI
    std::int32_t himetricHeight = 0;
    std::vector<std::uint8_t> bgr;  // top-down rows of width * 3 bytes, blue first, no padding

    // Blue, green, red of one pixel packed as 0xRRGGBB.
    std::uint32_t Pixel(std::int32_t x, std::int32_t y) const;
};

// Pixels to hundredths of a millimetre at `dpi`, rounded.
std::int32_t PixelsToHimetric(std::int32_t pixels, std::int32_t dpi);

// A Windows bitmap file of 24 bits per pixel (bottom-up rows padded to 4 bytes).
// std::invalid_argument for a picture without pixels, std::length_error for one too
// large for the format.
std::string EncodeBmp(const PictureImage& picture);
// The size of that file; throws as EncodeBmp.
std::uint64_t BmpFileSize(const PictureImage& picture);
// The same file handed to `write` in pieces, in file order, each of at most `chunk`
// bytes unless one row is longer: a large picture goes to its file without a second
// copy of it in memory. Throws as EncodeBmp, before anything is handed over.
void WriteBmp(const PictureImage& picture, const std::function<void(std::string_view)>& write,
              std::size_t chunk = std::size_t{1} << 20);

}  // namespace mb
