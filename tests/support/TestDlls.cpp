#include "tests/support/TestDlls.h"

#include "common/Utf8.h"
#include "tests/fixtures/LinkedDll.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/support/PeImagePatch.h"

#include <string>

namespace orvane::testing {
namespace {

TestDlls Make() {
    static ScratchDir scratch;
    TestDlls dlls;
    dlls.Folder = scratch.Path();

    DllRecipe recipe;
    recipe.Name = "sample";
    for (const char* name : {"Alpha", "Beta", "GetValue", "getValueEx", "SetValue", "Omega"}) {
        recipe.Source += std::string("int ") + name + "(void) { return 1; }\n";
        recipe.Exports.emplace_back(name);
    }
    dlls.Sample = LinkDll(recipe, scratch.Path());
    for (const std::string& name : ObjdumpExportNames(dlls.Sample))
        dlls.SampleEntries.push_back(FromUtf8(name) + u"(...)");

    dlls.Damaged = scratch / "damaged.dll";
    std::filesystem::copy_file(dlls.Sample, dlls.Damaged);
    dlls.DamagedAt = 3;
    PatchNamePointer(dlls.Damaged, dlls.DamagedAt, 0x7FFF'FFF0u);
    return dlls;
}

} // namespace

const TestDlls& Dlls() {
    static const TestDlls dlls = Make();
    return dlls;
}

} // namespace orvane::testing
