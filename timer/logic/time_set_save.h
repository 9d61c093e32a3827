#pragma once
// Writing the schedule back to section "TimeSet": the checked rows in list order,
// in the format Load_Data reads, and the main form's state that goes with it.
#include "ini/cInifile.h"
#include "logic/main_state.h"
#include "logic/notice.h"
#include "logic/schedule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mb::timer {

struct TimeSetLine {
    std::string key;  // the row's text
    std::string value;
    bool operator==(const TimeSetLine&) const = default;
};

// "flags,message,sound", the flags as a plain decimal number.
std::string TimeSetValueText(std::int16_t flags, std::string_view message, std::string_view sound);

// The lines a save writes, in order. Checked rows of one text with the same settings
// are written once: the file holds one entry per time.
// Throws RunTimeError for a row whose slot lies outside the tables.
std::vector<TimeSetLine> TimeSetLines(const TimeList& lstTime, const ScheduleTables& tables);

// The times of checked rows that share their text but not their settings, once each,
// in list order: one entry per time could keep only one of them.
std::vector<std::string> ClashingTimes(const TimeList& lstTime, const ScheduleTables& tables);

// Replaces the section with these lines and calls Refresh. False when the file
// refused a write (it may then hold part of them).
bool WriteTimeSet(const cInifile& TimerIni, const std::vector<TimeSetLine>& lines);

struct SaveOutcome {
    bool saved = false;              // false: nothing else changes, the dialog stays open
    std::vector<TimeSetLine> lines;  // what was written, in order
    MainState state;                 // for the main form, then Show_IconInTray(1)
    bool startTimer = false;         // Timer1 runs from now on; otherwise it is left as it is
    std::optional<Notice> box;       // why nothing was saved
};

// The save: write, then the state that the checked rows give. Nothing is written
// while rows of one time differ or a text holds characters the file cannot.
// `fileWasRead` false: the file could not be read at start, and the schedule it holds
// is not replaced by one that was never loaded from it.
SaveOutcome SaveTimeSet(const cInifile& TimerIni, const TimeList& lstTime, const ScheduleTables& tables,
                        bool fileWasRead = true);

}  // namespace mb::timer
