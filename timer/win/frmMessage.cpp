/*
 * Shows a topmost window with the caption in yellow on black, a 確認 button and a snooze button, and
 * a red band behind the buttons that blinks every half second from the first paint. The caption is
 * split into lines measured with the label font, and OnLayout sizes the label, the buttons and the
 * client area from those lines. Show places the window from the saved position and rewraps the
 * text to the monitor's width when it is too wide. 確認 saves the position to the ini file, snooze
 * calls the owner's callback, and both then drop topmost and destroy the window.
 */
#include "frmMessage.h"

#include "logic/snooze.h"
#include "text/wide.h"
#include "timer_resources.h"
#include "win/screen.h"

#include <algorithm>
#include <climits>

namespace mb::timer {

namespace {

constexpr UINT_PTR kBlinkTimer = 1;
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
// Measured and drawn alike, so that what was measured is what is shown.
constexpr UINT kLineFormat = DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT | DT_TOP;
// Indexes into kFonts: the bold label font and the button font.
constexpr int kLabelFont = 0, kButtonFont = 1;

constexpr win::FontSpec kFonts[] = {{L"ＭＳ Ｐゴシック", 14.25, true}, {L"ＭＳ Ｐゴシック", 9}};

// The label's size follows its text (OnLayout); "確認" is centred when painted.
constexpr win::ControlSpec kControls[] = {
    {L"STATIC", L"", 0, 0, 4140, 375, SS_OWNERDRAW | SS_NOPREFIX, IDC_LBLMESSAGE, kLabelFont},
    {L"BUTTON", L"確認", 1440, 450, 1125, 345, WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, kButtonFont},
    {L"BUTTON", L"5分後", 2685, 450, 1125, 345, WS_TABSTOP, IDC_CMDSNOOZE, kButtonFont},
};

constexpr int kButtonGap = 120;  // twips between 確認 and the snooze button

constexpr int kInnerHeight = 855;  // twips, for one line

// The static local builds the spec once, on the first call.
const win::FormSpec& Spec() {
    // Fixed single border with the close box only.
    static const win::FormSpec spec{
        {L"MBTimer.frmMessage", IDI_ENABLED, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))},
        L"Message from MBTimer",
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
        0,
        4140,
        kInnerHeight,
        kControls,
        kFonts,
    };
    return spec;
}

// With a zero-width rectangle, DT_CALCRECT on a single line widens it to fit the text, so the
// result is the text's width and height in screen pixels.
SIZE Extent(HFONT font, std::wstring_view text) {
    win::WindowDc screen(nullptr);
    win::Selected use(screen.get(), font);
    RECT r{0, 0, 0, 0};
    DrawTextW(screen.get(), text.data(), static_cast<int>(text.size()), &r, kLineFormat | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

frmMessage::frmMessage(const cInifile& TimerIni, const std::string& caption, int snoozeMinutes,
                       std::function<void()> snooze)
    : TimerIni_(TimerIni), caption_(Widen(caption)), snooze_(std::move(snooze)), red_(CreateSolidBrush(kRed)) {
    // The window must exist before Control can return its children.
    CreateForm(Spec(), false);
    SetWindowTextW(Control(IDC_LBLMESSAGE), caption_.c_str());
    SetWindowTextW(Control(IDC_CMDSNOOZE), Widen(SnoozeCaption(snoozeMinutes)).c_str());
    // With no width limit, the lines are not narrowed for any monitor; Show may wrap them again.
    WrapTo(INT_MAX);
    TopMost(true);
}

// One full-width character sets the height of every line, so all lines are evenly spaced.
int frmMessage::LineHeight() const { return Extent(Font(kLabelFont), L"あ").cy; }

SIZE frmMessage::LabelSize() const {
    LONG width = 0;
    // The widest line sets the label's width, and the label's height is the number of lines times
    // LineHeight.
    for (const auto& line : lines_) width = std::max(width, Extent(Font(kLabelFont), line).cx);
    return {width, static_cast<LONG>(lines_.size()) * LineHeight()};
}

// As wide as the label, and wide enough for 確認 in the middle with the snooze button
// beside it; each further line of the message moves the buttons and band down.
void frmMessage::OnLayout() {
    if (lines_.empty()) return;  // laid out once the lines are known
    const int button = Px(1125), gap = Px(kButtonGap);
    const SIZE text = LabelSize();
    // At 15 twips per pixel, button is 75 and gap is 8, so the minimum width is 75 + 2·(8+75) +
    // 2·8 = 257 px. That leaves room for a gap and a button on each side of the centred 確認.
    const int width = std::max<int>(text.cx, button + 2 * (gap + button) + 2 * gap);
    // Three lines at a LineHeight of 19 give 38 extra pixels, added both to the buttons' top and
    // to the client height.
    const int extra = (static_cast<int>(lines_.size()) - 1) * LineHeight();
    SetWindowPos(Control(IDC_LBLMESSAGE), nullptr, 0, 0, width, text.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    const int okLeft = (width - button) / 2;
    SetWindowPos(Control(IDOK), nullptr, okLeft, Px(450) + extra, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(Control(IDC_CMDSNOOZE), nullptr, okLeft + button + gap, Px(450) + extra, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetClientSize(width, Px(kInnerHeight) + extra);
}

void frmMessage::WrapTo(int maxWidth) {
    lines_.clear();
    // The width limit is compared with pixel widths measured exactly as DrawLabel draws.
    for (const std::string& line :
         WrapMessage(Narrow(caption_), maxWidth, [&](std::string_view l) { return Extent(Font(kLabelFont), Widen(l)).cx; }))
        lines_.push_back(Widen(line));
    // New lines change the label's size, so the layout is redone.
    OnLayout();
}

void frmMessage::TopMost(bool vData) {
    SetWindowPos(Hwnd(), vData ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    topMost_ = vData;
}

void frmMessage::Show() {
    const Screen screen = win::CurrentScreen();
    const std::string savedX = TimerIni_.ReadStr("Position", "MessageX");
    const std::string savedY = TimerIni_.ReadStr("Position", "MessageY");
    // The window rectangle is read inside the lambda because WrapTo can resize the window, and
    // place is called again after rewrapping.
    auto place = [&] {
        RECT r;
        GetWindowRect(Hwnd(), &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        const PixelPoint at = PlaceMessage(savedX, savedY, w, h, screen);
        return PixelRect{at.x, at.y, at.x + w, at.y + h};
    };
    PixelRect at = place();
    const PixelRect work = WorkAreaOf(at, screen);
    if (at.Width() > work.Width()) {
        // Too long for one line on this monitor: wrapped to its width, and wholly on it.
        RECT frame{0, 0, 0, 0};
        // AdjustWindowRectEx on a zero rectangle gives the frame's thickness, so the wrap width is
        // the work area's width minus the frame.
        AdjustWindowRectEx(&frame, Spec().style, FALSE, 0);
        WrapTo(work.Width() - (frame.right - frame.left));
        at = place();
        // After rewrapping, Inside moves the window so that all of it lies within the work area.
        const PixelPoint inside = Inside({at.left, at.top}, at.Width(), at.Height(), work);
        at = {inside.x, inside.y, inside.x + at.Width(), inside.y + at.Height()};
    }
    SetWindowPos(Hwnd(), nullptr, at.left, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(Hwnd(), SW_SHOW);
}

// In client coordinates, the band spans the full client width at the height of the 確認 button.
RECT frmMessage::Band() const {
    RECT client, button;
    GetClientRect(Hwnd(), &client);
    GetWindowRect(Control(IDOK), &button);
    // Two points map the button rectangle from screen to client coordinates.
    MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&button), 2);
    return {0, button.top, client.right, button.bottom};
}

bool frmMessage::OnPaint() {
    RECT client, button;
    GetClientRect(Hwnd(), &client);
    GetWindowRect(Control(IDOK), &button);
    MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&button), 2);
    // For example, a client width of 300 and a button width of 75 give a left of 112. When 確認 is
    // not there, both buttons move, with the snooze button one gap to its right.
    const int left = (client.right - (button.right - button.left)) / 2;
    if (left != button.left) {
        SetWindowPos(Control(IDOK), nullptr, left, button.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        SetWindowPos(Control(IDC_CMDSNOOZE), nullptr, left + (button.right - button.left) + Px(kButtonGap), button.top,
                     0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }

    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Hwnd(), &ps);
    // When the band is off, nothing is drawn, and the black class brush has already erased that
    // area.
    if (bandShown_) {
        RECT band = Band();
        FillRect(dc, &band, red_.get());
    }
    EndPaint(Hwnd(), &ps);
    // The blink timer starts at the first paint, and timerRunning_ makes sure it is set only once.
    if (!timerRunning_) timerRunning_ = SetTimer(Hwnd(), kBlinkTimer, 500, nullptr) != 0;
    return true;
}

void frmMessage::DrawLabel(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    // The owner-drawn label paints its own black background first.
    FillRect(dc, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    win::Selected use(dc, Font(kLabelFont));
    SetTextColor(dc, kYellow);
    SetBkMode(dc, TRANSPARENT);
    const int h = LineHeight();
    RECT line = item.rcItem;
    // Each line gets a rectangle one LineHeight tall and uses the same format it was measured
    // with.
    for (const auto& text : lines_) {
        line.bottom = line.top + h;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line, kLineFormat);
        line.top += h;
    }
}

void frmMessage::OnTimer(UINT_PTR id) {
    if (id != kBlinkTimer) return;
    // After these two lines, bandShown_ and blinkOn_ hold the same new value, so the band is shown
    // on one tick and hidden on the next.
    bandShown_ = !blinkOn_;
    blinkOn_ = !blinkOn_;
    RECT band = Band();
    // Only the band is invalidated, and TRUE erases it with the black class brush before OnPaint.
    InvalidateRect(Hwnd(), &band, TRUE);
}

// Enter and Esc come as IDOK and IDCANCEL: 確認 is default and cancel button.
void frmMessage::OnCommand(int id, int, HWND) {
    // Esc closes the window just as 確認 does, including saving the position.
    if (id == IDOK || id == IDCANCEL) cmdOK_Click();
    else if (id == IDC_CMDSNOOZE) cmdSnooze_Click();
}

std::optional<LRESULT> frmMessage::OnMessage(UINT msg, WPARAM, LPARAM lp) {
    // Only WM_DRAWITEM is handled here, for the owner-drawn label.
    if (msg != WM_DRAWITEM) return std::nullopt;
    DrawLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
    return TRUE;
}

void frmMessage::cmdOK_Click() {
    RECT r;
    GetWindowRect(Hwnd(), &r);
    const Screen s = win::CurrentScreen();
    // The position is stored in twips, converted with the current screen's twips per pixel.
    TimerIni_.WriteStr("Position", "MessageX", FormatPosition(PixelsToTwips(r.left, s.twipsPerPixelX)));
    TimerIni_.WriteStr("Position", "MessageY", FormatPosition(PixelsToTwips(r.top, s.twipsPerPixelY)));
    TimerIni_.Refresh();
    TopMost(false);
    Destroy();
}

// Put off: gone without keeping its place, back after the snooze minutes.
void frmMessage::cmdSnooze_Click() {
    TopMost(false);
    // The callback may be empty, and it runs before the window is destroyed.
    if (snooze_) snooze_();
    Destroy();
}

// The blink timer is killed while the window handle is still valid.
void frmMessage::OnDestroy() { KillTimer(Hwnd(), kBlinkTimer); }

}  // namespace mb::timer
