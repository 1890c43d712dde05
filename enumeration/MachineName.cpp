#include "enumeration/MachineName.h"

#include <cstdio>

namespace orvane {
namespace {

struct KnownMachine {
    std::uint16_t Machine;
    const char* Name;
};

// The machine types of the PE format.
constexpr KnownMachine KnownMachines[] = {
    {0x014C, "x86"},
    {0x8664, "x64"},
    {0xAA64, "ARM64"},
    {0xA641, "ARM64EC"},
    {0xA64E, "ARM64X"},
    {0x01C0, "ARM"},
    {0x01C2, "ARM Thumb"},
    {0x01C4, "ARM Thumb-2"},
    {0x0200, "Itanium"},
    {0x0EBC, "EFI byte code"},
    {0x5032, "RISC-V 32-bit"},
    {0x5064, "RISC-V 64-bit"},
    {0x5128, "RISC-V 128-bit"},
    {0x6232, "LoongArch 32-bit"},
    {0x6264, "LoongArch 64-bit"},
    {0x0184, "Alpha"},
    {0x0284, "Alpha 64"},
    {0x0166, "MIPS"},
    {0x0169, "MIPS WCE v2"},
    {0x0266, "MIPS16"},
    {0x0366, "MIPS with FPU"},
    {0x0466, "MIPS16 with FPU"},
    {0x01F0, "PowerPC"},
    {0x01F1, "PowerPC with FPU"},
    {0x01A2, "SH3"},
    {0x01A3, "SH3 DSP"},
    {0x01A6, "SH4"},
    {0x01A8, "SH5"},
    {0x01D3, "AM33"},
    {0x9041, "M32R"},
};

} // namespace

std::string MachineName(std::uint16_t machine) {
    for (const KnownMachine& known : KnownMachines)
        if (known.Machine == machine)
            return known.Name;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", unsigned(machine));
    return hex;
}

} // namespace orvane
