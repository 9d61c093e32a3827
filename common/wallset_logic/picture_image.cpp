/*
 * Turns a decoded top-down BGR picture into a 24-bit, bottom-up Windows bitmap file. BmpFileSize
 * validates the picture and computes the size. WriteBmp writes the 14 + 40 header bytes, then the
 * rows from last to first, each padded to a 4-byte stride, and hands the bytes to a callback in
 * pieces. EncodeBmp collects every piece into one string by passing an unbounded chunk.
 */
#include "wallset_logic/picture_image.h"

#include "wallset_logic/wallset_geometry.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace mb {

namespace {

void Put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::uint32_t PictureImage::Pixel(std::int32_t x, std::int32_t y) const {
    // Index of the blue byte; at() throws std::out_of_range once the index passes the end of bgr.
    std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return static_cast<std::uint32_t>(bgr.at(at + 2)) << 16 | static_cast<std::uint32_t>(bgr.at(at + 1)) << 8 |
           bgr.at(at);
}

std::int32_t PixelsToHimetric(std::int32_t pixels, std::int32_t dpi) {
    // For example, 100 pixels at 96 DPI gives 254000 / 96 = 2645.83, which rounds to 2646.
    return static_cast<std::int32_t>(wallset::RoundHalfEven(std::int64_t{pixels} * 2540, dpi));
}

namespace {

constexpr std::uint32_t kHeaders = 14 + 40;

std::uint64_t Stride(const PictureImage& picture) {
    // Row bytes rounded up to a multiple of 4: a width of 5 gives 15 bytes, and (15 + 3) / 4 * 4 =
    // 16.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(picture.width)) * 3 + 3) / 4 * 4;
}

}  // namespace

std::uint64_t BmpFileSize(const PictureImage& picture) {
    const std::uint64_t w = static_cast<std::uint32_t>(picture.width), h = static_cast<std::uint32_t>(picture.height);
    // Also rejects a buffer whose length differs from width * height * 3, before any byte is
    // written.
    if (picture.width <= 0 || picture.height <= 0 || picture.bgr.size() != w * h * 3)
        throw std::invalid_argument("picture without pixels");
    const std::uint64_t size = kHeaders + Stride(picture) * h;
    if (size > 0xFFFFFFFFu) throw std::length_error("picture too large for a bitmap file");
    return size;
}

void WriteBmp(const PictureImage& picture, const std::function<void(std::string_view)>& write, std::size_t chunk) {
    const std::uint64_t fileSize = BmpFileSize(picture);
    const std::uint64_t w = static_cast<std::uint32_t>(picture.width), h = static_cast<std::uint32_t>(picture.height);
    const std::uint64_t stride = Stride(picture);
    const std::uint64_t imageSize = stride * h;
    const std::uint32_t headers = kHeaders;

    std::string out;
    // Reserves at most one piece: the whole file if it is smaller, otherwise the chunk, or one
    // full row when a row is longer than the chunk.
    out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, std::max<std::uint64_t>(chunk, stride))));
    out += "BM";
    Put32(out, static_cast<std::uint32_t>(fileSize));
    Put32(out, 0);
    Put32(out, headers);
    Put32(out, 40);  // BITMAPINFOHEADER
    Put32(out, static_cast<std::uint32_t>(w));
    Put32(out, static_cast<std::uint32_t>(h));  // positive: bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // BI_RGB
    Put32(out, static_cast<std::uint32_t>(imageSize));
    Put32(out, 3780);  // 96 DPI
    Put32(out, 3780);
    Put32(out, 0);
    Put32(out, 0);
    // Zero bytes that pad each row from w * 3 to the stride.
    const std::string padding(stride - w * 3, '\0');
    // Last row first, because the positive height in the header means bottom-up rows.
    for (std::uint64_t row = h; row-- > 0;) {
        // Flushes before a row would push the piece past the chunk; the emptiness check stops a
        // row longer than the chunk from producing an empty piece, so such a row goes out alone.
        if (!out.empty() && out.size() + stride > chunk) {
            write(out);
            out.clear();
        }
        const auto* from = picture.bgr.data() + row * w * 3;
        out.append(reinterpret_cast<const char*>(from), w * 3);
        out += padding;
    }
    // The final piece is always handed over and holds at least the last row.
    write(out);
}

std::string EncodeBmp(const PictureImage& picture) {
    std::string file;
    WriteBmp(
        picture, [&](std::string_view piece) { file += piece; }, std::numeric_limits<std::size_t>::max());
    return file;
}

}  // namespace mb
