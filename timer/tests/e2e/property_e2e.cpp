// MBTimer's property dialog end to end: opened from the tray menu of the real
// program, worked the way a person would (typing, Enter, clicks on a row's box,
// the message input box, the sound file dialog), its effects read from the live
// list, from MBTimer.ini and from what the running timer does.
// Tests that need "now" compute it and keep clear of minute boundaries.
#include "driver.h"
#include "timer_e2e_support.h"
#include "logic/tick.h"
#include "text/ansi.h"
#include "text/wide.h"
#include "win/timer_resources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <functional>
#include <string>
#include <vector>

namespace mb::driver {
namespace {

// The file as written, or as Wine leaves it once it has read the file again and
// rewritten it: without the blank that ends a value.
bool SameFile(const std::string& seen, std::string written) {
    if (seen == written) return true;
    for (size_t at; (at = written.find(" \r\n")) != std::string::npos;) written.erase(at, 1);
    return seen == written;
}

class Property : public TimerFolderTest {
protected:
    std::string IniText() const { return FromAnsi(folder.Read(L"MBTimer.ini")); }
    static void PickFromTray(HWND form, wchar_t key) {
        TrayMenu(form, key);
        ASSERT_TRUE(WaitGone({L"#32768", L"", 0, true}));
    }
    // "プロパティ(&P)" from the tray menu; the dialog, shown.
    static HWND OpenDialog(const App& app, HWND form) {
        PickFromTray(form, L'p');
        return WaitWindow({L"MBTimer.frmProperty", L"MBTimer[プロパティ]", app.Pid(), true});
    }

    // The dialog's only row (`time`) made current and its message asked for: Message
    // off, which asks nothing, and on again.
    static void AskMessage(HWND dialog, const std::string& time) {
        ListSelect(Child(dialog, IDC_LSTTIME), 0);
        ASSERT_TRUE(WaitFor([&] { return TextOf(Child(dialog, IDC_TEXT1)) == Widen(time); }));
        Click(Child(dialog, IDC_CHKEXEC1));
        Click(Child(dialog, IDC_CHKEXEC1));
    }

    static int RowOf(HWND list, const std::string& text) {
        const auto rows = ListTexts(list);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == Widen(text)) return static_cast<int>(i);
        return -1;
    }
    static bool RowChecked(HWND list, int row) { return (ListData(list, row) & 0x40000000) != 0; }
    // A click on the row's box, at its left end.
    static void ClickBox(HWND list, int row) {
        const int h = static_cast<int>(Send(list, LB_GETITEMHEIGHT, 0));
        const int top = static_cast<int>(Send(list, LB_GETTOPINDEX, 0));
        const LPARAM at = MAKELPARAM(h / 2, (row - top) * h + h / 2);
        Post(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        Post(list, WM_LBUTTONUP, 0, at);
    }
    static void Type(HWND edit, const std::wstring& text) {
        SetTextOf(edit, text);
        Key(edit, VK_RETURN);
    }
    static std::wstring Status(HWND dialog) { return TextOf(Child(dialog, IDC_STBMES)); }
    // The mouse over a control; true when the status bar then shows `hint`.
    static bool ShowsHint(HWND dialog, int control, const std::wstring& hint) {
        Post(Child(dialog, control), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        const bool shown = WaitFor([&] { return Status(dialog) == hint; }, 2000);
        if (!shown) ADD_FAILURE() << "the status bar shows \"" << Narrow(Status(dialog)) << "\"";
        return shown;
    }
};

TEST_F(Property, EditsActAtOnceAndTheSaveWritesTheCheckedRows) {
    const std::vector<std::string> hours = FarHours(2);
    const std::string a = hours[0], b = hours[1];
    Ini("[Other]\r\nKey=1\r\n[TimeSet]\r\n" + a + "=2,far,\r\n" + b + "=2,farther,\r\n");
    App app = Start();
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    // Held off while the new time is set up, so that its WallPaper default cannot act.
    PickFromTray(form, L'd');
    ASSERT_TRUE(WaitFor([&] { return TextOf(form) == L"【無効】"; }));

    HWND dialog = OpenDialog(app, form);
    ASSERT_TRUE(dialog);
    HWND list = Child(dialog, IDC_LSTTIME);
    ASSERT_EQ(ListTexts(list), (std::vector<std::wstring>{Widen(a), Widen(b)}));

    const LocalTime t = MinuteWithRoom(40);
    const std::string now = HhNn(t.hour, t.minute);
    HWND txtAdd = Child(dialog, IDC_TXTADD);
    Type(txtAdd, std::to_wstring(t.hour) + L":" + std::to_wstring(t.minute));
    ASSERT_TRUE(WaitFor([&] { return RowOf(list, now) >= 0; }));
    EXPECT_TRUE(RowChecked(list, RowOf(list, now))) << "a time added by hand is active";
    EXPECT_TRUE(WaitFor([&] { return TextOf(txtAdd).empty(); }));

    // Made current: Text1 and the boxes show it.
    ListSelect(list, RowOf(list, now));
    EXPECT_TRUE(WaitFor([&] { return TextOf(Child(dialog, IDC_TEXT1)) == Widen(now); }));
    EXPECT_TRUE(IsChecked(Child(dialog, IDC_CHKEXEC0)));
    EXPECT_FALSE(IsChecked(Child(dialog, IDC_CHKEXEC1)));
    EXPECT_TRUE(ShowsHint(dialog, IDC_CMDALLSET1, L"$Time$"));

    // "伝言表示" asks for the message, in a box just inside the dialog's corner.
    Click(Child(dialog, IDC_CHKEXEC1));
    HWND input = WaitWindow({L"MBTimer.frmInput", L"Setting Message", app.Pid(), true});
    ASSERT_TRUE(input);
    EXPECT_EQ(TextOf(Child(input, IDC_INPUTPROMPT)),
              L"[ " + Widen(now) + L" ]に表示するメッセージを入力してください。");
    HWND text = Child(input, IDC_INPUTTEXT);
    EXPECT_EQ(TextOf(text), L"$Time$");
    RECT dialogRect, inputRect;
    GetWindowRect(dialog, &dialogRect);
    GetWindowRect(input, &inputRect);
    HDC screen = GetDC(nullptr);
    const int offset = MulDiv(100, GetDeviceCaps(screen, LOGPIXELSX), 1440);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(inputRect.left, dialogRect.left + offset);
    EXPECT_EQ(inputRect.top, dialogRect.top + offset);
    Shot("input");
    Type(text, L"Hello, $Time$");  // Enter is OK
    ASSERT_TRUE(WaitGone({L"MBTimer.frmInput", L"", app.Pid(), true}));
    EXPECT_TRUE(WaitFor([&] { return IsChecked(Child(dialog, IDC_CHKEXEC1)); }));
    EXPECT_TRUE(ShowsHint(dialog, IDC_CHKEXEC1, L"Hello， $Time$")) << "a comma would split the stored value";
    Click(Child(dialog, IDC_CHKEXEC0));  // WallPaper off: asks nothing
    EXPECT_TRUE(WaitFor([&] { return !IsChecked(Child(dialog, IDC_CHKEXEC0)); }));
    Shot("row", dialog);

    // The box of a row toggles its mark; Delete removes the current row.
    ClickBox(list, RowOf(list, a));
    EXPECT_TRUE(WaitFor([&] { return !RowChecked(list, RowOf(list, a)); }));
    ListSelect(list, RowOf(list, b));
    EXPECT_TRUE(WaitFor([&] { return TextOf(Child(dialog, IDC_TEXT1)) == Widen(b); }));
    Key(list, VK_DELETE);
    EXPECT_TRUE(WaitFor([&] { return RowOf(list, b) < 0; }));

    // Enabled again, the running timer fires the new time within its minute, unsaved.
    PickFromTray(form, L'e');
    HWND message = WaitWindow({L"MBTimer.frmMessage", L"Message from MBTimer", app.Pid(), true}, 10000);
    ASSERT_TRUE(message);
    EXPECT_EQ(TextOf(Child(message, IDC_LBLMESSAGE)),
              Widen(timer::MessageCaption(timer::ReplaceFirstTime("Hello， $Time$", {t.hour, t.minute, 0}))));
    ASSERT_EQ(Now().minute, t.minute) << "the test ran into the next minute";
    Post(message, WM_CLOSE);

    Click(Child(dialog, IDC_CMDEXIT));
    EXPECT_TRUE(WaitGone({L"MBTimer.frmProperty", L"", app.Pid(), true}));
    EXPECT_TRUE(SameFile(IniText(), "[Other]\r\nKey=1\r\n[TimeSet]\r\n" + now + "=2,Hello， $Time$, \r\n"))
        << IniText();
    EXPECT_EQ(TextOf(form), L"【有効】");
    End(app, form);

    // The next start loads what was saved.
    app = Start();
    form = MainForm(app);
    ASSERT_TRUE(form);
    list = Child(OpenDialog(app, form), IDC_LSTTIME);
    EXPECT_EQ(ListTexts(list), std::vector<std::wstring>{Widen(now)});
    End(app, form);
}

TEST_F(Property, FirstOpeningOfAnEmptyScheduleOffersTheHours) {
    Ini("[TimeSet]\r\n");
    App app = Start();
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    HWND dialog = OpenDialog(app, form);
    ASSERT_TRUE(dialog);
    HWND list = Child(dialog, IDC_LSTTIME);
    ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 24; }));
    EXPECT_EQ(ListText(list, 0), L"00:00");
    EXPECT_EQ(ListText(list, 23), L"23:00");
    EXPECT_FALSE(RowChecked(list, 0));

    // Nothing checked: the save leaves no section and the program disabled.
    Click(Child(dialog, IDC_CMDEXIT));
    EXPECT_TRUE(WaitGone({L"MBTimer.frmProperty", L"", app.Pid(), true}));
    EXPECT_EQ(IniText(), "");
    EXPECT_EQ(TextOf(form), L"【無効】");

    // Shown again as it was left; letters are no time.
    dialog = OpenDialog(app, form);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ListCount(list), 24);
    Type(Child(dialog, IDC_TXTADD), L"seven");
    auto box = WaitMessageBox(app.Pid());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, L"追加");
    EXPECT_EQ(box->text, L"入力形式が間違っています。");
    EXPECT_EQ(box->icon, Icon::Information);
    Press(*box, IDOK);
    EXPECT_EQ(ListCount(list), 24);

    // The mouse resting over txtAdd brings its tip.
    RECT add;
    GetWindowRect(Child(dialog, IDC_TXTADD), &add);
    SetCursorPos((add.left + add.right) / 2, (add.top + add.bottom) / 2);
    EXPECT_TRUE(WaitWindow({L"tooltips_class32", L"[Return]で追加", app.Pid(), true}, 5000));
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);  // out of the way

    // The close box only hides: the live list stays, nothing is written.
    Post(dialog, WM_CLOSE);
    EXPECT_TRUE(WaitGone({L"MBTimer.frmProperty", L"", app.Pid(), true}));
    EXPECT_EQ(ListCount(list), 24);
    EXPECT_EQ(IniText(), "");
    EXPECT_TRUE(app.Running());
    End(app, form);
}

// A save the file refuses: the stop box names the file, the file and the edit in the
// dialog are both kept, and once the file can be written the same save goes through.
TEST_F(Property, RefusedSaveSaysSoAndKeepsTheFileAndTheEdit) {
    struct Case {
        const char* name;
        // Makes the file refuse writes until the result is let go.
        std::function<std::shared_ptr<void>(const TestFolder&)> refuse;
    } cases[] = {
        {"HeldByAnotherProgram",  // it can be read, not written
         [](const TestFolder& f) -> std::shared_ptr<void> {
             HANDLE held = CreateFileW(f.File(L"MBTimer.ini").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
             if (held == INVALID_HANDLE_VALUE) return nullptr;
             return std::shared_ptr<void>(held, CloseHandle);
         }},
        {"ReadOnlyFolder",
         [](const TestFolder& f) -> std::shared_ptr<void> {
             auto readOnly = std::make_shared<ReadOnlyFolder>(f.Path());
             if (!readOnly->Made()) {
                 ADD_FAILURE() << readOnly->Error();
                 return nullptr;
             }
             return readOnly;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = HhNn(Now().hour + 2, 0);
        Ini("[TimeSet]\r\n" + a + "=2,far,\r\n");
        const std::string before = folder.Read(L"MBTimer.ini");
        std::shared_ptr<void> refusal = c.refuse(folder);
        ASSERT_TRUE(refusal);
        App app = Start();
        HWND form = MainForm(app);
        ASSERT_TRUE(form);
        HWND dialog = OpenDialog(app, form);
        ASSERT_TRUE(dialog);
        HWND list = Child(dialog, IDC_LSTTIME);
        ClickBox(list, 0);
        ASSERT_TRUE(WaitFor([&] { return !RowChecked(list, 0); }));

        Click(Child(dialog, IDC_CMDEXIT));
        auto box = WaitMessageBox(app.Pid());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, L"MBTimer");
        EXPECT_EQ(box->text, L"設定を保存できませんでした。\r\n" + folder.File(L"MBTimer.ini"));
        EXPECT_EQ(box->icon, Icon::Stop);
        Shot(std::string("save-failed-") + c.name);
        Press(*box, IDOK);
        Sleep(300);
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(folder.Read(L"MBTimer.ini"), before);
        EXPECT_EQ(TextOf(form), L"【有効】");
        EXPECT_FALSE(RowChecked(list, 0)) << "the edit is still there";

        refusal.reset();
        Click(Child(dialog, IDC_CMDEXIT));
        EXPECT_TRUE(WaitGone({L"MBTimer.frmProperty", L"", app.Pid(), true}));
        EXPECT_EQ(IniText().find(a), std::string::npos) << IniText();
        EXPECT_EQ(TextOf(form), L"【無効】");
        End(app, form);
    }
}

TEST_F(Property, SoundFileFromTheFileDialogInLowerCase) {
    folder.Write(L"BEEP.WAV", "RIFF");
    const std::string a = HhNn(Now().hour + 2, 0);
    Ini("[TimeSet]\r\n" + a + "=2,far,\r\n");
    App app = Start();
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    HWND dialog = OpenDialog(app, form);
    ASSERT_TRUE(dialog);
    ListSelect(Child(dialog, IDC_LSTTIME), 0);
    ASSERT_TRUE(WaitFor([&] { return TextOf(Child(dialog, IDC_TEXT1)) == Widen(a); }));

    Click(Child(dialog, IDC_CHKEXEC2));
    HWND files = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (HWND h : TopWindows(app.Pid()))
                if (ClassOf(h) == L"#32770" && GetWindow(h, GW_OWNER) == dialog) files = h;
            return files != nullptr;
        },
        10000));
    Sleep(500);
    Shot("file-dialog");
    HWND readOnly = GetDlgItem(files, 0x410);  // the dialog's read-only box
    EXPECT_TRUE(!readOnly || !IsWindowVisible(readOnly));
    HWND name = GetDlgItem(files, 0x47c);  // the file name's box
    if (!name) name = GetDlgItem(files, 0x480);
    ASSERT_TRUE(name);
    SetTextOf(name, folder.File(L"BEEP.WAV"));
    Post(files, WM_COMMAND, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(files); }));
    EXPECT_TRUE(WaitFor([&] { return IsChecked(Child(dialog, IDC_CHKEXEC2)); }));
    std::wstring expected = folder.File(L"beep.wav");
    for (wchar_t& c : expected) c = static_cast<wchar_t>(towlower(c));
    EXPECT_TRUE(ShowsHint(dialog, IDC_CHKEXEC2, expected));
    End(app, form);
}

// The file holds one entry per time: a time typed again is said, and no second row
// is made that the save would lose.
TEST_F(Property, ATimeAlreadyListedIsSaidAndNotAddedAgain) {
    const std::vector<std::string> hours = FarHours(2);
    Ini("[TimeSet]\r\n" + hours[0] + "=2,far,\r\n" + hours[1] + "=2,farther,\r\n");
    App app = Start();
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    HWND dialog = OpenDialog(app, form);
    ASSERT_TRUE(dialog);
    HWND list = Child(dialog, IDC_LSTTIME);
    ASSERT_EQ(ListCount(list), 2);
    Type(Child(dialog, IDC_TXTADD), Widen(hours[1]));
    auto box = WaitMessageBox(app.Pid());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, L"MBTimer");
    EXPECT_EQ(box->text, Widen(hours[1] + " は既に登録されています。"));
    EXPECT_EQ(box->icon, Icon::Exclamation);
    Shot("already-listed");
    Press(*box, IDOK);
    EXPECT_EQ(ListTexts(list), (std::vector<std::wstring>{Widen(hours[0]), Widen(hours[1])}));
    EXPECT_TRUE(WaitFor([&] { return TextOf(Child(dialog, IDC_TEXT1)) == Widen(hours[1]); }))
        << "the listed row is made current";
    End(app, form);
}

// A message with characters the settings file cannot hold is not taken as "?": the box
// names them and the input comes back with the text as typed.
TEST_F(Property, CharactersTheFileCannotHoldAreSaidAndTheTextKept) {
    const std::string a = HhNn(Now().hour + 2, 0);
    Ini("[TimeSet]\r\n" + a + "=2,far,\r\n");
    App app = Start();
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    HWND dialog = OpenDialog(app, form);
    ASSERT_TRUE(dialog);
    AskMessage(dialog, a);
    const Find prompt{L"MBTimer.frmInput", L"Setting Message", app.Pid(), true};
    HWND input = WaitWindow(prompt);
    ASSERT_TRUE(input);
    const std::wstring typed = Widen("誕生日🎂 𠮷野家");
    Type(Child(input, IDC_INPUTTEXT), typed);
    auto box = WaitMessageBox(app.Pid());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, L"MBTimer");
    EXPECT_EQ(box->text, Widen("次の文字は保存できません：🎂 𠮷"));
    EXPECT_EQ(box->icon, Icon::Exclamation);
    Shot("misfits");
    Press(*box, IDOK);
    input = WaitWindow(prompt);
    ASSERT_TRUE(input) << "asked again";
    EXPECT_EQ(TextOf(Child(input, IDC_INPUTTEXT)), typed);
    Post(input, WM_CLOSE);  // cancelled: the earlier message stays
    ASSERT_TRUE(WaitGone(prompt));
    EXPECT_TRUE(ShowsHint(dialog, IDC_CHKEXEC1, L"far"));
    End(app, form);
}

TEST_F(Property, EndingFromTheTrayWhileTheInputBoxIsOpen) {
    const std::string a = HhNn(Now().hour + 2, 0);
    Ini("[TimeSet]\r\n" + a + "=2,far,\r\n");
    App app = Start();
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    HWND dialog = OpenDialog(app, form);
    ASSERT_TRUE(dialog);
    AskMessage(dialog, a);
    ASSERT_TRUE(WaitWindow({L"MBTimer.frmInput", L"Setting Message", app.Pid(), true}));

    // The prompt closes as cancelled, then the program ends as always, without an error.
    PickFromTray(form, L'x');
    EXPECT_TRUE(app.WaitExit(5000));
    EXPECT_EQ(app.ExitCode(), 0u);
}


// The days a time is for: saved in its flags above the actions, read back into the
// boxes at the next start; a file of the older format is saved back unchanged.
TEST_F(Property, DaysAnEntryIsForAreSavedAndReadBack) {
    const std::vector<std::string> hours = FarHours(2);
    const std::string a = hours[0], b = hours[1];
    const std::string older = "[TimeSet]\r\n" + a + "=2,平日だけ, \r\n" + b + "=3,毎日, \r\n";
    Ini(older);
    auto dayBox = [](HWND dialog, int weekday) { return Child(dialog, IDC_CHKDAY1 + weekday - 1); };
    {
        App app = Start();
        HWND form = MainForm(app);
        ASSERT_TRUE(form);
        HWND dialog = OpenDialog(app, form);
        ASSERT_TRUE(dialog);
        Click(Child(dialog, IDC_CMDEXIT));
        ASSERT_TRUE(WaitGone({L"MBTimer.frmProperty", L"", app.Pid(), true}));
        EXPECT_TRUE(SameFile(IniText(), older)) << IniText();

        dialog = OpenDialog(app, form);
        HWND list = Child(dialog, IDC_LSTTIME);
        ListSelect(list, RowOf(list, a));
        ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(dayBox(dialog, 1)) && IsChecked(dayBox(dialog, 1)); }));
        Click(dayBox(dialog, 1));
        Click(dayBox(dialog, 7));
        Click(Child(dialog, IDC_CHKDAYSOFF));
        ASSERT_TRUE(WaitFor([&] { return IsChecked(Child(dialog, IDC_CHKDAYSOFF)); }));
        EXPECT_FALSE(IsChecked(dayBox(dialog, 1)));
        EXPECT_TRUE(IsChecked(dayBox(dialog, 2)));
        Sleep(300);
        Shot("day-boxes", dialog);
        Click(Child(dialog, IDC_CMDEXIT));
        ASSERT_TRUE(WaitGone({L"MBTimer.frmProperty", L"", app.Pid(), true}));
        // 2 (message) + 8 (not Sunday) + 512 (not Saturday) + 1024 (not on days off)
        EXPECT_TRUE(SameFile(IniText(), "[TimeSet]\r\n" + a + "=1546,平日だけ, \r\n" + b + "=3,毎日, \r\n"))
            << IniText();
        End(app, form);
    }
    App app = Start();
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    HWND dialog = OpenDialog(app, form);
    HWND list = Child(dialog, IDC_LSTTIME);
    ListSelect(list, RowOf(list, a));
    ASSERT_TRUE(WaitFor([&] { return IsChecked(Child(dialog, IDC_CHKDAYSOFF)); }));
    for (int w = 1; w <= 7; ++w) EXPECT_EQ(IsChecked(dayBox(dialog, w)), w != 1 && w != 7) << w;
    ListSelect(list, RowOf(list, b));
    EXPECT_TRUE(WaitFor([&] { return !IsChecked(Child(dialog, IDC_CHKDAYSOFF)) && IsChecked(dayBox(dialog, 1)); }));
    End(app, form);
}

// 今日の予定を表示 and its time are saved with 設定(&S) and shown again at the next start;
// a time that is none is said and nothing is saved.
TEST_F(Property, TodaysNotesSettingIsSavedAndReadBack) {
    const std::string older = "[TimeSet]\r\n" + FarHours(1)[0] + "=2,far, \r\n";
    Ini(older);
    {
        App app = Start();
        HWND form = MainForm(app);
        ASSERT_TRUE(form);
        HWND dialog = OpenDialog(app, form);
        ASSERT_TRUE(dialog);
        HWND box = Child(dialog, IDC_CHKTODAY), time = Child(dialog, IDC_TXTTODAY);
        EXPECT_FALSE(IsChecked(box)) << "off by default";
        EXPECT_EQ(TextOf(time), L"07:00");
        Click(box);
        ASSERT_TRUE(WaitFor([&] { return IsChecked(box); }));
        SetTextOf(time, L"25:10");
        Click(Child(dialog, IDC_CMDEXIT));
        const auto refused = WaitMessageBox(app.Pid());
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->icon, Icon::Exclamation);
        EXPECT_NE(refused->text.find(L"時刻が正しくありません"), std::wstring::npos) << refused->text;
        Press(*refused, IDOK);
        EXPECT_TRUE(SameFile(IniText(), older)) << IniText();

        SetTextOf(time, L"6:45");
        Sleep(300);
        Shot("today-notes-setting", dialog);
        Click(Child(dialog, IDC_CMDEXIT));
        ASSERT_TRUE(WaitGone({L"MBTimer.frmProperty", L"", app.Pid(), true}));
        EXPECT_EQ(IniValue("Notes", "Today"), "06:45");
        End(app, form);
    }
    App app = Start();
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    HWND dialog = OpenDialog(app, form);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(IsChecked(Child(dialog, IDC_CHKTODAY)));
    EXPECT_EQ(TextOf(Child(dialog, IDC_TXTTODAY)), L"06:45");
    Click(Child(dialog, IDC_CHKTODAY));
    ASSERT_TRUE(WaitFor([&] { return !IsChecked(Child(dialog, IDC_CHKTODAY)); }));
    Click(Child(dialog, IDC_CMDEXIT));
    ASSERT_TRUE(WaitGone({L"MBTimer.frmProperty", L"", app.Pid(), true}));
    const std::string off = IniValue("Notes", "Today");
    EXPECT_TRUE(off.empty() || off == "<none>") << off;
    End(app, form);
}

// ---- Faults -------------------------------------------------------------------

// Ended at any moment of a save of 170 entries: the file holds the old schedule or
// the new one, whole, never a mix of the two.
TEST_F(Property, KilledWhileSavingLeavesTheOldOrTheNewSchedule) {
    // 170 times, none of them in the next quarter of an hour, so none fires meanwhile.
    const LocalTime now = Now();
    const int from = now.hour * 60 + now.minute;
    std::string old = "[PrevInstance]\r\nClose=False\r\n[TimeSet]\r\n";
    for (int i = 0, minute = from + 20; i < 170; ++i, minute += 7)
        old += HhNn(0, minute % 1440) + "=2,予定 " + std::to_string(i) + " の長いメッセージ、" + std::string(40, 'x') + ", \r\n";
    old += "[Position]\r\nMessageX=100\r\nMessageY=100\r\n";
    // One save to its end gives the new file; each later one is ended part way.
    std::string saved;
    for (int delay : {-1, 0, 2, 5, 10, 20, 40, 80, 160}) {
        SCOPED_TRACE(delay);
        Ini(old);
        App app = Start();
        HWND form = MainForm(app);
        ASSERT_TRUE(form);
        HWND dialog = OpenDialog(app, form);
        ASSERT_TRUE(dialog);
        HWND list = Child(dialog, IDC_LSTTIME);
        ASSERT_EQ(ListCount(list), 170);
        ClickBox(list, 0);
        ASSERT_TRUE(WaitFor([&] { return !RowChecked(list, 0); }));
        const std::string before = IniText();
        Click(Child(dialog, IDC_CMDEXIT));
        if (delay < 0) {
            ASSERT_TRUE(WaitGone({L"MBTimer.frmProperty", L"", app.Pid(), true}));
            saved = IniText();
            ASSERT_NE(saved, before);
            End(app, form);
            continue;
        }
        Sleep(static_cast<DWORD>(delay));
        app.Kill();
        ASSERT_TRUE(app.WaitExit(5000));
        const std::string after = IniText();
        EXPECT_TRUE(after == before || after == saved) << "a mix of " << after.size() << " bytes";
    }
}

}  // namespace
}  // namespace mb::driver
