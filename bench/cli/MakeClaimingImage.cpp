// Writes the images of the command line's benchmarks. By default a damaged image: its export
// directory claims 3,400,000 functions (NumberOfFunctions), and the file is long enough to hold
// that address table, every slot of which holds an address, so that a reader lists 3,400,000
// exports. With --small, a small image of three names, to spread through a generated tree.
// Usage: orvane_make_claiming_image [--small] OUT.dll Usage:
// orvane_make_claiming_image OUT.dll
#include "tests/fixtures/PeWriter.h"

#include <cstdio>
#include <fstream>

#include <string>

namespace {

bool Write(const orvane::testing::PeImage& image, const char* path) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.Bytes.data()),
              std::streamsize(image.Bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    const bool small = argc == 3 && std::string(argv[1]) == "--small";
    if (argc != 2 && !small) {
        std::fprintf(stderr, "usage: orvane_make_claiming_image [--small] OUT.dll\n");
        return 2;
    }
    if (small)
        return Write(orvane::testing::WritePe(
                         orvane::testing::NamedExports({"Alpha", "Beta", "CreateFileShim"}, true)),
                     argv[2])
                   ? 0
                   : 1;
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
