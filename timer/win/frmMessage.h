#pragma once
// The message window: one per message, topmost, yellow text on black with a red
// band blinking until the user confirms; confirming keeps its place for the next.
#include "ini/cInifile.h"
#include "logic/message_geometry.h"
#include "win/form.h"
#include "win/handles.h"

#include <functional>
#include <string>
#include <vector>

namespace mb::timer {

class frmMessage final : public win::Form {
public:
    // Creates the window, hidden and topmost, with the label sized to `caption` (a
    // line break starts a further line). "N分後" closes it and calls `snooze`.
    frmMessage(const cInifile& TimerIni, const std::string& caption, int snoozeMinutes,
               std::function<void()> snooze);

    // Moves the window to its saved place (or the centre) and shows it.
    void Show();

    bool TopMost() const { return topMost_; }
    void TopMost(bool vData);

private:
    void OnLayout() override;
    bool OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnCommand(int id, int code, HWND control) override;
    void OnDestroy() override;
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void DrawLabel(const DRAWITEMSTRUCT& item) const;
    void cmdOK_Click();
    void cmdSnooze_Click();
    RECT Band() const;
    // The label's lines for a label at most `maxWidth` pixels wide.
    void WrapTo(int maxWidth);
    int LineHeight() const;
    SIZE LabelSize() const;

    const cInifile& TimerIni_;
    std::wstring caption_;
    std::vector<std::wstring> lines_;
    std::function<void()> snooze_;
    win::UniqueBrush red_;
    bool topMost_ = false;
    bool blinkOn_ = false;
    bool bandShown_ = true;
    bool timerRunning_ = false;
};

}  // namespace mb::timer
