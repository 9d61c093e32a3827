#include "logic/missed.h"
#include "logic/snooze.h"
#include "timer_fakes.h"

#include <gtest/gtest.h>

#include <cstdio>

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

TEST(GapWatch, ClockJumps) {
    GapWatch w;
    EXPECT_FALSE(w.Tick(At(0, 6, 0, 0)));
    EXPECT_FALSE(w.Tick(At(0, 6, 0, 1)));
    EXPECT_FALSE(w.Tick(At(0, 6, 1, 1))) << "a minute between ticks is no gap";
    const auto jump = w.Tick(At(0, 9, 0, 0));
    ASSERT_TRUE(jump) << "the clock moved forward by hours";
    EXPECT_EQ(jump->from, At(0, 6, 1, 1));
    EXPECT_EQ(jump->to, At(0, 9, 0, 0));
    EXPECT_FALSE(w.Tick(At(0, 8, 0, 0))) << "set back: nothing was missed";

    w.Resume();  // no suspend before it: nothing changes
    EXPECT_FALSE(w.Tick(At(0, 8, 0, 1)));
    w.Forget();  // disabled by the user: what the stopped timer did not see is not missed
    EXPECT_FALSE(w.Tick(At(1, 12, 0, 0)));
}

// The main form's ticks with a simulated clock: each tick looks for a gap since the
// last, fires its own minute and shows what comes back with it; the power broadcasts
// keep the last tick through the timer's stop and start, as the form does.
class MainFormTicks : public ::testing::Test {
protected:
    MainFormTicks() {
        ini.FileName("MBTimer.ini");
        Fill(list, tables,
             {{"07:59", true, kMessage, "a", " "},
              {"08:00", true, kMessage, "b", " "},
              {"08:30", true, kMessage | kAlarm, "c", "bell.wav"},
              {"09:00", true, kMessage, "d", " "},
              {"09:01", true, kMessage | kAlarm, "e", "gong.wav"}});
        actions.files = {"bell.wav", "gong.wav"};
    }
    // Every second from `from` up to, not including, `to`, while the timer runs.
    void Ticks(long long from, long long to) {
        for (long long t = from; t < to; ++t) {
            clock.seconds = t;
            if (!running) continue;
            const Moment now = MomentOf(clock.Now());
            const std::optional<Gap> gap = gaps.Tick(now);
            actions.log.clear();
            if (ticker.Tick(ini, list, tables, clock, actions) == Ticker::Result::Continue)
                ComeBack(ticker, snooze, gap, list, tables, noDaysOff, now, actions);
            for (const std::string& line : actions.log) seen.push_back(Stamp(t) + " " + line);
        }
    }
    void Suspend() {
        gaps.Suspend();
        running = false;
        gaps.Forget();  // the timer stops
    }
    void Resume() {
        running = true;
        gaps.Forget();  // the timer starts
        gaps.Resume();
    }
    static constexpr long long S(int h, int m, int s = 0) { return h * 3600 + m * 60 + s; }
    static std::string Stamp(long long t) {
        char s[64];
        std::snprintf(s, sizeof s, "%02lld:%02lld:%02lld", t / 3600, t / 60 % 60, t % 60);
        return s;
    }

    MemoryProfile profile;
    cInifile ini{profile};
    test::FakeClock clock;
    test::RecordingActions actions;
    RowList list;
    ScheduleTables tables;
    Ticker ticker;
    SnoozeQueue snooze;
    GapWatch gaps;
    bool running = true;
    std::vector<std::string> seen;
    struct : DaysOff {
        bool IsDayOff(const LocalTime&) const override { return false; }
    } noDaysOff;
};

// Each message whose minute lies between the last tick before the sleep and the first
// after it is seen or listed exactly once: the minutes at both edges included, and the
// list shown in the same tick as what is due then.
TEST_F(MainFormTicks, WhatASleepOrAClockJumpPassesIsListedOnceWithWhatIsDueThen) {
    const struct {
        const char* name;
        long long lastTick;   // the timer ran up to here
        long long suspendAt;  // -1: no sleep, the clock jumps
        long long firstTick;  // the timer runs again from here
        std::vector<std::string> seen;
    } cases[] = {
        {"ItsMinuteBeganAfterTheLastTick",
         S(7, 59, 59), S(8, 0, 0), S(8, 10, 5),
         {"07:59:29 message [    a    ]", "08:10:05 message [    08:00 未確認: b    ]"}},
        {"ItsMinuteWasTheLastTicks",
         S(8, 0, 30), S(8, 0, 31), S(8, 10, 5),
         {"08:00:00 message [    b    ]"}},
        {"ItsMinuteIsTheWakingOne",  // woke at 09:00:59, first tick 09:01:00
         S(8, 40, 0), S(8, 40, 1), S(9, 1, 0),
         {"09:01:00 play gong.wav", "09:01:00 message [    e    ]", "09:01:00 message [    09:00 未確認: d    ]"}},
        {"ItsMinuteIsTheFirstTicks",
         S(8, 20, 0), S(8, 20, 0), S(9, 0, 10),
         {"09:00:10 message [    d    ]", "09:00:10 message [    08:30 未確認: c    ]"}},
        {"ClockJumpedAcrossThem",
         S(7, 59, 30), -1, S(9, 0, 40),
         {"07:59:00 message [    a    ]", "09:00:40 message [    d    ]",
          "09:00:40 message [    08:00 未確認: b    ]", "09:00:40 message [    08:30 未確認: c    ]"}},
        {"ShortSleepWithinTheMinute",
         S(8, 30, 20), S(8, 30, 20), S(8, 30, 50),
         {"08:30:00 play bell.wav", "08:30:00 message [    c    ]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ticker = Ticker{};
        gaps = GapWatch{};
        seen.clear();
        running = true;
        actions.soundOpen = false;
        Ticks(c.lastTick - 30, c.lastTick + 1);
        if (c.suspendAt >= 0) {
            Suspend();
            Ticks(c.suspendAt, c.firstTick);
            Resume();
        }
        Ticks(c.firstTick, c.firstTick + 5);
        // Only what the run showed; the sounds' stops are another matter.
        std::vector<std::string> shown;
        for (const std::string& line : seen)
            if (line.find(" stop") == std::string::npos) shown.push_back(line);
        EXPECT_EQ(shown, c.seen);
    }
}

// A message shown again ("5分後") brings its alarm back for as long as the first one
// played, a minute, and not one tick; also when it comes due while asleep.
TEST_F(MainFormTicks, ASnoozedAlarmPlaysAsTheFirstOneDid) {
    Ticks(S(8, 29, 50), S(8, 30, 10));
    snooze.Add(MomentOf(clock.Now()), 5, "    c    ", "bell.wav");  // "5分後" at 08:30:09
    Ticks(S(8, 30, 10), S(8, 36, 30));
    EXPECT_EQ(seen, (std::vector<std::string>{"08:30:00 play bell.wav", "08:30:00 message [    c    ]",
                                              "08:31:00 stop", "08:35:09 play bell.wav",
                                              "08:35:09 message [    c    ]", "08:36:09 stop"}));

    // Due at 08:41:29 while asleep: back at the first tick after waking, for its minute.
    seen.clear();
    clock.seconds = S(8, 36, 29);
    snooze.Add(MomentOf(clock.Now()), 5, "    c    ", "bell.wav");
    Suspend();
    Resume();
    Ticks(S(8, 50, 0), S(8, 51, 30));
    EXPECT_EQ(seen, (std::vector<std::string>{"08:50:00 play bell.wav", "08:50:00 message [    c    ]", "08:51:00 stop"}));
}

// The newest alarm plays: a sound still playing gives way to the next one, except
// that a message shown again does not cut one that the same tick started.
TEST_F(MainFormTicks, OneSoundAtATime) {
    const struct {
        long long pressed;
        const char* caption;
    } snoozes[] = {{S(8, 59, 30), "x"}, {S(9, 0, 0), "y"}, {S(9, 0, 30), "z"}};  // back a minute later
    for (const auto& p : snoozes) {
        clock.seconds = p.pressed;
        snooze.Add(MomentOf(clock.Now()), 1, p.caption, "bell.wav");
    }
    Ticks(S(9, 0, 29), S(9, 1, 31));
    EXPECT_EQ(seen, (std::vector<std::string>{"09:00:29 message [    d    ]", "09:00:30 play bell.wav",
                                              "09:00:30 message [x]", "09:01:00 stop", "09:01:00 play gong.wav",
                                              "09:01:00 message [    e    ]", "09:01:00 message [y]",
                                              "09:01:30 stop", "09:01:30 play bell.wav", "09:01:30 message [z]"}));
}

}  // namespace
}  // namespace mb::timer
