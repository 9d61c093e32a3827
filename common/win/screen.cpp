/*
 * Measures the display: DPI from the screen DC, a window's own DPI where the system can report
 * one, and each monitor's bounds and work area. CurrentScreen starts from the primary size and
 * system DPI, then adds monitors through EnumDisplayMonitors. It falls back to the primary screen
 * alone when none are enumerated.
 */
#include "win/screen.h"

#include "win/handles.h"

namespace mb::win {
namespace {

// Called once per monitor, appending bounds and work area together so the two lists stay
// index-aligned; the monitor's bounds stand in when its info can't be read.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT r, LPARAM p) {
    auto* s = reinterpret_cast<Screen*>(p);
    s->monitors.push_back({r->left, r->top, r->right, r->bottom});
    MONITORINFO info{};
    info.cbSize = sizeof info;
    const RECT w = GetMonitorInfoW(monitor, &info) ? info.rcWork : *r;
    s->workAreas.push_back({w.left, w.top, w.right, w.bottom});
    return TRUE;
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

// Windows 10 (1607) and later; looked up so that the programs still start on Windows 7.
GetDpiForWindowFn DpiForWindow() {
    // Looked up without loading user32; a null result means no per-window DPI.
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<GetDpiForWindowFn>(
                        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")))
                  : nullptr;
}

}  // namespace

int DpiOf(HDC dc, int index) {
    // A null DC, or a non-positive answer, falls back to 96.
    const int dpi = dc ? GetDeviceCaps(dc, index) : 0;
    return dpi > 0 ? dpi : kFallbackDpi;
}

int ScreenDpiX() {
    WindowDc screen(nullptr);
    return DpiOf(screen.get(), LOGPIXELSX);
}

int ScreenDpiY() {
    WindowDc screen(nullptr);
    return DpiOf(screen.get(), LOGPIXELSY);
}

int WindowDpi(HWND hwnd) {
    // Resolved once per process.
    static const GetDpiForWindowFn forWindow = DpiForWindow();
    const UINT dpi = hwnd && forWindow ? forWindow(hwnd) : 0;
    // A zero answer, or no function, means the system DPI.
    return dpi > 0 ? static_cast<int>(dpi) : ScreenDpiY();
}

Screen CurrentScreen() {
    Screen s = ScreenFrom(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), ScreenDpiX(), ScreenDpiY());
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&s));
    // With no monitors enumerated, the primary screen becomes the only monitor, with the system
    // work area if it can be read.
    if (s.monitors.empty()) {
        RECT work;
        const PixelRect primary = s.primary;
        s.monitors.push_back(primary);
        s.workAreas.push_back(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)
                                  ? PixelRect{work.left, work.top, work.right, work.bottom}
                                  : primary);
    }
    return s;
}

}  // namespace mb::win
