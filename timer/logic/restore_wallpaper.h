#pragma once
// The tray's "元の壁紙に戻す(&R)": what cWallSet kept of the user's own wallpaper decides
// whether it goes back, the desktop is left without one, or the user is told why not.
#include "logic/notice.h"

#include <string>
#include <string_view>

namespace mb::timer {

inline constexpr std::string_view kNothingSavedText =
    "元に戻す壁紙が保存されていません。\r\n"
    "MBTimer が初めて壁紙を変えるときに、それまでの壁紙が保存されます。";
inline constexpr std::string_view kSavedFileGoneText = "保存されていた元の壁紙のファイルが見つかりません：\r\n";

enum class RestoreStep {
    PutBack,          // KillWall(true)
    RemoveWallpaper,  // there was no wallpaper before: KillWall(false)
    Tell,             // nothing to put back: the notice says why
};

struct RestorePlan {
    RestoreStep step = RestoreStep::Tell;
    Notice notice;  // for Tell
};

// `savedTiling` and `savedFile` are the saved settings' "Tiling" and "FileName", empty
// when missing. Every save writes a tiling, so an empty one means nothing was saved; an
// empty file name with a tiling means the desktop had no wallpaper then.
inline RestorePlan PlanRestore(const std::string& savedTiling, const std::string& savedFile, bool savedFileExists) {
    if (savedTiling.empty() && savedFile.empty())
        return {RestoreStep::Tell, {std::string(kNothingSavedText), "MBTimer", BoxIcon::Information}};
    if (savedFile.empty()) return {RestoreStep::RemoveWallpaper, {}};
    if (!savedFileExists)
        return {RestoreStep::Tell, {std::string(kSavedFileGoneText) + savedFile, "MBTimer", BoxIcon::Exclamation}};
    return {RestoreStep::PutBack, {}};
}

}  // namespace mb::timer
