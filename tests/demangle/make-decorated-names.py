#!/usr/bin/env python3
"""Writes the demangling tests' table of real decorated names.

Reads the external symbols that the compiler defined in each object (llvm-nm) and the names that
each DLL exports (llvm-readobj), and asks LLVM's own tools what each C++ name demangles to:
llvm-undname for MSVC's names, llvm-cxxfilt for the Itanium ABI's. One line per name:

    origin <TAB> scheme <TAB> name <TAB> answer

origin is the object's or DLL's file name, scheme "microsoft", "itanium" or "other", answer the
oracle's text, empty when the oracle does not demangle the name (and for every "other" name,
which no demangler reads).

make-decorated-names.py OUTPUT --nm NM --readobj READOBJ --undname UNDNAME --cxxfilt CXXFILT
                        [--object FILE]... [--dll FILE]...
"""

import argparse
import os
import subprocess
import sys


def run(command, stdin_text=None):
    result = subprocess.run(command, input=stdin_text, capture_output=True, text=True,
                            errors="surrogateescape")
    if result.returncode != 0 and stdin_text is None:
        sys.exit(f"{' '.join(command)} failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout


def object_names(nm, path):
    out = run([nm, "--defined-only", "--extern-only", "--just-symbol-name", path])
    # COFF objects carry "@feat.00", an absolute symbol that only tells the linker about the
    # object's safe exception handlers: no name of a function or datum.
    return [line for line in out.splitlines() if line and line != "@feat.00"]


def dll_names(readobj, path):
    out = run([readobj, "--coff-exports", path])
    names = []
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("Name:"):
            name = line[len("Name:"):].strip()
            if name:
                names.append(name)
    if not names:
        sys.exit(f"no exported names read from {path}")
    return names


def scheme_of(name):
    if name.startswith("?"):
        return "microsoft"
    if name.startswith("_Z") or name.startswith("__Z"):
        return "itanium"
    return "other"


def undname(tool, names):
    """llvm-undname echoes each name, then prints its text (nothing on failure) and an empty
    line."""
    if not names:
        return {}
    lines = run([tool], "\n".join(names) + "\n").splitlines()
    answers = {}
    i = 0
    for name in names:
        if i >= len(lines) or lines[i] != name:
            sys.exit(f"llvm-undname's output is not understood at {name!r}")
        i += 1
        text = lines[i] if i < len(lines) else ""
        i += 1
        if text:
            answers[name] = text
            if i < len(lines) and lines[i] == "":
                i += 1
    return answers


def cxxfilt(tool, names, options=()):
    """llvm-cxxfilt prints one line for each name on its command line, the name itself when it
    does not demangle. (Lines that it reads from its input it splits at every byte that is not a
    letter, digit, '_', '$' or '.', which would cut a name beyond ASCII.)"""
    if not names:
        return {}
    lines = run([tool, *options, *names]).splitlines()
    if len(lines) != len(names):
        sys.exit("llvm-cxxfilt printed a different number of lines than it was given")
    return {name: text for name, text in zip(names, lines) if text != name}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--nm", required=True)
    parser.add_argument("--readobj", required=True)
    parser.add_argument("--undname", required=True)
    parser.add_argument("--cxxfilt", required=True)
    parser.add_argument("--object", action="append", default=[])
    parser.add_argument("--dll", action="append", default=[])
    args = parser.parse_args()

    rows = []
    for path in args.object:
        rows += [(os.path.basename(path), name) for name in object_names(args.nm, path)]
    for path in args.dll:
        rows += [(os.path.basename(path), name) for name in dll_names(args.readobj, path)]
    for origin, name in rows:
        if "\t" in name or "\n" in name:
            sys.exit(f"{origin}: a name holds a tab or a line break: {name!r}")

    unique = sorted({name for _, name in rows})
    answers = {}
    answers.update(undname(args.undname, [n for n in unique if scheme_of(n) == "microsoft"]))
    itanium = [n for n in unique if scheme_of(n) == "itanium"]
    answers.update(cxxfilt(args.cxxfilt, [n for n in itanium if not n.startswith("__Z")]))
    # 32-bit objects carry one more underscore, which llvm-cxxfilt takes off when asked.
    answers.update(cxxfilt(args.cxxfilt, [n for n in itanium if n.startswith("__Z")],
                           ["--strip-underscore"]))

    with open(args.output, "w", encoding="utf-8", errors="surrogateescape", newline="\n") as out:
        for origin, name in rows:
            out.write(f"{origin}\t{scheme_of(name)}\t{name}\t{answers.get(name, '')}\n")


if __name__ == "__main__":
    main()
