// The details box: a #32770 dialog from its template in orvane.rc, owned by Owner, with the
// details in a read-only multi-line Edit (so that they can be selected and copied, and a long
// name wraps instead of widening the box) and OK. It fits the monitor's work area.
#pragma once

#include "common/Text.h"

#include <windows.h>

namespace orvane::win32 {

// Details: lines joined by CR LF. Returns once the user closes the box.
void ShowDetailsBox(HWND Owner, const Text& Details, const Text& Title);

} // namespace orvane::win32
