#include "screen_logic/screen.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace mb {
namespace {

struct DpiCase {
    int dpi;
    int twipsPerPixel;
};

// 1440 / dpi to the nearest whole number; 168 dpi gives 8.57, so 9.
const DpiCase kDpis[] = {{96, 15}, {120, 12}, {144, 10}, {168, 9}, {192, 8}, {72, 20}};

TEST(TwipsPerPixel, NearestWholeNumber) {
    for (const auto& c : kDpis) EXPECT_EQ(TwipsPerPixel(c.dpi), c.twipsPerPixel) << c.dpi;
    EXPECT_THROW(TwipsPerPixel(0), std::invalid_argument);
}

TEST(LayoutPixels, WholeTwipsPerPixelDropTheRemainder) {
    EXPECT_EQ(LayoutPixels(ScreenFrom(1024, 768, 96, 96)).width, 1024);
    // 1920 px at 168 dpi are 16457 twips; 9 twips to the pixel give 1828 layout pixels.
    const LayoutSize s = LayoutPixels(ScreenFrom(1920, 1080, 168, 168));
    EXPECT_EQ(s.width, 1828);
    EXPECT_EQ(s.height, 1028);
}

}  // namespace
}  // namespace mb
