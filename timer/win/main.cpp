// MBTimer: resident in the tray, or hidden with "/H"; acts at the user's times.
#include "frmMain.h"
#include "logic/startup.h"
#include "text/wide.h"
#include "win/handles.h"
#include "win/window.h"

#include <windows.h>
#include <commctrl.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    mb::win::ComScope com;  // pictures are read through COM
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};  // the dialog's status bar and tips
    InitCommonControlsEx(&icc);

    mb::timer::frmMain form(instance);
    if (!form.Form_Load(mb::timer::ArgumentsOf(mb::Narrow(GetCommandLineW())))) return 0;
    return mb::win::RunMessageLoop();
}
