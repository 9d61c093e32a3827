#pragma once
// A whole file written at once: into a temporary file beside it, then moved over
// the old one, so a reader (or a crash) never meets half of it.
#include <string>

namespace mb::win {

// False when it could not be written; the old file, if any, is then as it was.
bool WriteWholeFile(const std::string& utf8Path, const std::string& bytes);

}  // namespace mb::win
