// The tick's decisions, with a simulated clock: what fires, when, in which order,
// with which text.
#include "logic/main_state.h"
#include "logic/report_error.h"
#include "logic/tick.h"
#include "timer_fakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace mb::timer {
namespace {

using test::FakeClock;
using test::MemoryProfile;
using test::RecordingActions;

using test::Entry;

// A schedule as the dialog or Load_Data leaves it: one slot per row, rows sorted.
struct Schedule {
    // Fill gives the k-th entry, counting from 1, the slot k in every table and adds its row with
    // that tag, so row order and slot numbers follow the order in which the entries are written.
    explicit Schedule(const std::vector<Entry>& entries) { test::Fill(list, tables, entries); }
    RowList list;
    ScheduleTables tables;
};

constexpr long long kSecondsPerDay = 86400;

// Seconds from the first midnight to day `day` (0 = the first), h:m:s.
constexpr long long At(int day, int h, int m, int s = 0) { return day * kSecondsPerDay + h * 3600 + m * 60 + s; }

// "hh:mm:ss" on the first day, "+n hh:mm:ss" on the n-th day after it.
std::string Stamp(long long seconds) {
    // Splits the seconds into a day and a time of day. For example, 111600 (At(1, 7, 0)) gives day
    // 1 and t 25200, which prints "+1 07:00:00".
    const long long day = seconds / kSecondsPerDay;
    const int t = static_cast<int>(seconds % kSecondsPerDay);
    char s[48];
    // t / 60 % 60 gives the minute within the hour: 45296 gives 12, 34 and 56.
    std::snprintf(s, sizeof s, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
    return day == 0 ? s : "+" + std::to_string(day) + " " + s;
}

// Each test gets a new fixture, but within one test the same Ticker serves every Run and every
// direct Tick. Whatever the ticker remembers from one span therefore carries into the next, which
// is what the day, jump and edit tests rely on.
class TickTest : public ::testing::Test {
protected:
    // Enabling the gate makes its callback set timer1. Without it, Run would deliver no tick at
    // all.
    TickTest() {
        ini.FileName("MBTimer.ini");
        gate.Enable(true);
    }

    // One second after the other from `from` up to, not including, `to`. Timer1
    // delivers a tick only while the gate has it set running, a tick acts only
    // while the gate is not held, and each tick holds the gate as the main form
    // does. Returns what happened, stamped.
    std::vector<std::string> Run(const Schedule& s, long long from, long long to) {
        std::vector<std::string> seen;
        // The clock is set before the gate is checked, so a tick always sees the second it is
        // stamped with. While timer1 is off, seconds still pass untouched, which is how time that
        // goes by unnoticed is simulated.
        for (long long t = from; t < to; ++t) {
            clock.seconds = t;
            if (timer1 && gate.Running()) TickOnce(s, seen);
        }
        return seen;
    }
    void TickOnce(const Schedule& s, std::vector<std::string>& seen) {
        // The hold covers the whole Tick, as the main form holds the gate while it handles a tick,
        // and it is let go when TickOnce returns.
        TimerHold hold(gate);
        // Clearing the log first leaves only this tick's effects, so each one gets the stamp of
        // this second.
        actions.log.clear();
        ticker.Tick(ini, s.list, s.tables, clock, actions);
        for (const std::string& line : actions.log) seen.push_back(Stamp(clock.seconds) + " " + line);
    }

    // Every settings read made through ini reaches this profile and is counted in profile.reads.
    MemoryProfile profile;
    cInifile ini{profile};
    FakeClock clock;
    RecordingActions actions;
    Ticker ticker;
    bool timer1 = false;  // Timer1 as the platform runs it: set or killed by the gate
    // Declared after timer1, so timer1 is already initialised when the gate calls back into it.
    TimerGate gate{[this](bool on) { timer1 = on; }};
};

// The unchecked 07:00 row comes before the checked one of the same time. "$Time$" appears both in
// a shown message and in a wallpaper-only entry, whose text never shows up in the log.
const std::vector<Entry> kDay = {
    {"00:00", true, kMessage, "midnight $Time$", " "},
    {"07:00", false, kMessage, "unchecked", " "},
    {"07:00", true, kAlarm | kMessage | kWallPaper, "wake", "c:\\bell.wav"},
    {"12:30", true, kWallPaper, "$Time$", " "},
    {"23:59", true, kAlarm, " ", "c:\\late.wav"},
};

TEST_F(TickTest, ASimulatedDayFiresEachActiveMinuteOnceInOrder) {
    Schedule s(kDay);
    actions.files = {"c:\\bell.wav", "c:\\late.wav"};
    // Running to 00:01:30 of the next day shows that a sound is stopped on the first tick of a
    // later minute, before that minute's own entry fires. At 07:01:00 the bell is stopped; at
    // midnight the late sound is stopped and then the message is shown. "$Time$" becomes "00:00 ",
    // six characters for six, and each caption is padded with four spaces on both sides.
    EXPECT_EQ(Run(s, 0, 86400 + 90), (std::vector<std::string>{
                                          "00:00:00 message [    midnight 00:00     ]",
                                          "07:00:00 play c:\\bell.wav",
                                          "07:00:00 message [    wake    ]",
                                          "07:00:00 wallpaper",
                                          "07:01:00 stop",
                                          "12:30:00 wallpaper",
                                          "23:59:00 play c:\\late.wav",
                                          "+1 00:00:00 stop",
                                          "+1 00:00:00 message [    midnight 00:00     ]",
                                      }));
    // Every tick reads the close request once, so 86490 ticks mean 86490 reads.
    EXPECT_EQ(profile.reads, 86400 + 90) << "one settings read per tick";
}

TEST_F(TickTest, NothingFiresWhileTheTimerIsOffAndNothingIsCaughtUp) {
    Schedule s(kDay);
    actions.files = {"c:\\bell.wav"};
    // The timer is off from 06:59:50 to 07:01:10, across the whole of 07:00. Once it runs again,
    // the missed minute is not fired late, and nothing is stopped because no sound was ever
    // started.
    auto before = Run(s, At(0, 6, 59), At(0, 6, 59, 50));
    gate.Enable(false);
    auto off = Run(s, At(0, 6, 59, 50), At(0, 7, 1, 10));
    gate.Enable(true);
    auto after = Run(s, At(0, 7, 1, 10), At(0, 7, 5));
    EXPECT_TRUE(before.empty());
    EXPECT_TRUE(off.empty());
    EXPECT_TRUE(after.empty());
}

TEST_F(TickTest, DisablingAndEnablingWithinTheMinuteDoesNotFireItAgain) {
    Schedule s(kDay);
    actions.files = {"c:\\bell.wav"};
    // The first ten seconds of 07:00 fire play, message and wallpaper once. The ticker keeps that
    // minute while the timer is off, so turning it back on at 07:00:40 fires nothing, and the next
    // minute only stops the bell that is still open.
    auto seen = Run(s, At(0, 7, 0), At(0, 7, 0, 10));
    gate.Enable(false);
    auto idle = Run(s, At(0, 7, 0, 10), At(0, 7, 0, 40));
    gate.Enable(true);
    auto after = Run(s, At(0, 7, 0, 40), At(0, 7, 1, 1));
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(idle.empty());
    EXPECT_EQ(after, std::vector<std::string>{"07:01:00 stop"});
}

// A minute is known by its date: the same time of day fires again on the next day,
// whatever fired or did not fire in between.
struct DaysCase {
    const char* name;
    std::vector<Entry> entries;
    std::vector<std::pair<long long, long long>> runs;  // ticking spans; the clock jumps between them
    std::vector<std::string> expected;
};

// Deriving from TickTest means all spans of one case share one Ticker, so that ticker sees every
// clock jump between spans.
class OverDays : public TickTest, public ::testing::WithParamInterface<DaysCase> {};

TEST_P(OverDays, FiresOncePerDayAndMinute) {
    Schedule s(GetParam().entries);
    std::vector<std::string> seen;
    // The spans run in order, and their stamped lines are joined into one sequence.
    for (const auto& [from, to] : GetParam().runs)
        for (std::string& line : Run(s, from, to)) seen.push_back(std::move(line));
    EXPECT_EQ(seen, GetParam().expected);
}

// In SetBackAcrossMidnightToEarlierMinutes, the first span fires 23:30 of day 0 and 00:10 of day
// 1. After the jump back to 23:20 of day 0, the last fired minute is day 1's 00:10, so day 0's
// 23:30 fires a second time. In SetBackAcrossMidnightIntoTheFiredMinute, the jump lands on day 0's
// 23:30, the minute that fired last, so only day 1's 23:30 follows.
const DaysCase kOverDays[] = {
    {"OneEntryOnThreeDays",
     {{"07:00", true, kMessage, "wake", " "}},
     {{At(0, 0, 0), At(3, 0, 0)}},
     {"07:00:00 message [    wake    ]", "+1 07:00:00 message [    wake    ]", "+2 07:00:00 message [    wake    ]"}},
    {"MissedNoonDoesNotSilenceTheNextMorning",  // asleep over the first noon
     {{"07:00", true, kMessage, "morning", " "}, {"12:00", true, kMessage, "noon", " "}},
     {{At(0, 6, 0), At(0, 11, 59, 30)}, {At(0, 12, 1), At(1, 12, 1)}},
     {"07:00:00 message [    morning    ]", "+1 07:00:00 message [    morning    ]",
      "+1 12:00:00 message [    noon    ]"}},
    {"SetBackAcrossMidnightIntoTheFiredMinute",  // 00:30 becomes 23:30 of the day before
     {{"23:30", true, kMessage, "late", " "}},
     {{At(0, 23, 0), At(1, 0, 30)}, {At(0, 23, 30), At(1, 23, 31)}},
     {"23:30:00 message [    late    ]", "+1 23:30:00 message [    late    ]"}},
    {"SetBackAcrossMidnightToEarlierMinutes",  // 00:20 becomes 23:20 of the day before
     {{"00:10", true, kMessage, "early", " "}, {"23:30", true, kMessage, "late", " "}},
     {{At(0, 23, 0), At(1, 0, 20)}, {At(0, 23, 20), At(1, 0, 20)}},
     {"23:30:00 message [    late    ]", "+1 00:10:00 message [    early    ]", "23:30:00 message [    late    ]",
      "+1 00:10:00 message [    early    ]"}},
};

// Each instance is named after its case, so a failure names the scenario.
INSTANTIATE_TEST_SUITE_P(Cases, OverDays, ::testing::ValuesIn(kOverDays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, ClockJumps) {
    Schedule s(kDay);
    actions.files = {"c:\\bell.wav"};
    // These are seconds after the first midnight: seven is 25200 and halfPastTwelve is 45000.
    const int seven = 7 * 3600, halfPastTwelve = 12 * 3600 + 30 * 60;
    // Asleep over 07:00: no catching up.
    EXPECT_TRUE(Run(s, seven - 30, seven - 25).empty());
    EXPECT_TRUE(Run(s, seven + 70, seven + 75).empty());
    // Set back to 07:00 while LastMinute is empty: fires.
    EXPECT_EQ(Run(s, seven + 10, seven + 30).size(), 3u);
    // At 12:30:00 the bell from 07:00 is still open, so it is stopped before the wallpaper entry
    // fires.
    EXPECT_EQ(Run(s, halfPastTwelve, halfPastTwelve + 40),
              (std::vector<std::string>{"12:30:00 stop", "12:30:00 wallpaper"}));
    // Back into the minute that fired last: nothing.
    EXPECT_TRUE(Run(s, halfPastTwelve + 5, halfPastTwelve + 50).empty());
    // Back to an earlier minute: it fires again.
    EXPECT_EQ(Run(s, seven + 30, seven + 31),
              (std::vector<std::string>{"07:00:30 play c:\\bell.wav", "07:00:30 message [    wake    ]",
                                        "07:00:30 wallpaper"}));
}

// The list changes while a minute ticks by without an entry: the change counts from
// the next tick on, as the dialog's edits are live.
struct EditCase {
    const char* name;
    // The edit changes only the list, not the tables, between the two spans.
    void (*edit)(TimeList&);
    std::vector<std::string> expected;
};

class EditWithinTheMinute : public TickTest, public ::testing::WithParamInterface<EditCase> {};

// Row 0 holds 06:00, and row 1 the unchecked 07:00 entry in slot 2; the edits below rely on these
// indexes.
const std::vector<Entry> kSevenUnchecked = {
    {"06:00", true, kMessage, "six", " "},
    {"07:00", false, kMessage, "seven", " "},
};

TEST_P(EditWithinTheMinute, FiresFromTheNextTick) {
    Schedule s(kSevenUnchecked);
    // At 07:00 only the unchecked row matches, so nothing fires.
    // AMinuteWithoutAnEntryIsLookedUpOnce shows such a minute is not scanned again, so the firing
    // expected at 07:00:10 shows that an edit makes the next tick look the minute up afresh.
    EXPECT_TRUE(Run(s, At(0, 7, 0), At(0, 7, 0, 10)).empty());
    GetParam().edit(s.list);
    EXPECT_EQ(Run(s, At(0, 7, 0, 10), At(0, 7, 1)), GetParam().expected);
}

const EditCase kEdits[] = {
    {"RowChecked", [](TimeList& l) { l.SetChecked(1, true); }, {"07:00:10 message [    seven    ]"}},
    {"RowAdded",
     [](TimeList& l) {
         // The removed row is replaced by a checked one with the same time and slot 2, so its
         // message is still "seven".
         l.Remove(1);
         l.Add("07:00", 2, true);
     },
     {"07:00:10 message [    seven    ]"}},
    {"ListLoadedAgain",
     [](TimeList& l) {
         // The list is rebuilt with the same times and slots that Fill gave, now both checked.
         l.Clear();
         l.Add("06:00", 1, true);
         l.Add("07:00", 2, true);
     },
     {"07:00:10 message [    seven    ]"}},
    {"OtherMinuteAdded", [](TimeList& l) { l.Add("08:00", 2, true); }, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, EditWithinTheMinute, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts how often rows are read.
class CountingList final : public TimeList {
public:
    int Count() const override { return rows.Count(); }
    // Each read of a row's text is counted; the test below uses this count as the measure of one
    // scan.
    std::string Text(int row) const override {
        ++texts;
        return rows.Text(row);
    }
    bool Checked(int row) const override { return rows.Checked(row); }
    int Tag(int row) const override { return rows.Tag(row); }
    // The rows live in an inner RowList. The private overrides forward every edit to it, which is
    // how Fill's list.Add reaches it.
    RowList rows;
    // mutable because Text is const.
    mutable int texts = 0;

private:
    void ClearRows() override { rows.Clear(); }
    int AddRow(const std::string& text, int tag, bool checked) override { return rows.Add(text, tag, checked); }
    void SetRowChecked(int row, bool checked) override { rows.SetChecked(row, checked); }
    void RemoveRow(int row) override { rows.Remove(row); }
};

TEST_F(TickTest, AMinuteWithoutAnEntryIsLookedUpOnce) {
    // Built here rather than through Schedule, so that the ticker reads a CountingList.
    CountingList list;
    ScheduleTables tables;
    test::Fill(list, tables, kDay);
    auto tick = [&](long long t) {
        clock.seconds = t;
        ticker.Tick(ini, list, tables, clock, actions);
    };
    // kDay has no entry at 06:00. This first tick scans the list once and so sets what one scan
    // costs.
    tick(At(0, 6, 0));
    const int oneScan = list.texts;
    EXPECT_GT(oneScan, 0);
    // The other 59 seconds of 06:00 read no row text.
    for (int second = 1; second < 60; ++second) tick(At(0, 6, 0, second));
    EXPECT_EQ(list.texts, oneScan);
    tick(At(0, 6, 1));
    EXPECT_EQ(list.texts, 2 * oneScan) << "a new minute is looked up afresh";
    // 61 ticks (06:00:00, then 06:00:01 to 06:00:59, then 06:01:00) mean 61 reads. These calls go
    // straight to Tick, with no gate in between.
    EXPECT_EQ(profile.reads, 61) << "the close request is still read at every tick";
}

struct OneTickCase {
    const char* name;
    std::vector<Entry> entries;
    std::vector<std::string> expected;  // at 07:00:00; the files present are c:\bell.wav only
};

class OneTick : public TickTest, public ::testing::WithParamInterface<OneTickCase> {};

TEST_P(OneTick, AtSevenOClock) {
    Schedule s(GetParam().entries);
    actions.files = {"c:\\bell.wav"};
    // The clock is set on the first day, and the fixture's ticker has not ticked yet in this test,
    // so 07:00 has never fired.
    clock.Set(7, 0, 0);
    actions.log.clear();
    ticker.Tick(ini, s.list, s.tables, clock, actions);
    EXPECT_EQ(actions.log, GetParam().expected);
}

// Flags of -1 have every bit set and give the same three effects as 7; play, message and wallpaper
// come in that order. "7:00" never matches the tick's two-digit hour. A sound file that is " ",
// empty, or not in actions.files plays nothing. A message of " " shows nothing, while "" shows
// only the eight padding spaces. Only the first "$Time$" is replaced, and case matters.
const OneTickCase kOneTick[] = {
    {"AllThreeInOrder", {{"07:00", true, 7, "m", "c:\\bell.wav"}},
     {"play c:\\bell.wav", "message [    m    ]", "wallpaper"}},
    {"AllBitsOfANegativeValue", {{"07:00", true, -1, "m", "c:\\bell.wav"}},
     {"play c:\\bell.wav", "message [    m    ]", "wallpaper"}},
    {"NoFlags", {{"07:00", true, 0, "m", "c:\\bell.wav"}}, {}},
    {"Unchecked", {{"07:00", false, 7, "m", "c:\\bell.wav"}}, {}},
    {"FirstCheckedOfTwoAtTheSameTime", {{"07:00", false, 2, "first", " "}, {"07:00", true, 2, "second", " "}},
     {"message [    second    ]"}},
    {"ScanStopsAtALaterRow", {{"06:00", true, 7, "m", " "}, {"08:00", true, 7, "m", " "}}, {}},
    {"ShortKeyNeverMatches", {{"7:00", true, 7, "m", " "}}, {}},
    {"MissingSoundFile", {{"07:00", true, kAlarm, " ", "c:\\gone.wav"}}, {}},
    {"NoSoundFile", {{"07:00", true, kAlarm, " ", " "}}, {}},
    {"EmptySoundFile", {{"07:00", true, kAlarm, " ", ""}}, {}},
    {"OneSpaceMessageShowsNothing", {{"07:00", true, kMessage, " ", " "}}, {}},
    {"EmptyMessageShowsEightSpaces", {{"07:00", true, kMessage, "", " "}}, {"message [        ]"}},
    {"FirstTimePlaceholderOnly", {{"07:00", true, kMessage, "Good morning, $Time$! $Time$", " "}},
     {"message [    Good morning, 07:00 ! $Time$    ]"}},
    {"PlaceholderIsCaseSensitive", {{"07:00", true, kMessage, "$time$", " "}}, {"message [    $time$    ]"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, OneTick, ::testing::ValuesIn(kOneTick),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, CloseRequestIsAnsweredBeforeAnythingFires) {
    Schedule s(kDay);
    clock.Set(7, 0);
    // Only the exact value "True" counts as a close request.
    profile.data["PrevInstance"]["Close"] = "True";
    // The tick answers it by writing "False" and returns before the 07:00 entry fires.
    EXPECT_EQ(ticker.Tick(ini, s.list, s.tables, clock, actions), Ticker::Result::CloseRequested);
    EXPECT_EQ(profile.data["PrevInstance"]["Close"], "False");
    EXPECT_TRUE(actions.log.empty());

    // Other values, including lower-case "true" and an empty one, are left as they are, and the
    // tick goes on.
    for (const char* other : {"Hide", "False", "true", ""}) {
        profile.data["PrevInstance"]["Close"] = other;
        EXPECT_EQ(ticker.Tick(ini, s.list, s.tables, clock, actions), Ticker::Result::Continue) << other;
        EXPECT_EQ(profile.data["PrevInstance"]["Close"], other);
    }
}

TEST_F(TickTest, StaleCloseRequestIsClearedAtStartUp) {
    struct Case {
        const char* before;  // nullptr: no key
        const char* after;
    } cases[] = {{"Hide", "False"}, {"True", "False"}, {"False", "False"}, {"true", "true"}, {nullptr, nullptr}};
    for (const auto& c : cases) {
        profile.data.clear();
        if (c.before) profile.data["PrevInstance"]["Close"] = c.before;
        ClearStaleCloseRequest(ini);
        auto& section = profile.data["PrevInstance"];
        // count is checked before operator[], which would insert an empty Close key and hide the
        // missing case.
        const std::string got = section.count("Close") ? section["Close"] : "<none>";
        EXPECT_EQ(got, c.after ? c.after : "<none>") << (c.before ? c.before : "<none>");
    }
}

TEST_F(TickTest, SlotOutsideAnyTableIsARunTimeError) {
    struct {
        const char* name;
        int slot;
        void (*shrink)(ScheduleTables&);
    } cases[] = {
        {"BeyondAllTables", 5, [](ScheduleTables&) {}},
        {"MessagesShorter", 1, [](ScheduleTables& t) { t.MessageTexts.resize(1); }},
        {"SoundsShorter", 1, [](ScheduleTables& t) { t.SoundFiles.resize(1); }},
    };
    for (const auto& c : cases) {
        // Each case starts from a schedule of one entry, so the tables are made for slot 1 only.
        Schedule s({{"07:00", true, kAlarm | kMessage, "m", "c:\\bell.wav"}});
        // The row is replaced by one that points at c.slot. The tick then reaches a slot that a
        // table does not hold: slot 5, or slot 1 after MessageTexts or SoundFiles is cut down to
        // index 0.
        s.list.Remove(0);
        s.list.Add("07:00", c.slot, true);
        c.shrink(s.tables);
        // The bell exists and the row is checked with alarm and message, so the tick reads both
        // the sound table and the message table.
        actions.files = {"c:\\bell.wav"};
        clock.Set(7, 0);
        try {
            // A new Ticker per case, so an earlier case's 07:00 cannot keep this one from firing.
            Ticker fresh;
            fresh.Tick(ini, s.list, s.tables, clock, actions);
            // Reached only if Tick returns normally.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), kSubscriptOutOfRange) << c.name;
        }
    }
}

TEST(ReplaceFirstTime, KeepsTheLength) {
    // "$Time$" becomes hh:mm plus one space, six characters for six, and the seconds are dropped:
    // 09:05:59 gives "09:05 ".
    EXPECT_EQ(ReplaceFirstTime("a$Time$b", {9, 5, 59}), "a09:05 b");
    // Without its closing "$", the text is left as it is.
    EXPECT_EQ(ReplaceFirstTime("$Time", {9, 5, 0}), "$Time");
    // Multi-byte text around the placeholder is kept as it is.
    EXPECT_EQ(ReplaceFirstTime("時刻$Time$です", {23, 59, 0}), "時刻23:59 です");
}

}  // namespace
}  // namespace mb::timer
