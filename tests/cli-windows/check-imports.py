#!/usr/bin/env python3
"""check-imports.py OBJDUMP ORVANE_EXPORTS_EXE

Fails unless orvane-exports.exe is a console program that imports only DLLs which every Windows
ships, as `objdump -p` reads them: its C and C++ runtimes and winpthread are linked in, so the
one .exe is the whole installation."""
import re
import subprocess
import sys

SYSTEM_DLLS = {"advapi32", "kernel32", "msvcrt", "ntdll", "shell32", "user32", "ole32"}

objdump, exe = sys.argv[1:3]
dump = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, check=True).stdout
imported = [name.strip() for name in re.findall(r"^\tDLL Name: (.+)$", dump, re.M)]
print("%s imports: %s" % (exe, " ".join(imported)))
names = {re.sub(r"\.dll$", "", name.lower()) for name in imported}
if "kernel32" not in names:
    sys.exit("no kernel32.dll among the imports: objdump's import table was not understood")
foreign = sorted(name for name in names if name not in SYSTEM_DLLS)
if foreign:
    sys.exit("imports DLLs that Windows does not ship: %s" % " ".join(foreign))
subsystem = re.search(r"^Subsystem\s+([0-9a-fA-F]+)", dump, re.M)
if not subsystem or int(subsystem.group(1), 16) != 3:
    sys.exit("not a console (CUI) program: %s" % (subsystem.group(0) if subsystem else "?"))
print("a console program that imports only Windows's own DLLs")
