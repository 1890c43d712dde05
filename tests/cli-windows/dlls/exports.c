// Functions behind exports.def: named exports out of order, one by ordinal only, C++ names.
int zeta(void) { return 1; }
int Alpha(void) { return 2; }
int Beta2(void) { return 3; }
int _under(void) { return 4; }
int mixedCase(void) { return 5; }
int Hidden(void) { return 6; }
