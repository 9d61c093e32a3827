/*
 * Binds the picture pool and the wallpaper logic to Windows. WinPoolPlatform answers the pool's
 * questions about files, folders and screen height, and WinActions turns the pool's choice into a
 * wallpaper through cWallSet or starts the painter. WallpaperChanger keeps the platform, the pool,
 * the actions and a random engine behind its Impl pointer, and Change runs the pool's step with
 * those actions and a random number from 0 up to 1. RestoreOwn reads the saved wallpaper settings
 * from the registry and follows the plan PlanRestore makes of them.
 */
#include "wallpaper_change.h"

#include "logic/restore_wallpaper.h"
#include "ini/profile_service.h"
#include "outside_programs.h"
#include "text/wide.h"
#include "wallpaper_resources.h"
#include "wallset_logic/wallset_registry.h"
#include "win/handles.h"
#include "win/picture_loader.h"
#include "win/message_box.h"
#include "win/process.h"
#include "win/screen.h"
#include "win/wallset.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <utility>

namespace mb::timer {

namespace {

// The name our wallpaper is set under, and under which RestoreOwn finds its saved settings.
const std::string kOwnBitmap = "Murabell";

class WinPoolPlatform : public PoolPlatform {
public:
    explicit WinPoolPlatform(HWND owner) : owner_(owner) {}

    bool Exists(const std::string& path) const override {
        // An empty path counts as missing without a file system call; any readable attributes,
        // file or folder, count as existing.
        return !path.empty() && GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    std::vector<std::string> List(const std::string& pattern) const override {
        std::vector<std::string> names;
        WIN32_FIND_DATAW found;
        win::UniqueFind find(FindFirstFileW(Widen(pattern).c_str(), &found));
        if (!find) return names;
        do {
            // Ordinary files only, as a plain listing gives them.
            if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
                continue;
            names.push_back(Narrow(found.cFileName));
        } while (FindNextFileW(find.get(), &found));
        return names;
    }

    void CreateFolder(const std::string& path) override {
        const std::wstring wide = Widen(path);
        if (CreateDirectoryW(wide.c_str(), nullptr)) return;
        const DWORD error = GetLastError();
        // Made by someone else a moment ago: the folder is there, as wanted.
        const DWORD a = GetFileAttributesW(wide.c_str());
        // Any other error, or an existing name that is not a folder, throws with the system's text
        // for the CreateDirectoryW error.
        if (error == ERROR_ALREADY_EXISTS && a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) return;
        throw std::runtime_error(win::ErrorText(error));
    }

    void TellPictureFolderCreated() override {
        win::ShowMessageBox(owner_, PictureFolderNotice(), "MBTimer", MB_OK | MB_ICONINFORMATION);
    }

    std::int32_t ScreenPixelsHeight() const override { return LayoutPixels(win::CurrentScreen()).height; }

private:
    HWND owner_;
};

PictureImage FallbackPicture() {
    HMODULE self = GetModuleHandleW(nullptr);
    // The fallback picture is built into the program's resources, so it does not depend on any
    // file on disk.
    HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(IDR_PICERROR), MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // A failure at any step throws; the error code is the last system error, or
    // ERROR_RESOURCE_DATA_NOT_FOUND when none is set.
    if (!bytes)
        throw std::runtime_error(win::ErrorText(GetLastError() ? GetLastError() : ERROR_RESOURCE_DATA_NOT_FOUND));
    std::string error;
    auto picture = win::LoadPictureFromMemory(bytes, SizeofResource(self, found), &error);
    if (!picture) throw std::runtime_error(error);
    return std::move(*picture);
}

std::string PainterPath(const std::string& appFolder) {
    return appFolder + std::string(names::kPainterExe);
}

void StartPainterWith(const std::string& appFolder, const std::string& argument) {
    std::string error;
    // The path is quoted so a folder with spaces cannot start another program; the
    // picture path goes unquoted, one argument, as the painter reads it.
    if (!win::StartProgram(QuotedCommandLine(PainterPath(appFolder), argument), SW_SHOWNORMAL, &error))
        throw std::runtime_error(error);
}

class WinActions : public WallpaperActions {
public:
    explicit WinActions(std::string appFolder) : appFolder_(std::move(appFolder)) {}

    // With no path, or one the loader cannot read, the built-in fallback is used; it throws only
    // when that resource itself cannot be loaded.
    void SetWallpaper(const std::optional<std::string>& picturePath) override {
        std::optional<PictureImage> picture;
        // A picture the loader cannot read is treated like a vanished one.
        if (picturePath) picture = win::LoadPicture(*picturePath);
        if (!picture) picture = FallbackPicture();
        cWallSet wall;
        wall.FileName(kOwnBitmap);
        wall.Picture(std::make_shared<const PictureImage>(std::move(*picture)));
        wall.Align(0);
        wall.SetWall(true, false);  // reports its own failures
    }

    void StartPainter(const std::string& picturePath) override { StartPainterWith(appFolder_, picturePath); }

private:
    std::string appFolder_;
};

}  // namespace

bool HasSetCalIn(const std::string& appFolder) {
    WIN32_FIND_DATAW found;
    // A match on the painter's name is confirmed by comparing the found long name in lower case,
    // because FindFirstFileW can also match a short 8.3 name.
    win::UniqueFind find(FindFirstFileW(Widen(PainterPath(WithTrailingBackslash(appFolder))).c_str(), &found));
    return find && wallset::LowerAscii(Narrow(found.cFileName)) == names::kPainterExeLower;
}

struct WallpaperChanger::Impl {
    // Members initialise in declaration order: appFolder gains its trailing backslash first, so
    // the pool and the actions get the finished folder, and the platform exists before the pool
    // takes it.
    Impl(std::string folder, bool hasSetCal, HWND owner)
        : appFolder(WithTrailingBackslash(std::move(folder))),
          platform(owner),
          pool(appFolder, hasSetCal, platform, PlatformProfile()),
          actions(appFolder),
          engine(std::random_device{}() ^
                 static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

    // A fresh distribution on each call draws from the one engine, so its sequence carries on
    // across calls.
    double Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine); }

    std::string appFolder;
    WinPoolPlatform platform;
    PicturePool pool;
    WinActions actions;
    std::mt19937 engine;
};

WallpaperChanger::WallpaperChanger(std::string appFolder, bool hasSetCal, HWND owner)
    : impl_(std::make_unique<Impl>(std::move(appFolder), hasSetCal, owner)) {}

WallpaperChanger::~WallpaperChanger() = default;
WallpaperChanger::WallpaperChanger(WallpaperChanger&&) noexcept = default;
WallpaperChanger& WallpaperChanger::operator=(WallpaperChanger&&) noexcept = default;

bool WallpaperChanger::Set_Collection() {
    return impl_->pool.Set_Collection();
}

bool WallpaperChanger::PoolEmpty() const {
    return impl_->pool.Empty();
}

void WallpaperChanger::Change() {
    win::ComScope com;  // the picture loader needs COM on this thread
    // The lambda captures this, so each number the pool asks for comes from the engine in Impl.
    impl_->pool.Change(impl_->actions, [this] { return impl_->Random(); });
}

void WallpaperChanger::StartPainter() {
    StartPainterWith(impl_->appFolder, "");
}

void WallpaperChanger::Centering() {
    cWallSet wall;
    wall.Centering();
}

void WallpaperChanger::RestoreOwn(HWND owner) {
    const std::string key = wallset::SavedSettingsKey(kOwnBitmap);
    const std::string file = wallset::ReadRegString(key, wallset::kSavedFileNameValue);
    // The saved tiling value, the saved file name, and whether that file still exists decide the
    // plan.
    const RestorePlan plan = PlanRestore(wallset::ReadRegString(key, wallset::kSavedTilingValue), file,
                                         !wallset::ExistingFileName(file).empty());
    cWallSet wall;
    wall.FileName(kOwnBitmap);
    switch (plan.step) {
    case RestoreStep::PutBack: wall.KillWall(true); break;  // each reports its own failures
    case RestoreStep::RemoveWallpaper: wall.KillWall(false); break;
    // The notice gets the exclamation icon when it asks for one, and the information icon
    // otherwise.
    case RestoreStep::Tell:
        win::ShowMessageBox(
            owner, plan.notice.text, plan.notice.title,
            MB_OK | (plan.notice.icon == BoxIcon::Exclamation ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
        break;
    }
}

}  // namespace mb::timer
