#include "tests/enumeration/ObjdumpExportTable.h"

#include "tests/fixtures/Process.h"

#include <map>
#include <sstream>
#include <stdexcept>

#ifndef ORVANE_OBJDUMP
#define ORVANE_OBJDUMP "objdump"
#endif

namespace orvane::testing {
namespace {

// The text after a heading such as "Ordinal Base", past the tabs and spaces.
std::string After(const std::string& line, const std::string& heading) {
    const auto rest = line.find_first_not_of(" \t", heading.size());
    return rest == std::string::npos ? std::string() : line.substr(rest);
}

struct Slot {
    std::uint32_t Rva = 0;
    std::optional<std::string> Forwarder;
};

} // namespace

ObjdumpExportTable ReadObjdumpExportTable(const std::filesystem::path& image) {
    const ProcessResult result = RunProcess({ORVANE_OBJDUMP, "-p", image.string()});
    if (result.ExitCode != 0)
        throw std::runtime_error("objdump -p failed:\n" + result.Output);

    ObjdumpExportTable table;
    std::map<std::uint32_t, Slot> slots; // by index in the address table
    std::vector<std::pair<std::uint32_t, std::string>> names;
    enum class Part { Before, Directory, Addresses, Names, After } part = Part::Before;
    std::istringstream lines(result.Output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("The Export Tables", 0) == 0) {
            part = Part::Directory;
            table.Present = true;
        } else if (part == Part::Directory && line.rfind("Time/Date stamp", 0) == 0) {
            table.TimeDateStamp =
                std::uint32_t(std::stoul(After(line, "Time/Date stamp"), nullptr, 16));
        } else if (part == Part::Directory && line.rfind("Name ", 0) == 0) {
            // "Name    00002048 fixture.dll": the address, then the name.
            const std::string rest = After(line, "Name");
            const auto space = rest.find(' ');
            table.DllName = space == std::string::npos ? std::string() : rest.substr(space + 1);
        } else if (part == Part::Directory && line.rfind("Ordinal Base", 0) == 0) {
            table.OrdinalBase = std::uint32_t(std::stoul(After(line, "Ordinal Base")));
        } else if (line.rfind("Export Address Table -- Ordinal Base", 0) == 0) {
            part = Part::Addresses;
        } else if (line.rfind("[Ordinal/Name Pointer] Table", 0) == 0) {
            part = Part::Names;
        } else if (line.empty()) {
            if (part == Part::Names)
                part = Part::After;
        } else if (part == Part::Addresses &&
                   line.find("Invalid Export Address Table") != std::string::npos) {
            table.AddressTableInvalid = true;
        } else if (part == Part::Addresses && line.find("+base[") != std::string::npos) {
            // "\t[   3] +base[  10] 2054 Forwarder RVA -- kernel32.GetTickCount"
            const auto open = line.find('[');
            const auto base = line.find("+base[");
            const auto address = line.find("] ", base);
            if (open == std::string::npos || address == std::string::npos)
                continue;
            const auto index = std::uint32_t(std::stoul(
                line.substr(open + 1, base - open - 1).substr(0, line.find(']') - open - 1)));
            Slot slot;
            slot.Rva = std::uint32_t(std::stoul(line.substr(address + 2), nullptr, 16));
            const auto forward = line.find("Forwarder RVA -- ");
            if (forward != std::string::npos)
                slot.Forwarder = line.substr(forward + 17);
            slots[index] = slot;
        } else if (part == Part::Names) {
            // "\t[   3] Tick": the address table index, then the name.
            const auto open = line.find('[');
            const auto close = line.find("] ");
            if (open == std::string::npos || close == std::string::npos)
                continue;
            names.emplace_back(std::uint32_t(std::stoul(line.substr(open + 1, close - open - 1))),
                               line.substr(close + 2));
        }
    }

    std::multimap<std::uint32_t, std::uint32_t> hintsOfSlot;
    for (std::uint32_t hint = 0; hint < names.size(); ++hint) {
        if (slots.count(names[hint].first) == 0)
            table.NamesWithoutExport.push_back(names[hint].second);
        hintsOfSlot.emplace(names[hint].first, hint);
    }
    for (const auto& [index, slot] : slots) {
        ObjdumpExport entry;
        entry.Ordinal = std::uint64_t(table.OrdinalBase) + index;
        entry.Rva = slot.Rva;
        entry.Forwarder = slot.Forwarder;
        const auto [first, last] = hintsOfSlot.equal_range(index);
        if (first == last)
            table.Exports.push_back(entry);
        for (auto named = first; named != last; ++named) {
            entry.Hint = named->second;
            entry.Name = names[named->second].second;
            table.Exports.push_back(entry);
        }
    }
    return table;
}

} // namespace orvane::testing
