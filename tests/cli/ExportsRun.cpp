#include "tests/cli/ExportsRun.h"

#include "tests/fixtures/ScratchDir.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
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
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ExportsResult RunExports(const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir) {
    std::vector<std::string> command = {ORVANE_EXPORTS};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProcessApart(command, workingDir);
}

ExportsResult RunExportsWith(const RunSetup& setup, const std::vector<std::string>& arguments,
                             const std::filesystem::path& workingDir) {
    const ScratchDir scratch;
    const std::filesystem::path outputPath = scratch / "stdout";
    const std::filesystem::path errorsPath = scratch / "stderr";
    const std::filesystem::path inputPath =
        workingDir.empty() || setup.Input.is_absolute() ? setup.Input : workingDir / setup.Input;
    std::vector<std::string> command = {ORVANE_EXPORTS};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    if (setup.Output == OutputTo::ClosedPipe) {
        if (::pipe(pipeEnds) != 0)
            throw std::runtime_error("pipe failed");
        ::close(pipeEnds[0]);
    }
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        std::signal(SIGPIPE, setup.IgnoreSigpipe ? SIG_IGN : SIG_DFL);
        const int input = ::open(inputPath.c_str(), O_RDONLY);
        const int output = setup.Output == OutputTo::ClosedPipe ? pipeEnds[1]
                           : setup.Output == OutputTo::FullDevice
                               ? ::open("/dev/full", O_WRONLY)
                               : ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errors = ::open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (input < 0 || output < 0 || errors < 0 || ::dup2(input, 0) < 0 ||
            ::dup2(output, 1) < 0 || ::dup2(errors, 2) < 0 ||
            (!workingDir.empty() && ::chdir(workingDir.c_str()) != 0))
            _exit(127);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    if (pipeEnds[1] >= 0)
        ::close(pipeEnds[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ExportsResult result;
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (setup.Output == OutputTo::File)
        result.Output = ReadWhole(outputPath);
    result.Errors = ReadWhole(errorsPath);
    return result;
}

} // namespace orvane::testing
