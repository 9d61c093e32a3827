// MBTimerH: shows its note unless told not to, starts MBTimer hidden, and ends.
#include "frmFirstMessage.h"
#include "launcher.h"

#include "win/message_box.h"
#include "win/process.h"

#include <windows.h>
#include <commctrl.h>

namespace {

class WindowsUi final : public mb::launcher::LauncherUi {
public:
    mb::launcher::NoteOutcome ShowNote() override {
        mb::launcher::NoteOutcome note;
        // The return value is ignored because note.cancelled carries the same answer; a null owner
        // makes the note a top-level window.
        mb::launcher::ShowFirstMessage(nullptr, note);
        return note;
    }
    void ShowError(const std::string& text, std::string_view title) override {
        // MB_ICONSTOP with one OK button is what the end-to-end error test expects.
        mb::win::ShowMessageBox(nullptr, text, title, MB_OK | MB_ICONSTOP);
    }
};

class WindowsStarter final : public mb::launcher::ProgramStarter {
public:
    std::optional<std::string> Start(const std::string& commandLine) override {
        std::string error;
        // Shown normally but without the focus: MBTimer hides itself in this mode.
        if (mb::win::StartProgram(commandLine, SW_SHOWNOACTIVATE, &error)) return std::nullopt;
        return error;
    }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Registers the standard control classes before any form is made.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    WindowsUi ui;
    WindowsStarter starter;
    // An exception, such as a note window that cannot be made, gets the same prefix and title as a
    // failed start; the exit code stays 0 either way.
    try {
        mb::launcher::RunLauncher(mb::win::ProgramFolder(), mb::PlatformProfile(), ui, starter);
    } catch (const std::exception& e) {
        ui.ShowError(std::string(mb::launcher::kErrorPrefix) + e.what(), mb::launcher::kErrorTitle);
    }
    return 0;
}
