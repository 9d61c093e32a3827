// The main window's run without its windows: months chosen, a day chosen, its
// messages edited and saved, holiday marks switched and written at the end.
#include "editor_files.h"
#include "logic/day_words.h"
#include "logic/editor_session.h"
#include "logic/holiday_marks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include <string>
#include <vector>

namespace mb::schedit {
namespace {

using test::EditorFolder;
using test::RefusingProfile;

class EditorSessionTest : public ::testing::Test {
protected:
    EditorSessionTest() : session_(folder_.MyPath(), service_) {}

    void Start(Date today = {2000, 6, 10}) { EXPECT_FALSE(session_.SetUp(today)); }

    EditorFolder folder_;
    RefusingProfile service_;
    EditorSession session_;
};

TEST_F(EditorSessionTest, StartsOnTheFirstMonthWithNoDayChosen) {
    Start();
    EXPECT_EQ(session_.Table().CurrentMonth, 1);
    EXPECT_EQ(session_.MesIni().Path(), folder_.Path("MB200006.mes"));
    EXPECT_FALSE(session_.Day().Chosen());
    EXPECT_FALSE(session_.Day().SaveEnabled());
    EXPECT_EQ(session_.Day().SaveCaption(), "メッセージ保存無効");
}

TEST_F(EditorSessionTest, ChoosingAMonthBindsItsFileAndLeavesTheDay) {
    Start();
    session_.ChooseDay(5);
    session_.ChooseMonth(2);
    EXPECT_EQ(session_.Table().CurrentMonth, 3);
    EXPECT_EQ(session_.MesIni().Path(), folder_.Path("MB200008.mes"));
    EXPECT_FALSE(session_.Day().Chosen());
    session_.ChooseMonth(12);
    session_.ChooseMonth(-1);
    EXPECT_EQ(session_.Table().CurrentMonth, 3);
}

TEST_F(EditorSessionTest, ADayIsReadEditedAndSaved) {
    folder_.Write("MB200006.mes", "[01]\r\nMes(1)=x\r\n[15]\r\nMes(1)=会議\r\nMes(2)=夕食\r\n");
    Start();
    session_.ChooseDay(15);
    DayEditor& day = session_.Day();
    EXPECT_EQ(day.SaveCaption(), "2000/6/15を保存(&S)");
    EXPECT_TRUE(day.SaveEnabled());
    EXPECT_EQ(day.Lines(), (std::vector<std::string>{"会議", "夕食"}));
    EXPECT_FALSE(day.Dirty());

    EXPECT_TRUE(day.Add("歯医者"));
    EXPECT_TRUE(day.Remove(0));
    EXPECT_FALSE(day.Remove(5));
    EXPECT_TRUE(day.Dirty());

    EXPECT_FALSE(session_.SaveDay());
    EXPECT_FALSE(day.Dirty());
    EXPECT_EQ(day.SaveCaption(), "2000/6/15を保存(&S)");
    EXPECT_EQ(folder_.Read("MB200006.mes"), "[01]\r\nMes(1)=x\r\n[15]\r\nMes(1)=夕食\r\nMes(2)=歯医者\r\n");

    EXPECT_TRUE(day.Remove(0));
    EXPECT_TRUE(day.Remove(0));
    EXPECT_FALSE(session_.SaveDay());
    EXPECT_EQ(folder_.Read("MB200006.mes"), "[01]\r\nMes(1)=x\r\n");
}

// A blank entry (older files, hand edits) hides nothing after it; the save numbers
// the lines afresh and leaves no old key behind.
TEST_F(EditorSessionTest, ALineAfterABlankEntryIsShownAndKept) {
    folder_.Write("MB200006.mes", "[15]\r\nMes(1)=会議\r\nMes(2)= \r\nMes(3)=歯医者\r\n");
    Start();
    session_.ChooseDay(15);
    EXPECT_EQ(session_.Day().Lines(), (std::vector<std::string>{"会議", "歯医者"}));
    EXPECT_TRUE(session_.Day().Add("夕食"));
    EXPECT_FALSE(session_.SaveDay());
    EXPECT_EQ(folder_.Read("MB200006.mes"), "[15]\r\nMes(1)=会議\r\nMes(2)=歯医者\r\nMes(3)=夕食\r\n");
}

// A line the file would give back empty would hide every line after it.
TEST_F(EditorSessionTest, OnlyLinesThatReadBackAreAdded) {
    Start();
    session_.ChooseDay(3);
    struct {
        const char* text;
        bool added;
    } cases[] = {{"", false},     {"   ", false}, {"\t", false}, {"\"\"", false}, {" '' ", false},
                 {"\"x\"", true}, {"x", true},    {"　", true},  {" x ", true},   {"\"", true}};
    for (const auto& c : cases) EXPECT_EQ(session_.Day().Add(c.text), c.added) << c.text;
    session_.Day().Add("end");
    EXPECT_FALSE(session_.SaveDay());
    EXPECT_EQ(session_.MesIni().ReadDay(3).size(), session_.Day().Lines().size());
}

TEST_F(EditorSessionTest, NothingIsAddedWithoutAChosenDay) {
    Start();
    EXPECT_FALSE(session_.Day().Add("メモ"));
    EXPECT_TRUE(session_.Day().Lines().empty());
}

TEST_F(EditorSessionTest, AFailedSaveNamesTheFileAndKeepsTheLines) {
    Start();
    session_.ChooseDay(3);
    session_.Day().Add("会議");
    service_.refused = {folder_.Path("MB200006.mes")};

    const std::optional<Notice> notice = session_.SaveDay();

    ASSERT_TRUE(notice);
    EXPECT_EQ(*notice, (Notice{folder_.Path("MB200006.mes") +
                                   "に書き込めませんでした。\r\n2000/6/3のメッセージは保存されていません。",
                               "File write error", NoticeIcon::Stop, NoticeButtons::Ok}));
    EXPECT_TRUE(session_.Day().Chosen());
    EXPECT_TRUE(session_.Day().Dirty());
    EXPECT_EQ(session_.Day().Lines(), std::vector<std::string>{"会議"});
    EXPECT_FALSE(folder_.Exists("MB200006.mes"));

    service_.refused.clear();
    EXPECT_FALSE(session_.SaveDay());
    EXPECT_EQ(folder_.Read("MB200006.mes"), "[03]\r\nMes(1)=会議\r\n");
}

// The calendar's marks of days with notes follow each save, a failed one changing nothing.
TEST_F(EditorSessionTest, DaysWithNotesFollowTheSaves) {
    folder_.Write("MB200006.mes", "[01]\r\nMes(1)=《祝》\r\n[15]\r\nMes(1)=会議\r\n");
    folder_.Write("MB200007.mes", "[20]\r\nMes(1)=x\r\n");
    Start();
    auto days = [](std::initializer_list<int> list) {
        DayFlags flags;
        for (int d : list) flags.set(static_cast<std::size_t>(d - 1));
        return flags;
    };
    EXPECT_EQ(session_.NoteDays(), days({15}));

    session_.ChooseDay(1);  // a label only: marked once a note joins it
    session_.Day().Add("花見");
    EXPECT_FALSE(session_.SaveDay());
    EXPECT_EQ(session_.NoteDays(), days({1, 15}));

    session_.ChooseDay(15);
    session_.Day().Remove(0);
    EXPECT_FALSE(session_.SaveDay());
    EXPECT_EQ(session_.NoteDays(), days({1}));

    session_.ChooseDay(3);
    session_.Day().Add("会議");
    service_.refused = {folder_.Path("MB200006.mes")};
    EXPECT_TRUE(session_.SaveDay());
    EXPECT_EQ(session_.NoteDays(), days({1}));

    session_.ChooseMonth(1);
    EXPECT_EQ(session_.NoteDays(), days({20}));
}

// The line under the calendar: the month with its era year until a day is chosen.
TEST_F(EditorSessionTest, TheChosenDayInWords) {
    Start();
    EXPECT_EQ(session_.ChosenDayWords(), "2000年6月（平成12年）");
    session_.ChooseDay(15);
    EXPECT_EQ(session_.ChosenDayWords(), DayWords({2000, 6, 15}));
    session_.SwitchHoliday(15);
    session_.ChooseDay(15);
    EXPECT_EQ(session_.ChosenDayWords(), DayWords({2000, 6, 15}, true));
    EXPECT_NE(session_.ChosenDayWords().find(" 休日"), std::string::npos);
}

TEST_F(EditorSessionTest, UnsavedLinesAreAskedAbout) {
    Start();
    session_.ChooseDay(3);
    session_.Day().Add("会議");
    EXPECT_EQ(session_.Day().UnsavedQuestion(),
              (Notice{"2000/6/3のメッセージは保存されていません。\r\n保存しますか?", "Schedule Editor for Murabell",
                      NoticeIcon::Question, NoticeButtons::YesNoCancel}));
}

TEST_F(EditorSessionTest, RightClickSwitchesTheMarkAndLeavesTheDay) {
    Start({2000, 5, 10});
    session_.ChooseDay(4);
    struct {
        int day;
        char after;
    } cases[] = {{10, '1'}, {10, '0'}, {3, '0'}, {3, '1'}};
    for (const auto& c : cases) {
        const std::string& flags = session_.SwitchHoliday(c.day);
        EXPECT_EQ(flags[static_cast<std::size_t>(c.day - 1)], c.after) << c.day;
        EXPECT_EQ(session_.Table().Months[0].flags, flags);
        EXPECT_FALSE(session_.Day().Chosen());
    }
}

TEST(ToggleFlag, AnythingButZeroBecomesZero) {
    MonthEntry m{{2000, 5, 1}, "01"};  // as read from a short value: padded with blanks
    ToggleFlag(m, 1);
    ToggleFlag(m, 2);
    ToggleFlag(m, 31);
    ToggleFlag(m, 32);
    EXPECT_EQ(m.flags, "10" + std::string(28, ' ') + "0");
}

TEST_F(EditorSessionTest, EndOfRunWritesTheMarks) {
    Start({2000, 5, 10});
    session_.SwitchHoliday(10);
    session_.ChooseMonth(11);
    session_.SwitchHoliday(1);

    EXPECT_FALSE(session_.WriteMarks());

    cInifile ini;
    ini.FileName(folder_.Path("Murabell.ini"));
    EXPECT_EQ(ini.ReadStr("Holyday", "200005"), session_.Table().Months[0].flags);
    EXPECT_EQ(ini.ReadStr("Holyday", "200005")[9], '1');
    EXPECT_EQ(ini.ReadStr("Holyday", "200104")[0], '1');
}

// With nothing switched there is nothing to write, so a file that cannot be
// written is no trouble; with a switch it is named, and the box offers a retry.
TEST_F(EditorSessionTest, MarksThatCannotBeWrittenAreNamed) {
    Start({2000, 5, 10});
    service_.refused = {folder_.Path("Murabell.ini")};
    EXPECT_FALSE(session_.WriteMarks());

    session_.SwitchHoliday(10);
    const std::optional<Notice> notice = session_.WriteMarks();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text,
              folder_.Path("Murabell.ini") + "に書き込めませんでした。\r\n休日の設定は保存されていません。");
    EXPECT_EQ(notice->buttons, NoticeButtons::RetryCancel);
    EXPECT_EQ(notice->icon, NoticeIcon::Stop);

    service_.refused.clear();
    EXPECT_FALSE(session_.WriteMarks());
}

// Characters the file's code page cannot hold would be stored as "?": refused when the
// line is added, and again at the save for lines that came from elsewhere; nothing is
// written, the lines stay and the day stays unsaved.
TEST_F(EditorSessionTest, CharactersTheFileCannotHoldAreNamedAndNothingIsWritten) {
    Start();
    session_.ChooseDay(3);
    EXPECT_TRUE(session_.Day().Add("会議"));
    struct {
        const char* text;
        const char* box;  // nullptr: added
    } cases[] = {{"誕生日🎂", "次の文字は保存できません：🎂"},
                 {"𠮷野家とcafé", "次の文字は保存できません：𠮷 é"},
                 {"髙橋　①　ｶﾅ", nullptr}};
    for (const auto& c : cases) {
        const std::optional<Notice> box = UnstorableTextNotice(c.text);
        EXPECT_EQ(session_.Day().Add(c.text), c.box == nullptr) << c.text;
        if (c.box == nullptr) {
            EXPECT_FALSE(box) << c.text;
            continue;
        }
        EXPECT_EQ(box, (Notice{c.box, "Schedule Editor for Murabell", NoticeIcon::Exclamation, NoticeButtons::Ok}));
    }
    EXPECT_EQ(session_.Day().Lines(), (std::vector<std::string>{"会議", "髙橋　①　ｶﾅ"}));

#ifndef _WIN32
    // A byte the code page has no character for, read from the file, would go back as
    // "?". (Windows gives 0xFF a private-use character that goes back as it came.)
    mb::test::WriteBytes(folder_.Path("MB200006.mes"), "[05]\r\nMes(1)=a\xFF\r\n");
    session_.ChooseDay(5);
    ASSERT_EQ(session_.Day().Lines().size(), 1u);
    session_.Day().Add("b");
    const std::optional<Notice> refused = session_.SaveDay();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->icon, NoticeIcon::Exclamation);
    EXPECT_EQ(refused->text.rfind("次の文字は保存できません：", 0), 0u) << refused->text;
    EXPECT_TRUE(session_.Day().Dirty());
    EXPECT_EQ(mb::test::ReadBytes(folder_.Path("MB200006.mes")), "[05]\r\nMes(1)=a\xFF\r\n");
    EXPECT_TRUE(session_.Day().Remove(0));
    EXPECT_FALSE(session_.SaveDay());
    EXPECT_EQ(folder_.Read("MB200006.mes"), "[05]\r\nMes(1)=b\r\n");
#endif
}

// A month file that cannot be read shows no lines, but its day is never saved over
// it: refused, naming the file, the typed lines kept; once the file reads again, its
// lines come first and the typed ones after them.
TEST_F(EditorSessionTest, ADayWhoseFileCannotBeReadIsNotSavedOverIt) {
    Start();
    const std::string file = folder_.Path("MB200006.mes");
    std::filesystem::create_directory(file);  // a file that is there but cannot be read
    session_.ChooseDay(15);
    EXPECT_TRUE(session_.Day().Lines().empty());
    session_.Day().Add("追加");

    EXPECT_EQ(session_.SaveDay(),
              (Notice{file + "を読み込めませんでした。\r\n2000/6/15のメッセージは保存されていません。",
                      "File read error", NoticeIcon::Stop, NoticeButtons::Ok}));
    EXPECT_TRUE(session_.Day().Dirty());
    EXPECT_EQ(session_.Day().Lines(), std::vector<std::string>{"追加"});
    EXPECT_FALSE(session_.SaveAtSessionEnd());
    EXPECT_TRUE(std::filesystem::is_directory(file));

    std::filesystem::remove(file);
    folder_.Write("MB200006.mes", "[15]\r\nMes(1)=前から\r\n");
    EXPECT_FALSE(session_.SaveDay());
    EXPECT_EQ(session_.Day().Lines(), (std::vector<std::string>{"前から", "追加"}));
    EXPECT_FALSE(session_.Day().Dirty());
    EXPECT_EQ(folder_.Read("MB200006.mes"), "[15]\r\nMes(1)=前から\r\nMes(2)=追加\r\n");
}

// Murabell.ini there but not readable at start-up (held by the host, a sync tool, a
// scanner): the months show the law's marks, nothing is written at the start, and the
// end writes only the months the user switched, leaving the user's own marks be.
TEST_F(EditorSessionTest, UnreadableMarksAreNotOverwrittenWithTheLaws) {
    const std::string ini = folder_.Path("Murabell.ini");
    std::filesystem::create_directory(ini);
    const std::optional<Notice> notice = session_.SetUp({2000, 5, 10});
    ASSERT_TRUE(notice);
    EXPECT_EQ(*notice,
              (Notice{ini + "を読み込めませんでした。\r\n休日は祝日だけで表示し、切り替えた月だけを保存します。",
                      "File read error", NoticeIcon::Exclamation, NoticeButtons::Ok}));
    EXPECT_EQ(session_.Table().Months[0].flags, std::string("001110") + std::string(25, '0'));
    EXPECT_FALSE(folder_.Exists("MB200005.mes")) << "no labels written";
    EXPECT_EQ(session_.MarksToWrite(), MonthsToWrite{});
    EXPECT_FALSE(session_.WriteMarks()) << "nothing to write, nothing to say";

    session_.SwitchHoliday(10);
    session_.ChooseMonth(3);
    session_.SwitchHoliday(1);
    session_.SwitchHoliday(1);  // and back
    MonthsToWrite first{};
    first[0] = true;
    EXPECT_EQ(session_.MarksToWrite(), first);

    // Readable again by the end: the user's own marks of the other months stay.
    std::filesystem::remove(ini);
    std::string own = "[Holyday]\r\n";
    for (int i = 0; i < kMonthCount; ++i)
        own += MonthKey(AddMonths({2000, 5, 1}, i)) + "=" + std::string(31, '1') + "\r\n";
    folder_.Write("Murabell.ini", own);
    EXPECT_FALSE(session_.WriteMarks());
    std::string expected = own;
    expected.replace(expected.find("200005=") + 7, 31, session_.Table().Months[0].flags);
    EXPECT_EQ(folder_.Read("Murabell.ini"), expected);
    EXPECT_EQ(session_.Table().Months[0].flags[9], '1');
}

// The session's end stores what the end of the run stores, asking nothing.
TEST_F(EditorSessionTest, SessionEndSavesTheDayAndTheMarks) {
    folder_.Write("MB200005.mes", "[20]\r\nMes(1)=前から\r\n");
    Start({2000, 5, 10});
    session_.SwitchHoliday(10);
    session_.ChooseDay(20);
    session_.Day().Add("夜の予定");

    EXPECT_TRUE(session_.SaveAtSessionEnd());

    EXPECT_FALSE(session_.Day().Dirty());
    EXPECT_EQ(folder_.Read("MB200005.mes").find("[20]\r\nMes(1)=前から\r\nMes(2)=夜の予定\r\n") != std::string::npos,
              true)
        << folder_.Read("MB200005.mes");
    cInifile ini;
    ini.FileName(folder_.Path("Murabell.ini"));
    EXPECT_EQ(ini.ReadStr("Holyday", "200005")[9], '1');
}

}  // namespace
}  // namespace mb::schedit
