/*
 * Runs the timer's property window: a form built from a table of controls that edits the list of
 * times, each row's actions and weekdays, and the daily showing of today's notes. Clicks and keys
 * reach it through OnCommand, OnMessage and the subclassed controls' ControlProc and
 * OnControlMessage. Each handler runs under Guarded, passes the event to model_, and shows the
 * returned Reply or reloads the controls from the model through ShowState. ListBoxTimeList keeps
 * its rows and the owner-drawn list box index for index in step, and DrawRow paints each row's
 * tick from the item data. Closing only hides the window, so the rows stay for the timer.
 */
#include "frmProperty.h"

#include "frmInput.h"
#include "logic/day_rules.h"
#include "logic/property_texts.h"
#include "text/wide.h"
#include "timer_resources.h"
#include "win/late_bound.h"
#include "win/message_box.h"

#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

namespace mb::timer {

namespace {

// The common controls are loaded with the dialog, not at the program's start.
void InitCommonControlsOnce() {
    // The lambda runs only on the first call, as a function-local static; its result is kept just
    // so the call happens once.
    static const bool done = [] {
        const auto init = win::LateBound<decltype(&InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx");
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};  // the status bar and tips
        return init(&icc) != FALSE;
    }();
    (void)done;
}

// Each wrapper here looks its function up on its first call and keeps it in a static, so later
// calls reuse that binding.
BOOL Subclass(HWND h, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data) {
    static const auto set = win::LateBound<decltype(&SetWindowSubclass)>(L"comctl32.dll", "SetWindowSubclass");
    return set(h, proc, id, data);
}

BOOL Unsubclass(HWND h, SUBCLASSPROC proc, UINT_PTR id) {
    static const auto remove = win::LateBound<decltype(&RemoveWindowSubclass)>(L"comctl32.dll", "RemoveWindowSubclass");
    return remove(h, proc, id);
}

// Passes a message on to the control's default handling. ControlProc uses it for anything
// OnControlMessage leaves alone.
LRESULT DefSubclass(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    static const auto def = win::LateBound<decltype(&DefSubclassProc)>(L"comctl32.dll", "DefSubclassProc");
    return def(h, msg, wp, lp);
}

// Returns FALSE both when the user cancels and when the dialog fails; SoundFile treats both as "no
// file".
BOOL OpenFileDialog(OPENFILENAMEW* ofn) {
    static const auto open = win::LateBound<decltype(&GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    return open(ofn);
}

// Posted on activation, so that the work of Form_Activate (and its box) runs after it.
constexpr UINT kActivated = WM_APP + 1;

// Indices into kFonts, named by the font field of the ControlSpec entries.
constexpr int kPlainFont = 0, kBoldFont = 1, kLabel8Font = 2;
constexpr win::FontSpec kFonts[] = {
    {L"ＭＳ Ｐゴシック", 9}, {L"ＭＳ Ｐゴシック", 9, true}, {L"ＭＳ Ｐゴシック", 9.75, true}};

constexpr COLORREF kTxtAddText = RGB(255, 255, 255);
constexpr COLORREF kTxtAddBack = RGB(0, 0, 64);
// Twips are converted to pixels by Px wherever a size is applied, as in OnLayout and
// PlaceStatusBar.
constexpr int kRowHeight = 240;      // twips
constexpr int kStatusHeight = 315;   // twips
constexpr int kClientWidth = 3990;   // twips
// The status bar's first place is derived from this: 5835 − 315 = 5520 twips from the top.
constexpr int kClientHeight = 5835;  // twips, with the rows of day boxes and of today's notes

constexpr DWORD kEdit = WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
// Set by the window from the model only, so that showing a row raises no click.
constexpr DWORD kCheck = WS_TABSTOP | BS_CHECKBOX;

// In tab order. The series boxes get their texts from the model's defaults.
constexpr win::ControlSpec kControls[] = {
    {L"BUTTON", L"初期化(&I)", 90, 210, 1095, 405, kButton, IDC_CMDINIT},
    {L"STATIC", L"時刻の追加(&T)", 2010, 1470, 1755, 285, SS_CENTER, IDC_LABEL6},
    {L"EDIT", L"", 2010, 1740, 1755, 300, kEdit, IDC_TXTADD, kBoldFont, WS_EX_CLIENTEDGE},
    {L"BUTTON", L"すべて選択(&O)", 2010, 2100, 1785, 345, kButton, IDC_CMDSELECTALL},
    {L"BUTTON", L"選択のクリア(&C)", 2010, 2490, 1785, 375, kButton, IDC_CMDCLEAR},
    {L"STATIC", L"Time&List", 150, 660, 1695, 255, 0, IDC_LABEL7},
    {L"LISTBOX", L"", 120, 870, 1755, 2370,
     WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, IDC_LSTTIME,
     kPlainFont, WS_EX_CLIENTEDGE},
    {L"EDIT", L"", 1380, 240, 345, 345, kEdit, IDC_TXTSTART0, kPlainFont, WS_EX_CLIENTEDGE},
    {L"EDIT", L"", 1890, 240, 315, 345, kEdit, IDC_TXTSTART1, kPlainFont, WS_EX_CLIENTEDGE},
    {L"EDIT", L"", 2670, 240, 435, 345, kEdit, IDC_TXTDEVID, kPlainFont, WS_EX_CLIENTEDGE},
    {L"STATIC", L"選択値の変更(&E)", 2010, 870, 1725, 285, SS_CENTER, IDC_LABEL4},
    {L"EDIT", L"", 2010, 1140, 1725, 270, kEdit, IDC_TEXT1, kPlainFont, WS_EX_CLIENTEDGE},
    {L"BUTTON", L"設定(&S)", 2010, 2910, 1785, 375, kButton, IDC_CMDEXIT},
    {L"STATIC", L"：", 1740, 300, 135, 315, SS_NOPREFIX, IDC_LABEL1},
    {L"STATIC", L"から", 2220, 300, 435, 315, SS_NOPREFIX, IDC_LABEL2},
    {L"STATIC", L"分毎　）", 3120, 300, 675, 345, SS_NOPREFIX, IDC_LABEL3},
    {L"STATIC", L"(", 1200, 270, 195, 375, SS_NOPREFIX, IDC_LABEL5},
    {L"BUTTON", L"壁紙変更", 120, 3420, 1185, 255, kCheck, IDC_CHKEXEC0},
    {L"BUTTON", L"伝言表示", 1350, 3420, 1215, 255, kCheck, IDC_CHKEXEC1},
    {L"BUTTON", L"アラーム", 2610, 3420, 1155, 255, kCheck, IDC_CHKEXEC2},
    // The days the current row is for, below its actions.
    {L"BUTTON", L"日", 120, 3720, 540, 255, kCheck, IDC_CHKDAY1},
    {L"BUTTON", L"月", 660, 3720, 540, 255, kCheck, IDC_CHKDAY1 + 1},
    {L"BUTTON", L"火", 1200, 3720, 540, 255, kCheck, IDC_CHKDAY1 + 2},
    {L"BUTTON", L"水", 1740, 3720, 540, 255, kCheck, IDC_CHKDAY1 + 3},
    {L"BUTTON", L"木", 2280, 3720, 540, 255, kCheck, IDC_CHKDAY1 + 4},
    {L"BUTTON", L"金", 2820, 3720, 540, 255, kCheck, IDC_CHKDAY1 + 5},
    {L"BUTTON", L"土", 3360, 3720, 540, 255, kCheck, IDC_CHKDAY1 + 6},
    {L"BUTTON", L"休日は除く", 120, 3990, 1800, 255, kCheck, IDC_CHKDAYSOFF},
    {L"BUTTON", L"&WallPaper", 120, 4680, 1215, 315, kButton, IDC_CMDALLSET0},
    {L"BUTTON", L"&Message", 1350, 4680, 1215, 315, kButton, IDC_CMDALLSET1},
    {L"BUTTON", L"&Alarm", 2580, 4680, 1215, 315, kButton, IDC_CMDALLSET2},
    {L"STATIC", L"すべての時刻に設定", 540, 4410, 2865, 225, SS_CENTER | SS_NOPREFIX, IDC_LABEL8, kLabel8Font},
    // MBSchEdt's notes of today, once a day at this time.
    {L"BUTTON", L"今日の予定を表示", 120, 5160, 2070, 255, WS_TABSTOP | BS_AUTOCHECKBOX, IDC_CHKTODAY},
    {L"EDIT", L"", 2250, 5130, 705, 300, kEdit, IDC_TXTTODAY, kPlainFont, WS_EX_CLIENTEDGE},
    // Kept at the bottom, full width, by PlaceStatusBar.
    {STATUSCLASSNAMEW, L"", 0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight,
     SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, IDC_STBMES},
    {L"STATIC", L"", 90, 630, 3810, 30, SS_ETCHEDHORZ, IDC_LINE1A},
    {L"STATIC", L"", 90, 3330, 3810, 30, SS_ETCHEDHORZ, IDC_LINE1B},
    {L"STATIC", L"", 90, 5070, 3810, 30, SS_ETCHEDHORZ, IDC_LINE1C},
};

// Built once as a static, so the FormSpec that refers to kControls and kFonts outlives every
// window created from it.
const win::FormSpec& Spec() {
    static const win::FormSpec spec{
        {L"MBTimer.frmProperty", IDI_ENABLED, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
        L"MBTimer[プロパティ]",
        WS_OVERLAPPEDWINDOW,
        0,
        kClientWidth,
        kClientHeight,
        kControls,
        kFonts,
    };
    return spec;
}

// The controls whose events the dialog takes from the control itself.
constexpr int kSubclassed[] = {IDC_TXTADD,   IDC_TEXT1,      IDC_LSTTIME,    IDC_CHKEXEC0,  IDC_CHKEXEC1,
                               IDC_CHKEXEC2, IDC_CMDALLSET0, IDC_CMDALLSET1, IDC_CMDALLSET2};

// The index of chkExec or cmdAllSet, if `id` is one of them.
std::optional<int> ActionOf(int id) {
    // Relies on each set of three ids being consecutive: IDC_CHKEXEC0 + 2 gives 2. Both sets map
    // to 0..2, so a caller that must tell them apart checks the id range again, as OnCommand does.
    if (id >= IDC_CHKEXEC0 && id <= IDC_CHKEXEC2) return id - IDC_CHKEXEC0;
    if (id >= IDC_CMDALLSET0 && id <= IDC_CMDALLSET2) return id - IDC_CMDALLSET0;
    return std::nullopt;
}

// A row's check box: a square at its left end.
RECT BoxOf(const RECT& row) {
    // The box is as wide as the row is high, less its insets: a row {0, 0, 200, 16} gives {2, 1,
    // 16, 15}. DrawRow starts the text at 20, and lstTime_MouseDown counts a hit when x < 16.
    const int h = row.bottom - row.top;
    return {row.left + 2, row.top + 1, row.left + h, row.bottom - 1};
}

// Information, and any value the switch does not list, fall through to the information icon.
UINT IconStyle(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Exclamation:
            return MB_ICONEXCLAMATION;
        case BoxIcon::Stop:
            return MB_ICONSTOP;
        case BoxIcon::Information:
            break;
    }
    return MB_ICONINFORMATION;
}

// Sets a flag for one scope, however it is left.
class Raised {
public:
    // The destructor sets the flag to false rather than to its earlier value, so the flag is false
    // after any exit from the scope, including an exception.
    explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
    ~Raised() { flag_ = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
};

// Passed by address to the enumeration callback. It can live on the caller's stack because
// EnumThreadWindows returns only after the last callback.
struct PromptWindows {
    HWND owner;
    HWND tooltip;
};

// Closes each visible window that the dialog owns, except its tooltip. It posts WM_CLOSE, so the
// windows close once the message loop runs, after ClosePrompt has returned. Returns TRUE so that
// every window of the thread is visited.
BOOL CALLBACK CloseOwnedPrompt(HWND h, LPARAM p) {
    const auto* w = reinterpret_cast<const PromptWindows*>(p);
    if (h != w->tooltip && GetWindow(h, GW_OWNER) == w->owner && IsWindowVisible(h)) PostMessageW(h, WM_CLOSE, 0, 0);
    return TRUE;
}

}  // namespace

// Attaches the box and refills it from rows_ in order, so a new window shows the rows already
// kept. Each row's tag and tick are packed into the item data, which DrawRow reads.
void ListBoxTimeList::Show(HWND list) {
    list_ = list;
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    for (int row = 0; row < rows_.Count(); ++row)
        Insert(row, rows_.Text(row), PackRowData(rows_.Tag(row), rows_.Checked(row)));
}

// With no box attached, only rows_ changes. A failed insert throws instead of returning, so a
// caller such as AddRow stops before changing rows_.
void ListBoxTimeList::Insert(int at, const std::string& text, long long data) {
    if (!list_) return;
    LRESULT row = SendMessageW(list_, LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(Widen(text).c_str()));
    if (row == LB_ERR || row == LB_ERRSPACE) throw std::bad_alloc();
    SendMessageW(list_, LB_SETITEMDATA, row, static_cast<LPARAM>(data));
}

// Empties the model's rows and the box together, so that both stay empty.
void ListBoxTimeList::ClearRows() {
    rows_.Clear();
    if (list_) SendMessageW(list_, LB_RESETCONTENT, 0, 0);
}

// Row i of rows_ is item i of the box; SetRowChecked and RemoveRow use one index for both. So
// InsertPosition must give the same place that rows_.Add gives.
int ListBoxTimeList::AddRow(const std::string& text, int tag, bool checked) {
    // Placed by us rather than by the control's own sorting, which follows the
    // locale: the tick's scan needs plain character-code order. The box first, so
    // that a box without room leaves both as they were.
    Insert(InsertPosition(rows_, text), text, PackRowData(tag, checked));
    return rows_.Add(text, tag, checked);
}

// Updates the packed item data, since DrawRow reads the tick from it rather than from rows_. It
// then invalidates only that item's rectangle. For a row outside the box, LB_GETITEMRECT fails and
// nothing is repainted.
void ListBoxTimeList::SetRowChecked(int row, bool checked) {
    rows_.SetChecked(row, checked);
    if (!list_) return;
    SendMessageW(list_, LB_SETITEMDATA, row, static_cast<LPARAM>(PackRowData(rows_.Tag(row), checked)));
    RECT r;
    if (SendMessageW(list_, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r)) != LB_ERR)
        InvalidateRect(list_, &r, TRUE);
}

// Removes the same index from the model and the box, keeping their rows in step.
void ListBoxTimeList::RemoveRow(int row) {
    rows_.Remove(row);
    if (list_) SendMessageW(list_, LB_DELETESTRING, row, 0);
}

// list_ is the main module's lstTime, which outlives this window. The steps run in order: the
// common controls, then the window and its controls, the list's rows, the series boxes' default
// texts and the saved notes-of-today setting. Subclassing and tips come last, once every control
// exists.
frmProperty::frmProperty(mMain& main, PropertyHost& host)
    : main_(main),
      host_(host),
      list_(main.lstTime),
      model_(list_, main.tables),
      txtAddBrush_(CreateSolidBrush(kTxtAddBack)) {
    // Must come before CreateForm: the status bar's window class belongs to the common controls.
    InitCommonControlsOnce();
    CreateForm(Spec(), true);
    list_.Show(Control(IDC_LSTTIME));
    SetWindowTextW(Control(IDC_TXTSTART0), Widen(kStartHourText).c_str());
    SetWindowTextW(Control(IDC_TXTSTART1), Widen(kStartMinuteText).c_str());
    SetWindowTextW(Control(IDC_TXTDEVID), Widen(kIntervalText).c_str());
    const NotesTodayInput today = ReadNotesTodayInput(main_.TimerIni);
    CheckDlgButton(Hwnd(), IDC_CHKTODAY, today.on ? BST_CHECKED : BST_UNCHECKED);
    SetWindowTextW(Control(IDC_TXTTODAY), Widen(today.time).c_str());
    int whole = -1;
    // One part whose right edge is −1 stretches to the bar's right end.
    SendMessageW(Control(IDC_STBMES), SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&whole));  // the one panel "mes"
    // The dialog's address is the reference data that ControlProc casts back. This is why the
    // destructor destroys the window first.
    for (int id : kSubclassed)
        Subclass(Control(id), ControlProc, static_cast<UINT_PTR>(id), reinterpret_cast<DWORD_PTR>(this));
    AddTooltips();
}

// The window goes while the members its controls' handlers use are still there.
frmProperty::~frmProperty() {
    Destroy();
}

void frmProperty::AddTooltips() {
    // A popup owned by the dialog. CloseOwnedPrompt skips it by handle so that it is not closed
    // with a prompt.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Hwnd(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!tooltip_) return;  // the dialog works without its tips
    const struct {
        int id;
        const wchar_t* text;
    } tips[] = {{IDC_TXTADD, L"[Return]で追加"}, {IDC_LSTTIME, L"[Del]で項目を削除"}, {IDC_TEXT1, L"[Retrun]で確定"}};
    for (const auto& tip : tips) {
        TOOLINFOW ti{};
        ti.cbSize = sizeof ti;
        // TTF_IDISHWND makes uId the control's handle, so the tip covers the whole control.
        // TTF_SUBCLASS lets the tooltip watch the control's mouse messages itself.
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = Hwnd();
        ti.uId = reinterpret_cast<UINT_PTR>(Control(tip.id));
        ti.lpszText = const_cast<wchar_t*>(tip.text);
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

// A minimised window is restored; otherwise it is only shown.
void frmProperty::ShowModeless() {
    ShowWindow(Hwnd(), IsIconic(Hwnd()) ? SW_RESTORE : SW_SHOW);
    // While a prompt is open, the prompt comes to the front.
    SetForegroundWindow(GetLastActivePopup(Hwnd()));
}

// The flag is set before anything closes. Once the posted WM_CLOSE ends the current prompt, Tell,
// MessageInput and SoundFile then open no further one while model_.chkExec_Click finishes.
void frmProperty::ClosePrompt() {
    promptsClosed_ = true;
    PromptWindows w{Hwnd(), tooltip_};
    EnumThreadWindows(GetCurrentThreadId(), CloseOwnedPrompt, reinterpret_cast<LPARAM>(&w));
}

// Any exception of any type is caught and reported to host_.Failed under the procedure's name.
// Steps after the throw, such as a ShowState, do not run, so the controls keep what was last
// shown.
template <typename F>
void frmProperty::Guarded(std::string_view procedure, F&& f) {
    try {
        f();
    } catch (...) {
        host_.Failed(procedure);
    }
}

// Allows one extra character for the terminating NUL. The text is then cut to the count actually
// copied, which may be shorter than the length first reported.
std::string frmProperty::TextOfControl(int id) const {
    HWND h = Control(id);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

// The order is start hour, start minute, interval, matching the three series boxes.
SeriesInput frmProperty::SeriesBoxes() const {
    return {TextOfControl(IDC_TXTSTART0), TextOfControl(IDC_TXTSTART1), TextOfControl(IDC_TXTDEVID)};
}

// Selection −1 clears the list's selection when there is no current row. Both loops rely on
// consecutive ids, with IDC_CHKDAY1 as 日 (w = 1) through 土 (w = 7). If the rules hold
// SkipWeekdayBit(2), 月 is unticked. Day boxes are disabled while no row is current.
void frmProperty::ShowState() {
    const auto row = model_.CurrentRow();
    SendMessageW(Control(IDC_LSTTIME), LB_SETCURSEL, row ? *row : -1, 0);
    for (int i = 0; i < 3; ++i)
        SendMessageW(Control(IDC_CHKEXEC0 + i), BM_SETCHECK, model_.Checks()[i] ? BST_CHECKED : BST_UNCHECKED, 0);
    // A weekday box is ticked unless the row skips that day.
    const std::int16_t rules = model_.DayRules();
    for (int w = 1; w <= 7; ++w) {
        HWND box = Control(IDC_CHKDAY1 + w - 1);
        SendMessageW(box, BM_SETCHECK, (rules & SkipWeekdayBit(w)) ? BST_UNCHECKED : BST_CHECKED, 0);
        EnableWindow(box, row.has_value());
    }
    SendMessageW(Control(IDC_CHKDAYSOFF), BM_SETCHECK, (rules & kSkipDaysOff) ? BST_CHECKED : BST_UNCHECKED, 0);
    EnableWindow(Control(IDC_CHKDAYSOFF), row.has_value());
    ShowHint();
}

// The status bar is only sent text that differs from what it shows, so frequent mouse moves do not
// repaint it each time.
void frmProperty::ShowHint() {
    std::wstring status = Widen(model_.StatusText());
    if (status != statusShown_) {
        SendMessageW(Control(IDC_STBMES), SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(status.c_str()));
        statusShown_ = std::move(status);
    }
}

// The state is shown first, then Text1 is filled and fully selected so typing replaces it. The box
// comes next, and focus is set last.
void frmProperty::Show(const Reply& reply) {
    ShowState();
    if (reply.text1) {
        HWND text1 = Control(IDC_TEXT1);
        SetWindowTextW(text1, Widen(*reply.text1).c_str());
        SendMessageW(text1, EM_SETSEL, 0, -1);
    }
    if (reply.clearTxtAdd) SetWindowTextW(Control(IDC_TXTADD), L"");
    if (reply.box) ShowBox(*reply.box);
    if (reply.focus == Focus::txtAdd) SetFocus(Control(IDC_TXTADD));
    if (reply.focus == Focus::Text1) SetFocus(Control(IDC_TEXT1));
}

void frmProperty::ShowBox(const Notice& box) {
    win::ShowMessageBox(Hwnd(), box.text, box.title, MB_OK | IconStyle(box.icon));
}

// Runs from the posted kActivated message, and does nothing while the window is hidden.
void frmProperty::Form_Activate() {
    if (!IsWindowVisible(Hwnd())) return;
    Guarded("Form_Activate", [&] { Show(model_.Form_Activate(SeriesBoxes())); });
}

// prompting_ is true only inside the inner scope, so it is false again before ShowState.
// promptsClosed_ is reset so this click's prompts may open. host_.PromptClosed lies outside
// Guarded, so it is called after a failure too.
void frmProperty::chkExec_Click(int index) {
    Guarded("chkExec_Click", [&] {
        {
            const Raised open(prompting_);
            promptsClosed_ = false;
            model_.chkExec_Click(index, *this);
        }
        ShowState();
    });
    host_.PromptClosed();
}

// The notes-of-today input is read from its two controls and passed for saving. Only a successful
// save hides the window, which keeps the rows.
void frmProperty::cmdExit_Click() {
    Guarded("cmdExit_Click", [&] {
        const NotesTodayInput today{IsDlgButtonChecked(Hwnd(), IDC_CHKTODAY) == BST_CHECKED,
                                    TextOfControl(IDC_TXTTODAY)};
        const SaveOutcome outcome = model_.cmdExit_Click(main_.TimerIni, main_.timeSetRead, &today);
        ShowState();
        if (outcome.saved) {
            host_.Saved(outcome);
            ShowWindow(Hwnd(), SW_HIDE);
        } else if (outcome.box) {
            // The schedule keeps running as it is; the user may try again.
            ShowBox(*outcome.box);
        }
    });
}

// After ClosePrompt, notices are dropped for the rest of the current click.
void frmProperty::Tell(const Notice& box) {
    if (!promptsClosed_) ShowBox(box);
}

// Returns nothing once prompts are closed. Otherwise the input opens offset down and right from
// the dialog's top-left corner by kMessageInputOffsetTwips.
std::optional<std::string> frmProperty::MessageInput(const MessageInputRequest& request) {
    if (promptsClosed_) return std::nullopt;
    RECT r;
    GetWindowRect(Hwnd(), &r);
    const int offset = Px(kMessageInputOffsetTwips);
    return ShowInput(Hwnd(), request, {r.left + offset, r.top + offset});
}

// For "Wave|*.wav" the text becomes "Wave\0*.wav\0", and the string's own terminator gives the
// final NUL. The file buffer holds at least 32768 zeroed characters, so the initial name stays
// NUL-ended. The result is read up to the first NUL.
std::optional<std::string> frmProperty::SoundFile(const SoundFileRequest& request) {
    if (promptsClosed_) return std::nullopt;
    // "description|pattern" as pairs of NUL-ended texts, the last pair followed by one more NUL.
    std::wstring filter = Widen(request.filter) + L'|';
    for (wchar_t& c : filter)
        if (c == L'|') c = L'\0';
    const std::wstring initial = Widen(request.initialFile);
    std::wstring file(std::max<size_t>(32768, initial.size() + 1), L'\0');
    initial.copy(file.data(), initial.size());
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Hwnd();
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!OpenFileDialog(&ofn)) return std::nullopt;
    return Narrow(file.c_str());
}

// itemID is −1 when the empty list has the focus; nothing is drawn then, not even a focus
// rectangle. The tick comes from the item data, the text from list_.
void frmProperty::DrawRow(const DRAWITEMSTRUCT& item) const {
    if (item.itemID == static_cast<UINT>(-1)) return;
    const bool selected = item.itemState & ODS_SELECTED;
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    RECT box = BoxOf(item.rcItem);
    UINT state = DFCS_BUTTONCHECK | DFCS_FLAT;
    if (CheckedInRowData(static_cast<long long>(item.itemData))) state |= DFCS_CHECKED;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    std::wstring text = Widen(list_.Text(static_cast<int>(item.itemID)));
    RECT t = item.rcItem;
    t.left = box.right + 4;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

// Sets the row height in pixels again after layout; WM_MEASUREITEM gives the same height when the
// list is created.
void frmProperty::OnLayout() {
    SendMessageW(Control(IDC_LSTTIME), LB_SETITEMHEIGHT, 0, Px(kRowHeight));
    PlaceStatusBar();
}

// The size given is not used; PlaceStatusBar reads the client rectangle itself.
void frmProperty::OnSize(int, int) {
    PlaceStatusBar();
}

// The controls keep their places when the window is resized; the status bar keeps to the bottom.
void frmProperty::PlaceStatusBar() {
    HWND bar = Control(IDC_STBMES);
    // The bar may not exist yet when a layout arrives during creation.
    if (!bar) return;
    RECT client;
    GetClientRect(Hwnd(), &client);
    const int h = Px(kStatusHeight);
    SetWindowPos(bar, nullptr, 0, client.bottom - h, client.right, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The list must outlive the window's closing: the timer keeps reading it. Nothing is saved.
void frmProperty::OnClose() {
    // The window is only hidden, so every control and row stays for the next ShowModeless.
    ShowWindow(Hwnd(), SW_HIDE);
}

// Action ids are handled first, then day boxes, then the rest. Because kCheck boxes do not toggle
// on their own, each click changes the model and ShowState redraws the box.
void frmProperty::OnCommand(int id, int code, HWND) {
    if (const auto action = ActionOf(id); action && code == BN_CLICKED) {
        if (id >= IDC_CHKEXEC0 && id <= IDC_CHKEXEC2) {
            chkExec_Click(*action);
        } else {
            Guarded("cmdAllSet_Click", [&] {
                model_.cmdAllSet_Click(*action);
                ShowState();
            });
        }
        return;
    }
    // Maps the seven ids to weekdays 1..7: 火 is IDC_CHKDAY1 + 2, giving 3.
    if (code == BN_CLICKED && ((id >= IDC_CHKDAY1 && id < IDC_CHKDAY1 + 7) || id == IDC_CHKDAYSOFF)) {
        Guarded("chkDay_Click", [&] {
            if (id == IDC_CHKDAYSOFF) model_.chkDaysOff_Click();
            else model_.chkDay_Click(id - IDC_CHKDAY1 + 1);
            ShowState();
        });
        return;
    }
    switch (id) {
        case IDC_CMDINIT:
            if (code == BN_CLICKED) Guarded("cmdInit_Click", [&] { Show(model_.cmdInit_Click(SeriesBoxes())); });
            break;
        case IDC_CMDSELECTALL:
            if (code == BN_CLICKED)
                Guarded("cmdSelectAll_Click", [&] {
                    model_.cmdSelectAll_Click();
                    ShowState();
                });
            break;
        case IDC_CMDCLEAR:
            if (code == BN_CLICKED)
                Guarded("cmdClear_Click", [&] {
                    model_.cmdClear_Click();
                    ShowState();
                });
            break;
        case IDC_CMDEXIT:
            if (code == BN_CLICKED) cmdExit_Click();
            break;
        case IDC_LSTTIME:
            // LBN_SELCHANGE arrives because the list has LBS_NOTIFY. Here the second argument is
            // false, while a hit on a box or Space passes true.
            if (code == LBN_SELCHANGE)
                Guarded("lstTime_Click", [&] {
                    const int row = static_cast<int>(SendMessageW(Control(IDC_LSTTIME), LB_GETCURSEL, 0, 0));
                    Show(model_.lstTime_Click(row, false));
                });
            break;
        case IDOK: {
            // Enter with a button in focus presses it (txtAdd and Text1 take their Enter themselves).
            HWND focus = GetFocus();
            // Only push buttons answer DLGC_UNDEFPUSHBUTTON, and focus outside the dialog is
            // ignored.
            if (IsChild(Hwnd(), focus) && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
                SendMessageW(focus, BM_CLICK, 0, 0);
            break;
        }
    }
}

// LB_ITEMFROMPOINT puts the nearest row in the low word and 1 in the high word when the point is
// past the items. The row toggles only if the point lies inside the row and left of its box's
// right edge.
void frmProperty::lstTime_MouseDown(LPARAM at) {
    HWND list = Control(IDC_LSTTIME);
    const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, at);
    if (HIWORD(hit)) return;  // below the last row
    const int row = LOWORD(hit);
    RECT r;
    if (SendMessageW(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r)) == LB_ERR) return;
    const POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    const RECT box = BoxOf(r);
    if (PtInRect(&r, p) && p.x < box.right) Guarded("lstTime_Click", [&] { Show(model_.lstTime_Click(row, true)); });
}

std::optional<LRESULT> frmProperty::OnControlMessage(HWND control, int id, UINT msg, WPARAM wp, LPARAM lp) {
    // Mouse moves over actions only update the hint. Returning nothing lets the control still
    // handle every message.
    if (const auto action = ActionOf(id)) {
        if (msg == WM_MOUSEMOVE)
            Guarded("MouseMove", [&] {
                model_.MouseOverAction(*action);
                ShowHint();
            });
        return std::nullopt;
    }
    switch (id) {
        case IDC_TXTADD:
        case IDC_TEXT1:
            // Enter is the edit's own, not the window's default button; its character is consumed.
            if (msg == WM_GETDLGCODE) {
                const auto* m = reinterpret_cast<const MSG*>(lp);
                const LRESULT code = DefSubclass(control, msg, wp, lp);
                // The MSG pointer may be null, so it is checked first. For Return keydown,
                // DLGC_WANTMESSAGE makes the dialog manager hand the key to the edit rather than
                // press a button.
                return m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN ? code | DLGC_WANTMESSAGE : code;
            }
            // Only Return ('\r') runs the handler; '\n', as from Ctrl+Enter, is swallowed too.
            // Returning 0 keeps either character out of the edit.
            if (msg == WM_CHAR && (wp == L'\r' || wp == L'\n')) {
                if (wp == L'\r') {
                    const std::string text = TextOfControl(id);
                    if (id == IDC_TXTADD)
                        Guarded("txtAdd_KeyPress", [&] { Show(model_.txtAdd_Enter(text)); });
                    else
                        Guarded("Text1_KeyPress", [&] { Show(model_.Text1_Enter(text)); });
                }
                return 0;
            }
            break;
        case IDC_LSTTIME:
            switch (msg) {
                case WM_KEYUP:
                    if (wp == VK_DELETE) {
                        // Delete acts on key up; the model works out which row to delete.
                        Guarded("lstTime_KeyUp", [&] { Show(model_.lstTime_Delete()); });
                        return 0;
                    }
                    break;
                case WM_KEYDOWN:
                    if (wp == VK_SPACE) {
                        // Space toggles the selected row through the same call as a hit on its
                        // box.
                        const int row = static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0));
                        Guarded("lstTime_Click", [&] { Show(model_.lstTime_Click(row, true)); });
                        return 0;
                    }
                    break;
                case WM_CHAR:
                    if (wp == L' ') return 0;  // the space toggles; it does not search
                    break;
                case WM_LBUTTONDOWN:
                case WM_LBUTTONDBLCLK: {
                    // The row is selected (and made current) first; a hit on its box then toggles it.
                    const LRESULT r = DefSubclass(control, msg, wp, lp);
                    lstTime_MouseDown(lp);
                    return r;
                }
            }
            break;
    }
    return std::nullopt;
}

// WM_NCDESTROY is a window's last message, so the subclass is removed then, before the control
// goes. self is the dialog's address given at subclassing.
LRESULT CALLBACK frmProperty::ControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self) {
    if (msg == WM_NCDESTROY) {
        Unsubclass(h, ControlProc, id);
        return DefSubclass(h, msg, wp, lp);
    }
    if (auto handled = reinterpret_cast<frmProperty*>(self)->OnControlMessage(h, static_cast<int>(id), msg, wp, lp))
        return *handled;
    return DefSubclass(h, msg, wp, lp);
}

// Only the time list is owner-drawn, so measure and draw messages are not checked for its id.
std::optional<LRESULT> frmProperty::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_MEASUREITEM:
            reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = Px(kRowHeight);
            return TRUE;
        case WM_DRAWITEM:
            DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
            return TRUE;
        case WM_CTLCOLOREDIT: {
            HDC dc = reinterpret_cast<HDC>(wp);
            HWND edit = reinterpret_cast<HWND>(lp);
            // txtAdd shows white on dark blue. The brush is owned by txtAddBrush_ for the window's
            // life, while system-colour brushes need no freeing.
            if (edit == Control(IDC_TXTADD)) {
                SetTextColor(dc, kTxtAddText);
                SetBkColor(dc, kTxtAddBack);
                return reinterpret_cast<LRESULT>(txtAddBrush_.get());
            }
            if (edit == Control(IDC_TEXT1)) {
                SetBkColor(dc, GetSysColor(COLOR_INFOBK));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK));
            }
            // Other edits keep the default colours.
            return std::nullopt;
        }
        case WM_MOUSEMOVE: {
            // Over the background itself, not over a label that lets the mouse through.
            const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            // Returns the dialog itself only when no visible child lies under the point.
            if (ChildWindowFromPointEx(Hwnd(), p, CWP_SKIPINVISIBLE) == Hwnd())
                Guarded("Form_MouseMove", [&] {
                    model_.MouseOverBackground();
                    ShowHint();
                });
            return 0;
        }
        // A nonzero HIWORD means the window is minimised, so focus is left alone then. The focus
        // is restored only if that control still exists, falling back to cmdInit, first in tab
        // order.
        case WM_ACTIVATE:
            // The focus leaves and comes back with the window, as in a dialog.
            if (LOWORD(wp) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (IsChild(Hwnd(), focus)) lastFocus_ = focus;
            } else if (!HIWORD(wp)) {
                SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : Control(IDC_CMDINIT));
                PostMessageW(Hwnd(), kActivated, 0, 0);
            }
            return 0;
        case kActivated:
            Form_Activate();
            return 0;
    }
    return std::nullopt;
}

}  // namespace mb::timer
