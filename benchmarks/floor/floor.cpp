// The floor of a resident timer's work, to measure MBTimer against: a hidden
// window, a one-second timer and one read of the "Close" key of MBTimer.ini (beside
// this program) per tick. Built twice: hidden, and with a tray icon (MB_FLOOR_TRAY).
// "True" in the key ends it, answered with "False", as it ends MBTimer.
#include <windows.h>
#ifdef MB_FLOOR_TRAY
#include <shellapi.h>
#endif

namespace {

wchar_t g_ini[MAX_PATH];

LRESULT CALLBACK FloorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_TIMER: {
            wchar_t close[16];
            GetPrivateProfileStringW(L"PrevInstance", L"Close", L"", close, 16, g_ini);
            if (lstrcmpW(close, L"True") == 0) {
                WritePrivateProfileStringW(L"PrevInstance", L"Close", L"False", g_ini);
                DestroyWindow(hwnd);
            }
            return 0;
        }
        case WM_DESTROY:
#ifdef MB_FLOOR_TRAY
        {
            NOTIFYICONDATAW nid{};
            nid.cbSize = NOTIFYICONDATAW_V1_SIZE;
            nid.hWnd = hwnd;
            nid.uID = 1;
            Shell_NotifyIconW(NIM_DELETE, &nid);
        }
#endif
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    DWORD n = GetModuleFileNameW(nullptr, g_ini, MAX_PATH);
    while (n > 0 && g_ini[n - 1] != L'\\') --n;
    lstrcpyW(g_ini + n, L"MBTimer.ini");

    WNDCLASSW wc{};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"MBFloor";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, L"MBFloor", L"floor", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                instance, nullptr);
    if (!hwnd) return 1;
#ifdef MB_FLOOR_TRAY
    NOTIFYICONDATAW nid{};
    nid.cbSize = NOTIFYICONDATAW_V1_SIZE;
    nid.hWnd = hwnd;
    nid.uID = 1;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = WM_MOUSEMOVE;
    nid.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    lstrcpyW(nid.szTip, L"floor");
    Shell_NotifyIconW(NIM_ADD, &nid);
#endif
    SetTimer(hwnd, 1, 1000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}
