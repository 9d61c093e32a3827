/*
 * Parses times and "TimeSet" values, keeps rows in text order, and loads the "TimeSet" section
 * into lstTime and the three settings tables. Load_Data first collects every key that is a time
 * and whose value parses, then resizes the tables once and gives the rows slots 1..n in the file's
 * key order, leaving slot 0 to no row. Because lstTime sorts by text, a row's index and its slot
 * can differ. LoadTimeSetFile runs Load_Data and the caller's other reads over one IniBatch, so
 * the commit's result tells an unreadable file from an empty one.
 */
#include "logic/schedule.h"

#include "ini/ini_batch.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace mb::timer {

void ScheduleTables::Recreate(int last) {
    // last + 1 entries keep slot 0 apart: Recreate(3) gives four entries, and rows use slots 1..3.
    ActionFlags.assign(last + 1, 0);
    MessageTexts.assign(last + 1, "");
    SoundFiles.assign(last + 1, "");
}

bool ScheduleTables::HasSlot(int slot) const {
    // Each table is checked on its own, since the vectors are public and one can be resized
    // without the others.
    const auto in = [slot](const auto& table) { return slot >= 0 && static_cast<size_t>(slot) < table.size(); };
    return in(ActionFlags) && in(MessageTexts) && in(SoundFiles);
}

int InsertPosition(const TimeList& list, std::string_view text) {
    int lo = 0, hi = list.Count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        // Only a strictly smaller text moves hi, so equal texts send the new row after them: for
        // "08:00","09:00","09:00", adding "09:00" gives 3.
        if (text < std::string_view(list.Text(mid))) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

int RowList::AddRow(const std::string& text, int tag, bool checked) {
    int at = InsertPosition(*this, text);
    rows_.insert(rows_.begin() + at, Row{text, tag, checked});
    return at;
}

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// One field of one or two digits; moves `t` past it.
std::optional<int> Field(std::string_view& t) {
    size_t n = 0;
    while (n < t.size() && n < 3 && Digit(t[n])) ++n;
    if (n == 0 || n > 2) return std::nullopt;
    int v = t[0] - '0';
    if (n == 2) v = v * 10 + (t[1] - '0');
    t.remove_prefix(n);
    return v;
}

std::optional<std::int16_t> ToInt16(std::string_view text) {
    if (!IsNumericText(text)) return std::nullopt;
    std::string s(text);
    double v = std::strtod(s.c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    double whole = std::nearbyint(v);  // the default rounding sends halves to the even neighbour
    // The rounded value must fit in int16_t before the cast; 40000 gives nullopt.
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

}  // namespace

std::optional<TimeOfDay> ParseTime(std::string_view text) {
    TimeOfDay t;
    auto h = Field(text);
    // Hours must be followed by ':' at once: "7:5" gives 7:05:00, while "7", "7:05x" and "7:05:"
    // give nullopt.
    if (!h || text.empty() || text.front() != ':') return std::nullopt;
    text.remove_prefix(1);
    auto m = Field(text);
    if (!m) return std::nullopt;
    int s = 0;
    if (!text.empty()) {
        if (text.front() != ':') return std::nullopt;
        text.remove_prefix(1);
        auto sec = Field(text);
        if (!sec || !text.empty()) return std::nullopt;
        s = *sec;
    }
    // The range check comes after the parse, so "24:00" and "12:60" parse their digits but are
    // refused.
    if (*h > 23 || *m > 59 || s > 59) return std::nullopt;
    t.hour = *h;
    t.minute = *m;
    t.second = s;
    return t;
}

std::string FormatHhNn(const TimeOfDay& t) {
    char text[6] = {static_cast<char>('0' + t.hour / 10), static_cast<char>('0' + t.hour % 10), ':',
                    static_cast<char>('0' + t.minute / 10), static_cast<char>('0' + t.minute % 10), '\0'};
    return text;
}

std::optional<TimeSetValue> ParseTimeSetValue(std::string_view value) {
    size_t first = value.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    size_t second = value.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    auto flags = ToInt16(value.substr(0, first));
    if (!flags) return std::nullopt;
    // Only the first two commas split: "3,Hi,C:\a,b.wav" gives flags 3, message "Hi", sound
    // "C:\a,b.wav".
    return TimeSetValue{*flags, std::string(value.substr(first + 1, second - first - 1)),
                        std::string(value.substr(second + 1))};
}

LoadOutcome Load_Data(const cInifile& TimerIni, TimeList& lstTime, ScheduleTables& tables) {
    const std::string keys = TimerIni.ReadEntrys("TimeSet");
    // The list is cleared before anything is read, so with no usable key it ends up empty while
    // the tables keep their old contents.
    lstTime.Clear();
    LoadOutcome outcome;

    struct Loaded {
        std::string key;
        TimeSetValue value;
    };
    std::vector<Loaded> loaded;
    for (size_t start = 0;;) {
        size_t nul = keys.find('\0', start);
        // The keys are separated by NUL characters; an empty key or a missing NUL ends the list.
        if (nul == std::string::npos || nul == start) break;
        std::string key = keys.substr(start, nul - start);
        start = nul + 1;
        // A hand-edited or cut-off file must not stop the resident program: a bad
        // value is dropped like a key that is no time.
        std::optional<TimeSetValue> value;
        // The value is read only for a key that parses as a time.
        if (ParseTime(key)) value = ParseTimeSetValue(TimerIni.ReadStr("TimeSet", key));
        if (!value) {
            outcome.badData = true;
            continue;
        }
        loaded.push_back({std::move(key), std::move(*value)});
    }

    outcome.rows = static_cast<int>(loaded.size());
    if (outcome.rows == 0) return outcome;
    tables.Recreate(outcome.rows);
    for (int i = 0; i < outcome.rows; ++i) {
        // Slot i + 1 skips slot 0, matching Recreate(rows).
        const int slot = i + 1;
        lstTime.Add(loaded[i].key, slot, true);
        tables.ActionFlags[slot] = loaded[i].value.flags;
        tables.MessageTexts[slot] = std::move(loaded[i].value.message);
        tables.SoundFiles[slot] = std::move(loaded[i].value.sound);
    }
    return outcome;
}

LoadOutcome LoadTimeSetFile(const cInifile& TimerIni, TimeList& lstTime, ScheduleTables& tables,
                            const std::function<void(const cInifile&)>& alsoRead) {
    IniBatch file(TimerIni);
    LoadOutcome outcome = Load_Data(file.Ini(), lstTime, tables);
    if (alsoRead) alsoRead(file.Ini());
    // Nothing was edited: only a file that could not be read makes the commit fail.
    outcome.unreadable = !file.Commit();
    return outcome;
}

}  // namespace mb::timer
