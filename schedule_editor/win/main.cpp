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

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);

    // A second copy of this program ends at once, silently. One running with other
    // rights holds the name but denies us its object: it runs all the same.
    mb::win::UniqueHandle instance(
        CreateMutexW(nullptr, FALSE, mb::Widen(mb::schedit::InstanceName(mb::Narrow(mb::win::LongExePath()))).c_str()));
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || (!instance && error == ERROR_ACCESS_DENIED)) return 0;

    const std::string program = mb::Narrow(mb::win::LongExePath());
    mb::schedit::win::frmMain form(mb::win::ProgramFolder(),
                                   mb::schedit::ArgumentsOf(mb::Narrow(GetCommandLineW()), program));
    if (!form.Form_Load()) return 0;
    return mb::win::RunMessageLoop();
}
