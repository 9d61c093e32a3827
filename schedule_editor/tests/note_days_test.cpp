// Which days of a month file the calendar marks as holding notes.
#include "editor_files.h"
#include "logic/note_days.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mb::schedit {
namespace {

using test::EditorFolder;

TEST(NoteDays, AnyLineButAHolidayLabelIsANote) {
    EditorFolder folder;
    folder.Write("MB202701.mes",
                 "[01]\r\nMes(1)=《元日》\r\n"                     // the editor's label only
                 "[11]\r\nMes(1)=《成人の日》\r\nMes(2)=式典\r\n"  // a label and a note
                 "[15]\r\nMes(1)=会議\r\n"                         // a note
                 "[20]\r\nMes(1)=\r\n"                             // an empty entry
                 "[21]\r\nMes(1)=《》\r\n"                         // no label: nothing inside
                 "[31]\r\nNote=x\r\n");                            // a key of another name
    DayFlags expected;
    for (int day : {11, 15, 21, 31}) expected.set(static_cast<std::size_t>(day - 1));
    EXPECT_EQ(NoteDaysOf(MessageFile(folder.Path("MB202701.mes"))), expected);
    EXPECT_TRUE(NoteDaysOf(MessageFile(folder.Path("MB202702.mes"))).none()) << "no file";
    std::filesystem::create_directory(folder.Path("MB202703.mes"));
    EXPECT_TRUE(NoteDaysOf(MessageFile(folder.Path("MB202703.mes"))).none()) << "a file that cannot be read";
}

}  // namespace
}  // namespace mb::schedit
