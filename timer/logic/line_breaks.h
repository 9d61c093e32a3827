#pragma once
// Where a line of Japanese text may be broken, as Japanese text is set (禁則): no line
// starts with closing marks, small kana or the long-vowel mark, none ends with an
// opening mark, and a run of Latin letters or digits stays whole.
#include <cstddef>
#include <string_view>

namespace mb::timer {

// The code point of the UTF-8 character at `at`, and its length in bytes.
char32_t CodePointAt(std::string_view text, size_t at, size_t& length);

bool MayNotStartLine(char32_t c);
bool MayNotEndLine(char32_t c);
// Letters and digits of Latin text, and the marks that hold such a run together
// (a URL, "7:30", "e-mail"): a break inside the run is the last resort.
bool JoinsLatinRun(char32_t c);

// True when a line may end just before the character at byte `at` of `text`
// (0 < at < size). A blank keeps to the end of its line and only a blank that ends a
// word is a break.
bool MayBreakBefore(std::string_view text, size_t at);

}  // namespace mb::timer
