// Load_Data: any bytes as MBTimer.ini. Whatever loads must be a schedule the tick
// can walk: rows in text order, each a time with a slot that all three tables hold.
#include "fuzz_support.h"
#include "logic/schedule.h"

#include <string>

using mb::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static mb::fuzz::Scratch scratch;
    mb::cInifile ini(mb::OwnProfile());
    ini.FileName(scratch.Only("MBTimer.ini", mb::fuzz::Bytes(data, size)));

    mb::timer::RowList list;
    list.Add("stale", 9, false);
    mb::timer::ScheduleTables tables;
    const mb::timer::LoadOutcome outcome = mb::timer::Load_Data(ini, list, tables);

    Check(outcome.rows == list.Count(), "one row per loaded entry");
    if (outcome.rows > 0) Check(tables.LastSlot() == outcome.rows, "one slot per row");
    for (int row = 0; row < list.Count(); ++row) {
        Check(mb::timer::ParseTime(list.Text(row)).has_value(), "every row is a time");
        Check(list.Checked(row), "every loaded row is active");
        Check(list.Tag(row) >= 1 && tables.HasSlot(list.Tag(row)), "every slot is in all three tables");
        if (row > 0) Check(list.Text(row - 1) <= list.Text(row), "rows in text order");
    }
    return 0;
}
