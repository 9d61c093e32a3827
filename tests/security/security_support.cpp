#include "security_support.h"

#include "text/wide.h"

#include <shlobj.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

namespace mb::driver {

// ---- The documented list ---------------------------------------------------------

std::string Lower(std::string s) {
    // Only ASCII letters change, so bytes of UTF-8 characters pass through untouched.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

namespace {

std::string Trim(const std::string& s) {
    // Only spaces are trimmed; a cell of spaces alone becomes empty.
    const size_t from = s.find_first_not_of(' '), to = s.find_last_not_of(' ');
    return from == std::string::npos ? "" : s.substr(from, to - from + 1);
}

std::string DocsFile() {
    // The document is found two folders above this source file's own folder.
    const std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/../../docs/security.md";
}

}  // namespace

std::vector<Listed> ReadList(const std::map<std::string, std::string>& places) {
    std::ifstream in(DosPath(DocsFile()).c_str(), std::ios::binary);
    // A missing file only records a failure and yields no rows; Check's row count then fails too.
    EXPECT_TRUE(in) << DocsFile();
    std::vector<Listed> out;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Trim(cell));
        // "| program | does | `what` | when |" splits into an empty cell and four.
        if (cells.size() < 5 || cells[3].size() < 2 || cells[3].front() != '`' || cells[3].back() != '`') continue;
        if (cells[1] != "MBTimer" && cells[1] != "MBSchEdt" && cells[1] != "MBTimerH") continue;
        std::string pattern = cells[3].substr(1, cells[3].size() - 2);
        for (const auto& [name, value] : places) {
            // Every occurrence is replaced, e.g. `{program}\MBTimer.ini` with "c:\t" becomes
            // "c:\t\MBTimer.ini" before lowering.
            for (size_t at; (at = pattern.find(name)) != std::string::npos;) pattern.replace(at, name.size(), value);
        }
        // A row may delete only if its second cell contains "deletes", case as written.
        out.push_back({cells[1], cells[2].find("deletes") != std::string::npos, Lower(pattern)});
    }
    return out;
}

// Both sides are already lower case, so the comparison is exact.
bool Matches(const std::string& pattern, const std::string& path) {
    if (pattern.empty()) return path.empty();
    if (pattern[0] == '*') {
        // Any characters within one name, none included.
        for (size_t n = 0;; ++n) {
            if (Matches(pattern.substr(1), path.substr(n))) return true;
            // The run tried for '*' grows one character at a time and stops at a separator, so
            // "c:\d\*.ini" matches "c:\d\x.ini" but not "c:\d\e\x.ini".
            if (n == path.size() || path[n] == '\\') return false;
        }
    }
    // '?' matches any single character, a separator included.
    return !path.empty() && (pattern[0] == '?' || pattern[0] == path[0]) && Matches(pattern.substr(1), path.substr(1));
}

// Paths only in `after` are Added, those whose state string differs are Changed, and those only in
// `before` are Removed.
std::vector<Change> Diff(const Snapshot& before, const Snapshot& after) {
    std::vector<Change> out;
    for (const auto& [path, state] : after) {
        auto it = before.find(path);
        if (it == before.end())
            out.push_back({ChangeKind::Added, path});
        else if (it->second != state)
            out.push_back({ChangeKind::Changed, path});
    }
    for (const auto& [path, state] : before)
        if (!after.count(path)) out.push_back({ChangeKind::Removed, path});
    return out;
}

namespace {

std::string Describe(const Change& c) {
    return (c.kind == ChangeKind::Added ? "added " : c.kind == ChangeKind::Changed ? "changed " : "removed ") + c.path;
}

// The disk under C:, read from the Unix side: quick, and `find` does not follow the
// links Wine makes from the profile's Desktop, Documents and the like to the Unix home.
void AddDisk(Snapshot& s, const std::vector<std::wstring>& folders) {
    // The counter gives each snapshot its own list file, so a list left by an earlier one is never
    // read.
    static int taken = 0;
    const std::string drive = UnixPath(L"C:\\");
    ASSERT_FALSE(drive.empty());
    const std::string list = drive + "/mb-snapshot-" + std::to_string(++taken) + ".txt";
    std::string roots;
    for (const std::wstring& f : folders) roots += " '" + UnixPath(f) + "'";
    DeleteFileW(DosPath(list).c_str());
    // `find` writes to a ".part" file that is renamed only when complete, so the list's appearance
    // means it is whole.
    ASSERT_TRUE(StartUnix("/bin/sh -c \"find" + roots + " -printf '%y %s %T@ %p\\n' > '" + list +
                          ".part' 2>/dev/null; mv '" + list + ".part' '" + list + "'\""));
    ASSERT_TRUE(WaitFor([&] { return GetFileAttributesW(DosPath(list).c_str()) != INVALID_FILE_ATTRIBUTES; }, 60000));
    std::ifstream in(DosPath(list).c_str(), std::ios::binary);
    // Lines outside the drive's Unix path are dropped; if the drive is /w/c/, "/w/c/windows/x"
    // becomes "c:\windows\x".
    std::string prefix = Lower(drive);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string type, size, time;
        fields >> type >> size >> time;
        std::string path;
        std::getline(fields, path);
        path = Lower(Trim(path));
        if (path.compare(0, prefix.size(), prefix) != 0) continue;
        path = "c:" + path.substr(prefix.size());
        std::replace(path.begin(), path.end(), '/', '\\');
        while (path.find("\\\\") != std::string::npos) path.erase(path.find("\\\\"), 1);
        if (path.back() == '\\') path.pop_back();
        // The snapshot's own list files are left out.
        if (path.find("\\mb-snapshot-") != std::string::npos) continue;
        // A folder is kept only as "dir", so its changing time does not count as a change.
        s[path] = type == "d" ? "dir" : type + " " + size + " " + time;
    }
    in.close();
    DeleteFileW(DosPath(list).c_str());
}

void AddKey(Snapshot& s, HKEY root, const std::wstring& key, const std::string& name) {
    HKEY k;
    // A key that cannot be opened adds nothing.
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return;
    s[Lower(name) + "\\"] = "key";
    std::vector<wchar_t> valueName(16384);
    std::vector<BYTE> data(1 << 16);
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = static_cast<DWORD>(valueName.size()), type = 0, dataSize = static_cast<DWORD>(data.size());
        LONG r = RegEnumValueW(k, i, valueName.data(), &nameSize, nullptr, &type, data.data(), &dataSize);
        // When the data is larger than the buffer, the buffer grows and the same index is read
        // again.
        if (r == ERROR_MORE_DATA) {
            data.resize(dataSize + 2);
            --i;
            continue;
        }
        if (r != ERROR_SUCCESS) break;
        s[Lower(name + "\\" + Narrow(std::wstring(valueName.data(), nameSize)))] =
            std::to_string(type) + ":" + std::string(reinterpret_cast<char*>(data.data()), dataSize);
    }
    std::vector<std::wstring> subkeys;
    // Subkeys are collected and the handle closed before recursing, so open handles do not pile
    // up.
    for (DWORD i = 0;; ++i) {
        DWORD size = static_cast<DWORD>(valueName.size());
        if (RegEnumKeyExW(k, i, valueName.data(), &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        subkeys.emplace_back(valueName.data(), size);
    }
    RegCloseKey(k);
    for (const std::wstring& sub : subkeys)
        AddKey(s, root, key.empty() ? sub : key + L"\\" + sub, name + "\\" + Narrow(sub));
}

}  // namespace

std::wstring KnownFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    // On failure the zeroed buffer yields an empty string.
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

std::wstring WindowsFolder() {
    wchar_t path[MAX_PATH] = {};
    GetWindowsDirectoryW(path, MAX_PATH);
    return path;
}

Snapshot Take(const std::vector<std::wstring>& folders) {
    Snapshot s;
    AddDisk(s, folders);
    // The whole of HKCU is recorded, but only HKLM\Software.
    AddKey(s, HKEY_CURRENT_USER, L"", "HKCU");
    AddKey(s, HKEY_LOCAL_MACHINE, L"Software", "HKLM\\Software");
    return s;
}

const std::wstring kDesktop = L"Control Panel\\desktop";
const std::wstring kSavedRoot = L"Software\\VB and VBA Program Settings";
const std::wstring kDesktopValues[] = {L"Wallpaper", L"TileWallpaper", L"WallpaperStyle", L"WallpaperOriginX",
                                       L"WallpaperOriginY"};

// Wine's own volatile key for settings that last one session (no Windows has it): it
// gains subkeys as the session's programs first touch a setting, so which program
// makes them depends on which came first, not on what it wrote.
const std::string kWineSessionKey = "hkcu\\software\\wine\\temporary system parameters\\";

void Security::SetUp() {
    // The old values are saved before anything here changes them; TearDown writes each back, an
    // absent one as an empty string.
    for (const auto& v : kDesktopValues) desktopBefore_.push_back(RegistryString(HKEY_CURRENT_USER, kDesktop, v));
    // A user who never ran MBTimer, whatever the tests before left: no bitmap of ours,
    // nothing saved, a wallpaper that is not ours.
    DeleteRegistryTree(HKEY_CURRENT_USER, kSavedRoot);
    DeleteFileW((WindowsFolder() + L"\\Murabell.bmp").c_str());
    SetRegistryString(HKEY_CURRENT_USER, kDesktop, L"Wallpaper", "");
    idleFolder.CopyProgram(L"standins\\record_with_window.exe", L"idle.exe");
}

void Security::TearDown() {
    // The base teardown runs before the desktop values are restored and our files removed.
    DriverTest::TearDown();
    for (std::size_t i = 0; i < std::size(kDesktopValues); ++i)
        SetRegistryString(HKEY_CURRENT_USER, kDesktop, kDesktopValues[i], desktopBefore_[i].value_or(""));
    DeleteRegistryTree(HKEY_CURRENT_USER, kSavedRoot);
    DeleteFileW((WindowsFolder() + L"\\Murabell.bmp").c_str());
}

std::vector<std::wstring> Security::Folders() const {
    // The Windows folder and the profile get a trailing separator here; the program folder is used
    // as Path() gives it.
    return {folder.Path(), WindowsFolder() + L"\\", KnownFolder(CSIDL_PROFILE) + L"\\"};
}

void Security::LearnWine() {
    const Snapshot before = Take(Folders());
    {
        App idle = App::Start(idleFolder.File(L"idle.exe"), L"", idleFolder.Path());
        HWND window = WaitWindow({L"", L"idle stand-in", idle.Pid(), true});
        ASSERT_TRUE(window);
        Sleep(500);
        Post(window, WM_CLOSE);
        ASSERT_TRUE(idle.WaitExit(5000));
    }
    afterIdle_ = Take(Folders());
    // These are later skipped by path, whatever their kind.
    wine_ = Diff(before, afterIdle_);
    std::cout << "what Wine changed by itself: " << wine_.size() << "\n";
    for (const Change& c : wine_) std::cout << "  " << Describe(c) << "\n";
}

std::vector<Change> Security::Check(const std::set<std::string>& programs) {
    std::string programFolder = Narrow(folder.Path());
    // The last character of Path() is dropped so that `{program}\name` in the list does not double
    // the separator.
    programFolder.pop_back();
    const std::vector<Listed> listed = ReadList({{"{program}", programFolder},
                                                 {"{windows}", Narrow(WindowsFolder())},
                                                 {"{localappdata}", Narrow(KnownFolder(CSIDL_LOCAL_APPDATA))}});
    // More than fifteen rows shows the table was found and parsed.
    EXPECT_GT(listed.size(), 15u) << "the list in docs/security.md was read";
    std::set<std::string> wineMade;
    for (const Change& c : wine_) wineMade.insert(c.path);

    const std::vector<Change> changes = Diff(afterIdle_, Take(Folders()));
    for (const Change& c : changes) {
        // Changes Wine made during LearnWine, and anything under Wine's session key, need no row.
        if (wineMade.count(c.path) || c.path.rfind(kWineSessionKey, 0) == 0) continue;
        bool explained = false;
        for (const Listed& l : listed) {
            if (!programs.count(l.program)) continue;
            // A removal is explained only by a row marked as deleting.
            if (c.kind == ChangeKind::Removed && !l.deletes) continue;
            // A key or folder on the way to a listed value or file may be made with it.
            const bool onTheWay = c.kind == ChangeKind::Added && c.path.back() == '\\'
                                      ? l.pattern.compare(0, c.path.size(), c.path) == 0
                                      : l.pattern.compare(0, c.path.size() + 1, c.path + "\\") == 0;
            // E.g. an added folder "c:\t\wallpics" is explained by the pattern
            // "c:\t\wallpics\*.bmp".
            if (Matches(l.pattern, c.path) || onTheWay) explained = true;
        }
        // Each unexplained change fails on its own, so one run reports all of them.
        EXPECT_TRUE(explained) << Describe(c) << " is not in docs/security.md";
    }
    return changes;
}

bool Security::Has(const std::vector<Change>& changes, ChangeKind kind, const std::string& path) {
    return std::any_of(changes.begin(), changes.end(),
                       [&](const Change& c) { return c.kind == kind && c.path == Lower(path); });
}

std::string Security::ProgramFile(const std::wstring& name) const {
    return Narrow(folder.File(name));
}

}  // namespace mb::driver
