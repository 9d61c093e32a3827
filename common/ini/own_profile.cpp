// Our private-profile service. Reads see the file as it is now (no cache); a change
// is written to a temporary file beside the old one and renamed over it, so a crash
// or a full disk never leaves half a file.
#include "ini/ini_document.h"
#include "ini/profile_text.h"
#include "ini/profile_service.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

namespace mb {
namespace {

namespace fs = std::filesystem;

fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// nullopt when the file cannot be read; an empty text when it does not exist.
std::optional<std::string> Load(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return ec ? std::nullopt : std::optional<std::string>(std::string());
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read by hand: a stream copy reports nothing copied the same for an empty file
    // and for one that fails (a folder of that name).
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.append(buffer, static_cast<size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool Store(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    fs::path dir = path.parent_path();
    if (!dir.empty() && !fs::is_directory(dir, ec)) return false;
    std::random_device rd;
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(rd() % 1000000);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

class OwnProfileService final : public ProfileService {
public:
    std::uint32_t GetString(const char* section, const char* key, const char* def, char* buffer,
                            std::uint32_t size, const std::string& file) const override {
        std::optional<std::string> bytes = file.empty() ? std::optional<std::string>("") : Load(PathOf(file));
        const bool exists = bytes && !bytes->empty();
        return ReadProfileText(IniDocument(bytes.value_or(std::string())), exists, section, key, def, buffer, size);
    }

    std::int32_t WriteString(const char* section, const char* key, const char* value,
                             const std::string& file) const override {
        if (file.empty()) return 0;
        if (section == nullptr) return (key == nullptr && value == nullptr) ? 1 : 0;  // the flush call
        fs::path path = PathOf(file);
        std::optional<std::string> bytes = Load(path);
        if (!bytes) return 0;
        IniDocument doc(std::move(*bytes));
        if (!EditProfileText(doc, section, key, value)) return 1;
        return Store(path, doc.Bytes()) ? 1 : 0;
    }

    bool KeepsFiles() const override { return true; }
    std::optional<std::string> LoadWhole(const std::string& file) const override { return Load(PathOf(file)); }
    bool StoreWhole(const std::string& file, const std::string& bytes) const override {
        return Store(PathOf(file), bytes);
    }
};

}  // namespace

const ProfileService& OwnProfile() {
    static const OwnProfileService service;
    return service;
}

}  // namespace mb
