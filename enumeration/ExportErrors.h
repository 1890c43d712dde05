// The descriptions of everything that can stop the export readers, in one place so that their
// words stay consistent. Entry numbers count from 1, as a user counts; ordinals are the image's
// own (the ordinal base applied).
//
//   The file is not a PE image: it does not start with "MZ".
//   The file is not a PE image: it is 40 bytes long, too short for the MS-DOS header of 64 bytes.
//   The file is not a PE image: the PE header offset 0x1234 lies outside the file.
//   The file is not a PE image: there is no "PE" signature at the PE header offset 0x80.
//   The file is not a PE image: the optional header lies outside the file.
//   The file is not a PE image: the optional header magic 0x0999 is neither PE32 nor PE32+.
//   The file is not a PE image: the section table of 5 sections lies outside the file.
//   The export data is damaged: the export directory lies outside the file.
//   The export data is damaged: the name table of 230 entries lies outside the file.
//   The export data is damaged: the address table of 4000000000 entries does not fit in the file.
//   The export data is damaged: export name 17 of 230 lies outside the file.
//   The export data is damaged: export name 17 of 230 has no terminating NUL before the end of
//       the file.
//   The export data is damaged: the export names exceed the 64 MiB limit at export name 17 of 230.
//   The export data is damaged: the export names are spread too widely to be read within the
//       256 MiB limit at export name 17 of 230.
//   The export data is damaged: export name 17 of 230 refers to ordinal 601, which the address
//       table of 500 entries does not hold.
//   The export data is damaged: export name 17 of 230 refers to ordinal 12, whose address is 0.
//   The export data is damaged: the forwarder of ordinal 12 lies outside the file.
//   The export data is damaged: the forwarders exceed the 64 MiB limit at the forwarder of
//       ordinal 12.
//   The export data is damaged: the DLL name has no terminating NUL before the end of the file.
//   The file could not be read: it became shorter while it was read.
//   The file could not be read: <the system's reason, such as "Input/output error">.
//   The file could not be read: there is not enough memory for 67108864 bytes.
#pragma once

#include "common/RaisedError.h"
#include "common/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace orvane::export_errors {

std::string NotMz();
std::string TooShortForDosHeader(std::uint64_t fileSize);
std::string PeHeaderOutsideFile(std::uint32_t peOffset);
std::string NoPeSignature(std::uint32_t peOffset);
std::string OptionalHeaderOutsideFile();
std::string UnknownOptionalHeaderMagic(std::uint16_t magic);
std::string SectionTableOutsideFile(std::uint32_t sections);

std::string ExportDirectoryOutsideFile();
// table is "name table", "address table" or "ordinal table".
std::string TableOutsideFile(std::string_view table, std::uint32_t entries);
std::string TableDoesNotFit(std::string_view table, std::uint32_t entries);

// index counts from 0; the description counts from 1.
std::string NameOutsideFile(std::uint32_t index, std::uint32_t entries);
std::string NameWithoutNul(std::uint32_t index, std::uint32_t entries);
std::string NamesExceedLimit(std::uint32_t index, std::uint32_t entries);
std::string NamesTooScattered(std::uint32_t index, std::uint32_t entries);
std::string NameOrdinalOutsideTable(std::uint32_t index, std::uint32_t entries,
                                    std::uint64_t ordinal, std::uint32_t functions);
std::string NameOrdinalWithoutAddress(std::uint32_t index, std::uint32_t entries,
                                      std::uint64_t ordinal);

std::string ForwarderOutsideFile(std::uint64_t ordinal);
std::string ForwarderWithoutNul(std::uint64_t ordinal);
std::string ForwardersExceedLimit(std::uint64_t ordinal);
std::string ForwardersTooScattered(std::uint64_t ordinal);

std::string DllNameOutsideFile();
std::string DllNameWithoutNul();
std::string DllNameExceedsLimit();

// reason completes the sentence, without its full stop.
std::string ReadFailed(std::string_view reason);
std::string OutOfMemory(std::uint64_t bytes);

} // namespace orvane::export_errors

namespace orvane {

// The error that the enumeration classes raise for a file they cannot read as an image, with
// one of the descriptions above: number 12345, source "File APIs".
inline constexpr std::int32_t FileApiErrorNumber = 12345;
inline constexpr char16_t FileApiErrorSource[] = u"File APIs";
// What a file that cannot be opened is called.
inline constexpr char16_t InvalidDllFile[] = u"The DLL file was invalid!";

inline RaisedError FileApiError(Text description) {
    return RaisedError(FileApiErrorNumber, FileApiErrorSource, std::move(description));
}

} // namespace orvane
