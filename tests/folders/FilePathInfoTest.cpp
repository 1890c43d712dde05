// FilePathInfo's algorithms over a fake platform: the forms of the answers, the retry when a
// path is longer than the first buffer, the release of item lists, the read-only setters.
#include "common/AnsiCodePage.h"
#include "common/RaisedError.h"
#include "common/Utf8.h"
#include "tests/folders/FakeFolderPlatform.h"
#include "tests/folders/FilePathInfoTestAccess.h"
#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvane {
namespace {

using namespace std::string_literals;
using testing::FakeFolderPlatform;

std::string Text8(const Text& text) {
    return ToUtf8(text);
}

std::string LongPath(std::size_t length, char separator = '\\') {
    std::string path = "C:";
    while (path.size() < length)
        path.push_back(path.size() % 10 == 2 ? separator : 'x');
    path.resize(length);
    if (path.back() == separator)
        path.back() = 'y';
    return path;
}

struct FolderCase : testing::NamedRow {
    std::string Answer;   // what the platform gives
    std::string Expected; // WinDir and SystemDir alike
};

class WinDirAndSystemDir : public ::testing::TestWithParam<FolderCase> {};

TEST_P(WinDirAndSystemDir, EndInExactlyOneSeparator) {
    auto platform = std::make_shared<FakeFolderPlatform>();
    platform->Windows = GetParam().Answer;
    platform->System = GetParam().Answer;
    const FilePathInfo info = FilePathInfo(platform);
    EXPECT_EQ(Text8(info.WinDir()), GetParam().Expected);
    EXPECT_EQ(Text8(info.SystemDir()), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WinDirAndSystemDir,
    ::testing::Values(
        FolderCase{{"Plain"}, "C:\\WINDOWS", "C:\\WINDOWS\\"},
        FolderCase{{"DriveRoot"}, "C:\\", "C:\\"}, FolderCase{{"Failure"}, "", "\\"},
        FolderCase{{"ForwardSlashAtEnd"}, "/usr/lib/wine/", "/usr/lib/wine/"},
        // The platform answers in the ANSI code page: UTF-8 on POSIX, the system's on Windows.
        FolderCase{{"NonAscii"}, ToAnsi(u"C:\\Programme\\Zo\u00EB"), "C:\\Programme\\Zo\xC3\xAB\\"},
        FolderCase{{"FillsFirstBuffer"}, LongPath(254), LongPath(254) + "\\"},
        FolderCase{{"OneLongerThanFirstBuffer"}, LongPath(255), LongPath(255) + "\\"},
        FolderCase{{"FarLongerThanFirstBuffer"}, LongPath(1000), LongPath(1000) + "\\"}),
    testing::RowName);

struct TempCase : testing::NamedRow {
    std::string Answer;
    std::string Expected;
};

class TempDirForms : public ::testing::TestWithParam<TempCase> {};

TEST_P(TempDirForms, ReturnsThePlatformsAnswerAsItStands) {
    auto platform = std::make_shared<FakeFolderPlatform>();
    platform->Temp = GetParam().Answer;
    EXPECT_EQ(Text8(FilePathInfo(platform).TempDir()), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TempDirForms,
    ::testing::Values(TempCase{{"WithSeparator"}, "C:\\TEMP\\", "C:\\TEMP\\"},
                      TempCase{{"WithoutSeparator"}, "/tmp", "/tmp"}, TempCase{{"Failure"}, "", ""},
                      TempCase{{"FillsFirstBuffer"}, LongPath(199), LongPath(199)},
                      TempCase{{"OneLongerThanFirstBuffer"}, LongPath(200), LongPath(200)},
                      // A 16-bit length would have turned negative here.
                      TempCase{{"LongerThan32767"}, LongPath(32767), LongPath(32767)}),
    testing::RowName);

// A platform that wants a larger buffer every time it is asked.
class EverGrowingPlatform : public FakeFolderPlatform {
public:
    mutable int Calls = 0;
    std::uint32_t WindowsDirectory(char*, std::uint32_t size) const override {
        ++Calls;
        return size + 100;
    }
    std::uint32_t TempPath(std::uint32_t, char*) const override {
        ++Calls;
        return 0x7FFFFFFF; // more than any path can be
    }
};

TEST(FilePathInfo, GivesUpOnAPlatformThatNeverHasABufferLargeEnough) {
    auto platform = std::make_shared<EverGrowingPlatform>();
    const FilePathInfo info = FilePathInfo(platform);
    EXPECT_EQ(info.WinDir(), u"\\");
    EXPECT_EQ(platform->Calls, 3);
    platform->Calls = 0;
    EXPECT_EQ(info.TempDir(), u"");
    EXPECT_EQ(platform->Calls, 1);
}

TEST(FilePathInfo, AsksThePlatformAfreshEveryTime) {
    auto platform = std::make_shared<FakeFolderPlatform>();
    const FilePathInfo info = FilePathInfo(platform);
    platform->System = "C:\\WINDOWS\\system32";
    EXPECT_EQ(info.SystemDir(), u"C:\\WINDOWS\\system32\\");
    platform->System = "D:\\WINNT\\system32";
    EXPECT_EQ(info.SystemDir(), u"D:\\WINNT\\system32\\");
}

struct SpecialCase : testing::NamedRow {
    std::int32_t LocationResult;
    bool ListDespiteFailure;
    std::optional<std::string> PathBytes; // as the platform writes them, NUL included
    std::string Expected;
};

class SpecialFolderForms : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialFolderForms, AnswersAndReleasesEveryItemList) {
    const SpecialCase& row = GetParam();
    auto platform = std::make_shared<FakeFolderPlatform>();
    platform->LocationResult = row.LocationResult;
    platform->ListDespiteFailure = row.ListDespiteFailure;
    platform->PathBytes = row.PathBytes;
    platform->SaysUnicode = true; // as a statistical test may
    const FilePathInfo info = FilePathInfo(platform);

    std::int32_t folder = 0x0005;
    std::int32_t owner = 0x1234;
    EXPECT_EQ(Text8(info.SpecialFolder(folder, owner)), row.Expected);
    EXPECT_EQ(platform->LastFolder, 0x0005);
    EXPECT_EQ(platform->LastOwner, 0x1234);
    EXPECT_EQ(platform->ListsFreed, platform->ListsHandedOut);
}

const std::int32_t Failed = static_cast<std::int32_t>(0x80070057u);

INSTANTIATE_TEST_SUITE_P(
    Forms, SpecialFolderForms,
    ::testing::Values(
        SpecialCase{
            {"Folder"}, 0, false, "C:\\Users\\me\\Documents\0 "s, "C:\\Users\\me\\Documents\\"},
        SpecialCase{{"FolderWithSeparator"}, 0, false, "D:\\\0"s, "D:\\"},
        SpecialCase{{"FillsTheBuffer"}, 0, false, LongPath(259) + "\0"s, LongPath(259) + "\\"},
        SpecialCase{{"VirtualFolder"}, 0, false, std::nullopt, ""},
        SpecialCase{{"UnknownNumber"}, Failed, false, std::nullopt, ""},
        SpecialCase{{"FailureThatHandsOutAList"}, Failed, true, std::nullopt, ""},
        SpecialCase{{"EmptyPath"}, 0, false, "\0"s, ""},
        SpecialCase{{"PathWrittenAsUtf16"}, 0, false, "C\0:\0\\\0T\0\0\0"s, "C:\\T\\"}),
    testing::RowName);

TEST(FilePathInfo, SettersRaise383AndChangeNothing) {
    auto platform = std::make_shared<FakeFolderPlatform>();
    platform->Windows = "C:\\WINDOWS";
    platform->System = "C:\\WINDOWS\\system32";
    FilePathInfo info = FilePathInfo(platform);

    struct Setter {
        const char16_t* Property;
        void (FilePathInfo::*Set)(const Text&);
    };
    for (const Setter setter : {Setter{u"WinDir", &FilePathInfo::SetWinDir},
                                Setter{u"SystemDir", &FilePathInfo::SetSystemDir}}) {
        try {
            (info.*setter.Set)(u"D:\\Elsewhere");
            ADD_FAILURE() << "setting " << Text8(setter.Property) << " did not raise";
        } catch (const RaisedError& error) {
            EXPECT_EQ(error.Number, 383);
            EXPECT_EQ(error.Source, u"FilePathInfo");
            EXPECT_EQ(error.Description, u"The " + Text(setter.Property) +
                                             u" property is read-only and cannot be set.");
        }
    }
    EXPECT_EQ(info.WinDir(), u"C:\\WINDOWS\\");
    EXPECT_EQ(info.SystemDir(), u"C:\\WINDOWS\\system32\\");
}

struct TrimCase : testing::NamedRow {
    Text Input;
    bool PlatformSaysUnicode;
    bool Unicode;    // IsUnicodeText's answer
    Text Trimmed;    // TrimAtNul's result
    Text InputAfter; // the caller's text after TrimAtNul
};

class TrimAtNul : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimAtNul, RepacksOnlyOnClearEvidence) {
    const TrimCase& row = GetParam();
    auto platform = std::make_shared<FakeFolderPlatform>();
    platform->SaysUnicode = row.PlatformSaysUnicode;
    const FilePathInfo info = FilePathInfo(platform);

    Text probe = row.Input;
    EXPECT_EQ(FilePathInfoTestAccess::IsUnicodeText(info, probe), row.Unicode);
    EXPECT_EQ(probe, row.Input);

    Text text = row.Input;
    EXPECT_EQ(Text8(FilePathInfoTestAccess::TrimAtNul(info, text)), Text8(row.Trimmed));
    EXPECT_EQ(Text8(text), Text8(row.InputAfter));
}

const Text Utf16Path = u"C\0:\0\\\0W\0\0\0"s;

INSTANTIATE_TEST_SUITE_P(
    Helpers, TrimAtNul,
    ::testing::Values(
        TrimCase{
            {"NoNulIsReturnedWhole"}, u"C:\\Windows", true, false, u"C:\\Windows", u"C:\\Windows"},
        TrimCase{{"EndsAtTheFirstNul"},
                 u"C:\\Windows\0 \0 "s,
                 true,
                 false,
                 u"C:\\Windows",
                 u"C:\\Windows\0 \0 "s},
        TrimCase{{"OneCharacterPath"}, u"A\0  "s, true, false, u"A", u"A\0  "s},
        TrimCase{{"NonAsciiPath"},
                 u"/home/zo\u00EB\0"s,
                 true,
                 false,
                 u"/home/zo\u00EB",
                 u"/home/zo\u00EB\0"s},
        TrimCase{{"Empty"}, u"", true, false, u"", u""},
        TrimCase{{"Utf16BytesAreRepacked"}, Utf16Path, true, true, u"C:\\W", u"C:\\W\0"s},
        TrimCase{{"Utf16BytesNeedThePlatformToAgree"}, Utf16Path, false, false, u"C", Utf16Path}),
    testing::RowName);

} // namespace
} // namespace orvane
