/*
 * Converts UTF-8 text and title to UTF-16 for MessageBoxW.
 */
#include "win/message_box.h"

#include "text/wide.h"


namespace mb::win {

int ShowMessageBox(HWND owner, std::string_view text, std::string_view title, UINT type) {
    return MessageBoxW(owner, Widen(text).c_str(), Widen(title).c_str(), type);
}

}  // namespace mb::win
