#pragma once
// Messages whose minute passed while the computer slept or its clock jumped ahead:
// shown once afterwards, in one list. Alarms and wallpaper changes are not replayed.
#include "logic/day_rules.h"
#include "logic/moments.h"
#include "logic/schedule.h"

#include <optional>
#include <string>
#include <vector>

namespace mb::timer {

// Minutes strictly after `from`'s and strictly before `to`'s went by unseen.
struct Gap {
    Moment from;
    Moment to;
};

// The gap runs from the last tick that looked at the clock to the tick that looks at it
// again: the minutes of both ticks are seen by the tick itself, every minute between
// them by nobody.
class GapWatch {
public:
    // Every tick: a gap when the clock moved on by more than a minute since the last.
    std::optional<Gap> Tick(Moment now);
    // The computer goes to sleep, before the timer stops: the last tick is kept.
    void Suspend();
    // It woke up, after the timer runs again: the first tick tells the gap since the
    // last tick before the sleep.
    void Resume();
    // The timer was stopped on purpose (disabled, held): what it did not see is not missed.
    void Forget() { last_.reset(); }
    // Between Suspend and Resume: the timer stands still for a sleep, not on purpose.
    bool Asleep() const { return asleep_; }

private:
    std::optional<Moment> last_;
    std::optional<Moment> sleptFrom_;
    bool asleep_ = false;
};

// One line per checked entry with a message whose minute lies in the gap on a day its
// rules allow, earliest first: "hh:nn 未確認: " and its text ("$Time$" as the tick
// would show it). A gap longer than a day lists its last 24 hours only.
std::vector<std::string> MissedMessages(const TimeList& lstTime, const ScheduleTables& tables, Gap gap,
                                        const DaysOff& daysOff);

class SnoozeQueue;

// What a tick shows besides its own minute's entry, in the same window: the messages
// put off by "N分後" that have come due, each with its alarm, then a line for each
// message the gap let pass unseen. Called after every tick that did not end the program.
void ComeBack(Ticker& ticker, SnoozeQueue& snoozed, const std::optional<Gap>& gap, const TimeList& lstTime,
              const ScheduleTables& tables, const DaysOff& daysOff, Moment now, TickActions& actions);

}  // namespace mb::timer
