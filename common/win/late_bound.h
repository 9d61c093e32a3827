#pragma once
// Functions of DLLs that only some actions need, bound at their first use: a program
// then loads at start only what every run needs, and a resident MBTimer that changes
// no wallpaper and plays no sound never loads the imaging component or the media one.
#include <windows.h>

namespace mb::win {

// The address of `name` in `dll`, loading the DLL as an import would be loaded (it
// stays loaded). Throws std::system_error with the platform's error when the DLL or
// the function is missing.
void* LateProcAddress(const wchar_t* dll, const char* name);

// Typed: static const auto f = LateBound<decltype(&::Function)>(L"x.dll", "Function");
template <typename F>
F LateBound(const wchar_t* dll, const char* name) {
    return reinterpret_cast<F>(LateProcAddress(dll, name));
}

}  // namespace mb::win
