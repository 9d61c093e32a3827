/*
 * Windows versions of the editor's ports. HostProcess starts the host program by its command line
 * and later brings that process's window forward. FolderOnDisk lists and deletes the MB*.MES files
 * directly under its folder path. FileExists tells a plain file from a missing path or a folder.
 * Paths are kept as narrow strings and widened for each wide Win32 call.
 */
#include "editor_ports.h"

#include "text/wide.h"
#include "win/handles.h"
#include "win/process.h"

#include <windows.h>

namespace mb::schedit::win {
namespace {

// EnumWindows state: the process id sought, and the first matching window, null until one is
// found.
struct TaskWindow {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindTaskWindow(HWND hwnd, LPARAM param) {
    auto* task = reinterpret_cast<TaskWindow*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    // Skips windows of other processes, hidden ones and owned ones, so the match is a visible
    // unowned top-level window; returning FALSE stops the enumeration there.
    if (pid != task->pid || !IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER)) return TRUE;
    task->found = hwnd;
    return FALSE;
}

}  // namespace

std::optional<TaskId> HostProcess::Start(const std::string& commandLine) {
    unsigned long pid = 0;
    if (!mb::win::StartProgram(commandLine, SW_SHOWNORMAL, nullptr, &pid)) return std::nullopt;
    return static_cast<TaskId>(pid);
}

bool HostProcess::BringToFront(TaskId task) {
    mb::win::UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, task));
    // A zero wait gives WAIT_TIMEOUT only while the process is running; any other result, or a
    // failed open, means the task has ended.
    if (!process || WaitForSingleObject(process.get(), 0) != WAIT_TIMEOUT) return false;
    // Waits at most 10 seconds for the task to be ready for input before its window is looked for.
    WaitForInputIdle(process.get(), 10000);
    TaskWindow window{task, nullptr};
    EnumWindows(FindTaskWindow, reinterpret_cast<LPARAM>(&window));
    if (window.found) {
        if (IsIconic(window.found)) ShowWindow(window.found, SW_RESTORE);
        SetForegroundWindow(window.found);
    }
    // Checked again because the task may end during the wait. True means it still runs, even if no
    // window was found.
    return WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

std::vector<std::string> FolderOnDisk::ListMessageFiles() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    // myPath_ is joined directly to the pattern, so it must end with a separator. Folders that
    // match the pattern are skipped.
    mb::win::UniqueFind find(FindFirstFileW(Widen(myPath_ + "MB*.MES").c_str(), &found));
    if (!find) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(Narrow(found.cFileName));
    } while (FindNextFileW(find.get(), &found));
    return names;
}

bool FolderOnDisk::Delete(const std::string& name) {
    const std::wstring path = Widen(myPath_ + name);
    // A delete also counts as done when the path's attributes can no longer be read, as when the
    // file is already gone.
    return DeleteFileW(path.c_str()) || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace mb::schedit::win
