// The code that the forwarder DLLs' chains end in.
int First(void) { return 1; }
int Second(void) { return 2; }
