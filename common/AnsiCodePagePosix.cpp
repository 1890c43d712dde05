#include "common/AnsiCodePage.h"

#include "common/Utf8.h"

namespace orvane {

std::string ToAnsi(std::u16string_view text) {
    return ToUtf8(text);
}

Text FromAnsi(std::string_view bytes) {
    return FromUtf8(bytes);
}

void AssignFromAnsi(std::string_view bytes, Text& out) {
    AssignFromUtf8(bytes, out);
}

} // namespace orvane
