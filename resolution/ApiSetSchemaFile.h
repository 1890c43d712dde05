// Reads the API set schema out of apisetschema.dll: the bytes of its .apiset section.
#pragma once

#include "enumeration/ByteSource.h"
#include "resolution/ApiSetSchema.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orvane {

// The schema of the file at path, or, in Error, why there is none: the file cannot be opened
// or read, is no PE image, has no .apiset section, or the section is no schema.
struct LoadedApiSetSchema {
    std::unique_ptr<ApiSetSchema> Schema;
    std::string Error;
};

LoadedApiSetSchema ReadApiSetSchemaFile(const std::filesystem::path& path);

// The same from an image's bytes, for tests and the fuzz target.
LoadedApiSetSchema ReadApiSetSchemaImage(ByteSource& source);

} // namespace orvane
