// The one measure of the screen, against the real display (under Wine only).
#include "win/screen.h"

#include <gtest/gtest.h>

namespace mb {
namespace {

// A null DC is not queried at all. It yields 96 on both axes.
TEST(ScreenMeasure, NoDcCountsAs96Dpi) {
    EXPECT_EQ(win::DpiOf(nullptr, LOGPIXELSX), 96);
    EXPECT_EQ(win::DpiOf(nullptr, LOGPIXELSY), 96);
}

TEST(ScreenMeasure, TheDisplayAsTheLayoutsSeeIt) {
    // The combined measure must agree with each separate query the layouts could make on their
    // own.
    const Screen s = win::CurrentScreen();
    EXPECT_EQ(s.dpiY, win::ScreenDpiY());
    EXPECT_EQ(s.twipsPerPixelY, TwipsPerPixel(s.dpiY));
    EXPECT_EQ(s.primary, (PixelRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
    ASSERT_FALSE(s.monitors.empty());
    ASSERT_EQ(s.workAreas.size(), s.monitors.size());
    // Each work area must lie within its monitor horizontally and be taller than zero, so the
    // taskbar never takes a whole monitor.
    for (size_t i = 0; i < s.monitors.size(); ++i) {
        EXPECT_GE(s.workAreas[i].left, s.monitors[i].left);
        EXPECT_LE(s.workAreas[i].right, s.monitors[i].right);
        EXPECT_GT(s.workAreas[i].Height(), 0);
    }
}

}  // namespace
}  // namespace mb
