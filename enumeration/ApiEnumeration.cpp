#include "enumeration/ApiEnumeration.h"

#include "common/RaisedError.h"

namespace orvane {

void ApiEnumeration::EnumAPIs(Text& DLLName) {
    (void)DLLName;
    throw RaisedError(12345, u"File APIs", u"The DLL file was invalid!");
}

} // namespace orvane
