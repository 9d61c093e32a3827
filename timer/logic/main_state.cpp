/*
 * Computes the main form's state for load, the menu toggle, save and start-up. TimerGate tracks
 * the user's choice apart from a count of holds. DisplayChange holds that gate while a picture
 * rebuild waits for the painter.
 */
#include "logic/main_state.h"

namespace mb::timer {

MainState AfterLoad(int rows) {
    if (rows >= 1) return {true, 0, false};
    return {false, 1, true};
}

MainState Toggled(const MainState& s) {
    if (!s.enabled) return {true, 0, s.ymGreyed};
    return {false, 1, s.ymGreyed};
}

MainState AfterSave(int checkedRows) {
    if (checkedRows == 0) return {false, 1, true};
    return {true, 0, false};
}

StartupPlan PlanStartup(const MainState& afterLoad, bool poolEmpty, bool hiddenSwitch) {
    StartupPlan plan;
    plan.state = afterLoad;
    // Nothing to change the wallpaper with: disabled, but the icon and the greyed
    // state stay as the schedule left them, so the user can still enable it.
    if (poolEmpty) plan.state.enabled = false;
    // With /H and nothing enabled, the data-error box is shown and the tray icon is used anyway.
    if (!plan.state.enabled) {
        plan.dataErrorBox = hiddenSwitch;
        plan.trayIcon = true;
    } else {
        plan.timerRuns = true;
        plan.trayIcon = !hiddenSwitch;
        plan.hidden = hiddenSwitch;
    }
    return plan;
}

void TimerGate::Enable(bool on) {
    enabled_ = on;
    Apply();
}

void TimerGate::Hold() {
    ++holds_;
}

void TimerGate::Release() {
    if (holds_ > 0) --holds_;
}

void TimerGate::Apply() {
    // apply_ runs only when the choice itself changes; holds never reach it.
    if (enabled_ == applied_) return;
    applied_ = enabled_;
    apply_(enabled_);
}

bool DisplayChange::Changed() {
    // Takes the hold only once: a change during a pending wait restarts the wait without a second
    // hold.
    if (!waiting_) gate_.Hold();
    if (pool_.Set_Collection() && hasSetCal_) {
        pool_.StartPainter();
        waiting_ = true;
        return true;
    }
    waiting_ = false;
    gate_.Release();
    return false;
}

void DisplayChange::WaitOver() {
    if (!waiting_) return;
    waiting_ = false;
    // The result of the second rebuild is not used; the hold taken in Changed is released here.
    pool_.Set_Collection();
    gate_.Release();
}

}  // namespace mb::timer
