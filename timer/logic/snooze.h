#pragma once
// "5分後" on the message window: the same message (and its alarm) once more after a
// few minutes, for as long as the program runs.
#include "ini/cInifile.h"
#include "logic/moments.h"

#include <string>
#include <vector>

namespace mb::timer {

// [Snooze] Minutes: a whole number from 1 to 60, else 5.
int SnoozeMinutes(const cInifile& TimerIni);
// The button's caption for that many minutes: "5分後".
std::string SnoozeCaption(int minutes);

struct Snoozed {
    Moment due;
    std::string caption;  // as the message window showed it
    std::string alarm;    // the sound that came with it, or empty
};

class SnoozeQueue {
public:
    void Add(Moment now, int minutes, std::string caption, std::string alarm);
    // What has come due by `now`, earliest first; taken out of the queue.
    std::vector<Snoozed> TakeDue(Moment now);
    bool Empty() const { return waiting_.empty(); }

private:
    std::vector<Snoozed> waiting_;
};

}  // namespace mb::timer
