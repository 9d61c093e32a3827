#pragma once
// Start-up's month table: the kept marks of [Holyday] for the twelve months from
// this one, past months' keys deleted, and every month without kept marks marked
// afresh: its flags under the holiday law written into [Holyday] and the holiday
// labels into its message file.
#include "ini/cInifile.h"
#include "logic/month_table.h"
#include "logic/notice.h"

#include <optional>
#include <string>
#include <vector>

namespace mb::schedit {

// "1" on every day the law names (holidays, substitute days, 国民の休日), "0" elsewhere.
std::string LawHolidayFlags(Date month);

struct DayLabel {
    int day;
    std::string label;  // "《憲法記念日》"
    bool operator==(const DayLabel&) const = default;
};
// The labels of the month's holidays in the yearly table, in date order.
std::vector<DayLabel> HolidayLabels(Date month);

struct MonthSetup {
    MonthTable table;                     // CurrentMonth = 1
    std::vector<std::string> unwritable;  // files a write failed on, each once
    // The host settings file, when it was there but could not be read: every month
    // shows the law's marks, nothing was written, and the user's kept marks are unknown.
    std::string unread;
};

// `myPath` ends in the folder separator; message files are myPath + "MB" + yyyymm + ".mes".
MonthSetup SetUpMonths(const cInifile& myIni, const std::string& myPath, Date today,
                       const ProfileService& service = PlatformProfile());

// A box naming the host settings file start-up could not read, or a stop box naming
// the files it could not write, or nullopt.
std::optional<Notice> SetupNotice(const MonthSetup& setup);

}  // namespace mb::schedit
