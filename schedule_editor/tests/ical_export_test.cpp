// The day notes and holidays as an iCalendar file: text, folding, and a real parser's reading.
#include "editor_files.h"
#include "ini_test_support.h"
#include "logic/ical_export.h"
#include "logic/message_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace mb::schedit {
namespace {

using test::EditorFolder;

// FoldLine leaves a line of at most 75 octets as it is. An 80-octet ASCII line becomes 75 octets,
// CRLF, a space and the last 5. The Japanese line is "SUMMARY:" (8 octets) plus 60 characters of 3
// octets each, 188 octets in all, so it needs breaks, and an octet count alone would cut
// characters.
TEST(ICalendar, FoldedAt75OctetsNeverInsideACharacter) {
    EXPECT_EQ(FoldLine("SUMMARY:short"), "SUMMARY:short");
    const std::string ascii(80, 'a');
    EXPECT_EQ(FoldLine(ascii), std::string(75, 'a') + "\r\n " + std::string(5, 'a'));
    std::string japanese = "SUMMARY:";
    for (int i = 0; i < 60; ++i) japanese += "予";  // three octets each
    const std::string folded = FoldLine(japanese);
    std::istringstream lines(folded);
    std::string unfolded, line;
    // The result is unfolded the way a reader does it: drop each line's trailing CR and the
    // leading space of each continuation. The joined text must equal the input, so folding may add
    // nothing but the CRLF-space breaks.
    for (bool first = true; std::getline(lines, line); first = false) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The size is checked before the leading space is removed, so that space counts toward the
        // 75 octets.
        EXPECT_LE(line.size(), 75u);
        if (!first) {
            ASSERT_EQ(line.front(), ' ');
            line.erase(0, 1);
            // A byte whose top two bits are 10 is a UTF-8 continuation byte. A continuation line
            // that starts with one means a break fell inside a character.
            EXPECT_NE(static_cast<unsigned char>(line.front()) & 0xC0, 0x80) << "a character cut in two";
        }
        unfolded += line;
    }
    EXPECT_EQ(unfolded, japanese);
}

// Semicolons and commas get a backslash and a backslash is doubled. Both CRLF and a bare LF become
// the two characters \n, so a CRLF yields one \n, not two.
TEST(ICalendar, TextEscaped) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"会議; 部屋A, 3F", "会議\\; 部屋A\\, 3F"}, {"a\\b", "a\\\\b"}, {"one\r\ntwo\nthree", "one\\ntwo\\nthree"}};
    for (const auto& c : cases) EXPECT_EQ(EscapeText(c.in), c.out);
}

class ICalendarExport : public ::testing::Test {
protected:
    // The table's months start at May 2026. Two month files are written through MessageFile: May's
    // day 3 holds a holiday label and then a note, May's day 12 holds a note that needs escaping,
    // and June's day 30 holds a note.
    ICalendarExport() {
        table.Months[0].first = {2026, 5, 1};
        for (int i = 1; i < kMonthCount; ++i) table.Months[i].first = AddMonths({2026, 5, 1}, i);
        // The editor put the holiday's label first; the user's notes follow.
        MessageFile may(folder.MyPath() + "MB202605.mes", OwnProfile());
        may.SaveDay(3, {"《憲法記念日》", "家族で外出"});
        may.SaveDay(12, {"会議; 部屋A, 3F"});
        MessageFile june(folder.MyPath() + "MB202606.mes", OwnProfile());
        june.SaveDay(30, {"締め切り"});
    }
    EditorFolder folder;
    MonthTable table;
};

// NotesOfMonths drops the bracketed label from day 3's lines and returns the three days in date
// order. HolidaysOfMonths gives the holiday's name without the brackets.
TEST_F(ICalendarExport, NotesWithoutTheEditorsLabelsAndTheHolidays) {
    const auto notes = NotesOfMonths(table, folder.MyPath(), OwnProfile());
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].lines, std::vector<std::string>{"家族で外出"});
    EXPECT_EQ(notes[2].day, (Date{2026, 6, 30}));
    const auto holidays = HolidaysOfMonths(table);
    ASSERT_FALSE(holidays.empty());
    EXPECT_EQ(holidays.front().day, (Date{2026, 5, 3}));
    EXPECT_EQ(holidays.front().name, "憲法記念日");

    // Only the first holiday is passed, which keeps the expected text short. Each note and holiday
    // becomes an all-day event whose DTEND is the next day. Notes come before holidays; notes are
    // OPAQUE and holidays TRANSPARENT. Every line ends in CRLF.
    const std::string text = ICalendarText(notes, {holidays.front()}, "20261212T070000Z");
    EXPECT_EQ(text,
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Murabell companion suite//MBSchEdt//JA\r\n"
              "CALSCALE:GREGORIAN\r\n"
              "BEGIN:VEVENT\r\nUID:note-20260503-1@mbschedt\r\nDTSTAMP:20261212T070000Z\r\n"
              "DTSTART;VALUE=DATE:20260503\r\nDTEND;VALUE=DATE:20260504\r\nSUMMARY:家族で外出\r\n"
              "TRANSP:OPAQUE\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:note-20260512-1@mbschedt\r\nDTSTAMP:20261212T070000Z\r\n"
              "DTSTART;VALUE=DATE:20260512\r\nDTEND;VALUE=DATE:20260513\r\nSUMMARY:会議\\; 部屋A\\, 3F\r\n"
              "TRANSP:OPAQUE\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:note-20260630-1@mbschedt\r\nDTSTAMP:20261212T070000Z\r\n"
              "DTSTART;VALUE=DATE:20260630\r\nDTEND;VALUE=DATE:20260701\r\nSUMMARY:締め切り\r\n"
              "TRANSP:OPAQUE\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:holiday-20260503@mbschedt\r\nDTSTAMP:20261212T070000Z\r\n"
              "DTSTART;VALUE=DATE:20260503\r\nDTEND;VALUE=DATE:20260504\r\nSUMMARY:憲法記念日\r\n"
              "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n"
              "END:VCALENDAR\r\n");
}

// A month file that cannot be read is named, not taken for a month without notes.
TEST_F(ICalendarExport, AMonthFileThatCannotBeReadIsNamed) {
    // June's file is replaced by a directory of the same name, so the path exists but cannot be
    // read as a file.
    std::filesystem::remove(folder.Path("MB202606.mes"));
    std::filesystem::create_directory(folder.Path("MB202606.mes"));
    std::vector<std::string> unread;
    // The unreadable path goes into unread, and the notes of the readable months are still
    // returned: two from May.
    const auto notes = NotesOfMonths(table, folder.MyPath(), OwnProfile(), &unread);
    EXPECT_EQ(notes.size(), 2u);
    EXPECT_EQ(unread, std::vector<std::string>{folder.Path("MB202606.mes")});
}

#ifndef _WIN32
// Read back by a real iCalendar parser (Debian's python3-icalendar), natively.
TEST_F(ICalendarExport, AParserReadsEveryEvent) {
    // The added 7 July note is 100 octets of x, 7 Japanese characters (21 octets) and 60 octets of
    // y. With "SUMMARY:" that is 189 octets, which needs at least two fold breaks.
    std::vector<DayNotes> notes = NotesOfMonths(table, folder.MyPath(), OwnProfile());
    notes.push_back({{2026, 7, 7}, {std::string(100, 'x') + "七夕の長い説明" + std::string(60, 'y')}});
    const auto holidays = HolidaysOfMonths(table);
    mb::test::WriteBytes(folder.Path("notes.ics"), ICalendarText(notes, holidays, "20261212T070000Z"));
    const std::string script =
        "import icalendar,sys\n"
        "c=icalendar.Calendar.from_ical(open(sys.argv[1],'rb').read())\n"
        "for e in c.walk('VEVENT'):\n"
        "  print(e.decoded('dtstart').isoformat(), str(e['transp']), str(e['summary']), sep='|')\n";
    mb::test::WriteBytes(folder.Path("read.py"), script);
    // Each path is wrapped in single quotes for the shell, and the script's output is redirected
    // to events.txt.
    const std::string cmd = "/usr/bin/python3 '" + folder.Path("read.py") + "' '" + folder.Path("notes.ics") + "' > '" +
                            folder.Path("events.txt") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "python3-icalendar could not read the file";
    std::istringstream events(mb::test::ReadBytes(folder.Path("events.txt")));
    std::vector<std::string> lines;
    for (std::string l; std::getline(events, l);) lines.push_back(l);
    // The events come back in file order: the three fixture notes plus the July note, then one
    // line for each holiday.
    ASSERT_EQ(lines.size(), 4 + holidays.size());
    EXPECT_EQ(lines[0], "2026-05-03|OPAQUE|家族で外出");
    EXPECT_EQ(lines[1], "2026-05-12|OPAQUE|会議; 部屋A, 3F");
    EXPECT_EQ(lines[3], "2026-07-07|OPAQUE|" + std::string(100, 'x') + "七夕の長い説明" + std::string(60, 'y'))
        << "folded and unfolded whole";
    EXPECT_EQ(lines[4], "2026-05-03|TRANSPARENT|憲法記念日");
}
#endif

}  // namespace
}  // namespace mb::schedit
