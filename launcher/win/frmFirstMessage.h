#pragma once
// The note that explains MBTimerH, shown modally until it is closed.
#include "launcher.h"

#include "win/form.h"

namespace mb::launcher {

// Shows the note; `note` says how it was closed. False when it was cancelled.
bool ShowFirstMessage(HWND owner, NoteOutcome& note);

class frmFirstMessage final : public win::Form {
public:
    frmFirstMessage(HWND owner, NoteOutcome& note);

private:
    void OnCommand(int id, int code, HWND control) override;
    HBRUSH OnCtlColorStatic(HDC dc, HWND control) override;
    void OnClose() override;
    void OnLayout() override;
    void CloseNote();

    NoteOutcome& note_;
};

}  // namespace mb::launcher
