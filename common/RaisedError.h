// The error record that every failure carries: a number, a source and a description.
#pragma once

#include "common/Text.h"

#include <cstdint>
#include <exception>
#include <string>

namespace orvane {

class RaisedError : public std::exception {
public:
    RaisedError(std::int32_t number, Text source, Text description);

    std::int32_t Number;
    Text Source;
    Text Description;

    // The description in UTF-8, for logs and test output.
    const char* what() const noexcept override;

private:
    std::string DescriptionUtf8;
};

} // namespace orvane
