// The floor of the editor's start, to measure MBSchEdt against: a window of the
// same size and style (with the height of its menu bar), holding a sunken picture
// box of the calendar's size and place that paints nothing, shown and left waiting.
// Built a second time (mb_editor_floor_cc) with the programs' manifest and the common
// controls loaded: what a window of themed controls pays before it makes any.
#include <windows.h>
#ifdef MB_FLOOR_COMMON_CONTROLS
#include <commctrl.h>
#endif

namespace {

LRESULT CALLBACK FloorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
#ifdef MB_FLOOR_COMMON_CONTROLS
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
#endif
    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    auto px = [&](int twips) { return MulDiv(twips, dpiX, 1440); };
    auto py = [&](int twips) { return MulDiv(twips, dpiY, 1440); };

    WNDCLASSW wc{};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"MBEditorFloor";
    RegisterClassW(&wc);
    WNDCLASSW picture = wc;
    picture.lpfnWndProc = DefWindowProcW;
    picture.hbrBackground = nullptr;
    picture.lpszClassName = L"MBEditorFloorPicture";
    RegisterClassW(&picture);

    // The editor's client area, 5700 x 4905 twips, and its menu bar.
    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, px(5700), py(4905)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    frame.bottom += GetSystemMetrics(SM_CYMENU);
    HWND hwnd =
        CreateWindowExW(0, L"MBEditorFloor", L"Schedule Editor floor", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 1;
    CreateWindowExW(WS_EX_CLIENTEDGE, L"MBEditorFloorPicture", L"", WS_CHILD | WS_VISIBLE, px(2490), py(150), px(2955),
                    py(2895), hwnd, nullptr, instance, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
