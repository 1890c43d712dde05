// The error that the enumeration classes raise for a file they cannot read as an image:
// number 12345, source "File APIs".
#pragma once

#include "common/RaisedError.h"
#include "common/Text.h"

#include <cstdint>
#include <utility>

namespace orvane {

inline constexpr std::int32_t FileApiErrorNumber = 12345;
inline constexpr char16_t FileApiErrorSource[] = u"File APIs";
// What a file that cannot be opened is called.
inline constexpr char16_t InvalidDllFile[] = u"The DLL file was invalid!";

inline RaisedError FileApiError(Text description) {
    return RaisedError(FileApiErrorNumber, FileApiErrorSource, std::move(description));
}

} // namespace orvane
