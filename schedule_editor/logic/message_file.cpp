#include "logic/message_file.h"

#include "ini/ini_batch.h"
#include "logic/key_list.h"
#include "logic/month_table.h"
#include "outside_programs.h"

#include <algorithm>

namespace mb::schedit {

std::string MessageFileName(Date month) {
    return std::string(names::kMessageFilePrefix) + MonthKey(month) + std::string(names::kMessageFileSuffix);
}

std::optional<Date> MessageFileMonth(std::string_view name) {
    const std::string_view prefix = names::kMessageFilePrefix, suffix = names::kMessageFileSuffix;
    if (name.size() != prefix.size() + 6 + suffix.size()) return std::nullopt;
    if (!SameIniName(name.substr(0, prefix.size()), prefix)) return std::nullopt;
    if (!SameIniName(name.substr(prefix.size() + 6), suffix)) return std::nullopt;
    return ParseMonthKey(name.substr(prefix.size(), 6));
}

std::string DaySection(int day) {
    std::string s = std::to_string(day);
    return s.size() < 2 ? "0" + s : s;
}

std::string MessageKey(int n) {
    return "Mes(" + std::to_string(n) + ")";
}

MessageFile::MessageFile(std::string path, const ProfileService& service) : ini_(service) {
    ini_.FileName(std::move(path));
}

namespace {

// n of a key "Mes(n)" in any case, or nullopt for any other key.
std::optional<long> MessageNumber(std::string_view key) {
    constexpr std::string_view open = "Mes(";
    if (key.size() < open.size() + 2 || !SameIniName(key.substr(0, open.size()), open) || key.back() != ')')
        return std::nullopt;
    const std::string_view digits = key.substr(open.size(), key.size() - open.size() - 1);
    if (digits.size() > 9) return std::nullopt;
    long n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::vector<std::string> DayLines(const cInifile& ini, int day) {
    const std::string section = DaySection(day);
    struct Line {
        std::optional<long> number;
        std::string text;
    };
    std::vector<Line> lines;
    std::vector<std::string> seen;
    for (const std::string& key : KeyNames(ini, section)) {
        // A name twice reads the first one's value twice.
        if (std::any_of(seen.begin(), seen.end(), [&](const std::string& s) { return SameIniName(s, key); })) continue;
        seen.push_back(key);
        std::string text = ini.ReadStr(section, key);
        if (!text.empty()) lines.push_back({MessageNumber(key), std::move(text)});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        if (!a.number || !b.number) return a.number.has_value() && !b.number.has_value();
        return *a.number < *b.number;
    });
    std::vector<std::string> texts;
    for (Line& l : lines) texts.push_back(std::move(l.text));
    return texts;
}

}  // namespace

std::optional<std::vector<std::string>> MessageFile::TryReadDay(int day) const {
    // The whole file read once: what could not be read is told from an empty day.
    const IniBatch file(ini_);
    if (!file.Readable()) return std::nullopt;
    return DayLines(file.Ini(), day);
}

std::optional<std::vector<std::vector<std::string>>> MessageFile::TryReadMonth() const {
    const IniBatch file(ini_);
    if (!file.Readable()) return std::nullopt;
    std::vector<std::vector<std::string>> days;
    for (int day = 1; day <= 31; ++day) days.push_back(DayLines(file.Ini(), day));
    return days;
}

std::vector<std::string> MessageFile::ReadDay(int day) const {
    return TryReadDay(day).value_or(std::vector<std::string>());
}

std::vector<std::string> MessageFile::ListDay(int day) const {
    const std::string section = DaySection(day);
    std::vector<std::string> lines;
    for (const std::string& key : KeyNames(ini_, section)) lines.push_back(ini_.ReadStr(section, key));
    return lines;
}

namespace {

// A key whose name holds bytes the code page has no character for cannot be named
// through the INI service: it can be neither read nor deleted, and is left as it is.
bool Unnameable(std::string_view key) { return key.find("\xEF\xBF\xBD") != std::string_view::npos; }

// Deletes every key of the section but "Mes(1)".."Mes(count)".
bool RemoveOtherKeys(const cInifile& ini_, const std::string& section, std::size_t count) {
    auto kept = [&](const std::string& key) {
        if (Unnameable(key)) return true;
        for (std::size_t i = 0; i < count; ++i)
            if (SameIniName(key, MessageKey(static_cast<int>(i) + 1))) return true;
        return false;
    };
    // Every other key goes. The list is read again after each pass, as a long one
    // may come back cut; a key that stays listed after its deletion cannot be removed.
    std::vector<std::string> previous;
    for (;;) {
        std::vector<std::string> extra;
        for (const std::string& key : KeyNames(ini_, section))
            if (!kept(key)) extra.push_back(key);
        if (extra.empty()) return true;
        // One that stays is fine where it reads as nothing (its name holds a NUL or a
        // byte the code page lacks): it shows no line, so none is lost or shown twice.
        if (extra == previous)
            return std::all_of(extra.begin(), extra.end(),
                               [&](const std::string& key) { return ini_.ReadStr(section, key).empty(); });
        for (const std::string& key : extra)
            if (ini_.DeleteKey(section, key) == 0) return false;
        previous = std::move(extra);
    }
}

bool WriteDay(const cInifile& ini_, int day, const std::vector<std::string>& lines) {
    const std::string section = DaySection(day);
    if (lines.empty()) return ini_.DeleteSection(section) != 0;
    bool ok = true;
    for (std::size_t i = 0; i < lines.size(); ++i)
        ok = ini_.WriteStr(section, MessageKey(static_cast<int>(i) + 1), lines[i]) != 0 && ok;
    return ok && RemoveOtherKeys(ini_, section, lines.size());
}

}  // namespace

// Each day's change reaches the file in one piece: a program ended half way leaves
// the day as it was, never with messages lost or twice.
bool MessageFile::SaveDay(int day, const std::vector<std::string>& lines) const {
    IniBatch batch(ini_);
    return WriteDay(batch.Ini(), day, lines) && batch.Commit();
}

bool MessageFile::PutLabelFirst(int day, std::string_view label) const {
    IniBatch batch(ini_);
    if (!batch.Readable()) return false;
    const cInifile& ini = batch.Ini();
    const std::vector<std::string> lines = DayLines(ini, day);
    if (!lines.empty() && lines.front() == label) return true;
    const std::string section = DaySection(day);
    for (std::size_t n = lines.size(); n >= 1; --n)
        if (ini.WriteStr(section, MessageKey(static_cast<int>(n) + 1), lines[n - 1]) == 0) return false;
    return ini.WriteStr(section, MessageKey(1), label) != 0 && RemoveOtherKeys(ini, section, lines.size() + 1) &&
           batch.Commit();
}

}  // namespace mb::schedit
