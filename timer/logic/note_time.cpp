#include "logic/note_time.h"

namespace mb::timer {
namespace {

// Reads one character at `at` as UTF-8; returns its code point and moves `at` past it.
char32_t Next(std::string_view s, size_t& at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (n == 1 || at + n > s.size()) {
        ++at;
        return lead;
    }
    char32_t c = lead & (0x3F >> (n - 1));
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3F);
    at += n;
    return c;
}

char32_t Peek(std::string_view s, size_t at) { return at < s.size() ? Next(s, at) : U'\0'; }

// 0..9 for an ASCII or full-width digit, else -1.
int DigitValue(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'０' && c <= U'９') return static_cast<int>(c - U'０');
    return -1;
}

struct Digits {
    int value = 0;
    size_t count = 0;
};

// The digits at `at` (at most `maxDigits`); nullopt when there is none or more follow.
std::optional<Digits> Number(std::string_view s, size_t& at, size_t maxDigits) {
    Digits n;
    for (size_t probe = at; probe < s.size();) {
        const int d = DigitValue(Next(s, probe));
        if (d < 0) break;
        if (++n.count > maxDigits) return std::nullopt;
        n.value = n.value * 10 + d;
        at = probe;
    }
    if (n.count == 0) return std::nullopt;
    return n;
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

}  // namespace

std::optional<int> NoteStartMinutes(std::string_view note) {
    size_t at = 0;
    while (at < note.size() && IsBlank(Peek(note, at))) Next(note, at);
    const std::optional<Digits> hour = Number(note, at, 2);
    if (!hour || hour->value > 23 || at >= note.size()) return std::nullopt;
    const char32_t mark = Next(note, at);
    int minute = 0;
    if (mark == U':' || mark == U'：') {
        // Exactly two digits: "15:0" is a slip, not a time.
        const std::optional<Digits> m = Number(note, at, 2);
        if (!m || m->count != 2 || m->value > 59) return std::nullopt;
        minute = m->value;
    } else if (mark == U'時') {
        const char32_t after = Peek(note, at);
        if (after == U'間') return std::nullopt;  // "15時間": a length of time
        if (after == U'半') {
            minute = 30;
        } else if (DigitValue(after) >= 0) {
            const std::optional<Digits> m = Number(note, at, 2);
            if (!m || m->value > 59 || Peek(note, at) != U'分') return std::nullopt;
            minute = m->value;
        }
    } else {
        return std::nullopt;
    }
    return hour->value * 60 + minute;
}

bool IsHolidayLabel(std::string_view line) {
    constexpr std::string_view open = "《", close = "》";
    return line.size() > open.size() + close.size() && line.substr(0, open.size()) == open &&
           line.substr(line.size() - close.size()) == close;
}

}  // namespace mb::timer
