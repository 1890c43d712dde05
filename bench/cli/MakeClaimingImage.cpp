// Writes a damaged image for the benchmarks: its export directory claims 3,400,000 functions
// (NumberOfFunctions), and the file is long enough to hold that address table, every slot of
// which holds an address, so that a reader lists 3,400,000 exports. Usage:
// orvane_make_claiming_image OUT.dll
#include "tests/fixtures/PeWriter.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvane_make_claiming_image OUT.dll\n");
        return 2;
    }
    constexpr std::uint32_t Functions = 3400000;
    orvane::testing::PeImage image =
        orvane::testing::WritePe(orvane::testing::NamedExports({"Alpha"}, true));
    image.SetNumberOfFunctions(Functions);
    image.Bytes.resize(image.AddressTableOffset + 4 * std::size_t(Functions), 0);
    // Every slot an address, so that none is a gap that a reader leaves out.
    for (std::size_t slot = 1; slot < Functions; ++slot)
        image.SetFunctionRva(slot, image.CodeRva);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.Bytes.data()),
              std::streamsize(image.Bytes.size()));
    return out ? 0 : 1;
}
