/*
 * Runs the editor's main window, built from a table of controls plus a picture control of its own
 * that the calendar draws into. The EditorSession holds the months, the chosen day and its lines.
 * Each handler first asks LeaveDay before it moves off a day with unsaved lines, then changes the
 * session, then mirrors it on screen with ShowDay, DrawMonth and PlaceRing. Unload writes the
 * holiday marks and destroys the window. At the end of a Windows session the same state is stored
 * with no boxes shown. Hints on the bottom label follow the mouse through WM_SETCURSOR and follow
 * the focus.
 */
#include "frmMain.h"

#include "frmHeader.h"
#include "frmList.h"
#include "logic/day_pick.h"
#include "logic/ical_export.h"
#include "logic/message_list.h"
#include "logic/startup.h"
#include "notice_box.h"
#include "schedit_resources.h"
#include "text/wide.h"
#include "win/file_write.h"
#include "win/late_bound.h"

#include <commdlg.h>

#include <cmath>
#include <cstdio>
#include <iterator>

namespace mb::schedit::win {
namespace {

using mb::win::ControlSpec;

constexpr mb::win::FontSpec kFonts[] = {{L"ＭＳ Ｐゴシック", 9}};

// SS_NOTIFY makes a click on a month label arrive as STN_CLICKED. WS_TABSTOP lets the label take
// the focus, so Space and Enter can act on it.
constexpr DWORD kMonthStyle = WS_TABSTOP | SS_NOTIFY | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX | WS_BORDER;
constexpr DWORD kButtonStyle = WS_TABSTOP | BS_PUSHBUTTON;
// LBS_WANTKEYBOARDINPUT makes the list send WM_VKEYTOITEM, which OnMessage uses for Delete.
// LBS_NOINTEGRALHEIGHT keeps the given height even when a row is cut off.
constexpr DWORD kListStyle = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT | LBS_NOINTEGRALHEIGHT;

// In tab order. The month buttons' captions and cmdMesSave's are set at run time;
// Picture1 is our own picture box.
constexpr ControlSpec kControls[] = {
    {L"STATIC", L"", 210, 270, 1000, 285, kMonthStyle, IDC_LBLMONTH + 0},
    {L"STATIC", L"", 210, 600, 1000, 285, kMonthStyle, IDC_LBLMONTH + 1},
    {L"STATIC", L"", 210, 930, 1000, 285, kMonthStyle, IDC_LBLMONTH + 2},
    {L"STATIC", L"", 210, 1260, 1000, 285, kMonthStyle, IDC_LBLMONTH + 3},
    {L"STATIC", L"", 210, 1590, 1000, 285, kMonthStyle, IDC_LBLMONTH + 4},
    {L"STATIC", L"", 210, 1920, 1000, 285, kMonthStyle, IDC_LBLMONTH + 5},
    {L"STATIC", L"", 1320, 270, 1005, 285, kMonthStyle, IDC_LBLMONTH + 6},
    {L"STATIC", L"", 1320, 600, 1005, 285, kMonthStyle, IDC_LBLMONTH + 7},
    {L"STATIC", L"", 1320, 930, 1005, 285, kMonthStyle, IDC_LBLMONTH + 8},
    {L"STATIC", L"", 1320, 1260, 1005, 285, kMonthStyle, IDC_LBLMONTH + 9},
    {L"STATIC", L"", 1320, 1590, 1005, 285, kMonthStyle, IDC_LBLMONTH + 10},
    {L"STATIC", L"", 1320, 1920, 1005, 285, kMonthStyle, IDC_LBLMONTH + 11},
    {L"BUTTON", L"終了(&Q)", 210, 2280, 1005, 375, kButtonStyle, IDC_CMDEXIT},
    {L"BUTTON", L"&Murabell", 1320, 2280, 1005, 375, kButtonStyle, IDC_CMDRETURN},
    {L"BUTTON", L"", 210, 2700, 2145, 345, kButtonStyle, IDC_CMDMESSAVE},
    {nullptr, L"Picture1", 2490, 150, 2955, 2895, 0, IDC_PICTURE1, 0, WS_EX_CLIENTEDGE},
    {L"STATIC", L"", 210, 3105, 5235, 285, SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_CENTERIMAGE, IDC_LBLDAY},
    {L"EDIT", L"", 210, 3420, 5235, 345, WS_TABSTOP | ES_AUTOHSCROLL, IDC_TXTMESSAGE, 0, WS_EX_CLIENTEDGE},
    {L"LISTBOX", L"", 210, 3870, 5235, 780, kListStyle, IDC_LSTMESSAGE, 0, WS_EX_CLIENTEDGE},
    {L"STATIC", L"", 240, 4800, 5175, 315, SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_CENTERIMAGE, IDC_LABEL1},
};

const mb::win::FormSpec kForm{
    {L"MBSchEdt.frmMain", IDI_SCHEDIT, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
    L"Schedule Editor for Murabell",
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
    0,
    5700,
    5205,
    kControls,
    kFonts,
};

// The menu bar: a top entry followed by its items (a null caption is a separator);
// a top entry without items is a command of its own.
struct MenuEntry {
    const wchar_t* caption;
    int id;
    // False for a top entry. True for an entry inside the popup of the nearest top entry before
    // it.
    bool item;
};

// Traced through BuildMenu: IDM_FILE takes the next four entries (three commands and one
// separator) as its popup, and IDM_SET takes three. IDM_LIST is last and has no items, so it
// becomes a command directly on the bar.
constexpr MenuEntry kMenu[] = {
    {L"ファイル(&F)", IDM_FILE, false},
    {L"[Murabell]へ戻る", IDM_RETURN, true},
    {L"iCalendar に書き出す(&I)…", IDM_EXPORTICS, true},
    {nullptr, 0, true},
    {L"閉じる(&Q)", IDM_EXIT, true},
    {L"編集(&E)", IDM_SET, false},
    {L"ヘッダーの表示設定(&H)", IDM_HEADER, true},
    {nullptr, 0, true},
    {L"過去のメッセージファイルの削除(&D)", IDM_DELETEOLD, true},
    {L"リスト(&L)", IDM_LIST, false},
};

// Given to the window, which destroys it with itself.
HMENU BuildMenu() {
    HMENU bar = CreateMenu();
    for (auto top = std::begin(kMenu); top != std::end(kMenu);) {
        auto item = top + 1;
        // A top entry is a plain command when the table ends after it or the next entry is another
        // top entry.
        if (item == std::end(kMenu) || !item->item) {
            AppendMenuW(bar, MF_STRING, static_cast<UINT_PTR>(top->id), top->caption);
            top = item;
            continue;
        }
        HMENU popup = CreatePopupMenu();
        // Collects the run of item entries up to the next top entry or the end of the table.
        for (; item != std::end(kMenu) && item->item; ++item) {
            if (item->caption)
                AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(item->id), item->caption);
            else
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        }
        // With MF_POPUP the popup's handle goes where a command id would be.
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), top->caption);
        top = item;
    }
    return bar;
}

std::string TextOf(HWND control) {
    // One more character than the length, for the terminator.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    // Resizing to the count GetWindowTextW copied drops the terminator, and any shortfall if the
    // text changed between the two calls.
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

// std::lround rounds halves away from zero. For example, 1000 twips at 15 per pixel is 66.67 and
// becomes 67; at 12 per pixel it is 83.33 and becomes 83.
int Pixels(double twips, int twipsPerPixel) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

}  // namespace

frmMain::frmMain(std::string myPath, std::string arguments)
    : session_(std::move(myPath)), arguments_(std::move(arguments)) {
    // CreateForm makes Picture1_ through CreateOwnControl, and the lines below use it.
    CreateForm(kForm, false);
    SetMenu(Hwnd(), BuildMenu());
    SetClientSize(Px(kForm.clientWidth), Px(kForm.clientHeight));  // the menu bar took its height
    // The ring is a child of the picture, so PlaceRing gives it the picture's own pixels.
    Shape1_ = std::make_unique<RingWindow>(Picture1_->Hwnd(), IDC_SHAPE1);
    Picture1_->SetBackColor(GetSysColor(COLOR_WINDOW));
    Picture1_->OnMouseDown([this](int button, double x, double y) { Picture1_MouseDown(button, x, y); });
    SendMessageW(Item(IDC_TXTMESSAGE), EM_SETLIMITTEXT, 0, 0);  // a note may be of any length
    // The calendar takes the focus (Tab, a click) for its keys.
    HWND picture = Picture1_->Hwnd();
    SetWindowLongPtrW(picture, GWL_STYLE, GetWindowLongPtrW(picture, GWL_STYLE) | WS_TABSTOP);
}

frmMain::~frmMain() = default;

HWND frmMain::CreateOwnControl(const mb::win::ControlSpec& control) {
    // Only the spec with IDC_PICTURE1 gets a window built here; nullptr for every other spec.
    if (control.id != IDC_PICTURE1) return nullptr;
    Picture1_ = std::make_unique<PictureBoxWindow>(Hwnd(), "Picture1", 0, 0, 1, 1, control.id, control.exStyle);
    return Picture1_->Hwnd();
}

bool frmMain::Form_Load() {
    // The question is asked only when the host settings file is missing. Any answer but Yes stops
    // start-up before anything is set up.
    if (!FileExists(MyIni().FileName()) && Show(MissingHostIniQuestion()) != IDYES) return false;
    // A failed set-up is shown, and loading goes on.
    if (std::optional<Notice> failed = session_.SetUp(host_.Today())) Show(*failed);

    WindowControl picture(Picture1_->Hwnd());
    // The calendar is bound to the picture before SetArea and the first draw.
    Calendar.Picture(picture);
    Calendar.MarkToday(true);
    SetArea();
    for (int i = 0; i < kMonthCount; ++i)
        SetWindowTextW(Item(IDC_LBLMONTH + i), Widen(MonthCaption(session_.Table().Months[i].first)).c_str());
    DrawMonth();
    ShowDay();
    // Set only after the first draw, so OnLayout does nothing while the window is still being
    // built.
    loaded_ = true;

    // List mode never shows the main window. It is centred so that the list, centred on it, sits
    // mid-screen. Unload then writes the marks and destroys it, which posts the quit message.
    if (IsListSwitch(arguments_)) {
        CentreOn(Hwnd(), nullptr);
        ShowMessageList();
        Unload();
        return true;
    }
    ShowWindow(Hwnd(), SW_SHOW);
    return true;
}

void frmMain::SetArea() { SetEditorArea(Calendar); }

// At a new DPI the picture has a new size: the month is drawn to fit it.
void frmMain::OnLayout() {
    // Before Form_Load has drawn, or after Unload, there is nothing to redraw.
    if (!loaded_ || unloaded_) return;
    SetArea();
    DrawMonth();
    PlaceRing();
}

void frmMain::DrawMonth() {
    WaitCursor wait;
    const MonthEntry& month = session_.Table().Current();
    // The picture is cleared, and the holidays and note days are handed over before Create draws
    // the month from its first day.
    Picture1_->Cls();
    Calendar.Holydays(month.flags);
    Calendar.NoteDays(session_.NoteDays());
    Calendar.Create(month.first);
    Picture1_->Refresh();
}

void frmMain::ShowDay() {
    const DayEditor& day = session_.Day();
    HWND save = Item(IDC_CMDMESSAVE);
    SetWindowTextW(save, Widen(day.SaveCaption()).c_str());
    // The focus leaves the save button before it is disabled, so the keyboard is not left on a
    // disabled control.
    if (!day.SaveEnabled() && GetFocus() == save) SetFocus(Item(IDC_TXTMESSAGE));
    EnableWindow(save, day.SaveEnabled());

    HWND list = Item(IDC_LSTMESSAGE);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : day.Lines())
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(line).c_str()));
    // The box is cleared only when no day is chosen. A chosen day keeps whatever text is in it.
    if (!day.Chosen()) SetWindowTextW(Item(IDC_TXTMESSAGE), L"");
    SetWindowTextW(Item(IDC_LBLDAY), Widen(session_.ChosenDayWords()).c_str());
    // A save may have given a day its first note or taken its last: the marks follow.
    if (Calendar.DefDay() == session_.Table().Current().first && Calendar.NoteDays() != session_.NoteDays())
        DrawMonth();
    PlaceRing();
}

void frmMain::PlaceRing() {
    const DayEditor& day = session_.Day();
    // Hidden both when no day is chosen and when DayBoxOf finds no box for the day.
    const std::optional<DayBox> box = day.Chosen() ? DayBoxOf(Calendar, day.Day()) : std::nullopt;
    if (!box) {
        Shape1_->Hide();
        return;
    }
    const int tx = Picture1_->TwipsPerPixelX(), ty = Picture1_->TwipsPerPixelY();
    // The box is in twips, converted per axis with the picture's own twips per pixel.
    Shape1_->Show(Pixels(box->x, tx), Pixels(box->y, ty), Pixels(box->w, tx), Pixels(box->h, ty));
}

bool frmMain::LeaveDay() {
    // A day without unsaved changes is left without asking.
    if (!session_.Day().Dirty()) return true;
    const int answer = Show(session_.Day().UnsavedQuestion());
    // Yes saves and No discards; any other answer, such as Cancel, stays on the day.
    const LeaveOutcome outcome = session_.LeaveDay(answer == IDYES  ? LeaveAnswer::Save
                                                   : answer == IDNO ? LeaveAnswer::Discard
                                                                    : LeaveAnswer::Stay);
    if (outcome.failed) Show(*outcome.failed);
    // When leaving has cleared the chosen day, the screen is brought in line with it.
    if (!session_.Day().Chosen()) ShowDay();
    return outcome.leave;
}

void frmMain::lblMonth_Click(int index) {
    if (!LeaveDay()) return;
    WaitCursor wait;
    session_.ChooseMonth(index);
    ShowDay();
    DrawMonth();
}

void frmMain::Picture1_MouseDown(int button, double x, double y) {
    // The focus goes to the calendar first, so its keys work even when leaving the day is refused.
    SetFocus(Picture1_->Hwnd());
    if (!LeaveDay()) return;
    // The day is reset and shown before the hit test, so a click outside any day leaves no day
    // chosen.
    session_.Day().Reset();
    ShowDay();
    const std::optional<int> day = DayAt(Calendar, x, y, button == 1);
    if (!day) return;
    // A left click chooses the day and fills the box with kNewMessageText, all selected so typing
    // replaces it. Any other button switches the day's holiday mark.
    if (button == 1) {
        session_.ChooseDay(*day);
        ShowDay();
        HWND text = Item(IDC_TXTMESSAGE);
        SetWindowTextW(text, Widen(kNewMessageText).c_str());
        SetFocus(text);
        SendMessageW(text, EM_SETSEL, 0, -1);
    } else {
        WaitCursor wait;
        session_.SwitchHoliday(*day);
        DrawMonth();
    }
}

void frmMain::txtMessage_KeyPressEnter() {
    HWND text = Item(IDC_TXTMESSAGE);
    const std::string line = TextOf(text);
    // Said at once, the text kept in the box to be changed.
    const std::optional<Notice> misfits = session_.Day().Chosen() ? UnstorableTextNotice(line) : std::nullopt;
    if (misfits) {
        Show(*misfits);
        SetFocus(text);
        return;
    }
    // Read before Enter, so the branch below knows whether a row was replaced, which redraws the
    // whole list, or added, which appends one row.
    const std::optional<int> replaced = session_.Day().Editing();
    // When Enter refuses the line, the text stays in the box.
    if (!session_.Day().Enter(line)) return;
    if (replaced)
        ShowLines(-1);
    else
        SendMessageW(Item(IDC_LSTMESSAGE), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(line).c_str()));
    SetWindowTextW(text, L"");
    if (replaced) Hint(kMessageBoxFocusHint);
}

void frmMain::lstMessage_KeyDownDelete() {
    HWND list = Item(IDC_LSTMESSAGE);
    const auto index = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives -1 when no row is selected, and Remove decides what that index means. The
    // row leaves the list only when it leaves the day, which keeps the two in step.
    if (session_.Day().Remove(index)) SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void frmMain::cmdMesSave_Click() {
    std::optional<Notice> failed = session_.SaveDay();
    // The screen is updated before any failure box appears.
    ShowDay();  // a day whose file could not be read at first now holds its lines too
    if (failed) Show(*failed);
}

void frmMain::cmdReturn_Click() {
    if (!LeaveDay()) return;
    // The host's process and task handles are kept in members across calls. The window goes only
    // when the outcome says so.
    const ReturnOutcome outcome = ReturnToHost(hostProcess_, HostTask, MyPath());
    if (outcome.notice) Show(*outcome.notice);
    if (outcome.unload) Unload();
}

void frmMain::mnuHeader_Click() {
    ShowHeader(Hwnd(), MyIni());
}

void frmMain::mnuDeleteOld_Click() {
    FolderOnDisk folder(MyPath());
    const CleanupStart start = BeginCleanup(folder);
    // The first notice is always shown. Cleanup goes on only when it was answered Yes and
    // start.ask is set.
    if (Show(start.notice) != IDYES || !start.ask) return;
    Show(FinishCleanup(folder, host_.Today()));
}

// The saved notes of the twelve months and their holidays, into a file the user names.
void frmMain::mnuExportICalendar_Click() {
    // The buffer starts with the suggested name; the zeros after it end the string.
    std::wstring file(MAX_PATH * 4, L'\0');
    const std::wstring suggested = L"MBSchEdt.ics";
    suggested.copy(file.data(), suggested.size());
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Hwnd();
    ofn.lpstrFilter = L"iCalendar (*.ics)\0*.ics\0";
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrDefExt = L"ics";
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // The file dialog is loaded by the first export, not at every start.
    static const auto saveFileName =
        mb::win::LateBound<decltype(&GetSaveFileNameW)>(L"comdlg32.dll", "GetSaveFileNameW");
    // False on Cancel or on failure: nothing is written.
    if (!saveFileName(&ofn)) return;
    const std::string path = Narrow(file.c_str());
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    char stamp[24];
    // The UTC form yyyymmddThhmmssZ is 16 characters plus the terminator, which fits in 24.
    std::snprintf(stamp, sizeof stamp, "%04u%02u%02uT%02u%02u%02uZ", utc.wYear, utc.wMonth, utc.wDay, utc.wHour,
                  utc.wMinute, utc.wSecond);
    std::vector<std::string> unread;
    const std::vector<DayNotes> notes = NotesOfMonths(session_.Table(), MyPath(), PlatformProfile(), &unread);
    if (!unread.empty()) {
        // A calendar without a month's notes would pass for a whole one.
        std::string files;
        // Joined with CRLF and no leading separator: {"a", "b"} gives "a\r\nb".
        for (const std::string& f : unread) files += (files.empty() ? "" : "\r\n") + f;
        Show(UnreadableFileNotice(files, "iCalendar ファイルは書き出されていません。"));
        return;
    }
    const std::string text = ICalendarText(notes, HolidaysOfMonths(session_.Table()), stamp);
    if (!mb::win::WriteWholeFile(path, text)) Show(UnwritableFileNotice(path, "iCalendar ファイルは書き出されていません。"));
}

void frmMain::ShowMessageList() {
    const MonthNames& names = host_.LocaleMonthNames();
    // List mode lists the rest of this month and the next. Otherwise the list shows the month the
    // calendar shows.
    const MessageList list = IsListSwitch(arguments_)
                                 ? ListModeMessageList(MyPath(), session_.Table(), host_.Today(), names)
                                 : MonthMessageList(session_.MesIni(), Calendar.DefDay(), names);
    ShowList(Hwnd(), list);
}

bool frmMain::Unload() {
    // A second call does nothing, for example OnClose after WM_ENDSESSION.
    if (unloaded_) return true;
    if (!LeaveDay()) return false;
    if (loaded_) {
        // The write is tried again for as long as it fails and the user answers Retry. Any other
        // answer gives up, and the window still closes.
        while (std::optional<Notice> failed = session_.WriteMarks())
            if (Show(*failed) != IDRETRY) break;
    }
    unloaded_ = true;
    Destroy();
    return true;
}

void frmMain::OnCommand(int id, int code, HWND) {
    // Any command may have moved the focus; the posted check runs after it.
    PostFocusCheck();
    // The twelve month ids are consecutive, so IDC_LBLMONTH + 7 is month index 7.
    if (id >= IDC_LBLMONTH && id < IDC_LBLMONTH + kMonthCount) {
        if (code == STN_CLICKED) lblMonth_Click(id - IDC_LBLMONTH);
        return;
    }
    switch (id) {
        case IDOK:  // Enter, from the message loop's dialog keys
            if (GetFocus() == Item(IDC_TXTMESSAGE)) txtMessage_KeyPressEnter();
            break;
        case IDCANCEL:  // Esc
            if (GetFocus() == Item(IDC_TXTMESSAGE)) txtMessage_CancelEdit();
            break;
        case IDC_TXTMESSAGE:
            if (code == EN_SETFOCUS) Hint(session_.Day().Editing() ? kMessageReplaceHint : kMessageBoxFocusHint);
            break;
        case IDC_LSTMESSAGE:
            // Taking the focus selects the first row, if there is one, and losing it clears the
            // selection. The Delete key and a double click then act on the row picked while the
            // list has the focus.
            if (code == LBN_SETFOCUS && SendMessageW(Item(id), LB_GETCOUNT, 0, 0) > 0)
                SendMessageW(Item(id), LB_SETCURSEL, 0, 0);
            else if (code == LBN_KILLFOCUS)
                SendMessageW(Item(id), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            else if (code == LBN_DBLCLK)
                lstMessage_Edit();
            break;
        case IDC_CMDMESSAVE:
            if (code == BN_CLICKED) cmdMesSave_Click();
            break;
        case IDC_CMDRETURN:
            if (code == BN_CLICKED) cmdReturn_Click();
            break;
        case IDC_CMDEXIT:
            if (code == BN_CLICKED) Unload();
            break;
        // Menu commands come with code 0, so they are not checked for BN_CLICKED.
        case IDM_RETURN:
            cmdReturn_Click();
            break;
        case IDM_EXIT:
            Unload();
            break;
        case IDM_HEADER:
            mnuHeader_Click();
            break;
        case IDM_LIST:
            ShowMessageList();
            break;
        case IDM_DELETEOLD:
            mnuDeleteOld_Click();
            break;
        case IDM_EXPORTICS:
            mnuExportICalendar_Click();
            break;
    }
}

HBRUSH frmMain::OnCtlColorStatic(HDC dc, HWND control) {
    const int id = GetDlgCtrlID(control);
    // Only the month labels get these colours; every other static keeps its defaults.
    if (id < IDC_LBLMONTH || id >= IDC_LBLMONTH + kMonthCount) return nullptr;
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkColor(dc, GetSysColor(COLOR_ACTIVECAPTION));
    // A system brush, so nothing has to free it.
    return GetSysColorBrush(COLOR_ACTIVECAPTION);
}

// Windows ends the session (shut-down, log-off, restart): what the close would store is
// stored now, with no box that would hold the session up.
void frmMain::SessionEnding() {
    // The same guard as OnLayout: nothing is stored before loading has finished or after
    // unloading.
    if (!loaded_ || unloaded_) return;
    session_.SaveAtSessionEnd();
}

std::optional<LRESULT> frmMain::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_QUERYENDSESSION:
            SessionEnding();
            // The state is stored as early as the query, and TRUE lets the session end.
            return TRUE;
        case WM_ENDSESSION:
            // A nonzero wp means the session really ends. Setting unloaded_ makes a later Unload
            // do nothing more.
            if (wp) {
                SessionEnding();
                unloaded_ = true;
                Destroy();
            }
            return 0;
        case WM_ACTIVATE:
            return OnActivate(wp);
        case WM_PARENTNOTIFY:  // a click on a control may have moved the focus
            PostFocusCheck();
            return std::nullopt;
        case kFocusCheck:
            CheckFocus();
            return 0;
        case WM_VKEYTOITEM:
            // -1 leaves every other key, and other lists, to the list box's default handling.
            if (LOWORD(wp) != VK_DELETE || reinterpret_cast<HWND>(lp) != Item(IDC_LSTMESSAGE)) return -1;
            lstMessage_KeyDownDelete();
            return -2;  // handled: the list does nothing more with the key
        case WM_SETCURSOR: {
            // Every mouse move over the window or a child passes here first: the hints.
            const auto over = reinterpret_cast<HWND>(wp);
            // HIWORD(lp) is the mouse message that caused WM_SETCURSOR. The main window's own
            // client area clears the hint.
            if (HIWORD(lp) == WM_MOUSEMOVE) {
                if (over == Hwnd() && LOWORD(lp) == HTCLIENT)
                    Hint("");
                else if (Picture1_ && over == Picture1_->Hwnd())
                    Hint(kPictureHint);
                else if (over == Item(IDC_TXTMESSAGE))
                    Hint(kMessageBoxHint);
                else if (over == Item(IDC_LSTMESSAGE))
                    Hint(kMessageListHint);
            }
            if (over != Hwnd()) return FALSE;  // the child sets its own pointer
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void frmMain::Hint(std::string_view text) {
    std::wstring wide = Widen(text);
    // The same text is not set again, so mouse moves do not rewrite the label each time.
    if (wide == hint_) return;
    hint_ = std::move(wide);
    SetWindowTextW(Item(IDC_LABEL1), hint_.c_str());
}

int frmMain::Show(const Notice& notice) const {
    // The box is owned by the window only while it is visible; during start-up and in list mode it
    // has no owner.
    return ShowNotice(IsWindowVisible(Hwnd()) ? Hwnd() : nullptr, notice);
}

}  // namespace mb::schedit::win
