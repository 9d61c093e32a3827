/*
 * A modal dialog for the header shown before a time of day, the one shown after it, and the text
 * shown when there is no message. ShowHeader loads the settings; if they cannot be read it shows a
 * notice and opens nothing. Otherwise it builds the form from the control table, runs it modally
 * and returns whether it saved. Editing the hour or minute box refreshes both labels and the Set
 * button through TimeView. Set stores the settings through SaveHeaderSettings and closes only when
 * that succeeds; Esc closes without storing. OnPaint draws Shape1 around the time boxes.
 */
#include "frmHeader.h"

#include "notice_box.h"
#include "schedit_resources.h"
#include "text/wide.h"
#include "win/handles.h"

#include <algorithm>

namespace mb::schedit::win {
namespace {

using mb::win::ControlSpec;

constexpr mb::win::FontSpec kFonts[] = {{L"ＭＳ Ｐゴシック", 9}};

// The time boxes have no client edge, since Shape1 frames them. The header boxes scroll sideways,
// so long texts fit.
constexpr DWORD kTimeStyle = WS_TABSTOP;
constexpr DWORD kHeaderStyle = WS_TABSTOP | ES_AUTOHSCROLL;

// In tab order. The frame's options and text box sit inside it (their places here
// are the frame's place plus their own).
constexpr ControlSpec kControls[] = {
    {L"STATIC", L"表示変更時刻", 120, 90, 1995, 255, SS_CENTER | SS_CENTERIMAGE, IDC_HDR_LABEL1},
    {L"EDIT", L"19", 2190, 90, 345, 250, kTimeStyle, IDC_TXTTIME + 0},
    {L"STATIC", L"：", 2520, 90, 165, 255, SS_CENTERIMAGE, IDC_HDR_LABEL2},
    {L"EDIT", L"00", 2670, 90, 345, 250, kTimeStyle, IDC_TXTTIME + 1},
    {L"STATIC", L"19:00以前に表示するヘッダー", 330, 510, 3945, 255, SS_CENTER, IDC_LBLBEFORE},
    {L"EDIT", L"", 330, 810, 3945, 315, kHeaderStyle, IDC_TXTHEADER + 0, 0, WS_EX_CLIENTEDGE},
    {L"STATIC", L"19:00以降に表示するヘッダー", 360, 1200, 3915, 285, SS_CENTER, IDC_LBLAFTER},
    {L"EDIT", L"", 330, 1530, 3945, 315, kHeaderStyle, IDC_TXTHEADER + 1, 0, WS_EX_CLIENTEDGE},
    {L"BUTTON", L"メッセージがなかったら...", 150, 1980, 3375, 1095, BS_GROUPBOX, IDC_FRANOMES},
    {L"BUTTON", L"消す", 150 + 180, 1980 + 270, 825, 315, WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, IDC_OPTNOMES + 0},
    {L"BUTTON", L"下記のヘッダーを表示", 150 + 1080, 1980 + 270, 2115, 315, BS_AUTORADIOBUTTON, IDC_OPTNOMES + 1},
    {L"EDIT", L"", 150 + 180, 1980 + 630, 3015, 315, WS_GROUP | kHeaderStyle, IDC_TXTHEADER + 2, 0, WS_EX_CLIENTEDGE},
    {L"BUTTON", L"設定(&S)", 3630, 1980, 885, 1125, WS_TABSTOP | BS_PUSHBUTTON, IDC_CMDSET},
};

// Shape1: frames the two time boxes, its border drawn inside this rectangle and its
// inside on the window colour, so boxes and colon read as one field.
constexpr RECT kShape1{2160, 60, 2160 + 885, 60 + 315};
// Scaled by Dpi() in OnPaint, but never thinner than these 2 pixels.
constexpr int kShape1Border = 2;  // pixels at 96 dpi

// The client size, 4680 by 3195, is in the same units as the control table and Shape1.
const mb::win::FormSpec kForm{
    {L"MBSchEdt.frmHeader", IDI_SCHEDIT, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
    L"ヘッダーの表示設定",
    WS_POPUP | WS_CAPTION | WS_SYSMENU,
    WS_EX_DLGMODALFRAME,
    4680,
    3195,
    kControls,
    kFonts,
};

std::string TextOf(HWND control) {
    // The buffer holds length + 1 characters for the terminating NUL, then is cut to the count
    // GetWindowTextW copied, so no trailing NULs reach Narrow.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void SetText(HWND control, std::string_view text) {
    SetWindowTextW(control, Widen(text).c_str());
}

}  // namespace

// True only when Set stored the settings. Unreadable settings give a notice and no form.
bool ShowHeader(HWND owner, const cInifile& myIni) {
    const std::optional<HeaderSettings> loaded = TryLoadHeaderSettings(myIni);
    if (!loaded) {
        ShowNotice(owner, UnreadableHeaderNotice(myIni));
        return false;
    }
    frmHeader form(owner, myIni, *loaded);
    ShowWindow(form.Hwnd(), SW_SHOWNORMAL);
    // The focus starts in the hour box.
    SetFocus(form.Control(IDC_TXTTIME));
    form.RunModal(owner);
    return form.Saved();
}

frmHeader::frmHeader(HWND owner, const cInifile& myIni, const HeaderSettings& s) : myIni_(myIni) {
    CreateForm(kForm, false, owner);
    CentreOn(Hwnd(), owner);
    // An EM_SETLIMITTEXT of 0 lifts the default text limit of the three header boxes; the time
    // boxes keep the default.
    for (int i = 0; i < 3; ++i) SendMessageW(Control(IDC_TXTHEADER + i), EM_SETLIMITTEXT, 0, 0);
    SetText(Control(IDC_TXTTIME + 0), s.hour);
    SetText(Control(IDC_TXTTIME + 1), s.minute);
    SetText(Control(IDC_TXTHEADER + 0), s.before);
    SetText(Control(IDC_TXTHEADER + 1), s.after);
    // Exactly one option is checked: 消す (+0) when clearWhenNoMessage is set, else the header
    // option (+1).
    SendMessageW(Control(IDC_OPTNOMES + (s.clearWhenNoMessage ? 0 : 1)), BM_SETCHECK, BST_CHECKED, 0);
    SetText(Control(IDC_TXTHEADER + 2), s.noMessageText);
    // Run once so the labels and the Set button match the loaded time before any edit.
    txtTime_Change();
}

HeaderSettings frmHeader::Settings() const {
    HeaderSettings s;
    s.hour = TextOf(Control(IDC_TXTTIME + 0));
    s.minute = TextOf(Control(IDC_TXTTIME + 1));
    s.before = TextOf(Control(IDC_TXTHEADER + 0));
    s.after = TextOf(Control(IDC_TXTHEADER + 1));
    // Only the first option is read back: clear is true exactly when it is checked.
    s.clearWhenNoMessage = SendMessageW(Control(IDC_OPTNOMES + 0), BM_GETCHECK, 0, 0) == BST_CHECKED;
    s.noMessageText = TextOf(Control(IDC_TXTHEADER + 2));
    return s;
}

void frmHeader::txtTime_Change() {
    const HeaderTimeView view = TimeView(TextOf(Control(IDC_TXTTIME + 0)), TextOf(Control(IDC_TXTTIME + 1)));
    SetText(Control(IDC_LBLBEFORE), view.beforeLabel);
    SetText(Control(IDC_LBLAFTER), view.afterLabel);
    EnableWindow(Control(IDC_CMDSET), view.canSet);
}

void frmHeader::cmdSet_Click() {
    // A returned notice means the save failed; the form stays open with its texts as typed.
    if (std::optional<Notice> failed = SaveHeaderSettings(myIni_, Settings())) {
        ShowNotice(Hwnd(), *failed);  // the texts stay for another try
        return;
    }
    // Set before Destroy, so ShowHeader reads true once RunModal returns.
    saved_ = true;
    Destroy();
}

void frmHeader::OnCommand(int id, int code, HWND control) {
    // IDC_TXTTIME is the hour box (+0); +1 is the minute box.
    if ((id == IDC_TXTTIME || id == IDC_TXTTIME + 1) && code == EN_CHANGE) {
        txtTime_Change();
    } else if (id >= IDC_TXTHEADER && id < IDC_TXTHEADER + 3 && code == EN_SETFOCUS) {
        // Posted: a click that brought the focus places the caret after this.
        PostMessageW(control, EM_SETSEL, 0, -1);
    } else if (id == IDC_CMDSET && code == BN_CLICKED) {
        cmdSet_Click();
    } else if (id == IDCANCEL) {
        Destroy();  // Esc: nothing stored
    }
}

// Label1 and Label2 stand on the window colour, as the time boxes do.
HBRUSH frmHeader::OnCtlColorStatic(HDC dc, HWND control) {
    // Other statics get null and keep their default colours; only the two labels get the window
    // colour.
    if (control != Control(IDC_HDR_LABEL1) && control != Control(IDC_HDR_LABEL2)) return nullptr;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

bool frmHeader::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Hwnd(), &ps);
    const RECT r{Px(kShape1.left), Px(kShape1.top), Px(kShape1.right), Px(kShape1.bottom)};
    // For example, at 144 dpi the border is 2 * 144 / 96 = 3 pixels; below 96 dpi it stays at 2.
    const int border = std::max(kShape1Border, kShape1Border * Dpi() / 96);
    // The inside is filled first, then four highlight strips cover the rectangle's edges, so the
    // border lies within kShape1.
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);
    const RECT sides[] = {{r.left, r.top, r.right, r.top + border},
                          {r.left, r.bottom - border, r.right, r.bottom},
                          {r.left, r.top, r.left + border, r.bottom},
                          {r.right - border, r.top, r.right, r.bottom}};
    for (const RECT& side : sides) FillRect(dc, &side, highlight);
    EndPaint(Hwnd(), &ps);
    // True tells the caller that painting was handled here.
    return true;
}

}  // namespace mb::schedit::win
