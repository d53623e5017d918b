#!/usr/bin/env python3
"""Fails when two folders of a library include each other, or when a ground
folder includes another folder.

    scripts/check-layers.py [--include-prefix PREFIX] [--ground FOLDER] [ROOT]

ROOT defaults to client_core. A folder is a direct subfolder of ROOT; an
include "PREFIX/X/..." from a file in folder A counts as A reaching X when X
is another such folder (PREFIX is empty unless given: client_core's files
include "X/...", the backend's "sarvik/backend/X/..."). Files at ROOT's top
level are no folder. Each two-way pair is printed with one include line from
each side; a ground folder (--ground, repeatable) may reach no folder at all,
and each reach it makes is printed with its include line.
"""
import argparse
import os
import re
import sys


def edges(root, prefix):
    folders = {d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d))}
    lead = re.escape(prefix.strip("/") + "/") if prefix.strip("/") else ""
    include = re.compile(r'^\s*#\s*include\s+"' + lead + r'([^/"]+)/[^"]*"')
    found = {}
    for folder in sorted(folders):
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = include.match(line)
                        if match and match.group(1) in folders and match.group(1) != folder:
                            evidence = f"{os.path.relpath(path, root)}:{number}: {line.strip()}"
                            found.setdefault((folder, match.group(1)), evidence)
    return folders, found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root", nargs="?",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "client_core"))
    parser.add_argument("--include-prefix", default="", help="the path before a folder's name in an include")
    parser.add_argument("--ground", action="append", default=[], help="a folder that includes no other folder")
    args = parser.parse_args()
    folders, found = edges(args.root, args.include_prefix)
    place = os.path.normpath(args.root)
    missing = [g for g in args.ground if g not in folders]
    if missing:
        print(f"no such folder in {place}: {', '.join(missing)}")
        return 2
    pairs = sorted((a, b) for (a, b) in found if a < b and (b, a) in found)
    for a, b in pairs:
        print(f"{a} <-> {b}")
        print(f"  {found[(a, b)]}")
        print(f"  {found[(b, a)]}")
    climbs = sorted((a, b) for (a, b) in found if a in args.ground)
    for a, b in climbs:
        print(f"{a} -> {b}: the ground includes another folder")
        print(f"  {found[(a, b)]}")
    if pairs:
        print(f"{len(pairs)} two-way folder pair(s) in {place}")
    if climbs:
        print(f"{len(climbs)} reach(es) from the ground in {place}")
    return 1 if pairs or climbs else 0


if __name__ == "__main__":
    sys.exit(main())
