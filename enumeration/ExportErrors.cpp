#include "enumeration/ExportErrors.h"

#include <cstdio>

namespace orvane::export_errors {
namespace {

const std::string NotImage = "The file is not a PE image: ";
const std::string Damaged = "The export data is damaged: ";

std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, unsigned(value));
    return text;
}

std::string Name(std::uint32_t index, std::uint32_t entries) {
    return "export name " + std::to_string(std::uint64_t(index) + 1) + " of " +
           std::to_string(entries);
}

std::string Forwarder(std::uint64_t ordinal) {
    return "the forwarder of ordinal " + std::to_string(ordinal);
}

// The four ways a text can be damaged, said alike for names, forwarders and the DLL name.
std::string Outside(const std::string& text) {
    return Damaged + text + " lies outside the file.";
}

std::string WithoutNul(const std::string& text) {
    return Damaged + text + " has no terminating NUL before the end of the file.";
}

std::string OverLimit(const std::string& texts, const std::string& at) {
    return Damaged + "the " + texts + " exceed the 64 MiB limit at " + at + ".";
}

std::string Scattered(const std::string& texts, const std::string& at) {
    return Damaged + "the " + texts + " are spread too widely to be read within the 256 MiB " +
           "limit at " + at + ".";
}

} // namespace

std::string NotMz() {
    return NotImage + "it does not start with \"MZ\".";
}

std::string TooShortForDosHeader(std::uint64_t fileSize) {
    return NotImage + "it is " + std::to_string(fileSize) +
           " bytes long, too short for the MS-DOS header of 64 bytes.";
}

std::string PeHeaderOutsideFile(std::uint32_t peOffset) {
    return NotImage + "the PE header offset " + Hex(peOffset, 1) + " lies outside the file.";
}

std::string NoPeSignature(std::uint32_t peOffset) {
    return NotImage + "there is no \"PE\" signature at the PE header offset " + Hex(peOffset, 1) +
           ".";
}

std::string OptionalHeaderOutsideFile() {
    return NotImage + "the optional header lies outside the file.";
}

std::string UnknownOptionalHeaderMagic(std::uint16_t magic) {
    return NotImage + "the optional header magic " + Hex(magic, 4) + " is neither PE32 nor PE32+.";
}

std::string SectionTableOutsideFile(std::uint32_t sections) {
    return NotImage + "the section table of " + std::to_string(sections) +
           " sections lies outside the file.";
}

std::string ExportDirectoryOutsideFile() {
    return Outside("the export directory");
}

std::string TableOutsideFile(std::string_view table, std::uint32_t entries) {
    return Outside("the " + std::string(table) + " of " + std::to_string(entries) + " entries");
}

std::string TableDoesNotFit(std::string_view table, std::uint32_t entries) {
    return Damaged + "the " + std::string(table) + " of " + std::to_string(entries) +
           " entries does not fit in the file.";
}

std::string NameOutsideFile(std::uint32_t index, std::uint32_t entries) {
    return Outside(Name(index, entries));
}

std::string NameWithoutNul(std::uint32_t index, std::uint32_t entries) {
    return WithoutNul(Name(index, entries));
}

std::string NamesExceedLimit(std::uint32_t index, std::uint32_t entries) {
    return OverLimit("export names", Name(index, entries));
}

std::string NamesTooScattered(std::uint32_t index, std::uint32_t entries) {
    return Scattered("export names", Name(index, entries));
}

std::string NameOrdinalOutsideTable(std::uint32_t index, std::uint32_t entries,
                                    std::uint64_t ordinal, std::uint32_t functions) {
    return Damaged + Name(index, entries) + " refers to ordinal " + std::to_string(ordinal) +
           ", which the address table of " + std::to_string(functions) + " entries does not hold.";
}

std::string NameOrdinalWithoutAddress(std::uint32_t index, std::uint32_t entries,
                                      std::uint64_t ordinal) {
    return Damaged + Name(index, entries) + " refers to ordinal " + std::to_string(ordinal) +
           ", whose address is 0.";
}

std::string ForwarderOutsideFile(std::uint64_t ordinal) {
    return Outside(Forwarder(ordinal));
}

std::string ForwarderWithoutNul(std::uint64_t ordinal) {
    return WithoutNul(Forwarder(ordinal));
}

std::string ForwardersExceedLimit(std::uint64_t ordinal) {
    return OverLimit("forwarders", Forwarder(ordinal));
}

std::string ForwardersTooScattered(std::uint64_t ordinal) {
    return Scattered("forwarders", Forwarder(ordinal));
}

std::string DllNameOutsideFile() {
    return Outside("the DLL name");
}

std::string DllNameWithoutNul() {
    return WithoutNul("the DLL name");
}

std::string DllNameExceedsLimit() {
    return Damaged + "the DLL name exceeds the 64 MiB limit.";
}

std::string ReadFailed(std::string_view reason) {
    return "The file could not be read: " + std::string(reason) + ".";
}

std::string OutOfMemory(std::uint64_t bytes) {
    return ReadFailed("there is not enough memory for " + std::to_string(bytes) + " bytes");
}

} // namespace orvane::export_errors
