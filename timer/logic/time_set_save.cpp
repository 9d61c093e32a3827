/*
 * Saves the checked rows into section "TimeSet". SaveTimeSet refuses to write in three cases: the
 * file was never read, ClashingTimes finds one time with differing values, or a key or value
 * cannot be held as ANSI. Otherwise TimeSetLines drops repeated keys and WriteTimeSet replaces the
 * section inside one IniBatch. The outcome carries a Notice when the save is refused or a write
 * fails. On success it carries the state from AfterSave and whether the timer should start.
 */
#include "logic/time_set_save.h"

#include "logic/property_texts.h"
#include "logic/report_error.h"
#include "ini/ini_batch.h"
#include "text/ansi.h"

#include <algorithm>
#include <map>
#include <set>

namespace mb::timer {

std::string TimeSetValueText(std::int16_t flags, std::string_view message, std::string_view sound) {
    // For example, flags 5, message "hi" and sound "a.wav" give "5,hi,a.wav".
    return std::to_string(flags) + "," + std::string(message) + "," + std::string(sound);
}

namespace {

// Every checked row's line, in list order.
std::vector<TimeSetLine> CheckedLines(const TimeList& lstTime, const ScheduleTables& tables) {
    std::vector<TimeSetLine> lines;
    for (int row = 0; row < lstTime.Count(); ++row) {
        if (!lstTime.Checked(row)) continue;
        const int s = lstTime.Tag(row);
        // TimeSetLines and ClashingTimes both come through here, so the first checked row with a
        // bad slot throws before either returns anything.
        if (!tables.HasSlot(s)) throw RunTimeError(kSubscriptOutOfRange, "インデックスが有効範囲にありません。");
        lines.push_back(
            {lstTime.Text(row), TimeSetValueText(tables.ActionFlags[s], tables.MessageTexts[s], tables.SoundFiles[s])});
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    // Items are joined by single spaces; an empty list gives "".
    for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
    return text;
}

}  // namespace

std::vector<TimeSetLine> TimeSetLines(const TimeList& lstTime, const ScheduleTables& tables) {
    std::vector<TimeSetLine> lines;
    std::set<std::string> written;
    for (TimeSetLine& line : CheckedLines(lstTime, tables))
        // A second write of a key would replace the first value in the file.
        if (written.insert(line.key).second) lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> ClashingTimes(const TimeList& lstTime, const ScheduleTables& tables) {
    std::map<std::string, std::string> first;  // time -> the first checked row's value
    std::vector<std::string> clashing;
    for (const TimeSetLine& line : CheckedLines(lstTime, tables)) {
        // emplace keeps the first row's value. For example, 07:00 rows valued "1,a,", "1,b," and
        // "1,c," report "07:00" once, thanks to the find below.
        const auto [at, added] = first.emplace(line.key, line.value);
        if (!added && at->second != line.value &&
            std::find(clashing.begin(), clashing.end(), line.key) == clashing.end())
            clashing.push_back(line.key);
    }
    return clashing;
}

bool WriteTimeSet(const cInifile& TimerIni, const std::vector<TimeSetLine>& lines) {
    // Together: a program ended half way must not leave half a schedule.
    IniBatch batch(TimerIni);
    // Each call reports success as nonzero. The loop stops at the first refused write, and Commit
    // runs only if every step succeeded. Refresh runs either way.
    bool ok = batch.Ini().DeleteSection("TimeSet") != 0;
    for (size_t i = 0; ok && i < lines.size(); ++i)
        ok = batch.Ini().WriteStr("TimeSet", lines[i].key, lines[i].value) != 0;
    ok = ok && batch.Commit();
    TimerIni.Refresh();
    return ok;
}

SaveOutcome SaveTimeSet(const cInifile& TimerIni, const TimeList& lstTime, const ScheduleTables& tables,
                        bool fileWasRead) {
    SaveOutcome outcome;
    // All early returns leave `saved` false and `lines` empty.
    if (!fileWasRead) {
        outcome.box = Notice{std::string(kSaveFailedText) + "\r\n" + std::string(kUnreadNotReplacedText) + "\r\n" +
                                 TimerIni.FileName(),
                             std::string(kProgramTitle), BoxIcon::Exclamation};
        return outcome;
    }
    if (const std::vector<std::string> clashing = ClashingTimes(lstTime, tables); !clashing.empty()) {
        outcome.box = Notice{std::string(kSaveFailedText) + "\r\n" + std::string(kClashingTimesLine) + Joined(clashing),
                             std::string(kProgramTitle), BoxIcon::Exclamation};
        return outcome;
    }
    outcome.lines = TimeSetLines(lstTime, tables);
    // Written, these would come back with "?" where the user typed them.
    std::string texts;
    std::vector<std::string> holding;
    for (const TimeSetLine& line : outcome.lines)
        if (!AnsiHolds(line.key + line.value)) {
            texts += line.key + line.value;
            holding.push_back(line.key);
        }
    if (!holding.empty()) {
        outcome.box = Notice{std::string(kSaveFailedText) + "\r\n" + AnsiMisfitLine(texts) + "\r\n（" + Joined(holding) + "）",
                             std::string(kProgramTitle), BoxIcon::Exclamation};
        // Cleared so that `lines` never lists anything that was not written.
        outcome.lines.clear();
        return outcome;
    }
    if (!WriteTimeSet(TimerIni, outcome.lines)) {
        // A write refused by the file gets the Stop icon; the refusals above get Exclamation.
        outcome.box = Notice{std::string(kSaveFailedText) + "\r\n" + TimerIni.FileName(), std::string(kProgramTitle),
                             BoxIcon::Stop};
        return outcome;
    }
    outcome.saved = true;
    // This counts the deduplicated lines, so two identical checked rows count as one.
    const int checked = static_cast<int>(outcome.lines.size());
    outcome.state = AfterSave(checked);
    outcome.startTimer = checked > 0;
    return outcome;
}

}  // namespace mb::timer
