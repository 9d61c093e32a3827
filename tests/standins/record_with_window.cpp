// Stand-in for a program that stays with a window (Murabell.exe): appends its command
// line as one UTF-8 line to "<its own name>.log" beside itself, then shows a window
// captioned "<its own name> stand-in" until that window is closed.
#include <windows.h>

#include <fstream>
#include <string>

#include "text/wide.h"

namespace {

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    wchar_t self[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, n);
    {
        std::ofstream out((path.substr(0, path.size() - 4) + L".log").c_str(), std::ios::binary | std::ios::app);
        out << mb::Narrow(GetCommandLineW()) << "\n";
    }
    const std::wstring name = path.substr(path.find_last_of(L'\\') + 1, path.size() - path.find_last_of(L'\\') - 5);
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"MbStandInWindow";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, (name + L" stand-in").c_str(), WS_OVERLAPPEDWINDOW, 100, 100, 320,
                                200, nullptr, nullptr, instance, nullptr);
    ShowWindow(hwnd, show);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
