/*
 * Provides platform error text, program start-up, and the running executable's folder and long
 * path. ExePath grows its buffer until the module path fits, and both ProgramFolder and
 * LongExePath are built on it. StartProgram reports failure through ErrorText.
 */
#include "win/process.h"

#include "outside_programs.h"
#include "text/wide.h"
#include "win/handles.h"

#include <windows.h>

#include <vector>

namespace mb::win {

std::string ErrorText(unsigned long code) {
    wchar_t* text = nullptr;
    // The system allocates the text buffer, which is freed with LocalFree below; language 0 lets
    // the system choose.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When the system has no text for the code, the result reads "Error" followed by the number.
    std::wstring w = n && text ? std::wstring(text, n) : L"Error " + std::to_wstring(code);
    if (text) LocalFree(text);
    while (!w.empty() && (w.back() == L'\r' || w.back() == L'\n' || w.back() == L' ')) w.pop_back();
    return Narrow(w);
}

bool StartProgram(const std::string& commandLine, int show, std::string* error, unsigned long* processId) {
    std::wstring cmd = Widen(commandLine);
    // CreateProcessW may write into its command-line argument, so it gets a writable,
    // NUL-terminated copy.
    std::vector<wchar_t> buffer(cmd.begin(), cmd.end());
    buffer.push_back(L'\0');
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        if (error) *error = ErrorText(GetLastError());
        return false;
    }
    // The process and thread handles are closed on return; the process keeps running unwatched.
    UniqueHandle process(pi.hProcess), thread(pi.hThread);
    if (processId) *processId = pi.dwProcessId;
    return true;
}

namespace {

std::wstring ExePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A result as long as the buffer means the path was cut short, so the buffer doubles: 260
        // becomes 520.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::string ProgramFolder() {
    std::wstring p = ExePath();
    // Cuts after the last backslash and keeps it; a path with none becomes empty, because npos + 1
    // is 0.
    p.erase(p.find_last_of(L'\\') + 1);
    return WithTrailingBackslash(Narrow(p));
}

std::wstring LongExePath() {
    const std::wstring path = ExePath();
    // Each call walks every folder of the path: a first buffer that mostly holds the
    // answer saves the walk that only asks for the size.
    std::wstring full(path.size() + MAX_PATH, L'\0');
    // When the first buffer is too small, n is the size needed, NUL included, and a second call
    // uses exactly that.
    DWORD n = GetLongPathNameW(path.c_str(), full.data(), static_cast<DWORD>(full.size()));
    if (n >= full.size()) {
        full.resize(n);
        n = GetLongPathNameW(path.c_str(), full.data(), static_cast<DWORD>(full.size()));
    }
    // If the conversion fails, the path as the module reported it is used.
    return n && n < full.size() ? full.substr(0, n) : path;
}

}  // namespace mb::win
