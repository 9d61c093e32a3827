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

}  // namespace

void* LateProcAddress(const wchar_t* dll, const char* name) {
    HMODULE module = LoadLibraryW(dll);
    if (!module) Fail(dll, name);
    FARPROC proc = GetProcAddress(module, name);
    if (!proc) Fail(dll, name);
    return reinterpret_cast<void*>(proc);
}

}  // namespace mb::win
