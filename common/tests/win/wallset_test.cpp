// cWallSet and the picture loader against the real registry, files and imaging
// component (runs under Wine only). Each test restores the desktop values it touches.
#include "driver.h"
#include "ini_test_support.h"
#include "text/wide.h"
#include "wallset_logic/wallset_registry.h"
#include "win/picture_loader.h"
#include "win/wallset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <optional>

namespace mb {
namespace {

using namespace std::string_literals;
using wallset::kDesktopKey;

// The fixtures beside this source file: 64 x 48, quarters red, green / blue, white.
std::string DataFile(const std::string& name) {
    // Finds the data folder next to this source file through __FILE__. If no separator is found,
    // npos + 1 wraps to 0 and the folder is just "data/". A path starting with '/' is turned into
    // a DOS path by driver::DosPath.
    std::string here = __FILE__;
    std::string folder = here.substr(0, here.find_last_of("/\\") + 1) + "data/";
    return folder[0] == '/' ? Narrow(driver::DosPath(folder + name)) : folder + name;
}

// Compares the three low bytes of each value separately and ignores the top byte. Example: got
// 0xF01008 against 0xFF0000 with tolerance 24 gives differences of 15, 16 and 8, so it passes.
bool Near(std::uint32_t got, std::uint32_t want, int tolerance) {
    for (int shift : {0, 8, 16}) {
        int g = (got >> shift) & 0xFF, w = (want >> shift) & 0xFF;
        if (std::abs(g - w) > tolerance) return false;
    }
    return true;
}

// Samples 8 pixels in from each outer corner, well clear of the middle lines at x = 32 and y = 24,
// where lossy formats blur the colours. Red is expected in the high byte of Pixel's value.
void ExpectQuarters(const PictureImage& p, int tolerance, const std::string& what) {
    ASSERT_EQ(p.width, 64) << what;
    ASSERT_EQ(p.height, 48) << what;
    EXPECT_PRED3(Near, p.Pixel(8, 8), 0xFF0000u, tolerance) << what;
    EXPECT_PRED3(Near, p.Pixel(56, 8), 0x00FF00u, tolerance) << what;
    EXPECT_PRED3(Near, p.Pixel(8, 40), 0x0000FFu, tolerance) << what;
    EXPECT_PRED3(Near, p.Pixel(56, 40), 0xFFFFFFu, tolerance) << what;
}

// Each file is loaded twice, by path and from memory. Both results must hold the same pixel data.
TEST(PictureLoader, ReadsBitmapJpegAndPng) {
    struct Case {
        const char* file;
        int tolerance;
    } cases[] = {
        {"quad.bmp", 0},
        {"quad8.bmp", 0},
        {"quad.jpg", 24},
        {"quad.png", 0},
    };
    for (const auto& c : cases) {
        std::string error;
        auto p = win::LoadPicture(DataFile(c.file), &error);
        ASSERT_TRUE(p) << c.file << ": " << error;
        ExpectQuarters(*p, c.tolerance, c.file);
        EXPECT_EQ(p->himetricWidth, PixelsToHimetric(64, 96)) << c.file;  // Wine's screen: 96 DPI
        auto m = win::LoadPictureFromMemory(test::ReadBytes(DataFile(c.file)).data(),
                                            test::ReadBytes(DataFile(c.file)).size());
        ASSERT_TRUE(m) << c.file;
        EXPECT_EQ(m->bgr, p->bgr) << c.file;
    }
}

TEST(PictureLoader, UnreadableFilesGiveNothingAndAReason) {
    // Covers a cut-off JPEG, text, an empty file, a bitmap header with no pixels, and a file never
    // written. Each must return nothing and a non-empty reason.
    test::TempFolder t;
    std::string jpg = test::ReadBytes(DataFile("quad.jpg"));
    test::WriteBytes(t.File("truncated.jpg"), jpg.substr(0, jpg.size() / 3));
    test::WriteBytes(t.File("text.jpg"), "this is no picture\r\n");
    test::WriteBytes(t.File("empty.bmp"), "");
    test::WriteBytes(t.File("header.bmp"), test::ReadBytes(DataFile("quad.bmp")).substr(0, 60));
    for (const char* name : {"truncated.jpg", "text.jpg", "empty.bmp", "header.bmp", "missing.bmp"}) {
        std::string error;
        EXPECT_FALSE(win::LoadPicture(t.File(name), &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

// Desktop values as they were before a test, put back after it.
class WallSetTest : public ::testing::Test {
protected:
    // The name given to FileName. The bitmap written is then "WallSetTest.bmp".
    static constexpr const char* kName = "WallSetTest";
    const std::vector<std::string> values_ = {"Wallpaper", "TileWallpaper", "WallpaperStyle", "WallpaperOriginX",
                                              "WallpaperOriginY"};
    // One entry per name in values_, in the same order. nullopt means the value was absent;
    // TearDown then writes an empty string rather than deleting it.
    std::vector<std::optional<std::string>> saved_;
    test::TempFolder windows_, perUser_, pics_;

    // Removes any saved copy left from earlier, so every test starts with the user's wallpaper not
    // yet saved.
    void SetUp() override {
        for (const auto& v : values_)
            saved_.push_back(driver::RegistryString(HKEY_CURRENT_USER, L"Control Panel\\desktop", Widen(v)));
        // The saved key is deleted again on teardown, so no test sees another test's copy.
        driver::DeleteRegistryTree(HKEY_CURRENT_USER, Widen(SavedKey()));
    }
    void TearDown() override {
        for (std::size_t i = 0; i < values_.size(); ++i)
            wallset::WriteRegString(kDesktopKey, values_[i], saved_[i].value_or(""));
        driver::DeleteRegistryTree(HKEY_CURRENT_USER, Widen(SavedKey()));
    }
    static std::string SavedKey() { return wallset::SavedSettingsKey("wallsettest"); }

    static std::string Folder(const test::TempFolder& t) { return Narrow(t.Path().wstring()) + "\\"; }
    cWallSet Make(std::string windows, std::string perUser) const {
        // Every cWallSet here sees a 1024 × 768 screen at 96 DPI. The lambda holds its own copies
        // of the two folder paths.
        return cWallSet(ScreenFrom(1024, 768, 96, 96), [=] { return BitmapFolders{windows, perUser}; });
    }
    cWallSet Make() const { return Make(Folder(windows_), Folder(perUser_)); }

    static std::shared_ptr<const PictureImage> Quad() {
        // Dereferences LoadPicture's result without checking it, so this relies on the quad.bmp
        // fixture loading.
        return std::make_shared<const PictureImage>(*win::LoadPicture(DataFile("quad.bmp")));
    }
    static std::string Desktop(const std::string& value) { return wallset::ReadRegString(kDesktopKey, value); }
    static std::string Saved(const std::string& value) { return wallset::ReadRegString(SavedKey(), value); }

    // The user's own wallpaper: a real file, shown tiled at 3, 4 (style 0; Fill would be "10").
    std::string UserWallpaper(const std::string& name = "sea.bmp", const std::string& style = "0") {
        // The file is a real bitmap, because KillWall(true) later tests whether the saved file
        // exists. Wallpaper is written with the wide registry call; the other values go through
        // wallset::WriteRegString.
        std::string sea = pics_.File(name);
        test::WriteBytes(sea, test::ReadBytes(DataFile("quad.bmp")));
        driver::SetRegistryString(HKEY_CURRENT_USER, L"Control Panel\\desktop", L"Wallpaper", sea);
        wallset::WriteRegString(kDesktopKey, "TileWallpaper", "1");
        wallset::WriteRegString(kDesktopKey, "WallpaperStyle", style);
        wallset::WriteRegString(kDesktopKey, "WallpaperOriginX", "3");
        wallset::WriteRegString(kDesktopKey, "WallpaperOriginY", "4");
        return sea;
    }
};

// Presses OK on the stop box the wallpaper setter shows while `act` runs; gives its title and text.
template <typename Act>
std::pair<std::wstring, std::wstring> CatchBox(Act act) {
    // The watcher runs on its own thread while `act` runs on the calling thread. This lets a modal
    // box shown by SetWall be found and dismissed. If no box appears within the wait, the pair
    // starts "<no box>", so the title check fails.
    auto watcher = std::async(std::launch::async, [] {
        auto box = driver::WaitMessageBox(GetCurrentProcessId(), 10000);
        if (!box) return std::make_pair(L"<no box>"s, L""s);
        EXPECT_EQ(box->icon, driver::Icon::Stop);
        driver::Press(*box, IDOK);
        return std::make_pair(box->title, box->text);
    });
    act();
    // Waits for the watcher, so the box is closed before the test reads its results.
    return watcher.get();
}

TEST_F(WallSetTest, WithoutFileNameNothingHappens) {
    UserWallpaper();
    cWallSet w = Make();
    w.Picture(Quad());
    // With no FileName set, SetWall fails without writing a bitmap named only ".bmp" and without
    // touching the desktop or the saved copy.
    EXPECT_FALSE(w.SetWall(true, false));
    EXPECT_FALSE(test::Exists(windows_.File(".bmp")));
    EXPECT_EQ(Desktop("TileWallpaper"), "1");
    EXPECT_EQ(Saved("FileName"), "");
}

TEST_F(WallSetTest, FirstChangeSavesTheUsersWallpaperLaterOnesLeaveItAlone) {
    std::string sea = UserWallpaper();
    cWallSet w = Make();
    w.FileName(kName);
    w.Picture(Quad());
    // Align(0) puts the picture at origin 0, 0. The origins checked below confirm this.
    w.Align(0);
    ASSERT_TRUE(w.SetWall(true, false));
    std::string bmp = Folder(windows_) + "WallSetTest.bmp";
    EXPECT_EQ(w.BitmapPath(), bmp);
    EXPECT_EQ(Saved("FileName"), sea);
    EXPECT_EQ(Saved("CurrentX"), "3");
    EXPECT_EQ(Saved("CurrentY"), "4");
    EXPECT_EQ(Saved("Tiling"), "1");
    EXPECT_EQ(Saved("Style"), "0");
    // The user's tiling, style and origin are replaced by the plain values the bitmap needs. The
    // originals go to the saved key above.
    EXPECT_EQ(Desktop("TileWallpaper"), "0");
    EXPECT_EQ(Desktop("WallpaperStyle"), "0");
    EXPECT_EQ(Desktop("WallpaperOriginX"), "0");
    EXPECT_EQ(Desktop("WallpaperOriginY"), "0");
    EXPECT_EQ(Desktop("Wallpaper"), bmp);  // written by the shell's own settings call
    EXPECT_EQ(w.NowWallName(), bmp);
    auto written = win::LoadPicture(bmp);
    ASSERT_TRUE(written);
    ExpectQuarters(*written, 0, "bitmap");

    // Our bitmap is the wallpaper now, also when spelled in other case: nothing saved again.
    wallset::WriteRegString(kDesktopKey, "Wallpaper", Folder(windows_) + "WALLSETTEST.BMP");
    cWallSet again = Make();
    again.FileName(kName);
    again.Picture(Quad());
    again.Align(5);
    ASSERT_TRUE(again.SetWall(true, false));
    EXPECT_EQ(Saved("FileName"), sea);
    EXPECT_EQ(Saved("Tiling"), "1");
    // Align(5) moves the origin to 26 without saving the user's settings a second time.
    EXPECT_EQ(Desktop("WallpaperOriginX"), "26");

    // Our bitmap deleted meanwhile: the desktop still names it, so it is still not the user's.
    ASSERT_TRUE(DeleteFileW(Widen(bmp).c_str()));
    cWallSet third = Make();
    third.FileName(kName);
    third.Picture(Quad());
    ASSERT_TRUE(third.SetWall(true, false));
    EXPECT_EQ(Saved("FileName"), sea);
    EXPECT_EQ(Saved("Tiling"), "1");
}

TEST_F(WallSetTest, SaveOnlyWritesBitmapAndValuesButLeavesTheShell) {
    std::string sea = UserWallpaper();
    cWallSet w = Make();
    w.FileName(kName);
    w.Picture(Quad());
    w.Align(8);
    // The second argument set to true asks for the bitmap and desktop values only. Align(8) puts
    // the picture 25 pixels in from the bottom right: 1024 - 64 - 25 = 935 and 768 - 48 - 25 =
    // 695.
    ASSERT_TRUE(w.SetWall(true, true));
    EXPECT_TRUE(test::Exists(Folder(windows_) + "WallSetTest.bmp"));
    EXPECT_EQ(Desktop("WallpaperOriginX"), std::to_string(1024 - 64 - 25));
    EXPECT_EQ(Desktop("WallpaperOriginY"), std::to_string(768 - 48 - 25));
    EXPECT_EQ(Desktop("Wallpaper"), sea);
    EXPECT_EQ(Saved("FileName"), "");  // no saving step without a change of the shell
}

TEST_F(WallSetTest, UnwritableWindowsFolderGivesThePerUserFolder) {
    // As an ordinary user meets it; here the "Windows folder" is a path that cannot hold files.
    test::WriteBytes(windows_.File("plain file"), "x");
    std::string sea = UserWallpaper();
    // The per-user path ends in a "suite" folder that the test never creates, so SetWall has to
    // create it before writing there.
    cWallSet w = Make(windows_.File("plain file") + "\\", Folder(perUser_) + "suite\\");
    w.FileName(kName);
    w.Picture(Quad());
    w.Align(0);
    ASSERT_TRUE(w.SetWall(true, false));
    std::string bmp = Folder(perUser_) + "suite\\WallSetTest.bmp";
    EXPECT_EQ(w.BitmapPath(), bmp);
    EXPECT_TRUE(test::Exists(bmp));
    EXPECT_EQ(Desktop("Wallpaper"), bmp);

    // Still recognised as ours: the saved wallpaper stays the user's.
    cWallSet again = Make(windows_.File("plain file") + "\\", Folder(perUser_) + "suite\\");
    again.FileName(kName);
    again.Picture(Quad());
    ASSERT_TRUE(again.SetWall(true, false));
    EXPECT_EQ(Saved("FileName"), sea);
}

TEST_F(WallSetTest, PlatformFolders) {
    BitmapFolders f = PlatformBitmapFolders();
    wchar_t windows[MAX_PATH];
    UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
    // GetWindowsDirectoryW returns no trailing backslash, so one is added here to match the
    // folder's form.
    EXPECT_EQ(f.windows, Narrow(std::wstring(windows, n)) + "\\");
    EXPECT_TRUE(f.perUser.ends_with("\\MurabellCompanion\\")) << f.perUser;
}

TEST_F(WallSetTest, BitmapThatCannotBeWrittenIsReportedAndChangesNothing) {
    test::WriteBytes(windows_.File("plain file"), "x");
    std::string sea = UserWallpaper();
    std::string nowhere = windows_.File("plain file") + "\\";
    // Both folders sit beneath a plain file, so the bitmap can be written nowhere.
    cWallSet w = Make(nowhere, nowhere);
    w.FileName(kName);
    w.Picture(Quad());
    bool result = true;
    auto [title, text] = CatchBox([&] { result = w.SetWall(true, false); });
    EXPECT_FALSE(result);
    EXPECT_EQ(title, L"cWallSet Class");
    EXPECT_TRUE(text.starts_with(L"SetWallError")) << Narrow(text);
    // "SetWallError" alone is 12 characters. A longer text means the platform's description
    // follows it.
    EXPECT_GT(text.size(), 12u) << "the platform's description follows";
    EXPECT_EQ(Desktop("TileWallpaper"), "1");
    EXPECT_EQ(Desktop("Wallpaper"), sea);
    EXPECT_EQ(Saved("FileName"), sea);  // done before the failure, stays done
}

TEST_F(WallSetTest, DesktopOriginTooLargeIsReported) {
    UserWallpaper();
    // The value is larger than a 32-bit integer can hold. SetWall must report it before any bitmap
    // is written.
    wallset::WriteRegString(kDesktopKey, "WallpaperOriginX", "99999999999");
    cWallSet w = Make();
    w.FileName(kName);
    w.Picture(Quad());
    bool result = true;
    auto [title, text] = CatchBox([&] { result = w.SetWall(true, false); });
    EXPECT_FALSE(result);
    EXPECT_EQ(title, L"cWallSet Class");
    EXPECT_TRUE(text.starts_with(L"SetWallError")) << Narrow(text);
    EXPECT_FALSE(test::Exists(Folder(windows_) + "WallSetTest.bmp"));
}

TEST_F(WallSetTest, KillWallPutsBackOrRemoves) {
    std::string sea = UserWallpaper("sea.bmp", "10");  // shown filled, the current default
    cWallSet w = Make();
    w.FileName(kName);
    w.Picture(Quad());
    ASSERT_TRUE(w.SetWall(true, false));
    EXPECT_EQ(Saved("Style"), "10");
    // A saved style of "10" is kept in the saved key, while the desktop gets style 0 for the
    // bitmap.
    EXPECT_EQ(Desktop("WallpaperStyle"), "0");

    cWallSet back = Make();
    back.FileName(kName);  // as set: the saved key was written lower case
    // true puts the saved wallpaper back, along with its tiling, style and origin.
    ASSERT_TRUE(back.KillWall(true));
    EXPECT_EQ(Desktop("Wallpaper"), sea);
    EXPECT_EQ(Desktop("TileWallpaper"), "1");
    EXPECT_EQ(Desktop("WallpaperStyle"), "10");
    EXPECT_EQ(Desktop("WallpaperOriginX"), "3");
    EXPECT_EQ(Desktop("WallpaperOriginY"), "4");

    DeleteFileW(Widen(sea).c_str());
    // Marks the desktop, so the test can show KillWall(true) changed nothing once the saved file
    // is gone.
    wallset::WriteRegString(kDesktopKey, "TileWallpaper", "2");
    EXPECT_FALSE(back.KillWall(true));  // saved file gone: desktop left alone
    EXPECT_EQ(Desktop("TileWallpaper"), "2");
    EXPECT_EQ(Desktop("WallpaperStyle"), "10");

    // false clears the wallpaper and sets tiling, style and both origins to 0. It returns true
    // even though the saved file is missing.
    ASSERT_TRUE(back.KillWall(false));
    EXPECT_EQ(Desktop("Wallpaper"), "");
    EXPECT_EQ(Desktop("TileWallpaper"), "0");
    EXPECT_EQ(Desktop("WallpaperStyle"), "0");
    EXPECT_EQ(Desktop("WallpaperOriginX"), "0");
    EXPECT_EQ(Desktop("WallpaperOriginY"), "0");
    EXPECT_EQ(Saved("FileName"), sea);  // never deleted
}

// A copy saved before the style was kept has none: putting it back leaves the style alone.
TEST_F(WallSetTest, KillWallWithoutASavedStyleRestoresNone) {
    // Writes the saved copy by hand, leaving out the Style value. Then KillWall(true) must restore
    // the path and origins and keep the desktop's style "6".
    std::string sea = UserWallpaper();
    const std::wstring key = Widen(SavedKey());
    driver::SetRegistryString(HKEY_CURRENT_USER, key, L"FileName", sea);
    driver::SetRegistryString(HKEY_CURRENT_USER, key, L"CurrentX", "7");
    driver::SetRegistryString(HKEY_CURRENT_USER, key, L"CurrentY", "8");
    driver::SetRegistryString(HKEY_CURRENT_USER, key, L"Tiling", "1");
    wallset::WriteRegString(kDesktopKey, "WallpaperStyle", "6");
    cWallSet back = Make();
    back.FileName(kName);
    ASSERT_TRUE(back.KillWall(true));
    EXPECT_EQ(Desktop("Wallpaper"), sea);
    EXPECT_EQ(Desktop("WallpaperOriginX"), "7");
    EXPECT_EQ(Desktop("WallpaperStyle"), "6");
}

TEST_F(WallSetTest, CenteringKeepsThePictureAtTheOrigin) {
    std::string sea = UserWallpaper();
    wallset::WriteRegString(kDesktopKey, "WallpaperStyle", "10");
    // Centering keeps the wallpaper path and sets tiling, style and both origins to 0.
    Make().Centering();
    EXPECT_EQ(Desktop("Wallpaper"), sea);
    EXPECT_EQ(Desktop("TileWallpaper"), "0");
    EXPECT_EQ(Desktop("WallpaperStyle"), "0");
    EXPECT_EQ(Desktop("WallpaperOriginX"), "0");
    EXPECT_EQ(Desktop("WallpaperOriginY"), "0");
}

// A user or photo folder whose name the ANSI code page cannot hold: the path is
// saved, put back and centred as it is, never as "?".
TEST_F(WallSetTest, WallpaperPathOutsideTheCodePage) {
    const std::string name = "𠮷野 café.bmp";  // 𠮷 is outside code page 932, and so is é
    std::string photo = UserWallpaper(name);
    const auto desktop = [](const wchar_t* value) {
        return driver::RegistryString(HKEY_CURRENT_USER, L"Control Panel\\desktop", value).value_or("<none>");
    };
    ASSERT_EQ(desktop(L"Wallpaper"), photo);

    EXPECT_EQ(Make().NowWallName(), photo);
    cWallSet w = Make();
    w.FileName(kName);
    w.Picture(Quad());
    ASSERT_TRUE(w.SetWall(true, false));
    // Reads the saved copy through driver::RegistryString rather than wallset::ReadRegString, so
    // this check does not go through the conversion under test.
    EXPECT_EQ(driver::RegistryString(HKEY_CURRENT_USER, Widen(SavedKey()), L"FileName").value_or("<none>"), photo);

    cWallSet back = Make();
    back.FileName(kName);
    ASSERT_TRUE(back.KillWall(true)) << "the saved path names the file";
    EXPECT_EQ(desktop(L"Wallpaper"), photo);

    Make().Centering();
    EXPECT_EQ(desktop(L"Wallpaper"), photo);
}

TEST_F(WallSetTest, RegistryTextsRoundTrip) {
    const std::string key = SavedKey();
    struct Case {
        std::string text, back;
    } cases[] = {
        {"C:\\壁紙\\海.bmp", "C:\\壁紙\\海.bmp"},
        {"C:\\Users\\𠮷\\café.bmp", "C:\\Users\\𠮷\\café.bmp"},
        {std::string(1023, 'a'), std::string(1023, 'a')},
        {std::string(1024, 'a'), ""},  // with its NUL longer than the 1024-character buffer
    };
    // Each text is written, then read back. The 1023-character text returns whole; the
    // 1024-character one returns empty.
    for (const auto& c : cases) {
        ASSERT_TRUE(wallset::WriteRegString(key, "FileName", c.text));
        EXPECT_EQ(wallset::ReadRegString(key, "FileName"), c.back) << c.text.size();
    }
    // A missing value, or a missing key, both read as an empty string rather than as an error.
    EXPECT_EQ(wallset::ReadRegString(key, "NoSuchValue"), "");
    EXPECT_EQ(wallset::ReadRegString(key + "\\NoSuchKey", "FileName"), "");
}

}  // namespace
}  // namespace mb
