// The time texts: what the user types into MBTimer's time boxes and the series
// boxes, a "TimeSet" value, and the editor's header time. Each answer is either
// refused or in range.
#include "fuzz_support.h"
#include "logic/header_settings.h"
#include "logic/property_input.h"
#include "logic/schedule.h"

#include <string>
#include <string_view>

using mb::fuzz::Check;

// Every Check here must hold for any input bytes, including empty ones, so each reader is held to
// its rule whatever the user types.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = mb::fuzz::Bytes(data, size);

    // An accepted typed time is five characters that ParseTime reads and FormatHhNn writes back
    // unchanged, so "07:05" must come back as "07:05".
    if (const auto typed = mb::timer::ReadTypedTime(text)) {
        const auto t = mb::timer::ParseTime(*typed);
        Check(typed->size() == 5 && t.has_value(), "a typed time becomes hh:nn");
        Check(mb::timer::FormatHhNn(*t) == *typed, "hh:nn reads back as itself");
    }
    if (const auto t = mb::timer::ParseTime(text))
        Check(t->hour <= 23 && t->minute <= 59 && t->second <= 59, "a parsed time is a time of day");

    // The two series boxes: the text split at its first TAB.
    const std::string_view all = text;
    // Without a TAB, find gives npos, so the hour takes the whole text and the minute is empty;
    // "7\t30" gives the hour "7" and the minute "30".
    const std::size_t tab = all.find('\t');
    const std::string_view hour = all.substr(0, tab), minute = tab == all.npos ? "" : all.substr(tab + 1);
    const int start = mb::timer::SeriesStartMinutes(hour, minute);
    // 24 * 60 = 1440 minutes in a day, so a start runs from 0 to 1439 whatever the two boxes hold.
    Check(start >= 0 && start < 24 * 60, "a series starts within the day");
    const int interval = mb::timer::ReadInterval(text);
    Check(interval >= 0 && interval <= 32767, "an interval is a whole number in range");

    if (const auto value = mb::timer::ParseTimeSetValue(text))
        Check(value->message.find(',') == std::string::npos, "the message ends at the second comma");

    if (const auto clock = mb::schedit::ParseClockTime(text))
        Check(clock->hour >= 0 && clock->hour <= 23 && clock->minute >= 0 && clock->minute <= 59,
              "a header time is a time of day");
    // TimeView gets the boxes apart and ParseClockTime gets them joined with ":", for example "7"
    // and "30" become "7:30"; the Set state must match that parse exactly.
    const auto view = mb::schedit::TimeView(hour, minute);
    Check(view.canSet == mb::schedit::ParseClockTime(std::string(hour) + ":" + std::string(minute)).has_value(),
          "Set is enabled exactly for a valid time");

    // Held for every input, the empty text too: the message is never empty and never holds a comma
    // or a line feed.
    const std::string message = mb::timer::MessageFromAnswer(text);
    Check(!message.empty() && message.find(',') == std::string::npos && message.find('\n') == std::string::npos,
          "a message stays one field of one line");
    if (const auto sound = mb::timer::SoundFromChoice(text))
        Check(sound->size() >= 4 && !mb::timer::IsNoSound(*sound), "a chosen sound is a file name");
    return 0;
}
