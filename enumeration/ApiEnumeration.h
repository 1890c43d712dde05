// Turns the path of a PE image into one GotAPI event per exported name.
#pragma once

#include "common/Bool16.h"
#include "common/Text.h"

#include <functional>

namespace orvane {

class ApiEnumeration {
public:
    // The event; bind by assigning. ContinueEnum is one variable for the whole run: True before
    // the first event, and the run ends when it holds False as an event returns.
    std::function<void(Text& Name, Bool16& ContinueEnum)> GotAPI;

    // Raises GotAPI for each exported name, in the order of the image's name table, before it
    // returns. Throws RaisedError 12345 ("File APIs") when the file cannot be opened, is no PE
    // image, or holds damaged export data (after the names before the damage).
    void EnumAPIs(Text& DLLName);
};

} // namespace orvane
