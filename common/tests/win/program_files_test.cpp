// What the built programs carry (under Wine only): a 32-bit image, the manifest that
// keeps them in step with the host, and their version information.
#include "driver.h"
#include "text/wide.h"
#include "win/handles.h"

#include <gtest/gtest.h>

#include <winver.h>

#include <string>
#include <vector>

namespace mb {
namespace {

struct Program {
    const wchar_t* file;
    const char* name;
};

const Program kPrograms[] = {
    {L"MBTimer.exe", "MBTimer"}, {L"MBTimerH.exe", "MBTimerH"}, {L"MBSchEdt.exe", "MBSchEdt"}};

struct FreeModule {
    void operator()(HMODULE m) const { FreeLibrary(m); }
};
using UniqueModule = win::Unique<HMODULE, FreeModule>;

std::wstring PathOf(const Program& p) { return driver::BinDir() + L"\\" + p.file; }

std::string Manifest(const Program& p) {
    UniqueModule image(LoadLibraryExW(PathOf(p).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!image) return {};
    HRSRC res = FindResourceW(image.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    HGLOBAL data = res ? LoadResource(image.get(), res) : nullptr;
    if (!data) return {};
    return std::string(static_cast<const char*>(LockResource(data)), SizeofResource(image.get(), res));
}

std::string VersionString(const Program& p, const wchar_t* name) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(PathOf(p).c_str(), &ignored);
    std::vector<char> block(size);
    if (!size || !GetFileVersionInfoW(PathOf(p).c_str(), 0, size, block.data())) return {};
    wchar_t* text = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
    if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) || !length) return {};
    return Narrow(std::wstring(text, length - 1));
}

WORD Machine(const Program& p) {
    win::UniqueHandle file(CreateFileW(PathOf(p).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    IMAGE_DOS_HEADER dos{};
    IMAGE_NT_HEADERS32 nt{};
    DWORD got = 0;
    if (file.get() == INVALID_HANDLE_VALUE || !ReadFile(file.get(), &dos, sizeof dos, &got, nullptr)) return 0;
    SetFilePointer(file.get(), dos.e_lfanew, nullptr, FILE_BEGIN);
    if (!ReadFile(file.get(), &nt, sizeof nt, &got, nullptr)) return 0;
    return nt.FileHeader.Machine;
}

class ProgramFile : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramFile, IsA32BitImageLikeTheHost) { EXPECT_EQ(Machine(GetParam()), IMAGE_FILE_MACHINE_I386); }

TEST_P(ProgramFile, ManifestAsksForNoExecutionLevel) {
    const std::string m = Manifest(GetParam());
    ASSERT_FALSE(m.empty()) << "no manifest";
    EXPECT_NE(m.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(m.find(">PerMonitorV2, PerMonitor<"), std::string::npos);
    EXPECT_NE(m.find(">true/pm<"), std::string::npos) << "the fallback before Windows 10";
    EXPECT_NE(m.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos) << "Windows 10 and 11";
    // An execution level, even asInvoker, would end the file virtualisation the host relies on.
    EXPECT_EQ(m.find("<requestedExecutionLevel"), std::string::npos);
    EXPECT_EQ(m.find("<trustInfo"), std::string::npos);
}

TEST_P(ProgramFile, VersionInformation) {
    EXPECT_EQ(VersionString(GetParam(), L"ProductName"), "Murabell companion suite");
    EXPECT_EQ(VersionString(GetParam(), L"OriginalFilename"), std::string(GetParam().name) + ".exe");
    EXPECT_EQ(VersionString(GetParam(), L"FileDescription").rfind(std::string(GetParam().name) + ": ", 0), 0u);
    EXPECT_FALSE(VersionString(GetParam(), L"FileVersion").empty());
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramFile, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mb
