#include "frmMain.h"

#include "logic/startup.h"
#include "outside_programs.h"
#include "text/ansi.h"
#include "text/wide.h"
#include "timer_resources.h"
#include "win/message_box.h"
#include "win/late_bound.h"
#include "win/process.h"
#include "win/screen.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <stdexcept>

namespace mb::timer {

namespace {

constexpr UINT_PTR kTimer1 = 1;
constexpr UINT_PTR kDisplayWait = 2;
constexpr UINT kTrayCallback = WM_MOUSEMOVE;  // the tray reports its mouse message in lParam
constexpr UINT kTrayId = 1;

class WinClock final : public Clock {
public:
    LocalTime Now() const override {
        SYSTEMTIME t;
        GetLocalTime(&t);
        return {t.wYear, t.wMonth, t.wDay, {t.wHour, t.wMinute, t.wSecond}};
    }
};

const WinClock kClock;

// Off the screen, 5000 twips to the left: it shows only to own the tray menu.
int OffScreenX() { return -win::TwipsToPixels(5000, win::ScreenDpiX()); }

// The tray record in its first form: 88 bytes where pointers have 32 bits, the
// same fields (and a 64-byte tip) at the size this platform gives that form.
NOTIFYICONDATAA TrayRecord(HWND hwnd) {
    NOTIFYICONDATAA nid{};
    nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
    nid.hWnd = hwnd;
    nid.uID = kTrayId;
    return nid;
}

// The tray is the shell's: loaded only by a copy that shows an icon.
BOOL NotifyIcon(DWORD message, NOTIFYICONDATAA* data) {
    static const auto notify = win::LateBound<decltype(&Shell_NotifyIconA)>(L"shell32.dll", "Shell_NotifyIconA");
    return notify(message, data);
}

// The first form's tip field has 64 bytes: at most 63 and a NUL, and a
// double-byte character is not cut in two.
void CopyTip(char* tip, const std::string& ansi) {
    constexpr size_t kTipField = 64;
    size_t n = 0;
    while (n < ansi.size()) {
        size_t step = IsDBCSLeadByte(static_cast<BYTE>(ansi[n])) ? 2 : 1;
        if (n + step > kTipField - 1) break;
        n += step;
    }
    ansi.copy(tip, n);
    tip[n] = '\0';
}

}  // namespace

void WinMci::SendStr(const std::string& command) {
    // The media control interface is loaded by the first sound, not at start.
    static const auto send = win::LateBound<decltype(&mciSendStringA)>(L"winmm.dll", "mciSendStringA");
    static const auto describe = win::LateBound<decltype(&mciGetErrorStringA)>(L"winmm.dll", "mciGetErrorStringA");
    MciCommand = command;
    char buffer[512] = {};
    MCIERROR r = send(ToAnsi(command).c_str(), buffer, sizeof buffer, nullptr);
    MciReturn = FromAnsi(buffer);
    char error[512] = {};
    describe(r, error, sizeof error);
    MciError = FromAnsi(error);
}

frmMain::frmMain(HINSTANCE instance)
    : instance_(instance), gate_([this](bool running) { SetTimer1(running); }) {}

// The tray's icons and menu are loaded at their first use: a hidden copy shows neither,
// and every call into the window system at start is paid again by each resident copy.
HICON frmMain::TrayIcon(int index) {
    win::UniqueIcon& icon = imgIcon_[index];
    if (!icon) {
        // At the tray's size: each icon carries an image drawn for it, which stays sharper than a shrunk one.
        const int tray = GetSystemMetrics(SM_CXSMICON);
        icon.reset(static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(index ? IDI_DISABLED : IDI_ENABLED),
                                                 IMAGE_ICON, tray, tray, 0)));
    }
    return icon.get();
}

HMENU frmMain::PopupMenu() {
    if (!mnuPopup_) {
        mnuPopup_.reset(LoadMenuW(instance_, MAKEINTRESOURCEW(IDR_POPUP)));
        if (!mnuPopup_) throw std::runtime_error(win::ErrorText(GetLastError()));
        SetYmItem(state_);
    }
    return GetSubMenu(mnuPopup_.get(), 0);
}

void frmMain::SetYmItem(const MainState& state) {
    ModifyMenuW(GetSubMenu(mnuPopup_.get(), 0), IDM_YM,
                MF_BYCOMMAND | MF_STRING | (state.ymGreyed ? MF_GRAYED : MF_ENABLED), IDM_YM,
                Widen(state.YmCaption()).c_str());
}

void frmMain::SetWindowIcon(int index) {
    HICON icon = TrayIcon(index);
    SendMessageW(Hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(Hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    windowIcon_ = index;
}

frmMain::~frmMain() {
    message_.reset();
    property_.reset();
}

template <typename F>
void frmMain::Guarded(std::string_view procedure, F&& f) {
    if (ending_ || unloaded_) return;
    try {
        f();
    } catch (const AlreadyReported&) {
        Unload();
    } catch (...) {
        Freeze();
        ReportCurrentException(procedure);
        Unload();
    }
}

template <typename F>
void frmMain::Reported(std::string_view procedure, F&& f) {
    try {
        f();
    } catch (const AlreadyReported&) {
        throw;
    } catch (...) {
        Freeze();
        ReportCurrentException(procedure);
        throw AlreadyReported{};
    }
}

// While the error box is open nothing else may run: the program ends after it.
void frmMain::Freeze() {
    ending_ = true;
    gate_.Enable(false);
    if (property_ && property_->Hwnd()) EnableWindow(property_->Hwnd(), FALSE);
}

void frmMain::CreateForm() {
    // No class icon: the tray's icons are set on the window when the tray icon is made.
    Create({L"MBTimer.frmMain"}, WS_EX_TOOLWINDOW, Widen(kEnabledCaption), WS_POPUP,
           {OffScreenX(), 0, 1, 1});
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
}

bool frmMain::Form_Load(const std::string& arguments) {
    bool running = false;
    Guarded("Form_Load", [&] {
        main_.AppFolder = win::ProgramFolder();
        const std::wstring exe = win::LongExePath();
        std::wstring stem = exe.substr(exe.find_last_of(L'\\') + 1);
        stem = stem.substr(0, stem.find_last_of(L'.'));
        main_.TimerIni.FileName(main_.AppFolder + Narrow(stem) + ".ini");
        hostIni_.FileName(main_.AppFolder + std::string(names::kHostIni));
        ticker_.DaysOffFrom(&daysOff_);

        instance_lock_.reset(CreateMutexW(nullptr, FALSE, Widen(InstanceName(Narrow(exe))).c_str()));
        const DWORD lockError = GetLastError();
        const InstanceLock lock = instance_lock_ ? (lockError == ERROR_ALREADY_EXISTS ? InstanceLock::Exists : InstanceLock::Made)
                                                 : (lockError == ERROR_ACCESS_DENIED ? InstanceLock::Denied : InstanceLock::Failed);
        if (AnotherCopyRuns(lock)) {
            win::ShowMessageBox(nullptr, kPrevInstanceText, kPrevInstanceTitle, MB_OK | MB_ICONINFORMATION);
            // A hidden copy ends at its next tick; a copy in the tray is left alone.
            if (main_.TimerIni.ReadStr("PrevInstance", "Close") == "Hide") {
                main_.TimerIni.WriteStr("PrevInstance", "Close", "True");
                main_.TimerIni.Refresh();
            }
            return;
        }
        ClearStaleCloseRequest(main_.TimerIni);

        CreateForm();
        Apply(state_);
        HasSetCal = HasSetCalIn(main_.AppFolder);
        wallpaper_.emplace(main_.AppFolder, HasSetCal, Hwnd());
        display_.emplace(gate_, static_cast<PicturePoolPort&>(*this), HasSetCal);
        Set_Collection();

        LoadOutcome loaded;
        Reported("Load_Data", [&] {
            // The file read once, not once for each of its keys.
            notes_.emplace(main_.AppFolder);
            loaded = LoadTimeSetFile(main_.TimerIni, main_.lstTime, main_.tables,
                                     [&](const cInifile& file) { notes_->Load(file); });
            main_.timeSetRead = !loaded.unreadable;
            if (loaded.unreadable)
                win::ShowMessageBox(nullptr, std::string(kUnreadText) + "\r\n" + main_.TimerIni.FileName(),
                                    kProgramTitle, MB_OK | MB_ICONEXCLAMATION);
            if (loaded.badData)
                win::ShowMessageBox(nullptr, kBadDataText, kBadDataTitle, MB_OK | MB_ICONINFORMATION);
            Apply(AfterLoad(loaded.rows));
        });

        const StartupPlan plan = PlanStartup(state_, wallpaper_->PoolEmpty(), IsHiddenSwitch(arguments));
        Apply(plan.state);
        gate_.Enable(plan.timerRuns);
        if (plan.dataErrorBox)
            win::ShowMessageBox(nullptr, kDataErrorText, kDataErrorTitle, MB_OK | MB_ICONINFORMATION);
        if (plan.trayIcon) {
            trayIcon_ = true;
            Show_IconInTray(NIM_ADD);
        }
        if (plan.hidden) {
            hidden_ = true;
            main_.TimerIni.WriteStr("PrevInstance", "Close", "Hide");
            main_.TimerIni.Refresh();
        }
        ShowWindow(Hwnd(), SW_HIDE);
        running = true;
    });
    return running && !unloaded_;
}

void frmMain::Apply(const MainState& state) {
    // Only what changed: each caption and icon goes through to the window system.
    const bool all = !applied_;
    if (all || state.Caption() != state_.Caption()) SetWindowTextW(Hwnd(), Widen(state.Caption()).c_str());
    // The window shows the tray's icon once there is a tray icon.
    if (windowIcon_ >= 0 && state.icon != windowIcon_) SetWindowIcon(state.icon);
    if (mnuPopup_ && (state.YmCaption() != state_.YmCaption() || state.ymGreyed != state_.ymGreyed)) SetYmItem(state);
    state_ = state;
    applied_ = true;
}

void frmMain::Show_IconInTray(DWORD ADDorModify) {
    Guarded("Show_IconInTray", [&] {
        Reported("Show_IconInTray", [&] {
            if (windowIcon_ != state_.icon) SetWindowIcon(state_.icon);
            NOTIFYICONDATAA nid = TrayRecord(Hwnd());
            nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
            nid.uCallbackMessage = kTrayCallback;
            nid.hIcon = TrayIcon(state_.icon);
            CopyTip(nid.szTip, ToAnsi(state_.Caption()));
            NotifyIcon(ADDorModify, &nid);
        });
    });
}

void frmMain::SetTimer1(bool running) {
    if (!Hwnd()) return;
    // Minutes the stopped timer did not see were not missed: it was stopped on purpose.
    gaps_.Forget();
    if (notes_ && !running && !gaps_.Asleep()) notes_->Forget();
    if (running) SetTimer(Hwnd(), kTimer1, 1000, nullptr);
    else KillTimer(Hwnd(), kTimer1);
}

void frmMain::Timer() {
    if (!gate_.Running()) return;  // held (or a tick still queued when Timer1 stopped): it passes
    Guarded("Timer", [&] {
        Ticker::Result result;
        {
            // Boxes inside the actions let events run; no tick may start meanwhile.
            TimerHold hold(gate_);
            const Moment now = MomentOf(kClock.Now());
            const std::optional<Gap> gap = gaps_.Tick(now);
            inTick_ = true;
            result = ticker_.Tick(main_.TimerIni, main_.lstTime, main_.tables, kClock, *this);
            if (result == Ticker::Result::Continue) {
                ComeBack(ticker_, snooze_, gap, main_.lstTime, main_.tables, daysOff_, now, *this);
                RemindNotes(now);
            }
            inTick_ = false;
            ShowPending();
        }
        if (result == Ticker::Result::CloseRequested) Unload();
    });
}

void frmMain::RemindNotes(Moment now) {
    Reported("RemindNotes", [&] {
        for (const std::string& line : notes_->Tick(now, main_.TimerIni, noteFiles_))
            ShowMessage(MessageCaption(line), "");
    });
}

// Asleep, the timer stands still. Awake, its first tick shows what it slept through
// together with what is due then, so that nothing due in the first seconds replaces
// the list before it is seen.
void frmMain::PowerBroadcast(WPARAM event) {
    Guarded("PowerBroadcast", [&] {
        if (event == PBT_APMSUSPEND) {
            ranBeforeSleep_ = gate_.Enabled();
            gaps_.Suspend();
            gate_.Enable(false);
        } else if ((event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND) && ranBeforeSleep_) {
            ranBeforeSleep_ = false;
            gate_.Enable(state_.enabled);
            gaps_.Resume();
        }
    });
}

bool frmMain::FileExists(const std::string& path) const {
    DWORD a = GetFileAttributesW(Widen(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

void frmMain::PLay_Sound(const std::string& file) {
    Reported("PLay_Sound", [&] { sound_.PLay_Sound(file); });
}

void frmMain::ShowMessage(const std::string& caption, const std::string& alarm) {
    pending_.push_back({caption, alarm});
    if (!inTick_) ShowPending();
}

void frmMain::ShowPending() {
    std::vector<Pending> shown = std::exchange(pending_, {});
    if (shown.empty()) return;
    std::string caption, alarm;
    for (const Pending& p : shown) {
        caption += (caption.empty() ? "" : "\r\n") + p.caption;
        if (alarm.empty()) alarm = p.alarm;
    }
    OpenMessage(caption, alarm);
}

void frmMain::OpenMessage(const std::string& caption, const std::string& alarm) {
    message_.reset();
    const int minutes = SnoozeMinutes(main_.TimerIni);
    message_ = std::make_unique<frmMessage>(main_.TimerIni, caption, minutes, [this, caption, alarm, minutes] {
        snooze_.Add(MomentOf(kClock.Now()), minutes, caption, alarm);
    });
    message_->Show();
}

void frmMain::ChangeWallpaper() { wallpaper_->Change(); }

bool frmMain::Set_Collection() {
    bool fromHostFolder = false;
    Reported("Set_Collection", [&] { fromHostFolder = wallpaper_->Set_Collection(); });
    return fromHostFolder;
}

void frmMain::StartPainter() { wallpaper_->StartPainter(); }

void frmMain::MouseMove(LPARAM mouseMessage) {
    Guarded("MouseMove", [&] {
        // Any contact with the icon, even passing over it, silences the alarm.
        sound_.Stop();
        if (mouseMessage == WM_RBUTTONUP) ShowPopup();
        else if (mouseMessage == WM_LBUTTONDBLCLK) wallpaper_->Change();
    });
}

void frmMain::ShowPopup() {
    HMENU popup = PopupMenu();
    // The menu closes properly only when its owner is the foreground window.
    SetWindowPos(Hwnd(), nullptr, OffScreenX(), 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(Hwnd(), SW_SHOW);
    SetForegroundWindow(Hwnd());
    POINT at;
    GetCursorPos(&at);
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, Hwnd(), nullptr);
    PostMessageW(Hwnd(), WM_NULL, 0, 0);
    if (Hwnd()) ShowWindow(Hwnd(), SW_HIDE);
}

void frmMain::nmuYM_Click() {
    Guarded("nmuYM_Click", [&] {
        Apply(Toggled(state_));
        gate_.Enable(state_.enabled);
        Show_IconInTray(NIM_MODIFY);
    });
}

void frmMain::DisplayChanged() {
    Guarded("SysInfo1_DisplayChanged", [&] {
        // Waited for with a timer, not a busy loop: events go on, Timer1 stays held.
        if (display_->Changed()) SetTimer(Hwnd(), kDisplayWait, DisplayChange::kWaitMs, nullptr);
        else KillTimer(Hwnd(), kDisplayWait);
    });
}

void frmMain::DisplayWaitOver() {
    KillTimer(Hwnd(), kDisplayWait);
    Guarded("SysInfo1_DisplayChanged", [&] { display_->WaitOver(); });
}

void frmMain::Unload() {
    if (unloaded_) return;
    if (property_ && property_->Prompting()) {
        // The dialog's call is still waiting for its answer: the prompt closes as
        // cancelled, and the end comes once the call has returned.
        unloadPending_ = true;
        gate_.Enable(false);
        property_->ClosePrompt();
        return;
    }
    unloaded_ = true;
    if (notes_) notes_->Keep(main_.TimerIni, MomentOf(kClock.Now()));
    gate_.Enable(false);
    if (Hwnd()) KillTimer(Hwnd(), kDisplayWait);
    sound_.Stop();
    if (trayIcon_) {
        NOTIFYICONDATAA nid = TrayRecord(Hwnd());
        NotifyIcon(NIM_DELETE, &nid);
    }
    // However a hidden copy ends, it says so; a stale "Hide" would make the next
    // second start end a tray copy nobody asked to end.
    if (hidden_) {
        main_.TimerIni.WriteStr("PrevInstance", "Close", "False");
        main_.TimerIni.Refresh();
    }
    message_.reset();
    if (property_ && property_->Hwnd()) ShowWindow(property_->Hwnd(), SW_HIDE);
    // The list itself goes with the form's object, after the last event: a tick
    // that let events run may still be reading it.
    if (Hwnd()) Destroy();
    else PostQuitMessage(0);
}

void frmMain::Saved(const SaveOutcome& outcome) {
    Guarded("cmdExit_Click", [&] {
        Apply(outcome.state);
        if (notes_) notes_->Load(main_.TimerIni);
        if (outcome.startTimer) gate_.Enable(true);
        Show_IconInTray(NIM_MODIFY);
    });
}

void frmMain::Failed(std::string_view procedure) {
    if (ending_ || unloaded_) return;
    try {
        throw;
    } catch (const AlreadyReported&) {
    } catch (...) {
        Freeze();
        ReportCurrentException(procedure);
    }
    Unload();
}

void frmMain::PromptClosed() {
    if (unloadPending_) Unload();
}

void frmMain::OnTimer(UINT_PTR id) {
    if (id == kTimer1) Timer();
    else if (id == kDisplayWait) DisplayWaitOver();
}

void frmMain::OnCommand(int id, int, HWND) {
    switch (id) {
    case IDM_YM: nmuYM_Click(); break;
    case IDM_WALLCENTER: Guarded("mnuWallCenter_Click", [] { WallpaperChanger::Centering(); }); break;
    case IDM_RESTOREWALL: Guarded("mnuRestoreWall_Click", [&] { WallpaperChanger::RestoreOwn(Hwnd()); }); break;
    case IDM_PROPERTY:
        Guarded("mnuPloperty_Click", [&] {
            if (!property_) property_ = std::make_unique<frmProperty>(main_, static_cast<PropertyHost&>(*this));
            property_->ShowModeless();
        });
        break;
    case IDM_CLOSE: Unload(); break;
    }
}

std::optional<LRESULT> frmMain::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == taskbarCreated_ && taskbarCreated_ != 0) {
        // Explorer restarted: the icon comes back as it was.
        if (trayIcon_ && !unloaded_) Show_IconInTray(NIM_ADD);
        return 0;
    }
    switch (msg) {
    case kTrayCallback:
        MouseMove(lp);
        return 0;
    case WM_DISPLAYCHANGE:
        DisplayChanged();
        return 0;
    case WM_POWERBROADCAST:
        PowerBroadcast(wp);
        return TRUE;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wp) Unload();
        return 0;
    }
    return std::nullopt;
}

}  // namespace mb::timer
