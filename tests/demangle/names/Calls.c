/* C functions with the calling conventions of 32-bit x86. The build compiles this file for the
 * MSVC and the mingw target and links it into a DLL as each target's linker does; the demangling
 * tests read the names out of the objects and the DLLs' exports. The tests know each function's
 * argument bytes from the types below: every argument takes whole 4-byte stack slots. */

struct Twelve {
    int a, b, c;
};

__declspec(dllexport) int __stdcall StdNone(void) {
    return 0;
}
__declspec(dllexport) int __stdcall StdTwo(int a, int b) {
    return a + b;
}
__declspec(dllexport) int __stdcall StdMixed(char c, double d, struct Twelve t, short s) {
    return c + (int)d + t.a + s;
}
__declspec(dllexport) int __fastcall FastOne(int a) {
    return a;
}
__declspec(dllexport) int __fastcall FastMixed(int a, long long b, char c) {
    return a + (int)b + c;
}
__declspec(dllexport) int CdeclTwo(int a, int b) {
    return a + b;
}

/* MSVC's compilers reference _fltused from any object that uses floating point, and the C
 * runtime defines it; these DLLs link without one. */
int _fltused = 0;

/* The mingw DLL's entry point. */
int __stdcall DllMain(void* instance, unsigned reason, void* reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return 1;
}
