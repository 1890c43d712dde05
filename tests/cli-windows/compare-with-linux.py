#!/usr/bin/env python3
"""compare-with-linux.py WINE ORVANE_EXPORTS_EXE DLL_FOLDER

Runs orvane-exports.exe under Wine and the Linux build's orvane-exports (named by
ORVANE_POSIX_EXPORTS, which tools/test-windows sets) with the same arguments in the folder of
the test DLLs, and fails unless both print the same: the same names, the same table and the
same JSON, with the same exit status (and, when that is not 0, the same standard error). A copy
of a DLL with names to escape, standard input, and /? beside --help are among the cases. The
Windows program ends its lines with CR LF and writes paths with backslashes; the demangled
names are each platform's own words. Those are set aside before comparing, and nothing else.
Exits 77 (skipped) without the Linux build's program, or 1 when ORVANE_REQUIRE_ORACLES is 1."""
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
# A copy of the x64 DLL whose names hold what the listing escapes: an escape sequence, a byte
# that is no UTF-8, UTF-8, a quote, a backslash and a control character, in place of names of
# the same length.
ODD = "odd-names.dll"
with open(os.path.join(folder, DLLS[0]), "rb") as source:
    image = source.read()
for name, odd in ((b"mixedCase", b"m\x1b[31m\xe9\xc3\xa9"), (b"zeta", b'z"\\\x07')):
    assert len(name) == len(odd) and image.count(name + b"\0") == 1
    image = image.replace(name + b"\0", odd + b"\0")
with open(os.path.join(folder, ODD), "wb") as out:
    out.write(image)

# Each case: the Windows program's arguments, the Linux program's, and the file on standard
# input (or None).
ARGUMENT_LISTS = (
    [[dll] for dll in DLLS]
    + [DLLS]
    + [["--table", dll] for dll in DLLS]
    + [["--table"] + DLLS]
    + [["--find", "createfile", "."], ["-r", "--find", "SIZE", "."], ["--find", "tick"] + DLLS]
    + [["--find", "nothing-like-it", "."], ["--bogus", "."], ["-j", "abc", "."]]
    # Listed from their bytes alike; JSON decodes each platform's ANSI code page, so not here.
    + [[ODD], ["--table", ODD]]
    + [["--json"] + DLLS, ["--json", "--find", "alpha", "."], ["--json-lines"] + DLLS]
    + [["--diff"] + DLLS, ["--diff", "--json"] + DLLS]
)
CASES = [(arguments, arguments, None) for arguments in ARGUMENT_LISTS] + [
    # Standard input read through the Windows handle, beside files.
    (["-"], ["-"], DLLS[0]),
    (["--table", DLLS[0], "-"], ["--table", DLLS[0], "-"], DLLS[1]),
    (["--json", "-"], ["--json", "-"], DLLS[1]),
    (["--diff", "--json", "-", DLLS[1]], ["--diff", "--json", "-", DLLS[1]], DLLS[0]),
    # The help as Windows programs give it.
    (["/?"], ["--help"], None),
]


def run(command, stdin_name):
    if stdin_name is None:
        done = subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=120)
    else:
        with open(os.path.join(folder, stdin_name), "rb") as stdin:
            done = subprocess.run(command, cwd=folder, stdin=stdin, capture_output=True,
                                  timeout=120)
    return done.returncode, done.stdout, done.stderr


def run_on_console(command):
    """Runs command on a pseudo-terminal, which Wine makes the program's console: its output
    then goes through WriteConsoleW. Gives the text with Wine's own cursor sequences and the
    terminal's carriage returns taken out."""
    import pty
    master, slave = pty.openpty()
    environment = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    process = subprocess.Popen(command, cwd=folder, stdin=slave, stdout=slave, stderr=slave,
                               env=environment)
    os.close(slave)
    output = b""
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # the terminal is gone once the program has ended
            break
        if not chunk:
            break
        output += chunk
    os.close(master)
    process.wait(timeout=120)
    for own in (b"\x1b[?25l", b"\x1b[?25h"):
        output = output.replace(own, b"")
    return process.returncode, output.replace(b"\r", b"").decode("utf-8")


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
    try:
        document = json.loads(text)
    except ValueError:  # --json-lines: one object a line
        document = [json.loads(line) for line in text.splitlines()]
    if isinstance(document, dict):  # --diff's document
        document["old"] = document["old"].replace("\\", "/")
        document["new"] = document["new"].replace("\\", "/")
        return document
    for item in document:
        item["path"] = item["path"].replace("\\", "/")
        for export in item["exports"]:
            export.pop("demangled")
    return document


failures = 0
for arguments, linux_arguments, stdin_name in CASES:
    windows_status, windows_out, windows_err = run([wine, exe] + arguments, stdin_name)
    linux_status, linux_out, linux_err = run([posix] + linux_arguments, stdin_name)
    shown = " ".join(arguments) + (" < " + stdin_name if stdin_name else "")
    try:
        windows_text = from_windows(windows_out)
        linux_text = linux_out.decode("utf-8")
        if "--json" in arguments or "--json-lines" in arguments:
            same = comparable_json(windows_text) == comparable_json(linux_text)
        else:
            table = "--table" in arguments
            same = without_demangled(windows_text, table) == without_demangled(linux_text, table)
        if not same:
            raise AssertionError("the outputs differ")
        if windows_status != linux_status:
            raise AssertionError("exit status %d on Windows, %d on Linux"
                                 % (windows_status, linux_status))
        if linux_status != 0:
            # An error or a note: the same words on standard error, paths aside.
            windows_words = from_windows(windows_err).replace("\\", "/")
            if windows_words != linux_err.decode("utf-8"):
                raise AssertionError("standard error differs")
        elif not linux_text.strip():
            raise AssertionError("nothing was printed")
        print("same: orvane-exports %s (%d lines)" % (shown, linux_text.count("\n")))
    except (AssertionError, ValueError) as error:
        failures += 1
        print("DIFFERENT: orvane-exports %s: %s" % (shown, error))
        print("--- Windows (status %d):\n%s%s" % (windows_status,
              windows_out.decode("utf-8", "replace"), windows_err.decode("utf-8", "replace")))
        print("--- Linux (status %d):\n%s%s" % (linux_status, linux_out.decode("utf-8", "replace"),
              linux_err.decode("utf-8", "replace")))
# The names to escape through the console: what the terminal receives is the escaped text, and
# no control character of the file's reaches it. (A console shows a tab as spaces, so the table
# is left to the comparisons above.)
for arguments in ([ODD], ["--find", "z", ODD]):
    console_status, console_text = run_on_console([wine, exe] + arguments)
    linux_status, linux_out, _ = run([posix] + arguments, None)
    shown = " ".join(arguments)
    if (console_status, console_text) == (linux_status, linux_out.decode("utf-8")):
        print("same on a console: orvane-exports %s" % shown)
    else:
        failures += 1
        print("DIFFERENT on a console: orvane-exports %s (status %d):\n%r" % (
            shown, console_status, console_text))

sys.exit(1 if failures else 0)
