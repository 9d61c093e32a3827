#pragma once
// [Holyday] of the host settings file: key "yyyymm", value the month's 31 flags.
// The editor keeps the keys of this month and later ones; keys that are no year
// and month are someone else's and stay as they are.
#include "ini/cInifile.h"
#include "logic/month_table.h"
#include "logic/notice.h"

#include <array>
#include <optional>
#include <string>

namespace mb::schedit {

// Deletes the keys of months before the month of `today`. False when a deletion failed.
bool PrunePastMonths(const cInifile& myIni, Date today);

// The month's flags as kept (fitted to 31), or nullopt when it has no key or an empty value.
std::optional<std::string> KeptFlags(const cInifile& myIni, Date month);

// Writes the month's flags under its key.
bool WriteMonthFlags(const cInifile& myIni, const MonthEntry& month);

// Which of the twelve months reach [Holyday] at the end.
using MonthsToWrite = std::array<bool, kMonthCount>;
inline constexpr MonthsToWrite kAllMonths{true, true, true, true, true, true, true, true, true, true, true, true};

// End of run: the flags of the months `which` names, then Refresh. Keys that already
// hold their month's flags are left alone. A failed write gives a stop box naming
// the file, with Retry and Cancel; nullopt when everything is stored.
std::optional<Notice> WriteHolidayMarks(const cInifile& myIni, const MonthTable& table,
                                        const MonthsToWrite& which = kAllMonths);

}  // namespace mb::schedit
