// MBSchEdt under Wine through its usual work: what changes on disk and in the
// registry must be in docs/security.md, and the clean-up deletes past months' files only.
#include "security_support.h"
#include "calendar_logic/civil_date.h"
#include "logic/message_file.h"
#include "logic/month_table.h"
#include "text/wide.h"
#include "win/schedit_resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace mb::driver {
namespace {

using schedit::AddMonths;
using schedit::Date;
using schedit::kFlagCount;
using schedit::kMonthCount;
using schedit::MonthKey;

std::wstring W(const std::string& s) {
    return Widen(s);
}

Date Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

// The centre of a day's number in the calendar picture (the grid below its top fifth,
// eight columns wide with half a column each side, seven rows with the weekday names first).
POINT DayCentre(HWND picture, Date month, int day) {
    RECT client;
    GetClientRect(picture, &client);
    HDC screen = GetDC(nullptr);
    const int tpp = 1440 / GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const double width = client.right * tpp, height = client.bottom * tpp, top = 0.2 * height;
    const long cellW = std::lround(width) / 8, cellH = std::lround(height - top) / 7;
    const int cell = schedit::Weekday({month.year, month.month, 1}) - 1 + day - 1;
    return {static_cast<LONG>((cell % 7 + 1) * cellW / tpp), static_cast<LONG>((top + (cell / 7 + 1) * cellH) / tpp)};
}

void ClickDay(HWND picture, Date month, int day, bool left) {
    const POINT p = DayCentre(picture, month, day);
    const LPARAM at = MAKELPARAM(p.x, p.y);
    Post(picture, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, left ? MK_LBUTTON : MK_RBUTTON, at);
    Post(picture, left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, at);
}

TEST_F(Security, EditorChangesOnlyItsListedFiles) {
    SYSTEMTIME clock;
    GetLocalTime(&clock);
    if (clock.wDay == schedit::DaysInMonth(clock.wYear, clock.wMonth) && clock.wHour == 23 && clock.wMinute >= 58)
        Sleep(3 * 60 * 1000);  // one month from start to end
    const Date today = Today();
    folder.CopyProgram(L"MBSchEdt.exe", L"MBSchEdt.exe");
    std::string marks = "[Holyday]\r\n";
    for (int i = 0; i < kMonthCount; ++i)
        marks += MonthKey(AddMonths(today, i)) + "=" + std::string(kFlagCount, '0') + "\r\n";
    folder.Write(L"Murabell.ini", marks);
    // A past month's file, and files that only look like one.
    const std::wstring past = W("MB" + MonthKey(AddMonths(today, -1)) + ".mes");
    const std::vector<std::wstring> lookalikes = {past + L".bak", L"x" + past, L"MB0notes.mes",
                                                  W("MB" + MonthKey(AddMonths(today, -1)) + "1.mes")};
    for (const std::wstring& name : lookalikes) folder.Write(name, "[01]\r\nMes(1)=x\r\n");
    folder.Write(past, "[01]\r\nMes(1)=x\r\n");
    ASSERT_NO_FATAL_FAILURE(LearnWine());

    App app = App::Start(folder.File(L"MBSchEdt.exe"), L"", folder.Path());
    HWND main = WaitWindow({L"MBSchEdt.frmMain", L"Schedule Editor for Murabell", app.Pid(), true});
    ASSERT_TRUE(main);
    HWND picture = Child(main, IDC_PICTURE1);
    const int day = today.day <= 20 ? today.day + 5 : today.day - 10;
    ClickDay(picture, today, day, true);
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(Child(main, IDC_CMDMESSAVE)); }));
    SetTextOf(Child(main, IDC_TXTMESSAGE), L"歯医者");
    Key(Child(main, IDC_TXTMESSAGE), VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ListCount(Child(main, IDC_LSTMESSAGE)) == 1; }));
    Click(Child(main, IDC_CMDMESSAVE));
    const std::wstring monthFile = W(schedit::MessageFileName(today));
    ASSERT_TRUE(WaitFor([&] { return folder.Exists(monthFile); }));
    ClickDay(picture, today, day, false);  // a day off of the user's own

    Post(main, WM_COMMAND, IDM_DELETEOLD);
    auto ask = WaitMessageBox(app.Pid());
    ASSERT_TRUE(ask);
    Press(*ask, IDYES);
    auto done = WaitMessageBox(app.Pid());
    ASSERT_TRUE(done);
    EXPECT_EQ(done->text, L" 1ファイルを削除しました。");
    Press(*done, IDOK);
    Click(Child(main, IDC_CMDEXIT));
    ASSERT_TRUE(app.WaitExit(5000));

    const std::vector<Change> changes = Check({"MBSchEdt"});
    EXPECT_TRUE(Has(changes, ChangeKind::Added, ProgramFile(monthFile)));
    EXPECT_TRUE(Has(changes, ChangeKind::Removed, ProgramFile(past)));
    EXPECT_TRUE(Has(changes, ChangeKind::Changed, ProgramFile(L"Murabell.ini")));
    for (const std::wstring& name : lookalikes) EXPECT_TRUE(folder.Exists(name)) << Narrow(name);
}

}  // namespace
}  // namespace mb::driver
