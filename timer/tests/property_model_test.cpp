// The property dialog's model over a list in memory: editing the live schedule,
// the per-row actions and what the window is told to show.
#include "logic/property_input.h"
#include "logic/property_model.h"
#include "logic/property_texts.h"
#include "logic/tick.h"
#include "timer_fakes.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace mb::timer {
namespace {

using test::Entry;

// The model holds the list and tables by reference, and members are built in declaration order.
// list and tables must therefore stay declared before model.
class PropertyTest : public ::testing::Test {
protected:
    // The schedule as Load_Data leaves it: slots 1..n in the given order.
    void Load(const std::vector<Entry>& entries) { test::Fill(list, tables, entries); }
    // The rows as "text/slot", "*" when checked, ">" before the current one.
    std::string Rows() const {
        // The format is, for example, "07:05/3* 08:00/1* >12:00/2": row text, a slash and the slot
        // tag, a star when checked, and ">" before the current row.
        std::string s;
        for (int r = 0; r < list.Count(); ++r) {
            if (!s.empty()) s += " ";
            s += (model.CurrentRow() == r ? ">" : "") + list.Text(r) + "/" + std::to_string(list.Tag(r)) +
                 (list.Checked(r) ? "*" : "");
        }
        return s;
    }
    // at() throws for a slot the tables lack, so a wrong slot fails the test rather than reading
    // outside them.
    std::string Slot(int s) const {
        return std::to_string(tables.ActionFlags.at(s)) + "|" + tables.MessageTexts.at(s) + "|" +
               tables.SoundFiles.at(s);
    }
    // The three boxes come in action order: index 0 wallpaper, 1 message, 2 alarm. In the flags
    // these are bits 1, 2 and 4, and bit 8 is a day rule.
    std::string Checks() const {
        std::string s;
        for (bool c : model.Checks()) s += c ? "1" : "0";
        return s;
    }
    // -1 for a missing text is passed to lstTime_Click as a row below the list.
    int RowOf(const std::string& text) const {
        for (int r = 0; r < list.Count(); ++r)
            if (list.Text(r) == text) return r;
        return -1;
    }
    // false makes this a plain selection; with true the click also toggles the row's check mark.
    Reply Click(const std::string& text) { return model.lstTime_Click(RowOf(text), false); }

    RowList list;
    ScheduleTables tables;
    PropertyModel model{list, tables};
    test::ScriptedPrompts prompts;
};

// Hour 0, minute 0, every 60 minutes gives the 24 rows 00:00 to 23:00.
const SeriesInput kDefaults{"0", "0", "60"};

// The dialog is made at its first opening, long after the start-up's Load_Data.
TEST_F(PropertyTest, MadeAfterTheLoadItEditsWhatWasLoaded) {
    // The list and tables are filled before the model exists. The model must pick up slot 2's
    // settings and must not add a series over them.
    RowList l;
    ScheduleTables t;
    test::Fill(l, t, {{"07:00", true, kMessage, "wake", " "}, {"08:00", true, kAlarm, " ", "c:\\bell.wav"}});
    PropertyModel m(l, t);
    ASSERT_EQ(t.LastSlot(), 2);
    EXPECT_EQ(t.SoundFiles[2], "c:\\bell.wav");
    EXPECT_EQ(m.lstTime_Click(1, false).text1, "08:00");
    // Slot 2's flags are kAlarm alone, so only the alarm box is shown ticked.
    EXPECT_EQ(m.Checks(), (std::array<bool, 3>{false, false, true}));
    EXPECT_FALSE(m.Form_Activate(kDefaults).box);
    EXPECT_EQ(l.Count(), 2) << "a loaded list gets no series";
}

TEST_F(PropertyTest, FirstActivationWithAnEmptyListGeneratesTheSeries) {
    Reply r = model.Form_Activate(kDefaults);
    EXPECT_FALSE(r.box);
    ASSERT_EQ(list.Count(), 24);
    EXPECT_EQ(list.Text(0), "00:00");
    EXPECT_EQ(list.Text(23), "23:00");
    for (int row = 0; row < 24; ++row) {
        EXPECT_FALSE(list.Checked(row));
        EXPECT_EQ(list.Tag(row), row + 1);
    }
    // Each generated row gets its own slot with the defaults: flags 1 (wallpaper only), message
    // $Time$ and sound " ".
    EXPECT_EQ(tables.LastSlot(), 24);
    EXPECT_EQ(Slot(24), "1|$Time$| ");

    // A list with rows is left alone.
    model.txtAdd_Enter("7:30");
    model.Form_Activate(kDefaults);
    EXPECT_EQ(list.Count(), 25);
}

TEST_F(PropertyTest, SeriesReplacesTheListAndSizesTheTablesToIt) {
    Load({{"07:00", true, 7, "m", "c:\\a.wav"}, {"08:00", true, 2, "n", " "}, {"09:00", false, 1, "o", " "}});
    Click("08:00");
    // 09:50 every 5 minutes fills exactly 170 rows, so the limit notice comes back with the new
    // series.
    Reply r = model.cmdInit_Click({"9", "50", "5"});
    ASSERT_TRUE(r.box);
    EXPECT_EQ(*r.box, (Notice{"アラームは170回まで登録可能です。以降の時刻は登録できませんでした。", "MBTimer",
                              BoxIcon::Exclamation}));
    ASSERT_EQ(list.Count(), 170);
    EXPECT_EQ(list.Text(0), "09:50");
    EXPECT_EQ(list.Text(169), "23:55");
    EXPECT_EQ(tables.LastSlot(), 170);
    EXPECT_EQ(Slot(1), "1|$Time$| ");  // earlier settings are gone with their rows
    // No row is current; the boxes keep showing the row that was.
    EXPECT_FALSE(model.CurrentRow());
    // Checks still show 08:00's old flags 2, the message box alone.
    EXPECT_EQ(Checks(), "010");

    struct {
        SeriesInput boxes;
        int rows;
        const char* first;
        bool limit;
    } cases[] = {
        {{"25", "0", "60"}, 24, "00:00", false},  // no time: from midnight
        {{"0", "0", "0"}, 170, "00:00", true},      {{"0", "0", "1500"}, 1, "00:00", false},
        {{"12", "0", "-5"}, 12, "12:00", false},  // no valid interval: hourly
        {{"12", "0", "40000"}, 12, "12:00", false},
    };
    for (const auto& c : cases) {
        r = model.cmdInit_Click(c.boxes);
        EXPECT_EQ(list.Count(), c.rows) << c.boxes.interval;
        EXPECT_EQ(list.Text(0), c.first) << c.boxes.interval;
        EXPECT_EQ(r.box.has_value(), c.limit) << c.boxes.interval;
        EXPECT_EQ(tables.LastSlot(), c.rows) << c.boxes.interval;
    }
}

TEST_F(PropertyTest, AddingOneTime) {
    // The current row stays 12:00 through the adds. A new row is placed in time order, comes
    // checked, and takes the next slot with default settings. Refused input still clears txtAdd
    // and returns focus to it.
    Load({{"08:00", true, 3, "a", " "}, {"12:00", false, 1, "b", " "}});
    Click("12:00");
    struct {
        const char* typed;
        const char* rows;
        std::optional<Notice> box;
    } cases[] = {
        {"7:5", "07:05/3* 08:00/1* >12:00/2", std::nullopt},
        {"seven", "07:05/3* 08:00/1* >12:00/2", Notice{"入力形式が間違っています。", "追加", BoxIcon::Information}},
        {"23:59:59", "07:05/3* 08:00/1* >12:00/2 23:59/4*", std::nullopt},
    };
    for (const auto& c : cases) {
        Reply r = model.txtAdd_Enter(c.typed);
        EXPECT_EQ(Rows(), c.rows) << c.typed;
        EXPECT_EQ(r.box, c.box) << c.typed;
        EXPECT_TRUE(r.clearTxtAdd) << c.typed;
        EXPECT_EQ(r.focus, Focus::txtAdd) << c.typed;
    }
    EXPECT_EQ(tables.LastSlot(), 4);
    EXPECT_EQ(Slot(3), "1|$Time$| ");
}

// The file holds one entry per time: a time already listed is said, and the rows stay
// as they are, with the listed one made current.
TEST_F(PropertyTest, ATimeAlreadyListedIsRefused) {
    const struct {
        const char* name;
        bool change;  // Text1 on the current row 08:00; else txtAdd
        const char* typed;
        const char* rows;
        const char* box;  // nullptr: none
    } cases[] = {
        {"AddedAgain", false, "12:00", "07:00/1* 08:00/2* >12:00/3", "12:00 は既に登録されています。"},
        {"AddedAgainFullWidth", false, "１２：００", "07:00/1* 08:00/2* >12:00/3", "12:00 は既に登録されています。"},
        {"AddedAgainWithSeconds", false, "7:00:30", ">07:00/1* 08:00/2* 12:00/3", "07:00 は既に登録されています。"},
        {"ChangedToAnother", true, "7:00", "07:00/1* >08:00/2* 12:00/3", "07:00 は既に登録されています。"},
        {"ChangedToItsOwn", true, "8:00", "07:00/1* >08:00/2* 12:00/3", nullptr},
    };
    for (const auto& c : cases) {
        // Each case starts again from the same three rows with 08:00 current.
        list.Clear();
        Load({{"07:00", true, 1, "a", " "}, {"08:00", true, 3, "b", " "}, {"12:00", false, 1, "c", " "}});
        Click("08:00");
        // change picks the Text1 edit of the current row; otherwise the time is added through
        // txtAdd.
        const Reply r = c.change ? model.Text1_Enter(c.typed) : model.txtAdd_Enter(c.typed);
        EXPECT_EQ(Rows(), c.rows) << c.name;
        EXPECT_EQ(r.box, c.box ? std::optional<Notice>(Notice{c.box, "MBTimer", BoxIcon::Exclamation}) : std::nullopt)
            << c.name;
        EXPECT_EQ(tables.LastSlot(), 3) << c.name;
        // Focus is checked only when a change is refused; the other cases leave it unchecked.
        if (c.change && c.box) {
            EXPECT_EQ(r.focus, Focus::Text1) << c.name;
        }
    }
}

TEST_F(PropertyTest, AddingRefusesThe171stRow) {
    // Interval 0 fills the list with 170 rows of 00:00.
    model.cmdInit_Click({"0", "0", "0"});
    model.lstTime_Delete();  // nothing current: ignored
    ASSERT_EQ(list.Count(), 170);
    Reply r = model.txtAdd_Enter("7:00");
    EXPECT_EQ(r.box,
              (Notice{"アラームは170回まで登録可能です。登録できませんでした。", "MBTimer", BoxIcon::Exclamation}));
    EXPECT_EQ(list.Count(), 170);
    EXPECT_TRUE(r.clearTxtAdd);

    // Deleting the last row frees one place, so the same 7:00 is then accepted and the count
    // returns to 170.
    model.lstTime_Click(169, false);
    model.lstTime_Delete();
    EXPECT_FALSE(model.txtAdd_Enter("7:00").box);
    EXPECT_EQ(list.Count(), 170);
}

TEST_F(PropertyTest, DeletingNeverFreesASlotForReuse) {
    // Each row's tag equals its slot, so deleting 09:00 leaves slot 3 behind. The next add takes
    // slot 4, as LastSlot only grows.
    Load({{"07:00", true, 1, "a", " "}, {"08:00", true, 1, "b", " "}, {"09:00", true, 1, "c", " "}});
    Click("09:00");
    model.lstTime_Delete();
    model.txtAdd_Enter("10:00");
    EXPECT_EQ(Rows(), "07:00/1* 08:00/2* 10:00/4*");
    EXPECT_EQ(tables.LastSlot(), 4);
    EXPECT_EQ(Slot(3), "1|c| ");  // kept, with no row pointing to it
}

TEST_F(PropertyTest, ChangingTheCurrentTimeMovesTheRowWithItsSettings) {
    Load({{"08:00", true, 1, "a", " "}, {"09:00", false, 6, "b", "c:\\b.wav"}, {"10:00", true, 1, "c", " "}});
    Click("09:00");
    // The row is re-sorted under its new time and keeps slot 2, its unchecked mark and its flags
    // 6. It stays current, and text1 returns the normalised time.
    Reply r = model.Text1_Enter("7:00");
    EXPECT_EQ(Rows(), ">07:00/2 08:00/1* 10:00/3*");
    EXPECT_EQ(r.text1, "07:00");
    EXPECT_EQ(Checks(), "011");
    EXPECT_EQ(Slot(2), "6|b|c:\\b.wav");

    // A refused time returns no text1, refocuses Text1 and leaves every row as it was.
    r = model.Text1_Enter("7時");
    EXPECT_EQ(r.box, (Notice{"入力形式が間違っています。", "時間訂正", BoxIcon::Information}));
    EXPECT_EQ(r.focus, Focus::Text1);
    EXPECT_FALSE(r.text1);
    EXPECT_EQ(Rows(), ">07:00/2 08:00/1* 10:00/3*");
}

TEST_F(PropertyTest, ChangingWithNoCurrentRowDoesNothing) {
    Load({{"08:00", true, 1, "a", " "}});
    Reply r = model.Text1_Enter("9:00");
    EXPECT_FALSE(r.box);
    EXPECT_EQ(Rows(), "08:00/1*");
}

TEST_F(PropertyTest, DeletingMakesTheFollowingRowCurrent) {
    // Deleting 07:00 makes the next row, 08:00, current. Its flags 3 then show as "110".
    Load({{"07:00", true, 1, "a", " "}, {"08:00", true, 3, "b", " "}, {"09:00", true, 5, "c", "c:\\c.wav"}});
    Click("07:00");
    Reply r = model.lstTime_Delete();
    EXPECT_EQ(Rows(), ">08:00/2* 09:00/3*");
    EXPECT_EQ(r.text1, "08:00");
    EXPECT_EQ(Checks(), "110");

    Click("09:00");
    // Deleting the last row leaves nothing after it, so no row is current and no text1 is
    // returned.
    r = model.lstTime_Delete();
    EXPECT_EQ(Rows(), "08:00/2*");
    EXPECT_FALSE(r.text1);
    EXPECT_EQ(Checks(), "101");  // still the deleted row's
    // With no row current the boxes do nothing.
    model.chkExec_Click(kWallPaperAction, prompts);
    EXPECT_EQ(Checks(), "101");
    EXPECT_EQ(Slot(2), "3|b| ");
}

TEST_F(PropertyTest, ClickingARowShowsItAndItsBoxTogglesTheMark) {
    Load({{"07:00", true, 5, "a", "c:\\a.wav"}, {"08:00", false, 2, "b", " "}});
    // Row 1 becomes current and its flags 2 are shown, while its check mark is unchanged.
    Reply r = model.lstTime_Click(1, false);
    EXPECT_EQ(r.text1, "08:00");
    EXPECT_EQ(Checks(), "010");
    EXPECT_EQ(Rows(), "07:00/1* >08:00/2");

    // With true the clicked row also loses its check mark. The boxes show slot 1's flags 5.
    r = model.lstTime_Click(0, true);
    EXPECT_EQ(r.text1, "07:00");
    EXPECT_EQ(Checks(), "101");
    EXPECT_EQ(Rows(), ">07:00/1 08:00/2");

    // A row past the end changes neither the current row nor any mark.
    r = model.lstTime_Click(5, true);  // below the last row
    EXPECT_FALSE(r.text1);
    EXPECT_EQ(Rows(), ">07:00/1 08:00/2");
}

TEST_F(PropertyTest, CheckingAndUncheckingAllRows) {
    Load({{"07:00", false, 1, "a", " "}, {"08:00", true, 1, "b", " "}, {"09:00", false, 1, "c", " "}});
    // Select-all only sets marks, so a second press changes nothing; clear removes them all.
    model.cmdSelectAll_Click();
    EXPECT_EQ(Rows(), "07:00/1* 08:00/2* 09:00/3*");
    model.cmdSelectAll_Click();
    EXPECT_EQ(Rows(), "07:00/1* 08:00/2* 09:00/3*");
    model.cmdClear_Click();
    EXPECT_EQ(Rows(), "07:00/1 08:00/2 09:00/3");
}

// One check-box click on the only row, 07:00, with what the prompt answers.
struct CheckCase {
    const char* name;
    Entry entry;
    // index is the box clicked: 0 wallpaper, 1 message, 2 alarm.
    int index;
    std::optional<std::string> answer;  // the input box's text or the chosen file; nullopt: cancelled
    const char* slot;                   // flags|message|sound afterwards
    const char* checks;
    const char* offered;  // the initial text or file of the prompt; nullptr: nothing asked
};

// gtest prints this name in failures instead of the struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckClick : public PropertyTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckClick, StoresTheAnswerAndTheFlagsFollowTheBoxes) {
    const CheckCase& c = GetParam();
    Load({c.entry});
    // chkExec_Click acts only on a current row, so row 0 is selected first.
    model.lstTime_Click(0, false);
    prompts.answer = c.answer;
    model.chkExec_Click(c.index, prompts);
    EXPECT_EQ(Slot(1), c.slot);
    EXPECT_EQ(Checks(), c.checks);
    std::vector<std::string> offered;
    for (const auto& m : prompts.messageAsked) offered.push_back(m.initial);
    for (const auto& s : prompts.soundAsked) offered.push_back(s.initialFile);
    // Only a box being ticked on asks anything, so at most one prompt is recorded per case.
    EXPECT_EQ(offered, c.offered ? std::vector<std::string>{c.offered} : std::vector<std::string>{});
}

// A sound of " " is offered as an empty file name. A refused or cancelled file keeps an earlier
// one and ticks the box on (1 becomes 5). With no file, the box stays off. Turning the message or
// alarm off asks nothing and keeps the stored text or file.
const CheckCase kCheckCases[] = {
    {"MessageAcceptedAsOffered", {"07:00", true, 1, "$Time$", " "}, 1, "$Time$", "3|$Time$| ", "110", "$Time$"},
    {"MessageEmptiedMeansNone", {"07:00", true, 1, "$Time$", " "}, 1, "", "1| | ", "100", "$Time$"},
    {"MessageCancelKeepsTheEarlierOne", {"07:00", true, 1, "Old", " "}, 1, std::nullopt, "1|Old| ", "100", "Old"},
    {"MessageCommaTurnsFullWidth",
     {"07:00", true, 4, "$Time$", "c:\\a.wav"},
     1,
     "Hi, $Time$",
     "6|Hi， $Time$|c:\\a.wav",
     "011",
     "$Time$"},
    {"MessageOff", {"07:00", true, 3, "m", " "}, 1, "unused", "1|m| ", "100", nullptr},
    {"AlarmFileInCapitals",
     {"07:00", true, 1, "$Time$", " "},
     2,
     "C:\\Snd\\BELL.WAV",
     "5|$Time$|c:\\snd\\bell.wav",
     "101",
     ""},
    {"AlarmOtherFileTypeDropped", {"07:00", true, 1, "$Time$", " "}, 2, "c:\\a.mp3", "1|$Time$| ", "100", ""},
    {"AlarmOtherFileTypeKeepsTheEarlierFile",
     {"07:00", true, 1, "$Time$", "c:\\a.wav"},
     2,
     "c:\\b.mp3",
     "5|$Time$|c:\\a.wav",
     "101",
     "c:\\a.wav"},
    {"AlarmCancelWithAnEarlierFileTurnsItOn",
     {"07:00", true, 1, "$Time$", "c:\\a.wav"},
     2,
     std::nullopt,
     "5|$Time$|c:\\a.wav",
     "101",
     "c:\\a.wav"},
    {"AlarmCancelWithNoFile", {"07:00", true, 1, "$Time$", ""}, 2, std::nullopt, "1|$Time$|", "100", ""},
    {"AlarmOffKeepsTheFile",
     {"07:00", true, 5, "$Time$", "c:\\a.wav"},
     2,
     "unused",
     "1|$Time$|c:\\a.wav",
     "100",
     nullptr},
    {"WallPaperOff", {"07:00", true, 1, "$Time$", " "}, 0, "unused", "0|$Time$| ", "000", nullptr},
    // 10 skips Sundays (8) and shows a message (2): the day rule stays.
    {"WallPaperOnKeepsTheDayRules", {"07:00", true, 10, "$Time$", " "}, 0, "unused", "11|$Time$| ", "110", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, CheckClick, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyTest, MessageInputAsksAboutTheCurrentRow) {
    // Load keeps "7:05" as given, and the prompt quotes the row text unchanged.
    Load({{"07:00", true, 1, "$Time$", " "}, {"7:05", true, 1, "x", " "}});
    Click("7:05");
    prompts.answer = "hello";
    model.chkExec_Click(kMessageAction, prompts);
    ASSERT_EQ(prompts.messageAsked.size(), 1u);
    EXPECT_EQ(prompts.messageAsked[0].prompt, "[ 7:05 ]に表示するメッセージを入力してください。");
    EXPECT_EQ(prompts.messageAsked[0].title, "Setting Message");
    model.chkExec_Click(kAlarmAction, prompts);
    ASSERT_EQ(prompts.soundAsked.size(), 1u);
    EXPECT_EQ(prompts.soundAsked[0].filter, "サウンドファイル (*.wav;*.mid)|*.wav;*.mid");
}

TEST_F(PropertyTest, AlarmSwitchedOffAndOnOffersTheKeptFile) {
    Load({{"07:00", true, 1, "$Time$", " "}});
    model.lstTime_Click(0, false);
    prompts.answer = "c:\\bell.wav";
    // The first click stores bell.wav with the box on; the second turns the box off but keeps the
    // file in the slot.
    model.chkExec_Click(kAlarmAction, prompts);
    model.chkExec_Click(kAlarmAction, prompts);
    EXPECT_EQ(Slot(1), "1|$Time$|c:\\bell.wav");
    prompts.answer = std::nullopt;
    // Cancelling the third prompt still turns the alarm back on, because the kept file is there.
    model.chkExec_Click(kAlarmAction, prompts);
    ASSERT_EQ(prompts.soundAsked.size(), 2u);
    EXPECT_EQ(prompts.soundAsked[1].initialFile, "c:\\bell.wav");
    EXPECT_EQ(Slot(1), "5|$Time$|c:\\bell.wav");
}

// Characters the settings file cannot hold (it would write "?") are named before
// anything is stored: a message is asked again with the text as typed, a sound file
// is refused with the reason instead of the box unticking in silence.
TEST_F(PropertyTest, CharactersTheFileCannotHoldAreSaid) {
    const std::string tooLong = "c:\\" + std::string(kMaxSoundBytes, 'a') + ".wav";
    const struct {
        const char* name;
        int index;
        std::vector<std::optional<std::string>> answers;
        const char* slot;
        const char* checks;
        std::vector<std::string> told;
        std::vector<std::string> offered;  // what each prompt offered
    } cases[] = {
        {"MessageAskedAgainThenCancelled",
         kMessageAction,
         {"誕生日🎂, 𠮷野家", std::nullopt},
         "1|$Time$|c:\\a.wav",
         "100",
         {"次の文字は保存できません：🎂 𠮷"},
         {"$Time$", "誕生日🎂, 𠮷野家"}},
        {"MessageAskedAgainThenMended",
         kMessageAction,
         {"Café $Time$", "Cafe $Time$"},
         "3|Cafe $Time$|c:\\a.wav",
         "110",
         {"次の文字は保存できません：é"},
         {"$Time$", "Café $Time$"}},
        {"SoundPathWithAnAccent",
         kAlarmAction,
         {"C:\\Musique\\Réveil.wav"},
         "5|$Time$|c:\\a.wav",
         "101",
         {"このファイルはアラームに設定できません。\r\n次の文字は保存できません：é"},
         {"c:\\a.wav"}},
        {"SoundPathTooLong",
         kAlarmAction,
         {tooLong},
         "5|$Time$|c:\\a.wav",
         "101",
         {"このファイルはアラームに設定できません。\r\nファイルのパスが長すぎます。"},
         {"c:\\a.wav"}},
        {"OtherFileTypeStaysSilent", kAlarmAction, {"c:\\a.mp3"}, "5|$Time$|c:\\a.wav", "101", {}, {"c:\\a.wav"}},
    };
    for (const auto& c : cases) {
        list.Clear();
        Load({{"07:00", true, 1, "$Time$", "c:\\a.wav"}});
        model.lstTime_Click(0, false);
        // A fresh ScriptedPrompts per case keeps told and asked to this case, and its answers are
        // handed out in order.
        test::ScriptedPrompts asked;
        asked.answers = c.answers;
        model.chkExec_Click(c.index, asked);
        EXPECT_EQ(Slot(1), c.slot) << c.name;
        EXPECT_EQ(Checks(), c.checks) << c.name;
        std::vector<std::string> told;
        for (const Notice& n : asked.told) {
            told.push_back(n.text);
            EXPECT_EQ(n.title, "MBTimer") << c.name;
            EXPECT_EQ(n.icon, BoxIcon::Exclamation) << c.name;
        }
        EXPECT_EQ(told, c.told) << c.name;
        std::vector<std::string> offered;
        for (const auto& m : asked.messageAsked) offered.push_back(m.initial);
        for (const auto& f : asked.soundAsked) offered.push_back(f.initialFile);
        EXPECT_EQ(offered, c.offered) << c.name;
    }
}

// A click that arrives while a prompt of the same handler is open is ignored.
TEST_F(PropertyTest, ClickDuringAPromptIsIgnored) {
    class Reentrant final : public PropertyPrompts {
    public:
        explicit Reentrant(PropertyModel& m) : m_(m) {}
        std::optional<std::string> MessageInput(const MessageInputRequest&) override {
            // The nested wallpaper click arrives while the message prompt is open and is dropped.
            // The flags end at 1+2 = 3 rather than 2.
            m_.chkExec_Click(kWallPaperAction, *this);
            return "hi";
        }
        std::optional<std::string> SoundFile(const SoundFileRequest&) override { return std::nullopt; }
        void Tell(const Notice&) override {}

    private:
        PropertyModel& m_;
    } reentrant(model);
    Load({{"07:00", true, 1, "$Time$", " "}});
    model.lstTime_Click(0, false);
    model.chkExec_Click(kMessageAction, reentrant);
    EXPECT_EQ(Slot(1), "3|hi| ");
    model.chkExec_Click(kWallPaperAction, prompts);  // the flag is clear again
    EXPECT_EQ(Slot(1), "2|hi| ");
}

TEST_F(PropertyTest, ApplyingToAllRows) {
    // cmdAllSet_Click copies the current row's box for one action to every slot. Message on copies
    // "wake" and sets bit 2 (0 becomes 2, 9 becomes 11). Message off clears it and resets the text
    // to $Time$. Alarm on copies c:\a.wav and sets bit 4 (9 becomes 13). Alarm off resets each
    // file to " ". Wallpaper flips bit 1.
    const std::vector<Entry> rows = {
        {"07:00", true, 7, "wake", "c:\\a.wav"}, {"08:00", false, 0, "x", "c:\\b.wav"}, {"09:00", true, 9, "y", " "}};
    struct {
        const char* name;
        int index;
        bool boxOn;  // the current row 07:00's box before the button
        const char* slots;
    } cases[] = {
        {"MessageOnCopiesTheText", 1, true, "7|wake|c:\\a.wav 2|wake|c:\\b.wav 11|wake| "},
        // 9 has a day rule above its actions (skips Sundays): switching actions keeps it.
        {"MessageOffResetsTheText", 1, false, "5|$Time$|c:\\a.wav 0|$Time$|c:\\b.wav 9|$Time$| "},
        {"AlarmOnCopiesTheFile", 2, true, "7|wake|c:\\a.wav 4|x|c:\\a.wav 13|y|c:\\a.wav"},
        {"AlarmOffResetsTheFile", 2, false, "3|wake|  0|x|  9|y| "},
        {"WallPaperOn", 0, true, "7|wake|c:\\a.wav 1|x|c:\\b.wav 9|y| "},
        {"WallPaperOff", 0, false, "6|wake|c:\\a.wav 0|x|c:\\b.wav 8|y| "},
    };
    for (const auto& c : cases) {
        RowList l;
        ScheduleTables t;
        PropertyModel m(l, t);
        // Recreate(3) sizes the tables for slots 1..3 before they are written directly.
        t.Recreate(3);
        for (int i = 0; i < 3; ++i) {
            l.Add(rows[i].time, i + 1, rows[i].checked);
            t.ActionFlags[i + 1] = rows[i].flags;
            t.MessageTexts[i + 1] = rows[i].message;
            t.SoundFiles[i + 1] = rows[i].sound;
        }
        m.lstTime_Click(0, false);
        // The button copies the box's state, so an off case first unticks it on 07:00.
        if (!c.boxOn) m.chkExec_Click(c.index, prompts);
        m.cmdAllSet_Click(c.index);
        std::string got;
        for (int s = 1; s <= 3; ++s)
            got +=
                (s > 1 ? " " : "") + std::to_string(t.ActionFlags[s]) + "|" + t.MessageTexts[s] + "|" + t.SoundFiles[s];
        EXPECT_EQ(got, c.slots) << c.name;
    }
}

TEST_F(PropertyTest, ApplyingAMessageToAllWithNoCurrentRowCopiesNothing) {
    // The first delete makes 08:00 current; the second leaves no current row, so the button copies
    // nothing into slot 2.
    Load({{"07:00", true, 3, "wake", " "}, {"08:00", true, 1, "x", " "}});
    Click("07:00");
    model.lstTime_Delete();
    model.lstTime_Delete();  // nothing current any more; the boxes still show 07:00's
    model.cmdAllSet_Click(kMessageAction);
    EXPECT_EQ(Slot(2), "1|x| ");
}

TEST_F(PropertyTest, StatusBarHints) {
    // The message box hints the row's message and the alarm box its file, even " ". The wallpaper
    // box and the background show nothing.
    Load({{"07:00", true, 1, "$Time$", " "}, {"08:00", true, 6, "m", "c:\\a.wav"}});
    model.MouseOverAction(kMessageAction);
    EXPECT_EQ(model.StatusText(), "");  // no current row
    struct {
        const char* row;
        int index;  // -1: the background
        const char* hint;
    } cases[] = {
        {"07:00", 1, "$Time$"}, {"07:00", 2, " "},         {"07:00", 0, ""},
        {"08:00", 1, "m"},      {"08:00", 2, "c:\\a.wav"}, {"08:00", -1, ""},
    };
    for (const auto& c : cases) {
        Click(c.row);
        model.MouseOverAction(kAlarmAction);  // something to clear
        if (c.index < 0)
            model.MouseOverBackground();
        else
            model.MouseOverAction(c.index);
        EXPECT_EQ(model.StatusText(), c.hint) << c.row << " " << c.index;
    }
}

TEST_F(PropertyTest, TheRunningTimerFiresAnEntryAddedBeforeAnySave) {
    // The series rows come unchecked, including 07:00. The added 07:05 row is checked with flags
    // 3. Of the ticks at 7:00, 7:04 and 7:05, only the last fires, showing the message with $Time$
    // filled and then the wallpaper.
    model.Form_Activate(kDefaults);  // 24 unchecked rows
    model.txtAdd_Enter("7:05");
    Click("07:05");
    prompts.answer = "up $Time$";
    model.chkExec_Click(kMessageAction, prompts);

    test::MemoryProfile profile;
    cInifile ini{profile};
    test::FakeClock clock;
    test::RecordingActions actions;
    Ticker ticker;
    for (int m : {0, 4, 5}) {
        clock.Set(7, m);
        ticker.Tick(ini, list, tables, clock, actions);
    }
    EXPECT_EQ(actions.log, (std::vector<std::string>{"message [    up 07:05     ]", "wallpaper"}));
    // The ticker reads the live list and tables, so nothing has to be written to the TimeSet
    // section first.
    EXPECT_TRUE(profile.data["TimeSet"].empty());
}

}  // namespace
}  // namespace mb::timer
