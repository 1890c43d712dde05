#!/usr/bin/env python3
"""compare-with-loader.py WINE LOADER_ORACLE_EXE DLL_FOLDER SYSTEM_FOLDER_NAME

Sets the Windows loader's answers (LoaderOracle.cpp, under Wine in $WINEPREFIX) beside the
Linux build's orvane-exports --table --resolve (named by ORVANE_POSIX_EXPORTS, which
tools/test-windows sets) for every forwarded export of the prefix's DLLs in
drive_c/windows/SYSTEM_FOLDER_NAME and of fwdproof.dll in DLL_FOLDER. The host resolves
against the prefix's own system folders ($WINEPREFIX), as it does for any user.

Where the loader resolves an export from a module file, Orvane must name the same file and the
same RVA. (Wine also holds modules that no file of the prefix is, such as the 32-bit
kernel32's "krnl386.exe16": what the loader takes from those is counted, not compared, as the
loader's modules already loaded and KnownDLLs are no part of Orvane's rule for files.)
Where the loader fails, Orvane must give a reason, never a target; a loader failure where
Orvane finds a target is one that the files do not explain (a DllMain that fails, a DLL that
the prefix disables, a missing Unix library): counted, not compared. Prints the counts, and
fails on any disagreement. Exits 77 (skipped) without the Linux build's program."""
import collections
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

wine, oracle, dll_folder, system_name = sys.argv[1:5]
posix = os.environ.get("ORVANE_POSIX_EXPORTS", "")
prefix = os.environ.get("WINEPREFIX", "")
if not posix or not os.path.exists(posix):
    print("ORVANE_POSIX_EXPORTS names no program (tools/test-windows sets it): skipped")
    sys.exit(77)
system = os.path.join(prefix, "drive_c", "windows", system_name)
if not os.path.isdir(system):
    print(f"no {system}: the prefix is not set up")
    sys.exit(1)


def windows_path(path):
    path = os.path.abspath(path)
    windows = os.path.join(prefix, "drive_c", "windows")
    if path.startswith(windows + "/"):
        return "C:\\windows\\" + path[len(windows) + 1:].replace("/", "\\")
    return "Z:" + path.replace("/", "\\")


def host_file(path):
    """The file that a Windows path of the loader's stands for, if there is one."""
    if path[:2].upper() == "Z:":
        host = path[2:].replace("\\", "/")
    elif path[:2].upper() == "C:":
        host = os.path.join(prefix, "drive_c", path[3:].replace("\\", "/"))
    else:
        return None
    folder, name = os.path.split(host)
    if not os.path.isdir(folder):
        return None
    return next((os.path.join(folder, entry) for entry in os.listdir(folder)
                 if entry.lower() == name.lower()), None)


def resolved_by_orvane(dll):
    """The forwarded exports of dll as orvane-exports --table --resolve gives them."""
    done = subprocess.run([posix, "--table", "--resolve", dll], capture_output=True, timeout=120)
    lines = done.stdout.decode("utf-8", "replace").split("\n")
    if done.returncode != 0 or not lines or not lines[0].startswith("ordinal\t"):
        return {}
    header = lines[0].split("\t")
    at = {name: header.index(name) for name in ("ordinal", "name", "forwarder", "resolved")}
    exports = {}
    for line in lines[1:]:
        cells = line.split("\t")
        if len(cells) != len(header) or not cells[at["forwarder"]]:
            continue
        key = cells[at["name"]] or "#" + cells[at["ordinal"]]
        exports[key] = cells[at["resolved"]]
    return exports


dlls = sorted(os.path.join(system, name) for name in os.listdir(system)
              if name.lower().endswith(".dll"))
dlls.append(os.path.join(dll_folder, "fwdproof.dll"))
with concurrent.futures.ThreadPoolExecutor(8) as pool:
    orvane = dict(zip(dlls, pool.map(resolved_by_orvane, dlls)))
forwarding = [dll for dll in dlls if orvane[dll]]
by_windows_path = {windows_path(dll).lower(): dll for dll in forwarding}

with tempfile.TemporaryDirectory() as scratch:
    listing = os.path.join(scratch, "dlls.txt")
    answers = os.path.join(scratch, "loader.txt")
    with open(listing, "w", encoding="utf-8") as out:
        out.write("".join(windows_path(dll) + "\n" for dll in forwarding))
    # Into a file, not a pipe: Wine's services, when this run starts them, would hold a pipe
    # open after the program ends.
    with open(os.path.join(scratch, "wine.log"), "wb") as log:
        done = subprocess.run([wine, oracle, windows_path(listing), windows_path(answers)],
                              stdin=subprocess.DEVNULL, stdout=log, stderr=log, timeout=1100)
    if done.returncode != 0 or not os.path.exists(answers):
        with open(os.path.join(scratch, "wine.log"), encoding="utf-8", errors="replace") as log:
            print(f"the loader oracle failed ({done.returncode}):\n{log.read()}")
        sys.exit(1)
    with open(answers, encoding="utf-8", errors="replace") as lines:
        loader_lines = lines.read().split("\n")

loader = {}
incomplete = []
for line in loader_lines:
    cells = line.split("\t")
    if len(cells) < 4:
        continue
    dll = by_windows_path.get(cells[0].lower())
    if dll is None:
        continue
    if not cells[1]:
        incomplete.append(f"{os.path.basename(dll)}: {cells[2]} {cells[3]}")
        continue
    loader[(dll, cells[1])] = cells[2:]

REASONS = [
    ("missing module", re.compile(r"^module .* not found in ")),
    ("missing name", re.compile(r" exports no name ")),
    ("missing ordinal", re.compile(r" has no ordinal ")),
    ("loop", re.compile(r"^forwarding loops: ")),
    ("past 32 steps", re.compile(r"^forwarding goes on past ")),
    ("contract without a host", re.compile(r" has no host in the API set schema$")),
    ("no API set schema", re.compile(r"^no API set schema: ")),
    ("unreadable module", re.compile(r" could not be read: ")),
]

counts = collections.Counter()
reasons = collections.Counter()
without_file = collections.Counter()
disagreements = []
unexplained = []
for dll in forwarding:
    for key, cell in orvane[dll].items():
        counts["forwarded"] += 1
        answer = loader.get((dll, key))
        name = f"{os.path.basename(dll)}!{key}"
        if answer is None:
            counts["not asked of the loader"] += 1
            continue
        if answer[0] == "ok" and host_file(answer[1]) is None:
            counts["loader resolves from a module that is no file (not compared)"] += 1
            without_file[answer[1].rsplit("\\", 1)[-1]] += 1
        elif answer[0] == "ok":
            counts["compared"] += 1
            module = answer[1].rsplit("\\", 1)[-1]
            rva = int(answer[2], 16)
            found = re.match(r"^(.*?)!.*@0x([0-9A-F]{8})$", cell)
            if cell.startswith("error: ") or not found:
                disagreements.append(f"{name}: the loader finds {module}+0x{rva:X}, "
                                     f"Orvane says {cell}")
            elif found.group(1).lower() != module.lower() or int(found.group(2), 16) != rva:
                disagreements.append(f"{name}: the loader finds {module}+0x{rva:X}, "
                                     f"Orvane {cell}")
            else:
                counts["agreeing"] += 1
        elif cell.startswith("error: "):
            counts["loader fails, Orvane gives a reason"] += 1
            reason = cell[len("error: "):]
            kind = next((kind for kind, pattern in REASONS if pattern.search(reason)), "other")
            reasons[kind] += 1
        else:
            counts["loader fails unexplained (not compared)"] += 1
            unexplained.append(f"{name}: loader error {answer[1]}, Orvane {cell}")

print(f"{system_name}: {len(dlls) - 1} DLLs of the prefix and fwdproof.dll, "
      f"{len(forwarding)} with forwarders")
for what, count in counts.items():
    print(f"  {what}: {count}")
for kind, count in sorted(reasons.items()):
    print(f"    reason {kind}: {count}")
for module, count in sorted(without_file.items()):
    print(f"    from {module}, which is no file: {count}")
for line in incomplete:
    print(f"  loader run incomplete: {line}")
for line in unexplained[:40]:
    print(f"  unexplained: {line}")
for line in disagreements[:400]:
    print(f"  DISAGREES: {line}")
# The test DLL's own cases must each have been compared or explained.
proof = os.path.join(dll_folder, "fwdproof.dll")
proof_missing = [key for key in orvane.get(proof, {}) if (proof, key) not in loader]
if proof_missing:
    print(f"  fwdproof.dll exports the loader was not asked about: {proof_missing}")
sys.exit(1 if disagreements or proof_missing or counts["compared"] == 0 else 0)
