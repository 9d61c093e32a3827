/*
 * Checks four things: how a message window's place is worked out from two saved twip strings and
 * the screen, how its text is wrapped into lines under a supplied width measure, which monitor's
 * work area a window belongs to, and how positions are saved as text. PlaceMessage turns saved
 * twips into pixels at the screen's twips per pixel. It centres a coordinate that is unreadable or
 * too large, and it centres both coordinates when the window would lie on no monitor. Each wrap
 * case also checks that joining the lines gives back the text without its line breaks.
 */
#include "logic/message_geometry.h"

#include <gtest/gtest.h>

namespace mb::timer {
namespace {

// With kRight beside it, the strip from x 1280 to 2560 and y 768 to 1024 lies on no monitor.
const PixelRect kPrimary{0, 0, 1280, 1024};
const PixelRect kRight{1280, 0, 2560, 768};  // shorter: a gap below it

// x and y are the saved strings as read back, non-negative ones with the leading blank that
// FormatPosition writes; expected is the window's top-left corner in pixels.
struct PlaceCase {
    const char* name;
    const char* x;
    const char* y;
    std::vector<PixelRect> monitors;
    PixelPoint expected;
};

// A window of 301 x 87 pixels at 15 twips per pixel; centred it stands at
// (19200 - 4515) \ 2 = 7342 twips = 489 px and (15360 - 1305) \ 2 = 7027 twips = 468 px.
const PlaceCase kCases[] = {
    {"NothingSavedIsCentred", "", "", {kPrimary}, {489, 468}},
    {"SavedPlace", " 1500", " 2250", {kPrimary}, {100, 150}},
    {"LeftEdgeZero", " 0", " 600", {kPrimary}, {0, 40}},
    {"PartlyOffScreenStays", "-300", "-150", {kPrimary}, {-20, -10}},
    {"OneCoordinateNotANumber", "abc", " 2250", {kPrimary}, {489, 150}},
    {"RoundedToWholeTwipsThenPixels", "4537", "1500.5", {kPrimary}, {302, 100}},
    {"HugeNumberIsCentred", "1e300", " 2250", {kPrimary}, {489, 150}},
    {"WhollyLeftOfTheScreenIsCentred", "-4515", " 2250", {kPrimary}, {489, 468}},
    {"JustTouchingStays", "-4500", " 2250", {kPrimary}, {-300, 150}},
    {"BeyondTheRightEdgeIsCentred", " 19200", " 2250", {kPrimary}, {489, 468}},
    {"OnASecondMonitorStays", " 30000", " 2250", {kPrimary, kRight}, {2000, 150}},
    {"SecondMonitorRemovedIsCentred", " 30000", " 2250", {kPrimary}, {489, 468}},
    {"InTheGapBesideAShorterMonitorIsCentred", " 22500", " 13500", {kPrimary, kRight}, {489, 468}},
};

class Place : public ::testing::TestWithParam<PlaceCase> {};

// At 15 twips per pixel " 1500" gives 100 px. "-4500" gives -300, so the 301-pixel window still
// covers column 0 and stays, while "-4515" gives -301, leaves it on no monitor and centres both
// coordinates. " 22500", " 13500" gives (1500, 900): right of the primary and below kRight.
TEST_P(Place, Message) {
    Screen screen{96, 96, 15, 15, kPrimary, GetParam().monitors, GetParam().monitors};
    EXPECT_EQ(PlaceMessage(GetParam().x, GetParam().y, 301, 87, screen), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Place, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Place, OtherResolution) {
    Screen screen = ScreenFrom(800, 600, 120, 120);
    // (9600 - 2400) \ 2 = 3600 twips = 300 px; (7200 - 1200) \ 2 = 3000 = 250 px
    EXPECT_EQ(PlaceMessage("", "", 200, 100, screen), (PixelPoint{300, 250}));
    // At 120 dots per inch there are 1440 / 120 = 12 twips per pixel, so " 1200" is 100 px and "
    // 2400" is 200 px.
    EXPECT_EQ(PlaceMessage(" 1200", " 2400", 200, 100, screen), (PixelPoint{100, 200}));
}

// Every character 10 pixels wide: the lines can be checked by eye.
int TenPerCharacter(std::string_view line) {
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "あ", three bytes long,
    // counts once and measures 10.
    int n = 0;
    for (unsigned char c : line) n += (c & 0xC0) != 0x80;
    return n * 10;
}

struct WrapCase {
    const char* name;
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
};

// In "one two three" at 80 px, the first line "one two " is exactly 8 characters with its blank
// kept. In "あいうえ。かき" at 40 px, "。" may not begin a line, so "え" moves down with it and the first
// line holds 3 characters.
const WrapCase kWraps[] = {
    {"FitsOnOneLine", "    Wake up    ", 150, {"    Wake up    "}},
    {"ExactlyAsWideAsAllowed", "abcde", 50, {"abcde"}},
    {"BrokenAfterTheLastBlankThatFits", "one two three", 80, {"one two ", "three"}},
    {"NoBlankBrokenBetweenCharacters", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
    {"JapaneseWithoutBlanks", "あいうえおかきくけこ", 30, {"あいう", "えおか", "きくけ", "こ"}},
    {"NarrowerThanOneCharacterStillShowsEach", "ab", 5, {"a", "b"}},
    {"LeadingBlanksAreNoBreak", "    abcdefgh", 60, {"    ab", "cdefgh"}},
    {"EmptyText", "", 100, {""}},
    {"LineBreaksEndLines", "    a    \r\n    bb    \nc", 150, {"    a    ", "    bb    ", "c"}},
    // Japanese line-break rules.
    {"StopAtLineStartTakesTheCharacterBeforeDown", "あいうえ。かき", 40, {"あいう", "え。かき"}},
    {"CommaAndClosingBracketStayBehind", "あいう」、かき", 30, {"あい", "う」、", "かき"}},
    {"SmallKanaAndLongVowelNeverStartALine", "あいうっきーく", 30, {"あい", "うっ", "きーく"}},
    {"OpeningBracketAtLineEndMovesDown", "あいう「えお」", 40, {"あいう", "「えお」"}},
    {"HalfWidthKanaFollowTheSameRules", "ｱｲｳｴｰｵ", 40, {"ｱｲｳ", "ｴｰｵ"}},
    {"LatinRunMovesWholeToTheNextLine", "会議はzoom9で", 60, {"会議は", "zoom9で"}},
    {"UrlWhole", "詳細 https://ex.jp/a 参照", 160, {"詳細 ", "https://ex.jp/a ", "参照"}},
    {"UrlWiderThanTheLineIsBroken", "see https://example.jp/path", 100,
     {"see ", "https://ex", "ample.jp/p", "ath"}},
    {"OneCharacterPerLineShowsEveryCharacter", "あ。「い", 10, {"あ", "。", "「", "い"}},
    {"FullWidthBlankEndsAWord", "朝会　9:30開始", 50, {"朝会　", "9:30開", "始"}},
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

// Blanks stay at line ends and line breaks are dropped, so the joined lines must equal the text
// with only its \r and \n removed.
TEST_P(Wrap, Lines) {
    const auto lines = WrapMessage(GetParam().text, GetParam().maxWidth, TenPerCharacter);
    EXPECT_EQ(lines, GetParam().lines);
    std::string whole, text = GetParam().text;
    for (const auto& l : lines) whole += l;
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    EXPECT_EQ(whole, text) << "nothing lost";
}

INSTANTIATE_TEST_SUITE_P(Cases, Wrap, ::testing::ValuesIn(kWraps),
                         [](const auto& info) { return std::string(info.param.name); });

// 1500 characters of 10 px at 1200 px a line fit 120 per line: 12 full lines and a 13th of 60.
TEST(Wrap, LongJapaneseMessageKeepsEveryCharacter) {
    std::string text;
    for (int i = 0; i < 1500; ++i) text += "日";
    const auto lines = WrapMessage(text, 1200, TenPerCharacter);
    ASSERT_EQ(lines.size(), 13u);
    for (const auto& l : lines) EXPECT_LE(TenPerCharacter(l), 1200);
}

// The window {1200, 0, 1500, 100} has 80 px on the primary and 220 on kRight, so kRight's entry in
// the Screen's work-area list wins; a window on no monitor gets the primary's work area.
TEST(WorkArea, OfTheMonitorHoldingMostOfTheWindow) {
    Screen s{96, 96, 15, 15, kPrimary, {kPrimary, kRight}, {{0, 0, 1280, 984}, {1280, 0, 2560, 740}}};
    EXPECT_EQ(WorkAreaOf({1200, 0, 1500, 100}, s), (PixelRect{1280, 0, 2560, 740}));
    EXPECT_EQ(WorkAreaOf({100, 100, 200, 200}, s), (PixelRect{0, 0, 1280, 984}));
    EXPECT_EQ(WorkAreaOf({-900, -900, -800, -800}, s), (PixelRect{0, 0, 1280, 984})) << "off every monitor";
}

// A 1280 by 300 window at {100, 900} can have x at most 1280 - 1280 = 0 and y at most 984 - 300 =
// 684.
TEST(WorkArea, WindowMovedInside) {
    const PixelRect work{0, 0, 1280, 984};
    EXPECT_EQ(Inside({-20, -10}, 1280, 300, work), (PixelPoint{0, 0}));
    EXPECT_EQ(Inside({100, 900}, 1280, 300, work), (PixelPoint{0, 684}));
    EXPECT_EQ(Inside({0, 100}, 1280, 300, work), (PixelPoint{0, 100}));
}

// Non-negative positions get a leading blank and negatives their minus sign, as in the saved
// strings of kCases; converting pixels to twips and back at 15 twips per pixel must return the
// same pixel, negatives included.
TEST(Position, SavedTextAndRoundTrip) {
    EXPECT_EQ(FormatPosition(4530), " 4530");
    EXPECT_EQ(FormatPosition(0), " 0");
    EXPECT_EQ(FormatPosition(-30), "-30");
    for (int px : {-700, -1, 0, 1, 302, 2559}) EXPECT_EQ(TwipsToPixels(PixelsToTwips(px, 15), 15), px);
}

}  // namespace
}  // namespace mb::timer
