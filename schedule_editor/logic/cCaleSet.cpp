/*
 * Draws one month of a calendar into a picture box, in twips. The constructor caches the host's
 * twips per pixel and today. Picture resets the layout to the picture's size, and Create checks
 * the day and runs PaintMonth. PaintMonth prints the title, header, messages and weekday row, then
 * has PaintDayMarks paint pixels under the day cells before it prints the day numbers, so the
 * numbers stay on top. Each number's position is kept for DayPosX/DayPosY. Meji shades bevelled
 * frames through ShadeFrame, and every indexed accessor goes through Check before touching state.
 */
#include "logic/cCaleSet.h"

#include "logic/GetVersion.h"
#include "calendar_logic/mHolyday.h"

#include <algorithm>
#include <stdexcept>

namespace mb::schedit {
namespace {

// ColourIndex indexes colours_ and Color (0..7), and kShadow is the one colour every shadow is
// printed in; TextKind indexes fonts_, shade_ and shadeOffset_, and its first three also index
// pos_.
enum ColourIndex { kTitle, kHeader, kMessages, kWeekday, kSunday, kSaturday, kShadow, kHoliday };
enum TextKind { kTitleText, kHeaderText, kMessageText, kGridText };

// One entry per ColourIndex in that order, copied back whenever DefaultFontsColoursShades runs.
constexpr std::array<Colour, 8> kDefaultColours = {Rgb(192, 0, 192),   Rgb(0, 0, 192),  Rgb(0, 128, 0),
                                                   Rgb(0, 0, 0),       Rgb(255, 0, 0),  Rgb(0, 0, 255),
                                                   Rgb(192, 192, 192), Rgb(255, 0, 255)};

// The day marks keep clear of the grid's colours and the chosen day's green ring.
constexpr Colour kNoteMark = Rgb(255, 128, 0);
// Ground and edge colours of today's cell in PaintDayMarks.
constexpr Colour kTodayGround = Rgb(255, 244, 176);
constexpr Colour kTodayEdge = Rgb(224, 160, 0);

// Picture pixels hold blue in the low byte, colours red.
std::uint32_t PixelOf(Colour c) {
    // The top byte is always cleared; e.g. 0x0080FF (red 0xFF, green 0x80) becomes 0xFF8000.
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

// Half-even rounding narrowed to int, used for pixel coordinates.
int Nearest(double z) {
    return static_cast<int>(RoundHalfEven(z));
}

// Default face of all four fonts and default title mask, restored by DefaultFontsColoursShades.
constexpr const char* kDefaultFace = "ＭＳ Ｐゴシック";
constexpr const char* kDefaultYMFormat = "yyyy-mmmm";

// Valid indices are 0..last inclusive; throwing before the caller stores anything leaves the
// object unchanged on a bad index.
void Check(int index, int last) {
    if (index < 0 || index > last) throw std::out_of_range("subscript out of range");
}

// i runs 1 (Sunday) to 7 (Saturday) and must stay in that range; typeWeek 1 picks kLetters, 2
// kKanji, any other value (0 by default) the English abbreviations.
const char* WeekdayName(int typeWeek, int i) {
    static const char* const kLetters[] = {" S ", " M ", " T ", " W ", " T ", " F ", " S "};
    static const char* const kKanji[] = {" 日", " 月", " 火", " 水", " 木", " 金", " 土"};
    static const char* const kEnglish[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    if (typeWeek == 1) return kLetters[i - 1];
    if (typeWeek == 2) return kKanji[i - 1];
    return kEnglish[i - 1];
}

}  // namespace

// The twips-per-pixel values are read once here, so every later twip/pixel conversion uses them;
// this runs before any picture is set, which the defaults do not need.
cCaleSet::cCaleSet(CaleSetHost& host)
    : host_(host), tppx_(host.TwipsPerPixelX()), tppy_(host.TwipsPerPixelY()), defDay_(host.Today()) {
    DefaultFontsColoursShades();
}

std::string cCaleSet::HolidayName(Date d) const {
    return schedit::HolidayName(d);
}

// An existing font is changed in place, so a FontObject handed out earlier by Font sees the
// defaults too; underline is set only on slot 3, the other slots keep their current underline.
void cCaleSet::DefaultFontsColoursShades() {
    for (int i = 0; i < 4; ++i) {
        if (!fonts_[i]) fonts_[i] = std::make_shared<FontSpec>();
        FontSpec& f = *fonts_[i];
        f.bold = true;
        f.italic = false;
        f.name = kDefaultFace;
        f.size = 18;
        if (i == 3) f.underline = true;
    }
    colours_ = kDefaultColours;
    ymFormat_ = kDefaultYMFormat;
    shade_.fill(true);
    // Three pixels right and two down, stored in twips: at 15 twips per pixel that is (45, 30).
    for (auto& offset : shadeOffset_) offset = {3 * tppx_, 2 * tppy_};
    // A single empty line, which PaintMonth takes as no messages at all.
    message_.assign(1, std::string());
}

// Sizes are rounded, then halved by integer division: a 6000 x 4001 twip picture gives area left
// 3000, top 2000, right 6000, bottom 4001, header y 1000 and messages at 1300.
void cCaleSet::ResetLayout() {
    const long long w = RoundHalfEven(picture_->ScaleWidth());
    const long long h = RoundHalfEven(picture_->ScaleHeight());
    areaTop_ = static_cast<float>(h / 2);
    areaBottom_ = static_cast<float>(h);
    areaLeft_ = static_cast<float>(w / 2);
    areaRight_ = static_cast<float>(w);
    pos_[kTitleText] = {0, 0};
    pos_[kHeaderText] = {0, static_cast<float>(h / 4)};
    pos_[kMessageText] = {0, pos_[kHeaderText].y + 300};
    DefaultFontsColoursShades();
}

// iDay 1..31 maps to slot iDay-1; a day the last drawing did not reach keeps its earlier position,
// or zero.
float cCaleSet::DayPosX(int iDay) const {
    Check(iDay - 1, 30);
    return dayPos_[iDay - 1].x;
}

float cCaleSet::DayPosY(int iDay) const {
    Check(iDay - 1, 30);
    return dayPos_[iDay - 1].y;
}

// Extra characters past 31 are dropped; "0101" becomes "0101" followed by 27 blanks.
void cCaleSet::Holydays(std::string_view sHoly) {
    std::string flags(sHoly.substr(0, 31));
    flags.resize(31, ' ');
    holydays_ = std::move(flags);
}

// The stored twips are rounded, then integer-divided, so the pixel value is truncated: 1000 twips
// at 15 per pixel reads back as 66, not the 1000 written.
float cCaleSet::PosX(int Index) const {
    Check(Index, 2);
    return static_cast<float>(RoundHalfEven(pos_[Index].x) / tppx_);
}

float cCaleSet::PosY(int Index) const {
    Check(Index, 2);
    return static_cast<float>(RoundHalfEven(pos_[Index].y) / tppy_);
}

void cCaleSet::PosX(int Index, float vData) {
    Check(Index, 2);
    pos_[Index].x = vData;
}

void cCaleSet::PosY(int Index, float vData) {
    Check(Index, 2);
    pos_[Index].y = vData;
}

bool cCaleSet::Shade(int Index) const {
    Check(Index, 3);
    return shade_[Index];
}

void cCaleSet::Shade(int Index, bool vData) {
    Check(Index, 3);
    shade_[Index] = vData;
}

// Writes multiply into twips and reads divide back by integer division: 3 pixels at 15 twips per
// pixel stores 45 and reads 3.
int cCaleSet::ShadeXY(int xData, int Index) const {
    Check(xData, 3);
    Check(Index, 1);
    return shadeOffset_[xData][Index] / (Index == 0 ? tppx_ : tppy_);
}

void cCaleSet::ShadeXY(int xData, int Index, int vData) {
    Check(xData, 3);
    Check(Index, 1);
    shadeOffset_[xData][Index] = vData * (Index == 0 ? tppx_ : tppy_);
}

// Lines below iLine keep their text, missing ones come in empty, and nextMessage_ becomes the
// index after the stored line.
void cCaleSet::Message(int iLine, std::string vData) {
    if (iLine < 0) throw std::out_of_range("subscript out of range");
    message_.resize(static_cast<std::size_t>(iLine) + 1);
    message_[iLine] = std::move(vData);
    nextMessage_ = iLine + 1;
}

// The pointer is not owned; ResetLayout then overwrites the area, positions, fonts, colours and
// shadows, which is why Picture must come before any of them are set.
void cCaleSet::Picture(Control& v) {
    PictureBox* box = v.AsPictureBox();
    if (!box) {
        host_.InformationBox("PictureBoxでありません。(" + v.TypeName() + ")", "CaleSet Error");
        return;
    }
    picture_ = box;
    ResetLayout();
}

Colour cCaleSet::Color(int Index) const {
    Check(Index, 7);
    return colours_[Index];
}

void cCaleSet::Color(int Index, Colour vData) {
    Check(Index, 7);
    colours_[Index] = vData;
}

// Returns the shared font itself, so callers such as PaintMonth change its size in place.
FontObject cCaleSet::Font(int Index) {
    Check(Index, 3);
    if (!fonts_[Index]) fonts_[Index] = std::make_shared<FontSpec>();
    return fonts_[Index];
}

void cCaleSet::Font(int Index, FontObject font) {
    Check(Index, 3);
    fonts_[Index] = std::move(font);
}

// A day at or before 1990-01-01, the empty date included, skips DefDay and redraws defDay_.
void cCaleSet::Create(Date dData) {
    if (!picture_) throw std::logic_error("cCaleSet has no picture to draw into");
    if (dData > Date{1990, 1, 1}) DefDay(dData);
    PaintMonth();
}

// Checked before storing so a bad day never becomes defDay_.
void cCaleSet::DefDay(Date vData) {
    // Kept, it would make every later redraw fail as well.
    if (!IsValid(vData)) throw std::invalid_argument("cCaleSet cannot show the day " + IsoText(vData));
    defDay_ = vData;
}

void cCaleSet::SelectFont(int index) {
    picture_->SetFont(*Font(index));
}

void cCaleSet::PrintAt(double x, double y, std::string_view text) {
    picture_->SetCurrentPoint(x, y);
    picture_->Print(text);
}

// Rounds first, then halves by integer division: 301 gives 150, 250.5 rounds to 250 and gives 125.
double cCaleSet::Half(double length) const {
    return static_cast<double>(RoundHalfEven(length) / 2);
}

// The shadow is printed first so the text covers it; the returned corner is what PaintMonth stores
// in dayPos_.
cCaleSet::Point cCaleSet::PrintCentred(double x, double y, std::string_view text, Colour colour) {
    const double left = x - Half(picture_->TextWidth(text));
    const double top = y - Half(picture_->TextHeight(text));
    if (shade_[kGridText]) {
        picture_->SetForeColor(colours_[kShadow]);
        PrintAt(shadeOffset_[kGridText][0] + left, shadeOffset_[kGridText][1] + top, text);
    }
    picture_->SetForeColor(colour);
    PrintAt(left, top, text);
    return {static_cast<float>(left), static_cast<float>(top)};
}

// With a "_" mask the title is printed at the area's top-left, the grid gets an eighth row, and
// the mask loses its "_"; otherwise the weekday row is centred on areaTop_ itself. Seven column
// centres start one cell in from areaLeft_, so an area 3000 wide gives cellW 375 and centres at
// 3375 to 5625. Font sizes follow the smaller cell side: /45 for weekday names, /30 for numbers,
// 1.7 times that for the chosen day when big_ is set.
void cCaleSet::PaintMonth() {
    if (!IsValid(defDay_)) throw std::invalid_argument("cCaleSet has no valid day to draw: " + IsoText(defDay_));
    PictureBox& pic = *picture_;
    const bool titleInGrid = !ymFormat_.empty() && ymFormat_[0] == '_';
    const MonthNames& monthNames = host_.LocaleMonthNames();

    auto shadowed = [&](int kind, Colour colour, double x, double y, std::string_view text) {
        if (shade_[kind]) {
            pic.SetForeColor(colours_[kShadow]);
            PrintAt(x + shadeOffset_[kind][0], y + shadeOffset_[kind][1], text);
        }
        pic.SetForeColor(colour);
        PrintAt(x, y, text);
    };

    SelectFont(kTitleText);
    if (!titleInGrid)
        shadowed(kTitleText, colours_[kTitle], pos_[kTitleText].x, pos_[kTitleText].y,
                 FormatDate(defDay_, ymFormat_, monthNames));

    if (!header_.empty()) {
        SelectFont(kHeaderText);
        shadowed(kHeaderText, colours_[kHeader], pos_[kHeaderText].x, pos_[kHeaderText].y, header_);
    }

    // The stored y moves on with the lines, so the next drawing starts the messages
    // where this one ended.
    if (!message_[0].empty()) {
        SelectFont(kMessageText);
        for (const std::string& line : message_) {
            Point& at = pos_[kMessageText];
            if (shade_[kMessageText]) {
                pic.SetForeColor(colours_[kShadow]);
                PrintAt(at.x + shadeOffset_[kMessageText][0], at.y + shadeOffset_[kMessageText][1], line);
            }
            pic.SetForeColor(colours_[kMessages]);
            pic.SetCurrentPoint(at.x, at.y);
            pic.PrintLine(line);
            at.y = static_cast<float>(pic.CurrentY());
        }
    }

    const Date first{defDay_.year, defDay_.month, 1};
    // Weekday gives 1 for Sunday, so lead counts the blank cells before the 1st.
    const int lead = Weekday(first) - 1;
    const long long cellW = RoundHalfEven(static_cast<double>(areaRight_) - areaLeft_) / 8;
    long long cellH;
    if (!titleInGrid) {
        cellH = RoundHalfEven(static_cast<double>(areaBottom_) - areaTop_) / 7;
    } else {
        cellH = RoundHalfEven(static_cast<double>(areaBottom_) - areaTop_) / 8;
        Font(kTitleText)->size = static_cast<double>(std::min(cellW, cellH)) / 30;
        SelectFont(kTitleText);
        shadowed(kTitleText, colours_[kTitle], areaLeft_, areaTop_,
                 FormatDate(defDay_, std::string_view(ymFormat_).substr(1), monthNames));
    }

    FontSpec& gridFont = *Font(kGridText);
    gridFont.size = static_cast<double>(std::min(cellW, cellH)) / 45;
    SelectFont(kGridText);
    // By the month itself: one month after a late day (31 January) is clamped to the
    // end of the shorter month, which would lose the last days.
    const int days = DaysInMonth(defDay_.year, defDay_.month);

    double x = static_cast<double>(areaLeft_) + cellW;
    double y = titleInGrid ? static_cast<double>(areaTop_) + cellH : areaTop_;
    for (int i = 1; i <= 7; ++i) {
        const Colour colour = i == 1 ? colours_[kSunday] : i == 7 ? colours_[kSaturday] : colours_[kWeekday];
        PrintCentred(x, y, WeekdayName(typeWeek_, i), colour);
        x += cellW;
    }

    x = static_cast<double>(areaLeft_) + cellW;
    y += cellH;
    PaintDayMarks(lead, days, x, y, static_cast<double>(cellW), static_cast<double>(cellH));
    const double dayFont = static_cast<double>(std::min(cellW, cellH)) / 30;
    // Loop values of c up to 0 are the blank lead cells, which only advance x; a row wraps when
    // lead + c is a multiple of 7, e.g. lead 3 wraps after c = 4.
    for (int c = 1 - lead; c <= days; ++c) {
        gridFont.size = big_ && c == defDay_.day ? 1.7 * dayFont : dayFont;
        SelectFont(kGridText);
        if (c > 0) {
            std::string s = c < 10 ? " " : "";  // two characters, right-aligned
            s += std::to_string(c);
            const Date date{defDay_.year, defDay_.month, c};
            Colour colour = colours_[kHoliday];
            // A day takes the holiday colour when it has a holiday name or its holydays_ character
            // is not '0'; only otherwise does its weekday choose.
            if (schedit::HolidayName(date).empty() && holydays_[c - 1] == '0') {
                const int w = Weekday(date);
                colour = w == 7 ? colours_[kSaturday] : w == 1 ? colours_[kSunday] : colours_[kWeekday];
            }
            dayPos_[c - 1] = PrintCentred(x, y, s, colour);
        }
        if ((lead + c) % 7 != 0) {
            x += cellW;
        } else {
            x = static_cast<double>(areaLeft_) + cellW;
            y += cellH;
        }
    }
}

// Returns before touching the image when the month has no note days and today is not shown, so a
// plain redraw skips the read and write.
void cCaleSet::PaintDayMarks(int lead, int days, double left, double top, double cellW, double cellH) {
    const Date today = host_.Today();
    const int todayHere = markToday_ && today.year == defDay_.year && today.month == defDay_.month ? today.day : 0;
    bool any = todayHere != 0;
    for (int c = 1; c <= days; ++c) any = any || noteDays_[static_cast<std::size_t>(c - 1)];
    if (!any) return;
    PictureBox& pic = *picture_;
    const int w = pic.ImageWidth(), h = pic.ImageHeight();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) + 1);
    // A picture that could not be read would be written back black.
    if (pic.ReadImage(pixels)) return;
    // Pixels outside the image are dropped; image rows are stored bottom-up, hence row h-1-t for a
    // row t counted from the top.
    auto put = [&](int x, int t, Colour colour) {
        if (x >= 0 && x < w && t >= 0 && t < h)
            pixels[static_cast<std::size_t>(h - 1 - t) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                PixelOf(colour);
    };
    // One pixel at 96 dpi, two at 144.
    const int edge = std::max(1, Nearest(15.0 / tppx_));
    for (int c = 1; c <= days; ++c) {
        const bool notes = noteDays_[static_cast<std::size_t>(c - 1)];
        if (c != todayHere && !notes) continue;
        const int cell = lead + c - 1;
        const double cx = left + (cell % 7) * cellW, cy = top + (cell / 7) * cellH;
        // Cell bounds are its centre plus or minus half a cell, turned into pixels; the fill
        // covers [l, r) x [t, b).
        const int l = Nearest((cx - cellW / 2) / tppx_), r = Nearest((cx + cellW / 2) / tppx_);
        const int t = Nearest((cy - cellH / 2) / tppy_), b = Nearest((cy + cellH / 2) / tppy_);
        if (c == todayHere) {
            for (int yy = t; yy < b; ++yy)
                for (int xx = l; xx < r; ++xx) {
                    const bool onEdge = yy < t + edge || yy >= b - edge || xx < l + edge || xx >= r - edge;
                    put(xx, yy, onEdge ? kTodayEdge : kTodayGround);
                }
        }
        if (notes) {
            // A quarter of the cell (five pixels at 96 dpi, eight at 144), kept off the
            // cell's edges so that it is seen as this day's, not as the neighbour's above.
            // Where the number's box reaches it, the number is drawn over it.
            const int side = std::min(r - l, b - t);
            // Row i of the mark runs from r-inset-leg+i to r-inset, so it narrows by one pixel a
            // row into a triangle whose right angle sits in the cell's top right corner; a
            // 20-pixel side gives leg 5 and inset 1.
            const int leg = std::max(3, side / 4), inset = std::max(1, Nearest(side / 20.0));
            for (int i = 0; i < leg; ++i)
                for (int xx = r - inset - leg + i; xx < r - inset; ++xx) put(xx, t + inset + i, kNoteMark);
        }
    }
    pic.WriteImage(pixels);
}

// wp and hp are the picture's size in whole pixels. Two 5-pixel bands, raised then sunken, and two
// 1-pixel lines at margins 10 and 11 make the outer frame; the groove is a sunken band, then a
// raised one 2 pixels further in, around the area whose top t is p1 less p5 converted from twips
// to pixels.
void cCaleSet::Meji(int p1, int p2, int p3, int p4, int p5, int p6) {
    if (!picture_) throw std::logic_error("cCaleSet has no picture to draw into");
    PictureBox& pic = *picture_;
    const int wp = static_cast<int>(RoundHalfEven(pic.ScaleWidth()) / tppx_);
    const int hp = static_cast<int>(RoundHalfEven(pic.ScaleHeight()) / tppy_);
    ShadeFrame(pic, {5, 5, 5, 5, 0, 0, 0, 0}, 1);
    ShadeFrame(pic, {5, 5, 5, 5, 5, 5, 5, 5}, -1);
    ShadeFrame(pic, {1, 1, 1, 1, 10, 10, 10, 10}, 1);
    ShadeFrame(pic, {1, 1, 1, 1, 11, 11, 11, 11}, -1);
    if (p6 != 1 || pic.Name() == "picCalePrev") return;
    const int t = p1 - p5 / tppy_;
    ShadeFrame(pic, {2, 2, 2, 2, p3 - 10, wp - p4, t - 10, hp - p2}, -1);
    ShadeFrame(pic, {2, 2, 2, 2, p3 - 8, wp - p4 + 2, t - 8, hp - p2 + 2}, 1);
}

// Overrides the half-picture area ResetLayout sets, so it must come after Picture; a height of
// 4000 twips puts the top at 800.
void SetEditorArea(cCaleSet& calendar) {
    const auto width = static_cast<float>(calendar.Picture()->ScaleWidth());
    const auto height = static_cast<float>(calendar.Picture()->ScaleHeight());
    calendar.AreaBottom(height);
    calendar.AreaLeft(0);
    calendar.AreaRight(width);
    calendar.AreaTop(0.2f * height);
}

}  // namespace mb::schedit
