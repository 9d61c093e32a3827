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

class GapWatch {
public:
    // Every tick: a gap when the clock moved on by more than a minute since the last.
    std::optional<Gap> Tick(Moment now);
    // The computer goes to sleep: the timer stops, this moment is kept.
    void Suspend(Moment now);
    // It woke up: the gap since it went to sleep.
    std::optional<Gap> Resume(Moment now);
    // The timer was stopped on purpose (disabled, held): what it did not see is not missed.
    void Forget() { last_.reset(); }

private:
    std::optional<Moment> last_;
    std::optional<Moment> suspended_;
};

// One line per checked entry with a message whose minute lies in the gap on a day its
// rules allow, earliest first: "hh:nn 未確認: " and its text ("$Time$" as the tick
// would show it). A gap longer than a day lists its last 24 hours only.
std::vector<std::string> MissedMessages(const TimeList& lstTime, const ScheduleTables& tables, Gap gap,
                                        const DaysOff& daysOff);

}  // namespace mb::timer
