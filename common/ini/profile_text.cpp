// Reads and edits of an INI text as the platform's private-profile service makes them.
#include "ini/profile_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace mb {
namespace {

// Copies a single value: at most size-1 bytes, never half a double-byte character.
// A value that does not fit returns size-1 even when a double-byte character at
// the end left one byte free, so that the caller can tell it was cut.
std::uint32_t CopyValue(std::string_view v, char* buffer, std::uint32_t size) {
    size_t n = 0;
    while (n < v.size()) {
        size_t step = IsCp932Lead(static_cast<unsigned char>(v[n])) && n + 1 < v.size() ? 2 : 1;
        if (n + step > size - 1) break;
        n += step;
    }
    std::memcpy(buffer, v.data(), n);
    buffer[n] = '\0';
    return n < v.size() ? size - 1 : static_cast<std::uint32_t>(n);
}

// Copies a NUL-separated list: when it does not fit (an exact fit counts as not
// fitting) the last item is cut so that two NULs still fit, and size-2 is returned.
std::uint32_t CopyList(const std::vector<std::string>& items, char* buffer, std::uint32_t size) {
    std::string list;
    for (const std::string& item : items) list.append(item).push_back('\0');
    if (list.size() + 2 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<std::uint32_t>(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

std::string_view DefaultOf(const char* def) {
    std::string_view d = def ? def : "";
    while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
    return d;
}

}  // namespace

std::uint32_t ReadProfileText(const IniDocument& doc, bool fileHasText, const char* section, const char* key,
                              const char* def, char* buffer, std::uint32_t size) {
    if (size == 0 || buffer == nullptr) return 0;
    if (section == nullptr) {
        if (!fileHasText) {
            buffer[0] = '\0';
            return 0;
        }
        return CopyList(doc.SectionNames(), buffer, size);
    }
    if (key == nullptr) {
        auto keys = doc.KeyNames(section);
        // A key without a name ("=value") would end the list there, out of sight of the
        // keys after it, and a save of the section would lose them.
        if (keys) std::erase(*keys, std::string());
        if (keys && !keys->empty()) return CopyList(*keys, buffer, size);
        std::uint32_t n = CopyValue(DefaultOf(def), buffer, size);
        if (n + 1 < size) buffer[n + 1] = '\0';
        return n;
    }
    if (auto v = doc.Value(section, key)) return CopyValue(*v, buffer, size);
    return CopyValue(DefaultOf(def), buffer, size);
}

bool EditProfileText(IniDocument& doc, const char* section, const char* key, const char* value) {
    return key == nullptr     ? doc.DeleteSection(section)
           : value == nullptr ? doc.DeleteKey(section, key)
                              : doc.Set(section, key, value);
}

bool HasNamelessKey(const IniDocument& doc, const char* section) {
    const auto keys = doc.KeyNames(section);
    return keys && std::find(keys->begin(), keys->end(), std::string()) != keys->end();
}

bool MarkedUnicode(std::string_view bytes) {
    return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

}  // namespace mb
