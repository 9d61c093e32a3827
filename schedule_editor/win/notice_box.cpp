/*
 * Turns the editor's notices into message boxes and places dialogs over their owners. ShowNotice
 * builds the MessageBoxW style by OR-ing one icon flag and one button flag taken from the notice,
 * then passes text and title to the shared message box helper. CentreOn centres a window on its
 * owner and keeps it inside the work area of that monitor.
 */
#include "notice_box.h"

#include "win/message_box.h"

#include <algorithm>

namespace mb::schedit::win {

int ShowNotice(HWND owner, const Notice& notice) {
    // An icon or button value outside these cases adds no flag; MB_OK is itself 0.
    UINT type = 0;
    switch (notice.icon) {
        case NoticeIcon::Information:
            type |= MB_ICONINFORMATION;
            break;
        case NoticeIcon::Exclamation:
            type |= MB_ICONEXCLAMATION;
            break;
        case NoticeIcon::Question:
            type |= MB_ICONQUESTION;
            break;
        case NoticeIcon::Stop:
            type |= MB_ICONSTOP;
            break;
    }
    switch (notice.buttons) {
        case NoticeButtons::Ok:
            type |= MB_OK;
            break;
        case NoticeButtons::YesNo:
            type |= MB_YESNO;
            break;
        case NoticeButtons::YesNoCancel:
            type |= MB_YESNOCANCEL;
            break;
        case NoticeButtons::RetryCancel:
            type |= MB_RETRYCANCEL;
            break;
    }
    return mb::win::ShowMessageBox(owner, notice.text, notice.title, type);
}

void CentreOn(HWND window, HWND owner) {
    RECT self, around;
    GetWindowRect(window, &self);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // Without an owner, or when its rectangle cannot be read, the window is centred on the work
    // area instead.
    if (!owner || !GetWindowRect(owner, &around)) around = monitor.rcWork;
    const int width = self.right - self.left, height = self.bottom - self.top;
    const RECT& work = monitor.rcWork;
    int x = around.left + (around.right - around.left - width) / 2;
    int y = around.top + (around.bottom - around.top - height) / 2;
    // For a 600-wide window on an owner spanning -100 to 300, x = -100 + (400 - 600) / 2 = -200,
    // which is raised to work.left. When the window is wider than the work area, max wins and the
    // left edges line up.
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - height));
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace mb::schedit::win
