// What the image file does alike on every platform; ImageFilePosix.cpp and
// ImageFileWindows.cpp open, read and close it.
#include "enumeration/ImageFile.h"

#include <utility>

namespace orvane {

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

} // namespace orvane
