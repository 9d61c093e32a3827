/*
 * Draws the ring as a child window shaped by an elliptic region with a smaller ellipse cut out of
 * it, and paints the whole client area green. The region lets only the band show. Show places the
 * window, builds the region for that size and hands it over. Hit-testing answers transparent, so
 * clicks reach the picture.
 */
#include "ring_window.h"

#include "win/handles.h"
#include "win/screen.h"

#include <algorithm>

namespace mb::schedit::win {
namespace {

constexpr COLORREF kGreen = RGB(0, 255, 0);

}  // namespace

RingWindow::RingWindow(HWND picture, int id) {
    Create({L"MBSchEdt.Shape1"}, 0, L"", WS_CHILD | WS_CLIPSIBLINGS, {0, 0, 1, 1}, picture, id);
}

void RingWindow::Show(int x, int y, int width, int height) {
    SetWindowPos(Hwnd(), HWND_TOP, x, y, width, height, SWP_NOACTIVATE);
    // The band is one pixel per 96 DPI, by integer division: 192 DPI gives 2, and 144 gives 1.
    const int line = std::max(1, mb::win::WindowDpi(Hwnd()) / 96);
    HRGN ring = CreateEllipticRgn(0, 0, width + 1, height + 1);
    // The inner ellipse is freed when Show returns, after CombineRgn has taken what it needs.
    mb::win::Unique<HRGN, mb::win::CloseGdi> inside(CreateEllipticRgn(line, line, width + 1 - line, height + 1 - line));
    CombineRgn(ring, ring, inside.get(), RGN_DIFF);
    SetWindowRgn(Hwnd(), ring, TRUE);  // the window owns the region from here
    ShowWindow(Hwnd(), SW_SHOWNA);
    InvalidateRect(Hwnd(), nullptr, TRUE);
}

void RingWindow::Hide() {
    ShowWindow(Hwnd(), SW_HIDE);
}

bool RingWindow::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Hwnd(), &ps);
    mb::win::UniqueBrush green(CreateSolidBrush(kGreen));
    RECT all;
    GetClientRect(Hwnd(), &all);
    FillRect(dc, &all, green.get());
    EndPaint(Hwnd(), &ps);
    return true;
}

// Clicks on the ring belong to the day under it.
std::optional<LRESULT> RingWindow::OnMessage(UINT msg, WPARAM, LPARAM) {
    if (msg == WM_NCHITTEST) return HTTRANSPARENT;
    // The background is never erased, because OnPaint covers the client area anyway.
    if (msg == WM_ERASEBKGND) return 1;
    return std::nullopt;
}

}  // namespace mb::schedit::win
