#include "enumeration/ImageFile.h"

#include <utility>

namespace orvane {

std::optional<ImageFile> ImageFile::Open(const Text& path) {
    (void)path;
    return std::nullopt;
}

ImageFile::ImageFile(ImageFile&& other) noexcept
    : Handle(std::exchange(other.Handle, -1)), FileSize(other.FileSize),
      Failure(std::move(other.Failure)) {}

ImageFile& ImageFile::operator=(ImageFile&& other) noexcept {
    if (this != &other) {
        Close();
        Handle = std::exchange(other.Handle, -1);
        FileSize = other.FileSize;
        Failure = std::move(other.Failure);
    }
    return *this;
}

ImageFile::~ImageFile() {
    Close();
}

void ImageFile::Close() noexcept {
    Handle = -1;
}

bool ImageFile::ReadAt(std::uint64_t offset, void* out, std::size_t count) {
    (void)offset;
    (void)out;
    (void)count;
    return false;
}

} // namespace orvane
