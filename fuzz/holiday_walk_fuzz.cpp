// The [Holyday] walk of the editor's start-up and end: any bytes as the host's
// settings file. A first line "YYYY-MM-DD" (no INI line, so the service ignores
// it) is today; otherwise 2026-05-15. Afterwards the twelve months show what is
// kept, no past month's key is left, the other sections of the host's file read
// as before, and only month files were written beside it.
#include "fuzz_support.h"
#include "ini/ini_document.h"
#include "logic/holiday_marks.h"
#include "logic/key_list.h"
#include "logic/message_file.h"
#include "logic/month_setup.h"
#include "outside_programs.h"

#include <filesystem>
#include <string>

namespace {

using mb::fuzz::Check;
using mb::schedit::Date;

Date Today(const std::string& bytes) {
    const auto date = mb::schedit::ParseIsoDate(std::string_view(bytes).substr(0, 10));
    if (date && date->year >= 1980 && date->year <= 2099) return *date;
    return {2026, 5, 15};
}

// Every key of every section but [Holyday] reads the same in both. Section "0" is
// the one Refresh removes, as the platform's flush call does.
void CheckOthersKept(const mb::IniDocument& before, const mb::IniDocument& after) {
    for (const std::string& section : before.SectionNames()) {
        if (mb::ProfileNamesEqual(mb::TrimProfileBlanks(section), mb::names::kHolidaySection) || mb::ProfileNamesEqual(section, "0")) continue;
        for (const std::string& key : before.KeyNames(section).value_or(std::vector<std::string>{}))
            Check(before.Value(section, key) == after.Value(section, key), "other sections are not touched");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mb::schedit;
    static mb::fuzz::Scratch scratch;
    const std::string bytes = mb::fuzz::Bytes(data, size);
    const Date today = Today(bytes);
    mb::cInifile myIni(mb::OwnProfile());
    myIni.FileName(scratch.Only(std::string(mb::names::kHostIni), bytes));

    MonthSetup setup = SetUpMonths(myIni, scratch.Folder(), today, mb::OwnProfile());
    Check(setup.unwritable.empty(), "a writable folder takes every write");
    for (const MonthEntry& month : setup.table.Months) {
        Check(month.flags.size() == kFlagCount, "a month has 31 flags");
        Check(KeptFlags(myIni, month.first) == month.flags, "a month shows what is kept");
    }
    for (const std::string& key : KeyNames(myIni, mb::names::kHolidaySection)) {
        const auto month = ParseMonthKey(key);
        Check(!month || *month >= FirstOfMonth(today), "no past month is kept");
    }
    CheckOthersKept(mb::IniDocument(bytes), mb::IniDocument(mb::test::ReadBytes(myIni.FileName())));
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
        const std::string name = entry.path().filename().string();
        Check(name == mb::names::kHostIni || MessageFileMonth(name), "only month files are written");
    }

    // The end of the run, after the user changed one mark.
    const int day = 1 + static_cast<int>(size % kFlagCount);
    ToggleFlag(setup.table.Months[size % kMonthCount], day);
    Check(!WriteHolidayMarks(myIni, setup.table), "a writable file takes the marks");
    for (const MonthEntry& month : setup.table.Months)
        Check(KeptFlags(myIni, month.first) == FitFlags(month.flags), "the marks are kept as shown");
    return 0;
}
