/*
 * These tests check the day rules: which dates count as days off, how weekdays are numbered from
 * Sunday as 1, and how an entry's rule bits stop the Ticker from firing. Days off are the holidays
 * set by law plus the days the user marks in Murabell.ini, read through cInifile into HostDaysOff.
 * Each tick test fills a RowList and ScheduleTables with test::Fill and gives the Ticker its days
 * off through DaysOffFrom. It then moves a FakeClock and counts RecordingActions entries. The
 * PropertyModel tests check that rule edits in the dialog reach the same tables the Ticker reads.
 */
#include "logic/day_rules.h"
#include "logic/property_model.h"
#include "logic/schedule.h"
#include "timer_fakes.h"

#include <gtest/gtest.h>

namespace mb::timer {
namespace {

using test::Entry;
using test::FakeClock;
using test::MemoryProfile;
using test::RecordingActions;

// Murabell.ini in memory: the user marked 2026-05-12 (a Tuesday) as a day off.
class Host {
public:
    Host() {
        // The key is the year and month. The only '1' in the value is its 12th character, and the
        // cases below expect day 12 to be off.
        profile.data["Holyday"]["202605"] = "0000000000010000000000000000000";
        ini.FileName("Murabell.ini");
    }
    MemoryProfile profile;
    cInifile ini{profile};
    HostDaysOff daysOff{ini};
};

TEST(DayRules, DaysOffAreTheLawsAndTheUsersMarks) {
    Host host;
    const struct {
        int day;
        bool off;
    } cases[] = {{1, false}, {3, true} /* 憲法記念日 */, {6, true} /* 振替休日 */, {7, false}, {12, true} /* marked */,
                 {13, false}};
    for (const auto& c : cases) EXPECT_EQ(host.daysOff.IsDayOff({2026, 5, c.day, {}}), c.off) << c.day;
    // Without the file, the 5th is still a holiday by law, but the 12th is not off because its
    // mark exists only in the file.
    MemoryProfile none;  // no Murabell.ini: the law alone
    cInifile missing(none);
    missing.FileName("Murabell.ini");
    EXPECT_TRUE(HostDaysOff(missing).IsDayOff({2026, 5, 5, {}}));
    EXPECT_FALSE(HostDaysOff(missing).IsDayOff({2026, 5, 12, {}}));
}

TEST(DayRules, WeekdaysFromSunday) {
    EXPECT_EQ(WeekdayOf({2026, 5, 3, {}}), 1);   // Sunday
    EXPECT_EQ(WeekdayOf({2026, 5, 9, {}}), 7);   // Saturday
    EXPECT_EQ(WeekdayOf({2024, 2, 29, {}}), 5);  // Thursday
}

// A fortnight from Friday 2026-05-01 with Golden Week in it and the user's day off
// on the 12th: which days each entry fires, by its rules.
TEST(DayRules, TheTickFiresOnTheDaysTheRulesAllow) {
    // Sunday is weekday 1 and Saturday is weekday 7, as WeekdayOf numbers them.
    constexpr std::int16_t kWeekend = SkipWeekdayBit(1) | SkipWeekdayBit(7);
    const struct {
        const char* name;
        std::int16_t rules;
        std::vector<int> days;  // of May
    } cases[] = {
        {"EveryDay", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"WeekdaysOnly", kWeekend, {1, 4, 5, 6, 7, 8, 11, 12, 13, 14}},
        {"WorkingDays", kWeekend | kSkipDaysOff, {1, 7, 8, 11, 13, 14}},
        {"WeekendOnly", static_cast<std::int16_t>(kRuleBits & ~kSkipDaysOff & ~kWeekend), {2, 3, 9, 10}},
    };
    for (const auto& c : cases) {
        Host host;
        RowList list;
        ScheduleTables tables;
        // Action flag 2, which RecordingActions logs as a message, is ORed with the case's rule
        // bits, so the rules are the only thing that changes between cases.
        test::Fill(list, tables, {{"07:00", true, static_cast<std::int16_t>(2 | c.rules), "Go", " "}});
        MemoryProfile timerProfile;
        cInifile timerIni(timerProfile);
        timerIni.FileName("MBTimer.ini");
        Ticker ticker;
        ticker.DaysOffFrom(&host.daysOff);
        FakeClock clock;
        RecordingActions actions;
        std::vector<int> fired;
        for (int day = 0; day < 14; ++day) {
            // Each tick falls at 07:00 on May day+1. For example, day 3 gives 3*86400+25200 =
            // 284400 seconds, which is 07:00 on Monday the 4th.
            clock.seconds = day * 86400LL + 7 * 3600;
            const size_t before = actions.log.size();
            ticker.Tick(timerIni, list, tables, clock, actions);
            // The test checks whether the log grew, not its contents, so a day counts as fired
            // whatever the action logs.
            if (actions.log.size() > before) fired.push_back(day + 1);
        }
        EXPECT_EQ(fired, c.days) << c.name;
    }
}

// A rule switched in the dialog within the entry's minute counts from the next tick,
// as any other edit of the live schedule does.
TEST(DayRules, ARuleSwitchedWithinTheMinuteCountsAtOnce) {
    const struct {
        const char* name;
        std::int16_t rules;  // Monday 2026-05-04, みどりの日: these keep 07:00 from firing
        void (*edit)(PropertyModel&);
    } cases[] = {
        {"DaysOffNoLongerSkipped", kSkipDaysOff, [](PropertyModel& m) { m.chkDaysOff_Click(); }},
        {"MondayNoLongerSkipped", SkipWeekdayBit(2), [](PropertyModel& m) { m.chkDay_Click(2); }},
    };
    for (const auto& c : cases) {
        Host host;
        RowList list;
        ScheduleTables tables;
        test::Fill(list, tables, {{"07:00", true, static_cast<std::int16_t>(2 | c.rules), "Go", " "}});
        PropertyModel model(list, tables);
        // Row 0 is selected so that the dialog's checkbox edits apply to this entry.
        model.lstTime_Click(0, false);
        MemoryProfile timerProfile;
        cInifile timerIni(timerProfile);
        timerIni.FileName("MBTimer.ini");
        Ticker ticker;
        ticker.DaysOffFrom(&host.daysOff);
        FakeClock clock;
        RecordingActions actions;
        // This is 07:00 on Monday the 4th: three days plus seven hours after the clock's start.
        const long long seven = 3 * 86400LL + 7 * 3600;
        // The test ticks twenty times within the entry's minute while the rule holds it back. A
        // skipped tick must not use up the minute, otherwise the later tick could not fire.
        for (int second = 0; second < 20; ++second) {
            clock.seconds = seven + second;
            ticker.Tick(timerIni, list, tables, clock, actions);
        }
        ASSERT_TRUE(actions.log.empty()) << c.name;
        c.edit(model);
        clock.seconds = seven + 20;
        ticker.Tick(timerIni, list, tables, clock, actions);
        EXPECT_EQ(actions.log, std::vector<std::string>{"message [    Go    ]"}) << c.name;
    }
}

TEST(DayRules, TheDialogKeepsThemWhenActionsChange) {
    RowList list;
    ScheduleTables tables;
    PropertyModel model(list, tables);
    model.txtAdd_Enter("7:00");
    model.lstTime_Click(0, false);
    // A newly added entry has no rule bits set.
    ASSERT_EQ(model.DayRules(), 0);
    model.chkDay_Click(1);
    model.chkDay_Click(7);
    model.chkDaysOff_Click();
    const std::int16_t rules = SkipWeekdayBit(1) | SkipWeekdayBit(7) | kSkipDaysOff;
    EXPECT_EQ(model.DayRules(), rules);
    model.cmdAllSet_Click(0);  // wallpaper for all, then off again
    model.chkDay_Click(7);     // Saturday back on
    EXPECT_EQ(model.DayRules(), SkipWeekdayBit(1) | kSkipDaysOff);
    const int slot = list.Tag(*model.CurrentRow());
    // The row's Tag gives its slot in ActionFlags. The value is masked with kRuleBits so that the
    // action bits, which cmdAllSet_Click changed, are left out of the comparison.
    EXPECT_EQ(tables.ActionFlags[slot] & kRuleBits, SkipWeekdayBit(1) | kSkipDaysOff) << "what the save writes";
}

}  // namespace
}  // namespace mb::timer
