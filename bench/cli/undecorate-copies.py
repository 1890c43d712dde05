#!/usr/bin/env python3
"""undecorate-copies.py SOURCE_DIR OUT_DIR: copies SOURCE_DIR's files into OUT_DIR with each C++
export name changed so that no demangler takes it: the leading '?' of an MSVC name becomes '!',
the "_Z" of an Itanium name "_Y". Every text that starts after a NUL byte is changed so, which
takes every export name (each follows the NUL of the one before, the first the DLL name's);
texts elsewhere in a file are no export data and change nothing that the search reads. The
names keep their lengths, so nothing in the files moves: a search over the copies does the same
work but for demangling."""
import os
import sys


def main():
    source, out = sys.argv[1:3]
    os.makedirs(out, exist_ok=True)
    for entry in sorted(os.listdir(source)):
        path = os.path.join(source, entry)
        if not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        data = data.replace(b"\0?", b"\0!").replace(b"\0__Z", b"\0__Y").replace(b"\0_Z", b"\0_Y")
        with open(os.path.join(out, entry), "wb") as f:
            f.write(data)


main()
