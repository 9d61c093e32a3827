// Saving the schedule: the bytes of the settings file, the main form's state, a
// file that refuses the write, and the next start reading back what was saved.
#include "ini_test_support.h"
#include "logic/property_input.h"
#include "logic/property_model.h"
#include "logic/time_set_save.h"
#include "text/ansi.h"
#include "timer_fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mb::timer {
namespace {

using test::Entry;

using test::Fill;

// Wine drops the blank that ends a value whenever it rewrites the file, where
// Windows and our own service keep it; under Wine such blanks are not compared.
std::string AsWritten(std::string file) {
    // Outside Wine, the file is compared exactly as written.
    if (!mb::test::UnderWine()) return file;
    // Each " \r\n" loses its space. The search starts over after each erase, so every such line
    // end is handled.
    for (size_t at; (at = file.find(" \r\n")) != std::string::npos;) file.erase(at, 1);
    return file;
}

class SaveTest : public ::testing::Test {
protected:
    // Each test has its own temporary folder, so the settings file is absent unless the test
    // writes it.
    SaveTest() { ini.FileName(path); }
    // The raw bytes are converted from the ANSI code page before comparing, so the expected texts
    // can be written as ordinary strings.
    std::string File() const { return AsWritten(FromAnsi(mb::test::ReadBytes(path))); }

    mb::test::TempFolder folder;
    std::string path = folder.File("MBTimer.ini");
    cInifile ini;
    RowList list;
    ScheduleTables tables;
};

// The old [TimeSet] is there to be replaced, and [Position] must survive the save.
const char kOtherSections[] = "[TimeSet]\r\n06:00=1,old, \r\n[Position]\r\nMessageX=100\r\n";

TEST_F(SaveTest, WritesTheCheckedRowsInTimeOrderAfterTheOtherSections) {
    mb::test::WriteBytes(path, kOtherSections);
    // The rows are in no time order: one is unchecked, one has a one-digit hour, and one has an
    // empty sound file.
    Fill(list, tables,
         {{"12:30", true, 6, "Lunch", "c:\\a.wav"},
          {"08:00", false, 1, "$Time$", " "},
          {"07:00", true, 3, "$Time$", " "},
          {"7:05", true, 0, "おはよう $Time$", "c:\\音\\鐘.wav"},
          {"23:59", true, 2, " ", ""}});
    const SaveOutcome o = SaveTimeSet(ini, list, tables);
    EXPECT_TRUE(o.saved);
    EXPECT_FALSE(o.box);
    // The old [TimeSet] is gone, and a new one follows [Position]. Lines come in text order, so
    // "7:05" lands after "23:59", and the unchecked 08:00 is left out. A sound of " " keeps its
    // trailing blank, while an empty sound leaves the value ending in a comma.
    EXPECT_EQ(File(), AsWritten("[Position]\r\nMessageX=100\r\n"
                                "[TimeSet]\r\n"
                                "07:00=3,$Time$, \r\n"
                                "12:30=6,Lunch,c:\\a.wav\r\n"
                                "23:59=2, ,\r\n"
                                "7:05=0,おはよう $Time$,c:\\音\\鐘.wav\r\n"));
    // Each line pairs the key with its value: flags, message and sound joined by commas.
    const std::vector<TimeSetLine> lines = {{"07:00", "3,$Time$, "},
                                            {"12:30", "6,Lunch,c:\\a.wav"},
                                            {"23:59", "2, ,"},
                                            {"7:05", "0,おはよう $Time$,c:\\音\\鐘.wav"}};
    EXPECT_EQ(o.lines, lines);
    // Four lines were saved, the main form's state matches four entries, and the timer is to
    // start.
    EXPECT_EQ(o.state, AfterSave(4));
    EXPECT_TRUE(o.startTimer);
}

// 今日の予定を表示 goes with the schedule: a wrong time refuses the whole save.
TEST_F(SaveTest, TodaysNotesSettingIsSavedWithTheScheduleOrNothingIs) {
    mb::test::WriteBytes(path, kOtherSections);
    Fill(list, tables, {{"07:00", true, 2, "起床", " "}});
    PropertyModel model(list, tables);
    // The cases run in order. "7:5" is stored as "07:05". "25:00" and an empty time are refused
    // while the box is on. Turning the box off saves whatever its time says and empties the stored
    // time. Full-width "１８：３０" is refused here, though txtAdd_Enter below reads full-width digits.
    const struct {
        NotesTodayInput input;
        bool saved;
        const char* stored;  // [Notes] Today afterwards
    } cases[] = {
        {{true, "7:5"}, true, "07:05"},
        {{true, "25:00"}, false, "07:05"},
        {{true, ""}, false, "07:05"},
        {{false, "garbage"}, true, ""},
        {{true, "１８：３０"}, false, ""},
        {{true, "18:30"}, true, "18:30"},
    };
    {
        // The first save, with the box off and its time unchanged, writes no [Notes] section at
        // all.
        const NotesTodayInput off{false, "07:00"};
        ASSERT_TRUE(model.cmdExit_Click(ini, true, &off).saved);
        EXPECT_EQ(File().find("[Notes]"), std::string::npos) << "off and unchanged: nothing written";
    }
    // All cases share one file, so each stored value is what the earlier cases left; a refused
    // save keeps the time stored before it.
    for (const auto& c : cases) {
        const std::string before = File();
        const SaveOutcome o = model.cmdExit_Click(ini, true, &c.input);
        EXPECT_EQ(o.saved, c.saved) << c.input.time;
        if (!c.saved) {
            // A refused save shows an exclamation box and leaves every byte of the file as it was,
            // the schedule included.
            ASSERT_TRUE(o.box) << c.input.time;
            EXPECT_EQ(o.box->icon, BoxIcon::Exclamation);
            EXPECT_EQ(File(), before) << "nothing written for " << c.input.time;
        }
        EXPECT_EQ(ini.ReadStr("Notes", "Today"), c.stored) << c.input.time;
    }
    // Reading the settings back gives the box on with 18:30.
    EXPECT_EQ(ReadNotesTodayInput(ini), (NotesTodayInput{true, "18:30"}));
    const SaveOutcome untouched = model.cmdExit_Click(ini);
    EXPECT_TRUE(untouched.saved);
    EXPECT_EQ(ini.ReadStr("Notes", "Today"), "18:30") << "a save without the box leaves it";
}

TEST_F(SaveTest, NoCheckedRowLeavesNoSectionAndDisables) {
    mb::test::WriteBytes(path, kOtherSections);
    Fill(list, tables, {{"07:00", false, 1, "$Time$", " "}});
    const SaveOutcome o = SaveTimeSet(ini, list, tables);
    EXPECT_TRUE(o.saved);
    // With no checked row, the [TimeSet] section is removed outright rather than left empty.
    EXPECT_EQ(File(), "[Position]\r\nMessageX=100\r\n");
    EXPECT_TRUE(o.lines.empty());
    // The state has the disabled caption, ymGreyed set and icon 1, and the timer stays stopped.
    EXPECT_EQ(std::string(o.state.Caption()), "【無効】");
    EXPECT_TRUE(o.state.ymGreyed);
    EXPECT_EQ(o.state.icon, 1);
    EXPECT_FALSE(o.startTimer);
}

// The file holds one entry per time (a list made elsewhere, or a series with no
// interval, may hold more): rows alike are written once, rows that differ are not
// dropped in silence.
TEST_F(SaveTest, RowsOfOneTimeAreWrittenOnceOnlyWhenAlike) {
    // In AlikeMerged, the unchecked 07:00 row differs but is not saved, and the two checked rows
    // are equal, so one line results. In DifferentRefused, 07:00 has two checked rows with
    // different settings, and 09:00 has two whose flags differ only by 1024; both times are named
    // in order.
    const struct {
        const char* name;
        std::vector<Entry> rows;
        std::vector<TimeSetLine> lines;  // empty: refused
        const char* box;
    } cases[] = {
        {"AlikeMerged",
         {{"07:00", false, 1, "a", " "}, {"07:00", true, 2, "b", " "}, {"07:00", true, 2, "b", " "}},
         {{"07:00", "2,b, "}},
         nullptr},
        {"UncheckedOneIsNotSaved", {{"07:00", true, 2, "b", " "}, {"07:00", false, 4, "c", "c:\\c.wav"}}, {{"07:00", "2,b, "}}, nullptr},
        {"DifferentRefused",
         {{"07:00", false, 1, "a", " "}, {"07:00", true, 2, "b", " "}, {"07:00", true, 4, "c", "c:\\c.wav"},
          {"08:00", true, 2, "x", " "}, {"09:00", true, 2, "平日", " "}, {"09:00", true, 2 | 1024, "平日", " "}},
         {},
         "設定を保存できませんでした。\r\n次の時刻は二つ以上あり、設定が違います：07:00 09:00"},
    };
    for (const auto& c : cases) {
        mb::test::WriteBytes(path, kOtherSections);
        // Fill appends rows, so the list is cleared for each case; Fill recreates the tables
        // itself.
        list.Clear();
        Fill(list, tables, c.rows);
        const SaveOutcome o = SaveTimeSet(ini, list, tables);
        // The save succeeds exactly when the case expects no box.
        EXPECT_EQ(o.saved, c.box == nullptr) << c.name;
        if (c.box) {
            EXPECT_EQ(o.box, (Notice{c.box, "MBTimer", BoxIcon::Exclamation})) << c.name;
            // A refused save leaves the file as it was, the old [TimeSet] included.
            EXPECT_EQ(File(), AsWritten(kOtherSections)) << c.name << ": the file as it was";
            EXPECT_FALSE(o.startTimer) << c.name;
        } else {
            EXPECT_EQ(o.lines, c.lines) << c.name;
            // Both accepted cases end as the same single line.
            EXPECT_EQ(File(), AsWritten("[Position]\r\nMessageX=100\r\n[TimeSet]\r\n07:00=2,b, \r\n")) << c.name;
        }
    }
}

// A text the file cannot hold would come back with "?" in it: nothing is written,
// and the box names the characters and the times that hold them.
TEST_F(SaveTest, CharactersTheFileCannotHoldAreNotWrittenAsQuestionMarks) {
    mb::test::WriteBytes(path, kOtherSections);
    Fill(list, tables,
         {{"07:00", true, 2, "誕生日🎂", " "}, {"08:00", true, 2, "ok", " "}, {"09:00", true, 4, " ", "c:\\réveil.wav"},
          {"10:00", false, 2, "𠮷", " "}});
    const SaveOutcome o = SaveTimeSet(ini, list, tables);
    EXPECT_FALSE(o.saved);
    // The emoji and "é" are named, followed by the times that hold them, 07:00 and 09:00. The
    // 10:00 row is unchecked and not saved, so its character is not named.
    EXPECT_EQ(o.box, (Notice{"設定を保存できませんでした。\r\n次の文字は保存できません：🎂 é\r\n（07:00 09:00）", "MBTimer",
                             BoxIcon::Exclamation}));
    EXPECT_EQ(File(), AsWritten(kOtherSections));
}

TEST(SaveFailure, IsReportedAndChangesNothingElse) {
    // Accepts the first `accept` writes, then refuses every one.
    class RefusingProfile final : public ProfileService {
    public:
        explicit RefusingProfile(int accept) : accept_(accept) {}
        std::uint32_t GetString(const char*, const char*, const char*, char* buffer, std::uint32_t,
                                const std::string&) const override {
            // Every read returns an empty string, whatever the default.
            buffer[0] = '\0';
            return 0;
        }
        std::int32_t WriteString(const char*, const char*, const char*, const std::string&) const override {
            // Post-decrement: with accept 1, the first write sees 1 and succeeds, and every later
            // write sees 0 or less and fails.
            return accept_-- > 0 ? 1 : 0;
        }

    private:
        mutable int accept_;
    };
    // accept 0, 1 and 2 make the save fail at its first, second or third write, and each failure
    // is reported the same way.
    for (int accept : {0, 1, 2}) {
        RefusingProfile profile(accept);
        cInifile ini{profile};
        ini.FileName("C:\\Program Files\\MBTimer\\MBTimer.ini");
        RowList list;
        ScheduleTables tables;
        Fill(list, tables, {{"07:00", true, 1, "a", " "}, {"08:00", true, 1, "b", " "}});
        const SaveOutcome o = SaveTimeSet(ini, list, tables);
        EXPECT_FALSE(o.saved) << accept;
        // The box names the file's path under a Stop icon.
        EXPECT_EQ(o.box, (Notice{"設定を保存できませんでした。\r\nC:\\Program Files\\MBTimer\\MBTimer.ini", "MBTimer",
                                 BoxIcon::Stop}))
            << accept;
        EXPECT_FALSE(o.startTimer) << accept;
        // The dialog's list keeps both rows after the failure.
        EXPECT_EQ(list.Count(), 2) << accept;
    }
}

// A settings file held by another program at start is not taken as an empty one: it
// is said, and no save of the run replaces the schedule nobody loaded from it.
TEST(UnreadFile, IsToldFromAnEmptyOneAndNotReplaced) {
    // A service that keeps files: this one cannot be read (nullopt) or holds `bytes`.
    class HeldFile final : public ProfileService {
    public:
        std::uint32_t GetString(const char*, const char*, const char* def, char* buffer, std::uint32_t size,
                                const std::string&) const override {
            // Every key reads as its default, cut to size - 1 bytes so the terminator fits.
            const std::string v = std::string(def).substr(0, size - 1);
            v.copy(buffer, v.size());
            buffer[v.size()] = '\0';
            return static_cast<std::uint32_t>(v.size());
        }
        std::int32_t WriteString(const char*, const char*, const char*, const std::string&) const override {
            // Writes by key and whole-file stores both count, so the test can tell that a load or
            // a refused save writes nothing.
            ++writes;
            return 1;
        }
        bool KeepsFiles() const override { return true; }
        std::optional<std::string> LoadWhole(const std::string&) const override { return bytes; }
        bool StoreWhole(const std::string&, const std::string&) const override {
            ++writes;
            return true;
        }
        std::optional<std::string> bytes;
        mutable int writes = 0;
    };
    const struct {
        const char* name;
        std::optional<std::string> bytes;
        bool unreadable;
        int rows;
    } cases[] = {
        {"Held", std::nullopt, true, 0},
        {"Missing", std::string(), false, 0},
        {"Readable", std::string("[TimeSet]\r\n07:00=2,a, \r\n"), false, 1},
    };
    for (const auto& c : cases) {
        HeldFile service;
        service.bytes = c.bytes;
        cInifile ini{service};
        ini.FileName("C:\\MBTimer\\MBTimer.ini");
        RowList list;
        ScheduleTables tables;
        // Only a file that cannot be read is flagged unreadable; an absent one loads as empty,
        // with no rows.
        const LoadOutcome loaded = LoadTimeSetFile(ini, list, tables);
        EXPECT_EQ(loaded.unreadable, c.unreadable) << c.name;
        EXPECT_EQ(loaded.rows, c.rows) << c.name;
        EXPECT_EQ(service.writes, 0) << c.name << ": reading writes nothing";
    }
    HeldFile service;
    cInifile ini{service};
    ini.FileName("C:\\MBTimer\\MBTimer.ini");
    RowList list;
    ScheduleTables tables;
    Fill(list, tables, {{"00:00", true, 1, "$Time$", " "}});
    service.bytes = std::string("[TimeSet]\r\n07:00=2,a, \r\n");  // readable again, but never loaded
    // Nothing was loaded through this service. With false as the last argument, the save is
    // refused with an exclamation box even though the file reads again, and not one write is made.
    const SaveOutcome o = SaveTimeSet(ini, list, tables, false);
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(o.box, (Notice{"設定を保存できませんでした。\r\n起動時に読み込めなかったファイルは上書きしません。\r\nC:\\MBTimer\\MBTimer.ini",
                             "MBTimer", BoxIcon::Exclamation}));
    EXPECT_EQ(service.writes, 0);
}

TEST_F(SaveTest, AFolderThatIsGoneCannotBeWritten) {
    // The folder "gone" is never created, so writing a file inside it fails.
    ini.FileName(folder.File("gone") + "/MBTimer.ini");
    Fill(list, tables, {{"07:00", true, 1, "a", " "}});
    const SaveOutcome o = SaveTimeSet(ini, list, tables);
    EXPECT_FALSE(o.saved);
    ASSERT_TRUE(o.box);
    // A failed write shows the Stop icon, while refused input, as in the tests above, shows
    // Exclamation.
    EXPECT_EQ(o.box->icon, BoxIcon::Stop);
}

// What the next start makes of the file, against what the dialog held: every
// checked row, with its settings as they were stored. A file drops the blank that
// ends a value, and an empty sound file means no sound file as " " does.
TEST_F(SaveTest, TheNextStartLoadsWhatWasSaved) {
    mb::test::WriteBytes(path, kOtherSections);
    test::ScriptedPrompts prompts;
    PropertyModel model(list, tables);
    model.Form_Activate({"6", "30", "90"});  // 06:30 ... 23:00, unchecked
    // "7:15" is listed as "07:15".
    model.txtAdd_Enter("7:15");
    model.txtAdd_Enter("12:00");
    EXPECT_TRUE(model.txtAdd_Enter("１２：００").box) << "12:00 is listed already";
    struct {
        const char* row;
        int action;
        std::string answer;
    } edits[] = {
        {"07:15", kMessageAction, "Wake up, it is $Time$, hurry"},
        {"07:15", kAlarmAction, "C:\\Sounds\\Bell.WAV"},
        {"12:00", kMessageAction, std::string(400, ',')},
        {"12:00", kWallPaperAction, ""},
        {"06:30", kMessageAction, "散歩の時間です"},
    };
    for (const auto& e : edits) {
        for (int r = 0; r < list.Count(); ++r)
            if (list.Text(r) == e.row) {
                model.lstTime_Click(r, !list.Checked(r));
                break;
            }
        // The scripted prompt answers the message or sound question with this text; the wallpaper
        // action gets an empty answer.
        prompts.answer = e.answer;
        model.chkExec_Click(e.action, prompts);
    }
    const SaveOutcome saved = model.cmdExit_Click(ini);
    ASSERT_TRUE(saved.saved);

    RowList loadedList;
    ScheduleTables loadedTables;
    // Load_Data reads the file into a new list and new tables, as the next start would.
    const LoadOutcome loaded = Load_Data(ini, loadedList, loadedTables);
    EXPECT_FALSE(loaded.badData);
    const auto describe = [](const TimeList& l, const ScheduleTables& t, bool checkedOnly) {
        std::vector<std::string> rows;
        std::string previous;
        for (int r = 0; r < l.Count(); ++r) {
            // For the dialog's list, only checked rows are kept, and a row with the same time as
            // the one before is skipped, since the file holds each time once. The loaded list is
            // taken whole.
            if (checkedOnly && (!l.Checked(r) || l.Text(r) == previous)) continue;
            previous = l.Text(r);
            const int s = l.Tag(r);
            rows.push_back(l.Text(r) + "=" + std::to_string(t.ActionFlags[s]) + "|" + t.MessageTexts[s] + "|" +
                           (IsNoSound(t.SoundFiles[s]) ? "<none>" : t.SoundFiles[s]));
        }
        return rows;
    };
    const std::vector<std::string> before = describe(list, tables, true);
    EXPECT_EQ(describe(loadedList, loadedTables, false), before);
    ASSERT_EQ(before.size(), 3u);
    // 06:30 comes from the Form_Activate series and got its message through the last edit.
    EXPECT_EQ(before[0], "06:30=3|散歩の時間です|<none>");
    // The dialog already holds the message with its commas turned full-width and the sound path in
    // lower case, and the load gives back the same.
    EXPECT_EQ(before[1], "07:15=7|Wake up， it is $Time$， hurry|c:\\sounds\\bell.wav");
    // 400 full-width commas: 800 bytes in the file, saved and read back whole.
    std::string commas;
    // "，" is the full-width comma that each typed comma became.
    for (int i = 0; i < 400; ++i) commas += "，";
    EXPECT_EQ(before[2], "12:00=2|" + commas + "|<none>");
}

}  // namespace
}  // namespace mb::timer
