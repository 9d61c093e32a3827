#include "win/late_bound.h"

#include "text/wide.h"

#include <string>
#include <system_error>

namespace mb::win {

namespace {

[[noreturn]] void Fail(const wchar_t* dll, const char* name) {
    const DWORD code = GetLastError();
    throw std::system_error(static_cast<int>(code ? code : ERROR_PROC_NOT_FOUND), std::system_category(),
                            Narrow(dll) + "!" + name);
}

// A system DLL by its full path in the system folder: a file of that name in the
// program's folder (which a bare name finds first) is never loaded in its place.
HMODULE LoadSystemLibrary(const wchar_t* dll) {
    if (HMODULE loaded = GetModuleHandleW(dll)) return loaded;
    wchar_t system[MAX_PATH];
    const UINT n = GetSystemDirectoryW(system, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    return LoadLibraryW((std::wstring(system, n) + L"\\" + dll).c_str());
}

}  // namespace

void* LateProcAddress(const wchar_t* dll, const char* name) {
    HMODULE module = LoadSystemLibrary(dll);
    if (!module) Fail(dll, name);
    FARPROC proc = GetProcAddress(module, name);
    if (!proc) Fail(dll, name);
    return reinterpret_cast<void*>(proc);
}

}  // namespace mb::win
