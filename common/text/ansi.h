#pragma once
// Files and registry values hold text in the system's ANSI code page (932 on the
// users' machines); inside the programs text is UTF-8. These two are the only
// crossings between the two.
#include <string>
#include <string_view>
#include <vector>

namespace mb {

// Characters that the code page cannot hold become '?'.
std::string ToAnsi(std::string_view utf8);
// Bytes that are not valid in the code page become U+FFFD.
std::string FromAnsi(std::string_view ansi);

// True when the code page holds every character of `utf8` as it is (no look-alike
// stands in for one).
bool AnsiHolds(std::string_view utf8);

// The characters of `utf8` that the code page cannot hold as they are (no look-alike
// stands in), each once, in the order met; empty when the text can be stored whole.
// Asked before a write, so that nothing is stored as "?" while the user believes it saved.
std::vector<std::string> AnsiMisfits(std::string_view utf8);

// One line for a message box naming those characters, or "" when there are none.
std::string AnsiMisfitLine(std::string_view utf8);

}  // namespace mb
