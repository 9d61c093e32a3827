#pragma once
// A message box as a value: what the window shows once the model's work is done.
#include <string>

namespace mb::timer {

enum class BoxIcon { Information, Exclamation, Stop };

struct Notice {
    std::string text;
    std::string title;
    BoxIcon icon = BoxIcon::Information;
    bool operator==(const Notice&) const = default;
};

}  // namespace mb::timer
