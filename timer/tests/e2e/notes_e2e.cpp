// Day notes that remind, end to end: the month file beside MBTimer as MBSchEdt writes
// it, today's date computed here, the message window read back.
#include "driver.h"
#include "timer_e2e_support.h"
#include "text/ansi.h"
#include "text/wide.h"
#include "win/timer_resources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace mb::driver {
namespace {

// The local date and time `minutes` from now.
SYSTEMTIME LocalIn(int minutes) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME f;
    SystemTimeToFileTime(&now, &f);
    ULARGE_INTEGER u{{f.dwLowDateTime, f.dwHighDateTime}};
    u.QuadPart += static_cast<ULONGLONG>(minutes) * 60 * 10000000;
    f = {u.LowPart, u.HighPart};
    SYSTEMTIME later;
    FileTimeToSystemTime(&f, &later);
    return later;
}

std::wstring MonthFile(const SYSTEMTIME& t) {
    wchar_t name[16];
    std::swprintf(name, 16, L"MB%04u%02u.mes", t.wYear, t.wMonth);
    return name;
}

std::string Section(const SYSTEMTIME& t) {
    char s[8];
    std::snprintf(s, sizeof s, "[%02u]\r\n", t.wDay);
    return s;
}

std::string Lines(const std::vector<std::string>& notes) {
    std::string s;
    for (size_t i = 0; i < notes.size(); ++i) s += "Mes(" + std::to_string(i + 1) + ")=" + notes[i] + "\r\n";
    return s;
}

// The label as MBTimer frames its lines.
std::wstring Label(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += (s.empty() ? "" : "\r\n") + ("    " + l + "    ");
    return Widen(s);
}

class Notes : public TimerFolderTest {
protected:
    // A day's notes in its month file, as MBSchEdt writes them (the ANSI code page).
    void WriteNotes(const SYSTEMTIME& day, const std::vector<std::string>& notes) const {
        folder.Write(MonthFile(day), ToAnsi(Section(day) + Lines(notes)));
    }
    // A schedule entry far from now, so the timer runs and nothing of its own fires.
    std::string Schedule(const std::string& more = "") const {
        return "[TimeSet]\r\n" + FarHours(1)[0] + "=2,far, \r\n" + more;
    }
    HWND WaitMessage(const App& app, int ms) const {
        return WaitWindow({L"MBTimer.frmMessage", L"Message from MBTimer", app.Pid(), true}, ms);
    }
};

// A note timed two minutes ahead fires once with its text, and a note added to the
// file while MBTimer runs fires too.
TEST_F(Notes, TimedNotesFireOnceAlsoWhenAddedWhileRunning) {
    MinuteWithRoom(20);
    const SYSTEMTIME first = LocalIn(1), second = LocalIn(2);
    const std::string atFirst = HhNn(first.wHour, first.wMinute), atSecond = HhNn(second.wHour, second.wMinute);
    Ini(Schedule());
    WriteNotes(first, {"《成人の日》", atFirst + " 歯医者"});
    App app = Start(L"/H");
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    Sleep(2500);
    // Added while it runs (MBSchEdt saving): the file's time and size change.
    const std::string added = atSecond + "　会議（追加）";
    if (first.wDay == second.wDay) {
        WriteNotes(first, {"《成人の日》", atFirst + " 歯医者", added});
    } else {
        WriteNotes(second, {added});  // the second minute is in the next day
    }

    HWND message = WaitMessage(app, 75000);
    ASSERT_TRUE(message) << "the timed note at " << atFirst;
    EXPECT_EQ(TextOf(Child(message, IDC_LBLMESSAGE)), Label({atFirst + " 歯医者"}));
    Sleep(300);
    Shot("note-fired", message);
    Click(Child(message, IDOK));
    ASSERT_TRUE(WaitGone({L"MBTimer.frmMessage", L"", app.Pid(), true}));

    message = WaitMessage(app, 75000);
    ASSERT_TRUE(message) << "the note added at " << atSecond;
    EXPECT_EQ(TextOf(Child(message, IDC_LBLMESSAGE)), Label({added}));
    Click(Child(message, IDOK));
    ASSERT_TRUE(WaitGone({L"MBTimer.frmMessage", L"", app.Pid(), true}));
    EXPECT_FALSE(WaitMessage(app, 3000)) << "each note once";
    End(app, form);
}

// Today's notes at their set time, in the file's order without the holiday label; not
// again at a second start that day; at a start past their time on a day they did not
// come up yet.
TEST_F(Notes, TodaysNotesAtTheirTimeAndAtAStartPastIt) {
    // Their time is the next minute, and the three starts below stay within one day.
    while (Now().hour == 23 && Now().minute >= 56) Sleep(1000);
    MinuteWithRoom(20);
    const SYSTEMTIME now = LocalIn(0), next = LocalIn(1);
    const std::string farHour = FarHours(1)[0];
    const std::vector<std::string> notes = {"買い物", farHour + " 歯医者", "９時半の電車に注意。"};
    std::vector<std::string> with = notes;
    with.insert(with.begin(), "《成人の日》");
    WriteNotes(now, with);
    Ini(Schedule("[Notes]\r\nToday=" + HhNn(next.wHour, next.wMinute) + "\r\n"));
    std::vector<std::string> expected = notes;
    expected.insert(expected.begin(), "今日の予定");

    App app = Start(L"/H");
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    EXPECT_FALSE(WaitMessage(app, 2000)) << "not before their time";
    HWND message = WaitMessage(app, 75000);
    ASSERT_TRUE(message) << "at " << HhNn(next.wHour, next.wMinute);
    EXPECT_EQ(TextOf(Child(message, IDC_LBLMESSAGE)), Label(expected));
    Sleep(300);
    Shot("today-notes", message);
    Click(Child(message, IDOK));
    End(app, form);

    app = Start(L"/H");
    form = MainForm(app);
    ASSERT_TRUE(form);
    EXPECT_FALSE(WaitMessage(app, 3000)) << "once a day";
    End(app, form);

    // Not yet shown today (a new day's start, as far as the file knows).
    cInifile ini;
    ini.FileName(Narrow(folder.File(L"MBTimer.ini")));
    ini.WriteStr("Notes", "Shown", "19991231");
    app = Start(L"/H");
    form = MainForm(app);
    ASSERT_TRUE(form);
    message = WaitMessage(app, 5000);
    ASSERT_TRUE(message) << "a start past their time";
    EXPECT_EQ(TextOf(Child(message, IDC_LBLMESSAGE)), Label(expected));
    Click(Child(message, IDOK));
    End(app, form);
}

}  // namespace
}  // namespace mb::driver
