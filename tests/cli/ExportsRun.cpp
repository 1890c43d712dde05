#include "tests/cli/ExportsRun.h"

#include "tests/fixtures/ScratchDir.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#ifndef ORVANE_EXPORTS
#error "ORVANE_EXPORTS names the program under test"
#endif

namespace orvane::testing {
namespace {

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

ExportsResult RunProgram(const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir) {
    if (arguments.empty())
        throw std::invalid_argument("RunProgram needs a program");
    // Files rather than pipes: nothing can fill up and stall while the other is read.
    const ScratchDir scratch;
    const auto outputPath = scratch / "stdout";
    const auto errorsPath = scratch / "stderr";

    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int input = open("/dev/null", O_RDONLY);
        if (output < 0 || errors < 0 || input < 0 || dup2(output, STDOUT_FILENO) < 0 ||
            dup2(errors, STDERR_FILENO) < 0 || dup2(input, STDIN_FILENO) < 0)
            _exit(126);
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0)
            _exit(126);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ExportsResult result;
    if (WIFEXITED(status))
        result.Status = WEXITSTATUS(status);
    result.Output = ReadWhole(outputPath);
    result.Errors = ReadWhole(errorsPath);
    return result;
}

ExportsResult RunExports(const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir) {
    std::vector<std::string> command = {ORVANE_EXPORTS};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProgram(command, workingDir);
}

} // namespace orvane::testing
