/*
 * Turns what the property dialog receives into the values an entry stores. Typed times and
 * intervals are converted from full-width forms and then checked. Message answers are rewritten so
 * the stored value still splits at its commas. Sound paths are lowered and must survive the
 * settings file's ANSI round trip, ToAnsi followed by FromAnsi. All helpers work on UTF-8 bytes.
 */
#include "logic/property_input.h"

#include "ini/cInifile.h"
#include "logic/property_texts.h"
#include "logic/schedule.h"
#include "text/ansi.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace mb::timer {
namespace {

// Full-width digits and colon (U+FF10..U+FF1A) as their ASCII forms; a full-width
// blank (U+3000) as a blank.
std::string HalfWidth(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
        // The i + 2 test keeps all three bytes inside the text; a cut-off sequence is copied byte
        // for byte.
        if (i + 2 < text.size() && b(0) == 0xEF && b(1) == 0xBC && b(2) >= 0x90 && b(2) <= 0x9A) {
            out.push_back(static_cast<char>('0' + (b(2) - 0x90)));  // U+FF1A lands on ':'
            i += 2;
        } else if (i + 2 < text.size() && b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80) {
            out.push_back(' ');
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string_view Trimmed(std::string_view t) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}

// What the settings file gives back for this text.
std::string AsStored(std::string_view text) {
    // A character with no ANSI form comes back changed, so comparing the result with the input
    // shows text the file cannot hold.
    return FromAnsi(ToAnsi(text));
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::optional<std::string> ReadTypedTime(std::string_view text) {
    const std::string half = HalfWidth(text);
    // Trimmed after HalfWidth, so a full-width blank around the time is dropped too.
    const auto t = ParseTime(Trimmed(half));
    if (!t) return std::nullopt;
    return FormatHhNn(*t);
}

int SeriesStartMinutes(std::string_view hourText, std::string_view minuteText) {
    // Example: hour "９" and minute "05" are joined into "9:05:00", which gives 9 × 60 + 5 = 545
    // when ParseTime accepts it.
    const std::string text = HalfWidth(hourText) + ":" + HalfWidth(minuteText) + ":00";
    const auto t = ParseTime(text);
    return t ? t->hour * 60 + t->minute : 0;
}

int ReadInterval(std::string_view text) {
    const std::string half = HalfWidth(text);
    // IsNumericText gates strtod. A value strtod overflows to infinity fails isfinite and falls
    // back to the default.
    if (!IsNumericText(half)) return kDefaultInterval;
    const double v = std::strtod(half.c_str(), nullptr);
    if (!std::isfinite(v)) return kDefaultInterval;
    // Example: "2.5" becomes 2 and "3.5" becomes 4. "-0.4" becomes -0, which passes the range
    // check and is returned as 0.
    const double whole = std::nearbyint(v);  // the default rounding sends halves to the even neighbour
    if (whole < 0 || whole > 32767) return kDefaultInterval;
    return static_cast<int>(whole);
}

// CR and LF are replaced one by one, so "a\r\nb" becomes "a  b" with two blanks.
std::string MessageFromAnswer(std::string_view answer) {
    std::string text;
    for (char c : answer) {
        if (c == ',')
            text += "，";
        else if (c == '\r' || c == '\n')
            text += ' ';
        else
            text += c;
    }
    // AsStored runs after the replacements, so the text is exactly what the file reads back; a
    // result that is empty even then is stored as the single blank for no message.
    text = AsStored(text);
    return text.empty() ? " " : text;
}

namespace {

std::string LowerCase(std::string_view path) {
    std::string lower(path);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool SoundType(std::string_view lower) { return EndsWith(lower, ".wav") || EndsWith(lower, ".mid"); }

}  // namespace

std::optional<std::string> SoundFromChoice(std::string_view path) {
    // Lowered before the extension test, so ".WAV" and ".Mid" count.
    std::string lower = LowerCase(path);
    if (!SoundType(lower)) return std::nullopt;
    // A path that the file would change, or too long to open, could not be played after the next start.
    if (AsStored(lower) != lower || ToAnsi(lower).size() > kMaxSoundBytes) return std::nullopt;
    return lower;
}

std::optional<std::string> SoundRefusal(std::string_view path) {
    const std::string lower = LowerCase(path);
    // Only a .wav or .mid that SoundFromChoice still refuses gets a reason. When no character
    // misfits, the path's length is the only cause left.
    if (!SoundType(lower) || SoundFromChoice(path)) return std::nullopt;
    const std::string misfits = AnsiMisfitLine(lower);
    return std::string(kSoundRefusedText) + "\r\n" + (misfits.empty() ? std::string(kSoundPathTooLongText) : misfits);
}

bool IsNoSound(std::string_view sound) {
    return sound.empty() || sound == " ";
}

}  // namespace mb::timer
