// Removal of old message files, over a folder in memory.
#include "logic/old_files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace mb::schedit {
namespace {

// An in-memory MessageFolder. ListMessageFiles returns exactly files. Delete refuses a name in
// locked; for any other name it removes it from files and appends it to deleted, so deleted
// records the order of the calls.
class FakeFolder final : public MessageFolder {
public:
    explicit FakeFolder(std::vector<std::string> files) : files(std::move(files)) {}
    std::vector<std::string> ListMessageFiles() const override { return files; }
    bool Delete(const std::string& name) override {
        // A locked name stays listed and is not recorded, which stands for a file that could not
        // be deleted.
        if (locked.count(name) != 0) return false;
        std::erase(files, name);
        deleted.push_back(name);
        return true;
    }
    std::vector<std::string> files;
    std::set<std::string> locked;
    std::vector<std::string> deleted;
};

// 10 May 2000: month files of April 2000 or earlier count as old.
const Date kToday{2000, 5, 10};

TEST(OldFiles, NoMessageFileIsTheOnlyBox) {
    // An empty folder and one holding only names that are not "MB" plus a year and month give the
    // same notice, and nothing is asked.
    for (const auto& files : {std::vector<std::string>{}, std::vector<std::string>{"MB0notes.mes", "MBlist.MES"}}) {
        FakeFolder folder(files);
        const CleanupStart start = BeginCleanup(folder);
        EXPECT_FALSE(start.ask);
        EXPECT_EQ(start.notice, (Notice{"過去のメッセージファイルは見つかりませんでした。", "過去のメッセージの削除",
                                        NoticeIcon::Information, NoticeButtons::Ok}));
    }
}

TEST(OldFiles, AsksFirst) {
    FakeFolder folder({"MB200005.mes"});
    // Starting only asks the question; nothing is deleted until FinishCleanup.
    const CleanupStart start = BeginCleanup(folder);
    EXPECT_TRUE(start.ask);
    EXPECT_EQ(start.notice, (Notice{"過去のメッセージを全て削除します。\r\nよろしいですか？", "過去のメッセージの削除",
                                    NoticeIcon::Question, NoticeButtons::YesNo}));
    EXPECT_TRUE(folder.deleted.empty());
}

TEST(OldFiles, OnlyMonthFilesBeforeThisMonthGo) {
    // Case is ignored in "MB" and ".mes". These stay: "MB200013" (there is no month 13),
    // "MB0notes", the ".bak" name, and this month or later. Deletions follow the listing's order.
    FakeFolder folder({"MB200003.mes", "MB200004.MES", "MB200005.mes", "MB200006.mes", "MB0notes.mes", "mb199912.Mes",
                       "MB200013.mes", "MB200004.mes.bak"});

    const Notice done = FinishCleanup(folder, kToday);

    EXPECT_EQ(folder.deleted, (std::vector<std::string>{"MB200003.mes", "MB200004.MES", "mb199912.Mes"}));
    // The count is printed after a leading space: " 3ファイル".
    EXPECT_EQ(done, (Notice{" 3ファイルを削除しました。", "過去のメッセージの削除"}));
}

TEST(OldFiles, NothingOldToDelete) {
    FakeFolder folder({"MB200005.mes", "MB200104.mes"});
    EXPECT_EQ(FinishCleanup(folder, kToday).text, " 0ファイルを削除しました。");
    EXPECT_TRUE(folder.deleted.empty());
}

TEST(OldFiles, AFileThatStaysIsNamedAndTheOthersStillGo) {
    FakeFolder folder({"MB200001.mes", "MB200003.mes", "MB200004.mes", "MB200005.mes"});
    folder.locked = {"MB200001.mes", "MB200004.mes"};

    // Each locked file gets its own line after the count, and the icon turns to Exclamation, while
    // the unlocked old file is still deleted.
    const Notice done = FinishCleanup(folder, kToday);

    EXPECT_EQ(folder.deleted, std::vector<std::string>{"MB200003.mes"});
    EXPECT_EQ(
        done.text,
        " 1ファイルを削除しました。\r\nMB200001.mesは削除できませんでした。\r\nMB200004.mesは削除できませんでした。");
    EXPECT_EQ(done.icon, NoticeIcon::Exclamation);
}

}  // namespace
}  // namespace mb::schedit
