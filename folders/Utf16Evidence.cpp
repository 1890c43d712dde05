#include "folders/Utf16Evidence.h"

#include <cstddef>

namespace orvane {

bool StartsWithUtf16Signature(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xFE;
}

bool HasAscii16Pattern(std::string_view bytes) {
    std::size_t units = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        if (low == 0 && high == 0)
            return units > 0;
        if (high != 0 || low >= 0x80)
            return false;
        ++units;
    }
    // A lone byte after the last unit is no UTF-16.
    return units > 0 && bytes.size() % 2 == 0;
}

} // namespace orvane
