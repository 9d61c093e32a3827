// MBTimer against what goes wrong on users' machines: damaged and odd settings files,
// sound files that are missing or no sound, many starts in a row, a message placed
// off the screen or left there by a display change. Each time the program stays up
// and nothing saved before is lost.
#include "driver.h"
#include "timer_e2e_support.h"
#include "ini/cInifile.h"
#include "text/ansi.h"
#include "text/wide.h"
#include "win/timer_resources.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace mb::driver {
namespace {

class TimerFaults : public TimerFolderTest {
protected:
    static HWND MessageWindow(const App& app, int ms = 5000) {
        return WaitWindow({L"MBTimer.frmMessage", L"Message from MBTimer", app.Pid(), true}, ms);
    }
    // Answers the boxes a start may show (at most `most`); their texts.
    static std::vector<std::wstring> AnswerBoxes(const App& app, int most = 2) {
        std::vector<std::wstring> texts;
        for (int i = 0; i < most; ++i) {
            auto box = WaitMessageBox(app.Pid(), 1500);
            if (!box) break;
            texts.push_back(box->text);
            Press(*box, IDOK);
        }
        return texts;
    }
};

std::string Later() { return HhNn(Now().hour + 2, 0); }

// Settings files as users and crashes leave them. MBTimer stays up, loads what it can,
// and a second start finds every entry the first one found: its own writes lost none.
TEST_F(TimerFaults, DamagedAndOddSettingsFilesLoadWhatTheyCanAndLoseNothing) {
    std::mt19937 bytes(20261212);
    std::string random(4096, '\0');
    for (char& c : random) c = static_cast<char>(bytes() & 0xFF);
    const int longHour = Now().hour + 2;  // taken once: the test may run across an hour's end
    std::string longValues = "[TimeSet]\r\n";
    for (int i = 0; i < 3; ++i) longValues += HhNn(longHour, i) + "=2," + std::string(2000, 'a' + i) + ", \r\n";
    std::string garbage = "[TimeSet]\r\n";
    for (int i = 0; i < 170; ++i) {
        garbage += HhNn(Now().hour + 1, 20 + i * 7) + "=2,予定 " + std::to_string(i) + ", \r\n";
        if (i % 17 == 0) garbage += "ただの行\r\n=値だけ\r\n]閉じ括弧だけ\r\n\x81\r\n;注釈\r\n\x01\x02\x7F\r\n";
    }
    struct Case {
        const char* name;
        std::string bytes;  // as on disk
        int rows;           // the entries MBTimer loads
    } cases[] = {
        {"RandomBytes", random, -1},  // whatever it finds, the same again
        {"TwoThousandByteValues", ToAnsi(longValues), 3},
        {"EntriesAmongGarbageLines", ToAnsi(garbage), 170},
        {"Utf8WithItsMark", "\xEF\xBB\xBF[TimeSet]\r\n" + Later() + "=2,UTF-8 のメッセージ, \r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(L"MBTimer.ini", c.bytes);
        int first = -1;
        for (int start = 0; start < 2; ++start) {
            App app = Start();
            ASSERT_TRUE(app);
            AnswerBoxes(app);
            HWND form = MainForm(app);
            ASSERT_TRUE(form);
            HWND list = OpenedTimeList(form, app.Pid());
            ASSERT_TRUE(list);
            // An empty schedule's dialog offers the 24 hours, unchecked: no entry.
            int rows = 0;
            for (int i = 0; i < ListCount(list); ++i)
                if (ListData(list, i) & 0x40000000) ++rows;
            if (start == 0) first = rows;
            if (c.rows >= 0) EXPECT_EQ(rows, c.rows) << "start " << start + 1;
            EXPECT_EQ(rows, first) << "start " << start + 1;
            Sleep(1200);  // a tick or so
            EXPECT_TRUE(app.Running());
            End(app, form);
        }
        if (c.rows == 3) {
            // The long messages are still whole in the file.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(IniValue("TimeSet", HhNn(longHour, i).c_str()), "2," + std::string(2000, 'a' + i) + ",");
        }
    }
}

// A sound file that is missing or is no sound: the message still shows, and the
// program stays up for the next entry.
TEST_F(TimerFaults, MissingOrBrokenSoundStillShowsTheMessage) {
    folder.Write(L"noise.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk");
    const std::pair<const char*, std::wstring> sounds[] = {
        {"missing", folder.File(L"gone.wav")},
        {"no sound", folder.File(L"noise.wav")},
    };
    for (const auto& [name, sound] : sounds) {
        SCOPED_TRACE(name);
        const LocalTime t = MinuteWithRoom(15);
        Ini("[TimeSet]\r\n" + HhNn(t.hour, t.minute) + "=3,鳴らないはず," + Narrow(sound) + "\r\n");
        App app = Start();
        HWND form = MainForm(app);
        ASSERT_TRUE(form);
        HWND message = MessageWindow(app);
        ASSERT_TRUE(message);
        EXPECT_NE(TextOf(Child(message, IDC_LBLMESSAGE)).find(L"鳴らないはず"), std::wstring::npos);
        Sleep(1500);
        EXPECT_TRUE(app.Running());
        Click(Child(message, IDOK));
        EXPECT_TRUE(WaitGone({L"MBTimer.frmMessage", L"", app.Pid(), true}));
        End(app, form);
    }
}

// Ten starts in a row while a hidden copy runs: the hidden copy is asked to end and
// does, every box is answered, at most one copy stays, and the schedule is untouched.
TEST_F(TimerFaults, TenStartsInARowWhileAHiddenCopyRuns) {
    const std::string later = Later();
    const std::string schedule = "[TimeSet]\r\n" + later + "=2,later,\r\n";
    folder.Write(L"MBTimer.ini", schedule);
    App hidden = Start(L"/H");
    ASSERT_TRUE(MainForm(hidden));
    ASSERT_TRUE(WaitFor([&] { return IniValue("PrevInstance", "Close") == "Hide"; }));
    std::vector<App> starts;
    for (int i = 0; i < 10; ++i) starts.push_back(Start());
    // Every box of every copy answered as it comes, until each copy has ended or shows a window.
    ASSERT_TRUE(WaitFor(
        [&] {
            bool settled = true;
            for (App& a : starts) {
                if (!a.Running()) continue;
                if (auto box = WaitMessageBox(a.Pid(), 50)) {
                    Press(*box, IDOK);
                    settled = false;
                } else if (TopWindows(a.Pid(), false).empty()) {
                    settled = false;
                }
            }
            return settled;
        },
        60000));
    EXPECT_TRUE(hidden.WaitExit(5000)) << "the hidden copy ended";
    int running = 0;
    for (App& a : starts) {
        if (!a.Running()) continue;
        ++running;
        HWND form = MainForm(a);
        EXPECT_TRUE(form);
        EXPECT_FALSE(WaitMessageBox(a.Pid(), 300));
        if (form) End(a, form);
    }
    EXPECT_LE(running, 1);
    EXPECT_NE(IniValue("PrevInstance", "Close"), "Hide");
    EXPECT_EQ(IniValue("TimeSet", later.c_str()), "2,later,");
}

// A message saved far off the screen comes up on it; one moved off the screen, as a
// display change to a smaller size or fewer monitors leaves it, comes back.
TEST_F(TimerFaults, MessageKeptOnTheScreen) {
    const LocalTime t = MinuteWithRoom(15);
    Ini("[TimeSet]\r\n" + HhNn(t.hour, t.minute) +
        "=2,画面の中に,\r\n[Position]\r\nMessageX=9999999\r\nMessageY=-9999999\r\n");
    App app = Start();
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    HWND message = MessageWindow(app);
    ASSERT_TRUE(message);
    const RECT screen{0, 0, GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    auto onScreen = [&] {
        RECT r;
        GetWindowRect(message, &r);
        return r.left >= screen.left && r.top >= screen.top && r.right <= screen.right && r.bottom <= screen.bottom;
    };
    EXPECT_TRUE(onScreen());

    SetWindowPos(message, nullptr, screen.right + 400, screen.bottom + 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER |
                                                                                 SWP_NOACTIVATE);
    ASSERT_FALSE(onScreen());
    Post(message, WM_DISPLAYCHANGE, 32, MAKELPARAM(screen.right, screen.bottom));
    EXPECT_TRUE(WaitFor(onScreen));
    EXPECT_TRUE(app.Running());
    Click(Child(message, IDOK));
    EXPECT_TRUE(WaitGone({L"MBTimer.frmMessage", L"", app.Pid(), true}));
    End(app, form);
}

// Installed where programs go, as the installer puts it for everyone: the 32-bit
// MBTimer saves its schedule there, and a 32-bit reader (this driver, as the host
// would be) sees that very file, with no per-user copy beside it. Wine runs every
// program with administrator rights and has no per-user store for such folders; on
// Windows both 32-bit programs get the same per-user view of the folder.
TEST_F(TimerFaults, ProgramFilesFolderIsSharedByThe32BitPrograms) {
    wchar_t programFiles[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"ProgramFiles", programFiles, MAX_PATH);
    ASSERT_GT(n, 0u);
    const std::wstring root(programFiles, n);
    if (sizeof(void*) == 4) EXPECT_NE(root.find(L"(x86)"), std::wstring::npos) << "a 32-bit program's folder";
    const std::wstring dir = root + L"\\Murabell 試験 " + std::to_wstring(GetCurrentProcessId()) + L"\\";
    ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
    struct Gone {
        std::string unix;
        ~Gone() {
            if (!unix.empty()) RunShell("rm -rf '" + unix + "'");
        }
    } gone{UnixPath(dir)};
    ASSERT_TRUE(CopyFileW((BinDir() + L"MBTimer.exe").c_str(), (dir + L"MBTimer.exe").c_str(), FALSE));
    CreateDirectoryW((dir + L"WallPics").c_str(), nullptr);
    CopyFileW(folder.File(L"WallPics\\a.bmp").c_str(), (dir + L"WallPics\\a.bmp").c_str(), FALSE);
    const std::vector<std::string> hours = FarHours(2);
    const std::string a = hours[0], b = hours[1];
    {
        cInifile ini;
        ini.FileName(Narrow(dir + L"MBTimer.ini"));
        ini.WriteStr("TimeSet", a, "2,one,");
        ini.WriteStr("TimeSet", b, "2,two,");
    }
    App app = App::Start(dir + L"MBTimer.exe", L"", dir);
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    HWND list = OpenedTimeList(form, app.Pid());
    ASSERT_TRUE(list);
    ASSERT_EQ(ListCount(list), 2);
    // Row 0's box, then OK: the schedule keeps only the other entry.
    const int h = static_cast<int>(Send(list, LB_GETITEMHEIGHT, 0));
    Post(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(h / 2, h / 2));
    Post(list, WM_LBUTTONUP, 0, MAKELPARAM(h / 2, h / 2));
    ASSERT_TRUE(WaitFor([&] { return (ListData(list, 0) & 0x40000000) == 0; }));
    Click(Child(GetParent(list), IDC_CMDEXIT));
    ASSERT_TRUE(WaitGone({L"MBTimer.frmProperty", L"", app.Pid(), true}));
    End(app, form);

    cInifile seen;
    seen.FileName(Narrow(dir + L"MBTimer.ini"));
    EXPECT_EQ(seen.ReadStr("TimeSet", a, "<none>"), "<none>");
    EXPECT_EQ(seen.ReadStr("TimeSet", b, "<none>"), "2,two,");
    wchar_t local[MAX_PATH];
    const DWORD m = GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
    ASSERT_GT(m, 0u);
    const std::wstring store = std::wstring(local, m) + L"\\VirtualStore";
    EXPECT_EQ(GetFileAttributesW((store + dir.substr(2) + L"MBTimer.ini").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace mb::driver
