// The editor's figures under Wine (scripts/bench.sh):
//   editor_bench start <program.exe> <folder>
//     starts the program in the folder and waits until it first waits for input with
//     nothing left to do (its first window shown and painted); prints ms=<wall time>.
//     The program is then ended.
//   editor_bench month <changes>
//     the editor's month change in this process: the picture box cleared, the calendar
//     drawn into its image with GDI and the picture painted from it, for each of the
//     twelve months in turn; prints the median and the spread of one change in ms.
#include "logic/cCaleSet.h"
#include "logic/month_table.h"
#include "render_win/caleset_host_win.h"
#include "render_win/picture_box_win.h"
#include "text/wide.h"
#include "win/screen.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace mb::schedit;

BOOL CALLBACK FindShown(HWND hwnd, LPARAM lp) {
    auto* pid = reinterpret_cast<DWORD*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner != *pid || !IsWindowVisible(hwnd)) return TRUE;
    *pid = 0;
    return FALSE;
}

// Whether the process shows a top-level window.
bool Shows(DWORD pid) {
    EnumWindows(FindShown, reinterpret_cast<LPARAM>(&pid));
    return pid == 0;
}

double Ms(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(f.QuadPart);
}

int Start(const wchar_t* exe, const wchar_t* folder) {
    std::wstring command = L"\"" + std::wstring(exe) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    if (!CreateProcessW(exe, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &si, &pi)) {
        std::fprintf(stderr, "cannot start the program: %lu\n", GetLastError());
        return 1;
    }
    const DWORD idle = WaitForInputIdle(pi.hProcess, 60000);
    QueryPerformanceCounter(&t1);
    // Idle before its window showed would be no start to the first picture.
    const bool shown = idle == 0 && Shows(pi.dwProcessId);
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (idle != 0) {
        std::fprintf(stderr, "the program did not become idle: %lu\n", idle);
        return 1;
    }
    if (!shown) {
        std::fprintf(stderr, "the program was idle before it showed its window\n");
        return 1;
    }
    std::printf("ms=%.1f\n", Ms(t0, t1));
    return 0;
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(hwnd, msg, wp, lp);
}

int Month(int changes) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"MbEditorBench";
    RegisterClassW(&wc);
    const int dpiX = mb::win::ScreenDpiX(), dpiY = mb::win::ScreenDpiY();
    auto px = [&](int twips) { return mb::win::TwipsToPixels(twips, dpiX); };
    auto py = [&](int twips) { return mb::win::TwipsToPixels(twips, dpiY); };
    HWND top = CreateWindowExW(0, L"MbEditorBench", L"editor bench", WS_OVERLAPPED | WS_CAPTION, 0, 0, px(5800),
                               py(5400), nullptr, nullptr, wc.hInstance, nullptr);
    // Picture1 as the editor places it.
    win::PictureBoxWindow picture(top, "Picture1", px(2490), py(150), px(2955), py(2895), 1, WS_EX_CLIENTEDGE);
    ShowWindow(top, SW_SHOW);
    UpdateWindow(top);
    picture.SetBackColor(GetSysColor(COLOR_WINDOW));

    win::GdiCaleSetHost host;
    cCaleSet calendar(host);
    win::WindowControl control(picture.Hwnd());
    calendar.Picture(control);
    SetEditorArea(calendar);

    std::string flags(kFlagCount, '0');
    flags[10] = '1';
    const Date today = host.Today();
    const Date first{today.year, today.month, 1};
    std::vector<double> ms;
    for (int i = 0; i < changes; ++i) {
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        picture.Cls();
        calendar.Holydays(flags);
        calendar.Create(AddMonths(first, i % kMonthCount));
        picture.Refresh();
        QueryPerformanceCounter(&t1);
        ms.push_back(Ms(t0, t1));
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    DestroyWindow(top);
    std::sort(ms.begin(), ms.end());
    std::printf("median_ms=%.3f min_ms=%.3f max_ms=%.3f\n", ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}

}  // namespace

// The bench's paths are ASCII: the arguments pass as they are.
int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "start") == 0)
        return Start(mb::Widen(argv[2]).c_str(), mb::Widen(argv[3]).c_str());
    if (argc == 3 && std::strcmp(argv[1], "month") == 0) {
        const int changes = std::atoi(argv[2]);
        if (changes > 0) return Month(changes);
    }
    std::fprintf(stderr, "usage: editor_bench start <program.exe> <folder> | month <changes>\n");
    return 1;
}
