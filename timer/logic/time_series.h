#pragma once
// cmdInit's series of times: from a start time, every `interval` minutes up to the
// end of the day, at most kMaxRows of them.
#include <string>
#include <vector>

namespace mb::timer {

struct TimeSeries {
    std::vector<std::string> times;  // "hh:nn", in the order they were made
    bool limitReached = false;       // the last row filled the list: tell the user
};

// `startMinutes` since midnight (0..1439); `interval` in minutes (0..32767). An
// interval of 0 repeats the start time until the list is full.
TimeSeries MakeSeries(int startMinutes, int interval);

}  // namespace mb::timer
