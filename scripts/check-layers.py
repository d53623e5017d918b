#!/usr/bin/env python3
"""Fails when the folders of a library do not stand in layers.

    scripts/check-layers.py [--include-prefix PREFIX] [--ground FOLDER]
                            [--order FILE] [ROOT]

ROOT defaults to client_core. A folder is a direct subfolder of ROOT; an
include "PREFIX/X/..." from a file in folder A counts as A reaching X when X
is another such folder (PREFIX is empty unless given: client_core's files
include "X/...", the backend's "sarvik/backend/X/..."). Files at ROOT's top
level are no folder: they wire the folders and may reach any of them.

It fails on, each printed with its include lines:
- two folders that include each other (one include line from each side);
- a cycle of more than two folders (one include line per step);
- an include of another folder's private/ part (X/private/..., or a
  private/ deeper in X): a folder uses another through its faces;
- a ground folder (--ground, repeatable) that reaches any folder at all;
- with --order, a folder that reaches one listed later than itself, and
  one that includes a file at ROOT's top level ("PREFIX/FILE") that the
  order does not list on a top line.

The order FILE lists the folders bottom to top, one line each; folders on
one line stand beside each other and may reach each other one way. Every
folder of ROOT must be listed, and every name listed must be a folder. "#"
starts a comment. A line

    top FILE...

names files at ROOT's top level that every folder may include (the log
category, say, but not what wires the folders); each must be there. A line

    allow FILE "INCLUDE": REASON

takes the include line "INCLUDE" of FILE (relative to ROOT) out of every
rule; it must still be there and give its reason.
"""
import argparse
import collections
import os
import re
import sys

ALLOW = re.compile(r'^allow\s+(\S+)\s+"([^"]+)":\s*(\S.*)$')
TOP = re.compile(r'^top(\s+\S+)+$')


# One include of another folder, or of a file at ROOT's top level: the
# including folder, the folder or top-level file reached, whether the include
# names a private part, the including file (relative to ROOT), the file's line
# with its number, and the include's text.
Include = collections.namedtuple("Include", "folder target private source evidence text")

# What an order file says: the rank of each folder, the top-level files the
# folders may include, and the allowed includes with their reasons.
Order = collections.namedtuple("Order", "ranks top allowed")


class OrderError(Exception):
    pass


def read_order(path):
    ranks, top, allowed = {}, set(), {}
    with open(path, encoding="utf-8") as f:
        lines = [line.split("#", 1)[0].strip() for line in f]
    for number, line in enumerate(lines, 1):
        if not line:
            continue
        exception = ALLOW.match(line)
        if exception:
            allowed[(exception.group(1), exception.group(2))] = exception.group(3)
            continue
        if line.startswith("allow"):
            raise OrderError(f'{path}:{number}: write allow FILE "INCLUDE": REASON')
        if TOP.match(line):
            top.update(line.split()[1:])
            continue
        for name in line.split():
            if name in ranks:
                raise OrderError(f"{path}:{number}: {name} is listed twice")
            ranks[name] = number
    return Order(ranks, top, allowed)


def folders_of(root):
    return {d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d))}


def top_files_of(root):
    return {f for f in os.listdir(root) if os.path.isfile(os.path.join(root, f))}


def include_lines(root, folder, prefix):
    """(source, evidence, text, rest) of each include "PREFIX/rest" by a
    file of the folder."""
    lead = re.escape(prefix.strip("/") + "/") if prefix.strip("/") else ""
    include = re.compile(r'^\s*#\s*include\s+"(' + lead + r'([^"]+))"')
    for dirpath, dirs, files in os.walk(os.path.join(root, folder)):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            source = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = include.match(line)
                    # A name beside the including file is that file, not the top level's.
                    if match and not os.path.isfile(os.path.join(dirpath, match.group(2))):
                        yield source, f"{source}:{number}: {line.strip()}", match.group(1), match.group(2)


def includes(root, folders, prefix):
    """Each Include of one folder, or of a file at ROOT's top level, by a
    file of another folder; a top-level file's Include has no private part
    and its target ends in the file's extension."""
    top = top_files_of(root)
    for folder in sorted(folders):
        for source, evidence, text, rest in include_lines(root, folder, prefix):
            parts = rest.split("/")
            if len(parts) == 1 and rest in top:
                yield Include(folder, rest, False, source, evidence, text)
            elif len(parts) > 1 and parts[0] in folders and parts[0] != folder:
                yield Include(folder, parts[0], "private" in parts[1:-1], source, evidence, text)


def edges(root, prefix, allowed=None):
    """The folders, the first include line of each reach between two of
    them, the include lines that name another folder's private part, the
    first include line of each top-level file by each folder, and the
    allowed includes that were found."""
    allowed = allowed or {}
    folders = folders_of(root)
    found, private, tops, used = {}, [], {}, set()
    for reach in includes(root, folders, prefix):
        if (reach.source, reach.text) in allowed:
            used.add((reach.source, reach.text))
            continue
        if reach.target not in folders:
            tops.setdefault((reach.folder, reach.target), reach.evidence)
            continue
        found.setdefault((reach.folder, reach.target), reach.evidence)
        if reach.private:
            private.append((reach.folder, reach.target, reach.evidence))
    return folders, found, private, tops, used


def strong_components(folders, found):
    """Tarjan's strongly connected components of the reach graph."""
    graph = {folder: sorted(b for (a, b) in found if a == folder) for folder in folders}
    index, low, stack, on_stack, components = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for successor in graph[node]:
            if successor not in index:
                visit(successor)
                low[node] = min(low[node], low[successor])
            elif successor in on_stack:
                low[node] = min(low[node], index[successor])
        if low[node] == index[node]:
            component = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.add(member)
                if member == node:
                    break
            components.append(component)

    for folder in sorted(folders):
        if folder not in index:
            visit(folder)
    return graph, components


def shortest_long_cycle(graph, component):
    """A shortest cycle of three or more folders within the component,
    starting at its least folder; None when its only cycles are pairs."""
    members = sorted(component)

    def extend(path, length):
        last = path[-1]
        for successor in graph[last]:
            if successor == path[0] and len(path) == length:
                return path + [successor]
            if successor in component and successor > path[0] and successor not in path and len(path) < length:
                cycle = extend(path + [successor], length)
                if cycle:
                    return cycle
        return None

    for length in range(3, len(members) + 1):
        for start in members:
            cycle = extend([start], length)
            if cycle:
                return cycle
    return None


def long_cycles(folders, found):
    graph, components = strong_components(folders, found)
    cycles = []
    for component in components:
        if len(component) > 2:
            cycle = shortest_long_cycle(graph, component)
            if cycle:
                cycles.append((cycle, sorted(component - set(cycle))))
    return sorted(cycles)


def order_problems(root, folders, found, tops, order, used, order_path):
    """Unlisted folders, listed names that are no folder or no top-level
    file, allowed includes that are gone, reaches to a folder listed later
    and includes of top-level files the order does not list."""
    ranks = order.ranks
    problems = [f"{folder}: a folder that {order_path} does not list" for folder in sorted(folders - set(ranks))]
    problems += [f"{name}: listed in {order_path}, but no such folder" for name in sorted(set(ranks) - folders)]
    problems += [f"{name}: listed as top in {order_path}, but no such file at the top"
                 for name in sorted(order.top - top_files_of(root))]
    problems += [f'{source} "{text}": allowed in {order_path}, but no such include of another folder'
                 for source, text in sorted(set(order.allowed) - used)]
    upward = sorted((a, b) for (a, b) in found if a in ranks and b in ranks and ranks[b] > ranks[a])
    unlisted_tops = sorted((a, b) for (a, b) in tops if b not in order.top)
    return problems, upward, unlisted_tops


def report(place, pairs, cycles, private, climbs, upward, unlisted_tops, found, tops, problems):
    for a, b in pairs:
        print(f"{a} <-> {b}")
        print(f"  {found[(a, b)]}")
        print(f"  {found[(b, a)]}")
    for cycle, others in cycles:
        print("cycle: " + " -> ".join(cycle))
        for a, b in zip(cycle, cycle[1:]):
            print(f"  {found[(a, b)]}")
        if others:
            print(f"  tied in with them: {', '.join(others)}")
    for a, b, evidence in private:
        print(f"{a} -> {b}/private: another folder's private part")
        print(f"  {evidence}")
    for a, b in climbs:
        print(f"{a} -> {b}: the ground includes another folder")
        print(f"  {found[(a, b)]}")
    for a, b in upward:
        print(f"{a} -> {b}: includes a folder listed later")
        print(f"  {found[(a, b)]}")
    for a, b in unlisted_tops:
        print(f"{a} -> {b}: includes a top-level file that the order does not list as top")
        print(f"  {tops[(a, b)]}")
    for problem in problems:
        print(problem)
    counts = [(pairs, "two-way folder pair(s)"), (cycles, "cycle(s) of more than two folders"),
              (private, "include(s) of another folder's private part"), (climbs, "reach(es) from the ground"),
              (upward, "include(s) of a folder listed later"),
              (unlisted_tops, "include(s) of a top-level file not listed as top"),
              (problems, "problem(s) with the order")]
    for items, what in counts:
        if items:
            print(f"{len(items)} {what} in {place}")
    return 1 if any(items for items, _ in counts) else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root", nargs="?",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "client_core"))
    parser.add_argument("--include-prefix", default="", help="the path before a folder's name in an include")
    parser.add_argument("--ground", action="append", default=[], help="a folder that includes no other folder")
    parser.add_argument("--order", help="the file that lists the folders bottom to top")
    args = parser.parse_args()
    order = Order({}, set(), {})
    if args.order:
        try:
            order = read_order(args.order)
        except (OSError, OrderError) as error:
            print(error)
            return 2
    folders, found, private, tops, used = edges(args.root, args.include_prefix, order.allowed)
    place = os.path.normpath(args.root)
    missing = [g for g in args.ground if g not in folders]
    if missing:
        print(f"no such folder in {place}: {', '.join(missing)}")
        return 2
    pairs = sorted((a, b) for (a, b) in found if a < b and (b, a) in found)
    climbs = sorted((a, b) for (a, b) in found if a in args.ground)
    problems, upward, unlisted_tops = ([], [], [])
    if args.order:
        problems, upward, unlisted_tops = order_problems(args.root, folders, found, tops, order, used, args.order)
    return report(place, pairs, long_cycles(folders, found), private, climbs, upward, unlisted_tops, found, tops,
                  problems)


if __name__ == "__main__":
    sys.exit(main())
