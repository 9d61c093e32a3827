// A week of Timer1 at one tick per simulated second, the clock set back an hour one
// night and forward an hour another: every active minute fires once each time the
// clock shows it, at its first second, and nothing else fires.
#include "logic/main_state.h"
#include "logic/tick.h"
#include "timer_fakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mb::timer {
namespace {

constexpr long long kDay = 86400;
constexpr long long At(int day, int h, int m, int s = 0) { return day * kDay + h * 3600 + m * 60 + s; }

// "d hh:nn": the day from the first (0) and the minute.
std::string MinuteOf(long long seconds) {
    const int t = static_cast<int>(seconds % kDay);
    char text[32];
    std::snprintf(text, sizeof text, "%lld %02d:%02d", seconds / kDay, t / 3600, t / 60 % 60);
    return text;
}

TEST(Soak, AWeekWithTheClockSetBackAndForwardFiresEachActiveMinuteOncePerShowing) {
    // Every 37th minute of the day is active, 00:00 among them; rows that are not
    // checked lie between them and on one active minute.
    RowList list;
    ScheduleTables tables;
    std::set<int> active;
    std::vector<std::pair<int, bool>> rows = {{37, false}};  // minute of the day, checked
    for (int m = 0; m < 24 * 60; m += 37) {
        rows.emplace_back(m, true);
        active.insert(m);
    }
    for (int m = 8; m < 24 * 60; m += 370) rows.emplace_back(m, false);
    tables.Recreate(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        list.Add(FormatHhNn({rows[i].first / 60, rows[i].first % 60}), slot, rows[i].second);
        tables.ActionFlags[slot] = kMessage;
        tables.MessageTexts[slot] = "$Time$";
    }

    // The second night at 02:00:30 the clock goes back to 01:00:30; the fifth night
    // at 02:00:30 it goes on to 03:00:30.
    const std::vector<std::pair<long long, long long>> spans = {
        {0, At(1, 2, 0, 30)}, {At(1, 1, 0, 30), At(4, 2, 0, 30)}, {At(4, 3, 0, 30), At(7, 0, 0)}};

    test::MemoryProfile profile;
    cInifile ini(profile);
    ini.FileName("MBTimer.ini");
    test::FakeClock clock;
    test::RecordingActions actions;
    Ticker ticker;
    bool timer1 = false;
    TimerGate gate([&timer1](bool on) { timer1 = on; });
    gate.Enable(true);

    std::vector<std::string> fired, expected;
    long long shown = -1;  // the minute the clock showed at the tick before, counted from the first
    for (const auto& [from, to] : spans) {
        for (long long t = from; t < to; ++t) {
            clock.seconds = t;
            ASSERT_TRUE(timer1);
            {
                TimerHold hold(gate);
                actions.log.clear();
                ticker.Tick(ini, list, tables, clock, actions);
            }
            for (const std::string& line : actions.log) fired.push_back(MinuteOf(t) + " " + line);
            // The clock starts showing a minute: it fires there if it is active.
            if (t / 60 != shown) {
                shown = t / 60;
                if (active.count(static_cast<int>(t % kDay / 60))) {
                    const std::string minute = MinuteOf(t);
                    expected.push_back(minute + " message [    " + minute.substr(minute.size() - 5) + "     ]");
                }
            }
        }
    }
    EXPECT_EQ(fired, expected);

    std::map<std::string, int> times;
    for (const std::string& line : fired) ++times[line.substr(0, line.find(' ', 2))];
    EXPECT_EQ(times["1 01:14"], 2) << "the hour shown twice fires twice";
    EXPECT_EQ(times.count("4 02:28"), 0u) << "the hour jumped over does not fire";
    EXPECT_EQ(times["6 23:26"], 1);
    for (const auto& [minute, n] : times) {
        const bool repeated = minute >= "1 01:00" && minute <= "1 02:00";
        EXPECT_EQ(n, repeated ? 2 : 1) << minute;
    }
    // Two active minutes lie in the hour shown twice, one in the hour jumped over.
    EXPECT_EQ(fired.size(), 7 * active.size() + 2 - 1);
}

}  // namespace
}  // namespace mb::timer
