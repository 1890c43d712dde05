// The one function behind the many names of many.def.
int Target(void) { return 0; }
