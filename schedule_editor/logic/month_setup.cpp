/*
 * Builds the start-up month table from [Holyday] of the host settings file. Past months are pruned
 * first. Each month then takes its kept flags, or is marked afresh with the law's flags, and its
 * holiday labels are put first into its message file. Host file writes go through one IniBatch
 * that is committed once at the end. Each file a write failed on is collected once in
 * `unwritable`, which SetupNotice turns into a box.
 */
#include "logic/month_setup.h"
#include "ini/ini_batch.h"

#include "logic/holiday_marks.h"
#include "calendar_logic/mHolyday.h"
#include "logic/message_file.h"

#include <algorithm>

namespace mb::schedit {
namespace {

// Each path is kept only once, so several failed writes to the same file name it a single time in
// the notice.
void Unwritable(MonthSetup& setup, const std::string& path) {
    if (std::find(setup.unwritable.begin(), setup.unwritable.end(), path) == setup.unwritable.end())
        setup.unwritable.push_back(path);
}

}  // namespace

std::string LawHolidayFlags(Date month) {
    // Starts as 31 working flags, so days past the month's end stay "0" (for example 29..31 of a
    // 28-day February).
    std::string flags(kFlagCount, kWorkingFlag);
    const int days = DaysInMonth(month.year, month.month);
    for (int d = 1; d <= days; ++d)
        if (!HolidayName({month.year, month.month, d}).empty()) flags[static_cast<std::size_t>(d - 1)] = kHolidayFlag;
    return flags;
}

std::vector<DayLabel> HolidayLabels(Date month) {
    // The year's table is built before MonthHoliday is asked for this month's entries by index. An
    // empty key ends the list.
    BuildYearHolidays(month.year);
    std::vector<DayLabel> labels;
    for (int index = 0;; ++index) {
        const std::string key = MonthHoliday(month.month, index);
        if (key.empty()) return labels;
        // The day is read from the two characters at offset 6 of the key.
        labels.push_back({std::stoi(key.substr(6, 2)), HolidayLabel()});
    }
}

MonthSetup SetUpMonths(const cInifile& hostIni, const std::string& myPath, Date today, const ProfileService& service) {
    MonthSetup setup;
    // The host's file takes the pruning and the new months together, once.
    IniBatch batch(hostIni);
    const cInifile& myIni = batch.Ini();
    const Date current = FirstOfMonth(today);
    if (!batch.Readable()) {
        // Which months are new is unknown: the law's marks are shown, and nothing is
        // written over marks and labels that may well be there.
        for (int i = 0; i < kMonthCount; ++i) {
            MonthEntry& entry = setup.table.Months[static_cast<std::size_t>(i)];
            entry.first = AddMonths(current, i);
            entry.flags = LawHolidayFlags(entry.first);
        }
        // Only the file's name is kept, and nothing is added to `unwritable`, because nothing was
        // written.
        setup.unread = hostIni.FileName();
        return setup;
    }
    // A failed prune only records the file; the months are still set up.
    if (!PrunePastMonths(myIni, today)) Unwritable(setup, myIni.FileName());
    for (int i = 0; i < kMonthCount; ++i) {
        MonthEntry& entry = setup.table.Months[static_cast<std::size_t>(i)];
        entry.first = AddMonths(current, i);
        // A month with kept flags stays as the user marked it: it gets no law flags and no labels.
        if (std::optional<std::string> kept = KeptFlags(myIni, entry.first)) {
            entry.flags = *kept;
            continue;
        }
        entry.flags = LawHolidayFlags(entry.first);
        const std::vector<DayLabel> labels = HolidayLabels(entry.first);
        if (!labels.empty()) {
            // The message file is opened only for a month with holidays. A failed label records
            // the file, and the remaining labels are still tried.
            const MessageFile file(myPath + MessageFileName(entry.first), service);
            for (const DayLabel& l : labels)
                if (!file.PutLabelFirst(l.day, l.label)) Unwritable(setup, file.Path());
            file.Refresh();
        }
        // The new flags reach the file only with the Commit below, together with the pruning.
        if (!WriteMonthFlags(myIni, entry)) Unwritable(setup, myIni.FileName());
    }
    if (!batch.Commit()) Unwritable(setup, myIni.FileName());
    hostIni.Refresh();
    return setup;
}

std::optional<Notice> SetupNotice(const MonthSetup& setup) {
    // An unread host file comes first: its box is returned in place of any write failure box.
    if (!setup.unread.empty())
        return Notice{
            setup.unread + "を読み込めませんでした。\r\n休日は祝日だけで表示し、切り替えた月だけを保存します。",
            "File read error", NoticeIcon::Exclamation, NoticeButtons::Ok};
    if (setup.unwritable.empty()) return std::nullopt;
    std::string files;
    for (const std::string& f : setup.unwritable) files += f + "\r\n";
    // Drops the "\r\n" after the last name; `unwritable` is not empty here. For ["a.ini",
    // "MB200005.mes"] the text is "a.ini\r\nMB200005.mes".
    files.resize(files.size() - 2);
    return UnwritableFileNotice(files, "祝日の設定は一部保存されていません。");
}

}  // namespace mb::schedit
