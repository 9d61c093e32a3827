// MBSchEdt's keyboard end to end under Wine: the calendar's keys, Tab through every
// control, Ctrl+S, lines changed in place and moved, the question's キャンセル, and
// Esc on the list and the header dialog. "Today" is computed here, away from the
// day's end.
#include "driver.h"
#include "calendar_logic/civil_date.h"
#include "logic/message_file.h"
#include "logic/month_setup.h"
#include "logic/month_table.h"
#include "text/ansi.h"
#include "text/wide.h"
#include "win/schedit_resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

std::string KeptMarks(Date today, int markedDay = 0) {
    std::string ini = "[Holyday]\r\n";
    for (int i = 0; i < kMonthCount; ++i) {
        std::string flags(kFlagCount, '0');
        if (i == 0 && markedDay > 0) flags[static_cast<size_t>(markedDay - 1)] = '1';
        ini += MonthKey(AddMonths(today, i)) + "=" + flags + "\r\n";
    }
    return ini;
}

std::wstring SaveCaption(Date d) {
    return std::to_wstring(d.year) + L"/" + std::to_wstring(d.month) + L"/" + std::to_wstring(d.day) + L"を保存(&S)";
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

// Ctrl+S as the keyboard sends it, to the foreground window's focus.
void PressCtrlS() {
    INPUT in[4]{};
    const WORD keys[4] = {VK_CONTROL, 'S', 'S', VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = keys[i];
        in[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, in, sizeof(INPUT));
}

// Alt+Up / Alt+Down, as a WM_SYSKEYDOWN with Alt's bit.
void AltKey(HWND h, UINT vk) {
    Post(h, WM_SYSKEYDOWN, vk, 1 | (1L << 29));
    Post(h, WM_SYSKEYUP, vk, 1 | (1L << 29) | (3L << 30));
}

void DoubleClickRow(HWND list, int row) {
    const auto height = static_cast<int>(Send(list, LB_GETITEMHEIGHT, 0));
    const LPARAM at = MAKELPARAM(10, row * height + height / 2);
    Post(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Post(list, WM_LBUTTONUP, 0, at);
    Post(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    Post(list, WM_LBUTTONUP, 0, at);
}

// Pixels of the text colour in the strip just above a control: the focus frame.
int FrameAbove(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    const COLORREF frame = GetSysColor(COLOR_WINDOWTEXT);
    int seen = 0;
    HDC screen = GetDC(nullptr);
    for (int x = r.left; x < r.right; x += 4) seen += GetPixel(screen, x, r.top - 1) == frame ? 1 : 0;
    ReleaseDC(nullptr, screen);
    return seen;
}

class EditorKeys : public DriverTest {
protected:
    TestFolder folder;
    Date today;

    void SetUp() override {
        // A run near the day's end would see two days (and maybe two months).
        SYSTEMTIME now;
        GetLocalTime(&now);
        if (now.wHour == 23 && now.wMinute >= 58) Sleep(((60 - now.wMinute) * 60 + 1 - now.wSecond) * 1000);
        today = Today();
        folder.CopyProgram(L"MBSchEdt.exe", L"MBSchEdt.exe");
        WriteText(L"Murabell.ini", KeptMarks(today));
    }

    App Start() { return App::Start(folder.File(L"MBSchEdt.exe"), L"", folder.Path()); }
    HWND WaitMain(const App& app) { return WaitWindow({kMainClass, kMainCaption, app.Pid(), true}); }
    void WriteText(const std::wstring& name, const std::string& utf8) { folder.Write(name, ToAnsi(utf8)); }
    std::string ReadText(const std::wstring& name) { return FromAnsi(folder.Read(name)); }
    std::wstring MesFile(Date month) { return Widen(MessageFileName(month)); }
};

// The calendar has the focus at the start; the arrows, Page Up/Down and Home move the
// chosen day, never out of the twelve months; Space switches its mark, Enter goes to
// the line box, Ctrl+S saves, and Tab reaches every control.
TEST_F(EditorKeys, TheCalendarsKeysMoveTheChosenDay) {
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    SetForegroundWindow(main);
    HWND picture = Child(main, IDC_PICTURE1), save = Child(main, IDC_CMDMESSAVE);
    HWND text = Child(main, IDC_TXTMESSAGE), list = Child(main, IDC_LSTMESSAGE);
    ASSERT_TRUE(WaitFor([&] { return FocusOf(main) == picture; }));
    EXPECT_TRUE(WaitFor([&] { return FrameAbove(picture) > 10; }));
    EXPECT_EQ(TextOf(save), L"メッセージ保存無効");

    auto press = [&](UINT vk, Date expected) {
        Key(picture, vk);
        return WaitFor([&] { return TextOf(save) == SaveCaption(expected); });
    };
    auto keep = [&](int day, Date month) {
        return Date{month.year, month.month, std::min(day, DaysInMonth(month.year, month.month))};
    };
    // Forward only from today: nothing leaves the twelve months.
    EXPECT_TRUE(press(VK_HOME, today));
    EXPECT_TRUE(press(VK_DOWN, AddDays(today, 7)));
    EXPECT_TRUE(press(VK_RIGHT, AddDays(today, 8)));
    EXPECT_TRUE(press(VK_UP, AddDays(today, 1)));
    EXPECT_TRUE(press(VK_LEFT, today));
    const Date next = keep(today.day, AddMonths(today, 1));
    EXPECT_TRUE(press(VK_NEXT, next));
    EXPECT_TRUE(press(VK_PRIOR, keep(next.day, today)));
    EXPECT_TRUE(press(VK_HOME, today));
    Key(picture, VK_PRIOR);  // before the first month: nothing
    EXPECT_TRUE(press(VK_RIGHT, AddDays(today, 1)));
    EXPECT_TRUE(press(VK_LEFT, today));

    // To the last month, and no further.
    Date at = today;
    for (int i = 1; i < kMonthCount; ++i) {
        at = keep(at.day, AddMonths(today, i));
        ASSERT_TRUE(press(VK_NEXT, at)) << i;
    }
    Key(picture, VK_NEXT);
    const Date last = AddMonths(today, kMonthCount - 1);
    while (AddDays(at, 7).month == last.month) {
        at = AddDays(at, 7);
        ASSERT_TRUE(press(VK_DOWN, at));
    }
    Key(picture, VK_DOWN);  // into the month after the twelve: nothing
    const Date lastDay{last.year, last.month, DaysInMonth(last.year, last.month)};
    while (at < lastDay) {
        at = AddDays(at, 1);
        ASSERT_TRUE(press(VK_RIGHT, at));
    }
    Key(picture, VK_RIGHT);
    EXPECT_TRUE(press(VK_LEFT, AddDays(lastDay, -1)));
    EXPECT_TRUE(press(VK_HOME, today));

    // Space switches today's mark, which is written at the end; the day stays chosen.
    Key(picture, VK_SPACE);
    Key(picture, VK_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return TextOf(save) == SaveCaption(AddDays(today, 1)); }));
    EXPECT_TRUE(press(VK_LEFT, today));

    // Enter: to the line box; a line added is saved by Ctrl+S.
    Key(picture, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return FocusOf(main) == text; }));
    SetTextOf(text, L"買い物");
    Key(text, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 1; }));
    SetForegroundWindow(main);
    PressCtrlS();
    const std::string day = (today.day < 10 ? "0" : "") + std::to_string(today.day);
    EXPECT_TRUE(WaitFor([&] { return ReadText(MesFile(today)) == "[" + day + "]\r\nMes(1)=買い物\r\n"; }))
        << ReadText(MesFile(today));

    // Tab from the line box round to the calendar, through every control.
    std::vector<int> order = {IDC_LSTMESSAGE};
    for (int i = 0; i < kMonthCount; ++i) order.push_back(IDC_LBLMONTH + i);
    for (int id : {IDC_CMDEXIT, IDC_CMDRETURN, IDC_CMDMESSAVE, IDC_PICTURE1}) order.push_back(id);
    for (int id : order) {
        Key(FocusOf(main), VK_TAB);
        ASSERT_TRUE(WaitFor([&] { return FocusOf(main) == Child(main, id); })) << id;
        if (id == IDC_LBLMONTH + 3) {
            HWND month = Child(main, id);
            EXPECT_TRUE(WaitFor([&] { return FrameAbove(month) > 5; }));
            Shot("month-button-focus", main);
        }
    }
    EXPECT_TRUE(WaitFor([&] { return FrameAbove(picture) > 10; }));
    Shot("calendar-focus", main);

    // Space on a month button shows that month, as a click does.
    for (int id : {IDC_TXTMESSAGE, IDC_LSTMESSAGE, IDC_LBLMONTH, IDC_LBLMONTH + 1, IDC_LBLMONTH + 2}) {
        Key(FocusOf(main), VK_TAB);
        ASSERT_TRUE(WaitFor([&] { return FocusOf(main) == Child(main, id); })) << id;
    }
    Key(FocusOf(main), VK_SPACE);
    EXPECT_TRUE(WaitFor([&] { return TextOf(save) == L"メッセージ保存無効"; }));
    Key(picture, VK_RIGHT);  // no day chosen: the 1st of the shown month
    const Date third = AddMonths(today, 2);
    EXPECT_TRUE(WaitFor([&] { return TextOf(save) == SaveCaption(third); }));

    Click(Child(main, IDC_CMDEXIT));
    ASSERT_TRUE(app.WaitExit(5000));
    EXPECT_EQ(ReadText(L"Murabell.ini"), KeptMarks(today, today.day));
}

// キャンセル stays on the day: the day stays chosen, its ring shown, its lines
// unsaved; いいえ lets them go, はい saves them, as a click on another day does.
TEST_F(EditorKeys, CancelKeepsTheDayAndItsUnsavedLines) {
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    HWND picture = Child(main, IDC_PICTURE1), save = Child(main, IDC_CMDMESSAVE);
    HWND text = Child(main, IDC_TXTMESSAGE), list = Child(main, IDC_LSTMESSAGE);
    HWND ring = Child(picture, IDC_SHAPE1);
    Key(picture, VK_HOME);
    ASSERT_TRUE(WaitFor([&] { return TextOf(save) == SaveCaption(today); }));
    Key(picture, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return FocusOf(main) == text; }));
    SetTextOf(text, L"会議");
    Key(text, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 1; }));

    // An arrow, a Page Down, a month button and the end of the run each ask; キャンセル stays.
    const std::vector<std::function<void()>> leaves = {
        [&] { Key(picture, VK_RIGHT); },
        [&] { Key(picture, VK_NEXT); },
        [&] {
            HWND label = Child(main, IDC_LBLMONTH + 2);
            Post(label, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            Post(label, WM_LBUTTONUP, 0, 0);
        },
        [&] { Click(Child(main, IDC_CMDEXIT)); },
    };
    for (size_t i = 0; i < leaves.size(); ++i) {
        leaves[i]();
        auto box = WaitMessageBox(app.Pid());
        ASSERT_TRUE(box) << i;
        EXPECT_EQ(box->text,
                  Widen(FormatDate(today, "yyyy/m/d", {}) + "のメッセージは保存されていません。\r\n保存しますか?"));
        std::vector<int> ids;
        for (const auto& button : box->buttons) ids.push_back(button.first);
        EXPECT_EQ(ids, (std::vector<int>{IDYES, IDNO, IDCANCEL})) << i;
        if (i == 0) Shot("question", box->hwnd);
        Press(*box, IDCANCEL);
        EXPECT_TRUE(app.Running()) << i;
        EXPECT_EQ(TextOf(save), SaveCaption(today)) << i;
        EXPECT_EQ(ListTexts(list), std::vector<std::wstring>{L"会議"}) << i;
        EXPECT_TRUE(IsWindowVisible(ring)) << i;
        EXPECT_FALSE(folder.Exists(MesFile(today))) << i;
    }

    // いいえ: the next day chosen, nothing written.
    Key(picture, VK_RIGHT);
    auto no = WaitMessageBox(app.Pid());
    ASSERT_TRUE(no);
    Press(*no, IDNO);
    EXPECT_TRUE(WaitFor([&] { return TextOf(save) == SaveCaption(AddDays(today, 1)); }));
    EXPECT_EQ(ListCount(list), 0);
    EXPECT_FALSE(folder.Exists(MesFile(today)));

    // はい: saved, then the day before chosen.
    Key(picture, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return FocusOf(main) == text; }));
    SetTextOf(text, L"夕食");
    Key(text, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 1; }));
    Key(picture, VK_LEFT);
    auto yes = WaitMessageBox(app.Pid());
    ASSERT_TRUE(yes);
    Press(*yes, IDYES);
    EXPECT_TRUE(WaitFor([&] { return TextOf(save) == SaveCaption(today); }));
    const Date tomorrow = AddDays(today, 1);
    const std::string day = (tomorrow.day < 10 ? "0" : "") + std::to_string(tomorrow.day);
    EXPECT_EQ(ReadText(MesFile(tomorrow)), "[" + day + "]\r\nMes(1)=夕食\r\n");

    Click(Child(main, IDC_CMDEXIT));
    ASSERT_TRUE(app.WaitExit(5000));
}

// A double-click or F2 takes a line into the box; Enter puts it back where it stood,
// Esc leaves it as it was; Alt+Up/Down move it; a character the file cannot hold is
// refused as on adding. Saved and read back from the month file.
TEST_F(EditorKeys, ALineIsChangedInPlaceAndMoved) {
    const Date month = AddMonths(today, 1);
    WriteText(MesFile(month), "[12]\r\nMes(1)=会議\r\nMes(2)=夕食\r\nMes(3)=歯医者\r\n");
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);
    HWND picture = Child(main, IDC_PICTURE1), save = Child(main, IDC_CMDMESSAVE);
    HWND text = Child(main, IDC_TXTMESSAGE), list = Child(main, IDC_LSTMESSAGE);
    Key(picture, VK_NEXT);
    for (int i = 0; i < 12; ++i) Key(picture, VK_RIGHT);  // the 1st first, then on to the 12th
    ASSERT_TRUE(WaitFor([&] { return TextOf(save) == SaveCaption({month.year, month.month, 12}); }));
    ASSERT_EQ(ListCount(list), 3);

    DoubleClickRow(list, 1);
    ASSERT_TRUE(WaitFor([&] { return TextOf(text) == L"夕食" && FocusOf(main) == text; }));
    EXPECT_EQ(TextOf(Child(main, IDC_LABEL1)), L"[Return]でメッセージ置き換え。[Esc]で取り消し。");
    SetTextOf(text, L"夕食 19時");
    Key(text, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ListText(list, 1) == L"夕食 19時"; }));
    EXPECT_EQ(ListTexts(list), (std::vector<std::wstring>{L"会議", L"夕食 19時", L"歯医者"}));
    EXPECT_EQ(TextOf(text), L"");

    // F2, then Esc: nothing changes, and Enter adds again.
    ListSelect(list, 2);
    Key(list, VK_F2);
    ASSERT_TRUE(WaitFor([&] { return TextOf(text) == L"歯医者"; }));
    Key(text, VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return TextOf(text).empty(); }));
    EXPECT_EQ(ListCount(list), 3);

    // Refused as on adding: the line stays, still taken.
    ListSelect(list, 0);
    Key(list, VK_F2);
    ASSERT_TRUE(WaitFor([&] { return TextOf(text) == L"会議"; }));
    SetTextOf(text, L"café");
    Key(text, VK_RETURN);
    auto box = WaitMessageBox(app.Pid());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, L"次の文字は保存できません：é");
    Press(*box, IDOK);
    EXPECT_EQ(ListText(list, 0), L"会議");
    SetTextOf(text, L"会議 10時");
    Key(text, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ListText(list, 0) == L"会議 10時"; }));
    EXPECT_EQ(ListCount(list), 3);

    // Moved: the last line up twice, then the first down once; the ends stop it.
    ListSelect(list, 2);
    AltKey(list, VK_UP);
    ASSERT_TRUE(WaitFor([&] { return ListText(list, 1) == L"歯医者"; }));
    EXPECT_EQ(ListSelection(list), 1);
    AltKey(list, VK_UP);
    AltKey(list, VK_UP);
    ASSERT_TRUE(WaitFor([&] { return ListText(list, 0) == L"歯医者"; }));
    AltKey(list, VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return ListText(list, 1) == L"歯医者"; }));
    EXPECT_EQ(ListTexts(list), (std::vector<std::wstring>{L"会議 10時", L"歯医者", L"夕食 19時"}));

    Click(save);
    EXPECT_TRUE(WaitFor([&] {
        return ReadText(MesFile(month)) == "[12]\r\nMes(1)=会議 10時\r\nMes(2)=歯医者\r\nMes(3)=夕食 19時\r\n";
    })) << ReadText(MesFile(month));
    Click(Child(main, IDC_CMDEXIT));
    ASSERT_TRUE(app.WaitExit(5000));
}

// Esc closes the list window and the header dialog as キャンセル: nothing stored.
TEST_F(EditorKeys, EscClosesTheListAndTheHeaderDialog) {
    const std::string ini = KeptMarks(today) + "[BeforeAfter]\r\nTime=07:05\r\nBefore=朝\r\nAfter=夜\r\n";
    WriteText(L"Murabell.ini", ini);
    const std::string bytes = folder.Read(L"Murabell.ini");
    App app = Start();
    HWND main = WaitMain(app);
    ASSERT_TRUE(main);

    Post(main, WM_COMMAND, IDM_LIST);
    HWND list = WaitWindow({L"MBSchEdt.frmList", L"List of messages", app.Pid(), true});
    ASSERT_TRUE(list);
    Key(Child(list, IDC_LSTMES), VK_ESCAPE);
    EXPECT_TRUE(WaitGone({L"MBSchEdt.frmList", L"", app.Pid(), true}));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(main); }));

    Post(main, WM_COMMAND, IDM_HEADER);
    HWND header = WaitWindow({L"MBSchEdt.frmHeader", L"ヘッダーの表示設定", app.Pid(), true});
    ASSERT_TRUE(header);
    HWND before = Child(header, IDC_TXTHEADER);
    SetTextOf(before, L"おはよう");
    Key(before, VK_ESCAPE);
    EXPECT_TRUE(WaitGone({L"MBSchEdt.frmHeader", L"", app.Pid(), true}));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(main); }));
    EXPECT_EQ(folder.Read(L"Murabell.ini"), bytes);

    Click(Child(main, IDC_CMDEXIT));
    ASSERT_TRUE(app.WaitExit(5000));
    EXPECT_EQ(folder.Read(L"Murabell.ini"), bytes);
}

}  // namespace
}  // namespace mb::schedit
