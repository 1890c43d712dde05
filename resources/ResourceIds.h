// The numbers of the program's resources, shared by the resource scripts and the code that
// loads them. Macros, because the resource compiler reads this file too.
#pragma once

#define ORVANE_ICON 1
#define ORVANE_BANNER_BITMAP 2
#define ORVANE_BANNER_CURSOR 3

// The prompt dialog and its text and entry field; its buttons are IDOK and IDCANCEL.
#define ORVANE_PROMPT_DIALOG 10
#define ORVANE_PROMPT_TEXT 1001
#define ORVANE_PROMPT_EDIT 1002
