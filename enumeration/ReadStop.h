// Why a read of an image's export data stopped early: the reader's own result type, turned
// into the caller's error at the API's edge.
#pragma once

#include "enumeration/BoundedReader.h"
#include "enumeration/ExportErrors.h"

#include <string>
#include <utility>

namespace orvane {

struct ReadStop {
    std::string Description; // one line in UTF-8 (ExportErrors.h)
    bool NotAnImage = false; // the file is no PE image at all
};

inline ReadStop NotAnImage(std::string description) {
    return {std::move(description), true};
}

// A read of bytes that lie within the source failed.
inline ReadStop ReadFailure(BoundedReader& reader) {
    return {export_errors::ReadFailed(reader.Underlying().ReadFailure())};
}

} // namespace orvane
