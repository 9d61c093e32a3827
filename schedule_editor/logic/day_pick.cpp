/*
 * Maps a mouse position to a day of the drawn month by scanning the day boxes that DayBoxOf builds
 * from the calendar's drawn positions.
 */
#include "logic/day_pick.h"

namespace mb::schedit {

std::optional<DayBox> DayBoxOf(const cCaleSet& calendar, int day) {
    const PictureBox* picture = calendar.Picture();
    const Date month = calendar.DefDay();
    // Gives nullopt for a day outside the month, which is how DayAt's scan ends.
    if (picture == nullptr || !IsValid(month) || day < 1 || day > DaysInMonth(month.year, month.month))
        return std::nullopt;
    return DayBox{calendar.DayPosX(day), calendar.DayPosY(day), picture->TextWidth("88"), picture->TextHeight("88")};
}

std::optional<int> DayAt(const cCaleSet& calendar, double x, double y, bool leftButton) {
    std::optional<int> hit;
    for (int d = 1;; ++d) {
        const std::optional<DayBox> box = DayBoxOf(calendar, d);
        if (!box) return hit;
        if (box->x <= x && x < box->x + box->w && box->y <= y && y < box->y + box->h) {
            hit = d;
            // Other buttons stop at the first hit, while the left button keeps scanning so that
            // the last overlapping day wins.
            if (!leftButton) return hit;
        }
    }
}

}  // namespace mb::schedit
