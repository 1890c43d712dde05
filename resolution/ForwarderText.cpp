#include "resolution/ForwarderText.h"

#include <algorithm>

namespace orvane {
namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameModuleName(text.substr(0, prefix.size()), prefix);
}

// "#" and one to five decimal digits up to 65535, as an ordinal is written.
std::optional<std::uint32_t> ParseOrdinal(std::string_view text) {
    if (text.size() < 2 || text.size() > 6 || text[0] != '#')
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text.substr(1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + std::uint32_t(c - '0');
    }
    if (value > 0xFFFF)
        return std::nullopt;
    return value;
}

} // namespace

std::string ForwarderTarget::ExportLabel() const {
    return Ordinal ? "#" + std::to_string(*Ordinal) : Name;
}

std::optional<ForwarderTarget> ParseForwarder(std::string_view text) {
    const std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size())
        return std::nullopt;
    ForwarderTarget target;
    target.Module = std::string(text.substr(0, dot));
    if (target.Module.find('.') == std::string::npos)
        target.Module += ".dll";
    target.Name = std::string(text.substr(dot + 1));
    target.Ordinal = ParseOrdinal(target.Name);
    return target;
}

bool SameModuleName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

std::string_view WithoutDllExtension(std::string_view name) {
    if (name.size() > 4 && SameModuleName(name.substr(name.size() - 4), ".dll"))
        return name.substr(0, name.size() - 4);
    return name;
}

bool IsApiSetContract(std::string_view module) {
    return StartsWithIgnoringCase(module, "api-") || StartsWithIgnoringCase(module, "ext-");
}

} // namespace orvane
