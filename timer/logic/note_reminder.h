#pragma once
// What the day notes have to say at each minute: the timed notes due now, those a
// sleep, a clock jump or the computer being off let pass ("hh:nn 未確認: …"), and once a
// day at [Notes] Today all of today's notes. Driven by the tick; it does its work only
// when a new minute begins.
#include "ini/cInifile.h"
#include "logic/day_notes.h"

#include <optional>
#include <string>
#include <vector>

namespace mb::timer {

// The first line of the message with today's notes.
inline constexpr std::string_view kTodayNotesTitle = "今日の予定";

class NoteReminder {
public:
    // `folder` ends in the folder separator.
    explicit NoteReminder(std::string folder) : watch_(std::move(folder)) {}

    // [Notes] read again (at the start and after the property dialog saved); at the
    // start also [Notes] Last: the minute up to which notes were dealt with when MBTimer
    // ran last, so that those due while it was not running are listed as missed.
    void Load(const cInifile& TimerIni);

    // One tick: the lines to show (each a message line, in time order), empty in a
    // minute already seen. Writes [Notes] Last when notes came due, and [Notes] Shown
    // when today's notes came up.
    std::vector<std::string> Tick(Moment now, const cInifile& TimerIni, const NoteFiles& files);

    // The timer was stopped on purpose (disabled, held): the minutes it did not see are
    // not missed.
    void Forget() { lastMinute_.reset(); }

    // At the program's end: the last minute whose notes were dealt with, or `now`'s when
    // the timer was disabled (what it did not see was not missed); a start after it
    // lists only what falls due after that minute.
    void Keep(const cInifile& TimerIni, Moment now) const;

private:
    NoteWatch watch_;
    int before_ = 0;
    std::optional<int> today_;
    std::optional<Moment> checkedMinute_;  // the minute this run last looked at
    std::optional<Moment> lastMinute_;     // the last minute whose notes were taken
    std::optional<Moment> shownDay_;     // today's notes came up on this day (start)
    bool started_ = false;               // [Notes] Last is read at the start only
};

}  // namespace mb::timer
