#pragma once
// Where the message window opens, and how its position is kept in section
// "Position" (twips, as text).
#include "screen_logic/screen.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mb::timer {

struct PixelPoint {
    int x = 0, y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// Top-left corner, in pixels, for a window of this outer size. A numeric saved
// value is used as it is; otherwise that coordinate is centred. A saved place
// where the window would touch no monitor (one was removed) is centred too, so
// the message is never out of sight; partly off-screen stays where it was put.
PixelPoint PlaceMessage(const std::string& savedX, const std::string& savedY, int width, int height,
                        const Screen& screen);

// The work area of the monitor that holds most of `window` (the primary's when it
// touches none).
PixelRect WorkAreaOf(const PixelRect& window, const Screen& screen);

// A window no larger than `work`, moved the least so that it lies wholly inside it.
PixelPoint Inside(PixelPoint at, int width, int height, const PixelRect& work);

// The label's lines: one per line of the text (a line break ends one); a line no
// wider than `maxWidth` stays whole, a wider one is broken at the last place within
// it that Japanese line-break rules allow (line_breaks.h), or between characters
// where there is none, so that the whole text is shown. A line holds at least one
// character. `width` measures a line as it will be drawn.
std::vector<std::string> WrapMessage(const std::string& text, int maxWidth,
                                     const std::function<int(std::string_view)>& width);

// " 4530" for 4530, "-30" for -30: a non-negative number has a leading space.
std::string FormatPosition(long twips);

// Twips from pixels and back (rounded to the nearest pixel).
long PixelsToTwips(int pixels, int twipsPerPixel);
int TwipsToPixels(long twips, int twipsPerPixel);

}  // namespace mb::timer
