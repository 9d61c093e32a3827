// MBSchEdt: this month and the eleven after it as calendars, with messages per day
// and the holiday marks the host shows; "/L" shows only the list of coming messages.
#include "frmMain.h"
#include "logic/startup.h"
#include "text/wide.h"
#include "win/handles.h"
#include "win/process.h"
#include "win/window.h"

#include <windows.h>
#include <commctrl.h>

namespace {

// The long form, so that a copy started through a short 8.3 path is still the same program.
std::wstring ExePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::wstring full(GetLongPathNameW(path.c_str(), nullptr, 0), L'\0');
    const DWORD n = full.empty() ? 0 : GetLongPathNameW(path.c_str(), full.data(), static_cast<DWORD>(full.size()));
    return n && n < full.size() ? full.substr(0, n) : path;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);

    // A second copy of this program ends at once, silently. One running with other
    // rights holds the name but denies us its object: it runs all the same.
    mb::win::UniqueHandle instance(
        CreateMutexW(nullptr, FALSE, mb::Widen(mb::schedit::InstanceName(mb::Narrow(ExePath()))).c_str()));
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || (!instance && error == ERROR_ACCESS_DENIED)) return 0;

    mb::schedit::win::frmMain form(mb::win::ProgramFolder(), mb::schedit::ArgumentsOf(mb::Narrow(GetCommandLineW())));
    if (!form.Form_Load()) return 0;
    return mb::win::RunMessageLoop();
}
