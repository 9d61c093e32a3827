#pragma once
// What MBTimer's end-to-end tests share: "now" (entries are written for the current
// minute once enough of it is left, so no test depends on where in a minute it
// started), a picture for the pool, and the tray menu.
#include "driver.h"
#include "ini/cInifile.h"
#include "text/ansi.h"
#include "text/wide.h"
#include "win/timer_resources.h"

#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <cstdio>
#include <string>
#include <vector>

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

// `count` whole hours in a row, in text order, none in this hour or the next: entries
// that load and sort as written but never fire during a test, whatever the time of day.
inline std::vector<std::string> FarHours(int count) {
    const int hour = Now().hour;
    int first = hour + 2;
    if (first + count > 24) first = hour - count;  // earlier today: not due again until tomorrow
    std::vector<std::string> hours;
    for (int i = 0; i < count; ++i) hours.push_back(HhNn(first + i, 0));
    return hours;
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

// A w x h 24-bit bitmap of one colour (0xRRGGBB): pictures for a pool that rotates.
inline std::string Bmp(int w, int h, unsigned rgb) {
    const int stride = (w * 3 + 3) / 4 * 4;
    std::string row(static_cast<size_t>(stride), '\0');
    for (int x = 0; x < w; ++x) {
        row[static_cast<size_t>(x) * 3] = static_cast<char>(rgb & 0xFF);
        row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>((rgb >> 8) & 0xFF);
        row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>((rgb >> 16) & 0xFF);
    }
    std::string pixels;
    for (int y = 0; y < h; ++y) pixels += row;
    const unsigned size = static_cast<unsigned>(pixels.size());
    return "BM" + Le32(54 + size) + Le32(0) + Le32(54) + Le32(40) + Le32(static_cast<unsigned>(w)) +
           Le32(static_cast<unsigned>(h)) + Le16(1) + Le16(24) + Le32(0) + Le32(size) + Le32(2835) + Le32(2835) +
           Le32(0) + Le32(0) + pixels;
}

// The handle count of another process from the system's process list, where Wine
// keeps it (its GetProcessHandleCount answers 0 for any process but the caller).
inline DWORD ListedHandleCount(DWORD pid) {
    using Query = NTSTATUS(WINAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return 0;
    std::vector<BYTE> list(1 << 20);
    for (ULONG needed = 0;;) {
        const NTSTATUS status = query(SystemProcessInformation, list.data(), static_cast<ULONG>(list.size()), &needed);
        if (status == static_cast<NTSTATUS>(0xC0000004L)) {  // STATUS_INFO_LENGTH_MISMATCH
            list.resize(needed + (1 << 16));
            continue;
        }
        if (status < 0) return 0;
        break;
    }
    for (size_t at = 0;;) {
        const auto* p = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(list.data() + at);
        if (static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(p->UniqueProcessId)) == pid) return p->HandleCount;
        if (!p->NextEntryOffset) return 0;
        at += p->NextEntryOffset;
    }
}

// What a process holds, as Task Manager counts it. Wine 8 answers 0 for the GUI
// counts (GetGuiResources is not implemented there) and for PrivateUsage; it keeps
// GDI objects in the process's own memory, which PagefileUsage includes.
struct ProcessUsage {
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
    DWORD handles = 0;
    SIZE_T privateBytes = 0;  // PrivateUsage
    SIZE_T pagefile = 0;      // PagefileUsage: under Wine the process's anonymous memory
};

inline ProcessUsage UsageOf(HANDLE process) {
    ProcessUsage u;
    u.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    u.userObjects = GetGuiResources(process, GR_USEROBJECTS);
    if (!GetProcessHandleCount(process, &u.handles) || u.handles == 0)
        u.handles = ListedHandleCount(GetProcessId(process));
    PROCESS_MEMORY_COUNTERS_EX m{};
    m.cb = sizeof m;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&m), sizeof m)) {
        u.privateBytes = m.PrivateUsage;
        u.pagefile = m.PagefileUsage;
    }
    return u;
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

// MBTimer in a test folder of its own, with one picture so its pool is not empty.
class TimerFolderTest : public DriverTest {
protected:
    TestFolder folder;

    void SetUp() override {
        folder.CopyProgram(L"MBTimer.exe", L"MBTimer.exe");
        folder.MakeFolder(L"WallPics");
        folder.Write(L"WallPics\\a.bmp", Bmp());
    }
    // MBTimer.ini holds ANSI text; tests speak UTF-8.
    void Ini(const std::string& utf8) const { folder.Write(L"MBTimer.ini", ToAnsi(utf8)); }
    std::string IniValue(const char* section, const char* key) const {
        cInifile ini;
        ini.FileName(Narrow(folder.File(L"MBTimer.ini")));
        return ini.ReadStr(section, key, "<none>");
    }
    App Start(const std::wstring& arguments = L"") const {
        return App::Start(folder.File(L"MBTimer.exe"), arguments, folder.Path());
    }
    static HWND MainForm(const App& app) { return WaitWindow({L"MBTimer.frmMain", L"", app.Pid(), false}); }
    // Ends the program the normal way, so its tray icon goes with it.
    static void End(App& app, HWND form) {
        Post(form, WM_CLOSE);
        EXPECT_TRUE(app.WaitExit(5000));
    }
};

}  // namespace mb::driver
