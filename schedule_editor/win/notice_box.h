#pragma once
// The editor's notices as message boxes, and the places of its dialogs.
#include "logic/notice.h"

#include <windows.h>

namespace mb::schedit::win {

// Shows the notice; MessageBoxW's answer (IDOK, IDYES, IDRETRY, ...).
int ShowNotice(HWND owner, const Notice& notice);

// Moves `window` to the middle of `owner`, kept inside the work area of the owner's monitor.
void CentreOn(HWND window, HWND owner);

// The hourglass for one scope.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};

}  // namespace mb::schedit::win
