// MBTimer end to end with settings files that one read of 1024 bytes cannot hold,
// and in a folder whose name has no form in the ANSI code page: every entry still
// loads at start-up, read from the hidden lstTime.
#include "driver.h"
#include "timer_e2e_support.h"
#include "win/timer_resources.h"
#include "logic/schedule.h"
#include "text/ansi.h"
#include "text/wide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace mb::driver {
namespace {

std::wstring DataFile(const std::wstring& name) {
    std::string here = __FILE__;
    return DosPath(here.substr(0, here.find_last_of('/')) + "/data/") + name;
}

// 1500 characters: 3000 bytes in the settings file.
std::string LongMessage() {
    std::string s;
    for (int i = 0; i < 150; ++i) s += "おはようございます。";
    return s.substr(0, s.size() - 3) + "終";
}

std::wstring WithoutBlanks(std::wstring s) {
    std::erase_if(s, [](wchar_t c) { return c == L' ' || c == L'\r' || c == L'\n'; });
    return s;
}

class LongValues : public DriverTest {
protected:
    TestFolder folder;

    // MBTimer, a picture and MBTimer.ini (UTF-8 here, CP932 in the file) in `sub`.
    void Install(const std::wstring& sub, const std::string& ini) const {
        if (!sub.empty()) folder.MakeFolder(sub);
        folder.CopyProgram(L"MBTimer.exe", sub + L"MBTimer.exe");
        folder.MakeFolder(sub + L"WallPics");
        CopyFileW(DataFile(L"a.bmp").c_str(), folder.File(sub + L"WallPics\\a.bmp").c_str(), FALSE);
        folder.Write(sub + L"MBTimer.ini", ToAnsi(ini));
    }
    App Start(const std::wstring& sub, const std::wstring& arguments = L"") const {
        return App::Start(folder.File(sub + L"MBTimer.exe"), arguments, folder.File(sub));
    }
    static HWND MainForm(const App& app) { return WaitWindow({L"MBTimer.frmMain", L"", app.Pid(), false}); }
    // Rows of lstTime as "time/slot", checked rows marked "*", in the property dialog.
    static std::vector<std::wstring> Rows(const App& app) {
        std::vector<std::wstring> rows;
        HWND list = OpenedTimeList(MainForm(app), app.Pid());
        if (!list) return rows;
        for (int i = 0; i < ListCount(list); ++i) {
            const LRESULT data = ListData(list, i);
            rows.push_back(ListText(list, i) + L"/" + std::to_wstring(timer::TagOfRowData(data)) +
                           (timer::CheckedInRowData(data) ? L"*" : L""));
        }
        return rows;
    }
    static void End(App& app, HWND form) {
        Post(form, WM_CLOSE);
        EXPECT_TRUE(app.WaitExit(5000));
    }
};

TEST_F(LongValues, LongMessageLoadsWithoutABoxAndShowsWhole) {
    const LocalTime t = MinuteWithRoom(20);
    const std::string now = HhNn(t.hour, t.minute), later = HhNn(t.hour + 2, t.minute);
    Install(L"", "[TimeSet]\r\n" + now + "=2," + LongMessage() + ", \r\n" + later + "=2,later, \r\n");
    App app = Start(L"");
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    EXPECT_FALSE(WaitMessageBox(app.Pid(), 1500)) << "no box about damaged data";
    // Rows sort by their text, and `later` wraps past midnight late in the evening.
    std::vector<std::wstring> expected{Widen(now) + L"/1*", Widen(later) + L"/2*"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Rows(app), expected);
    EXPECT_EQ(TextOf(form), L"【有効】");

    HWND message = WaitWindow({L"MBTimer.frmMessage", L"Message from MBTimer", app.Pid(), true});
    ASSERT_TRUE(message);
    EXPECT_EQ(WithoutBlanks(TextOf(Child(message, IDC_LBLMESSAGE))), Widen(LongMessage())) << "the whole text";
    // Wrapped onto further lines, and wholly inside the work area.
    RECT r, work;
    GetWindowRect(message, &r);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(r.left, work.left);
    EXPECT_GE(r.top, work.top);
    EXPECT_LE(r.right, work.right);
    EXPECT_LE(r.bottom, work.bottom);
    EXPECT_GT(r.bottom - r.top, 200) << "more than one line";
    Sleep(300);
    Shot("long-message", message);
    Post(message, WM_CLOSE);
    End(app, form);
}

TEST_F(LongValues, OverlongDamagedLineHidesNoLaterEntry) {
    Install(L"", "[TimeSet]\r\n05:00=2,a, \r\n" + std::string(70000, 'x') + "=2,x, \r\n06:00=2,b, \r\n23:00=2,c, \r\n");
    App app = Start(L"");
    auto box = WaitMessageBox(app.Pid());
    ASSERT_TRUE(box) << "the damaged line is reported";
    EXPECT_EQ(box->text, L"データに異常がありました。\r\n一部のデータは破棄されました。");
    Press(*box, IDOK);
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    EXPECT_EQ(Rows(app), (std::vector<std::wstring>{L"05:00/1*", L"06:00/2*", L"23:00/3*"}));
    EXPECT_TRUE(WaitFor([&] { return TextOf(form) == L"【有効】"; }));
    End(app, form);
}

// A program folder named with a character outside CP932: the settings load, and
// what MBTimer writes lands beside them in CP932.
TEST_F(LongValues, FolderOutsideTheAnsiCodePageKeepsItsSettings) {
    const std::wstring sub = Widen("\U00020BB7の時計\\");
    Install(sub, "[TimeSet]\r\n05:00=2,おはよう, \r\n23:00=2,おやすみ, \r\n");
    App app = Start(sub, L"/H");
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    EXPECT_FALSE(WaitMessageBox(app.Pid(), 1000)) << "a schedule was found";
    const std::string expected =
        "[TimeSet]\r\n05:00=2,\x82\xA8\x82\xCD\x82\xE6\x82\xA4, \r\n23:00=2,\x82\xA8\x82\xE2\x82\xB7\x82\xDD, \r\n"
        "[PrevInstance]\r\nClose=Hide\r\n";
    // Wine drops the blank at the end of a value when it rewrites a file.
    auto withoutValueBlanks = [](std::string s) {
        for (size_t at; (at = s.find(" \r\n")) != std::string::npos;) s.erase(at, 1);
        return s;
    };
    EXPECT_TRUE(WaitFor([&] {
        return withoutValueBlanks(folder.Read(sub + L"MBTimer.ini")) == withoutValueBlanks(expected);
    })) << folder.Read(sub + L"MBTimer.ini");
    End(app, form);

    // The rows, in the dialog of a copy in the tray (a hidden one has no menu).
    app = Start(sub);
    form = MainForm(app);
    ASSERT_TRUE(form);
    EXPECT_EQ(Rows(app), (std::vector<std::wstring>{L"05:00/1*", L"23:00/2*"}));
    End(app, form);
}

}  // namespace
}  // namespace mb::driver
