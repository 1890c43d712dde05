// The application title, a build setting compiled into the program.
#pragma once

#include "common/Text.h"

namespace orvane {

Text ApplicationTitle();

} // namespace orvane
