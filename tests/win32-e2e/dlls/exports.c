// The one function that every name of the end-to-end test's DLLs exports.
int Target(void) { return 0; }
