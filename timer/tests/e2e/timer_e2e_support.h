#pragma once
// What MBTimer's end-to-end tests share: "now" (entries are written for the current
// minute once enough of it is left, so no test depends on where in a minute it
// started), a picture for the pool, and the tray menu.
#include "driver.h"
#include "win/timer_resources.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace mb::driver {

struct LocalTime {
    int hour, minute, second;
};

inline LocalTime Now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return {t.wHour, t.wMinute, t.wSecond};
}

inline std::string HhNn(int hour, int minute) {
    char s[8];
    std::snprintf(s, sizeof s, "%02d:%02d", (hour + minute / 60) % 24, minute % 60);
    return s;
}

// The current minute once at least `seconds` of it are left.
inline LocalTime MinuteWithRoom(int seconds) {
    LocalTime t = Now();
    if (60 - t.second < seconds) {
        Sleep(static_cast<DWORD>((61 - t.second) * 1000));
        t = Now();
    }
    return t;
}

// Waits for the minute after `t` to begin; at once when it already has, so a slow
// first half of a test cannot make it skip a whole minute.
inline void WaitForMinuteAfter(const LocalTime& t) {
    while (Now().minute == t.minute) Sleep(100);
}

// The tray reports its mouse message in lParam of this one.
constexpr UINT kTrayCallback = WM_MOUSEMOVE;

inline std::string Le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
inline std::string Le32(unsigned v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// A 2 x 2 24-bit bitmap, so that the picture pool is not empty.
inline std::string Bmp() {
    std::string pixels(16, '\x40');
    return "BM" + Le32(54 + 16) + Le32(0) + Le32(54) + Le32(40) + Le32(2) + Le32(2) + Le16(1) + Le16(24) + Le32(0) +
           Le32(16) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0) + pixels;
}

// Opens the tray menu as a right click on the icon would, and picks an item by its key.
inline void TrayMenu(HWND form, wchar_t key) {
    Post(form, kTrayCallback, 0, WM_RBUTTONUP);
    HWND menu = WaitWindow({L"#32768", L"", 0, true});
    ASSERT_TRUE(menu) << "no tray menu";
    Sleep(200);
    Char(menu, key);
}

// lstTime as the property dialog shows it. The dialog is made at its first opening,
// from the tray menu ("プロパティ(&P)"); an open one is used as it is.
inline HWND OpenedTimeList(HWND form, DWORD pid) {
    const Find dialog{L"MBTimer.frmProperty", L"MBTimer[プロパティ]", pid, true};
    HWND property = FindTopWindow(dialog);
    if (!property) {
        TrayMenu(form, L'p');
        property = WaitWindow(dialog);
    }
    return property ? Child(property, IDC_LSTTIME) : nullptr;
}

}  // namespace mb::driver
