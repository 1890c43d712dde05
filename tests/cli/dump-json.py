#!/usr/bin/env python3
"""Reads the JSON document of orvane-exports --json strictly and prints it one line a file and
one line an export, each string as its UTF-8 bytes in hexadecimal ("s:616263"), each number as
"n:123", so that a test can compare it with the export table reader's answer.

Reads one object a line instead with --lines. Fails when the document is not an array of objects with exactly the keys that the program
promises, in that order, or when a value has the wrong type."""
import json
import sys

FILE_KEYS = ["path", "machine", "kind", "dll_name", "timestamp", "ordinal_base", "counts",
             "exports"]
COUNT_KEYS = ["named", "ordinal_only", "forwarded"]
EXPORT_KEYS = ["ordinal", "hint", "name", "address", "forwarder", "demangled"]


def value(v, kind):
    if v is None:
        return "null"
    if kind is str and isinstance(v, str):
        return "s:" + v.encode("utf-8").hex()
    if kind is int and isinstance(v, int) and not isinstance(v, bool):
        return "n:%d" % v
    raise SystemExit("%r is not a %s" % (v, kind.__name__))


def main():
    lines = sys.argv[1] == "--lines"
    with open(sys.argv[-1], encoding="utf-8", errors="strict", newline="") as f:
        if lines:
            text = f.read()
            if not text.endswith("\n"):
                raise SystemExit("the last line has no line end")
            document = [json.loads(line) for line in text[:-1].split("\n")]
        else:
            document = json.load(f)
    if not isinstance(document, list):
        raise SystemExit("the document is not an array")
    for item in document:
        keys = list(item)
        if keys == FILE_KEYS + ["error"] and item["counts"] is None:
            # A file that could not be read: every member, with nothing in it.
            if any(item[k] is not None for k in FILE_KEYS[1:-1]) or item["exports"] != []:
                raise SystemExit("an unreadable file's object holds something: %r" % item)
            print("error", value(item["path"], str), value(item["error"], str))
            continue
        if keys not in (FILE_KEYS, FILE_KEYS + ["error"]):
            raise SystemExit("unexpected keys %r" % keys)
        counts = item["counts"]
        if list(counts) != COUNT_KEYS:
            raise SystemExit("unexpected count keys %r" % list(counts))
        print("file", value(item["path"], str), value(item["machine"], str),
              value(item["kind"], str), value(item["dll_name"], str),
              value(item["timestamp"], int), value(item["ordinal_base"], int),
              *(value(counts[k], int) for k in COUNT_KEYS))
        for export in item["exports"]:
            if list(export) != EXPORT_KEYS:
                raise SystemExit("unexpected export keys %r" % list(export))
            print("export", value(export["ordinal"], int), value(export["hint"], int),
                  value(export["name"], str), value(export["address"], int),
                  value(export["forwarder"], str), value(export["demangled"], str))
        if "error" in item:
            print("damage", value(item["error"], str))


main()
