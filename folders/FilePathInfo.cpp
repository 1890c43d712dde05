#include "folders/FilePathInfo.h"

#include "common/RaisedError.h"

namespace orvane {

Text FilePathInfo::WinDir() const {
    return u"\\";
}
void FilePathInfo::SetWinDir(const Text&) {
    throw RaisedError(383, u"FilePathInfo", u"WinDir is read-only.");
}
Text FilePathInfo::SystemDir() const {
    return u"\\";
}
void FilePathInfo::SetSystemDir(const Text&) {
    throw RaisedError(383, u"FilePathInfo", u"SystemDir is read-only.");
}
Text FilePathInfo::TempDir() const {
    return u"/tmp";
}
Text FilePathInfo::SpecialFolder(std::int32_t&, std::int32_t&) const {
    return {};
}

} // namespace orvane
