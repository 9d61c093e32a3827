/*
 * Test doubles for the drawing and host interfaces, all working at kTpp twips per pixel, so a
 * FakePicture of W by H pixels measures 15W by 15H twips. FakePicture keeps a bottom-up pixel
 * buffer and logs every printed text with the pen state in force. FakeControl reports only a type
 * name, and FakeHost supplies a fixed day, numeral month names and a log of message boxes. Tests
 * draw through the PictureBox calls, then inspect prints, printsAtWrite and Image(), and can set
 * failRead or failWrite to make the image calls fail.
 */
#pragma once
// A picture box with known text metrics that records what is drawn, and a host
// with a fixed day and 15 twips per pixel.
#include "logic/picture.h"

#include <string>
#include <vector>

namespace mb::schedit::test {

constexpr int kTpp = 15;

// Text metrics: each character is size * 10 twips wide, every text size * 20 high.
class FakePicture : public PictureBox {
public:
    struct Drawn {
        std::string text;
        double x, y;
        Colour colour;
        FontSpec font;
    };

    FakePicture(int widthPx, int heightPx, std::string name = "picCalendar")
        : width_(widthPx),
          height_(heightPx),
          name_(std::move(name)),
          image_(static_cast<std::size_t>(widthPx) * heightPx + 1, 0) {}

    std::string Name() const override { return name_; }
    double ScaleWidth() const override { return width_ * kTpp; }
    double ScaleHeight() const override { return height_ * kTpp; }
    int TwipsPerPixelX() const override { return kTpp; }
    int TwipsPerPixelY() const override { return kTpp; }

    void SetFont(const FontSpec& font) override { font_ = font; }
    void SetForeColor(Colour colour) override { colour_ = colour; }
    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void SetCurrentPoint(double x, double y) override {
        x_ = x;
        y_ = y;
    }
    // Records the text at the current point, then moves the pen right by its width, so consecutive
    // prints sit side by side.
    void Print(std::string_view text) override {
        prints.push_back({std::string(text), x_, y_, colour_, font_});
        x_ += TextWidth(text);
    }
    // Records the text, then returns to the left edge and moves down one text height; at font size
    // 9 that is 180 twips, or 12 pixels.
    void PrintLine(std::string_view text) override {
        prints.push_back({std::string(text), x_, y_, colour_, font_});
        x_ = 0;
        y_ += TextHeight(text);
    }
    // Width counts code points, not bytes: "1月" is two characters, so at size 10 it is 2 * 10 * 10
    // = 200 twips.
    double TextWidth(std::string_view text) const override { return Characters(text) * font_.size * 10; }
    double TextHeight(std::string_view) const override { return font_.size * 20; }

    int ImageWidth() const override { return width_; }
    int ImageHeight() const override { return height_; }
    // A true result means failure; with failRead set, the caller's vector is left as it was.
    bool ReadImage(std::vector<std::uint32_t>& pixels) override {
        if (failRead) return true;
        pixels = image_;
        return false;
    }
    // The call is counted and the number of prints so far is noted even when failWrite makes it
    // fail, so tests can tell what was drawn before each attempt.
    bool WriteImage(const std::vector<std::uint32_t>& pixels) override {
        ++writes;
        printsAtWrite.push_back(prints.size());
        if (failWrite) return true;
        image_ = pixels;
        return false;
    }

    // Picture pixel in column x, row t from the top.
    std::uint32_t& Pixel(int x, int t) { return image_[static_cast<std::size_t>(height_ - 1 - t) * width_ + x]; }
    // Rows are stored bottom-up: for width 4 and height 3, Pixel(1, 0) is element (3 - 1 - 0) * 4
    // + 1 = 9.
    void Fill(std::uint32_t value) {
        for (int t = 0; t < height_; ++t)
            for (int x = 0; x < width_; ++x) Pixel(x, t) = value;
    }
    const std::vector<std::uint32_t>& Image() const { return image_; }

    std::vector<Drawn> prints;
    bool failRead = false;
    bool failWrite = false;
    int writes = 0;
    std::vector<std::size_t> printsAtWrite;  // how many texts were drawn before each write

private:
    // Counts UTF-8 code points by skipping continuation bytes, those of the form 10xxxxxx.
    static int Characters(std::string_view utf8) {
        int n = 0;
        for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
        return n;
    }

    int width_, height_;
    std::string name_;
    std::vector<std::uint32_t> image_;
    FontSpec font_;
    Colour colour_ = 0;
    double x_ = 0, y_ = 0;
};

class FakeControl : public Control {
public:
    explicit FakeControl(std::string type) : type_(std::move(type)) {}
    std::string TypeName() const override { return type_; }
    std::string Name() const override { return "lstSomething"; }

private:
    std::string type_;
};

class FakeHost : public CaleSetHost {
public:
    FakeHost() {
        names_.full = {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"};
        names_.abbreviated = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    }
    int TwipsPerPixelX() const override { return kTpp; }
    int TwipsPerPixelY() const override { return kTpp; }
    Date Today() const override { return today; }
    const MonthNames& LocaleMonthNames() const override { return names_; }
    // Logs the box as "title|text", so one comparison checks both parts.
    void InformationBox(const std::string& text, const std::string& title) override {
        boxes.push_back(title + "|" + text);
    }

    Date today{2026, 5, 20};
    std::vector<std::string> boxes;

private:
    MonthNames names_;
};

}  // namespace mb::schedit::test
