// The names a PE image exports, in the order of its name pointer table: the block that holds
// them, the walk over the name table that both export readers share (every name up to the first
// damaged entry), the finder of texts that no larger read holds, and the widening of names.
#pragma once

#include "common/Text.h"
#include "enumeration/ByteSource.h"
#include "enumeration/ExportDirectory.h"
#include "enumeration/PeHeaders.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The most name bytes (NULs included) one block holds; the names of any real image fit many
// times over, and an image built to blow the block up stops here with an error.
inline constexpr std::uint64_t MaxExportNameBlockBytes = std::uint64_t(64) << 20;

// The exported-name block: each name's bytes followed by one NUL, in name pointer table
// order, and what stopped the reading, if anything.
class ExportNameBlock {
public:
    ExportNameBlock() = default;
    ExportNameBlock(ExportNameBlock&&) noexcept = default;
    ExportNameBlock& operator=(ExportNameBlock&&) noexcept = default;

    std::string_view Names() const { return NameBytes; }

    // Empty, or one line in UTF-8 that says what is wrong (ExportErrors.h lists them).
    // The names before the damage are still in Names().
    std::string Error;
    // The file is no PE image at all; Error says why and Names() is empty.
    bool NotAnImage = false;

    // Set by the reader: the storage that Names() views, and the view itself.
    ByteBuffer Storage;
    std::string_view NameBytes;
    // When the block is a slice of one section in name table order, the name pointer table,
    // which Storage holds too: name i starts in the block at its entry less the first entry.
    const std::uint8_t* SliceNameTable = nullptr;
};

// Where the names that EnumAPIs reports lie in a block: all of it less the empty names at its
// end, which give no event, and less the last name's NUL. Each name in it ends at the next NUL,
// the last one at its end.
inline std::string_view ReportedNames(std::string_view names) {
    while (!names.empty() && names.back() == '\0')
        names.remove_suffix(1);
    return names;
}

// Calls visit(name) for each name that EnumAPIs reports, in name table order, until visit
// returns false; false when it did.
template <typename Visit> bool ForEachReportedName(std::string_view names, Visit&& visit) {
    names = ReportedNames(names);
    while (!names.empty()) {
        const std::size_t end = names.find('\0');
        const std::string_view name = names.substr(0, end);
        names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
        if (!visit(name))
            return false;
    }
    return true;
}

// How many names ForEachReportedName visits.
std::size_t ReportedNameCount(std::string_view names);

// Never throws for anything in the source's bytes; the outcome is in the result. Memory and
// time are bounded by the source's size and fixed caps such as MaxExportNameBlockBytes.
ExportNameBlock ReadExportNameBlock(ByteSource& source);

// Puts the names that directory's name table points at into block, each followed by one NUL,
// and says what stopped the walk early, if anything; the names before the damage stay.
MaybeStop ReadExportNames(BoundedReader& reader, RvaMap& map, const ExportDirectory& directory,
                          ExportNameBlock& block);

// Finds NUL-terminated texts (names, forwarders) at offsets of the file that no larger read
// holds: reads from the text's offset, doubling the read until its NUL turns up, the file ends
// or the cap is reached. Time is bounded by a cap on the bytes read all told.

// Bytes read for texts on their own, all told, by one finder: bounds the time a table of
// texts scattered over a huge file can take.
inline constexpr std::uint64_t MaxScatteredReadBytes = std::uint64_t(256) << 20;

// Why Find found no text.
enum class TextProblem {
    None,
    OutsideFile,  // the offset lies at or past the end of the file
    WithoutNul,   // the file ends first
    OverCap,      // no NUL within the cap
    TooScattered, // MaxScatteredReadBytes would be passed
};

class TextFinder {
public:
    // cap: the most bytes one text may take with its NUL.
    TextFinder(BoundedReader& reader, std::uint64_t cap) : Reader(reader), Cap(cap) {}

    // The text at offset, which may lie anywhere; valid until the next Find. A failed read is
    // a ReadStop; else problem says whether text was found, for the caller to describe.
    MaybeStop Find(std::uint64_t offset, std::string_view& text, TextProblem& problem);

private:
    BoundedReader& Reader;
    std::uint64_t Cap;
    FileWindow Window;
    std::uint64_t BytesRead = 0;
};

// Turns the names of an exported-name block into the system's text, one event's name at a time.

// Puts the name at the start of rest (its bytes up to the first NUL, or all of rest when there
// is none) into out, replacing its contents and keeping its capacity, and returns the name's
// length in bytes. ASCII, which nearly every exported name is, reads the same in every ANSI
// code page: the NUL is sought and the bytes checked 16 at a step, then the name is widened
// here 16 bytes at a step. Any other name goes through AssignFromAnsi.
std::size_t WidenNextName(std::string_view rest, Text& out);

} // namespace orvane
