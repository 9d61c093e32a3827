/*
 * Carries out the driver's steps from inside a test process: starting and ending programs, finding
 * their windows and controls, posting input, reading message boxes, saving screenshots with an X
 * tool, and handling test folders, registry values and the DPI setting. Every top-level lookup
 * goes through FindAll, which enumerates top-level windows and filters them by the Find fields.
 * WaitWindow, WaitGone and WaitMessageBox repeat such lookups through WaitFor. Errors a test
 * should see are reported with ADD_FAILURE, and the test goes on. TestFolder and DriverTest read
 * GoogleTest's current test result to keep files and to name screenshots.
 */
#include "driver.h"

#include "text/wide.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace mb::driver {

// ---- Processes -------------------------------------------------------------
App::~App() { Kill(); }

// The moved-from App holds no handle and has pid 0, so its destructor's Kill finds nothing to end.
App::App(App&& o) noexcept : process_(std::move(o.process_)), pid_(std::exchange(o.pid_, 0)) {}

App& App::operator=(App&& o) noexcept {
    if (this != &o) {
        // A process this App still holds is ended before the other's is taken over.
        Kill();
        process_ = std::move(o.process_);
        pid_ = std::exchange(o.pid_, 0);
    }
    return *this;
}

App App::Start(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder) {
    // The path is quoted so a folder with a space, as every TestFolder has, stays one argument.
    // CreateProcessW may write into the command line, so the modifiable copy's data() is passed.
    std::wstring cmd = L"\"" + exe + L"\"";
    if (!arguments.empty()) cmd += L" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Left empty on failure, so a check through operator bool gives false.
    App app;
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &si, &pi)) {
        ADD_FAILURE() << "cannot start " << Narrow(exe) << ": error " << GetLastError();
        return app;
    }
    // Only the process handle is kept. The thread handle closes when Start returns.
    win::UniqueHandle thread(pi.hThread);
    app.process_.reset(pi.hProcess);
    app.pid_ = pi.dwProcessId;
    // Up to 5 s for the program to become idle for input. The result is not checked, so the waits
    // that follow cover a slower start.
    WaitForInputIdle(pi.hProcess, 5000);
    return app;
}

App App::Attach(DWORD pid) {
    App app;
    // These rights serve the waits, Kill and ExitCode. If OpenProcess fails, the App stays empty
    // with pid 0.
    app.process_.reset(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (app.process_) app.pid_ = pid;
    return app;
}

// A zero-length wait that times out means the process object is not signalled yet.
bool App::Running() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

bool App::WaitExit(int ms) const {
    // An empty App counts as already ended.
    return !process_ || WaitForSingleObject(process_.get(), static_cast<DWORD>(ms)) == WAIT_OBJECT_0;
}

DWORD App::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (process_) GetExitCodeProcess(process_.get(), &code);
    return code;
}

void App::Kill() {
    if (!process_) return;
    // Only a live process is terminated, with exit code 99, and then given up to 5 s. A process
    // that has already ended keeps its own code. In both cases the handle is dropped.
    if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.get(), 99);
        WaitForSingleObject(process_.get(), 5000);
    }
    process_.reset();
    pid_ = 0;
}

bool StartUnix(const std::string& commandLine) {
    std::string cmd = commandLine;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    // Both handles close at once. Nothing waits on the program, so callers watch for what it
    // makes.
    win::UniqueHandle thread(pi.hThread), process(pi.hProcess);
    return true;
}

// ---- Windows ---------------------------------------------------------------
std::wstring ClassOf(HWND h) {
    wchar_t buf[256] = {};
    GetClassNameW(h, buf, 256);
    return buf;
}

std::wstring TextOf(HWND h) {
    // The buffer is one larger than the reported length, for the terminator. It is then cut to the
    // count that WM_GETTEXT says it copied.
    LRESULT n = SendMessageW(h, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    LRESULT got = SendMessageW(h, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(got));
    return text;
}

void SetTextOf(HWND h, const std::wstring& text) { SendMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())); }

HWND Child(HWND parent, int id) { return GetDlgItem(parent, id); }

namespace {
BOOL CALLBACK CollectChild(HWND h, LPARAM p) {
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
    return TRUE;
}
}  // namespace

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> out;
    // EnumChildWindows also visits grandchildren, so the list holds every descendant.
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&out));
    return out;
}

HWND ChildByText(HWND parent, const std::wstring& className, const std::wstring& text) {
    for (HWND h : Children(parent)) {
        // Class names are compared without case here, unlike in Matches. An empty class or text
        // matches any window, and the first hit wins.
        if (!className.empty() && _wcsicmp(ClassOf(h).c_str(), className.c_str()) != 0) continue;
        if (!text.empty() && TextOf(h) != text) continue;
        return h;
    }
    return nullptr;
}

namespace {
// Carries the filter and the results through EnumWindows' single LPARAM.
struct Search {
    const Find* find;
    std::vector<HWND> found;
};

bool Matches(HWND h, const Find& f) {
    if (f.visibleOnly && !IsWindowVisible(h)) return false;
    // A pid of 0 skips the process test. Class and caption are compared exactly.
    if (f.pid) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        if (pid != f.pid) return false;
    }
    if (!f.className.empty() && ClassOf(h) != f.className) return false;
    if (!f.caption.empty() && TextOf(h) != f.caption) return false;
    return true;
}

BOOL CALLBACK CollectMatch(HWND h, LPARAM p) {
    auto* s = reinterpret_cast<Search*>(p);
    if (Matches(h, *s->find)) s->found.push_back(h);
    return TRUE;
}

std::vector<HWND> FindAll(const Find& f) {
    Search s{&f, {}};
    EnumWindows(CollectMatch, reinterpret_cast<LPARAM>(&s));
    return s.found;
}
}  // namespace

HWND FindTopWindow(const Find& f) {
    auto all = FindAll(f);
    // Gives the first match in enumeration order, or nullptr when there is none.
    return all.empty() ? nullptr : all.front();
}

HWND WaitWindow(const Find& f, int ms) {
    HWND found = nullptr;
    // The handle is stored inside the condition, so the one from the successful poll is returned.
    WaitFor([&] { return (found = FindTopWindow(f)) != nullptr; }, ms);
    return found;
}

bool WaitGone(const Find& f, int ms) {
    // With visibleOnly set, a window that is only hidden already counts as gone.
    return WaitFor([&] { return FindTopWindow(f) == nullptr; }, ms);
}

std::vector<HWND> TopWindows(DWORD pid, bool visibleOnly) {
    Find f;
    f.pid = pid;
    f.visibleOnly = visibleOnly;
    return FindAll(f);
}

void Click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }
void Post(HWND h, UINT msg, WPARAM wp, LPARAM lp) { PostMessageW(h, msg, wp, lp); }
LRESULT Send(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return SendMessageW(h, msg, wp, lp); }

void Key(HWND h, UINT vk) {
    UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    // The lParam gives a repeat count of 1 and the scan code in bits 16 to 23. The key-up adds bit
    // 30 (previously down) and bit 31 (released).
    PostMessageW(h, WM_KEYDOWN, vk, 1 | (scan << 16));
    PostMessageW(h, WM_KEYUP, vk, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

void Char(HWND h, wchar_t c) { PostMessageW(h, WM_CHAR, c, 1); }

bool IsChecked(HWND checkBox) { return SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; }

int ListCount(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); }

std::wstring ListText(HWND list, int index) {
    LRESULT n = SendMessageW(list, LB_GETTEXTLEN, index, 0);
    // LB_ERR, which is negative for a bad index, gives an empty string.
    if (n < 0) return {};
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    // Cutting to the LB_GETTEXTLEN length drops the terminator written into the spare slot.
    text.resize(static_cast<size_t>(n));
    return text;
}

std::vector<std::wstring> ListTexts(HWND list) {
    std::vector<std::wstring> out;
    for (int i = 0, n = ListCount(list); i < n; ++i) out.push_back(ListText(list, i));
    return out;
}

LRESULT ListData(HWND list, int index) { return SendMessageW(list, LB_GETITEMDATA, index, 0); }

int ListSelection(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); }

void ListSelect(HWND list, int index) {
    // LB_SETCURSEL raises no notification by itself. So LBN_SELCHANGE is posted to the parent with
    // the list's id and handle, as a real change would send it.
    SendMessageW(list, LB_SETCURSEL, index, 0);
    PostMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

// ---- Message boxes ---------------------------------------------------------
namespace {
// Icon handles are not comparable across processes under Wine, so the icon is told
// by its pixels: what the box shows against each system icon drawn here on the same
// background.
std::vector<COLORREF> Pixels(HDC dc, int w, int h) {
    std::vector<COLORREF> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(GetPixel(dc, x, y));
    return out;
}

Icon IconOf(HWND box) {
    HWND still = GetDlgItem(box, 0x440);  // the icon's static in the platform's message box
    // With no static, or no icon in it, the result is None before the screen is read.
    if (!still || !SendMessageW(still, STM_GETICON, 0, 0)) return Icon::None;
    const int w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
    RECT r;
    GetWindowRect(still, &r);
    HDC screen = GetDC(nullptr);
    HDC shown = CreateCompatibleDC(screen), drawn = CreateCompatibleDC(screen);
    HBITMAP shownBmp = CreateCompatibleBitmap(screen, w, h), drawnBmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ oldShown = SelectObject(shown, shownBmp), oldDrawn = SelectObject(drawn, drawnBmp);
    // Copies the static's screen area at its top-left, sized to the system icon metrics. The box
    // must therefore be visible and uncovered.
    BitBlt(shown, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    std::vector<COLORREF> seen = Pixels(shown, w, h);
    // The top-left pixel is taken as the background colour, and each system icon is drawn over
    // that colour.
    COLORREF background = GetPixel(shown, 0, 0);
    struct { LPCWSTR id; Icon kind; } known[] = {
        {IDI_HAND, Icon::Stop}, {IDI_EXCLAMATION, Icon::Exclamation},
        {IDI_QUESTION, Icon::Question}, {IDI_ASTERISK, Icon::Information}};
    Icon best = Icon::Unknown;
    // For a 32 by 32 icon that is 1024 pixels and a limit of 102. A candidate is chosen only with
    // fewer differing pixels than this and than every earlier candidate; otherwise the result
    // stays Unknown.
    size_t bestDiff = seen.size() / 10;  // more than 10 % of the pixels off: none of them
    HBRUSH brush = CreateSolidBrush(background);
    for (const auto& k : known) {
        RECT all{0, 0, w, h};
        FillRect(drawn, &all, brush);
        DrawIconEx(drawn, 0, 0, LoadIconW(nullptr, k.id), w, h, 0, nullptr, DI_NORMAL);
        std::vector<COLORREF> mine = Pixels(drawn, w, h);
        size_t diff = 0;
        // Pixels are compared position by position. Both vectors hold w*h entries in the same row
        // order.
        for (size_t i = 0; i < mine.size(); ++i) diff += mine[i] != seen[i];
        if (diff < bestDiff) {
            bestDiff = diff;
            best = k.kind;
        }
    }
    DeleteObject(brush);
    // The original objects are selected back into the DCs before the bitmaps are deleted.
    SelectObject(shown, oldShown);
    SelectObject(drawn, oldDrawn);
    DeleteObject(shownBmp);
    DeleteObject(drawnBmp);
    DeleteDC(shown);
    DeleteDC(drawn);
    ReleaseDC(nullptr, screen);
    return best;
}
}  // namespace

std::optional<MessageBoxInfo> WaitMessageBox(DWORD pid, int ms) {
    std::optional<MessageBoxInfo> result;
    WaitFor(
        [&] {
            Find f;
            f.className = L"#32770";
            f.pid = pid;
            for (HWND h : FindAll(f)) {
                // A dialog of the process with no control of id 0xFFFF is skipped. The first
                // dialog that has one is taken.
                HWND text = GetDlgItem(h, 0xFFFF);
                if (!text) continue;
                Sleep(300);  // a box captured at once is still blank
                MessageBoxInfo info;
                info.hwnd = h;
                info.title = TextOf(h);
                info.text = TextOf(text);
                info.icon = IconOf(h);
                for (HWND c : Children(h))
                    if (_wcsicmp(ClassOf(c).c_str(), L"Button") == 0) info.buttons.emplace_back(GetDlgCtrlID(c), TextOf(c));
                // Returning true ends WaitFor. On timeout, result stays empty.
                result = info;
                return true;
            }
            return false;
        },
        ms);
    return result;
}

void Press(const MessageBoxInfo& box, int id) {
    // Posts the click to the box as the button's own BN_CLICKED notification, with no control
    // handle.
    PostMessageW(box.hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    // Until it is gone, a box that is closing would be found as the next one.
    if (!WaitFor([&] { return !IsWindow(box.hwnd); })) ADD_FAILURE() << "the box did not close";
}

// ---- Screen ----------------------------------------------------------------
std::string ScreenshotFolder() {
    std::string bin = MB_BIN_DIR;
    // For an MB_BIN_DIR of "/x/build/bin" this gives "/x/build/screenshots".
    return bin.substr(0, bin.find_last_of('/')) + "/screenshots";
}

bool Screenshot(const std::string& unixPath, HWND window) {
    // Linux programs start by their Unix path under Wine; the handle is of no use,
    // so wait for the file to appear and stop growing.
    std::string folder = unixPath.substr(0, unixPath.find_last_of('/'));
    CreateDirectoryW(DosPath(folder).c_str(), nullptr);
    std::wstring file = DosPath(unixPath);
    // The old file is deleted first, so the size check below waits for the new one.
    DeleteFileW(file.c_str());
    std::string crop;
    RECT r;
    if (window && GetWindowRect(window, &r)) {
        // The window alone: the screen cut to its outer rectangle.
        char geometry[64];
        // For a window from (10, 20) to (410, 320) the option is " -crop 400x300+10+20 +repage".
        // Negative offsets are raised to 0.
        std::snprintf(geometry, sizeof geometry, " -crop %ldx%ld+%ld+%ld +repage", r.right - r.left, r.bottom - r.top,
                      std::max(0L, static_cast<long>(r.left)), std::max(0L, static_cast<long>(r.top)));
        crop = geometry;
    }
    if (!StartUnix("/usr/bin/import -window root" + crop + " " + unixPath)) return false;
    LONGLONG last = -1;
    return WaitFor(
        [&] {
            WIN32_FILE_ATTRIBUTE_DATA data;
            if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data)) return false;
            LONGLONG size = (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
            // Done when two polls 20 ms apart see the same non-zero size, within 10 s.
            bool stable = size > 0 && size == last;
            last = size;
            return stable;
        },
        10000);
}

// ---- Files -----------------------------------------------------------------
std::string UnixPath(const std::wstring& dosPath) {
    using ToUnix = char*(CDECL*)(LPCWSTR);
    const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    // The lookup gives null outside Wine, and the result is then an empty string.
    char* unix = toUnix ? toUnix(dosPath.c_str()) : nullptr;
    if (!unix) return {};
    std::string path = unix;
    // The returned buffer lives on the process heap and is freed after the copy.
    HeapFree(GetProcessHeap(), 0, unix);
    return path;
}

std::wstring DosPath(const std::string& unixPath) {
    // For example, "/tmp/a b" becomes Z:\tmp\a b.
    std::wstring w = L"Z:" + Widen(unixPath);
    for (wchar_t& c : w)
        if (c == L'/') c = L'\\';
    return w;
}

std::wstring BinDir() { return DosPath(MB_BIN_DIR) + L"\\"; }

TestFolder::TestFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::random_device rd;
    // The name is built from a random number below one billion. It holds a space and ends in a
    // backslash, so File() can append a bare name.
    path_ = std::wstring(temp) + L"mb test " + std::to_wstring(rd() % 1000000000u) + L"\\";
    CreateDirectoryW(path_.c_str(), nullptr);
}

namespace {
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW fd;
    // `folder` must end in a backslash. Subfolders recurse with a backslash appended.
    HANDLE h = FindFirstFileW((folder + L"*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring path = folder + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + L"\\");
            } else {
                // Attributes are cleared first, so read-only files can be deleted too.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(folder.c_str());
}
}  // namespace

TestFolder::~TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A failed test leaves the folder and its files in place.
    if (info && info->result() && info->result()->Failed()) return;  // keep it to look at
    RemoveTree(path_);
}

void TestFolder::CopyProgram(const std::wstring& fromBin, const std::wstring& asName) const {
    // FALSE lets the copy overwrite a file of the same name.
    if (!CopyFileW((BinDir() + fromBin).c_str(), File(asName).c_str(), FALSE))
        ADD_FAILURE() << "cannot copy " << Narrow(fromBin) << ": error " << GetLastError();
}

void TestFolder::Write(const std::wstring& name, const std::string& bytes) const {
    std::ofstream out(File(name).c_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TestFolder::Read(const std::wstring& name) const {
    std::ifstream in(File(name).c_str(), std::ios::binary);
    std::ostringstream ss;
    // A missing file leaves the stream failed and the result empty.
    ss << in.rdbuf();
    return ss.str();
}

bool TestFolder::Exists(const std::wstring& name) const {
    return GetFileAttributesW(File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void TestFolder::Remove(const std::wstring& name) const { DeleteFileW(File(name).c_str()); }

void TestFolder::MakeFolder(const std::wstring& name) const { CreateDirectoryW(File(name).c_str(), nullptr); }

// ---- Registry ----------------------------------------------------------------
std::optional<std::string> RegistryString(HKEY root, const std::wstring& key, const std::wstring& value) {
    HKEY k;
    // A missing key gives nullopt, and so does a value that is absent or not REG_SZ.
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return std::nullopt;
    DWORD type = 0, size = 0;
    std::optional<std::string> result;
    if (RegQueryValueExW(k, value.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        // The size is in bytes. One extra character gives a terminator even when the stored string
        // has none.
        std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(k, value.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) == ERROR_SUCCESS) {
            // Cut at the first null, so the stored terminator and the spare slot drop out.
            data.resize(wcsnlen(data.c_str(), data.size()));
            result = Narrow(data);
        }
    }
    RegCloseKey(k);
    return result;
}

void SetRegistryString(HKEY root, const std::wstring& key, const std::wstring& value, const std::string& utf8) {
    HKEY k;
    if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot create registry key";
        return;
    }
    std::wstring data = Widen(utf8);
    RegSetValueExW(k, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(k);
}

void DeleteRegistryTree(HKEY root, const std::wstring& key) { RegDeleteTreeW(root, key.c_str()); }

namespace {
constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";
}  // namespace

namespace {
// Through the system's reg.exe, which writes the value the way every program reads it.
bool WriteLogPixels(const std::optional<DWORD>& dpi) {
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring reg = std::wstring(system) + L"\\reg.exe";
    // With a value, it adds a REG_DWORD. With nullopt, it deletes the value.
    const std::wstring arguments = dpi ? L"add \"HKCU\\Control Panel\\Desktop\" /v LogPixels /t REG_DWORD /d " +
                                             std::to_wstring(*dpi) + L" /f"
                                       : L"delete \"HKCU\\Control Panel\\Desktop\" /v LogPixels /f";
    App run = App::Start(reg, arguments, L"");
    // A delete counts as done whatever reg.exe returns. An add needs exit code 0 within 20 s.
    return run && run.WaitExit(20000) && (run.ExitCode() == 0 || !dpi);
}
}  // namespace

ScreenDpiSetting::ScreenDpiSetting(DWORD dpi) {
    DWORD value = 0, size = sizeof value;
    // before_ stays empty when there was no DWORD value, and the destructor then deletes the value
    // written here.
    if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, RRF_RT_REG_DWORD, nullptr, &value, &size) ==
        ERROR_SUCCESS)
        before_ = value;
    if (!WriteLogPixels(dpi)) ADD_FAILURE() << "cannot set the DPI";
}

ScreenDpiSetting::~ScreenDpiSetting() {
    if (!WriteLogPixels(before_)) ADD_FAILURE() << "cannot put the DPI back";
}

// ---- Fixture ---------------------------------------------------------------
namespace {
std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "unknown";
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ' ') c = '_';
    return name;
}
}  // namespace

void DriverTest::TearDown() {
    // Only on failure, the whole screen is saved as FAILED-<suite>.<test>.png.
    if (HasFailure()) {
        std::string path = ScreenshotFolder() + "/FAILED-" + TestName() + ".png";
        if (Screenshot(path)) std::printf("screenshot of the failure: %s\n", path.c_str());
    }
}

void DriverTest::Shot(const std::string& tag, HWND window) const {
    // The result is ignored, so a failed screenshot does not fail the test.
    Screenshot(ScreenshotFolder() + "/" + TestName() + "-" + tag + ".png", window);
}

}  // namespace mb::driver
