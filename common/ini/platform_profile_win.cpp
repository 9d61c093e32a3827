// The platform's private-profile service, reached through its wide calls so that a
// file name outside the ANSI code page still names the file. Names and values keep
// to the ANSI code page on both sides, so the file's text is ANSI as it always was,
// and reads answer as the ANSI call does (bytes, with its rules for a cut text).
#include "ini/profile_service.h"
#include "ini/profile_text.h"
#include "text/wide.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace mb {
namespace {

std::optional<std::wstring> WideOf(const char* ansi) {
    if (ansi == nullptr) return std::nullopt;
    const int length = static_cast<int>(std::strlen(ansi));
    if (length == 0) return std::wstring();
    int n = MultiByteToWideChar(CP_ACP, 0, ansi, length, nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi, length, w.data(), n);
    return w;
}

// Keeps embedded NULs: a key list passes through whole.
std::string AnsiOf(std::wstring_view w) {
    if (w.empty()) return {};
    const int length = static_cast<int>(w.size());
    int n = WideCharToMultiByte(CP_ACP, 0, w.data(), length, nullptr, 0, nullptr, nullptr);
    std::string a(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), length, a.data(), n, nullptr, nullptr);
    return a;
}

const wchar_t* Ptr(const std::optional<std::wstring>& w) { return w ? w->c_str() : nullptr; }

// How many of the first `limit` bytes hold whole characters.
size_t WholeCharacters(std::string_view a, size_t limit) {
    size_t n = 0;
    while (n < a.size()) {
        size_t step = IsDBCSLeadByte(static_cast<BYTE>(a[n])) && n + 1 < a.size() ? 2 : 1;
        if (n + step > limit) break;
        n += step;
    }
    return n;
}

class Win32Profile final : public ProfileService {
public:
    std::uint32_t GetString(const char* section, const char* key, const char* def, char* buffer,
                            std::uint32_t size, const std::string& file) const override {
        if (size == 0) return 0;
        if (section != nullptr && key == nullptr) {
            // The platform's list ends at a key without a name ("=value"): the keys after
            // it would be out of sight, and a save of the section would lose them.
            if (std::optional<std::string> bytes = LoadWhole(file); bytes && !MarkedUnicode(*bytes)) {
                const IniDocument doc(std::move(*bytes));
                if (HasNamelessKey(doc, section)) return ReadProfileText(doc, true, section, key, def, buffer, size);
            }
        }
        const auto sectionW = WideOf(section), keyW = WideOf(key), defW = WideOf(def);
        std::vector<wchar_t> wide(size, L'\0');
        const DWORD got =
            GetPrivateProfileStringW(Ptr(sectionW), Ptr(keyW), Ptr(defW), wide.data(), size, Widen(file).c_str());
        const std::string text = AnsiOf(std::wstring_view(wide.data(), got));
        if (section != nullptr && key != nullptr) {
            // One value: cut to whole characters within size-1 bytes, and then size-1.
            const bool cut = got >= size - 1 || text.size() > size - 1;
            const size_t n = WholeCharacters(text, size - 1);
            std::memcpy(buffer, text.data(), n);
            buffer[n] = '\0';
            return cut ? size - 1 : static_cast<std::uint32_t>(n);
        }
        // A list: complete only with room for both closing NULs; otherwise its last
        // name is cut, two NULs follow and the count is size-2.
        const bool cut = (size >= 2 && got >= size - 2) || text.size() + 2 > size;
        if (!cut) {
            std::memcpy(buffer, text.data(), text.size());
            buffer[text.size()] = '\0';
            return static_cast<std::uint32_t>(text.size());
        }
        if (size < 2) {
            buffer[0] = '\0';
            return 0;
        }
        const size_t n = WholeCharacters(text, size - 2);
        std::memcpy(buffer, text.data(), n);
        std::memset(buffer + n, '\0', size - n);
        return size - 2;
    }

    std::int32_t WriteString(const char* section, const char* key, const char* value,
                             const std::string& file) const override {
        const auto sectionW = WideOf(section), keyW = WideOf(key), valueW = WideOf(value);
        return WritePrivateProfileStringW(Ptr(sectionW), Ptr(keyW), Ptr(valueW), Widen(file).c_str());
    }

    // Edits made together are stored in one replacement of the file; the platform reads
    // a file again once it has changed.
    bool KeepsFiles() const override { return true; }
    std::optional<std::string> LoadWhole(const std::string& file) const override;
    bool StoreWhole(const std::string& file, const std::string& bytes) const override;
};

std::optional<std::string> Win32Profile::LoadWhole(const std::string& file) const {
    const std::wstring path = Widen(file);
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return std::string();
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    DWORD n = 0;
    bool ok = true;
    while ((ok = ReadFile(h, buffer, sizeof buffer, &n, nullptr) != FALSE) && n > 0) bytes.append(buffer, n);
    CloseHandle(h);
    if (!ok) return std::nullopt;
    return bytes;
}

bool Win32Profile::StoreWhole(const std::string& file, const std::string& bytes) const {
    const std::wstring path = Widen(file);
    // A name of its own beside the file, so two programs saving at once never share one.
    const std::wstring temporary = path + L".tmp" + std::to_wstring(GetCurrentProcessId());
    HANDLE h = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size() && FlushFileBuffers(h);
    CloseHandle(h);
    if (ok && MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temporary.c_str());
    return false;
}

}  // namespace

const ProfileService& PlatformProfile() {
    static const Win32Profile service;
    return service;
}

}  // namespace mb
