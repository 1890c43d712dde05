// libFuzzer target: any bytes through the export-name reader, which must neither crash nor
// throw, and must keep the block's shape and its cap.
#include "enumeration/ByteSource.h"
#include "enumeration/ExportNameReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "export reader invariant broken: %s\n", what);
    std::abort();
}

void CheckBlock(const orvane::ExportNameBlock& block) {
    const std::string_view names = block.Names();
    if (names.size() > orvane::MaxExportNameBlockBytes)
        Fail("the block exceeds its cap");
    if (!names.empty() && names.back() != '\0')
        Fail("the last name has no NUL");
    if (block.NotAnImage && !names.empty())
        Fail("no PE image, yet names");
    if (block.NotAnImage && block.Error.empty())
        Fail("no PE image, yet no error");
    if (block.Error.find('\n') != std::string::npos)
        Fail("the error takes more than one line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvane::MemoryByteSource source(std::span<const std::uint8_t>(data, size));
    try {
        CheckBlock(orvane::ReadExportNameBlock(source));
    } catch (...) {
        Fail("an exception escaped");
    }
    return 0;
}
