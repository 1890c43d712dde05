// How a run talks to its receiver: ContinueEnum, repeated runs, and files that cannot be opened.
#include "common/AnsiCodePage.h"
#include "common/Bool16.h"
#include "common/RaisedError.h"
#include "enumeration/ApiEnumeration.h"
#include "tests/enumeration/EnumerationRun.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/fixtures/WriteFile.h"

#include "tests/support/NamedRow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace orvane::testing {
namespace {

std::filesystem::path WriteImage(const ScratchDir& scratch, const std::string& file,
                                 const std::vector<std::string>& names) {
    const auto path = scratch / file;
    WriteFile(path, WritePe(NamedExports(names)).Bytes);
    return path;
}

TEST(ReceiverTest, FalseInTheFirstEventEndsTheRunWithoutError) {
    ScratchDir scratch;
    Text path = PathText(WriteImage(scratch, "three.dll", {"A", "B", "C"}));
    ApiEnumeration enumeration;
    std::vector<Text> names;
    enumeration.GotAPI = [&](Text& Name, Bool16& ContinueEnum) {
        names.push_back(Name);
        ContinueEnum = FalseBool;
    };
    enumeration.EnumAPIs(path);
    EXPECT_EQ(names, std::vector<Text>{u"A"});
}

TEST(ReceiverTest, ContinueEnumIsOneVariableSetTrueOnceAndAnyNonzeroGoesOn) {
    ScratchDir scratch;
    Text path = PathText(WriteImage(scratch, "four.dll", {"A", "B", "C", "D"}));
    ApiEnumeration enumeration;
    std::vector<Text> names;
    std::vector<Bool16> seen;
    std::vector<const Bool16*> addresses;
    enumeration.GotAPI = [&](Text& Name, Bool16& ContinueEnum) {
        names.push_back(Name);
        seen.push_back(ContinueEnum);
        addresses.push_back(&ContinueEnum);
        ContinueEnum = static_cast<Bool16>(seen.size() == 1 ? 7 : 1);
        Name = u"overwritten by the receiver"; // must not change what comes next
    };
    enumeration.EnumAPIs(path);
    EXPECT_EQ(names, (std::vector<Text>{u"A", u"B", u"C", u"D"}));
    EXPECT_EQ(seen, (std::vector<Bool16>{TrueBool, 7, 1, 1}));
    for (const Bool16* address : addresses)
        EXPECT_EQ(address, addresses.front());
}

TEST(ReceiverTest, StoppingAtTheLastNameBeforeDamageRaisesNothing) {
    ScratchDir scratch;
    PeImage image = WritePe(NamedExports({"A", "B", "C"}));
    image.SetNameRva(2, image.RvaBeyondImage());
    const auto file = scratch / "damaged.dll";
    WriteFile(file, image.Bytes);
    Text path = PathText(file);
    ApiEnumeration enumeration;
    std::vector<Text> names;
    enumeration.GotAPI = [&](Text& Name, Bool16& ContinueEnum) {
        names.push_back(Name);
        if (Name == u"B")
            ContinueEnum = FalseBool;
    };
    EXPECT_NO_THROW(enumeration.EnumAPIs(path));
    EXPECT_EQ(names, (std::vector<Text>{u"A", u"B"}));
}

// Rebinding the event from inside it destroys the handler that is running; the run must not
// call into what was destroyed. It goes on with the handler it began with.
TEST(ReceiverTest, RebindingGotApiInsideAnEventIsSafe) {
    ScratchDir scratch;
    Text path = PathText(WriteImage(scratch, "three.dll", {"A", "B", "C"}));
    ApiEnumeration enumeration;
    std::vector<Text> first;
    std::vector<Text> second;
    const std::vector<std::string> captured(64, "state the handler owns");
    enumeration.GotAPI = [&, captured](Text& Name, Bool16&) {
        if (first.empty())
            enumeration.GotAPI = [&](Text& Later, Bool16&) { second.push_back(Later); };
        first.push_back(Name + FromAnsi(captured.front().substr(0, 0)));
    };
    enumeration.EnumAPIs(path);
    EXPECT_EQ(first, (std::vector<Text>{u"A", u"B", u"C"}));
    EXPECT_TRUE(second.empty());

    enumeration.EnumAPIs(path);
    EXPECT_EQ(second, (std::vector<Text>{u"A", u"B", u"C"}));
}

TEST(ReceiverTest, RunsOnOneInstanceStandAlone) {
    ScratchDir scratch;
    Text first = PathText(WriteImage(scratch, "first.dll", {"One", "Two"}));
    Text second = PathText(WriteImage(scratch, "second.dll", {"Three"}));
    Text missing = PathText(scratch / "missing.dll");
    ApiEnumeration enumeration;
    std::vector<Text> names;
    enumeration.GotAPI = [&](Text& Name, Bool16& ContinueEnum) {
        names.push_back(Name);
        ContinueEnum = FalseBool; // stopping one run must not stop the next
    };

    enumeration.EnumAPIs(first);
    EXPECT_THROW(enumeration.EnumAPIs(missing), RaisedError);
    enumeration.EnumAPIs(second);
    enumeration.EnumAPIs(first);
    EXPECT_EQ(names, (std::vector<Text>{u"One", u"Three", u"One"}));
}

TEST(ReceiverTest, FileIsClosedBeforeTheFirstEvent) {
    ScratchDir scratch;
    const auto file = WriteImage(scratch, "closed.dll", {"A", "B"});
    Text path = PathText(file);
    ApiEnumeration enumeration;
    std::vector<bool> open;
    enumeration.GotAPI = [&](Text&, Bool16&) { open.push_back(HasDescriptorTo(file)); };
    enumeration.EnumAPIs(path);
    EXPECT_EQ(open, (std::vector<bool>{false, false}));
}

// The POSIX file layer's own cases; tests/windows/ has those of the Windows one.
#ifndef _WIN32
void ExpectCannotOpen(const std::optional<RaisedError>& error) {
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number, 12345);
    EXPECT_EQ(error->Source, u"File APIs");
    EXPECT_EQ(error->Description, u"The DLL file was invalid!");
}

// Paths that hold backslashes: opened as given first, then with each backslash as a separator.
TEST(ReceiverTest, BackslashesStandForSeparatorsOnlyWhenThePathAsGivenFails) {
    ScratchDir scratch;
    std::filesystem::create_directories(scratch / "sub" / "dir");
    WriteImage(scratch, "sub/dir/nested.dll", {"Nested"});
    std::filesystem::create_directories(scratch / "odd");
    WriteImage(scratch, "odd/name.dll", {"SplitPath"});
    WriteImage(scratch, "odd\\name.dll", {"LiteralName"});

    const std::string root = scratch.Path().string();
    EXPECT_EQ(EnumerateFile(root + "\\sub\\dir\\nested.dll").Names, Texts({"Nested"}));
    EXPECT_EQ(EnumerateFile(root + "/sub\\dir/nested.dll").Names, Texts({"Nested"}));
    EXPECT_EQ(EnumerateFile(root + "/odd\\name.dll").Names, Texts({"LiteralName"}));
    ExpectCannotOpen(EnumerateFile(root + "\\sub\\missing.dll").Error);
}

// Runs fn; when it has not returned after a while, calls unblock, and gives up on the process
// if that does not help, so that a hanging open fails the test instead of the whole run.
template <typename Fn> auto WithDeadline(Fn fn, const std::function<void()>& unblock) {
    auto result = std::async(std::launch::async, fn);
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "EnumAPIs blocked";
        unblock();
        if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            std::fprintf(stderr, "EnumAPIs still blocked; giving up\n");
            std::_Exit(1);
        }
    }
    return result.get();
}

struct UnopenableCase : NamedRow {
    // Makes the thing to open in the scratch folder and returns its path.
    std::function<std::filesystem::path(const ScratchDir&)> Make;
    bool NeedsNonRoot = false;
};

class UnopenableFileTest : public ::testing::TestWithParam<UnopenableCase> {};

TEST_P(UnopenableFileTest, Raises12345BeforeAnyEvent) {
    if (GetParam().NeedsNonRoot && geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    ScratchDir scratch;
    const auto path = GetParam().Make(scratch);
    const auto unblock = [&] {
        // A writer lets a blocked open of a FIFO return.
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            close(fd);
    };
    const std::size_t descriptors = OpenDescriptorCount();
    const EnumerationOutcome outcome = WithDeadline([&] { return EnumerateFile(path); }, unblock);
    EXPECT_TRUE(outcome.Names.empty());
    ExpectCannotOpen(outcome.Error);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

std::filesystem::path MakeSocket(const ScratchDir& scratch) {
    const auto path = scratch / "socket";
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot make a socket at " + path.string());
    close(fd); // the socket file stays behind
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnopenableFileTest,
    ::testing::Values(
        UnopenableCase{{"EmptyPath"}, [](const ScratchDir&) { return std::filesystem::path(); }},
        UnopenableCase{{"Missing"}, [](const ScratchDir& s) { return s / "missing.dll"; }},
        UnopenableCase{{"Directory"}, [](const ScratchDir& s) { return s.Path(); }},
        UnopenableCase{{"Fifo"},
                       [](const ScratchDir& s) {
                           const auto path = s / "fifo.dll";
                           if (mkfifo(path.c_str(), 0600) != 0)
                               throw std::runtime_error("mkfifo failed");
                           return path;
                       }},
        UnopenableCase{{"DevNull"},
                       [](const ScratchDir&) { return std::filesystem::path("/dev/null"); }},
        UnopenableCase{{"DevZero"},
                       [](const ScratchDir&) { return std::filesystem::path("/dev/zero"); }},
        UnopenableCase{{"Socket"}, MakeSocket},
        UnopenableCase{{"NoReadPermission"},
                       [](const ScratchDir& s) {
                           const auto path = s / "locked.dll";
                           WriteFile(path, WritePe(NamedExports({"A"})).Bytes);
                           std::filesystem::permissions(path, std::filesystem::perms::none);
                           return path;
                       },
                       true}),
    RowName);
#endif

} // namespace
} // namespace orvane::testing
