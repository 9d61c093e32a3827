#include "logic/notice.h"

namespace mb::schedit {

Notice UnwritableFileNotice(const std::string& path, const std::string& unsaved, NoticeButtons buttons) {
    return {path + "に書き込めませんでした。\r\n" + unsaved, "File write error", NoticeIcon::Stop, buttons};
}

}  // namespace mb::schedit
