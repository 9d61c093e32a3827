#pragma once
// Shape1: the green ring around the chosen day, a child of the calendar picture
// that lets the picture show through its middle and takes no clicks.
#include "win/window.h"

namespace mb::schedit::win {

class RingWindow final : public mb::win::Window {
public:
    RingWindow(HWND picture, int id);
    // An ellipse in this rectangle of the picture's client area (pixels).
    void Show(int x, int y, int width, int height);
    void Hide();

private:
    bool OnPaint() override;
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

}  // namespace mb::schedit::win
