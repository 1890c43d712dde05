#include "cli/InputFile.h"

#include <utility>

namespace orvane::cli {

InputFile::InputFile(InputFile&& other) noexcept
    : Handle(std::exchange(other.Handle, -1)), FileSize(other.FileSize),
      Failure(std::move(other.Failure)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        Close();
        Handle = std::exchange(other.Handle, -1);
        FileSize = other.FileSize;
        Failure = std::move(other.Failure);
    }
    return *this;
}

InputFile::~InputFile() {
    Close();
}

} // namespace orvane::cli
