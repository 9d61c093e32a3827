// MBTimer and MBTimerH under Wine, each through its usual work: what changes on disk
// and in the registry must be in docs/security.md.
#include "security_support.h"
#include "text/wide.h"
#include "win/timer_resources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace mb::driver {
namespace {

const std::wstring kDesktop = L"Control Panel\\desktop";

std::string HhNn(int hour, int minute) {
    char s[8];
    std::snprintf(s, sizeof s, "%02d:%02d", (hour + minute / 60) % 24, minute % 60);
    return s;
}

std::string Le(unsigned v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A 2 x 2 24-bit bitmap, so that the picture pool is not empty.
std::string Bmp() {
    return "BM" + Le(70, 4) + Le(0, 4) + Le(54, 4) + Le(40, 4) + Le(2, 4) + Le(2, 4) + Le(1, 2) + Le(24, 2) + Le(0, 4) +
           Le(16, 4) + Le(2835, 4) + Le(2835, 4) + Le(0, 4) + Le(0, 4) + std::string(16, '\x40');
}

TEST_F(Security, TimerChangesOnlyItsListedFiles) {
    folder.CopyProgram(L"MBTimer.exe", L"MBTimer.exe");
    folder.MakeFolder(L"WallPics");
    folder.Write(L"WallPics\\a.bmp", Bmp());
    // Due now and in the next two minutes, each with a message and a wallpaper change:
    // one of them comes however long the learning below takes.
    SYSTEMTIME t;
    GetLocalTime(&t);
    std::string entries = "[TimeSet]\r\n";
    for (int m = 0; m < 3; ++m) entries += HhNn(t.wHour, t.wMinute + m) + "=3,Security $Time$, \r\n";
    folder.Write(L"MBTimer.ini", entries);
    ASSERT_NO_FATAL_FAILURE(LearnWine());

    App app = App::Start(folder.File(L"MBTimer.exe"), L"", folder.Path());
    HWND form = WaitWindow({L"MBTimer.frmMain", L"", app.Pid(), false}, 10000);
    ASSERT_TRUE(form);
    HWND message = WaitWindow({L"MBTimer.frmMessage", L"Message from MBTimer", app.Pid(), true}, 65000);
    ASSERT_TRUE(message);
    Click(Child(message, IDOK));
    ASSERT_TRUE(WaitGone({L"MBTimer.frmMessage", L"", app.Pid(), false}));
    ASSERT_TRUE(WaitFor([] {
        const std::string w = RegistryString(HKEY_CURRENT_USER, kDesktop, L"Wallpaper").value_or("");
        return w.size() >= 12 && Lower(w.substr(w.size() - 12)) == "murabell.bmp";
    }));

    // The property dialog saves the schedule; the user's wallpaper is put back; the end.
    // Clear of the next entry's minute, whose message would close the tray menu.
    GetLocalTime(&t);
    if (t.wSecond >= 50) Sleep(static_cast<DWORD>((63 - t.wSecond) * 1000));
    Post(form, WM_MOUSEMOVE, 0, WM_RBUTTONUP);
    HWND menu = WaitWindow({L"#32768", L"", 0, true});
    ASSERT_TRUE(menu);
    Sleep(200);
    Char(menu, L'p');
    HWND dialog = WaitWindow({L"MBTimer.frmProperty", L"MBTimer[プロパティ]", app.Pid(), true});
    ASSERT_TRUE(dialog);
    Click(Child(dialog, IDC_CMDEXIT));
    ASSERT_TRUE(WaitGone({L"MBTimer.frmProperty", L"", app.Pid(), true}));
    Post(form, WM_COMMAND, IDM_RESTOREWALL);
    Sleep(500);
    Post(form, WM_CLOSE);
    ASSERT_TRUE(app.WaitExit(5000));

    const std::vector<Change> changes = Check({"MBTimer"});
    EXPECT_TRUE(Has(changes, ChangeKind::Changed, ProgramFile(L"MBTimer.ini")));
    EXPECT_TRUE(Has(changes, ChangeKind::Added, Narrow(WindowsFolder()) + "\\Murabell.bmp"));
    EXPECT_TRUE(Has(changes, ChangeKind::Added,
                    "HKCU\\Software\\VB and VBA Program Settings\\Tovrane\\murabell\\OldWallPaper\\FileName"));
}

TEST_F(Security, LauncherChangesOnlyItsListedFiles) {
    folder.CopyProgram(L"MBTimerH.exe", L"MBTimerH.exe");
    folder.CopyProgram(L"MBTimer.exe", L"MBTimer.exe");
    folder.MakeFolder(L"WallPics");
    folder.Write(L"WallPics\\a.bmp", Bmp());
    SYSTEMTIME t;
    GetLocalTime(&t);
    folder.Write(L"MBTimer.ini", "[TimeSet]\r\n" + HhNn(t.wHour + 12, t.wMinute) + "=2,later, \r\n");
    ASSERT_NO_FATAL_FAILURE(LearnWine());

    App launcher = App::Start(folder.File(L"MBTimerH.exe"), L"", folder.Path());
    HWND note = WaitWindow({L"", L"Read First [MBTimerH]", launcher.Pid(), true});
    ASSERT_TRUE(note);
    HWND box = ChildByText(note, L"Button", L"次回から表示しない");
    ASSERT_TRUE(box);
    Send(box, BM_CLICK);
    Click(ChildByText(note, L"Button", L"&OK"));
    ASSERT_TRUE(launcher.WaitExit(5000));
    // The hidden MBTimer; a second start ends it (and ends itself after its box).
    HWND hidden = WaitWindow({L"MBTimer.frmMain", L"", 0, false}, 10000);
    ASSERT_TRUE(hidden);
    DWORD pid = 0;
    GetWindowThreadProcessId(hidden, &pid);
    App timer = App::Attach(pid);
    ASSERT_TRUE(WaitFor([&] { return folder.Read(L"MBTimer.ini").find("Close=Hide") != std::string::npos; }));
    App second = App::Start(folder.File(L"MBTimer.exe"), L"", folder.Path());
    auto info = WaitMessageBox(second.Pid());
    ASSERT_TRUE(info);
    Press(*info, IDOK);
    EXPECT_TRUE(second.WaitExit(5000));
    EXPECT_TRUE(timer.WaitExit(5000));

    const std::vector<Change> changes = Check({"MBTimerH", "MBTimer"});
    EXPECT_TRUE(Has(changes, ChangeKind::Added, ProgramFile(L"MBTimerH.ini")));
    EXPECT_TRUE(Has(changes, ChangeKind::Changed, ProgramFile(L"MBTimer.ini")));
}

}  // namespace
}  // namespace mb::driver
