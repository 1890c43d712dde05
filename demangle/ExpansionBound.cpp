#include "demangle/ExpansionBound.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>

namespace orvane {
namespace {

// Every sum and product stops just above the limit, so nothing overflows.
constexpr std::uint64_t Over = MaxExpansionBound + 1;

std::uint64_t Add(std::uint64_t a, std::uint64_t b) {
    return b >= Over || a >= Over - b ? Over : a + b;
}

std::uint64_t Multiply(std::uint64_t a, std::uint64_t b) {
    if (a == 0 || b == 0)
        return 0;
    return a >= Over || b >= Over || a > Over / b ? Over : std::min(a * b, Over);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// MSVC refers back with a digit: one of the first ten names, or one of the first ten parameter
// types, of the current scope. A template's arguments open a scope of their own, which ends
// where no byte-wise reading can tell, so a digit counts as everything before it. Within one run
// of digits the scope and the tables stay the same (a reference adds no entry), so a digit that
// comes again in the run counts what it did the first time: twelve parameters of one class
// cost one doubling, not eleven.
bool MicrosoftIsBounded(std::string_view name) {
    std::uint64_t total = 0;
    std::size_t i = 0;
    while (i < name.size()) {
        if (!IsDigit(name[i])) {
            total = Add(total, 1);
            ++i;
        } else {
            std::optional<std::uint64_t> referred[10];
            for (; i < name.size() && IsDigit(name[i]); ++i) {
                std::optional<std::uint64_t>& entry = referred[name[i] - '0'];
                if (!entry)
                    entry = total;
                total = Add(total, Add(*entry, 1));
            }
        }
        if (total >= Over)
            return false;
    }
    return true;
}

struct ItaniumPass {
    std::uint64_t Total = 0;
    // Template parameters after "cv": a conversion operator's type may name its template's
    // arguments before they are spelled out.
    std::size_t ForwardReferences = 0;
};

// One reading of an Itanium name. forwardValue, when given, is what a template parameter after
// "cv" counts at least: the estimate for the whole name from the reading before.
ItaniumPass ReadItanium(std::string_view name, bool packs,
                        std::optional<std::uint64_t> forwardValue) {
    ItaniumPass pass;
    std::uint64_t& total = pass.Total;
    // How often what follows can be printed: once per element of every pack expansion so far.
    std::uint64_t times = 1;
    // A pack holds fewer elements than the name has bytes, and only an argument pack holds more
    // than one.
    const std::uint64_t packElements = packs ? name.size() + 1 : 1;
    bool afterConversion = false;
    // Each substitution names one part for the whole name, which lies before its first use.
    // The parts are numbered in the order they were complete, so a part is no larger than the
    // estimate where any part of a higher number was first used. The counts kept here thus
    // never fall from one number to the next, and the next higher number's count bounds all
    // above it.
    std::map<std::uint64_t, std::uint64_t> substitutions;
    const auto substitution = [&](std::uint64_t number) {
        const auto [at, first] = substitutions.try_emplace(number, total);
        if (first) {
            if (const auto later = std::next(at); later != substitutions.end())
                at->second = std::min(at->second, later->second);
        }
        return at->second;
    };

    const auto count = [&](std::uint64_t bytes, std::uint64_t referred) {
        total = Add(total, Multiply(times, Add(bytes, referred)));
    };
    // A template parameter names an argument written before it, except in a conversion
    // operator's type.
    const auto parameter = [&] {
        std::uint64_t referred = total;
        if (afterConversion) {
            ++pass.ForwardReferences;
            if (forwardValue)
                referred = std::max(referred, *forwardValue);
        }
        return referred;
    };
    // The end of T_ or T<decimal>_ starting at at, or 0.
    const auto parameterEnd = [&](std::size_t at) -> std::size_t {
        if (at >= name.size() || name[at] != 'T')
            return 0;
        std::size_t end = at + 1;
        while (end < name.size() && IsDigit(name[end]))
            ++end;
        return end < name.size() && name[end] == '_' ? end + 1 : 0;
    };

    std::size_t i = 0;
    while (i < name.size() && total < Over) {
        const char c = name[i];
        const char next = i + 1 < name.size() ? name[i + 1] : '\0';
        if (c == 'S') {
            // S_ is part 0, S<base 36 number>_ the part one higher.
            std::size_t end = i + 1;
            std::uint64_t number = 0;
            while (end < name.size() && (IsDigit(name[end]) || IsUpper(name[end]))) {
                const char digit = name[end];
                number = Add(
                    Multiply(number, 36),
                    static_cast<std::uint64_t>(IsDigit(digit) ? digit - '0' : digit - 'A' + 10));
                ++end;
            }
            if (end < name.size() && name[end] == '_') {
                if (end > i + 1)
                    number = Add(number, 1);
                count(end + 1 - i, substitution(number));
                i = end + 1;
                continue;
            }
        }
        if (const std::size_t end = parameterEnd(i)) {
            count(end - i, parameter());
            i = end;
            continue;
        }
        if ((c == 'C' && ((next >= '1' && next <= '5') || next == 'I')) ||
            (c == 'D' && next >= '0' && next <= '5')) {
            // A constructor or destructor repeats its class's name.
            count(2, total);
            i += 2;
            continue;
        }
        if (c == 'D' && next == 'p') {
            // The commonest pattern, as in f(Args&&...): qualifiers and one template parameter,
            // which any byte but 'I' (its own template arguments) ends. The qualifiers print
            // once for each element; the parameter prints whole once: a pack one element per
            // round, anything else (holding no pack) in a single round.
            std::size_t end = i + 2;
            while (end < name.size() &&
                   std::string_view("KVrROP").find(name[end]) != std::string_view::npos)
                ++end;
            const std::size_t close = parameterEnd(end);
            if (close != 0 && (close == name.size() || name[close] != 'I')) {
                count(Add(Multiply(end - i, packElements), close - end), parameter());
                i = close;
                continue;
            }
        }
        if ((c == 'D' && next == 'p') || (c == 's' && next == 'p') ||
            (c == 'f' && (next == 'l' || next == 'r' || next == 'L' || next == 'R'))) {
            // Any other pack expansion (Dp, sp) or fold expression repeats what follows.
            times = Multiply(times, packElements);
            count(2, 0);
            i += 2;
            continue;
        }
        if (c == 'c' && next == 'v') {
            afterConversion = true;
            count(2, 0);
            i += 2;
            continue;
        }
        count(1, 0);
        ++i;
    }
    return pass;
}

bool ItaniumIsBounded(std::string_view name) {
    const bool packs = name.find('J') != std::string_view::npos;
    ItaniumPass pass = ReadItanium(name, packs, std::nullopt);
    // A forward reference prints an argument that may itself refer, through substitutions, to
    // another forward reference; the demanglers print each at most twice along one path.
    for (std::size_t round = 0; round < 2 * pass.ForwardReferences && pass.Total < Over; ++round) {
        const ItaniumPass again = ReadItanium(name, packs, pass.Total);
        if (again.Total == pass.Total)
            break;
        pass = again;
    }
    return pass.Total < Over;
}

} // namespace

bool ExpansionIsBounded(std::string_view name, DecorationScheme scheme) {
    return scheme == DecorationScheme::Microsoft ? MicrosoftIsBounded(name)
                                                 : ItaniumIsBounded(name);
}

} // namespace orvane
