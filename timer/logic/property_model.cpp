/*
 * Backs the property dialog: each handler changes the time list and the per-slot schedule tables,
 * then returns a Reply with the text, focus and box for the window. A row's Tag is its slot in
 * ActionFlags, MessageTexts and SoundFiles. The model follows the shown entry by its slot, not its
 * row index, because rows move as times are added, changed or removed. The three action boxes live
 * in checks_ and are written back into the slot's flags with its day rules kept. cmdExit_Click
 * saves everything through SaveTimeSet.
 */
#include "logic/property_model.h"

#include "logic/day_rules.h"
#include "logic/property_input.h"
#include "logic/property_texts.h"
#include "logic/time_series.h"
#include "text/ansi.h"

#include <algorithm>

namespace mb::timer {
namespace {

Notice LimitNotice(std::string_view text) {
    return {std::string(text), std::string(kProgramTitle), BoxIcon::Exclamation};
}

Notice ProgramNotice(std::string text) { return {std::move(text), std::string(kProgramTitle), BoxIcon::Exclamation}; }

Notice AlreadyListedNotice(std::string_view time) { return ProgramNotice(AlreadyListedText(time)); }

// Information rather than exclamation, under the title of the box that was typed into.
Notice BadTimeNotice(std::string_view title) {
    return {std::string(kBadTimeText), std::string(title), BoxIcon::Information};
}

// checks_ and the 1 << index bit in cmdAllSet_Click are indexed by these same values, so this
// guard keeps both in range.
bool ValidAction(int index) {
    return index >= kWallPaperAction && index <= kAlarmAction;
}

// Clears the flag however the handler is left, a throwing prompt included.
class Flag {
public:
    // Set on construction; while it is set, chkExec_Click returns at once, so a click that arrives
    // while a prompt is open does nothing.
    explicit Flag(bool& f) : f_(f) { f_ = true; }
    ~Flag() { f_ = false; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& f_;
};

}  // namespace

PropertyModel::PropertyModel(TimeList& lstTime, ScheduleTables& tables) : list_(lstTime), tables_(tables) {}

// Searches by slot on every call, so the row found follows the entry as rows are added or removed;
// nullopt once the entry is gone.
std::optional<int> PropertyModel::CurrentRow() const {
    if (!currentSlot_) return std::nullopt;
    for (int row = 0; row < list_.Count(); ++row)
        if (list_.Tag(row) == *currentSlot_) return row;
    return std::nullopt;
}

std::optional<int> PropertyModel::CurrentSlot() const {
    // Needs both a listed row and a slot the tables hold, so a caller can index all three tables
    // with the result.
    if (!CurrentRow() || !tables_.HasSlot(*currentSlot_)) return std::nullopt;
    return currentSlot_;
}

int PropertyModel::AddRow(const std::string& text, bool checked) {
    // One past the last slot of any table, so no listed row's settings are reused.
    const size_t slot = std::max({tables_.ActionFlags.size(), tables_.MessageTexts.size(), tables_.SoundFiles.size()});
    tables_.ActionFlags.resize(slot + 1);
    tables_.MessageTexts.resize(slot + 1);
    tables_.SoundFiles.resize(slot + 1);
    tables_.ActionFlags[slot] = kNewFlags;
    tables_.MessageTexts[slot] = kNewMessage;
    tables_.SoundFiles[slot] = kNewSound;
    return list_.Add(text, static_cast<int>(slot), checked);
}

// `except` skips the row being edited, so changing a row to its own time is not a duplicate;
// comparing with nullopt skips no row.
std::optional<int> PropertyModel::RowOf(std::string_view text, std::optional<int> except) const {
    for (int row = 0; row < list_.Count(); ++row)
        if (row != except && list_.Text(row) == text) return row;
    return std::nullopt;
}

Reply PropertyModel::ShowRow(int row) {
    // The slot is remembered before it is checked, so CurrentRow follows this row even when its
    // slot is missing; in that case the reply is empty and checks_ keep their old values.
    currentSlot_ = list_.Tag(row);
    if (!tables_.HasSlot(*currentSlot_)) return {};
    const std::int16_t f = tables_.ActionFlags[*currentSlot_];
    checks_ = {(f & kWallPaper) != 0, (f & kMessage) != 0, (f & kAlarm) != 0};
    Reply r;
    r.text1 = list_.Text(row);
    return r;
}

Reply PropertyModel::Form_Activate(const SeriesInput& boxes) {
    // A dialog that opens with no rows is filled with the series from the start boxes.
    if (list_.Count() == 0) return cmdInit_Click(boxes);
    return {};
}

Reply PropertyModel::cmdInit_Click(const SeriesInput& boxes) {
    list_.Clear();
    currentSlot_.reset();
    const TimeSeries series = MakeSeries(SeriesStartMinutes(boxes.hour, boxes.minute), ReadInterval(boxes.interval));
    // The tables keep slot 0 and hold exactly the generated rows after it.
    tables_.ActionFlags.resize(1);
    tables_.MessageTexts.resize(1);
    tables_.SoundFiles.resize(1);
    // Generated rows start unchecked, unlike a typed time, which AddRow receives as checked.
    for (const std::string& time : series.times) AddRow(time, false);
    Reply r;
    if (series.limitReached) r.box = LimitNotice(kSeriesLimitText);
    return r;
}

Reply PropertyModel::txtAdd_Enter(std::string_view text) {
    Reply r;
    // Every Enter clears the box and keeps focus in it, whatever the outcome.
    r.clearTxtAdd = true;
    r.focus = Focus::txtAdd;
    // The row limit is tested before parsing, so at the limit even a bad time only gets the limit
    // box.
    if (list_.Count() >= kMaxRows) {
        r.box = LimitNotice(kAddLimitText);
    } else if (auto time = ReadTypedTime(text)) {
        // A duplicate is not added: the listed row is shown, its time goes into Text1, and the box
        // names the time.
        if (const auto listed = RowOf(*time)) {
            Reply shown = ShowRow(*listed);
            r.text1 = shown.text1;
            r.box = AlreadyListedNotice(*time);
        } else {
            AddRow(*time, true);
        }
    } else {
        r.box = BadTimeNotice(kAddTitle);
    }
    return r;
}

Reply PropertyModel::Text1_Enter(std::string_view text) {
    const auto row = CurrentRow();
    if (!row) return {};
    const auto time = ReadTypedTime(text);
    if (!time) {
        Reply r;
        r.box = BadTimeNotice(kChangeTitle);
        r.focus = Focus::Text1;
        return r;
    }
    if (RowOf(*time, row)) {
        Reply r;
        r.box = AlreadyListedNotice(*time);
        r.focus = Focus::Text1;
        return r;
    }
    // The row is removed and added again with the same slot and check state, so its settings
    // follow the new time and the new row is shown.
    const int tag = list_.Tag(*row);
    const bool checked = list_.Checked(*row);
    list_.Remove(*row);
    return ShowRow(list_.Add(*time, tag, checked));
}

Reply PropertyModel::lstTime_Click(int row, bool onCheckBox) {
    if (row < 0 || row >= list_.Count()) return {};
    // A click on the check box toggles it and also selects the row.
    if (onCheckBox) list_.SetChecked(row, !list_.Checked(row));
    return ShowRow(row);
}

Reply PropertyModel::lstTime_Delete() {
    const auto row = CurrentRow();
    if (!row) return {};
    list_.Remove(*row);
    currentSlot_.reset();
    // The row that moved up into the deleted row's place is shown; deleting the last row leaves
    // nothing selected.
    if (*row < list_.Count()) return ShowRow(*row);
    return {};
}

// Only rows whose state differs are changed, here and in cmdClear_Click.
void PropertyModel::cmdSelectAll_Click() {
    for (int row = 0; row < list_.Count(); ++row)
        if (!list_.Checked(row)) list_.SetChecked(row, true);
}

void PropertyModel::cmdClear_Click() {
    for (int row = 0; row < list_.Count(); ++row)
        if (list_.Checked(row)) list_.SetChecked(row, false);
}

// Unchecking only clears the box. Checking may open a prompt, and the box is set only from what
// the prompt leaves. Each early return skips the final write of the flags.
void PropertyModel::chkExec_Click(int index, PropertyPrompts& prompts) {
    const auto slot = CurrentSlot();
    if (!ValidAction(index) || !slot || inCheckClick_) return;
    const int s = *slot;
    if (checks_[index]) {
        checks_[index] = false;
    } else {
        Flag busy(inCheckClick_);
        switch (index) {
            case kWallPaperAction:
                checks_[index] = true;
                break;
            case kMessageAction: {
                // Starts as the stored message and then becomes the rejected answer, so the user
                // edits what they typed.
                std::string offered = tables_.MessageTexts[s];
                std::optional<std::string> answer;
                for (;;) {
                    // Looked up again on each round because a prompt may let the list change; the
                    // handler stops if the row is gone.
                    const auto row = CurrentRow();
                    if (!row) return;
                    answer = prompts.MessageInput(
                        {MessagePrompt(list_.Text(*row)), std::string(kMessageInputTitle), offered});
                    // Cancel changes nothing: the earlier message stays, and so does the box.
                    if (!answer || !tables_.HasSlot(s)) return;
                    // The file would store "?" for these: asked again, with the text as typed.
                    const std::string misfits = AnsiMisfitLine(*answer);
                    if (misfits.empty()) break;
                    prompts.Tell(ProgramNotice(misfits));
                    offered = *answer;
                }
                if (!tables_.HasSlot(s)) return;
                tables_.MessageTexts[s] = MessageFromAnswer(*answer);
                // An answer stored as kNone counts as no message, so the box stays unchecked
                // although the text is kept.
                checks_[index] = tables_.MessageTexts[s] != kNone;
                break;
            }
            case kAlarmAction: {
                const std::string current = tables_.SoundFiles[s];  // the prompt may let the tables change
                const auto choice =
                    prompts.SoundFile({IsNoSound(current) ? std::string() : current, std::string(kSoundFilter)});
                if (!tables_.HasSlot(s)) return;
                // A cancel or a refused file keeps the earlier sound. A file of another type is
                // dropped without a box.
                if (choice) {
                    if (auto sound = SoundFromChoice(*choice))
                        tables_.SoundFiles[s] = *sound;
                    else if (auto why = SoundRefusal(*choice))
                        prompts.Tell(ProgramNotice(*why));
                }
                if (!tables_.HasSlot(s)) return;
                // The box follows whatever sound the slot holds afterwards, so a cancel with an
                // earlier sound still checks it.
                checks_[index] = !IsNoSound(tables_.SoundFiles[s]);
                break;
            }
        }
    }
    // The boxes set the actions; the entry's day rules above them stay.
    tables_.ActionFlags[s] = static_cast<std::int16_t>(RulesOf(tables_.ActionFlags[s]) |
                                                       (checks_[0] ? kWallPaper : 0) | (checks_[1] ? kMessage : 0) |
                                                       (checks_[2] ? kAlarm : 0));
}

// Copies the current box's state for one action to every listed row. On sets the bit and copies
// the current entry's message or sound. Off clears the bit and resets that text to the new-row
// default.
void PropertyModel::cmdAllSet_Click(int index) {
    if (!ValidAction(index)) return;
    const bool on = checks_[index];
    const auto from = CurrentSlot();
    // Message and Alarm copy the current entry's text; without one there is nothing to copy.
    if (on && index != kWallPaperAction && !from) return;
    // Example: index 2 gives bit 4.
    const std::int16_t bit = static_cast<std::int16_t>(1 << index);
    const std::string message = on && from ? tables_.MessageTexts[*from] : std::string(kNewMessage);
    const std::string sound = on && from ? tables_.SoundFiles[*from] : std::string(kNewSound);
    for (int row = 0; row < list_.Count(); ++row) {
        const int s = list_.Tag(row);
        if (!tables_.HasSlot(s)) continue;
        std::int16_t& flags = tables_.ActionFlags[s];
        // The day rules stay; any other bit above the actions goes.
        const std::int16_t actions = static_cast<std::int16_t>(flags & kActionBits);
        flags = static_cast<std::int16_t>(RulesOf(flags) | (on ? (actions | bit) : (actions & ~bit)));
        if (index == kMessageAction) tables_.MessageTexts[s] = message;
        if (index == kAlarmAction) tables_.SoundFiles[s] = sound;
    }
}

std::int16_t PropertyModel::DayRules() const {
    const auto s = CurrentSlot();
    // 0 when no entry is current.
    return s ? RulesOf(tables_.ActionFlags[*s]) : std::int16_t{0};
}

void PropertyModel::ToggleRule(std::int16_t bit) {
    const auto s = CurrentSlot();
    if (!s) return;
    const std::int16_t flags = tables_.ActionFlags[*s];
    // Keeps the action bits and the day rules, drops any other bit, as cmdAllSet_Click does, then
    // flips the one rule bit.
    tables_.ActionFlags[*s] = static_cast<std::int16_t>(((flags & kActionBits) | RulesOf(flags)) ^ bit);
}

void PropertyModel::chkDay_Click(int weekday) {
    // Only weekdays 1 to 7 are taken; any other value is ignored.
    if (weekday >= 1 && weekday <= 7) ToggleRule(SkipWeekdayBit(weekday));
}

void PropertyModel::chkDaysOff_Click() { ToggleRule(kSkipDaysOff); }

void PropertyModel::MouseOverAction(int index) {
    const auto s = CurrentSlot();
    // Status shows the current entry's message or sound path. The wallpaper box, or no current
    // entry, clears it, and any other index leaves it as it was.
    if (!s || index == kWallPaperAction)
        status_.clear();
    else if (index == kMessageAction)
        status_ = tables_.MessageTexts[*s];
    else if (index == kAlarmAction)
        status_ = tables_.SoundFiles[*s];
}

void PropertyModel::MouseOverBackground() {
    status_.clear();
}

SaveOutcome PropertyModel::cmdExit_Click(const cInifile& TimerIni, bool fileWasRead,
                                         const NotesTodayInput* notesToday) {
    NotesTodayChoice today;
    if (notesToday) {
        // The notes-today input is checked first, so a bad value refuses the save before any
        // setting is written.
        today = ChooseNotesToday(*notesToday);
        if (!today.error.empty()) {
            SaveOutcome refused;
            refused.box = Notice{today.error, std::string(kProgramTitle), BoxIcon::Exclamation};
            return refused;
        }
    }
    SaveOutcome outcome = SaveTimeSet(TimerIni, list_, tables_, fileWasRead);
    // Written only when it changed: a save that touches no setting leaves the file's
    // other sections byte for byte.
    if (outcome.saved && notesToday && NotesTodayMinutes(TimerIni) != today.minutes &&
        !WriteNotesToday(TimerIni, today.minutes)) {
        // A failed notes write turns the save into a failure, and the box names the file, even
        // though SaveTimeSet has already written the time set.
        outcome.saved = false;
        outcome.box = Notice{std::string(kSaveFailedText) + "\r\n" + TimerIni.FileName(), std::string(kProgramTitle),
                             BoxIcon::Stop};
    }
    return outcome;
}

}  // namespace mb::timer
