// The details box's line on where a forwarder leads: a target by name and by ordinal, the
// steps after the first, and a reason, with the files' texts escaped.
#include "commands/ExportDetails.h"
#include "common/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::testing {
namespace {

struct LineCase {
    Resolution Resolved;
    std::string Line;
};

Resolution Target(std::optional<std::string> name, std::vector<std::string> chain) {
    Resolution resolution;
    resolution.Chain = std::move(chain);
    resolution.Target =
        ResolvedExport{"/sys/KERNELBASE.dll", "KERNELBASE.dll", 1234, std::move(name), 0xA1230};
    return resolution;
}

Resolution Failed(std::string error) {
    Resolution resolution;
    resolution.Chain = {"b.Nope"};
    resolution.Error = std::move(error);
    return resolution;
}

TEST(ResolvedLine, SaysWhereTheForwarderLeads) {
    const std::vector<LineCase> cases = {
        {Target("Sleep", {"KERNELBASE.Sleep"}),
         "Resolves to: KERNELBASE.dll!Sleep (ordinal 1234, address 0x000A1230)"},
        {Target(std::nullopt, {"KERNELBASE.#1234"}),
         "Resolves to: KERNELBASE.dll!#1234 (ordinal 1234, address 0x000A1230)"},
        {Target("Sleep", {"KERNEL32.Sleep", "api-ms-win-core-synch-l1-2-0.Sleep", "x.Sleep"}),
         "Resolves to: KERNELBASE.dll!Sleep (ordinal 1234, address 0x000A1230) via "
         "api-ms-win-core-synch-l1-2-0.Sleep -> x.Sleep"},
        {Failed("b.dll exports no name Nope"), "Resolves to: none (b.dll exports no name Nope)"},
        {Failed("b.dll exports no name A\nB\x1B[2J"),
         "Resolves to: none (b.dll exports no name A\\nB\\x1B[2J)"},
    };
    for (const LineCase& row : cases)
        EXPECT_EQ(ToUtf8(ResolvedLine(row.Resolved)), row.Line);
}

} // namespace
} // namespace orvane::testing
