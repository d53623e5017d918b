#!/usr/bin/env python3
"""Calls into what the whole program shares belong to a few places.
Services come by constructor: InjectorHelper::getInstance belongs to the
composition roots (the tests and benchmarks are roots of their own). The
tests answer the program's questions through the seams of tests/support
(fixtures::MessageBoxAnswers, fixtures::ManualAnswers), which give back the
handler they found: a question's handler is set there only. Prints every
such call outside its places and fails if any.
    scripts/check-lookups.py [ROOT]   (ROOT: the source tree, default this one)"""
import pathlib
import re
import sys


# A call, the folders it is looked for in, the places it belongs to and the
# files allowed besides, and what to do instead.
class Rule:
    def __init__(self, call, pattern, checked, places, allowed, advice):
        self.call = call
        self.pattern = re.compile(pattern)
        self.checked = checked
        self.places = re.compile(places)
        self.allowed = allowed
        self.advice = advice


RULES = (
    Rule("container look-up", r"\bInjectorHelper::getInstance\b", ("client_core", "sarvik_client", "platform"),
         # Folders that compose the program.
         r"^(sarvik_client/(app|registration|local)/|(.*/)?injection/)",
         # Files outside the roots that need the container, each with its reason.
         {
             # The weekday helper's static functions take -1 for "the first day of the week the session is set
             # to" and read it from the session's settings cache themselves: their signatures carry no service.
             "client_core/helpers/WeekdayHelper.cpp":
                 "static functions that resolve -1 to the session's first day of the week",
         },
         "outside the composition roots; pass the services by constructor (or init) from the host"),
    Rule("question handler",
         r"\b(ModalMessageBox|AsyncMessageBox)::setHandler\b|\bMainWindow::setManualQuestion\b",
         ("tests", "benchmarks"), r"^tests/support/", {},
         "set outside tests/support; answer through fixtures::MessageBoxAnswers or fixtures::ManualAnswers, "
         "which give back what they found"),
)


def calls(root, rule):
    for folder in rule.checked:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            name = path.relative_to(root).as_posix()
            if rule.places.match(name) or name in rule.allowed:
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                code = line.split("//", 1)[0]
                if rule.pattern.search(code):
                    yield name, number, line.strip()


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    failed = False
    for rule in RULES:
        found = list(calls(root, rule))
        for name, number, line in found:
            print(f"{name}:{number}: {line}")
        if found:
            print(f"check-lookups: {len(found)} {rule.call}(s) {rule.advice}", file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
