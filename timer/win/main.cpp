// MBTimer: resident in the tray, or hidden with "/H"; acts at the user's times.
// COM, the common controls, the shell and the media interface are loaded by the
// actions that need them, so a resident copy carries only what every second needs.
#include "frmMain.h"
#include "logic/startup.h"
#include "text/wide.h"
#include "win/window.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    mb::timer::frmMain form(instance);
    if (!form.Form_Load(mb::timer::ArgumentsOf(mb::Narrow(GetCommandLineW())))) return 0;
    return mb::win::RunMessageLoop();
}
