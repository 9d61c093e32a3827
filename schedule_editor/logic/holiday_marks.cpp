#include "logic/holiday_marks.h"

#include "ini/ini_batch.h"
#include "logic/key_list.h"
#include "outside_programs.h"

#include <algorithm>
#include <vector>

namespace mb::schedit {

using names::kHolidaySection;

bool PrunePastMonths(const cInifile& myIni, Date today) {
    const Date current = FirstOfMonth(today);
    // Listed again until nothing is left to delete, as a long list comes back cut; a
    // key still listed after its deletion cannot be removed.
    std::vector<std::string> previous;
    for (;;) {
        std::vector<std::string> past;
        for (const std::string& key : KeyNames(myIni, kHolidaySection)) {
            const std::optional<Date> month = ParseMonthKey(key);
            if (month && *month < current) past.push_back(key);
        }
        if (past.empty()) return true;
        if (past == previous) return false;
        for (const std::string& key : past)
            if (myIni.DeleteKey(kHolidaySection, key) == 0) return false;
        previous = std::move(past);
    }
}

std::optional<std::string> KeptFlags(const cInifile& myIni, Date month) {
    const std::string value = myIni.ReadStr(kHolidaySection, MonthKey(month));
    if (value.empty()) return std::nullopt;
    return FitFlags(value);
}

bool WriteMonthFlags(const cInifile& myIni, const MonthEntry& month) {
    return myIni.WriteStr(kHolidaySection, MonthKey(month.first), month.flags) != 0;
}

std::optional<Notice> WriteHolidayMarks(const cInifile& myIni, const MonthTable& table, const MonthsToWrite& which) {
    // Nothing to write: the file is not touched, whether it can be read or not.
    if (std::find(which.begin(), which.end(), true) == which.end()) return std::nullopt;
    IniBatch batch(myIni);
    bool ok = true;
    for (std::size_t i = 0; i < table.Months.size(); ++i) {
        const MonthEntry& month = table.Months[i];
        if (!which[i] || KeptFlags(batch.Ini(), month.first) == FitFlags(month.flags)) continue;
        ok = WriteMonthFlags(batch.Ini(), month) && ok;
    }
    ok = ok && batch.Commit();
    myIni.Refresh();
    if (ok) return std::nullopt;
    return UnwritableFileNotice(myIni.FileName(), "休日の設定は保存されていません。", NoticeButtons::RetryCancel);
}

}  // namespace mb::schedit
