// A DLL whose exports all forward: no code of its own.
static int Unused_(void) { return 0; }
