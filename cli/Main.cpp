// orvane-exports: prints the functions that PE images export (ExportsProgram.h). On Windows
// the arguments come as wide text and are turned into UTF-8 before they are parsed.
#include "cli/ExportsProgram.h"
#include "common/Utf8.h"

#include <string>
#include <vector>

#if defined(_WIN32)
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view wide(argv[i]);
        arguments.push_back(orvane::ToUtf8(
            std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size())));
    }
#else
int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
#endif
    orvane::cli::StandardStream output(orvane::cli::StandardStream::Which::Output);
    orvane::cli::StandardStream errors(orvane::cli::StandardStream::Which::Error);
    return orvane::cli::RunExports(arguments, output, errors);
}
