// The calendar's keys, the day's lines changed in place and moved, and the three
// answers to the question about unsaved lines.
#include "editor_files.h"
#include "logic/day_keys.h"
#include "logic/editor_session.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mb::schedit {
namespace {

using test::EditorFolder;
using test::RefusingProfile;

// Only each month's first is set: months are consecutive, so 2026-10-01 gives October 2026 through
// September 2027.
MonthTable TwelveFrom(Date first) {
    MonthTable table;
    for (int i = 0; i < kMonthCount; ++i) table.Months[static_cast<std::size_t>(i)].first = AddMonths(first, i);
    return table;
}

TEST(DayAfterKey, MovesWithinTheTwelveMonthsOnly) {
    // none is expected when the key would leave the twelve months or change nothing, as Home on
    // today itself.
    const std::optional<DayTarget> none;
    struct Case {
        const char* name;
        Date firstShown;  // Months[0]
        Date today;
        // With firstShown 2027-01-01, index 2 is March 2027, so Up from its 2nd goes back seven
        // days to 2027-02-23, target {1, 23}.
        int shown;  // index of the shown month
        // With no day, arrows start from today if today is in the shown month and from the 1st
        // otherwise, while page keys move the month and keep day 0.
        int day;    // chosen day, 0 none
        DayKey key;
        // Page keys cut the day to the target month's length: January 31 becomes February 28 in
        // 2027 and 29 in 2028.
        std::optional<DayTarget> to;
    } cases[] = {
        {"left inside the month", {2027, 1, 1}, {2027, 1, 20}, 0, 15, DayKey::Left, DayTarget{0, 14}},
        {"right from the 31st to the next month", {2027, 1, 1}, {2027, 1, 20}, 0, 31, DayKey::Right, DayTarget{1, 1}},
        {"down a week into the next month", {2027, 1, 1}, {2027, 1, 20}, 0, 28, DayKey::Down, DayTarget{1, 4}},
        {"up a week into the month before", {2027, 1, 1}, {2027, 1, 20}, 2, 2, DayKey::Up, DayTarget{1, 23}},
        {"left from the first month's 1st", {2027, 1, 1}, {2027, 1, 20}, 0, 1, DayKey::Left, none},
        {"up from the first month's first week", {2027, 1, 1}, {2027, 1, 20}, 0, 3, DayKey::Up, none},
        {"left from the last month's 1st", {2027, 1, 1}, {2027, 1, 20}, 11, 1, DayKey::Left, DayTarget{10, 30}},
        {"right from the last month's last day", {2027, 1, 1}, {2027, 1, 20}, 11, 31, DayKey::Right, none},
        {"down from the last month's last week", {2027, 1, 1}, {2027, 1, 20}, 11, 25, DayKey::Down, none},
        {"across the year", {2026, 10, 1}, {2026, 10, 5}, 2, 31, DayKey::Right, DayTarget{3, 1}},
        {"arrow without a day: today in its month", {2027, 1, 1}, {2027, 1, 20}, 0, 0, DayKey::Up, DayTarget{0, 20}},
        {"arrow without a day: the 1st elsewhere", {2027, 1, 1}, {2027, 1, 20}, 3, 0, DayKey::Right, DayTarget{3, 1}},
        {"page down keeps the day", {2027, 1, 1}, {2027, 1, 20}, 0, 15, DayKey::PageDown, DayTarget{1, 15}},
        {"page down cuts the 31st to February", {2027, 1, 1}, {2027, 1, 20}, 0, 31, DayKey::PageDown, DayTarget{1, 28}},
        {"page down to a leap February", {2028, 1, 1}, {2028, 1, 20}, 0, 31, DayKey::PageDown, DayTarget{1, 29}},
        {"page up cuts the 31st to the 30th", {2027, 1, 1}, {2027, 1, 20}, 4, 31, DayKey::PageUp, DayTarget{3, 30}},
        {"page down without a day: month only", {2027, 1, 1}, {2027, 1, 20}, 3, 0, DayKey::PageDown, DayTarget{4, 0}},
        {"page up from the first month", {2027, 1, 1}, {2027, 1, 20}, 0, 5, DayKey::PageUp, none},
        {"page down from the last month", {2027, 1, 1}, {2027, 1, 20}, 11, 5, DayKey::PageDown, none},
        {"home from another month", {2027, 1, 1}, {2027, 1, 20}, 5, 10, DayKey::Home, DayTarget{0, 20}},
        {"home without a day", {2027, 1, 1}, {2027, 1, 20}, 0, 0, DayKey::Home, DayTarget{0, 20}},
        {"home on today already", {2027, 1, 1}, {2027, 1, 20}, 0, 20, DayKey::Home, none},
        {"home when today is before the twelve", {2027, 1, 1}, {2026, 12, 31}, 3, 4, DayKey::Home, none},
        {"home when today is a later month", {2027, 1, 1}, {2027, 3, 9}, 0, 4, DayKey::Home, DayTarget{2, 9}},
    };
    for (const Case& c : cases) {
        MonthTable table = TwelveFrom(c.firstShown);
        // CurrentMonth is 1-based, so shown index 0 is stored as 1.
        table.CurrentMonth = c.shown + 1;
        EXPECT_EQ(DayAfterKey(table, c.day, c.today, c.key), c.to) << c.name;
    }
}

// Move swaps a line with its neighbour and returns the line's new index; an index outside the
// lines, a step past either end, or a step of 2 returns nullopt and leaves the lines as they were.
TEST(DayEditorLines, MoveSwapsWithTheNeighbourAndStopsAtTheEnds) {
    EditorFolder folder;
    RefusingProfile service;
    const MessageFile file(folder.Path("MB202706.mes"), service);
    struct {
        int index, step;
        std::optional<int> to;
        std::vector<std::string> after;
    } cases[] = {
        {0, -1, std::nullopt, {"a", "b", "c"}}, {0, 1, 1, {"b", "a", "c"}},
        {2, 1, std::nullopt, {"a", "b", "c"}},  {2, -1, 1, {"a", "c", "b"}},
        {-1, 1, std::nullopt, {"a", "b", "c"}}, {3, -1, std::nullopt, {"a", "b", "c"}},
        {0, 2, std::nullopt, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        // A fresh editor for each case, so every case starts from a, b, c.
        DayEditor day;
        day.Choose({2027, 6, 1}, 5, file);
        for (const char* line : {"a", "b", "c"}) day.Add(line);
        EXPECT_EQ(day.Move(c.index, c.step), c.to) << c.index << " by " << c.step;
        EXPECT_EQ(day.Lines(), c.after) << c.index << " by " << c.step;
    }
    // Without Choose there are no lines, so no move succeeds.
    DayEditor none;  // no day chosen
    EXPECT_EQ(none.Move(0, 1), std::nullopt);
}

// The day's lines as saved, then changed: Dirty follows whether they differ.
class DayLinesTest : public ::testing::Test {
protected:
    // Every test starts with day 5 of the June 2027 file chosen, holding three saved lines, with
    // nothing unsaved.
    DayLinesTest() : session_(folder_.MyPath(), service_) {
        folder_.Write("MB202706.mes", "[05]\r\nMes(1)=会議\r\nMes(2)=夕食\r\nMes(3)=歯医者\r\n");
        EXPECT_FALSE(session_.SetUp({2027, 6, 20}));  // a month without holidays to label
        session_.ChooseDay(5);
    }
    DayEditor& Day() { return session_.Day(); }
    using Lines = std::vector<std::string>;

    EditorFolder folder_;
    RefusingProfile service_;
    EditorSession session_;
};

// Edit returns the taken line's text and Enter replaces it in place, then clears the taken index;
// with no line taken, Enter appends instead.
TEST_F(DayLinesTest, ALineTakenIntoTheBoxIsReplacedWhereItStands) {
    EXPECT_EQ(Day().Edit(1), "夕食");
    EXPECT_EQ(Day().Editing(), 1);
    EXPECT_TRUE(Day().Enter("夕食 19時"));
    EXPECT_EQ(Day().Lines(), (Lines{"会議", "夕食 19時", "歯医者"}));
    EXPECT_EQ(Day().Editing(), std::nullopt);
    EXPECT_TRUE(Day().Dirty());
    EXPECT_TRUE(Day().Enter("次の行"));  // no line taken: added at the end
    EXPECT_EQ(Day().Lines().back(), "次の行");

    // A successful save returns nothing to report; Dirty then compares against the lines just
    // written, numbered Mes(1) to Mes(4) in order.
    EXPECT_FALSE(session_.SaveDay());
    EXPECT_FALSE(Day().Dirty());
    EXPECT_EQ(folder_.Read("MB202706.mes"),
              "[05]\r\nMes(1)=会議\r\nMes(2)=夕食 19時\r\nMes(3)=歯医者\r\nMes(4)=次の行\r\n");

    // Put back as it was: nothing unsaved.
    Day().Edit(0);
    // Dirty compares content with the saved lines, so writing back the same text leaves nothing
    // unsaved.
    EXPECT_TRUE(Day().Enter("会議"));
    EXPECT_FALSE(Day().Dirty());
}

// A replacing line is refused as an added one is: the old line stays, still taken.
TEST_F(DayLinesTest, AReplacementTheFileCannotHoldIsRefused) {
    // No text, blanks, a bare pair of quotes, and characters the file cannot hold, such as é or an
    // emoji, are all refused.
    for (const char* text : {"", "  ", "\"\"", "café", "誕生日🎂"}) {
        Day().Edit(2);
        EXPECT_FALSE(Day().Enter(text)) << text;
        EXPECT_EQ(Day().Editing(), 2) << text;
        EXPECT_EQ(Day().Lines(), (Lines{"会議", "夕食", "歯医者"})) << text;
        EXPECT_FALSE(Day().Dirty()) << text;
    }
}

TEST_F(DayLinesTest, TheTakenLineFollowsMovesAndDeletions) {
    // An index past the end takes nothing.
    EXPECT_EQ(Day().Edit(7), std::nullopt);
    EXPECT_EQ(Day().Editing(), std::nullopt);

    Day().Edit(2);
    EXPECT_EQ(Day().Move(2, -1), 1);
    EXPECT_EQ(Day().Editing(), 1);
    EXPECT_EQ(Day().Move(0, 1), 1);  // the neighbour moved over it
    EXPECT_EQ(Day().Editing(), 0);
    EXPECT_EQ(Day().Lines(), (Lines{"歯医者", "会議", "夕食"}));
    EXPECT_TRUE(Day().Dirty());
    // Removing a line after the taken one leaves the taken index at 0.
    EXPECT_TRUE(Day().Remove(1));
    EXPECT_EQ(Day().Editing(), 0);
    EXPECT_TRUE(Day().Enter("歯医者 10時"));
    EXPECT_EQ(Day().Lines(), (Lines{"歯医者 10時", "夕食"}));

    Day().Edit(1);
    EXPECT_TRUE(Day().Remove(1));  // the taken line itself: Enter adds again
    EXPECT_EQ(Day().Editing(), std::nullopt);

    Day().Edit(0);
    // Choosing another day drops the taken line.
    session_.ChooseDay(6);
    EXPECT_EQ(Day().Editing(), std::nullopt);
}

// Moving a line down and back restores the saved order, so nothing counts as unsaved.
TEST_F(DayLinesTest, MovedBackIsNotUnsaved) {
    EXPECT_EQ(Day().Move(0, 1), 1);
    EXPECT_TRUE(Day().Dirty());
    EXPECT_EQ(Day().Move(1, -1), 0);
    EXPECT_FALSE(Day().Dirty());
}

// Save writes the added line and leaves but keeps the day chosen; a refused save stays, reports a
// failure and keeps the unsaved line; Discard leaves and unchooses the day; Stay keeps everything.
TEST_F(DayLinesTest, TheQuestionsThreeAnswers) {
    const std::string held = "[05]\r\nMes(1)=会議\r\nMes(2)=夕食\r\nMes(3)=歯医者\r\n";
    struct {
        LeaveAnswer answer;
        bool refused;  // the month file cannot be written
        bool leave;
        bool failed;
        bool chosen, dirty;
        std::string file;
    } cases[] = {
        {LeaveAnswer::Save, false, true, false, true, false,
         "[05]\r\nMes(1)=会議\r\nMes(2)=夕食\r\nMes(3)=歯医者\r\nMes(4)=買い物\r\n"},
        {LeaveAnswer::Save, true, false, true, true, true, held},
        {LeaveAnswer::Discard, false, true, false, false, false, held},
        {LeaveAnswer::Stay, false, false, false, true, true, held},
    };
    for (const auto& c : cases) {
        // The file is rewritten and day 5 chosen again each round, so one case's save or discard
        // does not reach the next.
        folder_.Write("MB202706.mes", held);
        session_.ChooseDay(5);
        // With nothing unsaved the answer is not consulted, so even Stay leaves.
        EXPECT_TRUE(session_.LeaveDay(LeaveAnswer::Stay).leave);  // nothing unsaved: nothing asked
        Day().Add("買い物");
        if (c.refused) service_.refused = {folder_.Path("MB202706.mes")};
        const LeaveOutcome outcome = session_.LeaveDay(c.answer);
        // Cleared at once so that only this LeaveDay meets the refused write.
        service_.refused.clear();
        // The enum value only labels failures.
        const int answer = static_cast<int>(c.answer);
        EXPECT_EQ(outcome.leave, c.leave) << answer;
        EXPECT_EQ(outcome.failed.has_value(), c.failed) << answer;
        EXPECT_EQ(Day().Chosen(), c.chosen) << answer;
        EXPECT_EQ(Day().Dirty(), c.dirty) << answer;
        if (c.chosen) {
            EXPECT_EQ(Day().Day(), 5) << answer;
        }
        if (c.dirty) {
            EXPECT_EQ(Day().Lines().back(), "買い物") << answer;
        }
        EXPECT_EQ(folder_.Read("MB202706.mes"), c.file) << answer;
    }
}

TEST_F(DayLinesTest, GoingToAnotherMonthsDayBindsItsFile) {
    folder_.Write("MB202708.mes", "[09]\r\nMes(1)=旅行\r\n");
    // The months begin in June 2027, so index 2 is August; only this first GoTo, which switches
    // months, returns true, and the August file's day 9 lines are loaded.
    EXPECT_TRUE(session_.GoTo({2, 9}));
    EXPECT_EQ(session_.Table().CurrentMonth, 3);
    EXPECT_EQ(Day().SaveCaption(), "2027/8/9を保存(&S)");
    EXPECT_EQ(Day().Lines(), (Lines{"旅行"}));
    EXPECT_FALSE(session_.GoTo({2, 10}));
    EXPECT_EQ(Day().Day(), 10);
    // Day 0 unchooses the day without changing the month.
    EXPECT_FALSE(session_.GoTo({2, 0}));
    EXPECT_FALSE(Day().Chosen());
    // Home targets today, 2027-06-20, in Months[0], whatever month is shown.
    EXPECT_EQ(session_.KeyTarget(DayKey::Home, {2027, 6, 20}), (DayTarget{0, 20}));
}

}  // namespace
}  // namespace mb::schedit
