// The private-profile reader: any bytes as a settings file, read through cInifile
// the three ways the programs read (text, whole number, single), the service's
// lists into buffers of every small size, and the in-memory edits the service
// makes before it writes.
#include "fuzz_support.h"
#include "ini/cInifile.h"
#include "ini/ini_document.h"
#include "text/ansi.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

namespace {

using mb::fuzz::Check;

// Each read parses the whole file again; this keeps one input's reads bounded.
constexpr std::size_t kMaxSections = 16;
constexpr std::size_t kMaxKeys = 16;

void ReadEverything(const mb::cInifile& ini) {
    std::vector<char> names(ini.kBufferSize);
    mb::OwnProfile().GetString(nullptr, nullptr, "", names.data(), ini.kBufferSize, ini.FileName());
    for (const std::string& ansiSection : mb::fuzz::SplitNulList({names.data(), names.size()}, kMaxSections)) {
        const std::string section = mb::FromAnsi(ansiSection);
        const std::string keys = ini.ReadEntrys(section);
        Check(!keys.empty() && keys.back() == '\0', "a key list ends in NUL");
        for (const std::string& key : mb::fuzz::SplitNulList(keys, kMaxKeys)) {
            const std::string text = ini.ReadStr(section, key, "default");
            Check(text.find('\0') == std::string::npos, "a value is read up to its first NUL");
            ini.ReadInt(section, key, -7);
            ini.ReadSingle(section, key, 1.5f);
        }
    }
}

// The service's answer always fits the caller's buffer and ends in NUL.
void ReadIntoSmallBuffers(const std::string& path, const std::string& section, const std::string& key,
                          std::uint32_t size) {
    std::vector<char> buffer(size);
    const char* sections[] = {nullptr, section.c_str()};
    const char* keys[] = {nullptr, key.c_str()};
    for (const char* s : sections)
        for (const char* k : keys) {
            if (!s && k) continue;
            const std::uint32_t n = mb::OwnProfile().GetString(s, k, "dflt  ", buffer.data(), size, path);
            Check(n < size, "the count leaves room for the NUL");
            Check(buffer[n] == '\0', "the text ends in NUL");
        }
}

// The edits the service makes before it writes: what was set reads back, and a
// deleted section is gone.
void Edit(const std::string& bytes, const std::string& value) {
    mb::IniDocument doc(bytes);
    std::vector<std::pair<std::string, std::string>> names = {{"TimeSet", "07:00"}, {"Holyday", "202605"}};
    for (const std::string& section : doc.SectionNames()) {
        if (names.size() >= 8) break;
        const auto keys = doc.KeyNames(section);
        names.emplace_back(section, keys && !keys->empty() ? keys->front() : std::string("Mes(1)"));
    }
    for (const auto& [section, key] : names) {
        doc.Set(section, key, value);
        Check(doc.Value(section, key) == value, "a value set reads back");
    }
    while (doc.DeleteSection("TimeSet")) {
    }
    const auto sections = doc.SectionNames();
    Check(std::none_of(sections.begin(), sections.end(),
                       [](const std::string& s) { return mb::ProfileNamesEqual(s, "TimeSet"); }),
          "a deleted section is gone");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static mb::fuzz::Scratch scratch;
    const std::string bytes = mb::fuzz::Bytes(data, size);
    FuzzedDataProvider tail(data, size);
    const auto bufferSize = tail.ConsumeIntegralInRange<std::uint32_t>(1, 40);

    mb::cInifile ini(mb::OwnProfile());
    ini.FileName(scratch.Only("fuzz.ini", bytes));
    ReadEverything(ini);

    mb::IniDocument doc(bytes);
    const auto sections = doc.SectionNames();
    const std::string section = sections.empty() ? "TimeSet" : sections.front();
    const auto keys = doc.KeyNames(section);
    ReadIntoSmallBuffers(ini.FileName(), section, keys && !keys->empty() ? keys->front() : "07:00", bufferSize);

    // A value as the dialogs store it: no line break, no blanks or quotes around it.
    Edit(bytes, "1,\x82\xA8\x82\xCD\x82\xE6\x82\xA4,c:\\bell.wav");
    // Text as the programs convert it at the file's edge.
    mb::ToAnsi(mb::FromAnsi(bytes));
    mb::ToAnsi(bytes);
    return 0;
}
