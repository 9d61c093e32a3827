/*
 * Turns a decoded picture into the desktop wallpaper. WriteBitmap saves it as a BMP, in the
 * Windows folder first and in a per-user folder as a fallback. SetWall then writes the tile,
 * origin and style values under the desktop key and applies the file through
 * SystemParametersInfoW. When resetting, the user's previous settings are first saved under a key
 * derived from fileName_, and KillWall can put them back. The placement origin comes from
 * placement_, which is told the picture's size. SetWall and KillWall report exceptions in a
 * message box and return false.
 */
#include "win/wallset.h"

#include "outside_programs.h"
#include "text/wide.h"
#include "win/handles.h"
#include "win/late_bound.h"
#include "win/message_box.h"
#include "win/process.h"
#include "win/screen.h"

#include <windows.h>
#include <shlobj.h>

#include <stdexcept>
#include <vector>

namespace mb {

namespace wallset {

// Wide calls: a wallpaper path may hold characters the ANSI code page lacks (a
// user or folder name), and the values stay REG_SZ.
std::string ReadRegString(std::string_view key, std::string_view name) {
    HKEY raw = nullptr;
    // A missing key reads as an empty string, the same as a missing value.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Widen(key).c_str(), 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS) return {};
    win::UniqueKey k(raw);
    std::vector<wchar_t> buffer(1024, L'\0');
    // RegQueryValueExW counts bytes: 1024 characters are 2048 bytes.
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(k.get(), Widen(name).c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()),
                         &size) != ERROR_SUCCESS)
        return {};
    buffer.back() = L'\0';  // a value of exactly 1024 characters without its NUL
    return Narrow(buffer.data());
}

bool WriteRegString(std::string_view key, std::string_view name, std::string_view text) {
    HKEY raw = nullptr;
    // Creates the key if it does not yet exist.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, Widen(key).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &raw, nullptr) !=
        ERROR_SUCCESS)
        return false;
    win::UniqueKey k(raw);
    const std::wstring value = Widen(text);
    // The size counts the terminating NUL, in bytes: "abc" takes 8.
    return RegSetValueExW(k.get(), Widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

void ApplyDesktopWallpaper(const std::string& path) {
    // Wide, so that a per-user folder outside the ANSI code page still works.
    std::wstring wide = Widen(path);
    // The change is stored in the user profile and broadcast to running programs.
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, wide.data(), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
}

std::string ExistingFileName(const std::string& path) {
    // Wildcards are refused, so the search can match only the named file; an empty path gives an
    // empty result.
    if (path.empty() || path.find_first_of("*?") != std::string::npos) return {};
    WIN32_FIND_DATAW found;
    win::UniqueFind find(FindFirstFileW(Widen(path).c_str(), &found));
    if (!find || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    // Only the name as found on disk, without its folder.
    return Narrow(found.cFileName);
}

}  // namespace wallset

namespace {

void WriteValues(const std::vector<wallset::RegistryWrite>& writes) {
    for (const auto& w : writes) wallset::WriteRegString(w.key, w.name, w.text);  // failures are passed over
}

// The whole bitmap file or nothing: a partly written one is removed again. Written
// from the picture's rows in pieces, so no second copy of a large picture is made.
bool WriteWholeFile(const std::string& path, const PictureImage& picture, std::string* error) {
    // CREATE_ALWAYS truncates an existing file of that name.
    std::wstring wide = Widen(path);
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *error = win::ErrorText(GetLastError());
        return false;
    }
    win::UniqueHandle file(h);
    bool ok = true;
    WriteBmp(picture, [&](std::string_view piece) {
        DWORD written = 0;
        // Once a piece fails, the later pieces are skipped, so the first error is the one
        // reported.
        if (!ok) return;
        ok = WriteFile(file.get(), piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr) &&
             written == piece.size();
        // A short write with no error code set is reported as a write fault.
        if (!ok) *error = win::ErrorText(GetLastError() ? GetLastError() : ERROR_WRITE_FAULT);
    });
    // Closed before the delete, since the file was opened with no sharing.
    file.reset();
    if (!ok) DeleteFileW(wide.c_str());
    return ok;
}

}  // namespace

BitmapFolders PlatformBitmapFolders() {
    BitmapFolders f;
    wchar_t windows[MAX_PATH + 1] = {};
    // A result of MAX_PATH or more means the buffer was too small, and the Windows folder is then
    // left empty.
    UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
    if (n > 0 && n < MAX_PATH) f.windows = WithTrailingBackslash(Narrow(std::wstring_view(windows, n)));
    wchar_t local[MAX_PATH] = {};
    static const auto folderPath = win::LateBound<decltype(&SHGetFolderPathW)>(L"shell32.dll", "SHGetFolderPathW");
    // Creates the local application data folder if needed; the program's own subfolder is
    // appended.
    if (SUCCEEDED(folderPath(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, local)))
        f.perUser = WithTrailingBackslash(Narrow(local)) + "MurabellCompanion\\";
    return f;
}

// Uses the screen as measured now and the platform's folders; the second constructor accepts both
// from the caller.
cWallSet::cWallSet() : cWallSet(win::CurrentScreen(), PlatformBitmapFolders) {}

cWallSet::cWallSet(const Screen& screen, std::function<BitmapFolders()> folders)
    : placement_(screen), folders_(std::move(folders)) {}

void cWallSet::Picture(std::shared_ptr<const PictureImage> vData) {
    picture_ = std::move(vData);
    // Without a picture, the placement is told a size of zero.
    if (picture_)
        placement_.PictureSize(picture_->himetricWidth, picture_->himetricHeight);
    else
        placement_.PictureSize(0, 0);
}

std::string cWallSet::NowWallName() const {
    return wallset::ReadRegString(wallset::kDesktopKey, wallset::kWallpaperValue);
}

void cWallSet::Centering() const {
    std::string path = wallset::ReadRegString(wallset::kDesktopKey, "wallpaper");
    // Resets tile and origin to zero, then applies the current wallpaper again so the new values
    // take effect.
    WriteValues(wallset::DesktopWrites("0", "0", "0", wallset::kOwnSizeStyle));
    wallset::ApplyDesktopWallpaper(path);
}

void cWallSet::ReadCurrentWall() {
    using namespace wallset;
    old_ = ParseCurrentWall(ReadRegString(kDesktopKey, kWallpaperValue), ReadRegString(kDesktopKey, kOriginXValue),
                            ReadRegString(kDesktopKey, kOriginYValue), ReadRegString(kDesktopKey, kTileValue),
                            old_.tiling);
    old_.style = ReadRegString(kDesktopKey, kStyleValue);
}

std::string cWallSet::WriteBitmap() {
    if (!picture_) throw std::runtime_error("壁紙にする画像がありません。");
    BmpFileSize(*picture_);  // a picture that makes no file fails before any file is touched
    const std::string name = fileName_ + ".bmp";
    // The folders are asked for at each write, not once.
    const BitmapFolders folders = folders_();
    std::string error;
    // A failure here keeps its error text, which is thrown if there is no per-user folder to fall
    // back to.
    if (!folders.windows.empty() && WriteWholeFile(folders.windows + name, *picture_, &error))
        return folders.windows + name;
    if (folders.perUser.empty()) throw std::runtime_error(error.empty() ? win::ErrorText(ERROR_PATH_NOT_FOUND) : error);
    // The result is ignored: an existing folder fails harmlessly, and any other failure surfaces
    // in the write below.
    CreateDirectoryW(Widen(folders.perUser).c_str(), nullptr);  // usually there already
    if (!WriteWholeFile(folders.perUser + name, *picture_, &error)) throw std::runtime_error(error);
    return folders.perUser + name;
}

bool cWallSet::SetWall(bool Reset, bool SaveOnly) {
    // Without a file name, nothing is written and no message is shown.
    if (fileName_.empty()) return false;
    try {
        // Previous settings are saved only when resetting and actually applying, not when only
        // saving the file.
        if (Reset && !SaveOnly) {
            ReadCurrentWall();
            // Our own bitmap as the wallpaper must never replace the user's saved one.
            if (!wallset::IsOwnWallpaper(old_.name, wallset::ExistingFileName(old_.name), fileName_))
                WriteValues(wallset::SavedSettingsWrites(fileName_, old_));
        }
        const std::string tile = std::to_string(tile_);
        const std::string x = std::to_string(placement_.CurrentX());
        const std::string y = std::to_string(placement_.CurrentY());
        // A throw here is caught below, before any desktop value has been written.
        bitmapPath_ = WriteBitmap();
        WriteValues(wallset::DesktopWrites(tile, x, y, wallset::kOwnSizeStyle));
        if (!SaveOnly) wallset::ApplyDesktopWallpaper(bitmapPath_);
        return true;
    } catch (const std::exception& e) {
        ShowError("SetWallError", e.what());
        return false;
    }
}

bool cWallSet::KillWall(bool Reset) {
    using namespace wallset;
    try {
        if (Reset) {
            // Reads the previous wallpaper's name from the saved key; if that file no longer
            // exists, nothing changes and false is returned.
            const std::string key = SavedSettingsKey(fileName_);
            old_.name = ReadRegString(key, kSavedFileNameValue);
            if (ExistingFileName(old_.name).empty()) return false;
            WriteValues(DesktopWrites(ReadRegString(key, kSavedTilingValue), ReadRegString(key, kSavedXValue),
                                      ReadRegString(key, kSavedYValue), ReadRegString(key, kSavedStyleValue)));
            ApplyDesktopWallpaper(old_.name);
            return true;
        }
        // Without a reset, the wallpaper is cleared by applying an empty path.
        WriteValues(DesktopWrites("0", "0", "0", kOwnSizeStyle));
        ApplyDesktopWallpaper("");
        return true;
    } catch (const std::exception& e) {
        ShowError("KillWallError", e.what());
        return false;
    }
}

void cWallSet::ShowError(const char* label, const std::string& description) const {
    // The label comes first in the message text; the title is fixed.
    win::ShowMessageBox(nullptr, std::string(label) + description, "cWallSet Class", MB_OK | MB_ICONSTOP);
}

}  // namespace mb
