#include "tests/cli/ExportsRun.h"

#ifndef ORVANE_EXPORTS
#error "ORVANE_EXPORTS names the program under test"
#endif

namespace orvane::testing {

ExportsResult RunExports(const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir) {
    std::vector<std::string> command = {ORVANE_EXPORTS};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProcessApart(command, workingDir);
}

} // namespace orvane::testing
