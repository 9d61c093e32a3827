/*
 * Works out where the message window opens from saved twip strings and the screen layout, and
 * keeps it inside a monitor's work area. It also wraps the message text into label lines by
 * measured width. PlaceMessage falls back to centring on the primary monitor; WorkAreaOf and
 * Inside then fit a window to the monitor that holds most of it. WrapMessage splits the text at
 * line feeds and passes each line to WrapLine, which picks cut points with the line_breaks rules.
 */
#include "logic/message_geometry.h"

#include "ini/cInifile.h"
#include "logic/line_breaks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace mb::timer {
namespace {

// A saved coordinate in twips, rounded to a whole number; nullopt when it is not
// a number a window can stand at.
std::optional<long> SavedTwips(const std::string& text) {
    if (!IsNumericText(text)) return std::nullopt;
    // IsNumericText has already approved the text; the value is rounded to a whole twip, e.g.
    // "4530.6" becomes 4531.
    double v = std::nearbyint(std::strtod(text.c_str(), nullptr));
    // A value that is infinite or beyond ±1e9 is rejected, so the cast to long stays in range.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return std::nullopt;
    return static_cast<long>(v);
}

long CentredTwips(int screenPixels, int windowPixels, int twipsPerPixel) {
    // A 1920-pixel screen, a 400-pixel window and 15 twips per pixel give (28800 - 6000) / 2 =
    // 11400.
    return (PixelsToTwips(screenPixels, twipsPerPixel) - PixelsToTwips(windowPixels, twipsPerPixel)) / 2;
}

long Overlap(const PixelRect& a, const PixelRect& b) {
    const long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // Rectangles that are apart or only share an edge give 0, so they never win in WorkAreaOf.
    return w > 0 && h > 0 ? w * h : 0;
}

// Bytes of the UTF-8 character that starts at `at` (a stray byte counts as one).
size_t CharLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(n, text.size() - at);
}

size_t PreviousCharStart(std::string_view text, size_t at) {
    size_t start = at - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return start;
}

bool TouchesAnyMonitor(const PixelRect& w, const std::vector<PixelRect>& monitors) {
    for (const PixelRect& m : monitors)
        if (w.left < m.right && m.left < w.right && w.top < m.bottom && m.top < w.bottom) return true;
    return false;
}

}  // namespace

long PixelsToTwips(int pixels, int twipsPerPixel) { return static_cast<long>(pixels) * twipsPerPixel; }

int TwipsToPixels(long twips, int twipsPerPixel) {
    // 11407 twips at 15 per pixel is 760.47, which rounds to 760.
    return static_cast<int>(std::lround(static_cast<double>(twips) / twipsPerPixel));
}

PixelPoint PlaceMessage(const std::string& savedX, const std::string& savedY, int width, int height,
                        const Screen& screen) {
    const long centreX = CentredTwips(screen.primary.Width(), width, screen.twipsPerPixelX);
    const long centreY = CentredTwips(screen.primary.Height(), height, screen.twipsPerPixelY);
    const long x = SavedTwips(savedX).value_or(centreX);
    const long y = SavedTwips(savedY).value_or(centreY);
    PixelPoint at{TwipsToPixels(x, screen.twipsPerPixelX), TwipsToPixels(y, screen.twipsPerPixelY)};
    // When no monitor is touched, both coordinates go to the centre, even if only one of them was
    // saved.
    if (!TouchesAnyMonitor({at.x, at.y, at.x + width, at.y + height}, screen.monitors))
        at = {TwipsToPixels(centreX, screen.twipsPerPixelX), TwipsToPixels(centreY, screen.twipsPerPixelY)};
    return at;
}

PixelRect WorkAreaOf(const PixelRect& window, const Screen& screen) {
    long best = 0;
    // The default when no monitor overlaps: the first work area, or the primary rectangle when
    // none are listed.
    PixelRect work = screen.workAreas.empty() ? screen.primary : screen.workAreas.front();
    // Monitors and work areas are paired by index; extra entries in the longer list are ignored.
    for (size_t i = 0; i < screen.monitors.size() && i < screen.workAreas.size(); ++i) {
        const long overlap = Overlap(window, screen.monitors[i]);
        // The test is strictly greater, so a tie keeps the earlier monitor.
        if (overlap > best) {
            best = overlap;
            work = screen.workAreas[i];
        }
    }
    return work;
}

PixelPoint Inside(PixelPoint at, int width, int height, const PixelRect& work) {
    // The right or bottom limit is applied first and the left or top second, so a window larger
    // than the work area lines up with its left or top edge.
    at.x = std::max(work.left, std::min(at.x, work.right - width));
    at.y = std::max(work.top, std::min(at.y, work.bottom - height));
    return at;
}

namespace {

void WrapLine(std::string_view rest, int maxWidth, const std::function<int(std::string_view)>& width,
              std::vector<std::string>& lines) {
    // An empty line still adds one empty label line, so blank lines of the text are kept.
    if (rest.empty()) lines.emplace_back();
    while (!rest.empty()) {
        if (width(rest) <= maxWidth) {
            lines.emplace_back(rest);
            break;
        }
        // The longest start of `rest` that fits, by whole characters.
        size_t fits = CharLength(rest, 0);
        // The first character is always taken, so a line holds at least one character even when
        // that character alone is too wide; the prefix then grows by whole characters while its
        // measure stays within maxWidth.
        for (size_t next = fits; next < rest.size(); next += CharLength(rest, next)) {
            if (width(rest.substr(0, next + CharLength(rest, next))) > maxWidth) break;
            fits = next + CharLength(rest, next);
        }
        // The last break that the line-break rules allow; where there is none (a word
        // or URL wider than the line, a run of closing marks), between characters.
        size_t cut = fits;
        // fits reaches the end only when the rest is a single character too wide to fit; that
        // character is taken whole.
        if (fits < rest.size()) {
            // Scans back from the fit point. Because `at` stays above 0, cut is never 0 and each
            // pass removes text; if no break is allowed, cut stays at fits.
            for (size_t at = fits; at > 0; at = PreviousCharStart(rest, at)) {
                if (MayBreakBefore(rest, at)) {
                    cut = at;
                    break;
                }
            }
        }
        lines.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(cut);
    }
}

}  // namespace

std::vector<std::string> WrapMessage(const std::string& text, int maxWidth,
                                     const std::function<int(std::string_view)>& width) {
    std::vector<std::string> lines;
    std::string_view rest = text;
    for (;;) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A CR LF line end loses its CR, so such text wraps the same as LF-only text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        WrapLine(line, maxWidth, width, lines);
        // A trailing line feed produces a final empty line.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

std::string FormatPosition(long twips) { return (twips >= 0 ? " " : "") + std::to_string(twips); }

}  // namespace mb::timer
