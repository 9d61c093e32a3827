// The calendar's layout and colours on a picture whose text metrics are known:
// each character is size * 10 twips wide, every text size * 20 twips high.
#include "logic/cCaleSet.h"
#include "fake_picture.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <functional>
#include <optional>

namespace mb::schedit {
namespace {

using test::FakeControl;
using test::FakeHost;
using test::FakePicture;

// Colour is 0x00BBGGRR, so kRed is 0x0000FF and kBlue is 0xFF0000; kShadow is the default colour
// 6, the shadow colour.
constexpr Colour kBlack = Rgb(0, 0, 0), kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255);
constexpr Colour kMagenta = Rgb(255, 0, 255), kShadow = Rgb(192, 192, 192);

class CaleSetTest : public ::testing::Test {
protected:
    // host_ is declared before cale_, so it is built first and outlives it.
    CaleSetTest() : cale_(host_) {}

    // A picture of 600 x 400 pixels, and a grid area whose cells are 1000 twips square.
    void SetUpGrid() {
        // The picture comes first because setting it resets the area. At 15 twips per pixel the
        // picture is 9000 x 6000 twips, and 8000 / 8 and 7000 / 7 give cells of 1000.
        cale_.Picture(picture_);
        cale_.AreaLeft(0);
        cale_.AreaRight(8000);
        cale_.AreaTop(0);
        cale_.AreaBottom(7000);
    }

    void Draw(Date d) {
        // Afterwards only this draw's prints are looked at.
        picture_.prints.clear();
        cale_.Create(d);
    }

    // The last print of `text` that is not a shadow.
    std::optional<FakePicture::Drawn> Printed(const std::string& text) const {
        // The last match wins, so a text printed twice in one draw is judged by its final print.
        std::optional<FakePicture::Drawn> found;
        for (const auto& p : picture_.prints)
            if (p.text == text && p.colour != kShadow) found = p;
        return found;
    }

    // Day numbers are two characters wide; one-digit numbers get a leading blank, as in " 5".
    static std::string DayText(int c) { return c < 10 ? " " + std::to_string(c) : std::to_string(c); }

    Colour DayColour(int c) const {
        auto p = Printed(DayText(c));
        // 0xFFFFFFFF means not printed, since no Rgb value sets the top byte.
        return p ? p->colour : 0xFFFFFFFF;
    }

    int DayPrints() const {
        int n = 0;
        for (const auto& p : picture_.prints)
            if (p.colour != kShadow && p.text.size() == 2 && p.text[1] >= '0' && p.text[1] <= '9') ++n;
        return n;
    }

    FakeHost host_;
    FakePicture picture_{600, 400};
    cCaleSet cale_;
};

// ---- Layout ------------------------------------------------------------------

struct MonthCase {
    const char* name;
    Date first;
    int lead;  // empty cells before the 1st
    int days;
    int lastRow;  // week row of the last day, from 0
};

class MonthLayoutTest : public CaleSetTest, public ::testing::WithParamInterface<MonthCase> {};

// Columns are centred at AreaLeft + k * cellW (k = 1..7), week rows one cellH apart
// below the weekday row. With cells of 1000 twips the day font is 33.3 points, so
// a two-character day number is 667 twips square and half of it is 333.
TEST_P(MonthLayoutTest, DaysInTheirCells) {
    const MonthCase& c = GetParam();
    SetUpGrid();
    // All flags are '0', so only the weekday and holiday rules colour the days.
    cale_.Holydays(std::string(31, '0'));
    Draw(c.first);
    EXPECT_EQ(DayPrints(), c.days);
    auto expectAt = [&](int day, int column, int row) {
        const auto p = Printed(DayText(day));
        ASSERT_TRUE(p) << day;
        // Each number is placed at the cell centre minus half its size. The day font is 1000 / 30
        // points and a character is 333 twips wide, so day 1 in column 0 is printed at x = 667.
        EXPECT_EQ(p->x, 1000.0 * (column + 1) - 333) << day;
        EXPECT_EQ(p->y, 1000.0 * (row + 1) - 333) << day;
        EXPECT_EQ(cale_.DayPosX(day), p->x);
        EXPECT_EQ(cale_.DayPosY(day), p->y);
    };
    expectAt(1, c.lead, 0);
    // The last day sits in cell lead + days - 1: November 2025 gives cell 35, which is column 0 of
    // row 5.
    expectAt(c.days, (c.lead + c.days - 1) % 7, c.lastRow);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Months, MonthLayoutTest, ::testing::Values(
    MonthCase{"StartsOnSunday", {2026, 2, 1}, 0, 28, 3},
    MonthCase{"StartsOnSaturday", {2025, 11, 1}, 6, 30, 5},
    MonthCase{"ThirtyOneDaysFromFriday", {2026, 5, 1}, 5, 31, 5},
    MonthCase{"February2000", {2000, 2, 1}, 2, 29, 4}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// One month after 31 January is clamped to February's end: counting the days that
// way would draw January with 28.
TEST_F(CaleSetTest, LateDayStillDrawsTheWholeMonth) {
    SetUpGrid();
    Draw({2026, 1, 31});
    EXPECT_EQ(DayPrints(), 31);
}

TEST_F(CaleSetTest, WeekdayRowCentredOnTheAreaTopInItsColours) {
    SetUpGrid();
    Draw({2026, 5, 1});
    const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const Colour colours[] = {kRed, kBlack, kBlack, kBlack, kBlack, kBlack, kBlue};
    // Weekday font: 1000 / 45 points; "Sun" is 667 twips wide and 444 high.
    for (int i = 0; i < 7; ++i) {
        // The row is centred on AreaTop 0, so half of 444 lies above it and y = -222.
        const auto p = Printed(names[i]);
        ASSERT_TRUE(p) << names[i];
        EXPECT_EQ(p->colour, colours[i]) << names[i];
        EXPECT_EQ(p->x, 1000.0 * (i + 1) - 333) << names[i];
        EXPECT_EQ(p->y, -222) << names[i];
        EXPECT_NEAR(p->font.size, 1000.0 / 45, 1e-9);
        EXPECT_TRUE(p->font.underline);
    }
}

TEST_F(CaleSetTest, WeekdayNameStyles) {
    struct Case {
        int typeWeek;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {1, {" S ", " M ", " T ", " W ", " T ", " F ", " S "}},
        {2, {" 日", " 月", " 火", " 水", " 木", " 金", " 土"}},
        {0, {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
        {5, {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
    };
    SetUpGrid();
    for (const Case& c : cases) {
        // Style 1 gives padded letters and style 2 Japanese names, while both 0 and the unknown 5
        // give the English three-letter names; prints above y = 0 belong to this row.
        cale_.TypeWeek(c.typeWeek);
        Draw({2026, 5, 1});
        std::vector<std::string> drawn;
        for (const auto& p : picture_.prints)
            if (p.colour != kShadow && p.y < 0) drawn.push_back(p.text);
        EXPECT_EQ(drawn, c.names) << c.typeWeek;
    }
}

TEST_F(CaleSetTest, TitleInTheGridMovesTheGridOneRowDown) {
    cale_.Picture(picture_);
    cale_.AreaLeft(1500);
    cale_.AreaRight(9500);
    cale_.AreaTop(500);
    cale_.AreaBottom(7500);  // cellH = 7000 div 8 = 875
    cale_.YMFormat("_yyyy-mmmm");
    // Shadow offsets are 3 and 2 pixels, which is 45 and 30 twips. The day font is 875 / 30
    // points, so half a two-character number is 291 twips, and "Sun" at 875 / 45 points is 389
    // high, so half of it is 194.
    Draw({2026, 5, 1});
    std::vector<FakePicture::Drawn> titles;
    for (const auto& p : picture_.prints)
        if (p.text == "2026-5月") titles.push_back(p);
    // The title is printed twice: first as its shadow in colour 6, then in colour 0 at the area's
    // corner.
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].colour, kShadow);
    EXPECT_EQ(titles[0].x, 1545);
    EXPECT_EQ(titles[0].y, 530);
    EXPECT_EQ(titles[1].colour, Rgb(192, 0, 192));
    EXPECT_EQ(titles[1].x, 1500);
    EXPECT_EQ(titles[1].y, 500);
    EXPECT_NEAR(titles[1].font.size, 875.0 / 30, 1e-9);
    // Weekday row on 500 + 875; the 1st (a Friday) one row lower, in column 6.
    EXPECT_EQ(Printed("Sun")->y, 1375 - 194);
    EXPECT_EQ(Printed(" 1")->x, 1500 + 6 * 1000 - 291);
    EXPECT_EQ(Printed(" 1")->y, 1375 + 875 - 291);
}

TEST_F(CaleSetTest, TitleHeaderAndShadowsInTheirPlaces) {
    SetUpGrid();
    cale_.Header("見出し");
    cale_.Shade(1, false);
    Draw({2026, 5, 1});
    // The default shadows of 3 x 2 pixels put the title's shadow at 45, 30 twips; fonts 0 to 3
    // default to 18-point bold.
    ASSERT_GE(picture_.prints.size(), 3u);
    const auto& shadow = picture_.prints[0];
    const auto& title = picture_.prints[1];
    EXPECT_EQ(shadow.text, "2026-5月");
    EXPECT_EQ(shadow.colour, kShadow);
    EXPECT_EQ(shadow.x, 45);
    EXPECT_EQ(shadow.y, 30);
    EXPECT_EQ(title.text, "2026-5月");
    EXPECT_EQ(title.colour, Rgb(192, 0, 192));
    EXPECT_EQ(title.x, 0);
    EXPECT_EQ(title.y, 0);
    EXPECT_EQ(title.font.name, "ＭＳ Ｐゴシック");
    EXPECT_TRUE(title.font.bold);
    EXPECT_EQ(title.font.size, 18);
    const auto& header = picture_.prints[2];  // its shadow is off
    EXPECT_EQ(header.text, "見出し");
    EXPECT_EQ(header.colour, Rgb(0, 0, 192));
    EXPECT_EQ(header.y, 1500);  // picture height 6000 twips div 4
}

TEST_F(CaleSetTest, BigDayIsEnlargedAndTheOthersAreNot) {
    SetUpGrid();
    // Big enlarges only the shown day, by 1.7: day 15 is printed at 56.7 points, while 14 and 16
    // stay at 33.3.
    cale_.Big(true);
    Draw({2026, 5, 15});
    const double dayFont = 1000.0 / 30;
    EXPECT_NEAR(Printed("15")->font.size, 1.7 * dayFont, 1e-9);
    EXPECT_NEAR(Printed("14")->font.size, dayFont, 1e-9);
    EXPECT_NEAR(Printed("16")->font.size, dayFont, 1e-9);
    cale_.Big(false);
    Draw({2026, 5, 15});
    EXPECT_NEAR(Printed("15")->font.size, dayFont, 1e-9);
}

// ---- Colours -----------------------------------------------------------------

struct ColourCase {
    const char* name;
    const char* flags;                         // written to Holydays
    std::vector<std::pair<int, Colour>> days;  // day of February 2000 and its colour
};

class DayColourTest : public CaleSetTest, public ::testing::WithParamInterface<ColourCase> {};

// Day 2 is flagged magenta while day 9, also a Wednesday, stays black, so flags apply per day; the
// 11th is magenta even with flag '0', and weekends take red and blue. A blank left by padding
// marks a day just as '1' does.
TEST_P(DayColourTest, February2000) {
    SetUpGrid();
    cale_.Holydays(GetParam().flags);
    Draw({2000, 2, 1});
    // A day that was not printed fails against the 0xFFFFFFFF sentinel.
    for (const auto& [day, colour] : GetParam().days) EXPECT_EQ(DayColour(day), colour) << "day " << day;
}

// 2000-02-01 Tuesday; 2 and 9 Wednesdays; 5 Saturday; 6 Sunday; 11 建国記念の日 (Friday).
const std::string kFlag2 = "01" + std::string(29, '0');
// clang-format off
INSTANTIATE_TEST_SUITE_P(Flags, DayColourTest, ::testing::Values(
    ColourCase{"ByWeekdayRulesAndFlag", kFlag2.c_str(),
               {{1, kBlack}, {2, kMagenta}, {9, kBlack}, {5, kBlue}, {6, kRed}, {11, kMagenta}}},
    ColourCase{"ShortFlagsArePaddedWithBlanks", "0",
               {{1, kBlack}, {2, kMagenta}, {5, kMagenta}, {6, kMagenta}, {29, kMagenta}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(CaleSetTest, UnsetFlagsMarkEveryDay) {
    SetUpGrid();
    // Holydays defaults to 31 NUL characters, and each of them marks its day.
    Draw({2000, 2, 1});
    for (int day = 1; day <= 29; ++day) EXPECT_EQ(DayColour(day), kMagenta) << day;
}

TEST_F(CaleSetTest, ColoursAndShadowsCanBeChanged) {
    SetUpGrid();
    cale_.Holydays(std::string(31, '0'));
    // Colour index 3 is the plain day colour, and shade slot 3 is the day numbers' shadow.
    cale_.Color(3, Rgb(1, 2, 3));
    cale_.Shade(3, false);
    Draw({2000, 2, 1});
    EXPECT_EQ(DayColour(1), Rgb(1, 2, 3));
    for (const auto& p : picture_.prints) EXPECT_FALSE(p.colour == kShadow && p.text == " 1");
}

// ---- Messages and redrawing ----------------------------------------------------

TEST_F(CaleSetTest, MessageLinesStackAndStartLowerNextTime) {
    SetUpGrid();
    cale_.Message(0, "a");
    cale_.Message(1, "b");
    cale_.Message(2, "c");
    cale_.Message(1, "B");
    // NextMessage is one past the slot written last, here slot 1; only slots below it are drawn,
    // so "c" in slot 2 is not.
    EXPECT_EQ(cale_.NextMessage(), 2);
    Draw({2026, 5, 1});
    // Font 2 is 18 points: lines are 360 twips high; the first starts at 1500 + 300.
    EXPECT_EQ(Printed("a")->y, 1800);
    EXPECT_EQ(Printed("B")->y, 2160);
    EXPECT_FALSE(Printed("b"));
    EXPECT_FALSE(Printed("c"));
    EXPECT_EQ(Printed("a")->colour, Rgb(0, 128, 0));
    Draw({});
    // Each draw starts the messages lower by the lines drawn before: 1800 + 2 x 360 = 2520.
    // PosY(2) then holds 2520 + 720 = 3240 twips as 216 pixels.
    EXPECT_EQ(Printed("a")->y, 2520);
    EXPECT_EQ(cale_.PosY(2), 3240 / 15);
}

TEST_F(CaleSetTest, CreateSetsTheMonthOnlyForDaysAfter1990) {
    SetUpGrid();
    Draw({2026, 2, 1});
    const std::vector<FakePicture::Drawn> february = picture_.prints;
    // An empty date redraws the month already shown. 1990-01-01 also only redraws and keeps
    // DefDay, while 1990-01-02 is accepted.
    Draw({});
    EXPECT_EQ(picture_.prints.size(), february.size());
    EXPECT_EQ(cale_.DefDay(), (Date{2026, 2, 1}));
    Draw({1990, 1, 1});
    EXPECT_EQ(cale_.DefDay(), (Date{2026, 2, 1}));
    Draw({1990, 1, 2});
    EXPECT_EQ(cale_.DefDay(), (Date{1990, 1, 2}));
    EXPECT_EQ(DayPrints(), 31);
}

// An impossible day is refused before anything is kept or drawn; the month shown
// before still redraws.
TEST_F(CaleSetTest, ImpossibleDayIsRefusedAndTheShownMonthStays) {
    SetUpGrid();
    Draw({2026, 2, 1});
    const std::vector<FakePicture::Drawn> february = picture_.prints;
    // These are 30 February, 29 February in a non-leap year, month 13 and day 0.
    for (const Date bad : {Date{2026, 2, 30}, Date{2025, 2, 29}, Date{2026, 13, 1}, Date{2026, 4, 0}}) {
        picture_.prints.clear();
        EXPECT_THROW(cale_.Create(bad), std::invalid_argument) << IsoText(bad);
        EXPECT_TRUE(picture_.prints.empty()) << IsoText(bad);
        EXPECT_THROW(cale_.DefDay(bad), std::invalid_argument) << IsoText(bad);
        EXPECT_EQ(cale_.DefDay(), (Date{2026, 2, 1})) << IsoText(bad);
        Draw({});
        EXPECT_EQ(picture_.prints.size(), february.size()) << IsoText(bad);
    }
    // For Create an empty date is a redraw request, but DefDay refuses it.
    EXPECT_THROW(cale_.DefDay({}), std::invalid_argument);
    EXPECT_EQ(cale_.DefDay(), (Date{2026, 2, 1}));
}

// Days 29 to 31 keep the positions of an earlier, longer month.
TEST_F(CaleSetTest, MissingDaysKeepEarlierPositions) {
    SetUpGrid();
    Draw({2026, 5, 1});
    // February has no 31st, so the stored position is still May's.
    const float x31 = cale_.DayPosX(31), y31 = cale_.DayPosY(31);
    Draw({2026, 2, 1});
    EXPECT_EQ(cale_.DayPosX(31), x31);
    EXPECT_EQ(cale_.DayPosY(31), y31);
}

// ---- Properties, picture and errors --------------------------------------------

TEST_F(CaleSetTest, DefaultsBeforeAnyPicture) {
    EXPECT_EQ(cale_.DefDay(), host_.today);
    EXPECT_FALSE(cale_.Big());
    EXPECT_EQ(cale_.Holydays(), std::string(31, '\0'));
    EXPECT_EQ(cale_.NextMessage(), 0);
    EXPECT_EQ(cale_.AreaRight(), 0);
    EXPECT_EQ(cale_.PosY(1), 0);
    const Colour colours[] = {Rgb(192, 0, 192), Rgb(0, 0, 192), Rgb(0, 128, 0), kBlack, kRed, kBlue, kShadow, kMagenta};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(cale_.Color(i), colours[i]) << i;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(cale_.Shade(i));
        EXPECT_EQ(cale_.ShadeXY(i, 0), 3);
        EXPECT_EQ(cale_.ShadeXY(i, 1), 2);
        EXPECT_EQ(cale_.Font(i)->name, "ＭＳ Ｐゴシック");
        EXPECT_EQ(cale_.Font(i)->size, 18);
        EXPECT_TRUE(cale_.Font(i)->bold);
        EXPECT_EQ(cale_.Font(i)->underline, i == 3);
    }
    // Create throws logic_error when no picture has been set.
    EXPECT_THROW(cale_.Create({2026, 5, 1}), std::logic_error);
}

TEST_F(CaleSetTest, SettingThePictureResetsTheLayout) {
    // Fonts are shared objects, so these writes change the calendar's own font 0.
    cale_.Font(0)->size = 30;
    cale_.Font(0)->italic = true;
    cale_.Color(7, 0);
    cale_.ShadeXY(2, 1, 9);
    cale_.Message(3, "x");
    cale_.Holydays("1");
    cale_.Picture(picture_);
    // Picture derives the area from the 9000 x 6000 twip picture: from half the width to the full
    // width, and from half the height to the full height. PosY defaults to 100 and 120 pixels.
    // Fonts, colours and shadow offsets go back to their defaults; the flags and NextMessage stay,
    // but the message in slot 3 is not drawn.
    EXPECT_EQ(cale_.AreaLeft(), 4500);
    EXPECT_EQ(cale_.AreaRight(), 9000);
    EXPECT_EQ(cale_.AreaTop(), 3000);
    EXPECT_EQ(cale_.AreaBottom(), 6000);
    EXPECT_EQ(cale_.PosY(1), 100);
    EXPECT_EQ(cale_.PosY(2), 120);
    EXPECT_EQ(cale_.Font(0)->size, 18);
    EXPECT_FALSE(cale_.Font(0)->italic);
    EXPECT_EQ(cale_.Color(7), kMagenta);
    EXPECT_EQ(cale_.ShadeXY(2, 1), 2);
    EXPECT_EQ(cale_.NextMessage(), 4);
    EXPECT_EQ(cale_.Holydays()[0], '1');
    Draw({2026, 5, 1});
    EXPECT_FALSE(Printed("x"));
}

TEST_F(CaleSetTest, NotAPictureBoxIsReportedAndIgnored) {
    SetUpGrid();
    FakeControl list("ListBox");
    cale_.Picture(list);
    // The host records the box as title|text, and the old picture and area stay.
    EXPECT_EQ(host_.boxes, std::vector<std::string>{"CaleSet Error|PictureBoxでありません。(ListBox)"});
    EXPECT_EQ(cale_.Picture(), &picture_);
    EXPECT_EQ(cale_.AreaRight(), 8000);
}

TEST_F(CaleSetTest, PixelsInTwipsOut) {
    cale_.ShadeXY(1, 0, 4);
    EXPECT_EQ(cale_.ShadeXY(1, 0), 4);
    cale_.PosX(0, 300);
    // ShadeXY is in pixels. PosX takes twips and returns pixels: 300 / 15 = 20, and 307.5 gives
    // 20.5, which comes back as 20.
    EXPECT_EQ(cale_.PosX(0), 20);
    cale_.PosX(0, 307.5);
    EXPECT_EQ(cale_.PosX(0), 20);
}

TEST_F(CaleSetTest, HolydaysAreExactly31Characters) {
    cale_.Holydays("01");
    // Short text is padded with blanks to 31 characters, and long text is cut at 31.
    EXPECT_EQ(cale_.Holydays(), "01" + std::string(29, ' '));
    cale_.Holydays(std::string(31, '0') + "11");
    EXPECT_EQ(cale_.Holydays(), std::string(31, '0'));
}

TEST_F(CaleSetTest, IndexOutOfRangeStoresNothing) {
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"DayPosX(0)", [&] { cale_.DayPosX(0); }},
        {"DayPosY(32)", [&] { cale_.DayPosY(32); }},
        {"PosX(3)", [&] { cale_.PosX(3); }},
        {"PosY(-1, v)", [&] { cale_.PosY(-1, 5); }},
        {"Shade(4)", [&] { cale_.Shade(4, false); }},
        {"ShadeXY(4, 0)", [&] { cale_.ShadeXY(4, 0, 1); }},
        {"ShadeXY(0, 2)", [&] { cale_.ShadeXY(0, 2); }},
        {"Font(4)", [&] { cale_.Font(4); }},
        {"Color(8, v)", [&] { cale_.Color(8, 1); }},
        {"Color(-1)", [&] { cale_.Color(-1); }},
        {"Message(-1, v)", [&] { cale_.Message(-1, "x"); }},
    };
    // Each out-of-range index throws out_of_range, and the checks below show that nothing was
    // stored.
    for (const auto& [name, call] : calls) EXPECT_THROW(call(), std::out_of_range) << name;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(cale_.Shade(i));
    EXPECT_EQ(cale_.Color(7), kMagenta);
    EXPECT_EQ(cale_.NextMessage(), 0);
}

TEST_F(CaleSetTest, EmptyFontSlotGetsADefaultFont) {
    // A null slot is refilled on read with a new default spec whose empty face means the system
    // default; later reads return that same object.
    cale_.Font(2, nullptr);
    const FontObject f = cale_.Font(2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name, "");
    EXPECT_EQ(cale_.Font(2), f);
}

// ---- Day marks ---------------------------------------------------------------------

// May 2026 begins on a Friday: day d sits in cell d + 4 of the grid, its cell 1000
// twips (66.7 pixels) square and centred on (1000 (col + 1), 1000 (row + 1)).
struct CellPx {
    int l, t, r, b;  // picture pixels, right and bottom excluded
};
// Day 20 is cell 24, in column 3 and row 3: its edges are at 3500 and 4500 twips, which is pixels
// 233 to 300.
CellPx CellOfMay2026(int day) {
    const int cell = day + 4, col = cell % 7, row = cell / 7;
    auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
    return {px(1000 * col + 500), px(1000 * row + 500), px(1000 * col + 1500), px(1000 * row + 1500)};
}

// Image pixels hold blue in the low byte, so 0xFF8000 is red 255, green 128, blue 0.
constexpr std::uint32_t kWhitePx = 0xFFFFFF, kNotePx = 0xFF8000;  // pixels: red in the high byte
constexpr std::uint32_t kTodayGroundPx = 0xFFF4B0, kTodayEdgePx = 0xE0A000;

// A corner mark on each day with notes, today's cell on its ground: drawn before the
// day numbers, which lie over them in their own colours.
TEST_F(CaleSetTest, NotesAndTodayAreMarkedUnderTheDayNumbers) {
    SetUpGrid();
    picture_.Fill(kWhitePx);
    cale_.Holydays(std::string(31, '0'));
    std::bitset<31> notes;
    for (int day : {4, 10, 20, 30}) notes.set(static_cast<std::size_t>(day - 1));  // みどりの日, a Sunday, today
    cale_.NoteDays(notes);
    cale_.MarkToday(true);
    Draw({2026, 5, 1});

    EXPECT_EQ(DayColour(4), kMagenta);
    EXPECT_EQ(DayColour(10), kRed);
    EXPECT_EQ(DayColour(20), kBlack);
    // All marks go out in one WriteImage, and printsAtWrite shows that it came before the first
    // day number was printed.
    ASSERT_EQ(picture_.writes, 1);
    std::size_t firstDay = picture_.prints.size();
    for (std::size_t i = 0; i < picture_.prints.size(); ++i)
        if (picture_.prints[i].text == " 1") firstDay = std::min(firstDay, i);
    EXPECT_LE(picture_.printsAtWrite[0], firstDay) << "the marks go under the numbers";

    // A quarter of the cell, a twentieth of it away from its top and right edges, in
    // the top right quarter: nothing of it elsewhere in the cell.
    const int leg = 16, in = 3;
    for (int day = 1; day <= 30; ++day) {  // the 31st's row lies below the picture
        const CellPx c = CellOfMay2026(day);
        const int r = c.r - in, t = c.t + in;  // the mark's corner: right excluded
        const bool marked = notes[static_cast<std::size_t>(day - 1)];
        int inCell = 0, inCorner = 0;
        for (int y = c.t; y < c.b; ++y)
            for (int x = c.l; x < c.r; ++x)
                if (picture_.Pixel(x, y) == kNotePx) {
                    ++inCell;
                    inCorner += x >= (c.l + c.r) / 2 && y < (c.t + c.b) / 2;
                }
        EXPECT_EQ(inCell, marked ? leg * (leg + 1) / 2 : 0) << day;
        EXPECT_EQ(inCorner, inCell) << day;
        if (!marked) continue;
        // The right angle sits at the top right; on the triangle's lowest row only the rightmost
        // pixel belongs to it.
        EXPECT_EQ(picture_.Pixel(r - 1, t), kNotePx) << day;
        EXPECT_EQ(picture_.Pixel(r - leg, t), kNotePx) << day;
        EXPECT_EQ(picture_.Pixel(r - 1, t + leg - 1), kNotePx) << day;
        EXPECT_NE(picture_.Pixel(r - 2, t + leg - 1), kNotePx) << "a triangle, not a square: " << day;
    }

    const CellPx today = CellOfMay2026(20);
    // Today's cell has a one-pixel edge on its border and the ground colour inside, with nothing
    // drawn outside it; day 19 keeps the white fill.
    EXPECT_EQ(picture_.Pixel(today.l, today.t + 30), kTodayEdgePx);
    EXPECT_EQ(picture_.Pixel(today.r - 1, today.b - 1), kTodayEdgePx);
    EXPECT_EQ(picture_.Pixel(today.l + 1, today.t + 30), kTodayGroundPx);
    EXPECT_EQ(picture_.Pixel((today.l + today.r) / 2, (today.t + today.b) / 2), kTodayGroundPx);
    EXPECT_EQ(picture_.Pixel(today.l - 1, today.t + 30), kWhitePx);
    EXPECT_EQ(picture_.Pixel(today.r, today.t + 30), kWhitePx);
    const CellPx other = CellOfMay2026(19);
    EXPECT_EQ(picture_.Pixel((other.l + other.r) / 2, (other.t + other.b) / 2), kWhitePx);
}

// Unless asked for, no mark is drawn: the picture is not even read.
TEST_F(CaleSetTest, NoMarksUnlessAskedForOrTodayIsInTheMonth) {
    // No mark applies in any of these cases, so nothing is written, yet every day is still
    // printed: June has no 31st, and a failed read drops only the marks.
    SetUpGrid();
    struct {
        const char* name;
        bool today;
        std::bitset<31> notes;
        Date month;
        bool failRead;
    } cases[] = {
        {"neither", false, {}, {2026, 5, 1}, false},
        {"today elsewhere", true, {}, {2026, 6, 1}, false},
        {"today a year on", true, {}, {2027, 5, 1}, false},
        {"notes on days the month lacks", false, std::bitset<31>().set(30), {2026, 6, 1}, false},
        {"a picture that cannot be read", true, std::bitset<31>().set(0), {2026, 5, 1}, true},
    };
    for (const auto& c : cases) {
        picture_.writes = 0;
        picture_.failRead = c.failRead;
        cale_.MarkToday(c.today);
        cale_.NoteDays(c.notes);
        Draw(c.month);
        EXPECT_EQ(picture_.writes, 0) << c.name;
        EXPECT_EQ(DayPrints(), DaysInMonth(c.month.year, c.month.month)) << c.name;
    }
}

// ---- Frame -----------------------------------------------------------------------

TEST_F(CaleSetTest, MejiGroovesTheAreaExceptOnThePreview) {
    auto framed = [&](const char* name, int p6) {
        FakePicture picture(600, 400, name);
        picture.Fill(0x00808080);
        cale_.Picture(picture);
        cale_.Meji(200, 380, 300, 580, 150, p6);
        return picture.Image();
    };
    // A preview named picCalePrev draws the same image as p6 = 0: only the outer frame.
    const auto outerOnly = framed("picCalendar", 0);
    EXPECT_EQ(framed("picCalePrev", 1), outerOnly);
    const auto grooved = framed("picCalendar", 1);
    EXPECT_NE(grooved, outerOnly);
    // The groove starts 10 pixels left of p3 and 10 above p1 less 150 twips (10
    // pixels): grid row 180, picture row 179.
    auto at = [&](const std::vector<std::uint32_t>& image, int x, int t) { return image[(399 - t) * 600 + x]; };
    EXPECT_EQ(at(outerOnly, 400, 179), 0x00808080u);
    EXPECT_EQ(at(grooved, 400, 178), 0x00808080u);
    EXPECT_NE(at(grooved, 400, 179), 0x00808080u);
    EXPECT_NE(at(grooved, 290, 300), 0x00808080u);
}

}  // namespace
}  // namespace mb::schedit
