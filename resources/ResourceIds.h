// The numbers of the program's resources, shared by the resource scripts and the code that
// loads them. Macros, because the resource compiler reads this file too.
#pragma once

#define ORVANE_ICON 1
#define ORVANE_BANNER_BITMAP 2
#define ORVANE_BANNER_CURSOR 3
