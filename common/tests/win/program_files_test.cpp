// What the built programs carry (under Wine only): a 32-bit image that needs no DLL
// outside Windows, the manifest that keeps them in step with the host, their version
// information and icons; in a release build, small and without symbols.
#include "driver.h"
#include "text/wide.h"
#include "timer/win/timer_resources.h"
#include "win/handles.h"

#include <gtest/gtest.h>

#include <winver.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mb {
namespace {

// Pairs a program's file name, used to build its path on disk, with a plain name that both names
// its parameterised test cases and is compared against its version strings.
struct Program {
    const wchar_t* file;
    const char* name;
};

// The programs every ProgramFile test runs against. The third one is only listed when
// MB_WITH_SCHEDIT is defined. TrayIcons takes entry 0 as the timer.
const Program kPrograms[] = {{L"MBTimer.exe", "MBTimer"},
                             {L"MBTimerH.exe", "MBTimerH"},
#ifdef MB_WITH_SCHEDIT
                             {L"MBSchEdt.exe", "MBSchEdt"}
#endif
};

// The deleter that lets win::Unique release modules loaded by LoadLibraryExW.
struct FreeModule {
    void operator()(HMODULE m) const { FreeLibrary(m); }
};
using UniqueModule = win::Unique<HMODULE, FreeModule>;

// Joins the folder from driver::BinDir and the file name with a backslash.
std::wstring PathOf(const Program& p) { return driver::BinDir() + L"\\" + p.file; }

std::string Manifest(const Program& p) {
    // Maps the file only as data and as an image resource, so none of the program's code runs
    // while its resources are read.
    UniqueModule image(LoadLibraryExW(PathOf(p).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    // Every failure returns an empty string. The manifest test treats that as "no manifest".
    if (!image) return {};
    HRSRC res = FindResourceW(image.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    HGLOBAL data = res ? LoadResource(image.get(), res) : nullptr;
    if (!data) return {};
    // Copies the resource's raw bytes, exactly SizeofResource long, so the text is not expected to
    // end in a NUL.
    return std::string(static_cast<const char*>(LockResource(data)), SizeofResource(image.get(), res));
}

std::string VersionString(const Program& p, const wchar_t* name) {
    DWORD ignored = 0;
    // A size of 0 means the file has no version resource or could not be read. The vector is still
    // built, but the check on the next line returns before it is used.
    const DWORD size = GetFileVersionInfoSizeW(PathOf(p).c_str(), &ignored);
    std::vector<char> block(size);
    if (!size || !GetFileVersionInfoW(PathOf(p).c_str(), 0, size, block.data())) return {};
    wchar_t* text = nullptr;
    UINT length = 0;
    // Queries one fixed string table. A program whose strings sit under another language or code
    // page gives empty results here.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
    // The `!length` check keeps the `length - 1` below from wrapping. The returned length counts
    // the terminating NUL, which that subtraction drops.
    if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) || !length) return {};
    return Narrow(std::wstring(text, length - 1));
}

WORD Machine(const Program& p) {
    // Reads the raw headers instead of loading the image, so only the bytes on disk are examined.
    win::UniqueHandle file(CreateFileW(PathOf(p).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    IMAGE_DOS_HEADER dos{};
    IMAGE_NT_HEADERS32 nt{};
    DWORD got = 0;
    // Returns 0, a value that never equals the expected machine, when the file is missing or
    // unreadable.
    if (file.get() == INVALID_HANDLE_VALUE || !ReadFile(file.get(), &dos, sizeof dos, &got, nullptr)) return 0;
    // e_lfanew gives the file offset of the NT headers. FileHeader sits at the start of both the
    // 32- and 64-bit layouts, so reading the 32-bit struct yields the machine field for either.
    SetFilePointer(file.get(), dos.e_lfanew, nullptr, FILE_BEGIN);
    if (!ReadFile(file.get(), &nt, sizeof nt, &got, nullptr)) return 0;
    return nt.FileHeader.Machine;
}

// The file's PE headers and import table, read from its bytes.
struct Image {
    // The whole file. Every header below is copied out of it through Read.
    std::string bytes;
    IMAGE_FILE_HEADER file{};
    // The section table, in file order. Offset searches it to turn RVAs into file positions.
    std::vector<IMAGE_SECTION_HEADER> sections;
    // The import directory entry, taken from whichever optional header layout the magic selects.
    IMAGE_DATA_DIRECTORY imports{};

    // Copies a T from file offset `at`, or returns false if it would run past the end. Testing `at
    // > size` first keeps `size - at` from wrapping. For example, with 100 bytes, at = 98 and a
    // 4-byte T, 2 < 4 fails.
    template <typename T>
    bool Read(std::size_t at, T* out) const {
        if (at > bytes.size() || bytes.size() - at < sizeof(T)) return false;
        std::memcpy(out, bytes.data() + at, sizeof(T));
        return true;
    }
    // Where a relative virtual address lies in the file; 0 when in no section.
    std::size_t Offset(DWORD rva) const {
        // Uses the larger of the virtual and raw sizes, so a section whose VirtualSize is 0 or
        // smaller than its raw data still matches. Example: VA 0x1000, raw pointer 0x400, rva
        // 0x1234 gives 0x634.
        for (const auto& s : sections)
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + std::max(s.Misc.VirtualSize, s.SizeOfRawData))
                return rva - s.VirtualAddress + s.PointerToRawData;
        return 0;
    }
    // Reads a NUL-terminated name at an RVA. strnlen stops at the end of the buffer when no NUL
    // follows, so the copy stays inside the file.
    std::string Text(DWORD rva) const {
        std::size_t at = Offset(rva);
        if (!at || at >= bytes.size()) return {};
        return std::string(bytes.c_str() + at, strnlen(bytes.c_str() + at, bytes.size() - at));
    }
};

std::optional<Image> ReadImage(const Program& p) {
    // A missing file leaves the stream empty, so `bytes` is empty and the first Read fails, giving
    // nullopt.
    std::ifstream in(PathOf(p).c_str(), std::ios::binary);
    Image image;
    image.bytes.assign(std::istreambuf_iterator<char>(in), {});
    IMAGE_DOS_HEADER dos{};
    DWORD signature = 0;
    if (!image.Read(0, &dos) || !image.Read(dos.e_lfanew, &signature) || signature != IMAGE_NT_SIGNATURE ||
        !image.Read(dos.e_lfanew + 4, &image.file))
        return std::nullopt;
    // The optional header follows the 4-byte signature and the file header. Its first WORD is the
    // magic that tells the 32-bit from the 64-bit layout.
    const std::size_t optional = dos.e_lfanew + 4 + sizeof(IMAGE_FILE_HEADER);
    WORD magic = 0;
    // If this read fails, magic stays 0 and the 64-bit branch runs. The larger read there then
    // fails as well.
    image.Read(optional, &magic);
    // The data directories sit at different offsets in the two layouts, so each layout is read as
    // its own struct.
    if (magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
        IMAGE_OPTIONAL_HEADER32 h{};
        if (!image.Read(optional, &h)) return std::nullopt;
        image.imports = h.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    } else {
        IMAGE_OPTIONAL_HEADER64 h{};
        if (!image.Read(optional, &h)) return std::nullopt;
        image.imports = h.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    }
    for (WORD i = 0; i < image.file.NumberOfSections; ++i) {
        IMAGE_SECTION_HEADER section{};
        // The section table starts SizeOfOptionalHeader bytes after the optional header. That
        // count comes from the file itself, not from sizeof, so it is right whatever layout the
        // image uses.
        if (!image.Read(optional + image.file.SizeOfOptionalHeader + i * sizeof section, &section)) return std::nullopt;
        image.sections.push_back(section);
    }
    return image;
}

// Lowers ASCII letters only. This is enough to match import names, whatever their case, against
// the lower-case kSystemDlls.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The DLLs the image names in its import table, in lower case.
std::vector<std::string> ImportedDlls(const Image& image) {
    // Walks the import descriptor array. It stops at the descriptor whose Name is 0, when the
    // directory maps to no section (at == 0), or when a descriptor would run past the file.
    std::vector<std::string> dlls;
    std::size_t at = image.Offset(image.imports.VirtualAddress);
    IMAGE_IMPORT_DESCRIPTOR d{};
    while (at && image.Read(at, &d) && d.Name) {
        dlls.push_back(Lower(image.Text(d.Name)));
        at += sizeof d;
    }
    return dlls;
}

// DLLs every Windows the programs support ships in its system folder.
const std::set<std::string> kSystemDlls = {
    "kernel32.dll", "user32.dll",  "gdi32.dll",   "advapi32.dll", "shell32.dll",       "comctl32.dll",
    "comdlg32.dll", "ole32.dll",   "oleaut32.dll", "winmm.dll",   "windowscodecs.dll", "msvcrt.dll",
    "version.dll",  "shlwapi.dll", "uxtheme.dll", "imm32.dll"};

// Adds the widths of one icon group's images (an entry of width 0 is 256 pixels).
BOOL CALLBACK AddIconGroup(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
    // `param` is the address of IconGroups' vector. Each call appends exactly one entry, even an
    // empty list when the group can't be loaded, and that empty list later fails every size check.
    auto* groups = reinterpret_cast<std::vector<std::vector<int>>*>(param);
    HRSRC res = FindResourceW(module, name, type);
    HGLOBAL data = res ? LoadResource(module, res) : nullptr;
    const auto* bytes = data ? static_cast<const BYTE*>(LockResource(data)) : nullptr;
    const DWORD size = res ? SizeofResource(module, res) : 0;
    std::vector<int> widths;
    // A group resource is a 6-byte header, with the entry count at byte 4, followed by 14-byte
    // entries whose first byte is the width. The loop takes only entries that fully fit. For
    // example, a 62-byte resource holds at most 4 entries, since 6 + 14 × 4 = 62.
    if (bytes && size >= 6) {
        WORD count = 0;
        std::memcpy(&count, bytes + 4, 2);
        for (WORD i = 0; i < count && 6u + 14u * (i + 1u) <= size; ++i)
            widths.push_back(bytes[6 + 14 * i] ? bytes[6 + 14 * i] : 256);
    }
    groups->push_back(widths);
    // Returning TRUE keeps the enumeration going through every group.
    return TRUE;
}

// Returns one width list per icon group in the file, or none when the file can't be mapped.
std::vector<std::vector<int>> IconGroups(const Program& p) {
    UniqueModule image(
        LoadLibraryExW(PathOf(p).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    std::vector<std::vector<int>> groups;
    if (image) EnumResourceNamesW(image.get(), RT_GROUP_ICON, AddIconGroup, reinterpret_cast<LONG_PTR>(&groups));
    return groups;
}

// An icon of the program drawn at `size` pixels on white: one COLORREF per pixel.
std::vector<COLORREF> DrawnIcon(const Program& p, int id, int size) {
    // Returns size × size pixels in row-major order, or an empty vector on any failure. The tray
    // test checks for exactly that count.
    UniqueModule image(
        LoadLibraryExW(PathOf(p).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    std::vector<COLORREF> pixels;
    if (!image) return pixels;
    auto resource = [&](LPCWSTR name, LPCWSTR type, DWORD* size) -> BYTE* {
        HRSRC res = FindResourceW(image.get(), name, type);
        HGLOBAL data = res ? LoadResource(image.get(), res) : nullptr;
        *size = res ? SizeofResource(image.get(), res) : 0;
        return data ? static_cast<BYTE*>(LockResource(data)) : nullptr;
    };
    DWORD length = 0;
    BYTE* group = resource(MAKEINTRESOURCEW(id), RT_GROUP_ICON, &length);
    if (!group) return pixels;
    // Picks, from the group's entries, the ID of the RT_ICON image that best fits the requested
    // size. That image is then loaded and built into an icon.
    const int entry = LookupIconIdFromDirectoryEx(group, TRUE, size, size, LR_DEFAULTCOLOR);
    BYTE* bits = resource(MAKEINTRESOURCEW(entry), RT_ICON, &length);
    if (!bits) return pixels;
    win::UniqueIcon icon(CreateIconFromResourceEx(bits, length, TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR));
    if (!icon) return pixels;
    // Draws into a memory bitmap compatible with the screen, then reads the pixels back one by
    // one.
    win::WindowDc screen(nullptr);
    win::UniqueDc dc(CreateCompatibleDC(screen.get()));
    win::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), size, size));
    win::Selected selected(dc.get(), bitmap.get());
    RECT all{0, 0, size, size};
    // Fills with white first, so transparent parts of the icon read as white rather than as
    // whatever the bitmap held.
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc.get(), 0, 0, icon.get(), size, size, 0, nullptr, DI_NORMAL);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) pixels.push_back(GetPixel(dc.get(), x, y));
    return pixels;
}

// Each TEST_P below runs once for each entry of kPrograms.
class ProgramFile : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramFile, IsA32BitImageLikeTheHost) { EXPECT_EQ(Machine(GetParam()), IMAGE_FILE_MACHINE_I386); }

TEST_P(ProgramFile, ManifestAsksForNoExecutionLevel) {
    // Compares against fixed substrings, so the exact spelling and quoting in the manifest matter.
    const std::string m = Manifest(GetParam());
    ASSERT_FALSE(m.empty()) << "no manifest";
    EXPECT_NE(m.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(m.find(">PerMonitorV2, PerMonitor<"), std::string::npos);
    EXPECT_NE(m.find(">true/pm<"), std::string::npos) << "the fallback before Windows 10";
    EXPECT_NE(m.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos) << "Windows 10 and 11";
    // An execution level, even asInvoker, would end the file virtualisation the host relies on.
    EXPECT_EQ(m.find("<requestedExecutionLevel"), std::string::npos);
    // Both the element and its wrapper must be absent, not merely the execution level inside it.
    EXPECT_EQ(m.find("<trustInfo"), std::string::npos);
}

TEST_P(ProgramFile, VersionInformation) {
    EXPECT_EQ(VersionString(GetParam(), L"ProductName"), "Murabell companion suite");
    EXPECT_EQ(VersionString(GetParam(), L"OriginalFilename"), std::string(GetParam().name) + ".exe");
    // Checks that FileDescription starts with "<name>: ". rfind from position 0 can only match at
    // the start.
    EXPECT_EQ(VersionString(GetParam(), L"FileDescription").rfind(std::string(GetParam().name) + ": ", 0), 0u);
    EXPECT_FALSE(VersionString(GetParam(), L"FileVersion").empty());
}

TEST_P(ProgramFile, ImportsOnlyDllsThatShipWithWindows) {
    auto image = ReadImage(GetParam());
    ASSERT_TRUE(image);
    const auto dlls = ImportedDlls(*image);
    // An empty list would mean the import table wasn't found, which would let the loop below pass
    // without checking anything.
    EXPECT_FALSE(dlls.empty());
    for (const auto& dll : dlls) EXPECT_TRUE(kSystemDlls.count(dll)) << dll << " does not ship with Windows";
}

TEST_P(ProgramFile, IconsInTheUsualSizes) {
    const auto groups = IconGroups(GetParam());
    ASSERT_FALSE(groups.empty()) << "no icon";
    // Every icon group, not just the first, must carry all four widths. A 256 here also covers
    // entries stored with width 0.
    for (const auto& widths : groups)
        for (int size : {16, 32, 48, 256})
            EXPECT_NE(std::find(widths.begin(), widths.end(), size), widths.end()) << "no " << size << " pixel image";
}

#ifdef MB_RELEASE_BUILD
TEST_P(ProgramFile, SmallAndWithoutSymbols) {
    auto image = ReadImage(GetParam());
    ASSERT_TRUE(image);
    // The file must be under 1 MiB.
    EXPECT_LT(image->bytes.size(), 1024u * 1024u);
    // The COFF symbol table pointer and count in the file header must both be zero.
    EXPECT_EQ(image->file.PointerToSymbolTable, 0u);
    EXPECT_EQ(image->file.NumberOfSymbols, 0u);
    // Debug sections have long names, kept as "/" and an offset into the symbols' strings.
    for (const auto& section : image->sections) EXPECT_NE(section.Name[0], '/') << "a debug section";
}
#endif

// Names each instance after the program, so results show as, for example,
// Programs/ProgramFile.IsA32BitImageLikeTheHost/MBTimer.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramFile, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

// The tray shows the small size: there the enabled and the disabled icon must still be told apart.
TEST(TrayIcons, EnabledAndDisabledDifferAtSixteenPixels) {
    // Both icons are drawn at 16 pixels. Each vector must have 16 × 16 = 256 entries before they
    // can be compared pixel by pixel.
    const Program timer = kPrograms[0];
    const auto enabled = DrawnIcon(timer, IDI_ENABLED, 16), disabled = DrawnIcon(timer, IDI_DISABLED, 16);
    ASSERT_EQ(enabled.size(), 256u);
    ASSERT_EQ(disabled.size(), 256u);
    int differ = 0;
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        // The largest difference over the three colour bytes of one pixel. A pixel counts only if
        // some channel differs by more than 96 of 255.
        int most = 0;
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(static_cast<int>((enabled[i] >> shift) & 0xFF) -
                                           static_cast<int>((disabled[i] >> shift) & 0xFF)));
        if (most > 96) ++differ;
    }
    // More than 85 pixels (256 / 3 with integer division) must differ that clearly.
    EXPECT_GT(differ, 256 / 3) << "only " << differ << " of 256 pixels differ clearly";
}

}  // namespace
}  // namespace mb
