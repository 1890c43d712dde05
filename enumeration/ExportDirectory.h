// The export directory table of an image: where its tables lie and what it says of the DLL.
#pragma once

#include "enumeration/ByteSource.h"
#include "enumeration/PeHeaders.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace orvane {

// Where an image's export data lies, from its data directory: an address table entry inside it
// is no code but the address of a forwarder's text.
struct ExportDataExtent {
    std::uint32_t Rva = 0;
    std::uint32_t Size = 0;

    bool HoldsForwarder(std::uint32_t rva) const { return rva >= Rva && rva - Rva < Size; }
};

struct ExportDirectory {
    std::uint32_t TimeDateStamp = 0;
    std::uint32_t NameRva = 0; // the DLL's own name; 0 when it has none
    std::uint32_t OrdinalBase = 0;
    std::uint32_t FunctionCount = 0; // entries of the address table
    std::uint32_t NameCount = 0;     // entries of the name pointer and ordinal tables
    std::uint32_t FunctionsRva = 0;
    std::uint32_t NamesRva = 0;
    std::uint32_t OrdinalsRva = 0;
    ExportDataExtent Data;
};

// Reads the directory that headers point at; headers must have one.
MaybeStop ReadExportDirectory(BoundedReader& reader, ImageHeaders& headers, ExportDirectory& out);

// The start and end that both export readers share: reads source's headers and, when the image
// has one, its export directory, then readExports(reader, map, directory), which reads the
// exports and says what stopped it. onHeaders(headers) sees the headers once they are read. What
// stopped the reading, if anything, goes into out's Error and NotAnImage.
template <typename Result, typename OnHeaders, typename ReadExports>
void ReadExportData(ByteSource& source, Result& out, OnHeaders onHeaders, ReadExports readExports) {
    BoundedReader reader(source);
    ImageHeaders headers;
    MaybeStop stop = ReadImageHeaders(reader, headers);
    if (!stop)
        onHeaders(std::as_const(headers));
    if (!stop && headers.HasExportDirectory()) {
        ExportDirectory directory;
        stop = ReadExportDirectory(reader, headers, directory);
        if (!stop)
            stop = readExports(reader, *headers.Map, std::as_const(directory));
    }
    if (stop) {
        out.Error = std::move(stop->Description);
        out.NotAnImage = stop->NotAnImage;
    }
}

// Where a table of entries of entrySize bytes at rva lies, whole, in the file: its offset, or
// why it does not (name is the table's, as export_errors::TableOutsideFile takes it). A table of
// no entries lies nowhere and leaves offset as it was.
MaybeStop LocateTable(BoundedReader& reader, RvaMap& map, std::uint32_t rva, std::uint32_t entries,
                      std::size_t entrySize, std::string_view name, std::uint64_t& offset);

} // namespace orvane
