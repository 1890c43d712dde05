#!/usr/bin/env python3
"""compare-with-linux.py WINE ORVANE_EXPORTS_EXE DLL_FOLDER

Runs orvane-exports.exe under Wine and the Linux build's orvane-exports (named by
ORVANE_POSIX_EXPORTS, which tools/test-windows sets) with the same arguments in the folder of
the test DLLs, and fails unless both print the same: the same names, the same table and the
same JSON, with the same exit status. The Windows program ends its lines with CR LF and writes
paths with backslashes; the demangled names are each platform's own words. Those are set aside
before comparing, and nothing else. Exits 77 (skipped) without the Linux build's program, or 1 when ORVANE_REQUIRE_ORACLES is 1."""
import json
import os
import subprocess
import sys

wine, exe, folder = sys.argv[1:4]
posix = os.environ.get("ORVANE_POSIX_EXPORTS", "")
if not posix or not os.path.exists(posix):
    # Under tools/test-windows, which sets ORVANE_REQUIRE_ORACLES=1, a missing program fails.
    if os.environ.get("ORVANE_REQUIRE_ORACLES") == "1":
        print("ORVANE_POSIX_EXPORTS names no program (ORVANE_REQUIRE_ORACLES=1)")
        sys.exit(1)
    print("ORVANE_POSIX_EXPORTS names no program (tools/test-windows sets it): skipped")
    sys.exit(77)

DLLS = ["exports-x64.dll", "exports-x86.dll"]
CASES = (
    [[dll] for dll in DLLS]
    + [DLLS]
    + [["--table", dll] for dll in DLLS]
    + [["--table"] + DLLS]
    + [["--find", "createfile", "."], ["-r", "--find", "SIZE", "."], ["--find", "tick"] + DLLS]
    + [["--json"] + DLLS, ["--json", "--find", "alpha", "."]]
    + [["--diff"] + DLLS, ["--diff", "--json"] + DLLS]
)


def run(command):
    done = subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=120)
    return done.returncode, done.stdout, done.stderr


def from_windows(output):
    text = output.decode("utf-8")
    if text.replace("\r\n", "").count("\n"):
        raise AssertionError("a line of the Windows program ends without CR LF")
    return text.replace("\r\n", "\n")


def without_demangled(text, table):
    # The table's last column is the demangled name; paths are printed with backslashes.
    lines = []
    for line in text.split("\n"):
        if table and "\t" in line:
            line = line.rsplit("\t", 1)[0]
        lines.append(line.replace("\\", "/"))
    return "\n".join(lines)


def comparable_json(text):
    document = json.loads(text)
    if isinstance(document, dict):  # --diff's document
        document["old"] = document["old"].replace("\\", "/")
        document["new"] = document["new"].replace("\\", "/")
        return document
    for item in document:
        item["path"] = item["path"].replace("\\", "/")
        for export in item.get("exports", []):
            export.pop("demangled")
    return document


failures = 0
for arguments in CASES:
    windows_status, windows_out, windows_err = run([wine, exe] + arguments)
    linux_status, linux_out, linux_err = run([posix] + arguments)
    shown = " ".join(arguments)
    try:
        windows_text = from_windows(windows_out)
        linux_text = linux_out.decode("utf-8")
        if "--json" in arguments:
            same = comparable_json(windows_text) == comparable_json(linux_text)
        else:
            table = "--table" in arguments
            same = without_demangled(windows_text, table) == without_demangled(linux_text, table)
        if not same:
            raise AssertionError("the outputs differ")
        if windows_status != linux_status:
            raise AssertionError("exit status %d on Windows, %d on Linux"
                                 % (windows_status, linux_status))
        if not linux_text.strip():
            raise AssertionError("nothing was printed")
        print("same: orvane-exports %s (%d lines)" % (shown, linux_text.count("\n")))
    except (AssertionError, ValueError) as error:
        failures += 1
        print("DIFFERENT: orvane-exports %s: %s" % (shown, error))
        print("--- Windows (status %d):\n%s%s" % (windows_status,
              windows_out.decode("utf-8", "replace"), windows_err.decode("utf-8", "replace")))
        print("--- Linux (status %d):\n%s%s" % (linux_status, linux_out.decode("utf-8", "replace"),
              linux_err.decode("utf-8", "replace")))
sys.exit(1 if failures else 0)
