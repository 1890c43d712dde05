// Reads an image's whole export table in one bounded pass: every count, offset and length is
// checked against the file before use, and memory and time are bounded by the file's size and
// fixed caps.
//
// The pass reads the export directory, the address table and the ordinal table, then every
// name in name table order with the export it names (its address, and its forwarder's text),
// then the exports without a name in ordinal order, then the DLL name. Damage stops the pass:
// the table then holds the exports read before the damaged one, and Error says which entry is
// damaged and how. (Until every name is read, which exports have no name is not known: damage
// in the names leaves the named exports before it, and no export without a name.)
#pragma once

#include "common/Text.h"
#include "enumeration/ByteSource.h"
#include "enumeration/ExportTable.h"

namespace orvane {

// Never throws for anything in the source's bytes; the outcome is in the table.
ExportTable ReadExportTable(ByteSource& source);

// Opens the file at DLLName as EnumAPIs does, reads its table and closes it. Raises
// RaisedError 12345 ("File APIs") when the file cannot be opened or is no PE image. Damaged
// export data raises nothing here: the table holds the exports before the damage, and Damage()
// gives its error for the caller to raise when it has taken them.
ExportTable ReadExportTable(const Text& DLLName);

} // namespace orvane
