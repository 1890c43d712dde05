#include "tests/support/PeImagePatch.h"

#include "tests/fixtures/WriteFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace orvane::testing {
namespace {

std::uint32_t Read(const std::string& bytes, std::size_t at, std::size_t width) {
    if (at + width > bytes.size())
        throw std::runtime_error("PE image too short to patch");
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The file offset of a relative address, through the section table.
std::size_t FileOffset(const std::string& bytes, std::size_t sections, std::uint32_t count,
                       std::uint32_t rva) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t section = sections + 40 * i;
        const std::uint32_t address = Read(bytes, section + 12, 4);
        const std::uint32_t size = Read(bytes, section + 16, 4);
        if (rva >= address && rva < address + size)
            return Read(bytes, section + 20, 4) + (rva - address);
    }
    throw std::runtime_error("address outside every section");
}

} // namespace

void PatchNamePointer(const std::filesystem::path& image, std::size_t Index, std::uint32_t Rva) {
    std::string bytes;
    {
        std::ifstream in(image, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t pe = Read(bytes, 0x3C, 4);
    const std::uint32_t sectionCount = Read(bytes, pe + 6, 2);
    const std::size_t optional = pe + 24;
    const std::size_t optionalSize = Read(bytes, pe + 20, 2);
    const bool pe32Plus = Read(bytes, optional, 2) == 0x20B;
    const std::uint32_t exportRva = Read(bytes, optional + (pe32Plus ? 112 : 96), 4);
    const std::size_t sections = optional + optionalSize;
    const std::size_t exports = FileOffset(bytes, sections, sectionCount, exportRva);
    const std::uint32_t namesRva = Read(bytes, exports + 32, 4);
    const std::size_t slot =
        FileOffset(bytes, sections, sectionCount, namesRva) + 4 * static_cast<std::size_t>(Index);
    Read(bytes, slot, 4); // bounds check
    for (std::size_t i = 0; i < 4; ++i)
        bytes[slot + i] = static_cast<char>(Rva >> (8 * i) & 0xFF);
    WriteFile(image, bytes);
}

} // namespace orvane::testing
