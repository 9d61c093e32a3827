#pragma once
// The one-second tick: the close request of a second copy, then, once per minute,
// the active entry of that minute with its actions in the order Alarm, Message,
// WallPaper. The clock and every effect come in through small interfaces.
#include "ini/cInifile.h"
#include "logic/schedule.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace mb::timer {

// Local times as points on one line (see moments.h).
using Moment = std::chrono::sys_seconds;

// One reading of the local clock: the date with the time of day, read together so
// that a reading just at midnight cannot pair one day's date with the other's time.
struct LocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    TimeOfDay time;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;
};

// What a firing entry does to the world.
class TickActions {
public:
    virtual ~TickActions() = default;
    virtual bool SoundOpen() const = 0;
    virtual void StopSound() = 0;
    // An ordinary file of that path exists (no wildcards, no folders).
    virtual bool FileExists(const std::string& path) const = 0;
    virtual void PLay_Sound(const std::string& file) = 0;
    // Replaces any open message window with one showing this label caption;
    // `alarm` is the sound that was started with it (empty for none), for "5分後".
    virtual void ShowMessage(const std::string& caption, const std::string& alarm) = 0;
    virtual void ChangeWallpaper() = 0;
};

// The first "$Time$" becomes "hh:nn " (same length); later ones stay.
std::string ReplaceFirstTime(std::string text, const TimeOfDay& now);
// The label shows the text framed by four spaces on each side.
std::string MessageCaption(const std::string& text);

// A second copy asks a hidden one to end with "True"; the answer is "False".
// Returns true when the request was there (and has been answered).
bool TakeCloseRequest(const cInifile& TimerIni);
// For the only running copy, at start-up: a "Hide" or "True" still there was left
// by a copy that ended without answering (killed, crashed) and would otherwise end
// this copy at a later second start, or at its first tick.
void ClearStaleCloseRequest(const cInifile& TimerIni);

class DaysOff;

class Ticker {
public:
    // Where the days off come from (the host's marks and the law); without it an
    // entry that skips days off fires on any day its weekday rules allow.
    void DaysOffFrom(const DaysOff* daysOff) { daysOff_ = daysOff; }

    enum class Result { Continue, CloseRequested };

    // One tick. Throws RunTimeError (subscript out of range) for a row whose slot
    // lies outside any of the three tables.
    Result Tick(const cInifile& TimerIni, const TimeList& lstTime, const ScheduleTables& tables,
                const Clock& clock, TickActions& actions);

    // A message shown again ("N分後") with its alarm: the sound plays as an entry's does,
    // for a minute at most, here from its return. A sound this tick started already
    // stays. False when nothing was played.
    bool PlayAgain(const std::string& sound, Moment now, TickActions& actions);

    // The minute in which an entry last fired, as "yyyy-mm-dd hh:nn"; empty before.
    // Never cleared, so disabling and enabling within a minute does not fire it
    // twice. The date belongs to it: 07:00 of the next day is another minute.
    const std::string& LastMinute() const { return lastMinute_; }

private:
    void Play(const std::string& sound, Moment from, Moment now, TickActions& actions);

    std::string lastMinute_;
    const DaysOff* daysOff_ = nullptr;
    // The open sound plays while the clock reads from `soundFrom_` up to, not
    // including, `soundUntil_`; the first tick outside stops it.
    Moment soundFrom_{};
    Moment soundUntil_{};
    Moment soundStarted_{};
    // The minute whose scan found no entry, with the list and the flags (actions and
    // day rules) as they were then: until any of them changes, every further tick of
    // that minute would find none again.
    std::string quietMinute_;
    const TimeList* quietList_ = nullptr;
    std::uint64_t quietRevision_ = 0;
    std::vector<std::int16_t> quietFlags_;
};

}  // namespace mb::timer
