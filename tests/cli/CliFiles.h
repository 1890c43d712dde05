// The files that the command-line tests give orvane-exports, made once per test program in a
// scratch folder, which the tests run in so that the printed paths are short and fixed:
//
//   several.dll     x64, linked: names out of order, one by ordinal only (@7), two forwarders,
//                   an MSVC and an Itanium C++ name
//   small32.dll     x86, linked: Two, One
//   odd.dll         from the PE writer: names holding a tab, line feed, carriage return,
//                   backslash, quote, control character, UTF-8, and a byte that is no UTF-8
//   damaged.dll     from the PE writer: Alpha, then a name pointer outside the file
//   notes.txt       text
//   folder/         a-notes.txt (text), b-image.txt (several.dll), c-noext (small32.dll),
//                   d-damaged.bin (damaged.dll), sub/e-nested.png (several.dll)
//   clean/          x.txt (text), y.dat (small32.dll)
//   strange/        "a<LF>b.dll", "back\slash.dll", "esc<ESC>[31m<E9>.dll" (a byte that is
//                   no UTF-8) and "quote"d.dll" (small32.dll), names to escape
//   one-folder/     inner/x.dll (small32.dll) and nothing else
//   only-folders/   a/ and b/, both empty
//   texts/          notes.txt (text)
//   fifo            a named pipe
#pragma once

#include <filesystem>

namespace orvane::testing {

// The scratch folder that holds them all.
const std::filesystem::path& CliFilesFolder();

} // namespace orvane::testing
