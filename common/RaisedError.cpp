#include "common/RaisedError.h"

#include "common/Utf8.h"

#include <utility>

namespace orvane {

RaisedError::RaisedError(std::int32_t number, Text source, Text description)
    : Number(number), Source(std::move(source)), Description(std::move(description)),
      DescriptionUtf8(ToUtf8(Description)) {}

const char* RaisedError::what() const noexcept {
    return DescriptionUtf8.c_str();
}

} // namespace orvane
