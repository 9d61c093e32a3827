#include "line_breaks.h"

#include <algorithm>

namespace mb::timer {
namespace {

// Closing brackets and quotes, stops and commas, small kana, iteration and long-vowel
// marks: full-width, half-width and ASCII.
constexpr std::u32string_view kNoLineStart =
    U"、。，．・：；？！゛゜ヽヾゝゞ々〻ー‐゠–〜～"
    U"）］｝」』】〕〉》〙〗〟’”｠»"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ"
    U")]},.!?:;%";
constexpr std::u32string_view kNoLineEnd = U"（［｛「『【〔〈《〘〖〝‘“｟«｢([{";

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// The start of the character that ends just before byte `at`.
size_t PreviousStart(std::string_view text, size_t at) {
    size_t start = at - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return start;
}

}  // namespace

char32_t CodePointAt(std::string_view text, size_t at, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    length = std::min(n, text.size() - at);
    if (n == 1 || length < n) return lead;
    char32_t c = lead & (0x3F >> (n - 1));
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return c;
}

bool MayNotStartLine(char32_t c) { return kNoLineStart.find(c) != std::u32string_view::npos; }
bool MayNotEndLine(char32_t c) { return kNoLineEnd.find(c) != std::u32string_view::npos; }

bool JoinsLatinRun(char32_t c) {
    if (c < 0x80) return c > U' ' && c != 0x7F;
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);  // accented Latin letters
}

bool MayBreakBefore(std::string_view text, size_t at) {
    size_t length = 0;
    const size_t previousAt = PreviousStart(text, at);
    const char32_t before = CodePointAt(text, previousAt, length);
    const char32_t after = CodePointAt(text, at, length);
    if (IsBlank(after)) return false;
    if (IsBlank(before)) {
        for (size_t i = 0; i < previousAt; i += length)
            if (!IsBlank(CodePointAt(text, i, length))) return true;
        return false;  // leading blanks are an indent, not a word's end
    }
    if (JoinsLatinRun(before) && JoinsLatinRun(after)) return false;
    return !MayNotStartLine(after) && !MayNotEndLine(before);
}

}  // namespace mb::timer
