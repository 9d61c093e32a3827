// MBSchEdt's calendar marks and the chosen day in words under Wine, on today's date:
// the corner of a day with notes and today's cell seen on the screen at 96 and 144
// dpi, a mark following a save, and the line under the calendar.
#include "driver.h"
#include "calendar_logic/civil_date.h"
#include "calendar_logic/koyomi.h"
#include "calendar_logic/mHolyday.h"
#include "logic/day_words.h"
#include "logic/message_file.h"
#include "logic/month_table.h"
#include "text/ansi.h"
#include "text/wide.h"
#include "win/schedit_resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace mb::schedit {
namespace {

using namespace mb::driver;

constexpr wchar_t kMainClass[] = L"MBSchEdt.frmMain";
constexpr wchar_t kMainCaption[] = L"Schedule Editor for Murabell";
constexpr COLORREF kNoteMark = RGB(255, 128, 0), kTodayGround = RGB(255, 244, 176), kTodayEdge = RGB(224, 160, 0);

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Murabell.ini holding working-day marks for the twelve months from this one: start-up
// writes no labels.
std::string KeptMarks(Date today) {
    std::string ini = "[Holyday]\r\n";
    for (int i = 0; i < kMonthCount; ++i) ini += MonthKey(AddMonths(today, i)) + "=" + std::string(31, '0') + "\r\n";
    return ini;
}

class EditorMarks : public DriverTest {
protected:
    TestFolder folder;
    Date today;

    void SetUp() override {
        // Started in a day's last minute, a run would see two days (and maybe two months).
        SYSTEMTIME now;
        GetLocalTime(&now);
        if (now.wHour == 23 && now.wMinute == 59) Sleep((61 - now.wSecond) * 1000);
        GetLocalTime(&now);
        today = {now.wYear, now.wMonth, now.wDay};
        folder.CopyProgram(L"MBSchEdt.exe", L"MBSchEdt.exe");
        folder.Write(L"Murabell.ini", KeptMarks(today));
    }

    App Start() { return App::Start(folder.File(L"MBSchEdt.exe"), L"", folder.Path()); }
    HWND WaitMain(const App& app) { return WaitWindow({kMainClass, kMainCaption, app.Pid(), true}); }
    void WriteText(const std::wstring& name, const std::string& utf8) { folder.Write(name, ToAnsi(utf8)); }
    std::wstring MesFile(int monthIndex) { return Widen(MessageFileName(AddMonths(today, monthIndex))); }
};

// A day's cell of the shown month in pixels of the picture, as the calendar lays it
// out: eight columns (half a column of margin each side), seven rows below the top
// fifth, the weekday names on the first.
RECT DayCell(HWND picture, Date month, int day) {
    RECT client;
    GetClientRect(picture, &client);
    const int tpp = 1440 / ScreenDpi();
    const double width = client.right * tpp, height = client.bottom * tpp, top = 0.2 * height;
    const double cellW = static_cast<double>(std::lround(width) / 8),
                 cellH = static_cast<double>(std::lround(height - top) / 7);
    const int cell = Weekday({month.year, month.month, 1}) - 1 + day - 1;
    const double x = (cell % 7 + 1) * cellW, y = top + (cell / 7 + 1) * cellH;
    auto px = [&](double twips) { return static_cast<LONG>(std::lround(twips / tpp)); };
    return {px(x - cellW / 2), px(y - cellH / 2), px(x + cellW / 2), px(y + cellH / 2)};
}

// How many pixels of `colour` the screen shows inside a rectangle of the window's client area.
int ScreenCount(HWND window, RECT inClient, COLORREF colour) {
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&inClient), 2);
    int n = 0;
    HDC screen = GetDC(nullptr);
    for (int y = inClient.top; y < inClient.bottom; ++y)
        for (int x = inClient.left; x < inClient.right; ++x) n += GetPixel(screen, x, y) == colour;
    ReleaseDC(nullptr, screen);
    return n;
}

// The top right quarter of a cell, where a day's note mark sits.
int NoteMarkPixels(HWND picture, Date month, int day) {
    const RECT c = DayCell(picture, month, day);
    const LONG leg = std::min(c.right - c.left, c.bottom - c.top) / 4;
    return ScreenCount(picture, {c.right - leg - 1, c.top - 1, c.right + 1, c.top + leg + 1}, kNoteMark);
}

void ClickDay(HWND picture, Date month, int day) {
    const RECT c = DayCell(picture, month, day);
    const LPARAM at = MAKELPARAM((c.left + c.right) / 2, (c.top + c.bottom) / 2);
    Post(picture, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Post(picture, WM_LBUTTONUP, 0, at);
}

void ClickMonth(HWND main, int index) {
    HWND label = Child(main, IDC_LBLMONTH + index);
    Post(label, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    Post(label, WM_LBUTTONUP, 0, 0);
}

// A day with notes carries its corner mark, today its tinted cell, at both sizes; a
// day holding only the editor's holiday label and an empty day carry none, and the
// ring of the chosen day leaves the mark in view.
TEST_F(EditorMarks, NotesAndTodayMarkedAt96And144Dpi) {
    const int noted = today.day <= 14 ? today.day + 7 : today.day - 7;
    const int labelOnly = noted - 1, empty = noted + 1;
    WriteText(MesFile(0),
              "[" + DaySection(noted) + "]\r\nMes(1)=会議\r\n[" + DaySection(labelOnly) + "]\r\nMes(1)=《祝》\r\n");
    for (const DWORD dpi : {96, 144}) {
        ScreenDpiSetting setting(dpi);
        App app = Start();
        HWND main = WaitMain(app);
        ASSERT_TRUE(main);
        SetForegroundWindow(main);
        HWND picture = Child(main, IDC_PICTURE1);
        Sleep(300);
        const RECT todayCell = DayCell(picture, today, today.day);
        const int cellPixels = (todayCell.right - todayCell.left) * (todayCell.bottom - todayCell.top);
        EXPECT_GT(ScreenCount(picture, todayCell, kTodayGround), cellPixels / 3) << dpi;
        EXPECT_GT(ScreenCount(picture, todayCell, kTodayEdge), 0) << dpi;
        EXPECT_EQ(ScreenCount(picture, DayCell(picture, today, noted), kTodayGround), 0) << dpi;
        const LONG leg = std::min(todayCell.right - todayCell.left, todayCell.bottom - todayCell.top) / 4;
        EXPECT_GE(NoteMarkPixels(picture, today, noted), leg * (leg + 1) / 2 - 2) << dpi;
        EXPECT_EQ(NoteMarkPixels(picture, today, labelOnly), 0) << dpi;
        EXPECT_EQ(NoteMarkPixels(picture, today, empty), 0) << dpi;
        EXPECT_EQ(NoteMarkPixels(picture, today, today.day), 0) << dpi;

        ClickDay(picture, today, noted);
        ASSERT_TRUE(WaitFor([&] { return ListCount(Child(main, IDC_LSTMESSAGE)) == 1; })) << dpi;
        Sleep(300);
        EXPECT_GE(NoteMarkPixels(picture, today, noted), leg * (leg + 1) / 2 - 2) << dpi;
        Shot("marks-" + std::to_string(dpi) + "dpi", main);
        Click(Child(main, IDC_CMDEXIT));
        ASSERT_TRUE(app.WaitExit(5000));
    }
}

// The first line saved brings the mark, the last one deleted and saved takes it away.
TEST_F(EditorMarks, MarkFollowsTheSavesOfTheDay) {
    const int day = today.day <= 14 ? today.day + 7 : today.day - 7;
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    SetForegroundWindow(main);
    HWND picture = Child(main, IDC_PICTURE1), text = Child(main, IDC_TXTMESSAGE);
    HWND list = Child(main, IDC_LSTMESSAGE), save = Child(main, IDC_CMDMESSAVE);
    ClickDay(picture, today, day);
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(save) != FALSE; }));
    SetTextOf(text, L"歯医者");
    Key(text, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 1; }));
    Sleep(300);
    EXPECT_EQ(NoteMarkPixels(picture, today, day), 0) << "not saved yet";

    Click(save);
    EXPECT_TRUE(WaitFor([&] { return NoteMarkPixels(picture, today, day) > 4; }));
    EXPECT_EQ(FromAnsi(folder.Read(MesFile(0))), "[" + DaySection(day) + "]\r\nMes(1)=歯医者\r\n");

    ListSelect(list, 0);
    Key(list, VK_DELETE);
    ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 0; }));
    Click(save);
    EXPECT_TRUE(WaitFor([&] { return NoteMarkPixels(picture, today, day) == 0; }));
    Click(Child(main, IDC_CMDEXIT));
    ASSERT_TRUE(app.WaitExit(5000));
}

// The line under the calendar names the shown month with its era year, then the
// chosen day: a holiday, a term and an ordinary day of the twelve months.
TEST_F(EditorMarks, ChosenDayInWordsUnderTheCalendar) {
    struct Pick {
        const char* kind;
        std::function<bool(Date)> fits;
    };
    const Pick picks[] = {
        {"a holiday", [](Date d) { return !HolidayName(d).empty(); }},
        {"a term", [](Date d) { return SolarTermOn(d).has_value() && HolidayName(d).empty(); }},
        {"an ordinary day",
         [](Date d) { return !SolarTermOn(d) && HolidayName(d).empty() && Weekday(d) != 1 && Weekday(d) != 7; }},
    };
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    HWND picture = Child(main, IDC_PICTURE1), line = Child(main, IDC_LBLDAY);
    ASSERT_TRUE(line);
    EXPECT_EQ(TextOf(line), Widen(MonthWords(today)));
    const std::wstring month0 = std::to_wstring(today.year) + L"年" + std::to_wstring(today.month) + L"月（";
    EXPECT_EQ(TextOf(line).rfind(month0, 0), 0u) << "the era year beside the month";
    EXPECT_TRUE(TextOf(line).ends_with(L"年）")) << Narrow(TextOf(line));

    for (const Pick& pick : picks) {
        // The first such day from the 2nd of the first month on, in the months shown.
        Date found{};
        int monthIndex = 0;
        for (int i = 0; i < kMonthCount && found.Empty(); ++i) {
            const Date first = AddMonths(today, i);
            for (int d = i == 0 ? 2 : 1; d <= DaysInMonth(first.year, first.month) && found.Empty(); ++d)
                if (pick.fits({first.year, first.month, d})) {
                    found = {first.year, first.month, d};
                    monthIndex = i;
                }
        }
        ASSERT_FALSE(found.Empty()) << pick.kind;
        ClickMonth(main, monthIndex);
        ClickDay(picture, found, found.day);
        const std::wstring expected = Widen(DayWords(found));
        EXPECT_TRUE(WaitFor([&] { return TextOf(line) == expected; })) << pick.kind << ": " << Narrow(TextOf(line));
        const std::wstring shown = TextOf(line);
        if (const std::string holiday = HolidayName(found); !holiday.empty()) {
            EXPECT_NE(shown.find(L" " + Widen(holiday)), std::wstring::npos) << pick.kind;
        }
        if (const std::optional<int> term = SolarTermOn(found)) {
            EXPECT_TRUE(shown.ends_with(L" " + Widen(std::string(SolarTermName(*term))))) << pick.kind;
        }
        if (std::string(pick.kind) == "an ordinary day") {
            const LunarDate lunar = LunarDateOf(found).value();
            EXPECT_TRUE(shown.ends_with(L" " + Widen(std::string(RokuyoName(lunar))))) << Narrow(shown);
        }
    }
    Click(Child(main, IDC_CMDEXIT));
    ASSERT_TRUE(app.WaitExit(5000));
}

}  // namespace
}  // namespace mb::schedit
