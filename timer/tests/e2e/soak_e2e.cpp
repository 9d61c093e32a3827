// MBTimer over a long run under Wine: a thousand wallpaper changes (the tray icon's
// double-click) among ten thousand ticks must leave its GDI and window objects, its
// handles and its memory where they were once the first changes had settled.
#include "driver.h"
#include "timer_e2e_support.h"
#include "text/wide.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace mb::driver {
namespace {

const std::wstring kDesktop = L"Control Panel\\desktop";
const std::wstring kSavedRoot = L"Software\\VB and VBA Program Settings\\Tovrane\\murabell";
const std::wstring kDesktopValues[] = {L"Wallpaper", L"TileWallpaper", L"WallpaperStyle", L"WallpaperOriginX",
                                       L"WallpaperOriginY"};

std::wstring DataFile(const std::wstring& name) {
    std::string here = __FILE__;
    return DosPath(here.substr(0, here.find_last_of('/')) + "/data/") + name;
}

std::wstring WindowsBitmap() {
    wchar_t windows[MAX_PATH];
    UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
    return std::wstring(windows, n) + L"\\Murabell.bmp";
}

// Within 5 % of the figure after the warm-up (and never less than one more, for small counts).
bool Flat(SIZE_T before, SIZE_T after) {
    return after <= before + (before / 20 > 0 ? before / 20 : 1);
}

class Soak : public DriverTest {
protected:
    TestFolder folder;
    std::vector<std::optional<std::string>> desktopBefore;

    void SetUp() override {
        for (const auto& v : kDesktopValues) desktopBefore.push_back(RegistryString(HKEY_CURRENT_USER, kDesktop, v));
        folder.CopyProgram(L"MBTimer.exe", L"MBTimer.exe");
        folder.Write(L"MBTimer.ini", "[TimeSet]\r\n" + HhNn(Now().hour + 12, Now().minute) + "=2,later,\r\n");
        // Small pictures of each kind the loader reads, so that the pool rotates quickly.
        folder.MakeFolder(L"WallPics");
        for (const wchar_t* name : {L"a.bmp", L"b.jpg", L"c.jpeg"})
            ASSERT_TRUE(
                CopyFileW(DataFile(name).c_str(), folder.File(std::wstring(L"WallPics\\") + name).c_str(), FALSE));
        folder.Write(L"WallPics\\d.bmp", Bmp(40, 30, 0x808000));
        folder.Write(L"WallPics\\e.bmp", Bmp(33, 17, 0x008080));
        folder.Write(L"WallPics\\f.bmp", Bmp(80, 60, 0x800080));
    }
    void TearDown() override {
        DriverTest::TearDown();
        for (std::size_t i = 0; i < std::size(kDesktopValues); ++i)
            SetRegistryString(HKEY_CURRENT_USER, kDesktop, kDesktopValues[i], desktopBefore[i].value_or(""));
        DeleteRegistryTree(HKEY_CURRENT_USER, kSavedRoot);
        DeleteFileW(WindowsBitmap().c_str());
    }
};

TEST_F(Soak, ThousandWallpaperChangesAndTenThousandTicksKeepObjectsHandlesAndMemory) {
    App app = App::Start(folder.File(L"MBTimer.exe"), L"", folder.Path());
    ASSERT_TRUE(app);
    HWND form = WaitWindow({L"MBTimer.frmMain", L"", app.Pid(), false}, 10000);
    ASSERT_TRUE(form);
    ASSERT_EQ(TextOf(form), L"【有効】");
    win::UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, app.Pid()));
    ASSERT_TRUE(process);

    int changes = 0;
    // Sent, not posted: each change is done when the call returns. An error box would
    // keep it waiting, so the wait has a limit.
    auto change = [&] {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(form, kTrayCallback, 0, WM_LBUTTONDBLCLK, SMTO_NORMAL, 10000, &result)) {
            ADD_FAILURE() << "change " << changes + 1
                          << " did not return; box: " << (WaitMessageBox(app.Pid(), 100) ? "yes" : "no");
            return false;
        }
        ++changes;
        return true;
    };
    auto run = [&](int wallpaperChanges, int ticksEach) {
        for (int i = 0; i < wallpaperChanges; ++i) {
            if (!change()) return false;
            for (int t = 0; t < ticksEach; ++t) Send(form, WM_TIMER, 1, 0);
        }
        return true;
    };

    // The warm-up: every picture loaded a few times, the heap grown to what a change needs.
    ASSERT_TRUE(run(60, 10));
    const ProcessUsage before = UsageOf(process.get());
    ASSERT_TRUE(run(1000, 10));
    const ProcessUsage after = UsageOf(process.get());

    std::cout << "after " << changes << " changes: GDI " << before.gdiObjects << " -> " << after.gdiObjects << ", USER "
              << before.userObjects << " -> " << after.userObjects << ", handles " << before.handles << " -> "
              << after.handles << ", private " << before.privateBytes << " -> " << after.privateBytes << ", pagefile "
              << before.pagefile << " -> " << after.pagefile << "\n";
    EXPECT_TRUE(Flat(before.gdiObjects, after.gdiObjects)) << before.gdiObjects << " -> " << after.gdiObjects;
    EXPECT_TRUE(Flat(before.userObjects, after.userObjects)) << before.userObjects << " -> " << after.userObjects;
    EXPECT_TRUE(Flat(before.handles, after.handles)) << before.handles << " -> " << after.handles;
    EXPECT_TRUE(Flat(before.privateBytes, after.privateBytes)) << before.privateBytes << " -> " << after.privateBytes;
    EXPECT_TRUE(Flat(before.pagefile, after.pagefile)) << before.pagefile << " -> " << after.pagefile;
    EXPECT_GT(before.pagefile, 0u) << "the memory figure is read";
    EXPECT_GT(before.handles, 0u) << "the handle count is read";

    // The changes were real ones, and the program is still fine.
    const std::string wallpaper = RegistryString(HKEY_CURRENT_USER, kDesktop, L"Wallpaper").value_or("");
    EXPECT_EQ(wallpaper.substr(wallpaper.find_last_of('\\') + 1), "Murabell.bmp");
    EXPECT_TRUE(app.Running());
    EXPECT_FALSE(WaitMessageBox(app.Pid(), 300)) << "no error box";
    Post(form, WM_CLOSE);
    EXPECT_TRUE(app.WaitExit(5000));
}

}  // namespace
}  // namespace mb::driver
