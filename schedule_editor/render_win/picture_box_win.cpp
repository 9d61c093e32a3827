/*
 * Keeps everything drawn into a child window in a memory bitmap, the image, which is selected into
 * a private memory DC; painting copies that bitmap out whole. Text calls draw into the image at a
 * current point held in twips, converted with the screen's twips per pixel taken at construction.
 * OnSize swaps in a new image that keeps the old content, Print asks once for a repaint that
 * OnPaint then answers, and ReadImage and WriteImage move the bits as a 32-bit bottom-up DIB.
 */
#include "render_win/picture_box_win.h"

#include "render_win/caleset_host_win.h"
#include "text/wide.h"
#include "win/screen.h"

#include <cmath>
#include <stdexcept>

namespace mb::schedit::win {
namespace {

constexpr wchar_t kClassName[] = L"MbPictureBox";

// Rounds to the nearest pixel, halves away from zero: at 15 twips per pixel, 300 twips is 20 and
// 307.5 twips (20.5) becomes 21.
int Px(double twips, int tpp) {
    return static_cast<int>(std::lround(twips / tpp));
}

COLORREF ToColorRef(Colour c) {
    return static_cast<COLORREF>(c & 0xFFFFFF);
}

}  // namespace

PictureBoxWindow::PictureBoxWindow(HWND parent, std::string name, int x, int y, int width, int height, int id,
                                   DWORD exStyle)
    : name_(std::move(name)),
      tppx_(TwipsPerPixel(mb::win::ScreenDpiX())),
      tppy_(TwipsPerPixel(mb::win::ScreenDpiY())),
      back_(GetSysColor(COLOR_BTNFACE)) {
    {
        // The screen DC is released at the end of this block; dpiY_ later turns font points into
        // pixels.
        mb::win::WindowDc screen(nullptr);
        dpiY_ = mb::win::DpiOf(screen.get(), LOGPIXELSY);
        imageDc_.reset(CreateCompatibleDC(screen.get()));
    }
    if (!imageDc_) throw std::runtime_error("no memory DC for the picture box");
    // Text then draws only its glyphs, so marks and shadows under it stay visible.
    SetBkMode(imageDc_.get(), TRANSPARENT);
    Create({kClassName}, exStyle, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, {x, y, width, height}, parent, id);
    RECT client;
    GetClientRect(Hwnd(), &client);
    // Builds the first image at the client size; if a size message already built one, OnSize's
    // guard returns at once.
    OnSize(client.right, client.bottom);
}

PictureBoxWindow::~PictureBoxWindow() {
    Destroy();
    // The window goes first, then the DC gets its original objects back. Members are destroyed in
    // reverse order, so font_ and image_ are freed before imageDc_, and a GDI object still
    // selected into a DC cannot be deleted.
    if (originalFont_) SelectObject(imageDc_.get(), originalFont_);
    if (originalBitmap_) SelectObject(imageDc_.get(), originalBitmap_);
}

PictureBoxWindow* PictureBoxWindow::FromHwnd(HWND h) {
    return dynamic_cast<PictureBoxWindow*>(ObjectOf(h));
}

std::optional<LRESULT> PictureBoxWindow::OnMessage(UINT msg, WPARAM, LPARAM lp) {
    int button = 0;
    switch (msg) {
    case WM_ERASEBKGND:
        // Nothing to erase: OnPaint covers the client area, and erasing first would flicker.
        return 1;  // the image covers everything
    case WM_LBUTTONDOWN:
        button = 1;
        break;
    case WM_RBUTTONDOWN:
        button = 2;
        break;
    case WM_MBUTTONDOWN:
        button = 4;
        break;
    default:
        return std::nullopt;
    }
    if (mouseDown_) {
        // Passed through short so negative coordinates keep their sign; pixels become twips, so x
        // = 20 at 15 twips per pixel reaches the handler as 300.
        const auto x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
        mouseDown_(button, static_cast<double>(x) * tppx_, static_cast<double>(y) * tppy_);
    }
    return 0;
}

bool PictureBoxWindow::OnPaint() {
    invalidated_ = false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Hwnd(), &ps);
    BitBlt(dc, 0, 0, width_, height_, imageDc_.get(), 0, 0, SRCCOPY);
    EndPaint(Hwnd(), &ps);
    return true;
}

// A new image of the new size that keeps what the old one showed.
void PictureBoxWindow::OnSize(int width, int height) {
    if (width == width_ && height == height_ && image_) return;
    mb::win::UniqueBitmap next;
    {
        mb::win::WindowDc screen(nullptr);
        // Made compatible with the screen, not with imageDc_, whose first bitmap is monochrome; a
        // zero side is asked for as 1 pixel.
        next.reset(CreateCompatibleBitmap(screen.get(), width > 0 ? width : 1, height > 0 ? height : 1));
    }
    if (!next) return;
    mb::win::UniqueDc scratch(CreateCompatibleDC(imageDc_.get()));
    {
        // A scratch DC draws the new bitmap while the old one stays selected in imageDc_ as the
        // copy's source. Parts beyond a smaller size are clipped, and new parts keep the back
        // colour.
        mb::win::Selected into(scratch.get(), next.get());
        mb::win::UniqueBrush back(CreateSolidBrush(ToColorRef(back_)));
        RECT all{0, 0, width, height};
        FillRect(scratch.get(), &all, back.get());
        if (image_) BitBlt(scratch.get(), 0, 0, width_, height_, imageDc_.get(), 0, 0, SRCCOPY);
    }
    HGDIOBJ old = SelectObject(imageDc_.get(), next.get());
    // Only the first swap returns the DC's own bitmap; later swaps return the old image, which the
    // move below frees after it has been deselected.
    if (!originalBitmap_) originalBitmap_ = old;
    image_ = std::move(next);
    width_ = width;
    height_ = height;
}

// The image outlives a window destroyed with its parent; a null window here would
// mean every window on the desktop.
void PictureBoxWindow::Refresh() const {
    if (!Hwnd()) return;
    InvalidateRect(Hwnd(), nullptr, FALSE);
    UpdateWindow(Hwnd());
}

void PictureBoxWindow::Cls() {
    mb::win::UniqueBrush back(CreateSolidBrush(ToColorRef(back_)));
    RECT all{0, 0, width_, height_};
    FillRect(imageDc_.get(), &all, back.get());
    x_ = y_ = 0;
    Refresh();
}

void PictureBoxWindow::SetBackColor(Colour colour) {
    back_ = colour;
    Cls();
}

void PictureBoxWindow::SetFont(const FontSpec& font) {
    // An unchanged spec keeps the current font, so repeated SetFont calls during layout create no
    // new GDI font.
    if (fontMade_ && font.name == fontSpec_.name && font.size == fontSpec_.size && font.bold == fontSpec_.bold &&
        font.italic == fontSpec_.italic && font.underline == fontSpec_.underline)
        return;
    LOGFONTW lf{};
    // A negative height asks for the character height: 18 points at 96 dpi is 24 pixels.
    lf.lfHeight = -static_cast<LONG>(std::lround(font.size * dpiY_ / 72.0));
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic;
    lf.lfUnderline = font.underline;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    std::wstring face = Widen(font.name);
    if (face.empty()) {
        LOGFONTW gui{};
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
        face = gui.lfFaceName;
    }
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    mb::win::UniqueFont made(CreateFontIndirectW(&lf));
    // A font that cannot be made leaves the previous font and spec in place.
    if (!made) return;
    HGDIOBJ old = SelectObject(imageDc_.get(), made.get());
    if (!originalFont_) originalFont_ = old;
    font_ = std::move(made);
    fontSpec_ = font;
    fontMade_ = true;
}

void PictureBoxWindow::SetForeColor(Colour colour) {
    SetTextColor(imageDc_.get(), ToColorRef(colour));
}

SIZE PictureBoxWindow::Extent(std::string_view text) const {
    const std::wstring w = Widen(text);
    SIZE size{0, 0};
    GetTextExtentPoint32W(imageDc_.get(), w.c_str(), static_cast<int>(w.size()), &size);
    // An empty text measures zero high, so the font's line height is used instead and
    // PrintLine("") still moves down a line.
    if (w.empty()) {
        TEXTMETRICW tm{};
        GetTextMetricsW(imageDc_.get(), &tm);
        size.cy = tm.tmHeight;
    }
    return size;
}

double PictureBoxWindow::TextWidth(std::string_view text) const {
    return static_cast<double>(Extent(text).cx) * tppx_;
}
double PictureBoxWindow::TextHeight(std::string_view text) const {
    return static_cast<double>(Extent(text).cy) * tppy_;
}

void PictureBoxWindow::Print(std::string_view text) {
    const std::wstring w = Widen(text);
    TextOutW(imageDc_.get(), Px(x_, tppx_), Px(y_, tppy_), w.c_str(), static_cast<int>(w.size()));
    // The point moves right by the text's width in twips; y stays where it was.
    x_ += TextWidth(text);
    // The whole picture is due for painting until it is painted: one call into the
    // window system for a month's texts instead of one for each.
    if (Hwnd() && !invalidated_) invalidated_ = InvalidateRect(Hwnd(), nullptr, FALSE) != FALSE;
}

void PictureBoxWindow::PrintLine(std::string_view text) {
    const double height = TextHeight(text);
    Print(text);
    x_ = 0;
    // Moves down one text height: a 24-pixel line at 15 twips per pixel moves y by 360.
    y_ += height;
}

BITMAPINFO PictureBoxWindow::TransferFormat() const {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = width_;
    bmi.bmiHeader.biHeight = height_;  // positive: rows bottom-up
    bmi.bmiHeader.biPlanes = 1;
    // 32-bit rows need no padding, so the rows follow each other width_ values apart.
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}

// The image bitmap must not be selected into a DC while its bits move, so a
// scratch bitmap stands in for it meanwhile.
bool PictureBoxWindow::ReadImage(std::vector<std::uint32_t>& pixels) {
    pixels.resize(static_cast<std::size_t>(width_) * height_ + 1);
    BITMAPINFO bmi = TransferFormat();
    mb::win::UniqueBitmap stand(CreateCompatibleBitmap(imageDc_.get(), 1, 1));
    int lines = 0;
    {
        mb::win::Selected swap(imageDc_.get(), stand.get());
        // GetDIBits returns the number of lines copied; anything short of height_ is reported as
        // failure (true).
        lines =
            GetDIBits(imageDc_.get(), image_.get(), 0, static_cast<UINT>(height_), pixels.data(), &bmi, DIB_RGB_COLORS);
    }
    return lines != height_;
}

bool PictureBoxWindow::WriteImage(const std::vector<std::uint32_t>& pixels) {
    // A vector that is too short is refused before anything is written.
    if (pixels.size() < static_cast<std::size_t>(width_) * height_) return true;
    BITMAPINFO bmi = TransferFormat();
    mb::win::UniqueBitmap stand(CreateCompatibleBitmap(imageDc_.get(), 1, 1));
    int lines = 0;
    {
        mb::win::Selected swap(imageDc_.get(), stand.get());
        lines =
            SetDIBits(imageDc_.get(), image_.get(), 0, static_cast<UINT>(height_), pixels.data(), &bmi, DIB_RGB_COLORS);
    }
    Refresh();
    return lines != height_;
}

}  // namespace mb::schedit::win
