#include "tests/cli/CliFiles.h"

#include "tests/fixtures/LinkedDll.h"
#include "tests/fixtures/PeWriter.h"
#include "tests/fixtures/ScratchDir.h"
#include "tests/fixtures/WriteFile.h"

#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;

void Copy(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

fs::path Make() {
    static const ScratchDir scratch;
    const fs::path& root = scratch.Path();

    DllRecipe several;
    several.Name = "several";
    for (const char* name : {"zeta", "Alpha", "Beta2", "_under", "mixedCase", "Hidden"})
        several.Source += std::string("int ") + name + "(void) { return 1; }\n";
    several.Exports = {"zeta",
                       "Alpha",
                       "_under",
                       "Beta2",
                       "mixedCase",
                       "Hidden @7 NONAME",
                       "Tick=kernel32.GetTickCount",
                       "Zero=ntdll.RtlZeroMemory",
                       "?Size@Widget@@QEBAHH@Z=Alpha",
                       "_ZN6Widget4SizeEi=Beta2"};
    LinkDll(several, root);

    DllRecipe small;
    small.Name = "small32";
    small.Machine = DllMachine::I386;
    small.Source = "int One(void) { return 1; }\nint Two(void) { return 2; }\n";
    small.Exports = {"Two", "One"};
    LinkDll(small, root);

    WriteFile(root / "odd.dll",
              WritePe(NamedExports({"Tab\there", "Line\nfeed", "Carriage\rreturn", "Back\\slash",
                                    "Quote\"d", "Control\x01", "Caf\xC3\xA9", "Stray\xE9"}))
                  .Bytes);

    PeImage damaged = WritePe(NamedExports({"Alpha", "Beta"}));
    damaged.SetNameRva(1, damaged.RvaBeyondImage());
    WriteFile(root / "damaged.dll", damaged.Bytes);

    WriteFile(root / "notes.txt", "These are notes, not an image.\n");

    Copy(root / "notes.txt", root / "folder/a-notes.txt");
    Copy(root / "several.dll", root / "folder/b-image.txt");
    Copy(root / "small32.dll", root / "folder/c-noext");
    Copy(root / "damaged.dll", root / "folder/d-damaged.bin");
    Copy(root / "several.dll", root / "folder/sub/e-nested.png");
    Copy(root / "notes.txt", root / "clean/x.txt");
    Copy(root / "small32.dll", root / "clean/y.dat");
    Copy(root / "small32.dll", root / "strange/a\nb.dll");
    Copy(root / "small32.dll", root / "strange/back\\slash.dll");
    Copy(root / "small32.dll", root / "strange/esc\x1B[31m\xE9.dll");
    Copy(root / "small32.dll", root / "strange/quote\"d.dll");
    Copy(root / "small32.dll", root / "one-folder/inner/x.dll");
    fs::create_directories(root / "only-folders/a");
    fs::create_directories(root / "only-folders/b");
    Copy(root / "notes.txt", root / "texts/notes.txt");
    if (::mkfifo((root / "fifo").c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed");
    return root;
}

} // namespace

const fs::path& CliFilesFolder() {
    static const fs::path folder = Make();
    return folder;
}

} // namespace orvane::testing
