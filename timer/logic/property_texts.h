#pragma once
// What the property dialog tells the user and offers, word for word, as the
// window shows it.
#include <cstdint>
#include <string>
#include <string_view>

namespace mb::timer {

// The dialog adds no row to a list that holds this many: 170 keys of "hh:nn" and
// their separators are the most a key list of the settings file returns.
inline constexpr int kMaxRows = 170;

// A new entry: WallPaper only, the time as its message, no sound file.
inline constexpr std::int16_t kNewFlags = 1;
inline constexpr std::string_view kNewMessage = "$Time$";
inline constexpr std::string_view kNewSound = " ";

// What the series boxes hold when the dialog is created.
inline constexpr std::string_view kStartHourText = "0";
inline constexpr std::string_view kStartMinuteText = "0";
inline constexpr std::string_view kIntervalText = "60";
inline constexpr int kDefaultInterval = 60;

inline constexpr std::string_view kProgramTitle = "MBTimer";
inline constexpr std::string_view kSeriesLimitText =
    "アラームは170回まで登録可能です。以降の時刻は登録できませんでした。";
inline constexpr std::string_view kAddLimitText = "アラームは170回まで登録可能です。登録できませんでした。";
inline constexpr std::string_view kBadTimeText = "入力形式が間違っています。";
inline constexpr std::string_view kAddTitle = "追加";
inline constexpr std::string_view kChangeTitle = "時間訂正";
inline constexpr std::string_view kSaveFailedText = "設定を保存できませんでした。";
// The settings file could not be read at start: the schedule it holds was not loaded.
inline constexpr std::string_view kUnreadText = "設定ファイルを読み込めませんでした。";
inline constexpr std::string_view kUnreadNotReplacedText = "起動時に読み込めなかったファイルは上書きしません。";
// The file holds one entry per time: a second row of one time would be lost at the save.
inline std::string AlreadyListedText(std::string_view time) {
    return std::string(time) + " は既に登録されています。";
}
inline constexpr std::string_view kClashingTimesLine = "次の時刻は二つ以上あり、設定が違います：";
// A sound file whose path the settings file cannot hold as it is, or cannot be opened by it.
inline constexpr std::string_view kSoundRefusedText = "このファイルはアラームに設定できません。";
inline constexpr std::string_view kSoundPathTooLongText = "ファイルのパスが長すぎます。";

// The message input box, placed this far right of and below the dialog's corner.
inline constexpr std::string_view kMessageInputTitle = "Setting Message";
inline constexpr int kMessageInputOffsetTwips = 100;
inline std::string MessagePrompt(std::string_view rowText) {
    return "[ " + std::string(rowText) + " ]に表示するメッセージを入力してください。";
}

// The sound file dialog: "description|pattern", read-only box hidden.
inline constexpr std::string_view kSoundFilter = "サウンドファイル (*.wav;*.mid)|*.wav;*.mid";

}  // namespace mb::timer
