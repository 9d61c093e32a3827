/*
 * Computes where a wallpaper picture sits, using exact integer arithmetic. RoundHalfEven is the
 * single rounding step: HimetricToTwips and PictureSize turn a HIMETRIC size into twips and then
 * pixels, and UpdatePosition takes the origin from the alignment code, the margins and the layout
 * size. Every narrowing to 32 bits goes through Checked32, so an out-of-range result throws
 * std::overflow_error instead of wrapping. PictureSize leaves the origin as it is, so Align must
 * be written again for the origin to follow a new size.
 */
#include "wallset_logic/wallset_geometry.h"

#include <limits>
#include <stdexcept>

namespace mb::wallset {

namespace {

std::int32_t Checked32(std::int64_t v) {
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("オーバーフローしました。");
    return static_cast<std::int32_t>(v);
}

std::size_t IndentIndex(std::int16_t Index) {
    // Index 0 is accepted, though UpdatePosition reads only entries 1 to 4.
    if (Index < 0 || Index > 4) throw std::out_of_range("インデックスが有効範囲にありません。");
    return static_cast<std::size_t>(Index);
}

}  // namespace

std::int64_t RoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) throw std::domain_error("0 で除算しました。");
    // Moving the sign onto the numerator keeps the floor-and-remainder steps below valid for a
    // negative denominator.
    if (denominator < 0) numerator = -numerator, denominator = -denominator;
    std::int64_t q = numerator / denominator;
    std::int64_t r = numerator % denominator;
    if (r < 0) r += denominator, --q;  // floor division, 0 <= r < denominator
    // For example, 7 / 2 gives q 3 and r 1, a half with odd q, so 4; 5 / 2 stays 2; -7 / 2 floors
    // to -4 with r 1 and stays -4.
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) ++q;
    return q;
}

std::int32_t HimetricToTwips(std::int32_t himetric) {
    // Exact decimal arithmetic, so that a true half is a half.
    return Checked32(RoundHalfEven(std::int64_t{himetric} * 567, 1000));
}

void Placement::PictureSize(std::int32_t himetricWidth, std::int32_t himetricHeight) {
    twipsWidth_ = HimetricToTwips(himetricWidth);
    twipsHeight_ = HimetricToTwips(himetricHeight);
    // For example, 1000 HIMETRIC gives 567 twips, and at 15 twips per pixel 37.8 rounds to 38.
    pixelsWidth_ = Checked32(RoundHalfEven(twipsWidth_, twipsPerPixelX_));
    pixelsHeight_ = Checked32(RoundHalfEven(twipsHeight_, twipsPerPixelY_));
}

void Placement::Align(std::int16_t vData) {
    align_ = vData;
    UpdatePosition();
}

std::int32_t Placement::IndentSpace(std::int16_t Index) const {
    return indentSpace_[IndentIndex(Index)];
}

void Placement::IndentSpace(std::int16_t Index, std::int32_t vData) {
    indentSpace_[IndentIndex(Index)] = vData;
}

void Placement::UpdatePosition() {
    // Top and left margins count one pixel more than bottom and right.
    auto top = [&] { return Checked32(std::int64_t{indentSpace_[1]} + 1); };
    auto left = [&] { return Checked32(std::int64_t{indentSpace_[3]} + 1); };
    // The bottom and right origins are the layout size less the picture size and the margin; the
    // lambdas run only in the cases that use them, so an unused side cannot throw.
    auto bottom = [&] { return Checked32(std::int64_t{layout_.height} - pixelsHeight_ - indentSpace_[2]); };
    auto right = [&] { return Checked32(std::int64_t{layout_.width} - pixelsWidth_ - indentSpace_[4]); };
    // Code 0 sets both to 0, codes 1 and 2 set only Y, codes 3 and 4 only X, and codes 5 to 8 set
    // both; any other code keeps the old origin.
    switch (align_) {
        case 0:
            currentX_ = 0;
            currentY_ = 0;
            break;
        case 1:
            currentX_ = 0;
            currentY_ = top();
            break;
        case 2:
            currentX_ = 0;
            currentY_ = bottom();
            break;
        case 3:
            currentX_ = left();
            currentY_ = 0;
            break;
        case 4:
            currentX_ = right();
            currentY_ = 0;
            break;
        case 5:
            currentX_ = left();
            currentY_ = top();
            break;
        case 6:
            currentX_ = left();
            currentY_ = bottom();
            break;
        case 7:
            currentX_ = right();
            currentY_ = top();
            break;
        case 8:
            currentX_ = right();
            currentY_ = bottom();
            break;
        default:
            break;
    }
}

}  // namespace mb::wallset
