// Day notes that remind: the time a note starts with, the settings, and the watch
// over the month files (read once per change, day and month change, Before).
#include "logic/day_notes.h"
#include "logic/note_reminder.h"
#include "logic/note_time.h"
#include "text/ansi.h"
#include "timer_fakes.h"

#include <gtest/gtest.h>

#include <map>

namespace mb::timer {
namespace {

using test::MemoryProfile;

// value_or(-1) maps "no time" to -1. Full-width digits and colon are accepted, as are the 時, 分 and
// 半 forms and leading blanks. Minutes need exactly two digits, hours must be 0..23, and the time
// must open the note. For example, 9:30 gives 9*60+30 = 570, and the 半 form gives 7*60+30 = 450.
TEST(NoteTime, TheTimeANoteStartsWith) {
    const struct {
        const char* note;
        int minutes;  // -1: never fires
    } cases[] = {
        {"15:00 歯医者", 900},
        {"15:00歯医者", 900},
        {"9:30　会議", 570},
        {"09:30 会議", 570},
        {"１５：００ 歯医者", 900},
        {"15時 歯医者", 900},
        {"15時30分 打ち合わせ", 930},
        {"7時半 起床", 450},
        {"  8:05 indented", 485},
        {"0:00 日付が変わる", 0},
        {"23:59", 1439},
        {"25:00 no such hour", -1},
        {"24:00", -1},
        {"1500 歯医者", -1},
        {"15:0 歯医者", -1},
        {"15:000", -1},
        {"15:60", -1},
        {"歯医者 15:00", -1},
        {"15時間 勉強", -1},
        {"15時30 分かれる", -1},
        {"123:00", -1},
        {"15", -1},
        {"", -1},
        {"《成人の日》", -1},
    };
    for (const auto& c : cases) {
        const std::optional<int> m = NoteStartMinutes(c.note);
        // The note text is streamed into the failure message, so a failing case names itself.
        EXPECT_EQ(m.value_or(-1), c.minutes) << c.note;
    }
}

TEST(NoteTime, HolidayLabelsAreNoNotes) {
    EXPECT_TRUE(IsHolidayLabel("《成人の日》"));
    EXPECT_FALSE(IsHolidayLabel("成人の日"));
    EXPECT_FALSE(IsHolidayLabel("《》"));
    EXPECT_FALSE(IsHolidayLabel("《旅行》の準備"));
}

TEST(NotesSettings, BeforeAndTodayFromTheSettingsFile) {
    const struct {
        const char* before;  // nullptr: no key
        int minutes;
    } befores[] = {{nullptr, 0}, {"0", 0}, {"15", 15}, {"120", 120}, {"121", 0}, {"-5", 0}, {"x", 0}, {"1000", 0}};
    for (const auto& c : befores) {
        MemoryProfile profile;
        if (c.before) profile.data["Notes"]["Before"] = c.before;
        cInifile ini(profile);
        ini.FileName("MBTimer.ini");
        EXPECT_EQ(NotesBefore(ini), c.minutes) << (c.before ? c.before : "(none)");
    }
    MemoryProfile profile;
    cInifile ini(profile);
    ini.FileName("MBTimer.ini");
    EXPECT_EQ(NotesTodayMinutes(ini), std::nullopt) << "off by default";
    // 7*60+5 = 425 is stored as "07:05"; writing nullopt switches the setting off again.
    ASSERT_TRUE(WriteNotesToday(ini, 7 * 60 + 5));
    EXPECT_EQ(profile.data["Notes"]["Today"], "07:05");
    EXPECT_EQ(NotesTodayMinutes(ini), 425);
    ASSERT_TRUE(WriteNotesToday(ini, std::nullopt));
    EXPECT_EQ(NotesTodayMinutes(ini), std::nullopt);

    // The shown mark is kept per date: marking the 11th leaves the 12th unmarked.
    const LocalTime day{2027, 1, 11, {}};
    EXPECT_FALSE(NotesShownOn(ini, day));
    ASSERT_TRUE(MarkNotesShown(ini, day));
    EXPECT_TRUE(NotesShownOn(ini, day));
    EXPECT_FALSE(NotesShownOn(ini, {2027, 1, 12, {}}));
}

TEST(NotesOfMonth, EveryNoteInFileOrderWithoutHolidayLabels) {
    // Built as ANSI bytes, the way month files reach NotesOfMonth.
    const std::string file = ToAnsi(
        "[11]\r\nMes(1)=《成人の日》\r\nMes(2)= \r\nMes(3)=15:00 歯医者\r\nMes(4)=買い物\r\n"
        "[12]\r\nMes(1)=別の日\r\n");
    const auto texts = [](const std::vector<DayNote>& notes) {
        std::vector<std::string> t;
        for (const DayNote& n : notes) t.push_back(n.text + (n.start ? "@" + std::to_string(*n.start) : ""));
        return t;
    };
    const auto days = NotesOfMonth(file);
    // The result is indexed directly by day number, so day 31 fits in 32 entries. On day 11 the
    // holiday label and the blank note are dropped, and a parsed start is appended as "@minutes".
    ASSERT_EQ(days.size(), 32u);
    EXPECT_EQ(texts(days[11]), (std::vector<std::string>{"15:00 歯医者@900", "買い物"}));
    EXPECT_EQ(texts(days[12]), (std::vector<std::string>{"別の日"}));
    EXPECT_TRUE(days[13].empty());
    // Empty content still gives the full day table, with every day empty.
    EXPECT_TRUE(NotesOfMonth("")[1].empty());
}

// Month files in memory: what the watch may look at, and how often it read.
class FakeFiles : public NoteFiles {
public:
    // The stamp pairs the file's time counter with its size, which lets the oversized case be
    // judged without a read.
    std::optional<FileStamp> Stamp(const std::string& path) const override {
        const auto f = files.find(path);
        if (f == files.end()) return std::nullopt;
        return FileStamp{f->second.time, static_cast<std::int64_t>(f->second.bytes.size())};
    }
    std::optional<std::string> Read(const std::string& path) const override {
        // Every call is counted, failed ones included, so tests can check how often the watch
        // reads.
        ++reads;
        const auto f = files.find(path);
        // A held file still has a stamp but cannot be read.
        if (f == files.end() || f->second.held) return std::nullopt;
        return f->second.bytes;
    }
    void Put(const std::string& name, const std::string& utf8, bool held = false) {
        File& f = files["C:\\MB\\" + name];
        f.bytes = ToAnsi(utf8);
        f.held = held;
        // Every Put advances the time, so each Put changes the stamp even when the bytes are the
        // same.
        ++f.time;
    }

    struct File {
        std::string bytes;
        std::int64_t time = 0;
        bool held = false;
    };
    std::map<std::string, File> files;
    mutable int reads = 0;
};

Moment At(int year, int month, int day, int h, int m, int s = 0) { return MomentOf({year, month, day, {h, m, s}}); }

// The notes due in the minute of `now`, as the tick asks each new minute.
std::vector<std::string> DueInMinute(NoteWatch& watch, Moment minute, int before = 0) {
    std::vector<std::string> texts;
    // The window runs from one second before `minute` up to it, which covers exactly what is due
    // at that minute.
    for (const DueNote& n : watch.TakeDue(minute - std::chrono::seconds{1}, minute, before)) texts.push_back(n.text);
    return texts;
}

TEST(NoteWatch, ATimedNoteFiresOnceInItsMinute) {
    FakeFiles files;
    files.Put("MB202701.mes", "[11]\r\nMes(1)=《成人の日》\r\nMes(2)=15:00 歯医者\r\nMes(3)=メモだけ\r\n"
                              "Mes(4)=15時 もう一つ\r\n[12]\r\nMes(1)=15:00 明日\r\n");
    NoteWatch watch("C:\\MB\\");
    watch.Refresh(At(2027, 1, 11, 14, 59), files);
    EXPECT_TRUE(DueInMinute(watch, At(2027, 1, 11, 14, 59)).empty());
    EXPECT_EQ(DueInMinute(watch, At(2027, 1, 11, 15, 0)), (std::vector<std::string>{"15:00 歯医者", "15時 もう一つ"}));
    EXPECT_TRUE(DueInMinute(watch, At(2027, 1, 11, 15, 0)).empty()) << "once";
    // A window from 14:00 to 16:00 brings none of the 15:00 notes back once they have been taken.
    EXPECT_TRUE(watch.TakeDue(At(2027, 1, 11, 14, 0), At(2027, 1, 11, 16, 0), 0).empty()) << "once, also for a gap";
    // NotesOn lists the day's notes in file order, the untimed ones included, without the holiday
    // label.
    EXPECT_EQ(watch.NotesOn({2027, 1, 11, {}}),
              (std::vector<std::string>{"15:00 歯医者", "メモだけ", "15時 もう一つ"}));
}

TEST(NoteWatch, ReadsAFileOnlyWhenItsTimeOrSizeChanged) {
    FakeFiles files;
    files.Put("MB202701.mes", "[11]\r\nMes(1)=10:00 a\r\n");
    NoteWatch watch("C:\\MB\\");
    for (int m = 0; m < 30; ++m) watch.Refresh(At(2027, 1, 11, 9, m), files);
    // Thirty refreshes against one unchanged stamp lead to a single read.
    EXPECT_EQ(files.reads, 1) << "one read for thirty minutes of an unchanged file";

    // The new Put changes the stamp, so the next Refresh reads again and picks up the added 9:31
    // note.
    files.Put("MB202701.mes", "[11]\r\nMes(1)=10:00 a\r\nMes(2)=9:31 added while running\r\n");
    watch.Refresh(At(2027, 1, 11, 9, 30), files);
    EXPECT_EQ(files.reads, 2);
    EXPECT_EQ(DueInMinute(watch, At(2027, 1, 11, 9, 31)), (std::vector<std::string>{"9:31 added while running"}));

    // Changed to a later time: it fires at the new one; deleted: it is dropped.
    files.Put("MB202701.mes", "[11]\r\nMes(1)=10:05 a\r\n");
    watch.Refresh(At(2027, 1, 11, 9, 59), files);
    EXPECT_TRUE(DueInMinute(watch, At(2027, 1, 11, 10, 0)).empty());
    EXPECT_EQ(DueInMinute(watch, At(2027, 1, 11, 10, 5)), (std::vector<std::string>{"10:05 a"}));
    files.Put("MB202701.mes", "[11]\r\nMes(1)=11:00 b\r\n");
    watch.Refresh(At(2027, 1, 11, 10, 30), files);
    // With the file gone its stamp is missing, and the notes read from it are dropped.
    files.files.clear();
    watch.Refresh(At(2027, 1, 11, 10, 31), files);
    EXPECT_TRUE(DueInMinute(watch, At(2027, 1, 11, 11, 0)).empty()) << "the file was deleted";
}

TEST(NoteWatch, AFileThatCannotBeReadKeepsItsNotesAndIsNotAskedAgainUntilItChanges) {
    FakeFiles files;
    files.Put("MB202701.mes", "[11]\r\nMes(1)=12:00 lunch\r\n");
    NoteWatch watch("C:\\MB\\");
    watch.Refresh(At(2027, 1, 11, 11, 0), files);
    // The stamp changes but Read fails. The earlier notes stay, and that stamp is not tried again.
    files.Put("MB202701.mes", "[11]\r\nMes(1)=12:00 lunch\r\nMes(2)=x\r\n", /*held=*/true);
    const int before = files.reads;
    for (int m = 1; m < 10; ++m) watch.Refresh(At(2027, 1, 11, 11, m), files);
    EXPECT_EQ(files.reads, before + 1) << "one read per change, even a failed one";
    EXPECT_EQ(DueInMinute(watch, At(2027, 1, 11, 12, 0)), (std::vector<std::string>{"12:00 lunch"}));

    // The stamp reports one byte above kLargestNoteFile, so Read is not called and the count stays
    // the same.
    files.Put("MB202701.mes", std::string(kLargestNoteFile + 1, 'x'));
    watch.Refresh(At(2027, 1, 11, 12, 1), files);
    EXPECT_EQ(files.reads, before + 1) << "an oversized file is not read";
}

TEST(NoteWatch, DayAndMonthChangeAtMidnightWithoutARestart) {
    FakeFiles files;
    // Month files are named "MB" plus yyyymm plus ".mes" in the folder the watch was given.
    files.Put("MB202701.mes", "[31]\r\nMes(1)=23:59 last of january\r\n");
    files.Put("MB202702.mes", "[01]\r\nMes(1)=0:00 first of february\r\n[02]\r\nMes(1)=0:00 later\r\n");
    NoteWatch watch("C:\\MB\\");
    watch.Refresh(At(2027, 1, 31, 23, 58), files);
    EXPECT_EQ(DueInMinute(watch, At(2027, 1, 31, 23, 59)), (std::vector<std::string>{"23:59 last of january"}));
    // A Refresh in February loads February's file and lets January's notes go.
    watch.Refresh(At(2027, 2, 1, 0, 0), files);
    EXPECT_EQ(DueInMinute(watch, At(2027, 2, 1, 0, 0)), (std::vector<std::string>{"0:00 first of february"}));
    EXPECT_EQ(watch.NotesOn({2027, 2, 1, {}}), (std::vector<std::string>{"0:00 first of february"}));
    EXPECT_TRUE(watch.NotesOn({2027, 1, 31, {}}).empty()) << "the old month is let go";
}

TEST(NoteWatch, BeforeFiresEarlierAlsoAcrossMidnight) {
    FakeFiles files;
    files.Put("MB202701.mes", "[31]\r\nMes(1)=9:00 meeting\r\n");
    files.Put("MB202702.mes", "[01]\r\nMes(1)=0:10 early\r\n");
    NoteWatch watch("C:\\MB\\");
    watch.Refresh(At(2027, 1, 31, 8, 0), files);
    EXPECT_EQ(DueInMinute(watch, At(2027, 1, 31, 8, 45), 15), (std::vector<std::string>{"9:00 meeting"}));
    EXPECT_TRUE(DueInMinute(watch, At(2027, 1, 31, 9, 0), 15).empty());
    // The Refresh on January 31 at 08:00 already makes February's 0:10 note reachable. With Before
    // 30 it comes due at 23:40 the day before.
    EXPECT_EQ(DueInMinute(watch, At(2027, 1, 31, 23, 40), 30), (std::vector<std::string>{"0:10 early"}));
}

TEST(NoteWatch, NotesInAGapAreGivenOnceInTimeOrder) {
    FakeFiles files;
    files.Put("MB202701.mes", "[11]\r\nMes(1)=13:00 b\r\nMes(2)=12:00 a\r\nMes(3)=18:00 later\r\n");
    NoteWatch watch("C:\\MB\\");
    watch.Refresh(At(2027, 1, 11, 15, 0), files);
    // The window from 11:00 to 15:00 yields 12:00 before 13:00, although the file lists 13:00
    // first. The 18:00 note lies outside.
    const auto due = watch.TakeDue(At(2027, 1, 11, 11, 0), At(2027, 1, 11, 15, 0), 0);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].text, "12:00 a");
    EXPECT_EQ(due[0].at, At(2027, 1, 11, 12, 0));
    EXPECT_EQ(due[1].text, "13:00 b");
}

}  // namespace
}  // namespace mb::timer

namespace mb::timer {
namespace {

// MBTimer's side over a day: settings in memory, month files in memory.
class Reminder : public ::testing::Test {
protected:
    // A file name is set so that the settings read and written go through `profile`.
    Reminder() { ini.FileName("MBTimer.ini"); }

    // Ticks fall at second 5 of January 11 unless the call says otherwise.
    std::vector<std::string> TickAt(int h, int m, int s = 5, int day = 11) {
        return reminder.Tick(At(2027, 1, day, h, m, s), ini, files);
    }

    MemoryProfile profile;
    cInifile ini{profile};
    FakeFiles files;
    NoteReminder reminder{"C:\\MB\\"};
};

TEST_F(Reminder, ATimedNoteComesOnceAtItsMinuteAndBeforeMovesItEarlier) {
    files.Put("MB202701.mes", "[11]\r\nMes(1)=10:00 歯医者\r\nMes(2)=11:00 会議\r\n");
    profile.data["Notes"]["Before"] = "10";
    reminder.Load(ini);
    EXPECT_TRUE(TickAt(9, 49).empty());
    // With Before 10 the 10:00 note comes at 9:50. The same minute again and 10:00 itself give
    // nothing.
    EXPECT_EQ(TickAt(9, 50, 0), (std::vector<std::string>{"10:00 歯医者"}));
    EXPECT_TRUE(TickAt(9, 50, 30).empty()) << "the same minute again";
    EXPECT_TRUE(TickAt(10, 0).empty());
    EXPECT_EQ(TickAt(10, 50), (std::vector<std::string>{"11:00 会議"}));
}

TEST_F(Reminder, NotesPassedWhileAsleepOrOffAreListedOnceAndNotWhileDisabled) {
    files.Put("MB202701.mes", "[11]\r\nMes(1)=9:00 off\r\nMes(2)=12:00 asleep\r\nMes(3)=15:00 disabled\r\n"
                              "Mes(4)=16:00 now\r\n");
    // Last is kept as yyyymmddhhnn. A note passed since then is listed as its zero-padded time, a
    // marker, and its text. Last then moves to the tick's minute.
    profile.data["Notes"]["Last"] = "202701110830";  // MBTimer ended at 08:30
    reminder.Load(ini);
    EXPECT_EQ(TickAt(10, 0), (std::vector<std::string>{"09:00 未確認: 9:00 off"}));
    EXPECT_EQ(profile.data["Notes"]["Last"], "202701111000");
    EXPECT_TRUE(TickAt(11, 0).empty());
    // Asleep from 11:00 to 13:00: the tick after waking lists what it slept through.
    EXPECT_EQ(TickAt(13, 0), (std::vector<std::string>{"12:00 未確認: 12:00 asleep"}));
    reminder.Forget();  // disabled from 14:00 to 15:30
    // After Forget, the 15:00 note that passed while disabled is not listed.
    EXPECT_TRUE(TickAt(15, 30).empty());
    // A wake-up in the very minute of a note: the note itself, not missed.
    EXPECT_TRUE(TickAt(15, 31).empty());
    EXPECT_EQ(TickAt(16, 0, 40), (std::vector<std::string>{"16:00 now"}));
    // Keep writes the minute of the given moment into Last, dropping the seconds.
    reminder.Keep(ini, At(2027, 1, 11, 16, 0, 50));
    EXPECT_EQ(profile.data["Notes"]["Last"], "202701111600");
    reminder.Forget();
    reminder.Keep(ini, At(2027, 1, 11, 16, 20, 30));
    // After Forget, Keep still writes the current minute into Last.
    EXPECT_EQ(profile.data["Notes"]["Last"], "202701111620") << "disabled at the end: nothing was missed";
}

TEST_F(Reminder, TodaysNotesComeUpOnceADayAtTheirTimeOrAtALaterStart) {
    files.Put("MB202701.mes", "[11]\r\nMes(1)=《成人の日》\r\nMes(2)=買い物\r\nMes(3)=15:00 歯医者\r\n"
                              "[12]\r\nMes(1)=翌日\r\n");
    profile.data["Notes"]["Today"] = "07:30";
    reminder.Load(ini);
    EXPECT_TRUE(TickAt(7, 29).empty());
    // At the Today time, a heading line comes first, followed by the day's notes in file order
    // without the holiday label.
    EXPECT_EQ(TickAt(7, 30), (std::vector<std::string>{"今日の予定", "買い物", "15:00 歯医者"}));
    EXPECT_TRUE(TickAt(7, 31).empty());

    // A second start the same day does not show them again; the next day's start does.
    NoteReminder again("C:\\MB\\");
    again.Load(ini);
    // The Shown mark written by the first reminder keeps a second start on the same day silent.
    EXPECT_TRUE(again.Tick(At(2027, 1, 11, 9, 0), ini, files).empty());
    NoteReminder nextDay("C:\\MB\\");
    nextDay.Load(ini);
    EXPECT_EQ(nextDay.Tick(At(2027, 1, 12, 9, 0), ini, files), (std::vector<std::string>{"今日の予定", "翌日"}));

    // A restart within the minute the last run ended in still shows them.
    profile.data["Notes"]["Shown"] = "20270110";
    NoteReminder restarted("C:\\MB\\");
    restarted.Load(ini);
    restarted.Keep(ini, At(2027, 1, 11, 9, 30, 1));
    NoteReminder sameMinute("C:\\MB\\");
    sameMinute.Load(ini);
    EXPECT_EQ(sameMinute.Tick(At(2027, 1, 11, 9, 30, 40), ini, files),
              (std::vector<std::string>{"今日の予定", "買い物", "15:00 歯医者"}));

    // Off: nothing.
    profile.data["Notes"].erase("Today");
    NoteReminder off("C:\\MB\\");
    off.Load(ini);
    EXPECT_TRUE(off.Tick(At(2027, 1, 13, 9, 0), ini, files).empty());
}

TEST_F(Reminder, AClockSetBackFiresNothingTwice) {
    files.Put("MB202701.mes", "[11]\r\nMes(1)=10:00 once\r\n");
    reminder.Load(ini);
    EXPECT_EQ(TickAt(10, 0), (std::vector<std::string>{"10:00 once"}));
    // After the clock goes back, 9:58, 9:59 and 10:00 again bring nothing.
    EXPECT_TRUE(TickAt(9, 58).empty());
    EXPECT_TRUE(TickAt(9, 59).empty());
    EXPECT_TRUE(TickAt(10, 0).empty());
}

}  // namespace
}  // namespace mb::timer
