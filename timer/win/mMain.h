#pragma once
// What every part of MBTimer shares for the whole run: the program folder, the
// settings file, the live list of times with the three settings tables; and the
// common error report.
#include "ini/cInifile.h"
#include "logic/schedule.h"

#include <string>
#include <string_view>

namespace mb::timer {

struct mMain {
    std::string AppFolder;  // ends in "\"
    cInifile TimerIni;
    // lstTime: filled by Load_Data, read by every tick, shown and edited (live) by
    // the property dialog, which is made at its first opening.
    RowList lstTime;
    ScheduleTables tables;
    // False when the settings file could not be read at start: no save replaces it.
    bool timeSetRead = true;
};

// The stop box of a run-time error; returns when the user has closed it.
void ReportError(long line, long number, std::string_view procedure, std::string_view description);

// Call only inside a catch block: the box for the exception being handled,
// under the name of the procedure that failed.
void ReportCurrentException(std::string_view procedure);

// Thrown by a procedure that has already reported its error, so that the event
// handler around it only ends the program.
struct AlreadyReported {};

}  // namespace mb::timer
