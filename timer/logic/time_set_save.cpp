#include "logic/time_set_save.h"

#include "logic/property_texts.h"
#include "logic/report_error.h"
#include "ini/ini_batch.h"

#include <set>

namespace mb::timer {

std::string TimeSetValueText(std::int16_t flags, std::string_view message, std::string_view sound) {
    return std::to_string(flags) + "," + std::string(message) + "," + std::string(sound);
}

std::vector<TimeSetLine> TimeSetLines(const TimeList& lstTime, const ScheduleTables& tables) {
    std::vector<TimeSetLine> lines;
    std::set<std::string> written;
    for (int row = 0; row < lstTime.Count(); ++row) {
        if (!lstTime.Checked(row)) continue;
        std::string key = lstTime.Text(row);
        // A second write of a key would replace the first value in the file.
        if (!written.insert(key).second) continue;
        const int s = lstTime.Tag(row);
        if (!tables.HasSlot(s)) throw RunTimeError(kSubscriptOutOfRange, "インデックスが有効範囲にありません。");
        lines.push_back(
            {std::move(key), TimeSetValueText(tables.ActionFlags[s], tables.MessageTexts[s], tables.SoundFiles[s])});
    }
    return lines;
}

bool WriteTimeSet(const cInifile& TimerIni, const std::vector<TimeSetLine>& lines) {
    // Together: a program ended half way must not leave half a schedule.
    IniBatch batch(TimerIni);
    bool ok = batch.Ini().DeleteSection("TimeSet") != 0;
    for (size_t i = 0; ok && i < lines.size(); ++i)
        ok = batch.Ini().WriteStr("TimeSet", lines[i].key, lines[i].value) != 0;
    ok = ok && batch.Commit();
    TimerIni.Refresh();
    return ok;
}

SaveOutcome SaveTimeSet(const cInifile& TimerIni, const TimeList& lstTime, const ScheduleTables& tables) {
    SaveOutcome outcome;
    outcome.lines = TimeSetLines(lstTime, tables);
    if (!WriteTimeSet(TimerIni, outcome.lines)) {
        outcome.box = Notice{std::string(kSaveFailedText) + "\r\n" + TimerIni.FileName(), std::string(kProgramTitle),
                             BoxIcon::Stop};
        return outcome;
    }
    outcome.saved = true;
    const int checked = static_cast<int>(outcome.lines.size());
    outcome.state = AfterSave(checked);
    outcome.startTimer = checked > 0;
    return outcome;
}

}  // namespace mb::timer
