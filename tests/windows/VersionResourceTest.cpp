// The version resource of both programs, read back by Windows's own version API the way
// Explorer's Details show it: the numbers and the texts of this project's version, and each
// program's own name.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <windows.h>

namespace {

struct ProgramCase {
    const char* Label;
    const wchar_t* RelativePath; // from the folder of this test program
    const wchar_t* InternalName;
    const wchar_t* OriginalFilename;
};

const ProgramCase ProgramCases[] = {
    {"Window", ORVANE_WINDOW_PROGRAM, L"orvane", L"orvane.exe"},
    {"CommandLine", ORVANE_EXPORTS_PROGRAM, L"orvane-exports", L"orvane-exports.exe"},
};

std::wstring ProgramPath(const wchar_t* relative) {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    path.resize(length);
    path.erase(path.find_last_of(L"\\/") + 1);
    return path + relative;
}

std::wstring Widened(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// The value of a StringFileInfo entry in U.S. English, Unicode, or "(none)".
std::wstring StringValue(std::vector<unsigned char>& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0)
        return L"(none)";
    return std::wstring(static_cast<const wchar_t*>(value));
}

class VersionResourceTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(VersionResourceTest, CarriesTheProjectsVersionAndItsOwnName) {
    const ProgramCase& program = GetParam();
    const std::wstring path = ProgramPath(program.RelativePath);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_NE(size, 0u) << "no version resource, error " << GetLastError();
    std::vector<unsigned char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    void* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &fixed, &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    const auto& info = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
    EXPECT_EQ(info.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(info.dwFileType, DWORD(VFT_APP));
    const std::wstring numbers = std::to_wstring(HIWORD(info.dwFileVersionMS)) + L"." +
                                 std::to_wstring(LOWORD(info.dwFileVersionMS)) + L"." +
                                 std::to_wstring(HIWORD(info.dwFileVersionLS));
    EXPECT_EQ(numbers, Widened(ORVANE_VERSION));
    EXPECT_EQ(info.dwProductVersionMS, info.dwFileVersionMS);
    EXPECT_EQ(info.dwProductVersionLS, info.dwFileVersionLS);

    EXPECT_EQ(StringValue(block, L"FileVersion"), Widened(ORVANE_VERSION));
    EXPECT_EQ(StringValue(block, L"ProductVersion"), Widened(ORVANE_VERSION));
    EXPECT_EQ(StringValue(block, L"ProductName"), L"Orvane");
    EXPECT_EQ(StringValue(block, L"InternalName"), program.InternalName);
    EXPECT_EQ(StringValue(block, L"OriginalFilename"), program.OriginalFilename);
    EXPECT_NE(StringValue(block, L"FileDescription"), L"(none)");
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionResourceTest, ::testing::ValuesIn(ProgramCases),
                         [](const auto& info) { return std::string(info.param.Label); });

} // namespace
