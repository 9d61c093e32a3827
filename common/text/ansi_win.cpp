/*
 * Converts between UTF-8 and the system's ANSI code page by way of UTF-16, using Widen and Narrow
 * around the Win32 conversion calls. Each conversion first asks for the size it needs, then
 * converts into a buffer of exactly that size.
 */
#include "text/ansi.h"

#include "text/wide.h"

#include <windows.h>

#include <algorithm>

namespace mb {

std::string ToAnsi(std::string_view utf8) {
    std::wstring w = Widen(utf8);
    if (w.empty()) return {};
    // Called with no output buffer, it returns only the byte count needed.
    int n = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

bool AnsiHolds(std::string_view utf8) {
    bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // A system whose ANSI code page is UTF-8 holds everything (and refuses the flag below).
    if (ascii || GetACP() == CP_UTF8) return true;
    std::wstring w = Widen(utf8);
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                nullptr, &usedDefault);
    // WC_NO_BEST_FIT_CHARS makes a character without an exact mapping take the default character,
    // which sets usedDefault; an n of 0 means the call failed.
    return n > 0 && !usedDefault;
}

std::string FromAnsi(std::string_view ansi) {
    if (ansi.empty()) return {};
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), w.data(), n);
    return Narrow(w);
}

}  // namespace mb
