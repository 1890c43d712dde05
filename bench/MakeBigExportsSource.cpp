// Writes the C source and the module definition of a DLL that exports 65,535 names of about
// 45 characters, the most lld-link accepts: the input of the enumerator's benchmarks. With
// --next, a later version of it for --diff: every hundredth name replaced by another, every
// 250th forwarded.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr int NameCount = 65535;
constexpr int TargetCount = 16;

// Words that vary the names' starts, so that the linker's sorted table is not the order in
// which they were written.
constexpr const char* Verbs[] = {"Create", "Open",  "Query", "Set",   "Enumerate", "Close",
                                 "Read",   "Write", "Map",   "Flush", "Register",  "Release"};
constexpr const char* Nouns[] = {"Device",  "Registry", "Window",  "Service", "Profile", "Security",
                                 "Console", "Thread",   "Printer", "Network", "Resource"};

std::string Name(int index) {
    char number[16];
    std::snprintf(number, sizeof number, "%05d", index);
    std::string name = std::string(Verbs[index % 12]) + Nouns[(index / 12) % 11] + "Information";
    name += "ExtendedForBench";
    name.resize(39, 'X');
    return name + "_" + number; // 45 characters
}

} // namespace

int main(int argc, char** argv) {
    const bool next = argc == 4 && std::string(argv[3]) == "--next";
    if (argc != 3 && !next) {
        std::cerr << "usage: MakeBigExportsSource <out.c> <out.def> [--next]\n";
        return 2;
    }
    std::ofstream source(argv[1], std::ios::binary);
    for (int i = 0; i < TargetCount; ++i)
        source << "int BenchTarget" << i << "(void) { return " << i << "; }\n";
    std::ofstream definition(argv[2], std::ios::binary);
    definition << (next ? "LIBRARY big-exports-next\nEXPORTS\n" : "LIBRARY big-exports\nEXPORTS\n");
    for (int i = 0; i < NameCount; ++i) {
        const std::string name = next && i % 100 == 0 ? Name(i) + "Next" : Name(i);
        if (next && i % 250 == 0)
            definition << "  " << name << "=kernel32.GetTickCount\n";
        else
            definition << "  " << name << "=BenchTarget" << (i % TargetCount) << "\n";
    }
    source.close();
    definition.close();
    if (!source || !definition) {
        std::cerr << "MakeBigExportsSource: cannot write its output\n";
        return 1;
    }
    return 0;
}
