// Links the DLL that the smoke test opens in the window, and prints its path and the number of
// names in its export name table (as objdump counts them) on two lines.
#include "tests/fixtures/LinkedDll.h"

#include <exception>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT-FOLDER\n";
        return 2;
    }
    orvane::testing::DllRecipe recipe;
    recipe.Name = "smoke";
    recipe.Source = "#define F(name, n) int name(void) { return n; }\n"
                    "F(OpenModule, 1) F(CloseModule, 2) F(ReadHeaders, 3) F(ReadSections, 4)\n"
                    "F(FindExportTable, 5) F(CountNames, 6) F(NameAt, 7) F(OrdinalAt, 8)\n"
                    "F(AddressAt, 9) F(IsForwarded, 10) F(ForwarderAt, 11) F(Hidden, 12)\n"
                    "F(lowercase_name, 13) F(_UnderscoreName, 14)\n";
    recipe.Exports = {"OpenModule", "CloseModule", "ReadHeaders", "ReadSections", "FindExportTable",
                      "CountNames", "NameAt", "OrdinalAt", "AddressAt", "IsForwarded",
                      "ForwarderAt", "lowercase_name", "_UnderscoreName",
                      "Ticks=kernel32.GetTickCount",
                      // Exported by number only: it has no name, so the window must not count it.
                      "Hidden @40 NONAME"};
    try {
        const auto dll = orvane::testing::LinkDll(recipe, argv[1]);
        std::cout << dll.string() << '\n'
                  << orvane::testing::ObjdumpExportNames(dll).size() << '\n';
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
