// frmMain's keyboard: the calendar's keys, Ctrl+S, the month buttons by Space and
// Enter, the day's lines taken into the box and moved, and the frame that shows
// which of the calendar and the month buttons has the focus.
#include "frmMain.h"

#include "notice_box.h"
#include "schedit_resources.h"
#include "text/wide.h"

#include <algorithm>

namespace mb::schedit::win {
namespace {

bool IsMonthButton(HWND control, HWND form) {
    if (!control || GetParent(control) != form) return false;
    const int id = GetDlgCtrlID(control);
    return id >= IDC_LBLMONTH && id < IDC_LBLMONTH + kMonthCount;
}

// Alt held with the key (bit 29 of a WM_SYSKEYDOWN's lParam).
bool WithAlt(const MSG& msg) {
    return (msg.lParam & (1L << 29)) != 0;
}

}  // namespace

bool frmMain::OnKeyMessage(const MSG& msg) {
    PostFocusCheck();  // Tab and the arrows the loop serves move the focus
    HWND list = Item(IDC_LSTMESSAGE);
    if (msg.message == WM_SYSKEYDOWN && msg.hwnd == list && WithAlt(msg) &&
        (msg.wParam == VK_UP || msg.wParam == VK_DOWN)) {
        lstMessage_Move(msg.wParam == VK_UP ? -1 : 1);
        return true;
    }
    if (msg.message != WM_KEYDOWN) return false;
    if (msg.wParam == 'S' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
        if (session_.Day().SaveEnabled()) cmdMesSave_Click();
        return true;
    }
    if (Picture1_ && msg.hwnd == Picture1_->Hwnd()) return Picture1_KeyDown(msg.wParam);
    if (IsMonthButton(msg.hwnd, Hwnd()) && (msg.wParam == VK_SPACE || msg.wParam == VK_RETURN)) {
        lblMonth_Click(GetDlgCtrlID(msg.hwnd) - IDC_LBLMONTH);
        return true;
    }
    if (msg.hwnd == list && msg.wParam == VK_F2) {
        lstMessage_Edit();
        return true;
    }
    return false;
}

bool frmMain::Picture1_KeyDown(WPARAM key) {
    switch (key) {
        case VK_LEFT:
            Picture1_KeyMove(DayKey::Left);
            return true;
        case VK_RIGHT:
            Picture1_KeyMove(DayKey::Right);
            return true;
        case VK_UP:
            Picture1_KeyMove(DayKey::Up);
            return true;
        case VK_DOWN:
            Picture1_KeyMove(DayKey::Down);
            return true;
        case VK_PRIOR:
            Picture1_KeyMove(DayKey::PageUp);
            return true;
        case VK_NEXT:
            Picture1_KeyMove(DayKey::PageDown);
            return true;
        case VK_HOME:
            Picture1_KeyMove(DayKey::Home);
            return true;
        case VK_SPACE:
            Picture1_KeySpace();
            return true;
        case VK_RETURN: {
            HWND text = Item(IDC_TXTMESSAGE);
            SetFocus(text);
            SendMessageW(text, EM_SETSEL, 0, -1);
            return true;
        }
    }
    return false;
}

// As a month button and a click on the day would, the focus kept on the calendar.
void frmMain::Picture1_KeyMove(DayKey key) {
    const std::optional<DayTarget> to = session_.KeyTarget(key, host_.Today());
    if (!to || !LeaveDay()) return;
    WaitCursor wait;
    if (session_.GoTo(*to)) DrawMonth();
    ShowDay();
    if (session_.Day().Chosen()) SetWindowTextW(Item(IDC_TXTMESSAGE), Widen(kNewMessageText).c_str());
}

// As the right click, but the day stays chosen: the keys go on from it.
void frmMain::Picture1_KeySpace() {
    const int day = session_.Day().Day();
    if (day == 0 || !LeaveDay()) return;
    WaitCursor wait;
    session_.SwitchHoliday(day);
    DrawMonth();
    session_.ChooseDay(day);
    ShowDay();
    SetWindowTextW(Item(IDC_TXTMESSAGE), Widen(kNewMessageText).c_str());
}

void frmMain::lstMessage_Edit() {
    const auto index = static_cast<int>(SendMessageW(Item(IDC_LSTMESSAGE), LB_GETCURSEL, 0, 0));
    const std::optional<std::string> line = session_.Day().Edit(index);
    if (!line) return;
    HWND text = Item(IDC_TXTMESSAGE);
    SetWindowTextW(text, Widen(*line).c_str());
    SetFocus(text);
    SendMessageW(text, EM_SETSEL, 0, -1);
    Hint(kMessageReplaceHint);
}

void frmMain::lstMessage_Move(int step) {
    const auto index = static_cast<int>(SendMessageW(Item(IDC_LSTMESSAGE), LB_GETCURSEL, 0, 0));
    if (const std::optional<int> to = session_.Day().Move(index, step)) ShowLines(*to);
}

bool frmMain::txtMessage_CancelEdit() {
    if (!session_.Day().Editing()) return false;
    session_.Day().StopEditing();
    SetWindowTextW(Item(IDC_TXTMESSAGE), L"");
    Hint(kMessageBoxFocusHint);
    return true;
}

void frmMain::ShowLines(int selected) {
    HWND list = Item(IDC_LSTMESSAGE);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : session_.Day().Lines())
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(line).c_str()));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void frmMain::PostFocusCheck() const {
    PostMessageW(Hwnd(), kFocusCheck, 0, 0);
}

namespace {

int FrameWidth(int dpi) {
    return std::max(2, 2 * dpi / 96);
}

// The frame's four sides around `control`, in the form's client area.
void FrameSides(HWND form, HWND control, int width, RECT (&sides)[4]) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    InflateRect(&r, width, width);
    sides[0] = {r.left, r.top, r.right, r.top + width};
    sides[1] = {r.left, r.bottom - width, r.right, r.bottom};
    sides[2] = {r.left, r.top, r.left + width, r.bottom};
    sides[3] = {r.right - width, r.top, r.right, r.bottom};
}

}  // namespace

void frmMain::CheckFocus() {
    HWND focus = GetActiveWindow() == Hwnd() ? GetFocus() : nullptr;
    const bool onCalendar = Picture1_ && focus && focus == Picture1_->Hwnd();
    HWND framed = onCalendar || IsMonthButton(focus, Hwnd()) ? focus : nullptr;
    if (framed == framed_) return;
    RECT sides[4];
    for (HWND h : {framed_, framed}) {
        if (!h) continue;
        FrameSides(Hwnd(), h, FrameWidth(Dpi()), sides);
        for (const RECT& side : sides) InvalidateRect(Hwnd(), &side, TRUE);
    }
    framed_ = framed;
    if (onCalendar) Hint(kPictureFocusHint);
}

bool frmMain::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Hwnd(), &ps);
    if (framed_ && IsWindow(framed_)) {
        RECT sides[4];
        FrameSides(Hwnd(), framed_, FrameWidth(Dpi()), sides);
        for (const RECT& side : sides) FillRect(dc, &side, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
    EndPaint(Hwnd(), &ps);
    return true;
}

// The focus comes back to the control that had it (the calendar at first), not to
// the window itself, whose keys nobody takes.
std::optional<LRESULT> frmMain::OnActivate(WPARAM wp) {
    PostFocusCheck();
    if (LOWORD(wp) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(Hwnd(), focus)) lastFocus_ = focus;
        return std::nullopt;
    }
    if (HIWORD(wp)) return std::nullopt;  // minimised
    HWND to = lastFocus_ && IsWindow(lastFocus_) && IsChild(Hwnd(), lastFocus_) && IsWindowEnabled(lastFocus_)
                  ? lastFocus_
                  : (Picture1_ ? Picture1_->Hwnd() : nullptr);
    if (!to) return std::nullopt;
    SetFocus(to);
    return 0;
}

}  // namespace mb::schedit::win
