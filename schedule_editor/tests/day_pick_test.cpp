// The day under the mouse on a drawn calendar whose text metrics are known.
#include "fake_picture.h"
#include "logic/day_pick.h"

#include <gtest/gtest.h>

namespace mb::schedit {
namespace {

using test::FakeHost;
using test::FakePicture;

class DayPickTest : public ::testing::Test {
protected:
    // The calendar area spans 0 to 8000 by 0 to 7000 on a 600 by 400 fake picture whose text
    // metrics are known.
    DayPickTest() : cale_(host_) {
        cale_.Picture(picture_);
        cale_.AreaLeft(0);
        cale_.AreaRight(8000);
        cale_.AreaTop(0);
        cale_.AreaBottom(7000);
    }

    FakeHost host_;
    FakePicture picture_{600, 400};
    cCaleSet cale_;
};

// February 2000 has 29 days, so day 30 has no box; each box spans [x, x + w) by [y, y + h) with
// the size of "88", and both settings of the left flag must agree on the hits.
TEST_F(DayPickTest, EachDayIsFoundInsideTheBoxOf88) {
    cale_.Create({2000, 2, 1});
    const double w = picture_.TextWidth("88"), h = picture_.TextHeight("88");
    for (int d = 1; d <= 29; ++d) {
        const std::optional<DayBox> box = DayBoxOf(cale_, d);
        ASSERT_TRUE(box) << d;
        EXPECT_EQ(*box, (DayBox{cale_.DayPosX(d), cale_.DayPosY(d), w, h})) << d;
        for (bool left : {true, false}) {
            EXPECT_EQ(DayAt(cale_, box->x, box->y, left), d) << d;
            EXPECT_EQ(DayAt(cale_, box->x + w - 1, box->y + h - 1, left), d) << d;
            EXPECT_NE(DayAt(cale_, box->x + w, box->y, left), d) << d;
            EXPECT_NE(DayAt(cale_, box->x, box->y + h, left), d) << d;
            EXPECT_NE(DayAt(cale_, box->x - 1, box->y, left), d) << d;
        }
    }
    EXPECT_FALSE(DayBoxOf(cale_, 30));
    // The point (1, 1) lies in the weekday row, where no day is drawn.
    EXPECT_FALSE(DayAt(cale_, 1, 1, true));  // the weekday row
}

}  // namespace
}  // namespace mb::schedit
