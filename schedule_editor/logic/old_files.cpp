/*
 * Asks before, and reports after, removing old message files through MessageFolder. Only names
 * that parse as "MB" + yyyymm + ".mes" are counted.
 */
#include "logic/old_files.h"

#include "logic/message_file.h"
#include "logic/month_table.h"

namespace mb::schedit {

CleanupStart BeginCleanup(const MessageFolder& folder) {
    for (const std::string& name : folder.ListMessageFiles()) {
        // One valid name is enough to ask. A file that the platform matched but whose month does
        // not parse does not count.
        if (MessageFileMonth(name))
            return {true,
                    {"過去のメッセージを全て削除します。\r\nよろしいですか？", std::string(kCleanupTitle),
                     NoticeIcon::Question, NoticeButtons::YesNo}};
    }
    return {false, {"過去のメッセージファイルは見つかりませんでした。", std::string(kCleanupTitle)}};
}

Notice FinishCleanup(MessageFolder& folder, Date today) {
    const Date current = FirstOfMonth(today);
    int deleted = 0;
    std::string failed;
    for (const std::string& name : folder.ListMessageFiles()) {
        const std::optional<Date> month = MessageFileMonth(name);
        // Only months before the current month go: with today 2000-05-20, MB200004.mes is deleted
        // and MB200005.mes is kept.
        if (!month || !(*month < current)) continue;
        if (folder.Delete(name))
            ++deleted;
        else
            failed += "\r\n" + name + "は削除できませんでした。";
    }
    // The count comes first, then one line per failed file. Any failure turns the icon into an
    // exclamation.
    Notice done{" " + std::to_string(deleted) + "ファイルを削除しました。" + failed, std::string(kCleanupTitle)};
    if (!failed.empty()) done.icon = NoticeIcon::Exclamation;
    return done;
}

}  // namespace mb::schedit
