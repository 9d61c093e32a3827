/*
 * Holds one editor run's state and turns each window event into calls on it. SetUp comes first: it
 * fills the month table from the host settings, records each month's starting flags and whether
 * the kept marks went unread, then shows month 0. Choosing a month reopens that month's message
 * file and its note days, and drops the chosen day. Day edits, key moves and leave questions go
 * through day_, while WriteMarks and SaveAtSessionEnd write the holiday flags at the end.
 */
#include "logic/editor_session.h"

#include "logic/day_words.h"
#include "logic/holiday_marks.h"
#include "logic/month_setup.h"
#include "logic/startup.h"

namespace mb::schedit {

EditorSession::EditorSession(std::string myPath, const ProfileService& service)
    : myPath_(std::move(myPath)), service_(&service), myIni_(service), mesIni_(std::string(), service) {
    myIni_.FileName(HostIniPath(myPath_));
}

std::optional<Notice> EditorSession::SetUp(Date today) {
    MonthSetup setup = SetUpMonths(myIni_, myPath_, today, *service_);
    table_ = setup.table;
    marksUnread_ = !setup.unread.empty();
    // These copies let MarksToWrite tell which months the user switched when the kept marks could
    // not be read.
    for (std::size_t i = 0; i < startFlags_.size(); ++i) startFlags_[i] = table_.Months[i].flags;
    ChooseMonth(0);
    return SetupNotice(setup);
}

void EditorSession::ChooseMonth(int index) {
    if (index < 0 || index >= kMonthCount) return;
    table_.CurrentMonth = index + 1;
    // The path is the folder plus a name derived from the month's first day.
    mesIni_ = MessageFile(myPath_ + MessageFileName(table_.Current().first), *service_);
    noteDays_ = NoteDaysOf(mesIni_);
    day_.Reset();
}

void EditorSession::ChooseDay(int day) {
    day_.Choose(table_.Current().first, day, mesIni_);
}

const std::string& EditorSession::SwitchHoliday(int day) {
    day_.Reset();
    ToggleFlag(table_.Current(), day);
    return table_.Current().flags;
}

std::optional<DayTarget> EditorSession::KeyTarget(DayKey key, Date today) const {
    return DayAfterKey(table_, day_.Day(), today, key);
}

bool EditorSession::GoTo(const DayTarget& to) {
    // monthIndex is zero-based and is compared against the one-based CurrentMonth.
    const bool otherMonth = to.monthIndex != table_.CurrentMonth - 1;
    if (otherMonth) ChooseMonth(to.monthIndex);
    if (to.day != 0)
        ChooseDay(to.day);
    else
        day_.Reset();
    return otherMonth;
}

LeaveOutcome EditorSession::LeaveDay(LeaveAnswer answer) {
    if (!day_.Dirty()) return {true, std::nullopt};
    switch (answer) {
        case LeaveAnswer::Save:
            if (std::optional<Notice> failed = SaveDay()) return {false, std::move(failed)};
            return {true, std::nullopt};
        case LeaveAnswer::Discard:
            day_.Reset();
            return {true, std::nullopt};
        case LeaveAnswer::Stay:
            break;
    }
    return {false, std::nullopt};
}

std::optional<Notice> EditorSession::SaveDay() {
    std::optional<Notice> failed = day_.Save(mesIni_);
    // The day's note flag is updated only after a successful save, from the lines now held.
    if (!failed && day_.Chosen()) noteDays_[static_cast<std::size_t>(day_.Day() - 1)] = HoldsNotes(day_.Lines());
    return failed;
}

std::string EditorSession::ChosenDayWords() const {
    const MonthEntry& month = table_.Current();
    if (!day_.Chosen()) return MonthWords(month.first);
    const int day = day_.Day();
    // Flags index days from 0, so day 1 is flags[0]. A day counts as marked off when its flag
    // equals kHolidayFlag.
    return DayWords({month.first.year, month.first.month, day},
                    month.flags[static_cast<std::size_t>(day - 1)] == kHolidayFlag);
}

std::optional<Notice> EditorSession::WriteMarks() const {
    return WriteHolidayMarks(myIni_, table_, MarksToWrite());
}

MonthsToWrite EditorSession::MarksToWrite() const {
    if (!marksUnread_) return kAllMonths;
    // The others show the law's marks, not the user's: writing them would put the
    // law's over the user's own.
    MonthsToWrite which{};
    for (std::size_t i = 0; i < which.size(); ++i) which[i] = table_.Months[i].flags != startFlags_[i];
    return which;
}

bool EditorSession::SaveAtSessionEnd() {
    bool ok = true;
    // The day is saved first, and the marks are written even if that save failed. Either failure
    // makes the result false.
    if (day_.Dirty()) ok = !SaveDay();
    return !WriteMarks() && ok;
}

}  // namespace mb::schedit
