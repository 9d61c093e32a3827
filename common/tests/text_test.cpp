/*
 * Tests the text conversions: UTF-8 to and from the ANSI code page (CP932) in both directions, the
 * list of characters that code page cannot hold, and UTF-8 to and from wide strings, with invalid
 * UTF-8 turned into replacement characters.
 */
#include "text/ansi.h"
#include "text/wide.h"

#include <gtest/gtest.h>

namespace mb {
namespace {

TEST(Text, AnsiRoundTripsJapaneseAsCp932) {
    struct { const char* utf8; const char* cp932; } cases[] = {
        {"abc", "abc"},
        {"日本語", "\x93\xFA\x96\x7B\x8C\xEA"},
        {"表ソ", "\x95\x5C\x83\x5C"},      // trail byte 0x5C, the backslash
        {"ｶﾅ", "\xB6\xC5"},                // half-width kana are single bytes
        {"　", "\x81\x40"},                 // ideographic space
    };
    for (const auto& c : cases) {
        // Each case is checked both ways, so a conversion that works in only one direction still
        // fails.
        EXPECT_EQ(ToAnsi(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(FromAnsi(c.cp932), c.utf8) << c.utf8;
    }
}

TEST(Text, MisfitsAreTheCharactersTheCodePageCannotHold) {
    struct { const char* name; const char* utf8; std::vector<std::string> misfits; } cases[] = {
        {"ascii", "07:00 dentist", {}},
        {"japanese", "歯医者　１５：００ ｶﾅ", {}},
        {"emoji", "誕生日🎂", {"🎂"}},
        {"outside the code page's kanji", "𠮷野家", {"𠮷"}},
        {"accented latin has no exact form", "café", {"é"}},
        {"each once, in the order met", "é🎂é🎂x", {"é", "🎂"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiMisfits(c.utf8), c.misfits) << c.name;
        EXPECT_EQ(AnsiHolds(c.utf8), c.misfits.empty()) << c.name;
    }
    EXPECT_EQ(AnsiMisfitLine("ok"), "");
    // Only the misfit part of the message is pinned down: the two characters in the order met,
    // joined by one space; the rest of the wording is left free.
    EXPECT_NE(AnsiMisfitLine("🎂と𠮷").find("🎂 𠮷"), std::string::npos);
}

TEST(Text, WideRoundTrips) {
    // The list includes a character outside the basic plane, which must survive the round trip
    // whatever the width of wchar_t.
    for (const char* s : {"", "abc", "Message from MBTimer", "確認", "𠮷野家", "\xE2\x82\xAC"}) {
        EXPECT_EQ(Narrow(Widen(s)), s);
    }
    EXPECT_EQ(Widen("確認"), std::wstring(L"\u78BA\u8A8D"));
}

TEST(Text, InvalidUtf8BecomesReplacement) {
    EXPECT_EQ(Narrow(Widen("a\xFF" "b")), "a\xEF\xBF\xBD" "b");
    // A three-byte sequence cut short after two bytes is expected to give two replacement
    // characters.
    EXPECT_EQ(Narrow(Widen("\xE3\x81")), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace mb
