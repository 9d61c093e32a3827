#pragma once
// The one message-box call: text and title in UTF-8.
#include <windows.h>

#include <string_view>

namespace mb::win {

// MessageBoxW's answer (IDOK, IDYES, ...); `type` as for MessageBoxW.
int ShowMessageBox(HWND owner, std::string_view text, std::string_view title, UINT type);

}  // namespace mb::win
