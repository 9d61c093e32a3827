#pragma once
// Reads and edits of an INI text made the way the platform's service makes them, shared by
// our service and IniBatch (which edits a text in memory and stores it once).
#include "ini/ini_document.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mb {

// A read as GetPrivateProfileStringA answers it, from the text `doc`; `fileHasText`
// is false for a missing or empty file.
std::uint32_t ReadProfileText(const IniDocument& doc, bool fileHasText, const char* section, const char* key,
                              const char* def, char* buffer, std::uint32_t size);
// A write as WritePrivateProfileStringA makes it (a null key deletes the section, a
// null value the key); true when the text changed.
bool EditProfileText(IniDocument& doc, const char* section, const char* key, const char* value);
// True when the section holds a key without a name ("=value").
bool HasNamelessKey(const IniDocument& doc, const char* section);
// A text in UTF-8 or UTF-16 with its mark: the platform's service reads and writes it
// in that encoding.
bool MarkedUnicode(std::string_view bytes);

}  // namespace mb
