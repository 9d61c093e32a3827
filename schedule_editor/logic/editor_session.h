#pragma once
// What the main window holds for a run: the folder, the host settings file, the
// twelve months, the shown month's message file and the chosen day. Each call is
// one event of the window; the window shows what it returns.
#include "ini/cInifile.h"
#include "logic/day_editor.h"
#include "logic/day_keys.h"
#include "logic/holiday_marks.h"
#include "logic/message_file.h"
#include "logic/month_table.h"
#include "logic/note_days.h"
#include "logic/notice.h"

#include <array>
#include <optional>
#include <string>

namespace mb::schedit {

// The answer to the question about unsaved lines (はい / いいえ / キャンセル).
enum class LeaveAnswer { Save, Discard, Stay };
struct LeaveOutcome {
    bool leave;                    // the month or day change that asked may go on
    std::optional<Notice> failed;  // the save that failed: the day stays as it was
};

class EditorSession {
public:
    // `myPath` ends in the folder separator.
    explicit EditorSession(std::string myPath, const ProfileService& service = PlatformProfile());

    const std::string& MyPath() const { return myPath_; }
    const cInifile& MyIni() const { return myIni_; }
    const MessageFile& MesIni() const { return mesIni_; }
    const MonthTable& Table() const { return table_; }
    const DayEditor& Day() const { return day_; }
    DayEditor& Day() { return day_; }

    // Start-up: the month table from [Holyday] and `today`, the first month shown.
    // A stop box when start-up could not write everything.
    std::optional<Notice> SetUp(Date today);

    // The shown month's days that hold notes, as read when the month was chosen and
    // changed by each save of a day since.
    const DayFlags& NoteDays() const { return noteDays_; }
    // The line under the calendar: the chosen day in words, or the shown month with
    // its era year while no day is chosen.
    std::string ChosenDayWords() const;

    // The month button `index` (0..11); any other index changes nothing.
    void ChooseMonth(int index);
    // A left click on `day` of the shown month.
    void ChooseDay(int day);
    // A right click: switches the day's mark, leaves the chosen day, and gives the
    // shown month's flags to draw with.
    const std::string& SwitchHoliday(int day);

    // A key on the calendar: where it takes the chosen day (DayAfterKey).
    std::optional<DayTarget> KeyTarget(DayKey key, Date today) const;
    // The month of `to` shown (when it is another) and its day chosen, as a month
    // button and a click would. True when the month changed.
    bool GoTo(const DayTarget& to);
    // The chosen day with unsaved lines is to be left: the answer to UnsavedQuestion.
    // Save stores the lines (a failure keeps them and stays), Discard lets them go
    // (no day chosen), Stay changes nothing. A day without unsaved lines is left as it is.
    LeaveOutcome LeaveDay(LeaveAnswer answer);
    // cmdMesSave.
    std::optional<Notice> SaveDay();
    // End of run: the twelve months' flags into [Holyday], or, when the kept marks
    // could not be read at start-up, only those of the months the user switched.
    std::optional<Notice> WriteMarks() const;
    MonthsToWrite MarksToWrite() const;

    // Windows is ending the session: the chosen day's unsaved lines and the marks are
    // stored as at the end of the run, without a question. False when something could
    // not be stored (there is no one left to tell).
    bool SaveAtSessionEnd();

private:
    std::string myPath_;
    const ProfileService* service_;
    cInifile myIni_;
    MonthTable table_;
    MessageFile mesIni_;
    DayEditor day_;
    DayFlags noteDays_;
    bool marksUnread_ = false;
    std::array<std::string, kMonthCount> startFlags_;  // each month's flags as start-up left them
};

}  // namespace mb::schedit
