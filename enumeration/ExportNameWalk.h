// The walk over the export name table that both export readers share: every name, in table
// order, up to the first damaged entry.
#pragma once

#include "enumeration/ByteSource.h"
#include "enumeration/ExportDirectory.h"
#include "enumeration/ExportNameReader.h"
#include "enumeration/PeHeaders.h"

#include <optional>

namespace orvane {

// Puts the names that directory's name table points at into block, each followed by one NUL,
// and says what stopped the walk early, if anything; the names before the damage stay.
MaybeStop ReadExportNames(BoundedReader& reader, RvaMap& map, const ExportDirectory& directory,
                          ExportNameBlock& block);

} // namespace orvane
