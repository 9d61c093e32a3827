#pragma once
// The hidden main form: start-up, the tray icon and its menu, Timer1 and the
// tick, the display change, and the program's end.
#include "frmMessage.h"
#include "frmProperty.h"
#include "logic/day_rules.h"
#include "logic/main_state.h"
#include "logic/missed.h"
#include "logic/note_reminder.h"
#include "logic/snooze.h"
#include "logic/sound.h"
#include "logic/tick.h"
#include "mMain.h"
#include "note_files_win.h"
#include "wallpaper_change.h"
#include "win/handles.h"
#include "win/window.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mb::timer {

// mciSendStringA with the result kept in the form's fields.
class WinMci final : public MciPort {
public:
    void SendStr(const std::string& command) override;

    std::string MciCommand;
    std::string MciReturn;
    std::string MciError;
};

class frmMain final : public win::Window, private TickActions, private PicturePoolPort, private PropertyHost {
public:
    explicit frmMain(HINSTANCE instance);
    ~frmMain() override;
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    // The start-up. False when this copy has nothing more to do (another copy runs,
    // or start-up failed and was reported).
    bool Form_Load(const std::string& arguments);
    // 0 adds the tray icon, 1 changes it.
    void Show_IconInTray(DWORD ADDorModify);

private:
    void OnTimer(UINT_PTR id) override;
    void OnCommand(int id, int code, HWND control) override;
    void OnClose() override { Unload(); }
    void OnDestroy() override { PostQuitMessage(0); }
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

    void CreateForm();
    void Timer();
    void MouseMove(LPARAM mouseMessage);
    void ShowPopup();
    void nmuYM_Click();
    void DisplayChanged();
    void DisplayWaitOver();
    void Unload();
    void Apply(const MainState& state);
    HICON TrayIcon(int index);
    HMENU PopupMenu();
    void SetYmItem(const MainState& state);
    void SetWindowIcon(int index);
    void SetTimer1(bool running);

    // An event handler: any failure is reported under its name and ends the program.
    template <typename F>
    void Guarded(std::string_view procedure, F&& f);
    // A procedure with its own name in the report; the caller's handler then ends the program.
    template <typename F>
    void Reported(std::string_view procedure, F&& f);
    void Freeze();

    // TickActions
    bool SoundOpen() const override { return sound_.Open(); }
    void StopSound() override { sound_.Stop(); }
    bool FileExists(const std::string& path) const override;
    void PLay_Sound(const std::string& file) override;
    void ShowMessage(const std::string& caption, const std::string& alarm) override;
    // One message window for everything one tick has to say.
    void ShowPending();
    void OpenMessage(const std::string& caption, const std::string& alarm);
    void PowerBroadcast(WPARAM event);
    // The day notes due at this tick (timed, passed unseen, today's).
    void RemindNotes(Moment now);
    void ChangeWallpaper() override;
    // PicturePoolPort
    bool Set_Collection() override;
    void StartPainter() override;
    // PropertyHost
    void Saved(const SaveOutcome& outcome) override;
    void Failed(std::string_view procedure) override;
    void PromptClosed() override;

    HINSTANCE instance_;
    mMain main_;
    win::UniqueMenu mnuPopup_;
    win::UniqueIcon imgIcon_[2];
    MainState state_;
    TimerGate gate_;
    Ticker ticker_;
    cInifile hostIni_;  // Murabell.ini, for the user's days off
    HostDaysOff daysOff_{hostIni_};
    SnoozeQueue snooze_;
    GapWatch gaps_;
    WinNoteFiles noteFiles_;
    std::optional<NoteReminder> notes_;  // from the start-up on
    bool ranBeforeSleep_ = false;
    bool inTick_ = false;
    struct Pending {
        std::string caption, alarm;
    };
    std::vector<Pending> pending_;  // what this tick shows, in order
    WinMci mci_;
    SoundPlayer sound_{mci_};
    bool HasSetCal = false;
    std::optional<WallpaperChanger> wallpaper_;
    std::optional<DisplayChange> display_;
    std::unique_ptr<frmProperty> property_;
    std::unique_ptr<frmMessage> message_;
    win::UniqueHandle instance_lock_;
    UINT taskbarCreated_ = 0;
    bool applied_ = false;      // the window shows state_
    int windowIcon_ = -1;       // the tray icon the window shows; none before the tray's
    bool trayIcon_ = false;     // runs in the tray (re-added when Explorer restarts)
    bool hidden_ = false;       // runs hidden and has written "Hide"
    bool ending_ = false;       // an error is being reported: no more events
    bool unloaded_ = false;
    bool unloadPending_ = false;  // asked to end while the dialog's prompt was open
};

}  // namespace mb::timer
