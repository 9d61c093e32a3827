#pragma once
// The property dialog without its window: editing the live schedule (lstTime and
// the three settings tables) and saving it. The window turns each control event
// into one call and afterwards shows CurrentRow(), Checks() and StatusText(), plus
// what the call's Reply asks for. Every edit is complete when a call returns, so a
// tick that runs during the reply's message box sees a consistent schedule.
//
// The window shows the check boxes from Checks() without raising clicks; a click of
// the user is one chkExec_Click, whatever the box showed meanwhile.
#include "ini/cInifile.h"
#include "logic/day_notes.h"
#include "logic/notice.h"
#include "logic/property_texts.h"
#include "logic/schedule.h"
#include "logic/time_set_save.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace mb::timer {

// Index of chkExec and cmdAllSet, and the action's flag bit.
enum Action { kWallPaperAction = 0, kMessageAction = 1, kAlarmAction = 2 };

enum class Focus { Unchanged, txtAdd, Text1 };

struct Reply {
    std::optional<Notice> box;         // shown after the call
    std::optional<std::string> text1;  // Text1 shows this, its whole text selected
    bool clearTxtAdd = false;
    Focus focus = Focus::Unchanged;
};

// The texts of the three series boxes: txtStart(0), txtStart(1), txtDevid.
struct SeriesInput {
    std::string hour;
    std::string minute;
    std::string interval;
};

// Placed kMessageInputOffsetTwips right of and below the dialog's corner.
struct MessageInputRequest {
    std::string prompt;
    std::string title;
    std::string initial;
};

// An open-file dialog with its read-only box hidden.
struct SoundFileRequest {
    std::string initialFile;  // empty when no file is chosen yet
    std::string filter;       // "description|pattern"
};

// The modal questions of a check-box click. Ticks may run while one is open.
class PropertyPrompts {
public:
    virtual ~PropertyPrompts() = default;
    // The typed text; nullopt when cancelled.
    virtual std::optional<std::string> MessageInput(const MessageInputRequest& request) = 0;
    // The chosen file's full path; nullopt when cancelled.
    virtual std::optional<std::string> SoundFile(const SoundFileRequest& request) = 0;
    // Why an answer cannot be taken, said before the handler goes on.
    virtual void Tell(const Notice& box) = 0;
};

class PropertyModel {
public:
    // Over the live list and tables as they are: a dialog made after the schedule
    // was loaded edits what was loaded.
    PropertyModel(TimeList& lstTime, ScheduleTables& tables);
    PropertyModel(const PropertyModel&) = delete;
    PropertyModel& operator=(const PropertyModel&) = delete;

    // The row with the focus rectangle, if any.
    std::optional<int> CurrentRow() const;
    // chkExec(0..2): the flags of the row last made current.
    const std::array<bool, 3>& Checks() const { return checks_; }
    // The status bar's panel "mes".
    const std::string& StatusText() const { return status_; }

    // Each time the dialog becomes active: an empty list gets the series.
    Reply Form_Activate(const SeriesInput& boxes);
    // Replaces the list by the series; its rows unchecked, the tables sized to them.
    Reply cmdInit_Click(const SeriesInput& boxes);
    // Enter in txtAdd: one checked row with a slot of its own past the last. A time
    // already listed is said, and that row made current instead.
    Reply txtAdd_Enter(std::string_view text);
    // Enter in Text1: the current row takes the typed time, keeping slot and mark;
    // not the time of another row, which is said.
    Reply Text1_Enter(std::string_view text);
    // A row made current by mouse or keyboard; `onCheckBox` when the click hit its
    // box (or the space key toggles it).
    Reply lstTime_Click(int row, bool onCheckBox);
    // Delete released in the list: the current row goes, its slot stays unused.
    Reply lstTime_Delete();
    void cmdSelectAll_Click();
    void cmdClear_Click();
    // A click on chkExec(index); may ask through `prompts`.
    void chkExec_Click(int index, PropertyPrompts& prompts);
    // The current row's setting of this action, given to every row.
    void cmdAllSet_Click(int index);
    // The current row's day rules (the bits above its actions; 0 with no current row):
    // a weekday box is ticked unless its skip bit is set. A click switches one; with
    // no current row nothing changes. The action boxes and cmdAllSet leave them alone.
    std::int16_t DayRules() const;
    void chkDay_Click(int weekday);  // 1 = 日 ... 7 = 土
    void chkDaysOff_Click();         // "休日は除く"
    // The mouse over chkExec(index) or cmdAllSet(index), or over the background.
    void MouseOverAction(int index);
    void MouseOverBackground();
    // cmdExit: save; on success the window hides and the main form applies the state.
    // `notesToday`: the dialog's 今日の予定を表示 and its time, saved with the schedule
    // (nullptr leaves the setting as it is). Nothing is written while it is wrong.
    SaveOutcome cmdExit_Click(const cInifile& TimerIni, bool fileWasRead = true,
                              const NotesTodayInput* notesToday = nullptr);

private:
    int AddRow(const std::string& text, bool checked);
    // The first row of this text other than `except`.
    std::optional<int> RowOf(std::string_view text, std::optional<int> except = std::nullopt) const;
    void ToggleRule(std::int16_t bit);
    Reply ShowRow(int row);
    std::optional<int> CurrentSlot() const;

    TimeList& list_;
    ScheduleTables& tables_;
    // The current row, known by its slot: no two rows share one, and the row keeps
    // it wherever inserts and changes move it.
    std::optional<int> currentSlot_;
    std::array<bool, 3> checks_{};
    std::string status_;
    bool inCheckClick_ = false;
};

}  // namespace mb::timer
