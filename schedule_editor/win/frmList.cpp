/*
 * Builds the read-only message list dialog from its table of controls and fills it from a
 * MessageList. ShowList creates the form, shows it, puts the focus on the close button and runs it
 * modally. The constructor puts the title on the top label, adds each line to the list and selects
 * the chosen rows. The dialog stays open until OnCommand destroys it on the close button or Esc.
 */
#include "frmList.h"

#include "notice_box.h"
#include "schedit_resources.h"
#include "text/wide.h"

namespace mb::schedit::win {
namespace {

using mb::win::ControlSpec;

constexpr mb::win::FontSpec kFonts[] = {{L"ＭＳ Ｐゴシック", 9}, {L"ＭＳ Ｐゴシック", 12, true, true}};

// In tab order.
constexpr ControlSpec kControls[] = {
    {L"STATIC", L"month", 120, 60, 4455, 375, SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX | WS_BORDER, IDC_LIST_LABEL1, 1},
    {L"LISTBOX", L"", 120, 480, 4455, 2040, WS_TABSTOP | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY, IDC_LSTMES, 0,
     WS_EX_CLIENTEDGE},
    {L"BUTTON", L"閉じる(&C)", 150, 2580, 4425, 375, WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK},
};

const mb::win::FormSpec kForm{
    {L"MBSchEdt.frmList", IDI_SCHEDIT, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
    L"List of messages",
    WS_POPUP | WS_CAPTION | WS_SYSMENU,
    WS_EX_DLGMODALFRAME,
    4680,
    2985,
    kControls,
    kFonts,
};

}  // namespace

// Showing, then focusing: SetFocus on the close button works only once the window is visible, so
// Enter and Esc both reach it at once.
void ShowList(HWND owner, const MessageList& list) {
    frmList form(owner, list);
    ShowWindow(form.Hwnd(), SW_SHOWNORMAL);
    SetForegroundWindow(form.Hwnd());
    SetFocus(form.Control(IDOK));
    // Blocks until OnCommand calls Destroy.
    form.RunModal(owner);
}

frmList::frmList(HWND owner, const MessageList& list) {
    CreateForm(kForm, false, owner);
    CentreOn(Hwnd(), owner);
    // CentreOn runs after CreateForm has given the window its size.
    SetWindowTextW(Control(IDC_LIST_LABEL1), Widen(list.title).c_str());
    HWND lines = Control(IDC_LSTMES);
    for (const std::string& line : list.lines)
        SendMessageW(lines, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(line).c_str()));
    // The list is LBS_EXTENDEDSEL, so every index in `selected` stays selected together. An index
    // of -1 would select every row.
    for (int index : list.selected) SendMessageW(lines, LB_SETSEL, TRUE, index);
    // Moves the caret to the first selected row and scrolls it into view.
    if (!list.selected.empty())
        SendMessageW(lines, LB_SETCARETINDEX, static_cast<WPARAM>(list.selected.front()), FALSE);
}

void frmList::OnCommand(int id, int code, HWND) {
    // Only BN_CLICKED counts, so other notifications under these ids leave the dialog open.
    if ((id == IDOK || id == IDCANCEL) && code == BN_CLICKED) Destroy();  // IDCANCEL: Esc
}

// The month title stands on white.
HBRUSH frmList::OnCtlColorStatic(HDC dc, HWND control) {
    // Every other static keeps its default colours.
    if (control != Control(IDC_LIST_LABEL1)) return nullptr;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, RGB(255, 255, 255));
    // A stock brush, so nothing has to free it.
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

}  // namespace mb::schedit::win
