#include "DecoratedNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvane::test {
namespace {

std::filesystem::path ProgramFolder() {
#ifdef _WIN32
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, 32768);
    return std::filesystem::path(std::wstring(path, length)).parent_path();
#else
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
#endif
}

std::vector<DecoratedName> ReadTable() {
    const std::filesystem::path file = ProgramFolder() / "decorated-names.tsv";
    std::ifstream in(file, std::ios::binary);
    std::vector<DecoratedName> rows;
    if (!in) {
        ADD_FAILURE() << "cannot read " << file.string();
        return rows;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        if (fields.size() == 3)
            fields.emplace_back();
        if (fields.size() != 4) {
            ADD_FAILURE() << "a line of " << file.string() << " is not understood: " << line;
            continue;
        }
        DecoratedName row{fields[0], fields[1], fields[2], std::nullopt};
        if (!fields[3].empty())
            row.Llvm = fields[3];
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

const std::vector<DecoratedName>& DecoratedNames() {
    static const std::vector<DecoratedName> rows = ReadTable();
    return rows;
}

} // namespace orvane::test
