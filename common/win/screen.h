#pragma once
// The one measure of the screen: pixels per inch, twips per pixel, the primary screen
// and the monitors. A screen DC that can't be had counts as 96 dpi.
#include "screen_logic/screen.h"

#include <windows.h>

namespace mb::win {

constexpr int kFallbackDpi = 96;

// The DC's pixels per inch along LOGPIXELSX or LOGPIXELSY; the fallback when there is
// no DC or it reports none.
int DpiOf(HDC dc, int index);
// The screen DC's (the system DPI).
int ScreenDpiX();
int ScreenDpiY();
// The window's DPI: its monitor's where Windows knows per-monitor DPI, else the system's.
int WindowDpi(HWND hwnd);

inline int TwipsToPixels(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }

// The screen as the twips-based layouts see it, measured now.
Screen CurrentScreen();

}  // namespace mb::win
