/*
 * Builds the note from a table of controls and a form size, fills its edit with NoteText, and
 * records in the caller's NoteOutcome how the note closed. ShowFirstMessage constructs the form,
 * shows it, focuses OK and runs the modal loop until the window is destroyed. The OK button, the
 * cancel button and the close box all end in CloseNote, which reads the check box before
 * destroying the window, so dontShowAgain is set whichever way the note closes. Only cancel also
 * sets cancelled. OnLayout stretches Text1 to the client width and keeps its height.
 */
#include "frmFirstMessage.h"

#include "launcher_resources.h"
#include "text/wide.h"

namespace mb::launcher {
namespace {

constexpr win::FontSpec kFonts[] = {{L"ＭＳ Ｐゴシック", 9}};

// In tab order. Text1 is as wide as the window whatever the table says.
constexpr win::ControlSpec kControls[] = {
    {L"EDIT", L"", 0, 0, 6135, 2115, WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
     IDC_TEXT1},
    {L"BUTTON", L"&OK", 720, 2640, 1245, 405, WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK},
    {L"BUTTON", L"次回から表示しない", 360, 2190, 2505, 375, WS_TABSTOP | BS_AUTOCHECKBOX, IDC_CHKMSG},
    {L"BUTTON", L"実行を中止する(&Q)", 2160, 2670, 2055, 375, WS_TABSTOP | BS_PUSHBUTTON, IDC_CANCEL},
};

const win::FormSpec kForm{
    {L"MBTimerH.frmFirstMessage", IDI_LAUNCHER, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
    L"Read First [MBTimerH]",
    WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
    0,
    4980,
    3225,
    kControls,
    kFonts,
};

}  // namespace

bool ShowFirstMessage(HWND owner, NoteOutcome& note) {
    frmFirstMessage form(owner, note);
    ShowWindow(form.Hwnd(), SW_SHOWNORMAL);
    SetFocus(form.Control(IDOK));
    // note_ refers to the caller's NoteOutcome, which is filled by the time RunModal returns.
    form.RunModal(owner);
    return !note.cancelled;
}

frmFirstMessage::frmFirstMessage(HWND owner, NoteOutcome& note) : note_(note) {
    CreateForm(kForm, true, owner);
    SetWindowTextW(Control(IDC_TEXT1), Widen(NoteText()).c_str());
}

void frmFirstMessage::OnLayout() {
    RECT client, text;
    GetClientRect(Hwnd(), &client);
    GetWindowRect(Control(IDC_TEXT1), &text);
    // The client's left is 0, so client.right is its width; SWP_NOMOVE keeps Text1 where it
    // stands.
    SetWindowPos(Control(IDC_TEXT1), nullptr, 0, 0, client.right, text.bottom - text.top, SWP_NOMOVE | SWP_NOZORDER);
}

void frmFirstMessage::OnCommand(int id, int, HWND) {
    if (id == IDOK) {
        CloseNote();
    } else if (id == IDC_CANCEL) {
        note_.cancelled = true;
        CloseNote();
    }
}

// A read-only edit is drawn like a static; keep the note on white.
HBRUSH frmFirstMessage::OnCtlColorStatic(HDC dc, HWND control) {
    if (control != Control(IDC_TEXT1)) return nullptr;
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

// The close box counts as OK.
void frmFirstMessage::OnClose() { CloseNote(); }

void frmFirstMessage::CloseNote() {
    // Read before Destroy, while the check box still exists.
    note_.dontShowAgain = SendMessageW(Control(IDC_CHKMSG), BM_GETCHECK, 0, 0) == BST_CHECKED;
    Destroy();
}

}  // namespace mb::launcher
