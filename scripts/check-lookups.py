#!/usr/bin/env python3
"""Services come by constructor: InjectorHelper::getInstance belongs to the
composition roots. Prints every look-up outside them and fails if any.
    scripts/check-lookups.py [ROOT]   (ROOT: the source tree, default this one)
The tests and benchmarks are roots of their own and are not checked."""
import pathlib
import re
import sys

LOOKUP = re.compile(r"\bInjectorHelper::getInstance\b")
CHECKED = ("client_core", "sarvik_client", "platform")
# Folders that compose the program.
ROOTS = re.compile(r"^(sarvik_client/(app|registration|local)/|(.*/)?injection/)")
# Files outside the roots that need the container, each with its reason.
ALLOWED = {
    # The weekday helper's static functions take -1 for "the first day of the week the session is set to"
    # and read it from the session's settings cache themselves: their signatures carry no service.
    "client_core/helpers/WeekdayHelper.cpp": "static functions that resolve -1 to the session's first day of the week",
}


def lookups(root):
    for folder in CHECKED:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            name = path.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                code = line.split("//", 1)[0]
                if LOOKUP.search(code):
                    yield name, number, line.strip()


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = [hit for hit in lookups(root) if not ROOTS.match(hit[0]) and hit[0] not in ALLOWED]
    for name, number, line in found:
        print(f"{name}:{number}: {line}")
    if found:
        print(f"check-lookups: {len(found)} container look-up(s) outside the composition roots; "
              "pass the services by constructor (or init) from the host", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
