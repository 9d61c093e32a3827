#pragma once
// The read-only list of messages: a month, or in list mode the rest of this month
// and the whole of the next.
#include "logic/message_list.h"
#include "win/form.h"

namespace mb::schedit::win {

// Shows the list modally, centred on `owner`, until it is closed.
void ShowList(HWND owner, const MessageList& list);

class frmList final : public mb::win::Form {
public:
    frmList(HWND owner, const MessageList& list);

private:
    void OnCommand(int id, int code, HWND control) override;
    HBRUSH OnCtlColorStatic(HDC dc, HWND control) override;
};

}  // namespace mb::schedit::win
