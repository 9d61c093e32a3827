// MBSchEdt end to end under Wine, on today's date: the real program in a folder whose
// name holds a space, its files read back byte for byte.
#include "driver.h"
#include "calendar_logic/civil_date.h"
#include "logic/message_file.h"
#include "logic/month_setup.h"
#include "logic/month_table.h"
#include "render_win/caleset_host_win.h"
#include "text/ansi.h"
#include "text/wide.h"
#include "win/schedit_resources.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mb::schedit {
namespace {

using namespace mb::driver;

constexpr wchar_t kMainClass[] = L"MBSchEdt.frmMain";
constexpr wchar_t kMainCaption[] = L"Schedule Editor for Murabell";

Date Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

std::wstring W(const std::string& utf8) {
    return Widen(utf8);
}

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Murabell.ini holding marks for the twelve months from this one: nothing of the
// table is new, so start-up writes no labels.
std::string KeptMarks(Date today, int markedDay = 0) {
    std::string ini = "[Holyday]\r\n";
    for (int i = 0; i < kMonthCount; ++i) {
        std::string flags(kFlagCount, '0');
        if (i == 0 && markedDay > 0) flags[static_cast<size_t>(markedDay - 1)] = '1';
        ini += MonthKey(AddMonths(today, i)) + "=" + flags + "\r\n";
    }
    return ini;
}

class Editor : public DriverTest {
protected:
    TestFolder folder;
    Date today;

    void SetUp() override {
        // Started in a day's last minute, a run would see two days (and maybe two months).
        SYSTEMTIME now;
        GetLocalTime(&now);
        if (now.wHour == 23 && now.wMinute == 59)
            Sleep((61 - now.wSecond) * 1000);
        today = Today();
        folder.CopyProgram(L"MBSchEdt.exe", L"MBSchEdt.exe");
    }

    App Start(const std::wstring& arguments = L"") {
        return App::Start(folder.File(L"MBSchEdt.exe"), arguments, folder.Path());
    }
    HWND WaitMain(const App& app) { return WaitWindow({kMainClass, kMainCaption, app.Pid(), true}); }
    // Files hold ANSI text; tests speak UTF-8.
    void WriteText(const std::wstring& name, const std::string& utf8) { folder.Write(name, ToAnsi(utf8)); }
    std::string ReadText(const std::wstring& name) { return FromAnsi(folder.Read(name)); }
    std::wstring MesFile(int monthIndex) { return W(MessageFileName(AddMonths(today, monthIndex))); }

    std::set<std::wstring> Files() {
        std::set<std::wstring> names;
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW(folder.File(L"*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.insert(found.cFileName);
        } while (FindNextFileW(find, &found));
        FindClose(find);
        return names;
    }

    // Ends the run by its button and waits for the program to go.
    void Exit(const App& app, HWND main) {
        Click(Child(main, IDC_CMDEXIT));
        ASSERT_TRUE(app.WaitExit(5000));
    }
};

// Where the calendar puts a day of the shown month: the centre of its number, in
// pixels of the picture. The grid fills the picture below its top fifth, eight
// columns wide (half a column of margin each side) and seven rows high, the
// weekday names on the top row.
POINT DayCentre(HWND picture, Date month, int day) {
    RECT client;
    GetClientRect(picture, &client);
    const int tpp = 1440 / ScreenDpi();
    const double width = client.right * tpp, height = client.bottom * tpp, top = 0.2 * height;
    const long cellW = std::lround(width) / 8, cellH = std::lround(height - top) / 7;
    const int cell = Weekday({month.year, month.month, 1}) - 1 + day - 1;
    const double x = (cell % 7 + 1) * cellW, y = top + (cell / 7 + 1) * cellH;
    return {static_cast<LONG>(x / tpp), static_cast<LONG>(y / tpp)};
}

void ClickDay(HWND picture, Date month, int day, bool left = true) {
    const POINT p = DayCentre(picture, month, day);
    const LPARAM at = MAKELPARAM(p.x, p.y);
    Post(picture, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, left ? MK_LBUTTON : MK_RBUTTON, at);
    Post(picture, left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, at);
}

void ClickMonth(HWND main, int index) {
    HWND label = Child(main, IDC_LBLMONTH + index);
    Post(label, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    Post(label, WM_LBUTTONUP, 0, 0);
}

std::wstring SaveCaption(Date month, int day) {
    return std::to_wstring(month.year) + L"/" + std::to_wstring(month.month) + L"/" + std::to_wstring(day) +
           L"を保存(&S)";
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

std::pair<DWORD, DWORD> Selection(HWND edit) {
    DWORD from = 0, to = 0;
    Send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {from, to};
}

std::vector<int> SelectedRows(HWND list) {
    std::vector<int> rows;
    for (int i = 0; i < ListCount(list); ++i)
        if (Send(list, LB_GETSEL, i) > 0) rows.push_back(i);
    return rows;
}

// The colours on the screen inside a rectangle of a window's client area.
std::map<COLORREF, int> ScreenColours(HWND window, RECT inClient) {
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&inClient), 2);
    std::map<COLORREF, int> seen;
    HDC screen = GetDC(nullptr);
    for (int y = inClient.top; y < inClient.bottom; ++y)
        for (int x = inClient.left; x < inClient.right; ++x) ++seen[GetPixel(screen, x, y)];
    ReleaseDC(nullptr, screen);
    return seen;
}

// A file held open without sharing: nobody else can open it meanwhile.
class FileLock {
public:
    explicit FileLock(const std::wstring& path)
        : h_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {
        EXPECT_NE(h_, INVALID_HANDLE_VALUE);
    }
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    void Release() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE h_;
};

int Count(const std::map<COLORREF, int>& seen, COLORREF colour) {
    auto it = seen.find(colour);
    return it == seen.end() ? 0 : it->second;
}

// ---- Start-up ------------------------------------------------------------------

TEST_F(Editor, WithoutTheHostSettingsNoEndsWritingNothing) {
    App app = Start();
    auto box = WaitMessageBox(app.Pid());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, L"File not found");
    EXPECT_EQ(box->text, L"Murabell.iniがありません。\r\n作業を続けますか?");
    EXPECT_EQ(box->icon, Icon::Question);
    EXPECT_EQ(box->buttons.size(), 2u);
    EXPECT_FALSE(FindTopWindow({kMainClass, L"", app.Pid(), true}));
    Press(*box, IDNO);
    ASSERT_TRUE(app.WaitExit(5000));
    EXPECT_EQ(Files(), std::set<std::wstring>{L"MBSchEdt.exe"});
}

// Yes on a first run: twelve months marked under the law, in order, the holidays'
// labels in their months' files, and no file for a month without holidays.
TEST_F(Editor, FirstRunMarksTwelveMonthsAndLabelsTheirHolidays) {
    App app = Start();
    auto box = WaitMessageBox(app.Pid());
    ASSERT_TRUE(box);
    Press(*box, IDYES);
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    RECT client;
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, MulDiv(5700, ScreenDpi(), 1440));
    EXPECT_EQ(client.bottom, MulDiv(5205, ScreenDpi(), 1440)) << "below the menu bar";

    std::string marks = "[Holyday]\r\n";
    std::set<std::wstring> files{L"MBSchEdt.exe", L"Murabell.ini"};
    for (int i = 0; i < kMonthCount; ++i) {
        const Date month = AddMonths(today, i);
        marks += MonthKey(month) + "=" + LawHolidayFlags(month) + "\r\n";
        EXPECT_EQ(TextOf(Child(main, IDC_LBLMONTH + i)), W(MonthCaption(month)));
        std::string labels;
        for (const DayLabel& l : HolidayLabels(month))
            labels += "[" + DaySection(l.day) + "]\r\nMes(1)=" + l.label + "\r\n";
        if (labels.empty()) {
            EXPECT_FALSE(folder.Exists(MesFile(i))) << MonthKey(month);
            continue;
        }
        files.insert(MesFile(i));
        EXPECT_EQ(ReadText(MesFile(i)), labels) << MonthKey(month);
    }
    EXPECT_EQ(ReadText(L"Murabell.ini"), marks);
    EXPECT_EQ(Files(), files);

    Exit(app, main);
    EXPECT_EQ(ReadText(L"Murabell.ini"), marks);
}

TEST_F(Editor, SecondStartEndsWithoutAWindow) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    App first = Start();
    HWND main = WaitMain(first);
    ASSERT_TRUE(main);
    App second = Start();
    ASSERT_TRUE(second.WaitExit(5000));
    EXPECT_EQ(second.ExitCode(), 0u);
    EXPECT_TRUE(TopWindows(second.Pid(), false).empty());
    EXPECT_TRUE(first.Running());
    Exit(first, main);
}

// Two started at the same moment: one window, the other copy ends without one.
TEST_F(Editor, TwoStartedAtOnceShowOneWindow) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    const std::string marks = folder.Read(L"Murabell.ini");
    App a = Start(), b = Start();
    ASSERT_TRUE(WaitFor([&] { return !a.Running() || !b.Running(); }, 10000)) << "one of them ends";
    App& stays = a.Running() ? a : b;
    HWND main = WaitMain(stays);
    ASSERT_TRUE(main);
    Sleep(500);
    EXPECT_TRUE(stays.Running());
    EXPECT_EQ(TopWindows(a.Running() ? b.Pid() : a.Pid(), false).size(), 0u);
    Exit(stays, main);
    EXPECT_EQ(folder.Read(L"Murabell.ini"), marks);
}

// ---- A day's messages ------------------------------------------------------------

TEST_F(Editor, ChosenDayIsEditedAndSavedIntoItsMonthFile) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    const std::string others = "[01]\r\nMes(1)=月初\r\n[20]\r\nMes(1)=x\r\n";
    WriteText(MesFile(1), "[15]\r\nMes(1)=会議\r\nMes(2)=夕食\r\n" + others);
    App app = Start(L"/H");  // any argument but the list switch shows the window
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    HWND picture = Child(main, IDC_PICTURE1), save = Child(main, IDC_CMDMESSAVE);
    HWND text = Child(main, IDC_TXTMESSAGE), list = Child(main, IDC_LSTMESSAGE);
    EXPECT_EQ(TextOf(save), L"メッセージ保存無効");
    EXPECT_FALSE(IsWindowEnabled(save));

    const Date month = AddMonths(today, 1);
    ClickMonth(main, 1);
    ClickDay(picture, month, 15);
    ASSERT_TRUE(WaitFor([&] { return TextOf(save) == SaveCaption(month, 15); }));
    EXPECT_TRUE(IsWindowEnabled(save));
    EXPECT_EQ(ListTexts(list), (std::vector<std::wstring>{L"会議", L"夕食"}));
    EXPECT_EQ(TextOf(text), L"メッセージ");
    EXPECT_EQ(Selection(text), (std::pair<DWORD, DWORD>{0, 5}));
    EXPECT_EQ(FocusOf(main), text);
    // The ring sits on the day clicked.
    HWND ring = Child(picture, IDC_SHAPE1);
    ASSERT_TRUE(ring);
    EXPECT_TRUE(IsWindowVisible(ring));
    RECT ringRect;
    GetWindowRect(ring, &ringRect);
    MapWindowPoints(nullptr, picture, reinterpret_cast<POINT*>(&ringRect), 2);
    EXPECT_TRUE(PtInRect(&ringRect, DayCentre(picture, month, 15)));

    SetTextOf(text, L"歯医者");
    Key(text, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 3; }));
    EXPECT_EQ(TextOf(text), L"");
    ListSelect(list, 0);
    Key(list, VK_DELETE);
    ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 2; }));
    EXPECT_EQ(ListTexts(list), (std::vector<std::wstring>{L"夕食", L"歯医者"}));
    Sleep(300);
    Shot("day", main);

    Click(save);
    EXPECT_TRUE(WaitFor([&] { return ReadText(MesFile(1)) == "[15]\r\nMes(1)=夕食\r\nMes(2)=歯医者\r\n" + others; }))
        << ReadText(MesFile(1));
    EXPECT_EQ(TextOf(save), SaveCaption(month, 15));
    EXPECT_TRUE(IsWindowEnabled(save));

    // All lines gone and saved: the day's section goes.
    for (int left = 1; left >= 0; --left) {
        ListSelect(list, 0);
        Key(list, VK_DELETE);
        ASSERT_TRUE(WaitFor([&] { return ListCount(list) == left; }));
    }
    Click(save);
    EXPECT_TRUE(WaitFor([&] { return ReadText(MesFile(1)) == others; })) << ReadText(MesFile(1));

    // The month's list: every day's lines, the first day's selected.
    Post(main, WM_COMMAND, IDM_LIST);
    HWND shown = WaitWindow({L"MBSchEdt.frmList", L"List of messages", app.Pid(), true});
    ASSERT_TRUE(shown);
    win::GdiCaleSetHost host;
    EXPECT_EQ(TextOf(Child(shown, IDC_LIST_LABEL1)), W(FormatDate(month, "mmmm-yyyy", host.LocaleMonthNames())));
    EXPECT_EQ(ListTexts(Child(shown, IDC_LSTMES)), (std::vector<std::wstring>{L"01日：月初", L"20日：x"}));
    EXPECT_EQ(SelectedRows(Child(shown, IDC_LSTMES)), std::vector<int>{0});
    Click(Child(shown, IDOK));
    ASSERT_TRUE(WaitGone({L"MBSchEdt.frmList", L"", app.Pid(), true}));
    EXPECT_TRUE(IsWindowEnabled(main));
    Exit(app, main);
}

// Lines not saved are asked about before the day is left; Yes stores them.
TEST_F(Editor, LeavingAnEditedDayAsksToSaveIt) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    HWND picture = Child(main, IDC_PICTURE1), text = Child(main, IDC_TXTMESSAGE);
    ClickDay(picture, today, 12);
    ASSERT_TRUE(WaitFor([&] { return TextOf(Child(main, IDC_CMDMESSAVE)) == SaveCaption(today, 12); }));
    SetTextOf(text, L"買い物");
    Key(text, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ListCount(Child(main, IDC_LSTMESSAGE)) == 1; }));

    ClickMonth(main, 2);
    auto box = WaitMessageBox(app.Pid());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, W(FormatDate(today, "yyyy/m/", {}) + "12のメッセージは保存されていません。\r\n保存しますか?"));
    EXPECT_EQ(box->icon, Icon::Question);
    Press(*box, IDYES);
    EXPECT_TRUE(WaitFor([&] { return ReadText(MesFile(0)) == "[12]\r\nMes(1)=買い物\r\n"; }));
    EXPECT_TRUE(WaitFor([&] { return TextOf(Child(main, IDC_CMDMESSAVE)) == L"メッセージ保存無効"; }));
    Exit(app, main);
}

// A right click switches the day's mark and its colour; the marks reach the file at the end.
TEST_F(Editor, RightClickSwitchesTheMarkWrittenAtTheEnd) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    SetForegroundWindow(main);
    HWND picture = Child(main, IDC_PICTURE1);
    // A weekday of this month that no rule names.
    int day = 0;
    for (int d = 1; d <= 28 && !day; ++d) {
        const int wd = Weekday({today.year, today.month, d});
        if (wd != 1 && wd != 7 && LawHolidayFlags(today)[static_cast<size_t>(d - 1)] == '0') day = d;
    }
    ASSERT_GT(day, 0);
    const POINT centre = DayCentre(picture, today, day);
    const RECT box{centre.x - 8, centre.y - 6, centre.x + 8, centre.y + 6};
    Sleep(300);
    EXPECT_EQ(Count(ScreenColours(picture, box), RGB(255, 0, 255)), 0);

    ClickDay(picture, today, day, false);
    EXPECT_TRUE(WaitFor([&] { return Count(ScreenColours(picture, box), RGB(255, 0, 255)) > 4; }));
    EXPECT_EQ(Count(ScreenColours(picture, box), RGB(0, 0, 0)), 0);
    Shot("marked");
    ClickDay(picture, today, day + 1, false);
    ClickDay(picture, today, day + 1, false);  // and back
    Exit(app, main);
    EXPECT_EQ(ReadText(L"Murabell.ini"), KeptMarks(today, day));
}

// Notes as long or as many as a user writes come back whole and are saved again unchanged.
TEST_F(Editor, LongAndManyNotesSurviveALoadAndASaveOfTheDay) {
    std::string longNote;
    for (int i = 0; i < 2000; ++i) longNote += i % 10 == 9 ? "。" : "予";
    std::string manyNotes;
    for (int n = 1; n <= 200; ++n) manyNotes += "Mes(" + std::to_string(n) + ")=用事" + std::to_string(n) + "\r\n";
    const struct {
        const char* name;
        std::string section;
        int lines;
    } cases[] = {{"a note of 2000 characters", "Mes(1)=" + longNote + "\r\n", 1}, {"200 notes", manyNotes, 200}};
    WriteText(L"Murabell.ini", KeptMarks(today));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = "[10]\r\n" + c.section + "[11]\r\nMes(1)=次の日\r\n";
        WriteText(MesFile(0), file);
        App app = Start();
        HWND main = WaitMain(app);
        ASSERT_TRUE(main);
        ClickDay(Child(main, IDC_PICTURE1), today, 10);
        ASSERT_TRUE(WaitFor([&] { return TextOf(Child(main, IDC_CMDMESSAVE)) == SaveCaption(today, 10); }));
        HWND list = Child(main, IDC_LSTMESSAGE);
        EXPECT_EQ(ListCount(list), c.lines);
        // Compared whole, reported by size: the texts are too long to print.
        if (c.lines == 1) {
            const std::wstring shown = ListText(list, 0);
            EXPECT_TRUE(shown == W(longNote)) << "the list shows " << shown.size() << " of 2000 characters";
        }
        Click(Child(main, IDC_CMDMESSAVE));
        Exit(app, main);  // after the save
        const std::string saved = ReadText(MesFile(0));
        EXPECT_TRUE(saved == file) << "the file holds " << saved.size() << " bytes of the " << file.size()
                                   << " it held";
    }
}

// A file that refuses the write is named in a stop box, and what the user made stays
// to be stored again: a day's lines, and the holiday marks at the end of the run.
// The files are held open without sharing (a read-only flag does not stop root).
TEST_F(Editor, UnwritableFilesAreNamedAndNothingIsLost) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    WriteText(MesFile(0), "[05]\r\nMes(1)=前から\r\n");
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    HWND picture = Child(main, IDC_PICTURE1), text = Child(main, IDC_TXTMESSAGE);
    HWND list = Child(main, IDC_LSTMESSAGE), save = Child(main, IDC_CMDMESSAVE);
    ClickDay(picture, today, 5);
    ASSERT_TRUE(WaitFor([&] { return TextOf(save) == SaveCaption(today, 5); }));
    SetTextOf(text, L"追加");
    Key(text, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 2; }));

    {
        FileLock held(folder.File(MesFile(0)));
        Click(save);
        auto refused = WaitMessageBox(app.Pid());
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->icon, Icon::Stop);
        EXPECT_NE(refused->text.find(folder.File(MesFile(0))), std::wstring::npos) << Narrow(refused->text);
        Press(*refused, IDOK);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(refused->hwnd); }));
    }
    EXPECT_EQ(ListTexts(list), (std::vector<std::wstring>{L"前から", L"追加"}));
    EXPECT_TRUE(IsWindowEnabled(save));
    Click(save);
    EXPECT_TRUE(WaitFor([&] { return ReadText(MesFile(0)) == "[05]\r\nMes(1)=前から\r\nMes(2)=追加\r\n"; }));

    // The marks: refused at the end, Retry once the file takes them.
    ClickDay(picture, today, 1, false);
    {
        FileLock held(folder.File(L"Murabell.ini"));
        Click(Child(main, IDC_CMDEXIT));
        auto marks = WaitMessageBox(app.Pid());
        ASSERT_TRUE(marks);
        EXPECT_EQ(marks->icon, Icon::Stop);
        EXPECT_NE(marks->text.find(folder.File(L"Murabell.ini")), std::wstring::npos) << Narrow(marks->text);
        EXPECT_EQ(marks->buttons.size(), 2u);
        held.Release();
        Press(*marks, IDRETRY);
    }
    ASSERT_TRUE(app.WaitExit(5000));
    EXPECT_EQ(ReadText(L"Murabell.ini"), KeptMarks(today, 1));
}

// A program folder nobody may write into: a day's messages, the header settings and
// the holiday marks are each said to be unsaved, with the file's name; every file
// keeps its old text, and the program stays up to its end.
TEST_F(Editor, ReadOnlyFolderNamesEachUnsavedFileAndLosesNothing) {
    WriteText(L"Murabell.ini", KeptMarks(today) + "[BeforeAfter]\r\nTime=7:05\r\nBefore=朝\r\nAfter=夜\r\n");
    WriteText(MesFile(0), "[05]\r\nMes(1)=前から\r\n");
    const std::string ini = folder.Read(L"Murabell.ini"), mes = folder.Read(MesFile(0));
    ReadOnlyFolder readOnly(folder.Path());
    ASSERT_TRUE(readOnly.Made()) << readOnly.Error();
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    EXPECT_FALSE(WaitMessageBox(app.Pid(), 500)) << "nothing to write at the start";
    auto refused = [&](const std::wstring& file) {
        auto box = WaitMessageBox(app.Pid());
        if (!box) return ADD_FAILURE() << "no box for " << Narrow(file);
        EXPECT_EQ(box->icon, Icon::Stop);
        EXPECT_NE(box->text.find(folder.File(file)), std::wstring::npos) << Narrow(box->text);
        Press(*box, box->buttons.size() == 2 ? IDCANCEL : IDOK);
    };

    HWND picture = Child(main, IDC_PICTURE1), text = Child(main, IDC_TXTMESSAGE);
    HWND list = Child(main, IDC_LSTMESSAGE), save = Child(main, IDC_CMDMESSAVE);
    ClickDay(picture, today, 5);
    ASSERT_TRUE(WaitFor([&] { return TextOf(save) == SaveCaption(today, 5); }));
    SetTextOf(text, L"追加");
    Key(text, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 2; }));
    Click(save);
    refused(MesFile(0));
    EXPECT_EQ(ListTexts(list), (std::vector<std::wstring>{L"前から", L"追加"})) << "kept to be saved again";

    const Find dialog{L"MBSchEdt.frmHeader", L"ヘッダーの表示設定", app.Pid(), true};
    Post(main, WM_COMMAND, IDM_HEADER);
    HWND header = WaitWindow(dialog);
    ASSERT_TRUE(header);
    SetTextOf(Child(header, IDC_TXTHEADER), L"変えた");
    Click(Child(header, IDC_CMDSET));
    refused(L"Murabell.ini");
    if (WaitWindow(dialog, 500)) Post(header, WM_CLOSE);
    ASSERT_TRUE(WaitGone(dialog));

    // The marks at the end: the user gives up on them, and the run ends.
    ClickDay(picture, today, 1, false);
    Sleep(300);
    Click(Child(main, IDC_CMDEXIT));
    for (int i = 0; i < 3 && app.Running(); ++i) {
        auto box = WaitMessageBox(app.Pid(), 3000);
        if (!box) break;
        if (box->icon == Icon::Question) {
            // The day's unsaved lines. A Yes/No box takes its answer from the button.
            Click(Child(box->hwnd, IDNO));
            // Hidden at once; gone only once the run has gone on past it.
            EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(box->hwnd); }));
        } else {
            EXPECT_NE(box->text.find(folder.File(L"Murabell.ini")), std::wstring::npos) << Narrow(box->text);
            Press(*box, box->buttons.size() == 2 ? IDCANCEL : IDOK);
        }
    }
    EXPECT_TRUE(app.WaitExit(5000));
    EXPECT_EQ(folder.Read(L"Murabell.ini"), ini);
    EXPECT_EQ(folder.Read(MesFile(0)), mes);
    EXPECT_EQ(Files(), (std::set<std::wstring>{L"MBSchEdt.exe", L"Murabell.ini", MesFile(0)}));
}

// A month file held open by another program when its day is chosen: the day shows no
// lines, and its save is refused with a box naming the file rather than written over
// the notes the file holds; once the file reads again, they come first.
TEST_F(Editor, ADayWhoseFileCannotBeReadIsNotSavedOverIt) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    WriteText(MesFile(0), "[05]\r\nMes(1)=前から\r\n");
    const std::string mes = folder.Read(MesFile(0));
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    HWND picture = Child(main, IDC_PICTURE1), text = Child(main, IDC_TXTMESSAGE);
    HWND list = Child(main, IDC_LSTMESSAGE), save = Child(main, IDC_CMDMESSAVE);
    {
        FileLock held(folder.File(MesFile(0)));
        ClickDay(picture, today, 5);
        ASSERT_TRUE(WaitFor([&] { return TextOf(save) == SaveCaption(today, 5); }));
        EXPECT_EQ(ListCount(list), 0);
        SetTextOf(text, L"追加");
        Key(text, VK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 1; }));
        Click(save);
        auto refused = WaitMessageBox(app.Pid());
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->title, L"File read error");
        EXPECT_EQ(refused->icon, Icon::Stop);
        EXPECT_EQ(refused->text, folder.File(MesFile(0)) + L"を読み込めませんでした。\r\n" +
                                     W(FormatDate(today, "yyyy/m/", {})) + L"5のメッセージは保存されていません。");
        Press(*refused, IDOK);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(refused->hwnd); }));
        EXPECT_EQ(ListTexts(list), std::vector<std::wstring>{L"追加"});
        EXPECT_TRUE(IsWindowEnabled(save));
    }
    EXPECT_EQ(folder.Read(MesFile(0)), mes);
    Click(save);
    EXPECT_TRUE(WaitFor([&] { return ReadText(MesFile(0)) == "[05]\r\nMes(1)=前から\r\nMes(2)=追加\r\n"; }))
        << ReadText(MesFile(0));
    EXPECT_TRUE(WaitFor([&] { return ListTexts(list) == std::vector<std::wstring>{L"前から", L"追加"}; }));
    Exit(app, main);
}

// Murabell.ini held open by another program at start-up: the user is told, the months
// show the law's marks, nothing is written at the start, and the end writes only the
// month whose marks the user switched; the user's own marks of the others stay.
TEST_F(Editor, UnreadableMarksAtStartAreNotOverwrittenWithTheLaws) {
    std::string own = "[Holyday]\r\n";
    for (int i = 0; i < kMonthCount; ++i) own += MonthKey(AddMonths(today, i)) + "=" + std::string(31, '1') + "\r\n";
    WriteText(L"Murabell.ini", own);
    App app;
    HWND main = nullptr;
    {
        FileLock held(folder.File(L"Murabell.ini"));
        app = Start();
        auto box = WaitMessageBox(app.Pid(), 10000);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, L"File read error");
        EXPECT_EQ(box->icon, Icon::Exclamation);
        EXPECT_EQ(box->text, folder.File(L"Murabell.ini") +
                                 L"を読み込めませんでした。\r\n休日は祝日だけで表示し、切り替えた月だけを保存します。");
        Press(*box, IDOK);
        main = WaitMain(app);
        ASSERT_TRUE(main);
    }
    EXPECT_EQ(Files(), (std::set<std::wstring>{L"MBSchEdt.exe", L"Murabell.ini"})) << "no labels written";
    EXPECT_EQ(ReadText(L"Murabell.ini"), own);
    ClickDay(Child(main, IDC_PICTURE1), today, 1, false);
    Sleep(300);
    Exit(app, main);
    std::string flags = LawHolidayFlags(today);
    flags[0] = flags[0] == '0' ? '1' : '0';
    std::string expected = own;
    expected.replace(expected.find(MonthKey(today) + "=") + 7, 31, flags);
    EXPECT_EQ(ReadText(L"Murabell.ini"), expected);
}

// Characters the month file cannot hold are named as the line is added; the text
// stays in the box to be changed, nothing is written, and the day's other new line
// stays unsaved.
TEST_F(Editor, ANoteWithCharactersTheFileCannotHoldIsRefusedAtOnce) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    WriteText(MesFile(0), "[05]\r\nMes(1)=前から\r\n");
    const std::string mes = folder.Read(MesFile(0));
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    HWND text = Child(main, IDC_TXTMESSAGE), list = Child(main, IDC_LSTMESSAGE);
    ClickDay(Child(main, IDC_PICTURE1), today, 5);
    ASSERT_TRUE(WaitFor([&] { return TextOf(Child(main, IDC_CMDMESSAVE)) == SaveCaption(today, 5); }));
    SetTextOf(text, L"会議");
    Key(text, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 2; }));

    SetTextOf(text, L"誕生日🎂");
    Key(text, VK_RETURN);
    auto box = WaitMessageBox(app.Pid());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, kMainCaption);
    EXPECT_EQ(box->icon, Icon::Exclamation);
    EXPECT_EQ(box->text, L"次の文字は保存できません：🎂");
    Shot("misfit", box->hwnd);
    Press(*box, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box->hwnd); }));
    EXPECT_EQ(TextOf(text), L"誕生日🎂");
    EXPECT_EQ(ListTexts(list), (std::vector<std::wstring>{L"前から", L"会議"}));
    EXPECT_EQ(folder.Read(MesFile(0)), mes);

    // Still unsaved: leaving asks.
    Click(Child(main, IDC_CMDEXIT));
    auto ask = WaitMessageBox(app.Pid());
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->icon, Icon::Question);
    Click(Child(ask->hwnd, IDNO));
    ASSERT_TRUE(app.WaitExit(5000));
    EXPECT_EQ(folder.Read(MesFile(0)), mes);
}

// Windows ends the session with the editor open: at the query and the end, sent as
// Windows sends them, the day's unsaved lines and the switched mark are stored as
// the close stores them, and no box holds the session up.
TEST_F(Editor, SessionEndStoresTheDayAndTheMarksWithoutAsking) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    HWND picture = Child(main, IDC_PICTURE1), text = Child(main, IDC_TXTMESSAGE);
    ClickDay(picture, today, 1, false);
    ClickDay(picture, today, 12);
    ASSERT_TRUE(WaitFor([&] { return TextOf(Child(main, IDC_CMDMESSAVE)) == SaveCaption(today, 12); }));
    SetTextOf(text, L"夜の予定");
    Key(text, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ListCount(Child(main, IDC_LSTMESSAGE)) == 1; }));

    // A box would leave a sent message unanswered: the wait is bounded.
    auto send = [&](UINT msg, WPARAM wp, DWORD_PTR* result) {
        return SendMessageTimeoutW(main, msg, wp, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, result) != 0;
    };
    DWORD_PTR answer = 0;
    ASSERT_TRUE(send(WM_QUERYENDSESSION, 0, &answer)) << "no answer to the query";
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    EXPECT_FALSE(WaitMessageBox(app.Pid(), 300));
    EXPECT_EQ(ReadText(MesFile(0)), "[12]\r\nMes(1)=夜の予定\r\n");
    ASSERT_TRUE(send(WM_ENDSESSION, TRUE, &answer)) << "no answer to the end";
    EXPECT_EQ(ReadText(MesFile(0)), "[12]\r\nMes(1)=夜の予定\r\n");
    std::string marks = KeptMarks(today);
    marks[marks.find(MonthKey(today) + "=") + 7] = '1';
    EXPECT_EQ(ReadText(L"Murabell.ini"), marks);
    EXPECT_TRUE(app.WaitExit(5000));
}

// Ended at any moment of saving a day of 200 notes: the month file holds the day as it
// was or as saved, never a mix.
TEST_F(Editor, KilledWhileSavingLeavesTheOldOrTheNewDay) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    std::string day = "[05]\r\n";
    for (int i = 1; i <= 200; ++i) day += "Mes(" + std::to_string(i) + ")=メモ " + std::to_string(i) + "\r\n";
    std::string saved;
    for (int delay : {-1, 0, 2, 5, 10, 20, 40, 80}) {
        SCOPED_TRACE(delay);
        WriteText(MesFile(0), day);
        App app = Start();
        HWND main = WaitMain(app);
        ASSERT_TRUE(main);
        HWND picture = Child(main, IDC_PICTURE1), text = Child(main, IDC_TXTMESSAGE);
        HWND list = Child(main, IDC_LSTMESSAGE), save = Child(main, IDC_CMDMESSAVE);
        ClickDay(picture, today, 5);
        ASSERT_TRUE(WaitFor([&] { return TextOf(save) == SaveCaption(today, 5) && ListCount(list) == 200; }));
        // One more note: the save writes every line of the day again.
        SetTextOf(text, L"新しい");
        Key(text, VK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 201; }));
        const std::string before = folder.Read(MesFile(0));
        Click(save);
        if (delay < 0) {
            ASSERT_TRUE(WaitFor([&] { return folder.Read(MesFile(0)) != before; }));
            Sleep(300);
            saved = folder.Read(MesFile(0));
            Exit(app, main);
            continue;
        }
        Sleep(static_cast<DWORD>(delay));
        app.Kill();
        ASSERT_TRUE(app.WaitExit(5000));
        const std::string after = folder.Read(MesFile(0));
        EXPECT_TRUE(after == before || after == saved) << "a mix of " << after.size() << " bytes";
    }
}

// The hint line follows the mouse over the picture, the text box, the list and the
// window itself, and the focus into the text box.
TEST_F(Editor, HintsFollowTheMouseAndTheFocus) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    // The pointer waits away from the window, so that no move of it crosses the focus's hint.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    SetForegroundWindow(main);
    HWND hint = Child(main, IDC_LABEL1), picture = Child(main, IDC_PICTURE1);
    ClickDay(picture, today, 10);
    EXPECT_TRUE(WaitFor([&] { return TextOf(hint) == L"[Retirn]でメッセージ追加。"; })) << Narrow(TextOf(hint));

    const struct {
        const char* over;
        HWND window;
        const wchar_t* hint;
    } cases[] = {
        {"picture", picture, L"左クリックでメッセージ入力。右クリックで休日ON/OFF。"},
        {"text box", Child(main, IDC_TXTMESSAGE), L"メセージ入力後、[Retirn]でメッセージ追加。"},
        {"list", Child(main, IDC_LSTMESSAGE), L"メッセージ選択後、[Delete]でメッセージ削除。"},
        {"window", main, L""},
    };
    for (const auto& c : cases) {
        POINT at{3, 3};
        ClientToScreen(c.window, &at);
        SetCursorPos(at.x, at.y);
        EXPECT_TRUE(WaitFor([&] { return TextOf(hint) == c.hint; })) << c.over << ": " << Narrow(TextOf(hint));
    }
    Exit(app, main);
}

// ---- The host ----------------------------------------------------------------------

TEST_F(Editor, ReturnStartsTheHostQuotedAndEnds) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    folder.CopyProgram(L"standins\\record_with_window.exe", L"Murabell.exe");
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    Click(Child(main, IDC_CMDRETURN));
    ASSERT_TRUE(app.WaitExit(10000));
    HWND host = WaitWindow({L"", L"Murabell stand-in", 0, true});
    ASSERT_TRUE(host);
    EXPECT_EQ(folder.Read(L"Murabell.log"), "\"" + Narrow(folder.File(L"Murabell.exe")) + "\"\n");
    EXPECT_EQ(ReadText(L"Murabell.ini"), KeptMarks(today));
    DWORD hostPid = 0;
    GetWindowThreadProcessId(host, &hostPid);
    Post(host, WM_CLOSE);
    EXPECT_TRUE(WaitGone({L"", L"Murabell stand-in", hostPid, true}));
}

TEST_F(Editor, ReturnWithoutTheHostWarnsAndStays) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    Post(main, WM_COMMAND, IDM_RETURN);
    auto box = WaitMessageBox(app.Pid());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, L"File not found");
    EXPECT_EQ(box->text, L"Murabellがありません。");
    EXPECT_EQ(box->icon, Icon::Exclamation);
    Press(*box, IDOK);
    Sleep(300);
    EXPECT_TRUE(app.Running());
    EXPECT_TRUE(IsWindowVisible(main));
    Exit(app, main);
}

// ---- Header dialog -------------------------------------------------------------

TEST_F(Editor, HeaderDialogLoadsChecksTheTimeAndSavesInOrder) {
    const std::string marks = KeptMarks(today);
    WriteText(L"Murabell.ini", marks +
                                   "[BeforeAfter]\r\nTime=7:05\r\nBefore=朝\r\nAfter=夜\r\n"
                                   "[IfNoMessage]\r\nHeaderDisp=Clear\r\nHeaderText=予定なし\r\n");
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    const Find dialog{L"MBSchEdt.frmHeader", L"ヘッダーの表示設定", app.Pid(), true};

    // Closed by its close box: nothing stored.
    Post(main, WM_COMMAND, IDM_HEADER);
    HWND header = WaitWindow(dialog);
    ASSERT_TRUE(header);
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_EQ(TextOf(Child(header, IDC_TXTTIME)), L"07");
    EXPECT_EQ(TextOf(Child(header, IDC_TXTTIME + 1)), L"05");
    EXPECT_EQ(TextOf(Child(header, IDC_LBLBEFORE)), L"07:05以前に表示するヘッダー");
    EXPECT_EQ(TextOf(Child(header, IDC_LBLAFTER)), L"07:05以降に表示するヘッダー");
    EXPECT_EQ(TextOf(Child(header, IDC_TXTHEADER)), L"朝");
    EXPECT_EQ(TextOf(Child(header, IDC_TXTHEADER + 1)), L"夜");
    EXPECT_TRUE(IsChecked(Child(header, IDC_OPTNOMES)));
    EXPECT_FALSE(IsChecked(Child(header, IDC_OPTNOMES + 1)));
    EXPECT_EQ(TextOf(Child(header, IDC_TXTHEADER + 2)), L"予定なし");
    SetTextOf(Child(header, IDC_TXTHEADER), L"変えた");
    Post(header, WM_CLOSE);
    ASSERT_TRUE(WaitGone(dialog));
    const std::string before = folder.Read(L"Murabell.ini");

    Post(main, WM_COMMAND, IDM_HEADER);
    header = WaitWindow(dialog);
    ASSERT_TRUE(header);
    EXPECT_EQ(TextOf(Child(header, IDC_TXTHEADER)), L"朝");  // a fresh dialog
    Sleep(300);
    Shot("header", header);
    HWND set = Child(header, IDC_CMDSET);
    SetTextOf(Child(header, IDC_TXTTIME), L"25");
    EXPECT_EQ(TextOf(Child(header, IDC_LBLBEFORE)), L"??:??以前に表示するヘッダー");
    EXPECT_EQ(TextOf(Child(header, IDC_LBLAFTER)), L"??:??以降に表示するヘッダー");
    EXPECT_FALSE(IsWindowEnabled(set));
    SetTextOf(Child(header, IDC_TXTTIME), L"18");
    EXPECT_EQ(TextOf(Child(header, IDC_LBLBEFORE)), L"18:05以前に表示するヘッダー");
    EXPECT_TRUE(IsWindowEnabled(set));

    // A click into a header box selects all of it.
    HWND after = Child(header, IDC_TXTHEADER + 1);
    Post(after, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    Post(after, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(WaitFor([&] { return Selection(after) == std::pair<DWORD, DWORD>{0, 1}; }));

    SetTextOf(Child(header, IDC_TXTHEADER), L"おはよう");
    SetTextOf(after, L"こんばんは");
    Send(Child(header, IDC_OPTNOMES + 1), BM_CLICK);
    SetTextOf(Child(header, IDC_TXTHEADER + 2), L"なし");
    Click(set);
    ASSERT_TRUE(WaitGone(dialog));
    EXPECT_EQ(ReadText(L"Murabell.ini"), marks +
                                             "[BeforeAfter]\r\nTime=18:05\r\nBefore=おはよう\r\nAfter=こんばんは\r\n"
                                             "[IfNoMessage]\r\nHeaderDisp=Display\r\nHeaderText=なし\r\n");
    EXPECT_NE(folder.Read(L"Murabell.ini"), before);
    Exit(app, main);
}

// ---- List mode -------------------------------------------------------------------

TEST_F(Editor, ListModeShowsOnlyTheListFromTodayThroughNextMonth) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    const Date next = AddMonths(today, 1);
    std::string thisMonth;
    if (today.day > 1) thisMonth += "[" + DaySection(today.day - 1) + "]\r\nMes(1)=昨日\r\n";
    thisMonth += "[" + DaySection(today.day) + "]\r\nMes(1)=今日\r\nMes(2)=今日も\r\n";
    WriteText(MesFile(0), thisMonth);
    WriteText(MesFile(1), "[01]\r\nMes(1)=来月\r\n[28]\r\nMes(1)=月末\r\n");
    App app = Start(L"/L");
    HWND list = WaitWindow({L"MBSchEdt.frmList", L"List of messages", app.Pid(), true});
    ASSERT_TRUE(list);
    EXPECT_FALSE(FindTopWindow({kMainClass, L"", app.Pid(), true}));

    win::GdiCaleSetHost host;
    const MonthNames& names = host.LocaleMonthNames();
    EXPECT_EQ(TextOf(Child(list, IDC_LIST_LABEL1)),
              W(FormatDate(today, "mmmm-yyyy～", names) + FormatDate(next, "mmmm-yyyy", names)));
    const std::string mm = FormatDate(today, "mm月", names), nn = FormatDate(next, "mm月", names);
    const std::string day = mm + DaySection(today.day) + "日：";
    EXPECT_EQ(
        ListTexts(Child(list, IDC_LSTMES)),
        (std::vector<std::wstring>{W(day + "今日"), W(day + "今日も"), W(nn + "01日：来月"), W(nn + "28日：月末")}));
    EXPECT_EQ(SelectedRows(Child(list, IDC_LSTMES)), (std::vector<int>{0, 1}));
    Sleep(300);
    Shot("list", list);
    Key(Child(list, IDC_LSTMES), VK_RETURN);  // Enter closes the list, and the run ends
    ASSERT_TRUE(app.WaitExit(5000));
    EXPECT_EQ(ReadText(L"Murabell.ini"), KeptMarks(today));
}

// ---- Old message files -------------------------------------------------------------

TEST_F(Editor, CleanUpDeletesOnlyPastMonthsFilesAndNamesTheOnesItCannot) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    auto name = [&](int months, const char* prefix = "MB", const char* suffix = ".mes") {
        return W(prefix + MonthKey(AddMonths(today, months)) + suffix);
    };
    const std::wstring readOnly = name(-2);
    for (const std::wstring& f :
         {name(-4, "mb", ".MES"), name(-3), readOnly, name(-1), name(0), name(1), std::wstring(L"MB0notes.mes")})
        folder.Write(f, "[01]\r\nMes(1)=x\r\n");
    SetFileAttributesW(folder.File(readOnly).c_str(), FILE_ATTRIBUTE_READONLY);

    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    Post(main, WM_COMMAND, IDM_DELETEOLD);
    auto ask = WaitMessageBox(app.Pid());
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->title, L"過去のメッセージの削除");
    EXPECT_EQ(ask->text, L"過去のメッセージを全て削除します。\r\nよろしいですか？");
    EXPECT_EQ(ask->icon, Icon::Question);
    Press(*ask, IDYES);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(ask->hwnd); }));
    auto done = WaitMessageBox(app.Pid());
    ASSERT_TRUE(done);
    EXPECT_EQ(done->title, L"過去のメッセージの削除");
    EXPECT_EQ(done->text, L" 3ファイルを削除しました。\r\n" + readOnly + L"は削除できませんでした。");
    Press(*done, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(done->hwnd); }));
    EXPECT_EQ(Files(),
              (std::set<std::wstring>{L"MBSchEdt.exe", L"Murabell.ini", readOnly, name(0), name(1), L"MB0notes.mes"}));
    SetFileAttributesW(folder.File(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);

    // Nothing left of a past month but a file that is no month's.
    for (const std::wstring& f : {readOnly, name(0), name(1)}) folder.Remove(f);
    Post(main, WM_COMMAND, IDM_DELETEOLD);
    auto none = WaitMessageBox(app.Pid());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->text, L"過去のメッセージファイルは見つかりませんでした。");
    EXPECT_EQ(none->icon, Icon::Information);
    Press(*none, IDOK);
    EXPECT_TRUE(folder.Exists(L"MB0notes.mes"));
    Exit(app, main);
}


// The notes of the months shown go into an iCalendar file the user names, and a real
// parser (Debian's python3-icalendar) reads it.
TEST_F(Editor, NotesExportedAsICalendarThatAParserReads) {
    WriteText(L"Murabell.ini", KeptMarks(today));
    WriteText(MesFile(1), "[15]\r\nMes(1)=会議; 部屋A\r\n");
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    Post(main, WM_COMMAND, IDM_EXPORTICS);
    HWND files = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (HWND h : TopWindows(app.Pid()))
                if (ClassOf(h) == L"#32770" && GetWindow(h, GW_OWNER) == main) files = h;
            return files != nullptr;
        },
        10000));
    Sleep(500);
    HWND name = GetDlgItem(files, 0x47c);  // the file name's box
    if (!name) name = GetDlgItem(files, 0x480);
    ASSERT_TRUE(name);
    SetTextOf(name, folder.File(L"予定.ics"));
    Post(files, WM_COMMAND, IDOK);
    ASSERT_TRUE(WaitFor([&] { return folder.Exists(L"予定.ics"); }));

    const std::string ics = folder.Read(L"予定.ics");  // UTF-8
    const Date month = AddMonths(today, 1);
    char day[16];
    std::snprintf(day, sizeof day, "%04d%02d15", month.year, month.month);
    EXPECT_EQ(ics.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_NE(ics.find("DTSTART;VALUE=DATE:" + std::string(day) + "\r\nDTEND"), std::string::npos);
    EXPECT_NE(ics.find("SUMMARY:会議\\; 部屋A\r\n"), std::string::npos);

    folder.Write(L"read.py",
                 "import icalendar,sys\n"
                 "c=icalendar.Calendar.from_ical(open(sys.argv[1],'rb').read())\n"
                 "open(sys.argv[2],'w',encoding='utf-8').write('\\n'.join(str(e['summary']) for e in c.walk('VEVENT')))\n");
    // The command line of a Linux program passes in the ANSI code page: plain names only.
    CopyFileW(folder.File(L"予定.ics").c_str(), folder.File(L"plan.ics").c_str(), FALSE);
    const std::string here = UnixPath(folder.Path());
    ASSERT_FALSE(here.empty());
    auto quoted = [&](const char* name) { return "\"" + here + name + "\""; };
    ASSERT_TRUE(StartUnix("/usr/bin/python3 " + quoted("read.py") + " " + quoted("plan.ics") + " " + quoted("events.txt")));
    ASSERT_TRUE(WaitFor([&] { return folder.Exists(L"events.txt"); }, 20000)) << "the parser read nothing";
    Sleep(300);
    const std::string events = folder.Read(L"events.txt");
    EXPECT_EQ(events.rfind("会議; 部屋A\n", 0), 0u) << events;
    Exit(app, main);
}


// The main window with a chosen day, the header dialog and the list keep their
// layout at 144 dpi, scaled.
TEST_F(Editor, WindowsKeepTheirLayoutScaledAt144Dpi) {
    WriteText(L"Murabell.ini", KeptMarks(today) + "[BeforeAfter]\r\nTime=07:05\r\nBefore=朝\r\nAfter=夜\r\n");
    WriteText(MesFile(1), "[15]\r\nMes(1)=会議\r\nMes(2)=夕食\r\n[20]\r\nMes(1)=歯医者\r\n");
    SIZE main[2], header[2];
    const DWORD dpis[2] = {96, 144};
    for (int i = 0; i < 2; ++i) {
        ScreenDpiSetting dpi(dpis[i]);
        const std::string tag = std::to_string(dpis[i]) + "dpi";
        App app = Start();
        HWND window = WaitMain(app);
        ASSERT_TRUE(window);
        RECT r;
        GetClientRect(window, &r);
        main[i] = {r.right, r.bottom};
        ClickMonth(window, 1);
        ClickDay(Child(window, IDC_PICTURE1), AddMonths(today, 1), 15);
        ASSERT_TRUE(WaitFor([&] { return ListCount(Child(window, IDC_LSTMESSAGE)) == 2; }));
        Sleep(300);
        Shot("day-" + tag, window);

        Post(window, WM_COMMAND, IDM_HEADER);
        HWND dialog = WaitWindow({L"MBSchEdt.frmHeader", L"ヘッダーの表示設定", app.Pid(), true});
        ASSERT_TRUE(dialog);
        GetClientRect(dialog, &r);
        header[i] = {r.right, r.bottom};
        Sleep(300);
        Shot("header-" + tag, dialog);
        Post(dialog, WM_CLOSE);
        ASSERT_TRUE(WaitGone({L"MBSchEdt.frmHeader", L"", app.Pid(), true}));

        Post(window, WM_COMMAND, IDM_LIST);
        HWND list = WaitWindow({L"MBSchEdt.frmList", L"List of messages", app.Pid(), true});
        ASSERT_TRUE(list);
        Sleep(300);
        Shot("list-" + tag, list);
        Click(Child(list, IDOK));
        ASSERT_TRUE(WaitGone({L"MBSchEdt.frmList", L"", app.Pid(), true}));
        Exit(app, window);
    }
    for (auto [at96, at144] : {std::pair{main[0], main[1]}, std::pair{header[0], header[1]}}) {
        EXPECT_NEAR(at144.cx, at96.cx * 3 / 2, 2);
        EXPECT_NEAR(at144.cy, at96.cy * 3 / 2, 3);  // the menu bar's own height does not scale exactly
    }
}

}  // namespace
}  // namespace mb::schedit
