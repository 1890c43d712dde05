#include "enumeration/ExportNameErrors.h"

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

std::string Entry(std::uint32_t index, std::uint32_t entries) {
    return "export name " + std::to_string(std::uint64_t(index) + 1) + " of " +
           std::to_string(entries);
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

std::string OptionalHeaderOutsideFile(std::uint32_t size) {
    return NotImage + "the optional header of " + std::to_string(size) +
           " bytes lies outside the file.";
}

std::string UnknownOptionalHeaderMagic(std::uint16_t magic) {
    return NotImage + "the optional header magic " + Hex(magic, 4) + " is neither PE32 nor PE32+.";
}

std::string OptionalHeaderTooShort(std::uint32_t size, std::string_view kind,
                                   std::uint32_t needed) {
    return NotImage + "the optional header of " + std::to_string(size) +
           " bytes is too short for " + std::string(kind) + " (" + std::to_string(needed) +
           " bytes).";
}

std::string DataDirectoriesTooShort(std::uint32_t size, std::uint32_t directories) {
    return NotImage + "the optional header of " + std::to_string(size) +
           " bytes is too short for the " + std::to_string(directories) +
           " data directories it announces.";
}

std::string SectionTableOutsideFile(std::uint32_t sections) {
    return NotImage + "the section table of " + std::to_string(sections) +
           " sections lies outside the file.";
}

std::string ExportDirectoryOutsideFile() {
    return Damaged + "the export directory lies outside the file.";
}

std::string NameTableOutsideFile(std::uint32_t entries) {
    return Damaged + "the name table of " + std::to_string(entries) +
           " entries lies outside the file.";
}

std::string NameTableDoesNotFit(std::uint32_t entries) {
    return Damaged + "the name table of " + std::to_string(entries) +
           " entries does not fit in the file.";
}

std::string NameOutsideFile(std::uint32_t index, std::uint32_t entries) {
    return Damaged + Entry(index, entries) + " lies outside the file.";
}

std::string NameWithoutNul(std::uint32_t index, std::uint32_t entries) {
    return Damaged + Entry(index, entries) + " has no terminating NUL before the end of the file.";
}

std::string NamesExceedLimit(std::uint32_t index, std::uint32_t entries) {
    return Damaged + "the export names exceed the 64 MiB limit at " + Entry(index, entries) + ".";
}

std::string NamesTooScattered(std::uint32_t index, std::uint32_t entries) {
    return Damaged + "the export names are spread too widely to be read within the 256 MiB " +
           "limit at " + Entry(index, entries) + ".";
}

std::string ReadFailed(std::string_view reason) {
    return "The file could not be read: " + std::string(reason) + ".";
}

std::string OutOfMemory(std::uint64_t bytes) {
    return ReadFailed("there is not enough memory for " + std::to_string(bytes) + " bytes");
}

} // namespace orvane::export_errors
