#pragma once
// What the property dialog takes from what the user typed or chose. Everything it
// stores must read back from the settings file exactly as it was stored.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mb::timer {

// The media interface opens a sound by its ANSI path of at most MAX_PATH - 1 bytes.
inline constexpr std::size_t kMaxSoundBytes = 259;

// A time typed into txtAdd or Text1, as its row text "hh:nn" (seconds dropped).
// Blanks around it and full-width digits and colons, as an input method types
// them, are taken too.
std::optional<std::string> ReadTypedTime(std::string_view text);

// The series' first time from the two start boxes, in minutes since midnight;
// 00:00 when they do not make a time.
int SeriesStartMinutes(std::string_view hourText, std::string_view minuteText);

// The series' interval in minutes: a number rounded to a whole one (halves to the
// even neighbour); 60 when it is no number or outside 0..32767.
int ReadInterval(std::string_view text);

// The message input box's answer as the entry stores it: " " (no message) for an
// empty answer; a comma becomes "，" and a line break a blank, so the value still
// splits where it should. Any length: values are read back whole.
std::string MessageFromAnswer(std::string_view answer);

// The file chosen in the sound file dialog as the entry stores it: its path in
// lower case; nullopt unless it ends in ".wav" or ".mid" and the file holds it
// unchanged.
std::optional<std::string> SoundFromChoice(std::string_view path);

// Why SoundFromChoice refuses a .wav or .mid file (the characters the file cannot
// hold, or a path too long to open); nullopt when it takes the file or the file is
// of another type, which is refused without a word.
std::optional<std::string> SoundRefusal(std::string_view path);

// No sound file chosen: one blank, or nothing where the file dropped that blank.
bool IsNoSound(std::string_view sound);

}  // namespace mb::timer
