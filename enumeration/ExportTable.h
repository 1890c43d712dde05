// An image's whole export table, as ExportTableReader.h reads it in one pass: the image's facts
// and its exports, in ordinal order and by name. Names, forwarders and the DLL name are bytes
// in the ANSI code page, as the image holds them; FromAnsi (common/AnsiCodePage.h) makes them
// Text.
#pragma once

#include "common/RaisedError.h"
#include "enumeration/ByteSource.h"
#include "enumeration/ExportDirectory.h"
#include "enumeration/ExportNameWalk.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// One export: a view into the table that read it, valid while that table lives.
struct ExportEntry {
    std::uint64_t Ordinal = 0;         // the ordinal base applied
    std::optional<std::uint32_t> Hint; // its index in the name table, when it has a name
    std::string_view Name;             // empty when it has none
    // The address table's value: the export's address, or, for a forwarder, its text's.
    std::uint32_t Rva = 0;
    // The text it forwards to ("NTDLL.RtlAllocateHeap", "NTDLL.#12"), when its address lies
    // inside the export data.
    std::optional<std::string_view> Forwarder;

    bool operator==(const ExportEntry&) const = default;
};

// What a user asks about the image and its exports.
struct ImageFacts {
    std::uint16_t Machine = 0; // MachineName (PeHeaders.h) names it
    bool Pe32Plus = false;
    bool HasExportDirectory = false;
    // From the export directory.
    std::string DllName;
    std::uint32_t TimeDateStamp = 0;
    std::uint32_t OrdinalBase = 0;
    // Of the exports read: with a name, without one, and forwarded (with a name or without).
    std::size_t NamedExports = 0;
    std::size_t OrdinalOnlyExports = 0;
    std::size_t ForwardedExports = 0;
    std::optional<std::uint64_t> FirstOrdinalOnly;

    std::string_view Format() const { return Pe32Plus ? "PE32+" : "PE32"; }
};

class ExportTable {
public:
    ExportTable() = default;
    ExportTable(ExportTable&& other) noexcept;
    ExportTable& operator=(ExportTable&& other) noexcept;

    const ImageFacts& Facts() const { return Image; }

    // The exports in ordinal order; where several names share an ordinal, in name table order.
    std::size_t Size() const { return RowCount; }
    ExportEntry Entry(std::size_t index) const;

    // The named exports read, by their index in the name table: the same names, in the same
    // order, as ApiEnumeration reports.
    std::size_t NameCount() const { return NamesRead; }
    std::optional<ExportEntry> Named(std::uint32_t hint) const;
    // How many of them EnumAPIs reports (ForEachReportedName): empty names at the end of the
    // name table give no event.
    std::size_t ReportedNameCount() const;

    // Empty, or one line in UTF-8 that says what stopped the reading (ExportErrors.h lists
    // them). The exports read before the damage are still in the table.
    std::string Error;
    // The file is no PE image at all; Error says why and the table is empty.
    bool NotAnImage = false;

    // The error as the enumeration classes raise it: RaisedError 12345 from "File APIs".
    std::optional<RaisedError> Damage() const;

private:
    friend class ExportTableWalk;

    struct Row {
        std::uint32_t Slot; // index in the address table
        std::uint32_t Hint; // NoHint for an export without a name
    };
    static constexpr std::uint32_t NoHint = UINT32_MAX;

    struct Forward {
        std::uint32_t Slot;
        std::uint32_t Start; // in ForwarderTexts
        std::uint32_t Length;
    };

    ExportEntry EntryOf(std::uint32_t slot, std::uint32_t hint) const;
    std::string_view NameOf(std::uint32_t hint) const;

    ImageFacts Image;
    ExportDataExtent Data; // where forwarders lie
    ExportNameBlock Names; // the names read, as ApiEnumeration reads them

    // One allocation holds the tables, each 64-byte aligned: every fresh page costs a fault.
    ByteBuffer Arena;
    const std::uint8_t* AddressTable = nullptr; // as the file holds it
    const std::uint8_t* OrdinalTable = nullptr; // as the file holds it
    // Where each name's NUL lies in Names, unless Names.SliceNameTable tells where they start.
    const std::uint32_t* NameEnds = nullptr;
    std::uint32_t NamesRead = 0;    // those checked to name an export
    std::uint32_t NamesInBlock = 0; // all of the block's
    const Row* Rows = nullptr;      // in ordinal order
    std::size_t RowCount = 0;

    std::vector<Forward> Forwards; // by slot
    std::string ForwarderTexts;
};

} // namespace orvane
