// libFuzzer target: any bytes as an exported name through the demangler, which must neither
// crash, nor hang, nor take much memory, whatever back references the name holds (the fuzz
// run's -timeout and -rss_limit_mb keep it to that); a name with no decoration mark never
// demangles. The C++ demanglers come from the system's LLVM, built without coverage, so this
// target guards crashes, hangs and memory more than it explores inside them.
#include "common/RaisedError.h"
#include "demangle/Demangle.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "demangler invariant broken: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    try {
        const auto demangled = orvane::DemangleBytes(name);
        if (demangled && !orvane::MayBeDecorated(name))
            Fail("a name without a decoration mark demangled");
        if (demangled && name.size() > orvane::MaxDemangledNameLength)
            Fail("a name above the length limit demangled");
    } catch (const orvane::RaisedError&) {
        Fail("the demangler raised an error");
    } catch (...) {
        Fail("an exception escaped");
    }
    return 0;
}
