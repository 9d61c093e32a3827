#pragma once
// The day notes of the months shown, and their holidays, as one iCalendar file
// (RFC 5545), so that any calendar can show them. Each note is an all-day event
// whose UID names its day and line, so a second export updates rather than adds.
#include "calendar_logic/civil_date.h"
#include "ini/profile_service.h"
#include "logic/month_table.h"

#include <string>
#include <vector>

namespace mb::schedit {

struct DayNotes {
    Date day;
    std::vector<std::string> lines;  // UTF-8, as the user wrote them
};

struct NamedHoliday {
    Date day;
    std::string name;
};

// The notes of the twelve months from their month files in `myPath`, a day's
// holiday label (which the editor itself put first) left out; days without notes
// are left out. A month file that is there but cannot be read gives no notes and is
// added to `unread`, when given.
std::vector<DayNotes> NotesOfMonths(const MonthTable& table, const std::string& myPath,
                                    const ProfileService& service = PlatformProfile(),
                                    std::vector<std::string>* unread = nullptr);
// Every holiday the law names in those months, in date order.
std::vector<NamedHoliday> HolidaysOfMonths(const MonthTable& table);

// The calendar: one all-day event per note line, then the holidays as all-day
// events marked transparent (they take no time). `stamp` is the export's time in
// UTC as "yyyymmddThhmmssZ". Lines end in CRLF and are folded at 75 octets.
std::string ICalendarText(const std::vector<DayNotes>& notes, const std::vector<NamedHoliday>& holidays,
                          const std::string& stamp);

// A content line folded so that no line is longer than 75 octets, never inside a
// UTF-8 character; continuation lines start with a blank.
std::string FoldLine(const std::string& line);
// Text as a TEXT value: backslash, semicolon, comma and line breaks escaped.
std::string EscapeText(const std::string& text);

}  // namespace mb::schedit
