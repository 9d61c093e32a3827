#include "logic/missed.h"
#include "logic/snooze.h"
#include "timer_fakes.h"

#include <gtest/gtest.h>

namespace mb::timer {
namespace {

using test::Entry;
using test::Fill;
using test::MemoryProfile;

// 2026-05-01 plus a day offset, at h:m:s.
Moment At(int day, int h, int m, int s = 0) { return MomentOf({2026, 5, 1 + day, {h, m, s}}); }

TEST(Moments, LocalTimeRoundTripsAcrossMonthEnds) {
    for (const LocalTime t : {LocalTime{2026, 5, 31, {23, 59, 59}}, LocalTime{2024, 2, 29, {0, 0, 0}}}) {
        const LocalTime back = LocalTimeOf(MomentOf(t));
        EXPECT_EQ(std::tie(back.year, back.month, back.day, back.time.hour, back.time.minute, back.time.second),
                  std::tie(t.year, t.month, t.day, t.time.hour, t.time.minute, t.time.second));
    }
    EXPECT_EQ(MomentOf({2026, 6, 1, {0, 0, 30}}) - MomentOf({2026, 5, 31, {23, 59, 30}}), std::chrono::minutes{1});
}

TEST(Snooze, MinutesFromTheSettingsFile) {
    const struct {
        const char* value;  // nullptr: no key
        int minutes;
    } cases[] = {{nullptr, 5}, {"1", 1}, {"60", 60}, {"0", 5}, {"61", 5}, {"abc", 5}, {"2.5", 5}, {"-3", 5}, {" 7", 7}};
    for (const auto& c : cases) {
        MemoryProfile profile;
        if (c.value) profile.data["Snooze"]["Minutes"] = c.value;
        cInifile ini(profile);
        ini.FileName("MBTimer.ini");
        EXPECT_EQ(SnoozeMinutes(ini), c.minutes) << (c.value ? c.value : "(none)");
    }
    EXPECT_EQ(SnoozeCaption(5), "5分後");
}

TEST(Snooze, ComesBackOnceAfterItsMinutesInOrder) {
    SnoozeQueue q;
    q.Add(At(0, 23, 58, 30), 5, "late", "bell.wav");  // due 00:03:30 the next day
    q.Add(At(0, 23, 59, 0), 1, "soon", "");
    EXPECT_TRUE(q.TakeDue(At(0, 23, 59, 59)).empty());
    auto due = q.TakeDue(At(1, 0, 0, 0));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].caption, "soon");
    EXPECT_TRUE(q.TakeDue(At(1, 0, 3, 29)).empty());
    due = q.TakeDue(At(1, 0, 3, 30));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].caption, "late");
    EXPECT_EQ(due[0].alarm, "bell.wav");
    EXPECT_TRUE(q.Empty());
    EXPECT_TRUE(q.TakeDue(At(2, 0, 0, 0)).empty()) << "once per press";
}

class Missed : public ::testing::Test {
protected:
    Missed() {
        Fill(list, tables, {{"06:00", true, 2, "Early", " "},
                            {"07:00", true, 6, "Wake $Time$", "bell.wav"},
                            {"07:30", false, 2, "Unchecked", " "},
                            {"08:00", true, 1, " ", " "},       // wallpaper only
                            {"08:30", true, 4, "alarm only", "x.wav"},
                            {"12:00", true, 2, " ", " "},        // message with no text
                            {"23:59", true, 2, "Late", " "}});
    }
    std::vector<std::string> Lines(Gap g) const { return MissedMessages(list, tables, g, noDaysOff); }
    struct : DaysOff {
        bool IsDayOff(const LocalTime&) const override { return false; }
    } noDaysOff;
    RowList list;
    ScheduleTables tables;
};

TEST_F(Missed, MessagesWhoseMinutePassedUnseen) {
    const struct {
        const char* name;
        Gap gap;
        std::vector<std::string> lines;
    } cases[] = {
        {"MorningSleep", {At(0, 5, 59, 50), At(0, 7, 0, 5)}, {"06:00 未確認: Early"}},
        {"TheEndsAreSeenByTheTick", {At(0, 6, 0, 10), At(0, 7, 0, 0)}, {}},
        {"AcrossMidnight", {At(0, 23, 0), At(1, 7, 1)}, {"23:59 未確認: Late", "06:00 未確認: Early", "07:00 未確認: Wake 07:00 "}},
        {"LongerThanADayListsItsLast24Hours",
         {At(0, 5, 0), At(3, 6, 30)},
         {"07:00 未確認: Wake 07:00 ", "23:59 未確認: Late", "06:00 未確認: Early"}},
        {"NoGapNoLine", {At(0, 6, 0), At(0, 6, 0)}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(c.gap), c.lines) << c.name;
}

TEST(GapWatch, SleepAndClockJumps) {
    GapWatch w;
    EXPECT_FALSE(w.Tick(At(0, 6, 0, 0)));
    EXPECT_FALSE(w.Tick(At(0, 6, 0, 1)));
    EXPECT_FALSE(w.Tick(At(0, 6, 1, 1))) << "a minute between ticks is no gap";
    const auto jump = w.Tick(At(0, 9, 0, 0));
    ASSERT_TRUE(jump) << "the clock moved forward by hours";
    EXPECT_EQ(jump->from, At(0, 6, 1, 1));
    EXPECT_EQ(jump->to, At(0, 9, 0, 0));
    EXPECT_FALSE(w.Tick(At(0, 8, 0, 0))) << "set back: nothing was missed";

    w.Suspend(At(0, 8, 0, 30));
    const auto resumed = w.Resume(At(1, 7, 15, 0));
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->from, At(0, 8, 0, 30));
    EXPECT_FALSE(w.Tick(At(1, 7, 15, 1))) << "the gap is told once";
    EXPECT_FALSE(w.Resume(At(1, 7, 16, 0))) << "no resume without a suspend";

    w.Forget();  // disabled by the user: what the stopped timer did not see is not missed
    EXPECT_FALSE(w.Tick(At(1, 12, 0, 0)));
}

}  // namespace
}  // namespace mb::timer
