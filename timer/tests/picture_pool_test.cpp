// The picture pool: which folder, which files, each picture once per pass, and
// what a wallpaper change does in either mode.
#include "logic/picture_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace mb::timer {
namespace {

// Folders and files in memory. Listing is by "folder\*.ext" only, as the pool asks.
class FakeDisk : public PoolPlatform {
public:
    std::set<std::string> folders;
    std::map<std::string, std::vector<std::string>> files;  // folder -> names in listing order
    // The pool reads this height in pixels to pick its host key, "X768" by default.
    std::int32_t height = 768;
    int notices = 0;
    std::vector<std::string> created;
    bool createFails = false;

    // Appends names after any already listed for the folder, keeping their order; the folder
    // exists even when no names are given.
    void Add(const std::string& folder, std::vector<std::string> names) {
        folders.insert(folder);
        for (auto& n : names) files[folder].push_back(n);
    }
    // A path exists as a folder, or as a file whose name after the last backslash is listed under
    // the part before it, so "D:\p\a.bmp" is looked up as "a.bmp" in "D:\p".
    bool Exists(const std::string& path) const override {
        if (folders.count(path)) return true;
        auto cut = path.rfind('\\');
        auto it = files.find(path.substr(0, cut));
        return it != files.end() && std::count(it->second.begin(), it->second.end(), path.substr(cut + 1));
    }
    // For "D:\p\*.jpg" the kept extension is ".jpg", and any lowercased name containing it
    // matches, so "x.jpgx" comes back and the pool has to drop it; results keep listing order and
    // the names' case.
    std::vector<std::string> List(const std::string& pattern) const override {
        auto cut = pattern.rfind('\\');
        std::string folder = pattern.substr(0, cut), ext = pattern.substr(cut + 2);  // skip "\*"
        std::vector<std::string> out;
        auto it = files.find(folder);
        if (it == files.end()) return out;
        for (const auto& n : it->second) {
            std::string lower = n;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower.find(ext) != std::string::npos) out.push_back(n);  // loose, like 8.3 matching
        }
        return out;
    }
    // Throws std::runtime_error when createFails is set or the folder already exists, so a pool
    // that made WallPics twice would fail on the second try.
    void CreateFolder(const std::string& path) override {
        if (createFails) throw std::runtime_error("アクセスが拒否されました。");
        if (folders.count(path)) throw std::runtime_error("既に存在するファイルを作成することはできません。");
        created.push_back(path);
        folders.insert(path);
    }
    // The hook runs while the notice is showing, to act out what happens before the user closes
    // the box.
    void TellPictureFolderCreated() override {
        ++notices;
        if (whileTheBoxIsOpen) whileTheBoxIsOpen();
    }
    std::function<void()> whileTheBoxIsOpen;
    std::int32_t ScreenPixelsHeight() const override { return height; }
};

// Private-profile files in memory: file -> "section/key" -> value.
class FakeProfile : public ProfileService {
public:
    std::map<std::string, std::map<std::string, std::string>> data;
    // Works like a private-profile read: a missing file or key gives def, at most size - 1
    // characters are copied, the buffer is NUL-terminated and the copied length is returned.
    std::uint32_t GetString(const char* section, const char* key, const char* def, char* buffer, std::uint32_t size,
                            const std::string& file) const override {
        std::string value = def ? def : "";
        auto f = data.find(file);
        if (f != data.end()) {
            auto v = f->second.find(std::string(section) + "/" + key);
            if (v != f->second.end()) value = v->second;
        }
        std::uint32_t n = std::min<std::uint32_t>(static_cast<std::uint32_t>(value.size()), size - 1);
        std::memcpy(buffer, value.data(), n);
        buffer[n] = '\0';
        return n;
    }
    // Any write to the host settings fails the test.
    std::int32_t WriteString(const char*, const char*, const char*, const std::string&) const override {
        ADD_FAILURE() << "the host settings file is never written";
        return 0;
    }
};

class Recorder : public WallpaperActions {
public:
    std::vector<std::string> log;  // "set <path>", "set fallback", "paint <path>"
    bool painterMissing = false;
    // An empty optional stands for the fallback picture.
    void SetWallpaper(const std::optional<std::string>& p) override { log.push_back("set " + p.value_or("fallback")); }
    // The throw comes before logging, so the log shows only painter starts that succeeded.
    void StartPainter(const std::string& p) override {
        if (painterMissing) throw std::runtime_error("指定されたファイルが見つかりません。");
        log.push_back("paint " + p);
    }
};

const std::string kApp = "C:\\Program Files\\MB\\";
const std::string kWallPics = kApp + "WallPics";
const std::string kHostIni = kApp + "Murabell.ini";

// Random numbers from a list, repeated when it runs out.
std::function<double()> Sequence(std::vector<double> values) {
    // The index wraps with modulo, so {0.3} gives 0.3 on every call.
    return [values, i = std::size_t{0}]() mutable { return values[i++ % values.size()]; };
}

// In stand-alone mode Set_Collection answers false here: the notice comes first, then WallPics is
// made, and the pool stays empty.
TEST(PicturePoolStandAlone, FirstStartCreatesWallPicsAfterTellingTheUser) {
    FakeDisk disk;
    FakeProfile host;
    PicturePool pool(kApp, false, disk, host);
    EXPECT_FALSE(pool.Set_Collection());
    EXPECT_EQ(disk.notices, 1);
    EXPECT_EQ(disk.created, std::vector<std::string>{kWallPics});
    EXPECT_TRUE(pool.Empty());
    // The second time the folder is there: no box.
    EXPECT_FALSE(pool.Set_Collection());
    EXPECT_EQ(disk.notices, 1);
}

// Someone else makes the folder while the box is open: by hand, or MBTimer itself
// when a display change fills the pool again meanwhile.
TEST(PicturePoolStandAlone, FolderMadeWhileTheBoxIsOpenIsUsed) {
    FakeDisk disk;
    FakeProfile host;
    PicturePool pool(kApp, false, disk, host);
    // WallPics appears with a.bmp while the notice is open, so the pool uses it instead of making
    // the folder.
    disk.whileTheBoxIsOpen = [&] { disk.Add(kWallPics, {"a.bmp"}); };
    EXPECT_FALSE(pool.Set_Collection());
    EXPECT_EQ(pool.Pictures(), std::vector<std::string>{kWallPics + "\\a.bmp"});

    FakeDisk again;
    PicturePool reentered(kApp, false, again, host);
    // The hook calls Set_Collection again from inside the notice, once only. The inner call makes
    // WallPics, and the outer call must not make it again, which FakeDisk would refuse by
    // throwing.
    again.whileTheBoxIsOpen = [&] {
        again.whileTheBoxIsOpen = nullptr;
        reentered.Set_Collection();
    };
    EXPECT_FALSE(reentered.Set_Collection());
    EXPECT_EQ(again.notices, 2);
    EXPECT_EQ(again.created, std::vector<std::string>{kWallPics});
}

// The std::runtime_error from CreateFolder comes out as a CollectionError carrying the same
// message.
TEST(PicturePoolStandAlone, FolderThatCannotBeMadeIsACollectionError) {
    FakeDisk disk;
    disk.createFails = true;
    FakeProfile host;
    PicturePool pool(kApp, false, disk, host);
    try {
        pool.Set_Collection();
        FAIL() << "no error";
    } catch (const CollectionError& e) {
        EXPECT_STREQ(e.what(), "アクセスが拒否されました。");
    }
}

TEST(PicturePoolStandAlone, NoticeHasItsFourLines) {
    EXPECT_EQ(PictureFolderNotice(),
              "画像用フォルダ【WallPics】を作成します。\r\n壁紙の変更を行うには、このフォルダ内に \r\n"
              "画像ファイルを保存しておく必要があります。\r\n（単独での使用の場合）");
}

// Pictures come in pattern order (bmp, png, jpeg, jpg), in listing order within each pattern and
// with their case kept. png is searched only when ifpng.spi is in the application folder, and
// loose matches such as "x.jpgx" or "y.bmp.txt" are dropped.
TEST(PicturePoolStandAlone, PatternsInOrderPngOnlyWithThePlugIn) {
    struct Case {
        const char* name;
        bool plugin;
        std::vector<std::string> want;
    } cases[] = {
        {"without plug-in", false, {"a.bmp", "d.jpeg", "b.JPG", "c.jpg"}},
        {"with plug-in", true, {"a.bmp", "e.png", "d.jpeg", "b.JPG", "c.jpg"}},
    };
    for (const auto& c : cases) {
        FakeDisk disk;
        // "x.jpgx" and "y.bmp.txt" are what loose 8.3 matching might give; "f.gif" is no picture.
        disk.Add(kWallPics, {"b.JPG", "e.png", "a.bmp", "f.gif", "c.jpg", "d.jpeg", "x.jpgx", "y.bmp.txt"});
        // The plug-in's folder is the application folder without its final backslash, matching how
        // Exists splits paths.
        if (c.plugin) disk.Add(kApp.substr(0, kApp.size() - 1), {"ifpng.spi"});
        FakeProfile host;
        PicturePool pool(kApp, false, disk, host);
        EXPECT_FALSE(pool.Set_Collection());
        std::vector<std::string> want;
        for (const auto& n : c.want) want.push_back(kWallPics + "\\" + n);
        EXPECT_EQ(pool.Pictures(), want) << c.name;
    }
}

TEST(PicturePoolStandAlone, EachPictureOncePerPassThenANewPass) {
    FakeDisk disk;
    disk.Add(kWallPics, {"a.bmp", "b.jpg", "c.jpeg"});
    FakeProfile host;
    PicturePool pool(kApp, false, disk, host);
    pool.Set_Collection();
    Recorder r;
    // The pool lists a.bmp, c.jpeg, b.jpg; 0.99 takes the last one left, 0.0 the first.
    auto random = Sequence({0.99, 0.0, 0.0, 0.5});
    // 0.99 × 3 = 2.97 takes index 2, b.jpg; 0.0 then takes a.bmp from the two left and c.jpeg as
    // the last. The empty pool refills to three, and 0.5 × 3 = 1.5 takes index 1, c.jpeg again.
    for (int i = 0; i < 4; ++i) pool.Change(r, random);
    EXPECT_EQ(r.log, (std::vector<std::string>{"set " + kWallPics + "\\b.jpg", "set " + kWallPics + "\\a.bmp",
                                               "set " + kWallPics + "\\c.jpeg", "set " + kWallPics + "\\c.jpeg"}));
    EXPECT_EQ(pool.Pictures().size(), 2u);  // refilled after the third, one taken by the fourth
    EXPECT_EQ(disk.notices, 0);
}

TEST(PicturePoolStandAlone, VanishedPictureGivesTheFallbackAndLeavesThePool) {
    FakeDisk disk;
    disk.Add(kWallPics, {"a.bmp", "b.jpg"});
    FakeProfile host;
    PicturePool pool(kApp, false, disk, host);
    pool.Set_Collection();
    // 0.0 picks a.bmp, which Exists no longer finds: the fallback is set, a.bmp leaves the pool
    // and b.jpg stays.
    disk.files[kWallPics] = {"b.jpg"};  // a.bmp deleted after the pool was built
    Recorder r;
    pool.Change(r, Sequence({0.0}));
    EXPECT_EQ(r.log, std::vector<std::string>{"set fallback"});
    EXPECT_EQ(pool.Pictures(), std::vector<std::string>{kWallPics + "\\b.jpg"});
}

TEST(PicturePoolStandAlone, EmptyPoolShowsTheFallbackAndIsNotRefilled) {
    FakeDisk disk;
    disk.folders.insert(kWallPics);
    FakeProfile host;
    PicturePool pool(kApp, false, disk, host);
    pool.Set_Collection();
    disk.Add(kWallPics, {"new.bmp"});  // added while running: waits for the next rebuild
    Recorder r;
    // In stand-alone mode an empty pool gives the fallback on every change and no rebuild runs.
    pool.Change(r, Sequence({0.3}));
    pool.Change(r, Sequence({0.3}));
    EXPECT_EQ(r.log, (std::vector<std::string>{"set fallback", "set fallback"}));
    EXPECT_TRUE(pool.Empty());
}

// [Folder] is read from Murabell.ini in the application folder. Setting exactly "True" with an X
// key for this height that names an existing folder gives true and that folder. With the switch on
// but no such key or folder there are no pictures and Default is not used. Otherwise Default is
// used and the result is false; WallPics is never made.
TEST(PicturePoolHostMode, WhichFolderAndResult) {
    const std::string tall = "D:\\pics 768", deflt = "D:\\default";
    struct Case {
        const char* name;
        std::map<std::string, std::string> folder;  // [Folder] keys
        bool result;
        std::string from;  // folder the pictures come from, empty: none
    } cases[] = {
        {"height folder", {{"Setting", "True"}, {"X768", tall}, {"Default", deflt}}, true, tall},
        {"no key for this height: no fallback", {{"Setting", "True"}, {"X1024", tall}, {"Default", deflt}}, false, ""},
        {"height key names no folder", {{"Setting", "True"}, {"X768", "D:\\gone"}, {"Default", deflt}}, false, ""},
        {"Setting missing: Default", {{"X768", tall}, {"Default", deflt}}, false, deflt},
        {"Setting not exactly True", {{"Setting", "true"}, {"X768", tall}, {"Default", deflt}}, false, deflt},
        {"nothing set", {}, false, ""},
    };
    for (const auto& c : cases) {
        FakeDisk disk;
        disk.Add(tall, {"t.bmp"});
        disk.Add(deflt, {"d.jpg"});
        FakeProfile host;
        for (const auto& [k, v] : c.folder) host.data[kHostIni]["Folder/" + k] = v;
        PicturePool pool(kApp, true, disk, host);
        EXPECT_EQ(pool.Set_Collection(), c.result) << c.name;
        std::vector<std::string> want;
        if (c.from == tall) want = {tall + "\\t.bmp"};
        if (c.from == deflt) want = {deflt + "\\d.jpg"};
        EXPECT_EQ(pool.Pictures(), want) << c.name;
        EXPECT_EQ(disk.notices, 0) << c.name;
        EXPECT_TRUE(disk.created.empty()) << c.name;
    }
}

TEST(PicturePoolHostMode, HeightKeyFollowsTheScreen) {
    FakeDisk disk;
    disk.Add("E:\\p1024", {"a.bmp"});
    disk.height = 1024;
    FakeProfile host;
    host.data[kHostIni] = {{"Folder/Setting", "True"}, {"Folder/X1024", "E:\\p1024\\"}};
    PicturePool pool(kApp, true, disk, host);
    // The folder is added after the pool is built and is still found, so the lookup happens in
    // Set_Collection; the height of 1024 selects "Folder/X1024".
    disk.folders.insert("E:\\p1024\\");
    EXPECT_TRUE(pool.Set_Collection());
    EXPECT_EQ(pool.Pictures(), std::vector<std::string>{"E:\\p1024\\a.bmp"});  // a trailing "\" is not doubled
}

TEST(PicturePoolHostMode, ChangesGoToThePainterAndEmptyPoolToTheFallback) {
    FakeDisk disk;
    disk.Add("D:\\p", {"a.bmp", "b.bmp"});
    FakeProfile host;
    host.data[kHostIni] = {{"Folder/Default", "D:\\p"}};
    PicturePool pool(kApp, true, disk, host);
    pool.Set_Collection();
    Recorder r;
    // 0.5 × 2 = 1 paints b.bmp and then 0.5 × 1 takes a.bmp; unlike in stand-alone mode, the
    // emptied pool refills at once.
    pool.Change(r, Sequence({0.5}));
    pool.Change(r, Sequence({0.5}));  // empties the pool, which refills at once
    EXPECT_EQ(r.log, (std::vector<std::string>{"paint D:\\p\\b.bmp", "paint D:\\p\\a.bmp"}));
    EXPECT_EQ(pool.Pictures().size(), 2u);

    // With the keys cleared, Set_Collection finds no folder and empties the pool.
    host.data[kHostIni].clear();
    pool.Set_Collection();
    ASSERT_TRUE(pool.Empty());
    host.data[kHostIni] = {{"Folder/Default", "D:\\p"}};
    r.log.clear();
    pool.Change(r, Sequence({0.5}));  // empty: the fallback, set directly, then a rebuild
    EXPECT_EQ(r.log, std::vector<std::string>{"set fallback"});
    EXPECT_EQ(pool.Pictures().size(), 2u);
}

TEST(PicturePoolHostMode, PainterThatCannotStartKeepsThePicture) {
    FakeDisk disk;
    disk.Add("D:\\p", {"a.bmp"});
    FakeProfile host;
    host.data[kHostIni] = {{"Folder/Default", "D:\\p"}};
    PicturePool pool(kApp, true, disk, host);
    pool.Set_Collection();
    Recorder r;
    r.painterMissing = true;
    // The painter's error passes out of Change, and the chosen picture stays in the pool.
    EXPECT_THROW(pool.Change(r, Sequence({0.0})), std::runtime_error);
    EXPECT_EQ(pool.Pictures().size(), 1u);
}

// Choose takes the whole part of r × count, kept within 0 to count - 1: 0.3334 × 3 = 1.0002 gives
// 1, 1.0 × 3 = 3 is held at 2, and -0.1 gives 0.
TEST(PicturePoolChoice, WholePartOfRTimesCount) {
    struct Case {
        double r;
        std::size_t count, want;
    } cases[] = {
        {0.0, 3, 0},       {0.3333, 3, 0}, {0.3334, 3, 1},
        {0.9999999, 3, 2}, {1.0, 3, 2},    {-0.1, 3, 0},  // a source out of its range still picks a picture
    };
    for (const auto& c : cases) EXPECT_EQ(PicturePool::Choose(c.r, c.count), c.want) << c.r;
}

}  // namespace
}  // namespace mb::timer
