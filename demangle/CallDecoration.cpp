#include "demangle/CallDecoration.h"

#include <cstdint>

namespace orvane {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Letters, digits, '_' and '$' as C compilers take them, and the bytes of characters beyond
// ASCII; not starting with a digit.
bool IsIdentifier(std::string_view text) {
    if (text.empty() || IsDigit(text.front()))
        return false;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !IsDigit(c) && c != '_' && c != '$' && byte < 0x80)
            return false;
    }
    return true;
}

// The byte count after '@': decimal without leading zeros, a multiple of 4, at most 9 digits.
std::optional<std::uint32_t> ArgumentBytes(std::string_view digits) {
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits.front() == '0'))
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value % 4 != 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> StripCallDecoration(std::string_view name) {
    const std::size_t at = name.rfind('@');
    if (at == std::string_view::npos || at == 0)
        return std::nullopt;
    const std::optional<std::uint32_t> bytes = ArgumentBytes(name.substr(at + 1));
    if (!bytes)
        return std::nullopt;

    std::string_view function = name.substr(0, at);
    // fastcall's '@' or MSVC's stdcall '_' in front; mingw's stdcall exports have neither.
    if (function.front() == '@' || function.front() == '_')
        function.remove_prefix(1);
    if (!IsIdentifier(function))
        return std::nullopt;

    std::string text(function);
    text += " (";
    text += std::to_string(*bytes);
    text += " bytes of arguments)";
    return text;
}

} // namespace orvane
