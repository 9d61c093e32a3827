// The message list: a month day by day, and list mode from today into next month.
#include "editor_files.h"
#include "logic/message_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mb::schedit {
namespace {

using test::EditorFolder;

// Fills full[0..11] with "1月".."12月", so month 5 prints as "5月"; every expected title and line
// below depends on these names.
MonthNames JapaneseNames() {
    MonthNames n;
    for (int m = 1; m <= 12; ++m) n.full[static_cast<std::size_t>(m - 1)] = std::to_string(m) + "月";
    return n;
}

// Each test gets a fresh folder of its own; the names are built once per fixture and only read.
class MessageListTest : public ::testing::Test {
protected:
    EditorFolder folder_;
    const MonthNames names_ = JapaneseNames();
};

TEST_F(MessageListTest, AMonthDayByDayEveryKeyFirstDaySelected) {
    // Days are written out of order ([03], [01], [31]) and day 3 has a "Note" key. The list still
    // comes out by day, each value with a "DD日：" prefix, and the Note value is listed too.
    folder_.Write("MB200005.mes",
                  "[03]\r\nMes(1)=憲法\r\nNote=メモ\r\n[01]\r\nMes(1)=a\r\nMes(2)=b\r\n[31]\r\nMes(1)=月末\r\n");

    const MessageList list = MonthMessageList(MessageFile(folder_.Path("MB200005.mes")), {2000, 5, 1}, names_);

    EXPECT_EQ(list.title, "5月-2000");
    EXPECT_EQ(list.lines, (std::vector<std::string>{"01日：a", "01日：b", "03日：憲法", "03日：メモ", "31日：月末"}));
    // The lines of the month's first day are selected: day 1 has two lines, at indices 0 and 1.
    EXPECT_EQ(list.selected, (std::vector<int>{0, 1}));

    // No June file is written, so a missing file gives no lines and no selection.
    const MessageList none = MonthMessageList(MessageFile(folder_.Path("MB200006.mes")), {2000, 6, 1}, names_);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_TRUE(none.selected.empty());
}

TEST_F(MessageListTest, ListModeFromTodayThroughNextMonth) {
    // Day 19 is before today (the 20th), so it is left out; today's two lines come first.
    folder_.Write("MB200005.mes", "[19]\r\nMes(1)=昨日\r\n[20]\r\nMes(1)=今日\r\nMes(2)=も\r\n[25]\r\nMes(1)=後\r\n");
    folder_.Write("MB200006.mes", "[01]\r\nMes(1)=六月\r\n[20]\r\nMes(1)=来月\r\n");
    MonthTable table;
    // Month i of the table starts at May 2000 plus i months, and list mode reads the files of
    // these months.
    for (int i = 0; i < kMonthCount; ++i) table.Months[static_cast<std::size_t>(i)].first = AddMonths({2000, 5, 1}, i);

    const MessageList list = ListModeMessageList(folder_.MyPath(), table, {2000, 5, 20}, names_);

    // The title runs from today's month to the next one. The lines carry "MM月DD日：" because they
    // cover two months, and June 20 is still listed. Today's two lines (0 and 1) are selected.
    EXPECT_EQ(list.title, "5月-2000～6月-2000");
    EXPECT_EQ(list.lines, (std::vector<std::string>{"05月20日：今日", "05月20日：も", "05月25日：後", "06月01日：六月",
                                                    "06月20日：来月"}));
    EXPECT_EQ(list.selected, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace mb::schedit
