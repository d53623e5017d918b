#!/usr/bin/env python3
"""Fails when two folders of a library include each other.

    scripts/check-layers.py [ROOT]    ROOT defaults to client_core

A folder is a direct subfolder of ROOT; an include "X/..." from a file in
folder A counts as A reaching X when X is another such folder. Each two-way
pair is printed with one include line from each side.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^/"]+)/[^"]*"')


def edges(root):
    folders = {d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d))}
    found = {}
    for folder in sorted(folders):
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if match and match.group(1) in folders and match.group(1) != folder:
                            evidence = f"{os.path.relpath(path, root)}:{number}: {line.strip()}"
                            found.setdefault((folder, match.group(1)), evidence)
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "client_core")
    found = edges(root)
    pairs = sorted((a, b) for (a, b) in found if a < b and (b, a) in found)
    for a, b in pairs:
        print(f"{a} <-> {b}")
        print(f"  {found[(a, b)]}")
        print(f"  {found[(b, a)]}")
    if pairs:
        print(f"{len(pairs)} two-way folder pair(s) in {os.path.normpath(root)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
