/*
 * Fills the wallpaper pool and draws from it. Set_Collection wraps Fill, which picks one folder
 * and lists its pictures by extension. Stand-alone, that folder is WallPics beside the program; in
 * host mode, it is a folder named in the host settings file. Change removes one random picture per
 * call and refills the pool once the last one is taken, so a picture is not drawn again until the
 * next pass. File system, dialog and screen queries go through PoolPlatform, and the host file is
 * read through ProfileService.
 */
#include "picture_pool.h"

#include "ini/cInifile.h"
#include "outside_programs.h"
#include "wallset_logic/wallset_registry.h"

#include <algorithm>
#include <utility>

namespace mb::timer {

namespace {

std::string Join(const std::string& folder, std::string_view name) {
    return WithTrailingBackslash(folder) + std::string(name);
}

// Compares case-insensitively for ASCII, so "PHOTO.JPG" matches ".jpg" while "x.jpgx" does not.
bool EndsWithNoCase(std::string_view name, std::string_view ending) {
    return name.size() >= ending.size() &&
           wallset::LowerAscii(name.substr(name.size() - ending.size())) == wallset::LowerAscii(ending);
}

}  // namespace

std::string PictureFolderNotice() {
    return "画像用フォルダ【WallPics】を作成します。\r\n"
           "壁紙の変更を行うには、このフォルダ内に \r\n"
           "画像ファイルを保存しておく必要があります。\r\n"
           "（単独での使用の場合）";
}

Notice PainterNotice(const std::string& painterPath, const std::string& error) {
    return {"壁紙を描くプログラムを起動できませんでした。\r\n" + painterPath + "\r\n" + error, "MBTimer", BoxIcon::Stop};
}

PicturePool::PicturePool(std::string appFolder, bool hasSetCal, PoolPlatform& platform, const ProfileService& profile)
    : appFolder_(WithTrailingBackslash(std::move(appFolder))),
      hasSetCal_(hasSetCal),
      platform_(platform),
      profile_(profile) {}

// Any other std::exception from Fill, such as the runtime_error CreateFolder throws, is rethrown
// as CollectionError with the same text. A CollectionError passes through unchanged.
bool PicturePool::Set_Collection() {
    try {
        return Fill();
    } catch (const CollectionError&) {
        throw;
    } catch (const std::exception& e) {
        throw CollectionError(e.what());
    }
}

bool PicturePool::Fill() {
    // Whether the PNG plugin sits beside the program decides whether ".png" files are listed at
    // all.
    const bool withPng = platform_.Exists(appFolder_ + std::string(names::kPngPlugin));
    // Emptied before any folder check, so a missing folder or a failed fill leaves the pool empty
    // rather than holding the last pass's pictures.
    pictures_.clear();
    bool result = false;
    std::string folder;
    if (!hasSetCal_) {
        folder = appFolder_ + std::string(names::kPictureFolder);
        if (!platform_.Exists(folder)) {
            platform_.TellPictureFolderCreated();
            // While the box was open the user, another program or a display change
            // (which fills the pool again) may have made it: that is success too.
            if (!platform_.Exists(folder)) platform_.CreateFolder(folder);
        }
    } else {
        cInifile host(profile_);
        host.FileName(appFolder_ + std::string(names::kHostIni));
        // Per-height folders: the key is the prefix followed by the screen height, so a 1080-pixel
        // screen reads the prefix plus "1080". The result is true only here, and only when that
        // folder exists.
        if (host.ReadStr(names::kFolderSection, names::kFolderSettingKey) == "True") {
            // No fallback to "Default": a screen height without its own folder gets no pictures.
            std::string key =
                std::string(names::kFolderHeightKeyPrefix) + std::to_string(platform_.ScreenPixelsHeight());
            folder = host.ReadStr(names::kFolderSection, key);
            result = !folder.empty() && platform_.Exists(folder);
        } else {
            // The default folder fills the pool, but the result stays false.
            folder = host.ReadStr(names::kFolderSection, names::kFolderDefaultKey);
        }
    }
    if (!folder.empty() && platform_.Exists(folder)) AddFolder(folder, withPng);
    return result;
}

void PicturePool::AddFolder(const std::string& folder, bool withPng) {
    // The pool holds all .bmp files first, then .png, .jpeg and .jpg, in the listing's order
    // within each.
    for (std::string_view extension : {".bmp", ".png", ".jpeg", ".jpg"}) {
        if (extension == ".png" && !withPng) continue;
        std::string pattern = "*";
        pattern += extension;
        for (const std::string& name : platform_.List(Join(folder, pattern))) {
            // The platform also matches short 8.3 names ("*.jpg" could find "x.jpgx");
            // only the real extension counts, so no picture enters twice.
            if (EndsWithNoCase(name, extension)) pictures_.push_back(Join(folder, name));
        }
    }
}

// Example: r = 0.75 with count = 4 gives index 3, and r = 1.0 would give 4 and is clamped to 3. A
// NaN or negative r counts as 0, and count 0 returns 0.
std::size_t PicturePool::Choose(double r, std::size_t count) {
    if (count == 0) return 0;
    if (!(r >= 0)) r = 0;
    return std::min(static_cast<std::size_t>(r * static_cast<double>(count)), count - 1);
}

std::string PicturePool::Take(const std::function<double()>& random) {
    std::size_t k = Choose(random(), pictures_.size());
    std::string path = std::move(pictures_[k]);
    pictures_.erase(pictures_.begin() + static_cast<std::ptrdiff_t>(k));
    return path;
}

void PicturePool::Change(WallpaperActions& actions, const std::function<double()>& random) {
    // Host mode draws without Take because the picture may leave the pool only after StartPainter
    // has returned.
    if (hasSetCal_) {
        // An empty pool here means the last refill found nothing: the fallback is set and a new
        // fill is tried.
        if (pictures_.empty()) {
            actions.SetWallpaper(std::nullopt);
            Set_Collection();
            return;
        }
        std::size_t k = Choose(random(), pictures_.size());
        actions.StartPainter(pictures_[k]);  // a painter that cannot start keeps the picture in the pool
        pictures_.erase(pictures_.begin() + static_cast<std::ptrdiff_t>(k));
        if (pictures_.empty()) Set_Collection();
        return;
    }
    std::optional<std::string> picture;
    // Stand-alone, an empty pool just sets the fallback; no refill is tried at this point.
    if (!pictures_.empty()) {
        std::string path = Take(random);
        if (platform_.Exists(path)) picture = std::move(path);  // a vanished file gives the fallback
        // Refilled as soon as the last picture is taken, so the next change starts a new pass.
        if (pictures_.empty()) Set_Collection();
    }
    actions.SetWallpaper(picture);
}

}  // namespace mb::timer
