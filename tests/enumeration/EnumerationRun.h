// Runs EnumAPIs on a file and collects what it reported: the names, then the error if any.
#pragma once

#include "common/RaisedError.h"
#include "common/Text.h"
#include "tests/support/TestText.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::testing {

struct EnumerationOutcome {
    std::vector<Text> Names;
    std::optional<RaisedError> Error;
};

// Every event goes on; a RaisedError is caught and kept, anything else passes.
EnumerationOutcome EnumerateFile(const std::filesystem::path& path);

std::vector<Text> Texts(const std::vector<std::string>& utf8);

// How many file descriptors this process has open, and whether one of them is `path`.
std::size_t OpenDescriptorCount();
bool HasDescriptorTo(const std::filesystem::path& path);

} // namespace orvane::testing
