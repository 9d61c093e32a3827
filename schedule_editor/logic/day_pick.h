#pragma once
// Which day of the drawn month lies under the mouse, and the ring around a chosen day.
#include "logic/cCaleSet.h"

#include <optional>

namespace mb::schedit {

// A day's box: the size of "88" in the picture's current font (the day numbers'
// font of the last drawing), at the day's drawn position. Twips.
struct DayBox {
    double x, y, w, h;
    bool operator==(const DayBox&) const = default;
};
std::optional<DayBox> DayBoxOf(const cCaleSet& calendar, int day);

// The day of the drawn month whose box holds (x, y). Where boxes overlap, the left
// button takes the last day hit and any other button the first. Nullopt for no day.
std::optional<int> DayAt(const cCaleSet& calendar, double x, double y, bool leftButton);

}  // namespace mb::schedit
