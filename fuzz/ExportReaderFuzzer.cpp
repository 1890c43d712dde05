// libFuzzer target: any bytes through the export-name reader, which must neither crash nor
// throw, and must keep the block's shape and its cap; then the same bytes read as a block of
// names, each widened as the events see it, which must equal the plain ANSI conversion.
#include "common/AnsiCodePage.h"
#include "enumeration/ByteSource.h"
#include "enumeration/ExportNameReader.h"
#include "enumeration/NameWidening.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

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

void CheckWidening(std::string_view block) {
    orvane::Text name = u"left over from a longer name before";
    while (!block.empty()) {
        const std::size_t length = orvane::WidenNextName(block, name);
        const std::size_t expected = std::min(block.find('\0'), block.size());
        if (length != expected)
            Fail("the name's length is not where its NUL is");
        if (name != orvane::FromAnsi(block.substr(0, length)))
            Fail("the widened name differs from the ANSI conversion");
        block.remove_prefix(length < block.size() ? length + 1 : block.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvane::MemoryByteSource source(std::span<const std::uint8_t>(data, size));
    try {
        CheckBlock(orvane::ReadExportNameBlock(source));
        CheckWidening(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (...) {
        Fail("an exception escaped");
    }
    return 0;
}
