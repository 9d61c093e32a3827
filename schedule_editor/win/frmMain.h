#pragma once
// The editor's main window: the twelve month buttons, the calendar picture, the
// chosen day's messages, the return to the host, and the end of the run with the
// holiday marks written.
#include "editor_ports.h"
#include "logic/cCaleSet.h"
#include "logic/editor_session.h"
#include "render_win/caleset_host_win.h"
#include "render_win/picture_box_win.h"
#include "ring_window.h"
#include "win/form.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mb::schedit::win {

class frmMain final : public mb::win::Form {
public:
    // `myPath` ends in "\"; `arguments` is what followed the program on its command line.
    frmMain(std::string myPath, std::string arguments);
    ~frmMain() override;
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    // Start-up. False when the user chose not to go on without the host settings file.
    bool Form_Load();

    const std::string& MyPath() const { return session_.MyPath(); }
    const cInifile& MyIni() const { return session_.MyIni(); }

private:
    HWND CreateOwnControl(const mb::win::ControlSpec& control) override;
    void OnLayout() override;
    void OnCommand(int id, int code, HWND control) override;
    HBRUSH OnCtlColorStatic(HDC dc, HWND control) override;
    void OnClose() override { Unload(); }
    void OnDestroy() override { PostQuitMessage(0); }
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

    void lblMonth_Click(int index);
    void Picture1_MouseDown(int button, double x, double y);
    void txtMessage_KeyPressEnter();
    void lstMessage_KeyDownDelete();
    void cmdMesSave_Click();
    // The keyboard and the lines edited in place (frmMain_keys.cpp).
    bool OnKeyMessage(const MSG& msg) override;
    bool Picture1_KeyDown(WPARAM key);
    void Picture1_KeyMove(DayKey key);
    void Picture1_KeySpace();
    void lstMessage_Edit();
    void lstMessage_Move(int step);
    bool txtMessage_CancelEdit();
    // The list as the day holds its lines, row `selected` chosen (-1: none).
    void ShowLines(int selected);
    // The frame around the calendar or a month button while it has the focus.
    bool OnPaint() override;
    void PostFocusCheck() const;
    void CheckFocus();
    std::optional<LRESULT> OnActivate(WPARAM wp);
    void cmdReturn_Click();
    void mnuHeader_Click();
    void mnuDeleteOld_Click();
    void mnuExportICalendar_Click();
    void ShowMessageList();
    // End of run: the holiday marks written, the window gone. False when the user
    // stays (a day's messages could not be saved, or キャンセル).
    bool Unload();
    // The session ends: the day and the marks stored without a question.
    void SessionEnding();

    // Asked before a day with unsaved lines is left. False: stay on the day (キャンセル,
    // or the save failed).
    bool LeaveDay();
    // The chosen day's button, list, ring and line in words as the session has them,
    // and the shown month's marks of days with notes.
    void ShowDay();
    // Shape1 around the chosen day as last drawn, or hidden.
    void PlaceRing();
    // The shown month drawn afresh.
    void DrawMonth();
    void SetArea();
    void Hint(std::string_view text);
    int Show(const Notice& notice) const;
    HWND Item(int id) const { return Control(id); }

    EditorSession session_;
    std::string arguments_;
    GdiCaleSetHost host_;
    cCaleSet Calendar{host_};
    HostProcess hostProcess_;
    std::optional<TaskId> HostTask;
    std::unique_ptr<PictureBoxWindow> Picture1_;
    std::unique_ptr<RingWindow> Shape1_;
    std::wstring hint_;
    static constexpr UINT kFocusCheck = WM_APP + 1;  // posted: the focus may have moved
    HWND framed_ = nullptr;                          // the control the focus frame is drawn around
    HWND lastFocus_ = nullptr;                       // the control that had the focus when the window was left
    bool loaded_ = false;
    bool unloaded_ = false;
};

}  // namespace mb::schedit::win
