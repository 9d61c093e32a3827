// A month's message file: any bytes as "MB202605.mes". Every day reads the two
// ways the editor reads it; a holiday label then goes first on one day and the
// day's messages follow it.
#include "fuzz_support.h"
#include "logic/message_file.h"

#include <algorithm>
#include <string>

using mb::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mb::schedit;
    static mb::fuzz::Scratch scratch;
    const std::string bytes = mb::fuzz::Bytes(data, size);
    const MessageFile file(scratch.Only("MB202605.mes", bytes), mb::OwnProfile());

    // Each read parses the file again: a few days, not all 31, keep an input quick.
    const int first = 1 + static_cast<int>(size % 31);
    for (int day : {first, 1 + first % 31, 31}) {
        const auto lines = file.ReadDay(day);
        Check(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.empty(); }),
              "a day's messages end at the first empty one");
        file.ListDay(day);
    }

    const std::string label = "《憲法記念日》";
    const auto before = file.ReadDay(first);
    Check(file.PutLabelFirst(first, label), "a writable file takes the label");
    const auto after = file.ReadDay(first);
    Check(!after.empty() && after.front() == label, "the label comes first");
    Check(after.size() >= before.size(), "no message is lost behind the label");

    MessageFileMonth(std::string_view(bytes).substr(0, 32));
    return 0;
}
