#include "logic/time_series.h"

#include "logic/property_texts.h"
#include "logic/schedule.h"

namespace mb::timer {

TimeSeries MakeSeries(int startMinutes, int interval) {
    TimeSeries series;
    // Whole minutes: the day's last minute 23:59 is the last time that fits.
    for (long t = startMinutes; t < 24 * 60; t += interval) {
        series.times.push_back(FormatHhNn({static_cast<int>(t / 60), static_cast<int>(t % 60), 0}));
        // Said as soon as the last row is in, even when no further time would have fitted.
        if (static_cast<int>(series.times.size()) == kMaxRows) {
            series.limitReached = true;
            break;
        }
    }
    return series;
}

}  // namespace mb::timer
