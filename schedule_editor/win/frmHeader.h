#pragma once
// The header dialog: the time the calendar's header changes, the texts before and
// from that time, and what shows on a day without messages.
#include "ini/cInifile.h"
#include "logic/header_settings.h"
#include "win/form.h"

namespace mb::schedit::win {

// Shows the dialog modally, loaded from `myIni`. True when the settings were saved.
// A file that cannot be read is named in a box instead.
bool ShowHeader(HWND owner, const cInifile& myIni);

class frmHeader final : public mb::win::Form {
public:
    frmHeader(HWND owner, const cInifile& myIni, const HeaderSettings& loaded);
    bool Saved() const { return saved_; }

private:
    void OnCommand(int id, int code, HWND control) override;
    HBRUSH OnCtlColorStatic(HDC dc, HWND control) override;
    bool OnPaint() override;
    void txtTime_Change();
    void cmdSet_Click();
    HeaderSettings Settings() const;

    const cInifile& myIni_;
    bool saved_ = false;
};

}  // namespace mb::schedit::win
