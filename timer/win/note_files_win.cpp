/*
 * Gives the note watch a month file's last-write time and size from one attribute query, and reads
 * the whole file through a handle that allows others to read, write and delete, so an editor
 * holding it open does not block the read. A missing file or folder has no stamp, and any failure
 * while reading yields no text.
 */
#include "note_files_win.h"

#include "text/wide.h"
#include "win/handles.h"

#include <windows.h>

namespace mb::timer {

std::optional<FileStamp> WinNoteFiles::Stamp(const std::string& path) const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
        // There, but not to be asked now: a stamp no file has, so one read is tried and
        // the notes last read are kept when it fails.
        return FileStamp{-1, -1};
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
    // The two 32-bit halves join into one 64-bit value, with the high half shifted up 32 bits; the
    // size is joined the same way.
    const auto time = (static_cast<std::int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                      data.ftLastWriteTime.dwLowDateTime;
    const auto size = (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return FileStamp{time, size};
}

std::optional<std::string> WinNoteFiles::Read(const std::string& path) const {
    const HANDLE opened = CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return std::nullopt;
    win::UniqueHandle file(opened);
    LARGE_INTEGER size{};
    // A file larger than kLargestNoteFile is never read.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > kLargestNoteFile) return std::nullopt;
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // An empty file skips ReadFile and gives an empty string; a short read counts as failure.
    if (!bytes.empty() && (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                           read != bytes.size()))
        return std::nullopt;
    return bytes;
}

}  // namespace mb::timer
