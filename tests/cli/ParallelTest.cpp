// Files read in parallel still print in the order of the arguments, sorted within a folder:
// two runs, with any number of jobs, print the same bytes.
#include "tests/cli/CliFiles.h"
#include "tests/cli/ExportsRun.h"
#include "tests/fixtures/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;

// A folder of 300 files, images of every kind and text, named so that the sorted order is
// not the order in which they were made; more than the program takes from a walk at a time.
// Every third file lies in a folder of its own among the others ("012-in/012-2.bin"), which the
// runs go into with -r.
const fs::path& ManyFiles() {
    static const ScratchDir scratch;
    static const bool made = [] {
        const char* sources[] = {"several.dll", "small32.dll", "odd.dll", "damaged.dll",
                                 "notes.txt"};
        for (int i = 0; i < 300; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%03d-%d.bin", (i * 37) % 300, i % 5);
            fs::path to = scratch / name;
            if (i % 3 == 2) {
                to = scratch / (std::string(name, 3) + "-in") / name;
                fs::create_directories(to.parent_path());
            }
            fs::copy_file(CliFilesFolder() / sources[i % 5], to);
        }
        return true;
    }();
    (void)made;
    return scratch.Path();
}

class ParallelRun : public ::testing::TestWithParam<const char*> {};

TEST_P(ParallelRun, PrintsTheSameBytesWithAnyNumberOfJobs) {
    const std::string folder = ManyFiles().string();
    const std::string format = GetParam();
    const auto run = [&](std::vector<std::string> jobs) {
        std::vector<std::string> arguments = std::move(jobs);
        arguments.push_back("-r");
        if (!format.empty())
            arguments.push_back(format);
        arguments.push_back(folder);
        // The folder once more, and one file: argument order holds around the folder.
        arguments.push_back((CliFilesFolder() / "small32.dll").string());
        arguments.push_back(folder);
        return RunExports(arguments);
    };
    const ExportsResult one = run({"-j", "1"});
    EXPECT_EQ(one.Status, 2); // the damaged copies
    EXPECT_FALSE(one.Output.empty());
    for (const std::vector<std::string>& jobs :
         std::vector<std::vector<std::string>>{{"-j", "8"}, {"-j", "3"}, {}, {"-j", "200"}}) {
        const ExportsResult many = run(jobs);
        EXPECT_EQ(many.Status, one.Status);
        EXPECT_TRUE(many.Output == one.Output) << "the output differs with " << jobs.size();
        EXPECT_EQ(many.Errors, one.Errors);
    }
    if (!format.empty())
        return;
    // Within the folder, in sorted order: the paths of the first folder's lines never fall.
    std::string previous;
    std::size_t lines = 0;
    for (std::size_t at = 0; at < one.Output.size(); at = one.Output.find('\n', at) + 1) {
        const std::string path = one.Output.substr(at, one.Output.find(": ", at) - at);
        if (path.find(folder) != 0)
            break;
        EXPECT_LE(previous, path);
        previous = path;
        ++lines;
    }
    EXPECT_GT(lines, 100u);
}

INSTANTIATE_TEST_SUITE_P(Formats, ParallelRun,
                         ::testing::Values("", "--table", "--json", "--json-lines"),
                         [](const auto& info) {
                             return std::string(info.param).empty() ? std::string("names")
                                    : std::string(info.param).substr(2) == "json-lines"
                                        ? std::string("json_lines")
                                        : std::string(info.param).substr(2);
                         });

} // namespace
} // namespace orvane::testing
