#include "logic/note_reminder.h"

#include "logic/schedule.h"

#include <chrono>
#include <cstdio>

namespace mb::timer {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::hours;
using std::chrono::minutes;

constexpr std::string_view kNotes = "Notes";

// "yyyymmddhhnn" and back.
std::string MinuteKey(Moment m) {
    const LocalTime t = LocalTimeOf(m);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", t.year % 10000, t.month, t.day, t.time.hour,
                  t.time.minute);
    return text;
}

std::optional<Moment> ParseMinuteKey(const std::string& text) {
    if (text.size() != 12 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    auto part = [&](size_t at, size_t n) { return std::stoi(text.substr(at, n)); };
    const LocalTime t{part(0, 4), part(4, 2), part(6, 2), {part(8, 2), part(10, 2), 0}};
    using namespace std::chrono;
    const year_month_day ymd{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
    if (!ymd.ok() || t.time.hour > 23 || t.time.minute > 59) return std::nullopt;
    return MomentOf(t);
}

}  // namespace

void NoteReminder::Load(const cInifile& TimerIni) {
    before_ = NotesBefore(TimerIni);
    today_ = NotesTodayMinutes(TimerIni);
    shownDay_.reset();
    if (!started_) lastMinute_ = ParseMinuteKey(TimerIni.ReadStr(kNotes, "Last"));
    started_ = true;
}

void NoteReminder::Keep(const cInifile& TimerIni, Moment now) const {
    TimerIni.WriteStr(kNotes, "Last", MinuteKey(lastMinute_ ? *lastMinute_ : floor<minutes>(now)));
}

std::vector<std::string> NoteReminder::Tick(Moment now, const cInifile& TimerIni, const NoteFiles& files) {
    const Moment minute = floor<minutes>(now);
    if (checkedMinute_ == minute) return {};
    checkedMinute_ = minute;
    watch_.Refresh(now, files);

    std::vector<std::string> lines;
    if (lastMinute_ && *lastMinute_ >= minute) {
        // This minute was dealt with before a restart, or the clock was set back: it
        // goes on from where it now is, and a note still fires once.
        lastMinute_ = minute;
    } else {
        // What passed unseen: a day at most, as for the listed times.
        const Moment from = lastMinute_ ? std::max(*lastMinute_, minute - hours{24}) : minute - minutes{1};
        lastMinute_ = minute;
        const std::vector<DueNote> due = watch_.TakeDue(from, minute, before_);
        for (const DueNote& note : due) {
            if (note.at < minute) {
                const LocalTime t = LocalTimeOf(note.at + minutes{before_});
                lines.push_back(FormatHhNn({t.time.hour, t.time.minute, 0}) + " 未確認: " + note.text);
            } else {
                lines.push_back(note.text);
            }
        }
        if (!due.empty()) TimerIni.WriteStr(kNotes, "Last", MinuteKey(minute));
    }

    // Today's notes at their time, or at the first minute after it on a day they have
    // not come up yet (a start later in the day).
    const Moment day = floor<days>(minute);
    if (today_ && shownDay_ != day && minute - day >= minutes{*today_}) {
        shownDay_ = day;
        const LocalTime date = LocalTimeOf(day);
        if (!NotesShownOn(TimerIni, date)) {
            const std::vector<std::string> notes = watch_.NotesOn(date);
            if (!notes.empty()) {
                lines.push_back(std::string(kTodayNotesTitle));
                lines.insert(lines.end(), notes.begin(), notes.end());
            }
            MarkNotesShown(TimerIni, date);
        }
    }
    return lines;
}

}  // namespace mb::timer
