/*
 * Writes a file so that it is either fully replaced or left as it was. The bytes go into a sibling
 * file named path plus ".new", which is flushed to disk and closed, then moved over the target
 * with MoveFileExW. On any failure the sibling is deleted and false is returned.
 */
#include "win/file_write.h"

#include "text/wide.h"
#include "win/handles.h"

namespace mb::win {

bool WriteWholeFile(const std::string& utf8Path, const std::string& bytes) {
    const std::wstring path = Widen(utf8Path);
    const std::wstring temporary = path + L".new";
    {
        UniqueHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.get() == INVALID_HANDLE_VALUE) {
            // The owner treats null as its invalid value, so INVALID_HANDLE_VALUE is released
            // rather than left for its destructor to close.
            file.release();
            return false;
        }
        DWORD written = 0;
        const bool ok = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                        written == bytes.size() && FlushFileBuffers(file.get());
        if (!ok) {
            // Closed before the delete, since the file was opened with no sharing.
            file.reset();
            DeleteFileW(temporary.c_str());
            return false;
        }
    }
    // Replaces an existing target, and returns only once the move is written through to disk.
    if (MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    DeleteFileW(temporary.c_str());
    return false;
}

}  // namespace mb::win
