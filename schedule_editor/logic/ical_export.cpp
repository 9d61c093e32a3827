/*
 * Exports the twelve months' notes and named holidays as iCalendar text. NotesOfMonths reads each
 * day's lines from every month's message file, and HolidaysOfMonths lists the named holidays.
 * ICalendarText then writes one all-day event per note line and one per holiday. Every line is
 * escaped by EscapeText where it holds free text, folded by FoldLine, and ended with CRLF.
 */
#include "logic/ical_export.h"

#include "calendar_logic/mHolyday.h"
#include "logic/message_file.h"
#include "logic/month_setup.h"

#include <cstdio>
#include <optional>

namespace mb::schedit {
namespace {

std::string DateValue(Date d) {
    char s[16];
    std::snprintf(s, sizeof s, "%04d%02d%02d", d.year, d.month, d.day);
    return s;
}

// Every content line passes through FoldLine, so long SUMMARY lines are folded too.
void Line(std::string& out, const std::string& line) { out += FoldLine(line) + "\r\n"; }

void AllDayEvent(std::string& out, const std::string& uid, const std::string& stamp, Date day,
                 const std::string& summary, bool transparent) {
    Line(out, "BEGIN:VEVENT");
    Line(out, "UID:" + uid);
    Line(out, "DTSTAMP:" + stamp);
    Line(out, "DTSTART;VALUE=DATE:" + DateValue(day));
    // An all-day event ends at the start of the next day, because DTEND is exclusive.
    Line(out, "DTEND;VALUE=DATE:" + DateValue(AddDays(day, 1)));
    Line(out, "SUMMARY:" + EscapeText(summary));
    // Holidays are marked transparent so they do not block time as busy; notes are opaque.
    Line(out, std::string("TRANSP:") + (transparent ? "TRANSPARENT" : "OPAQUE"));
    Line(out, "END:VEVENT");
}

}  // namespace

std::vector<DayNotes> NotesOfMonths(const MonthTable& table, const std::string& myPath, const ProfileService& service,
                                    std::vector<std::string>* unread) {
    std::vector<DayNotes> all;
    for (const MonthEntry& month : table.Months) {
        const Date first = month.first;
        const MessageFile file(myPath + MessageFileName(first), service);
        const std::vector<DayLabel> labels = HolidayLabels(first);
        for (int day = 1; day <= DaysInMonth(first.year, first.month); ++day) {
            std::optional<std::vector<std::string>> read = file.TryReadDay(day);
            // A day that cannot be read stops the reading of that month. Its file path goes into
            // `unread` when that is given, and the days already read are kept.
            if (!read) {
                if (unread) unread->push_back(file.Path());
                break;
            }
            std::vector<std::string> lines = std::move(*read);
            // A first line equal to the day's holiday label is dropped, so a day whose only line
            // is that label gives no note event.
            for (const DayLabel& l : labels)
                if (l.day == day && !lines.empty() && lines.front() == l.label) lines.erase(lines.begin());
            if (!lines.empty()) all.push_back({{first.year, first.month, day}, std::move(lines)});
        }
    }
    return all;
}

std::vector<NamedHoliday> HolidaysOfMonths(const MonthTable& table) {
    std::vector<NamedHoliday> all;
    for (const MonthEntry& month : table.Months)
        for (int day = 1; day <= DaysInMonth(month.first.year, month.first.month); ++day) {
            const Date d{month.first.year, month.first.month, day};
            if (std::string name = HolidayName(d); !name.empty()) all.push_back({d, std::move(name)});
        }
    return all;
}

std::string ICalendarText(const std::vector<DayNotes>& notes, const std::vector<NamedHoliday>& holidays,
                          const std::string& stamp) {
    std::string out;
    Line(out, "BEGIN:VCALENDAR");
    Line(out, "VERSION:2.0");
    Line(out, "PRODID:-//Murabell companion suite//MBSchEdt//JA");
    Line(out, "CALSCALE:GREGORIAN");
    for (const DayNotes& d : notes)
        for (size_t i = 0; i < d.lines.size(); ++i)
            AllDayEvent(out, "note-" + DateValue(d.day) + "-" + std::to_string(i + 1) + "@mbschedt", stamp, d.day,
                        d.lines[i], false);
    for (const NamedHoliday& h : holidays)
        AllDayEvent(out, "holiday-" + DateValue(h.day) + "@mbschedt", stamp, h.day, h.name, true);
    Line(out, "END:VCALENDAR");
    return out;
}

std::string FoldLine(const std::string& line) {
    constexpr size_t kMax = 75;
    std::string out;
    size_t start = 0, room = kMax;
    // Each pass emits at most `room` bytes: the first physical line gets 75, and each continuation
    // gets 74.
    while (line.size() - start > room) {
        size_t cut = start + room;
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        out += line.substr(start, cut - start) + "\r\n ";
        start = cut;
        room = kMax - 1;  // the blank that opens a continuation counts
    }
    return out + line.substr(start);
}

std::string EscapeText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\r' || c == '\n') {
            // A CRLF pair becomes a single \n escape, as does a lone CR or LF.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace mb::schedit
