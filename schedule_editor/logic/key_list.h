#pragma once
// The key names of an INI section, as a list.
#include "ini/cInifile.h"

#include <string>
#include <string_view>
#include <vector>

namespace mb::schedit {

// Names in file order, up to the first empty one.
std::vector<std::string> KeyNames(const cInifile& ini, std::string_view section);

// Equal ignoring ASCII case, as the INI service matches names.
bool SameIniName(std::string_view a, std::string_view b);

}  // namespace mb::schedit
