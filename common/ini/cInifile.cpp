#include "ini/cInifile.h"

#include "text/ansi.h"
#include "text/wide.h"

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace mb {
namespace {

std::string Ansi(std::string_view utf8) { return ToAnsi(utf8); }

// Parses numeric text; nullopt when it is not a number.
std::optional<double> ParseNumber(std::string_view text) {
    if (!IsNumericText(text)) return std::nullopt;
    std::string s(text);
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (errno == ERANGE && std::isinf(v)) return std::nullopt;
    return v;
}

}  // namespace

bool IsNumericText(std::string_view t) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exp = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == t.size();
}

cInifile::RawRead cInifile::ReadWhole(const std::string& ansiSection, const char* ansiKey) const {
    // Beyond this a file is no settings file; what was read is kept.
    constexpr std::uint32_t kLargest = std::uint32_t{1} << 26;
    for (std::uint32_t size = kBufferSize;; size *= 2) {
        RawRead r{std::vector<char>(size, '\0'), 0};
        r.count = service_->GetString(ansiSection.c_str(), ansiKey, "", r.buffer.data(), size, fileName_);
        // A cut value comes back as size-1, a cut list as size-2; an exact fit looks
        // the same and costs one more call.
        const std::uint32_t cut = ansiKey ? size - 1 : size - 2;
        if (r.count < cut || size >= kLargest) return r;
    }
}

std::pair<std::string, std::uint32_t> cInifile::Read(std::string_view Section, std::string_view Key) const {
    std::string key = Ansi(Key);
    RawRead r = ReadWhole(Ansi(Section), key.c_str());
    return {FromAnsi(std::string_view(r.buffer.data())), r.count};
}

std::string cInifile::ReadStr(std::string_view Section, std::string_view Key, std::string_view Def) const {
    auto [text, count] = Read(Section, Key);
    return count != 0 ? text : std::string(Def);
}

std::int16_t cInifile::ReadInt(std::string_view Section, std::string_view Key, std::int16_t Def) const {
    auto [text, count] = Read(Section, Key);
    if (count == 0) return Def;  // the candidate would be Def itself
    auto v = ParseNumber(text);
    if (!v) return Def;
    // Halves go to the even neighbour, as the conversion to a whole number does.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double whole = std::nearbyint(*v);
    std::fesetround(saved);
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
        return Def;
    return static_cast<std::int16_t>(whole);
}

float cInifile::ReadSingle(std::string_view Section, std::string_view Key, float Def) const {
    auto [text, count] = Read(Section, Key);
    if (count == 0) return Def;
    auto v = ParseNumber(text);
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return Def;
    return static_cast<float>(*v);
}

std::string cInifile::ReadEntrys(std::string_view Section) const {
    RawRead r = ReadWhole(Ansi(Section), nullptr);
    // The count is in bytes but the cut is made in characters, so each double-byte
    // character in the names leaves one more NUL at the end.
    std::string all = FromAnsi(std::string_view(r.buffer.data(), r.buffer.size()));
    std::wstring chars = Widen(all);
    size_t take = std::min<size_t>(static_cast<size_t>(r.count) + 1, chars.size());
    return Narrow(std::wstring_view(chars).substr(0, take));
}

std::int32_t cInifile::WriteStr(std::string_view Section, std::string_view Key, std::string_view sData) const {
    return service_->WriteString(Ansi(Section).c_str(), Ansi(Key).c_str(), Ansi(StoredValue(sData)).c_str(), fileName_);
}

std::string StoredValue(std::string_view value) {
    // A read takes one pair of matching quotes off: a text that has them gets one more
    // pair, or "x" would come back as x and a message "" as nothing at all.
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return quoted ? "\"" + std::string(value) + "\"" : std::string(value);
}

std::int32_t cInifile::DeleteKey(std::string_view Section, std::string_view Key) const {
    return service_->WriteString(Ansi(Section).c_str(), Ansi(Key).c_str(), nullptr, fileName_);
}

std::int32_t cInifile::DeleteSection(std::string_view Section) const {
    return service_->WriteString(Ansi(Section).c_str(), nullptr, nullptr, fileName_);
}

std::int32_t cInifile::Refresh() const { return service_->WriteString("0", nullptr, "0", fileName_); }

}  // namespace mb
