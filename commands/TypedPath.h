// The file that a path typed or pasted into the Open prompt names.
#pragma once

#include "common/Text.h"

namespace orvane {

// Typed without one pair of surrounding double quotes (a path copied from Explorer has them);
// on Windows, with %VARIABLE% expanded from the environment as the shell expands it. Whatever
// cannot be expanded stays as typed.
Text PathFromTyped(const Text& Typed);

} // namespace orvane
