#pragma once
// The message input box: a prompt, one line of text of any length, OK and Cancel.
#include "logic/property_model.h"
#include "win/form.h"

#include <optional>
#include <string>

namespace mb::timer {

// Shows the box modally with its top-left corner at `at` (screen pixels). The typed
// text; nullopt when cancelled by Cancel, Esc or the close box, or when the box was
// closed from outside (WM_CLOSE).
std::optional<std::string> ShowInput(HWND owner, const MessageInputRequest& request, POINT at);

class frmInput final : public win::Form {
public:
    frmInput(HWND owner, const MessageInputRequest& request);

    const std::optional<std::string>& Answer() const { return answer_; }

private:
    void OnCommand(int id, int code, HWND control) override;
    void OnClose() override { Destroy(); }

    std::optional<std::string> answer_;
};

}  // namespace mb::timer
