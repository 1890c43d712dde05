// A DLL that exports nothing.
static int Unused_(void) { return 0; }
