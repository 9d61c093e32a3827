/*
 * Builds, as plain data, the registry writes for the desktop settings and for a saved copy of
 * them, and parses the desktop's numeric texts. ParseCurrentWall turns the texts read from the
 * desktop into a CurrentWall. SavedSettingsWrites and DesktopWrites turn values into ordered
 * RegistryWrite lists for a caller to apply. The own-wallpaper checks compare file names without
 * case, for ASCII letters only.
 */
#include "wallset_logic/wallset_registry.h"

#include "ini/cInifile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace mb::wallset {

namespace {

// A number in the syntax the INI reads accept, rounded half to even; false for a
// non-number.
template <typename Int>
bool ParseRounded(std::string_view text, Int& out) {
    // Text that IsNumericText rejects counts as a non-number and gives false, so strtod only ever
    // sees text that passed this check.
    if (!IsNumericText(text)) return false;
    // strtod needs a terminated string, which a string_view does not guarantee.
    std::string s(text);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // For example, "2.5" gives 2 and "3.5" gives 4.
    double r = std::nearbyint(v);  // the default rounding mode: to nearest, ties to even
    // A value outside Int throws instead of wrapping in the cast; because the comparison is
    // negated, a NaN also throws.
    if ((errno == ERANGE && std::isinf(v)) ||
        !(r >= std::numeric_limits<Int>::min() && r <= std::numeric_limits<Int>::max()))
        throw std::overflow_error("オーバーフローしました。");
    out = static_cast<Int>(r);
    return true;
}

}  // namespace

std::string LowerAscii(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string SavedSettingsKey(std::string_view FileName) {
    return "Software\\VB and VBA Program Settings\\Tovrane\\" + std::string(FileName) + "\\OldWallPaper";
}

CurrentWall ParseCurrentWall(std::string name, std::string_view originX, std::string_view originY,
                             std::string_view tiling, std::int16_t tilingBefore) {
    CurrentWall w;
    w.name = std::move(name);
    // A non-number origin becomes 0 and a non-number tiling keeps tilingBefore, but an overflowing
    // number still throws.
    if (!ParseRounded(originX, w.x)) w.x = 0;
    if (!ParseRounded(originY, w.y)) w.y = 0;
    if (!ParseRounded(tiling, w.tiling)) w.tiling = tilingBefore;
    return w;
}

std::string_view LastPathPart(std::string_view path) {
    std::size_t cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool IsOwnBitmap(std::string_view existingFileName, std::string_view FileName) {
    // Matches FileName + ".bmp" without case, so "PIC.BMP" matches a FileName of "pic".
    return LowerAscii(existingFileName) == LowerAscii(std::string(FileName) + ".bmp");
}

bool IsOwnWallpaper(std::string_view wallpaperPath, std::string_view existingFileName, std::string_view FileName) {
    // The path's last part decides the match when the file is gone and existingFileName is empty.
    return IsOwnBitmap(existingFileName, FileName) || IsOwnBitmap(LastPathPart(wallpaperPath), FileName);
}

std::vector<RegistryWrite> SavedSettingsWrites(std::string_view FileName, const CurrentWall& wall) {
    // Lower-cased, so different spellings of one FileName write to a single key.
    std::string key = SavedSettingsKey(LowerAscii(FileName));
    return {
        {key, std::string(kSavedFileNameValue), wall.name},
        {key, std::string(kSavedXValue), std::to_string(wall.x)},
        {key, std::string(kSavedYValue), std::to_string(wall.y)},
        {key, std::string(kSavedTilingValue), std::to_string(wall.tiling)},
        {key, std::string(kSavedStyleValue), wall.style},
    };
}

std::vector<RegistryWrite> DesktopWrites(std::string_view tile, std::string_view originX, std::string_view originY,
                                         std::string_view style) {
    std::string key(kDesktopKey);
    std::vector<RegistryWrite> writes = {{key, std::string(kTileValue), std::string(tile)}};
    // Without a style, the desktop's own WallpaperStyle is left untouched.
    if (!style.empty()) writes.push_back({key, std::string(kStyleValue), std::string(style)});
    writes.push_back({key, std::string(kOriginXValue), std::string(originX)});
    writes.push_back({key, std::string(kOriginYValue), std::string(originY)});
    return writes;
}

}  // namespace mb::wallset
