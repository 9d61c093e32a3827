/*
 * Builds a modal box that asks for one line of text from the control and form specs below.
 * ShowInput creates the form, which takes its title, prompt and starting text from the request. It
 * then moves the box to the given point, shows it, puts the caret in the edit with all its text
 * selected, and runs the modal loop. OK stores the typed text before the window goes, and every
 * other way out leaves the answer empty.
 */
#include "frmInput.h"

#include "text/wide.h"
#include "timer_resources.h"

namespace mb::timer {

namespace {

constexpr win::FontSpec kFonts[] = {{L"ＭＳ Ｐゴシック", 9}};

// In tab order: the text first, so typing starts there.
constexpr win::ControlSpec kControls[] = {
    {L"STATIC", L"", 120, 120, 4560, 1080, SS_NOPREFIX, IDC_INPUTPROMPT},
    {L"EDIT", L"", 120, 1440, 5760, 300, WS_TABSTOP | ES_AUTOHSCROLL, IDC_INPUTTEXT, 0, WS_EX_CLIENTEDGE},
    {L"BUTTON", L"OK", 4800, 120, 1080, 345, WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK},
    {L"BUTTON", L"キャンセル", 4800, 540, 1080, 345, WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL},
};

const win::FormSpec kForm{
    {L"MBTimer.frmInput", 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
    L"",
    WS_POPUP | WS_CAPTION | WS_SYSMENU,
    WS_EX_DLGMODALFRAME,
    6000,
    1860,
    kControls,
    kFonts,
};

std::wstring TextOf(HWND h) {
    // One extra character leaves room for the NUL that GetWindowTextW writes. The resize then
    // keeps only the characters copied, so an empty edit gives a one-character buffer and an empty
    // string.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

std::optional<std::string> ShowInput(HWND owner, const MessageInputRequest& request, POINT at) {
    frmInput form(owner, request);
    // SWP_NOSIZE keeps the size from the spec, and the move comes before ShowWindow so the box
    // first appears at `at`.
    SetWindowPos(form.Hwnd(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(form.Hwnd(), SW_SHOWNORMAL);
    HWND text = form.Control(IDC_INPUTTEXT);
    SetFocus(text);
    // Selecting from 0 to -1 marks the whole starting text, so the first keystroke replaces it.
    SendMessageW(text, EM_SETSEL, 0, -1);
    // The answer is read only after the modal loop returns, and only OK has set it.
    form.RunModal(owner);
    return form.Answer();
}

frmInput::frmInput(HWND owner, const MessageInputRequest& request) {
    CreateForm(kForm, false, owner);
    SetWindowTextW(Hwnd(), Widen(request.title).c_str());
    SetWindowTextW(Control(IDC_INPUTPROMPT), Widen(request.prompt).c_str());
    HWND text = Control(IDC_INPUTTEXT);
    SendMessageW(text, EM_SETLIMITTEXT, 0, 0);  // as long as the user likes
    SetWindowTextW(text, Widen(request.initial).c_str());
}

// Enter and Esc arrive as IDOK and IDCANCEL.
void frmInput::OnCommand(int id, int, HWND) {
    if (id == IDOK) {
        // The text is read before Destroy, while the edit control still exists.
        answer_ = Narrow(TextOf(Control(IDC_INPUTTEXT)));
        Destroy();
    } else if (id == IDCANCEL) {
        Destroy();
    }
}

}  // namespace mb::timer
