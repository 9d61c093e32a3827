// The wallpaper setter's arithmetic and the data it writes.
#include "wallset_logic/picture_image.h"
#include "wallset_logic/wallset_geometry.h"
#include "wallset_logic/wallset_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace mb::wallset {
namespace {

// RoundHalfEven(n, d) rounds n/d to the nearest integer and sends exact halves to the even
// neighbour: 5/2 = 2.5 gives 2 and 7/2 = 3.5 gives 4. A negative divisor flips the sign, so 10/-4
// = -2.5 gives -2.
TEST(WallSetRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        std::int64_t n, d, want;
    } cases[] = {
        {5, 2, 2}, {7, 2, 4}, {-5, 2, -2}, {-7, 2, -4}, {9, 4, 2}, {11, 4, 3}, {10, -4, -2}, {1, 3, 0}, {2, 3, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.n, c.d), c.want) << c.n << "/" << c.d;
}

// Himetric units are hundredths of a millimetre. With 1440 twips to the inch over 2540 himetric,
// each one is 0.567 twips, so 5000 becomes 2835 twips. At 96 dpi, which is 15 twips to the pixel,
// that is 189 pixels.
TEST(WallSetPicture, HimetricToTwipsAndPixels) {
    struct Case {
        std::int32_t himetric, twips, pixels;
    } cases[] = {
        {5000, 2835, 189},                     // 2835 / 15 = 189
        {500, 284, 19},                        // 283.5 -> 284 (even); 18.93 -> 19
        {1500, 850, 57},                       // 850.5 -> 850 (even); 56.67 -> 57
        {0, 0, 0},         {8467, 4801, 320},  // a 320-pixel picture at 96 DPI
    };
    for (const auto& c : cases) {
        Placement p(ScreenFrom(1024, 768, 96, 96));
        p.PictureSize(c.himetric, c.himetric);
        EXPECT_EQ(p.TwipsWidth(), c.twips) << c.himetric;
        EXPECT_EQ(p.TwipsHeight(), c.twips) << c.himetric;
        EXPECT_EQ(p.PixelsWidth(), c.pixels) << c.himetric;
        EXPECT_EQ(p.PixelsHeight(), c.pixels) << c.himetric;
    }
    Placement p(ScreenFrom(1024, 768, 96, 96));
    p.Align(5);
    p.PictureSize(5000, 5000);  // the picture alone does not move the origin
    // 26 is the default left margin of 25 plus one, computed when Align(5) was written; the later
    // size change leaves it in place.
    EXPECT_EQ(p.CurrentX(), 26);
}

// At 110 dpi, 1280 pixels are 1280 * 1440 / 110 = 16756 twips. Divided by the whole 13 twips per
// pixel, the remainder dropped, that gives 1288 layout pixels. The height works the same way:
// 13405 twips give 1031.
TEST(WallSetScreen, PixelsFromTwips) {
    struct Case {
        std::int32_t w, h, dpi, tpp, pw, ph;
    } cases[] = {
        {1024, 768, 96, 15, 1024, 768},
        {1920, 1080, 120, 12, 1920, 1080},
        {1280, 1024, 110, 13, 1288, 1031},  // 13.09 twips per pixel rounds to 13
    };
    for (const auto& c : cases) {
        Screen s = ScreenFrom(c.w, c.h, c.dpi, c.dpi);
        EXPECT_EQ(s.twipsPerPixelX, c.tpp);
        EXPECT_EQ(s.twipsPerPixelY, c.tpp);
        EXPECT_EQ(LayoutPixels(s).width, c.pw) << c.dpi;
        EXPECT_EQ(LayoutPixels(s).height, c.ph) << c.dpi;
    }
}

// A 1024 x 768 screen and a 200 x 100 picture (3000 x 1500 twips), default margins 25.
Placement Picture200x100() {
    Placement p(ScreenFrom(1024, 768, 96, 96));
    p.PictureSize(5291, 2646);  // 3000 and 1500 twips (5291 * 0.567 = 2999.997)
    // Because these checks run inside the helper, every test built on it also fails at the source
    // if the conversion drifts.
    EXPECT_EQ(p.PixelsWidth(), 200);
    EXPECT_EQ(p.PixelsHeight(), 100);
    return p;
}

// With a 200 x 100 picture on 1024 x 768 and margins of 25, the left and top edges land at 25 + 1
// = 26. The right edge lands at 1024 - 200 - 25 = 799 and the bottom at 768 - 100 - 25 = 643.
// Codes 0 to 8 set both coordinates; code 0 sets both to 0.
TEST(WallSetAlign, TableOfPlacements) {
    struct Case {
        std::int16_t align;
        std::int32_t x, y;
    } cases[] = {
        {0, 0, 0},    {1, 0, 26},   {2, 0, 643},   {3, 26, 0},  {4, 799, 0},  {5, 26, 26},
        {6, 26, 643}, {7, 799, 26}, {8, 799, 643}, {9, -5, -6}, {-1, -5, -6},  // other codes leave the position as it
                                                                               // was
    };
    for (const auto& c : cases) {
        Placement p = Picture200x100();
        EXPECT_EQ(p.Align(), 7);
        EXPECT_EQ(p.CurrentX(), 0);  // nothing computed until Align is written
        // The position is set to -5, -6 first, so codes outside 0 to 8, which leave it untouched,
        // show through in the result.
        p.CurrentX(-5);
        p.CurrentY(-6);
        p.Align(c.align);
        EXPECT_EQ(p.Align(), c.align);
        EXPECT_EQ(p.CurrentX(), c.x) << "Align " << c.align;
        EXPECT_EQ(p.CurrentY(), c.y) << "Align " << c.align;
    }
}

TEST(WallSetAlign, MarginsTopLeftPlusOneBottomRightAsGiven) {
    Placement p = Picture200x100();
    // The expected values show the index order: 1 is the top margin, 2 the bottom, 3 the left and
    // 4 the right. Align 5 then gives 30 + 1 = 31 across and 10 + 1 = 11 down.
    p.IndentSpace(1, 10);
    p.IndentSpace(2, 20);
    p.IndentSpace(3, 30);
    p.IndentSpace(4, 40);
    p.IndentSpace(0, 999);  // read by nothing
    p.Align(5);
    EXPECT_EQ(p.CurrentX(), 31);
    EXPECT_EQ(p.CurrentY(), 11);
    p.Align(8);
    EXPECT_EQ(p.CurrentX(), 1024 - 200 - 40);
    EXPECT_EQ(p.CurrentY(), 768 - 100 - 20);
    EXPECT_EQ(p.IndentSpace(0), 999);
}

TEST(WallSetAlign, IndentSpaceOutsideZeroToFourIsAnIndexError) {
    Placement p = Picture200x100();
    for (std::int16_t bad : {std::int16_t{-1}, std::int16_t{5}}) {
        // Reads and writes are refused alike for an index just below or just above 0 to 4.
        EXPECT_THROW(p.IndentSpace(bad), std::out_of_range);
        EXPECT_THROW(p.IndentSpace(bad, 1), std::out_of_range);
    }
    // The refused writes of 1 have not landed in a neighbouring slot: index 4 keeps its default of
    // 25.
    EXPECT_EQ(p.IndentSpace(4), 25);
}

TEST(WallSetAlign, PositionBeyond32BitsIsAnOverflow) {
    Placement p = Picture200x100();
    p.IndentSpace(4, INT32_MIN);
    // With the right margin at INT32_MIN, Align 4 computes 1024 - 200 - INT32_MIN. That is past
    // INT32_MAX, so it throws instead of wrapping.
    EXPECT_THROW(p.Align(4), std::overflow_error);
}

TEST(WallSetCurrentWall, TextsFromTheDesktop) {
    struct Case {
        const char* x;
        const char* y;
        const char* tile;
        std::int32_t wantX, wantY;
        std::int16_t wantTile;
    } cases[] = {
        {"12", "34", "1", 12, 34, 1},     {"", "", "", 0, 0, 9},  // missing values: origin 0, tiling as before
        {"abc", "1x", "z", 0, 0, 9},      {" 2.5 ", "3.5", "0.5", 2, 4, 0},  // halves to even
        {"-2.5", "1e2", "2", -2, 100, 2},
    };
    for (const auto& c : cases) {
        // The last argument is the tiling kept when the desktop's text is not a number. Empty text
        // and "z" both give 9, while the coordinates fall back to 0. Blanks around a number,
        // decimals and exponents are accepted, and halves round to the even neighbour.
        CurrentWall w = ParseCurrentWall("C:\\pics\\sea.bmp", c.x, c.y, c.tile, 9);
        EXPECT_EQ(w.name, "C:\\pics\\sea.bmp");
        EXPECT_EQ(w.x, c.wantX) << c.x;
        EXPECT_EQ(w.y, c.wantY) << c.y;
        EXPECT_EQ(w.tiling, c.wantTile) << c.tile;
    }
}

TEST(WallSetCurrentWall, NumbersTooLargeAreOverflows) {
    // 2147483648 is one past INT32_MAX and -2147483649 is one below INT32_MIN. 32768 is one past
    // the 16-bit tiling's range, and 1e400 is written as a number but cannot fit. The final line
    // shows that the exact limits themselves are accepted.
    EXPECT_THROW(ParseCurrentWall("", "2147483648", "0", "0", 0), std::overflow_error);
    EXPECT_THROW(ParseCurrentWall("", "0", "-2147483649", "0", 0), std::overflow_error);
    EXPECT_THROW(ParseCurrentWall("", "0", "0", "32768", 0), std::overflow_error);
    EXPECT_THROW(ParseCurrentWall("", "1e400", "0", "0", 0), std::overflow_error);
    EXPECT_EQ(ParseCurrentWall("", "2147483647", "-2147483648", "-32768", 0).tiling, -32768);
}

TEST(WallSetSavedSettings, OwnBitmapByFileNameIgnoringCase) {
    struct Case {
        const char* existing;
        bool own;
    } cases[] = {
        {"Murabell.bmp", true}, {"MURABELL.BMP", true},      {"murabell.bmp", true},
        {"sea.bmp", false},     {"Murabell.bmp.jpg", false}, {"", false},
        {"Murabell", false},
    };
    // Only the given name plus ".bmp", in any case, counts as the program's bitmap. An extra
    // extension, a missing ".bmp" or an empty name does not.
    for (const auto& c : cases) EXPECT_EQ(IsOwnBitmap(c.existing, "Murabell"), c.own) << c.existing;
    EXPECT_EQ(LastPathPart("C:\\Users\\a\\AppData\\Local\\x\\Murabell.bmp"), "Murabell.bmp");
}

TEST(WallSetSavedSettings, OwnWallpaperEvenWhenOurBitmapIsGone) {
    struct Case {
        const char* path;
        const char* existing;
        bool own;
    } cases[] = {
        {"C:\\WINDOWS\\Murabell.bmp", "Murabell.bmp", true},
        {"C:\\WINDOWS\\MURABE~1.BMP", "Murabell.bmp", true},  // short path, long name on disk
        {"C:\\WINDOWS\\Murabell.bmp", "", true},              // deleted: still ours, the saved one stays
        {"C:\\pics\\sea.bmp", "sea.bmp", false},
        {"C:\\pics\\gone.bmp", "", false},
        {"", "", false},  // no wallpaper
    };
    // A short path such as MURABE~1.BMP is recognised through the long name given for the file on
    // disk. A path that names the bitmap still counts when that name is empty, and an empty path
    // never does.
    for (const auto& c : cases) EXPECT_EQ(IsOwnWallpaper(c.path, c.existing, "Murabell"), c.own) << c.path;
    EXPECT_EQ(LastPathPart("Murabell.bmp"), "Murabell.bmp");
}

TEST(WallSetSavedSettings, WrittenUnderTheLowerCaseNameInOrder) {
    // The fields are, in order, the file name, the x and y origin, the tiling and the style.
    // Numbers are written as decimal text under a key built from the name in lower case.
    CurrentWall w{"C:\\pics\\sea.bmp", 3, -4, 2, "10"};
    std::string key = "Software\\VB and VBA Program Settings\\Tovrane\\murabell\\OldWallPaper";
    std::vector<RegistryWrite> want = {{key, "FileName", "C:\\pics\\sea.bmp"},
                                       {key, "CurrentX", "3"},
                                       {key, "CurrentY", "-4"},
                                       {key, "Tiling", "2"},
                                       {key, "Style", "10"}};
    EXPECT_EQ(SavedSettingsWrites("Murabell", w), want);
    // A desktop without a style saves an empty one, which replaces an older save's and restores nothing.
    w.style.clear();
    want.back().text = "";
    EXPECT_EQ(SavedSettingsWrites("Murabell", w), want);
}

TEST(WallSetSavedSettings, DesktopValuesWithTheStyleAfterTheTiling) {
    const std::string key = "Control Panel\\desktop";
    std::vector<RegistryWrite> withStyle = {{key, "TileWallpaper", "1"},
                                            {key, "WallpaperStyle", "0"},
                                            {key, "WallpaperOriginX", "5"},
                                            {key, "WallpaperOriginY", "6"}};
    // kOwnSizeStyle is written as "0". An empty style leaves WallpaperStyle out altogether, unlike
    // the saved settings, which write it empty.
    EXPECT_EQ(DesktopWrites("1", "5", "6", kOwnSizeStyle), withStyle);
    std::vector<RegistryWrite> noStyle = {
        {key, "TileWallpaper", "1"}, {key, "WallpaperOriginX", "5"}, {key, "WallpaperOriginY", "6"}};
    EXPECT_EQ(DesktopWrites("1", "5", "6", ""), noStyle);
}

std::uint32_t Le32(const std::string& b, std::size_t at) {
    // Each byte goes through uint8_t so a signed char does not sign-extend. The top byte is
    // widened to 32 bits before the shift by 24, so setting its high bit does not overflow an int.
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

TEST(BitmapFile, TwentyFourBitBottomUpWithPaddedRows) {
    // 3 x 2: top row red, green, blue; bottom row white, black, grey.
    PictureImage p;
    p.width = 3;
    p.height = 2;
    // Bytes run top row first, three per pixel in blue, green, red order. So 0, 0, 255 is red, and
    // Pixel(0, 0) returns it as 0xRRGGBB, that is 0xFF0000.
    p.bgr = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 0, 0, 0, 128, 128, 128};
    EXPECT_EQ(p.Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(p.Pixel(2, 1), 0x808080u);
    std::string b = EncodeBmp(p);
    const std::size_t stride = 12;  // 9 bytes padded to 12
    // The file is 54 bytes of headers, 14 for the file and 40 for the picture, followed by two
    // rows of 12 bytes: 78 bytes in all.
    ASSERT_EQ(b.size(), 54 + 2 * stride);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(Le32(b, 2), b.size());
    EXPECT_EQ(Le32(b, 10), 54u);
    EXPECT_EQ(Le32(b, 18), 3u);
    EXPECT_EQ(Le32(b, 22), 2u);  // positive height: first row in the file is the bottom one
    EXPECT_EQ(static_cast<std::uint8_t>(b[28]), 24);
    // The bottom row comes first in the file: its nine colour bytes, then three zero bytes of
    // padding.
    EXPECT_EQ(b.substr(54, stride), std::string("\xff\xff\xff\x00\x00\x00\x80\x80\x80\x00\x00\x00", stride));
    EXPECT_EQ(b.substr(54 + stride, stride), std::string("\x00\x00\xff\x00\xff\x00\xff\x00\x00\x00\x00\x00", stride));
}

// Written in pieces, the file is the same; the pieces keep to the chunk size
// unless a row alone is larger.
TEST(BitmapFile, WrittenInPiecesIsTheSameFile) {
    PictureImage p;
    p.width = 3;
    p.height = 5;
    for (int i = 0; i < 3 * 5 * 3; ++i) p.bgr.push_back(static_cast<std::uint8_t>(i * 7));
    const std::string whole = EncodeBmp(p);
    // Chunk 1 is smaller than any row, and 12 is exactly one padded row. 66 is the headers plus
    // one row, and 80 matches no row boundary. 1 << 20 is larger than the whole 54 + 5 * 12 = 114
    // bytes.
    for (std::size_t chunk :
         {std::size_t{1}, std::size_t{12}, std::size_t{66}, std::size_t{80}, std::size_t{1} << 20}) {
        std::string joined;
        std::size_t pieces = 0, largest = 0;
        WriteBmp(
            p,
            [&](std::string_view piece) {
                joined += piece;
                ++pieces;
                largest = std::max(largest, piece.size());
            },
            chunk);
        EXPECT_EQ(joined, whole) << chunk;
        // Whatever the chunk size, a piece may reach 66 bytes, the headers plus one row, so the
        // bound is the larger of the two.
        EXPECT_LE(largest, std::max<std::size_t>(chunk, 54 + 12)) << chunk;
        // A single piece is expected exactly when the chunk holds all 114 bytes.
        EXPECT_EQ(pieces == 1, chunk >= whole.size()) << chunk;
    }
}

TEST(BitmapFile, PictureWithoutPixelsIsRefused) {
    PictureImage p;
    EXPECT_THROW(EncodeBmp(p), std::invalid_argument);
    bool written = false;
    EXPECT_THROW(WriteBmp(p, [&](std::string_view) { written = true; }), std::invalid_argument);
    EXPECT_FALSE(written) << "nothing handed over";
    p.width = 2;
    p.height = 2;
    // A 2 x 2 picture needs 2 * 2 * 3 = 12 colour bytes, so one byte short is refused as well.
    p.bgr.resize(11);
    EXPECT_THROW(EncodeBmp(p), std::invalid_argument);
}

TEST(BitmapFile, HimetricAtScreenDpi) {
    // The conversion is pixels * 2540 / dpi, rounded. 320 * 2540 / 96 = 8466.67 gives 8467, 240
    // pixels give exactly 6350, and 96 pixels at 120 dpi give exactly 2032.
    EXPECT_EQ(PixelsToHimetric(320, 96), 8467);
    EXPECT_EQ(PixelsToHimetric(240, 96), 6350);
    EXPECT_EQ(PixelsToHimetric(96, 120), 2032);
}

}  // namespace
}  // namespace mb::wallset
