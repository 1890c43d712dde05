// POSIX redirects no path.
#include "enumeration/NamedPathAccess.h"

namespace orvane {

NamedPathAccess::NamedPathAccess() = default;
NamedPathAccess::~NamedPathAccess() = default;

} // namespace orvane
