#include "logic/message_file.h"

#include "ini/ini_batch.h"
#include "logic/key_list.h"
#include "logic/month_table.h"
#include "outside_programs.h"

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

std::vector<std::string> MessageFile::ReadDay(int day) const {
    const std::string section = DaySection(day);
    std::vector<std::string> lines;
    for (int n = 1;; ++n) {
        std::string line = ini_.ReadStr(section, MessageKey(n));
        if (line.empty()) return lines;
        lines.push_back(std::move(line));
    }
}

std::vector<std::string> MessageFile::ListDay(int day) const {
    const std::string section = DaySection(day);
    std::vector<std::string> lines;
    for (const std::string& key : KeyNames(ini_, section)) lines.push_back(ini_.ReadStr(section, key));
    return lines;
}

namespace {

bool WriteDay(const cInifile& ini_, int day, const std::vector<std::string>& lines) {
    const std::string section = DaySection(day);
    if (lines.empty()) return ini_.DeleteSection(section) != 0;
    bool ok = true;
    for (std::size_t i = 0; i < lines.size(); ++i)
        ok = ini_.WriteStr(section, MessageKey(static_cast<int>(i) + 1), lines[i]) != 0 && ok;
    if (!ok) return false;
    auto kept = [&](const std::string& key) {
        for (std::size_t i = 0; i < lines.size(); ++i)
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
        if (extra == previous) return false;
        for (const std::string& key : extra)
            if (ini_.DeleteKey(section, key) == 0) return false;
        previous = std::move(extra);
    }
}

}  // namespace

// Each day's change reaches the file in one piece: a program ended half way leaves
// the day as it was, never with messages lost or twice.
bool MessageFile::SaveDay(int day, const std::vector<std::string>& lines) const {
    IniBatch batch(ini_);
    return WriteDay(batch.Ini(), day, lines) && batch.Commit();
}

bool MessageFile::PutLabelFirst(int day, std::string_view label) const {
    const std::vector<std::string> lines = ReadDay(day);
    if (!lines.empty() && lines.front() == label) return true;
    const std::string section = DaySection(day);
    IniBatch batch(ini_);
    for (std::size_t n = lines.size(); n >= 1; --n)
        if (batch.Ini().WriteStr(section, MessageKey(static_cast<int>(n) + 1), lines[n - 1]) == 0) return false;
    return batch.Ini().WriteStr(section, MessageKey(1), label) != 0 && batch.Commit();
}

}  // namespace mb::schedit
