/*
 * Reads and writes the [Notes] settings of the timer's ini file, and turns month note files into
 * per-day lists of notes with their start minutes. NoteWatch caches the parsed months by file
 * name. Refresh re-reads a month file only when its stamp changes, and it keeps only the months of
 * now and of the next day. TakeDue, DayOf and NotesOn all read from that cache. TakeDue records
 * each fired (moment, text) pair in taken_, so windows that overlap do not repeat a note.
 */
#include "logic/day_notes.h"

#include "ini/ini_document.h"
#include "logic/note_time.h"
#include "logic/schedule.h"
#include "text/ansi.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace mb::timer {
namespace {

constexpr std::string_view kNotes = "Notes";

// Left-pads with zeros up to `width` characters and keeps a longer number whole: Digits(7, 2) is
// "07" and Digits(12345, 4) stays "12345".
std::string Digits(int value, int width) {
    std::string s = std::to_string(value);
    return std::string(s.size() < static_cast<size_t>(width) ? width - s.size() : 0, '0') + s;
}

// The value kept in [Notes] Shown, e.g. "20270105" for 5 January 2027, so NotesShownOn only has to
// compare text.
std::string DayKey(const LocalTime& day) { return Digits(day.year, 4) + Digits(day.month, 2) + Digits(day.day, 2); }


}  // namespace

int NotesBefore(const cInifile& TimerIni) {
    const std::string text = TimerIni.ReadStr(kNotes, "Before");
    // Only one to three ASCII digits pass, so std::stoi cannot throw or overflow; signs, blanks
    // and decimals give 0.
    if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return 0;
    const int minutes = std::stoi(text);
    // "045" gives 45, while "121" or "999" falls back to 0.
    return minutes <= 120 ? minutes : 0;
}

std::optional<int> NotesTodayMinutes(const cInifile& TimerIni) {
    const std::optional<TimeOfDay> t = ParseTime(TimerIni.ReadStr(kNotes, "Today"));
    if (!t) return std::nullopt;
    return t->hour * 60 + t->minute;
}

bool WriteNotesToday(const cInifile& TimerIni, std::optional<int> minutes) {
    // Splits the minutes into hours and minutes, e.g. 450 becomes 7:30. Nullopt writes an empty
    // value, which NotesTodayMinutes reads back as off.
    const std::string text = minutes ? FormatHhNn({*minutes / 60, *minutes % 60, 0}) : std::string();
    // A nonzero result from WriteStr is taken as success.
    return TimerIni.WriteStr(kNotes, "Today", text) != 0;
}

NotesTodayInput ReadNotesTodayInput(const cInifile& TimerIni) {
    const std::optional<int> minutes = NotesTodayMinutes(TimerIni);
    // When off, the dialog still gets a time to start from.
    if (!minutes) return {false, "07:00"};
    return {true, FormatHhNn({*minutes / 60, *minutes % 60, 0})};
}

NotesTodayChoice ChooseNotesToday(const NotesTodayInput& input) {
    // Off gives no minutes and no error text.
    if (!input.on) return {};
    const std::optional<TimeOfDay> t = ParseTime(input.time);
    if (!t) return {std::nullopt, "今日の予定を表示する時刻が正しくありません。（例 7:30）"};
    // "7:30" gives 450.
    return {t->hour * 60 + t->minute, {}};
}

bool NotesShownOn(const cInifile& TimerIni, const LocalTime& day) {
    return TimerIni.ReadStr(kNotes, "Shown") == DayKey(day);
}

bool MarkNotesShown(const cInifile& TimerIni, const LocalTime& day) {
    return TimerIni.WriteStr(kNotes, "Shown", DayKey(day)) != 0;
}

// This name is also the key of months_, so MonthOf finds a month by building its name again.
std::string MonthFileName(int year, int month) { return "MB" + Digits(year, 4) + Digits(month, 2) + ".mes"; }

namespace {

// Sections are named by two-digit days ("05"). A value that is blank after TrimProfileBlanks is
// skipped before its conversion from the ANSI code page, and holiday labels are tested on the
// converted text. A day without a section gives an empty list.
std::vector<std::string> NotesOfSection(const IniDocument& doc, int day) {
    std::vector<std::string> notes;
    const std::string section = Digits(day, 2);
    const auto keys = doc.KeyNames(section);
    if (!keys) return notes;
    for (const std::string& key : *keys) {
        const std::optional<std::string> value = doc.Value(section, key);
        if (!value || TrimProfileBlanks(*value).empty()) continue;
        std::string note = FromAnsi(*value);
        if (!IsHolidayLabel(note)) notes.push_back(std::move(note));
    }
    return notes;
}

}  // namespace

std::vector<std::vector<DayNote>> NotesOfMonth(std::string_view fileBytes) {
    // Index 0 stays empty so that a day of the month indexes directly; a day without notes stays
    // empty.
    std::vector<std::vector<DayNote>> days(32);
    const IniDocument doc{std::string(fileBytes)};
    for (int day = 1; day <= 31; ++day)
        for (std::string& note : NotesOfSection(doc, day)) {
            // Nullopt for a note that does not begin with a time; such a note shows only through
            // NotesOn.
            const std::optional<int> start = NoteStartMinutes(note);
            days[static_cast<size_t>(day)].push_back({std::move(note), start});
        }
    return days;
}

void NoteWatch::Refresh(Moment now, const NoteFiles& files) {
    // The cache is replaced by `looked`, so a month that is neither today's nor tomorrow's is
    // dropped. When both days fall in one month, that month is handled once.
    std::map<std::string, Month> looked;
    // On 31 January the two days name different files, and both months are kept.
    for (const Moment day : {now, now + std::chrono::days{1}}) {
        const LocalTime t = LocalTimeOf(day);
        const std::string name = MonthFileName(t.year, t.month);
        if (looked.count(name)) continue;
        Month month;
        // Starts from the cached month, so an unchanged stamp keeps its parsed days without a
        // read.
        if (auto known = months_.find(name); known != months_.end()) month = std::move(known->second);
        const std::optional<FileStamp> stamp = files.Stamp(folder_ + name);
        if (!stamp) {
            month = {};  // deleted: its notes are gone
        } else if (stamp != month.stamp) {
            // One read per change, even a failed one: a held or oversized file is not
            // asked again until it changes, and keeps the notes last read from it.
            month.stamp = stamp;
            // The size is checked from the stamp before Read, so an oversized file's bytes are
            // never loaded.
            if (stamp->size <= kLargestNoteFile) {
                if (std::optional<std::string> bytes = files.Read(folder_ + name)) month.days = NotesOfMonth(*bytes);
            }
        }
        looked.emplace(name, std::move(month));
    }
    months_ = std::move(looked);
}

const NoteWatch::Month* NoteWatch::MonthOf(int year, int month) const {
    const auto found = months_.find(MonthFileName(year, month));
    // Null for any month that Refresh did not keep.
    return found == months_.end() ? nullptr : &found->second;
}

const std::vector<DayNote>* NoteWatch::DayOf(const LocalTime& day) const {
    const Month* month = MonthOf(day.year, day.month);
    // Null when the month is missing or its days are shorter than the day, as for a deleted file,
    // whose days are empty.
    if (!month || month->days.size() <= static_cast<size_t>(day.day)) return nullptr;
    return &month->days[static_cast<size_t>(day.day)];
}

std::vector<std::string> NoteWatch::NotesOn(const LocalTime& day) const {
    std::vector<std::string> texts;
    if (const std::vector<DayNote>* notes = DayOf(day))
        for (const DayNote& note : *notes) texts.push_back(note.text);
    return texts;
}

std::vector<DueNote> NoteWatch::TakeDue(Moment from, Moment to, int before) {
    using namespace std::chrono;
    std::vector<DueNote> due;
    // An empty or reversed window fires nothing and leaves taken_ as it was.
    if (to <= from) return due;
    // A note's day runs from its fire moments' earliest (its day's start less Before).
    const Moment firstDay = floor<days>(from);
    // Also scans later days up to `to + before`, because a note fires `before` minutes ahead of
    // its start. With before = 30 and `to` at 23:50, the next day is scanned too, and its 00:10
    // note fires at 23:40.
    for (Moment day = firstDay; day <= to + minutes{before}; day += days{1}) {
        const std::vector<DayNote>* notes = DayOf(LocalTimeOf(day));
        if (!notes) continue;
        for (const DayNote& note : *notes) {
            if (!note.start) continue;
            const Moment at = day + minutes{*note.start - before};
            // The window is (from, to], so two calls that share an end point do not both fire a
            // note at that moment.
            if (at <= from || at > to) continue;
            // A note already taken at this moment with this text is skipped, so two identical
            // texts at the same moment fire once.
            if (!taken_.emplace(at, note.text).second) continue;
            due.push_back({at, note.text});
        }
    }
    // A stable sort keeps notes of the same moment in file order.
    std::stable_sort(due.begin(), due.end(), [](const DueNote& a, const DueNote& b) { return a.at < b.at; });
    // What lies two days back can never be due again.
    std::erase_if(taken_, [&](const auto& t) { return t.first < from - days{2}; });
    return due;
}

}  // namespace mb::timer
