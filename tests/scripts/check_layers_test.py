#!/usr/bin/env python3
"""scripts/check-layers.py on two small trees: folders that include each
other (also from a nested folder) fail with the pair and its evidence; one-way
includes, same-folder includes and includes of other roots pass."""
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
script = os.path.join(here, "..", "..", "scripts", "check-layers.py")


def run(tree):
    return subprocess.run([sys.executable, script, os.path.join(here, "layers", tree)],
                          capture_output=True, text=True)


failures = []
two_way = run("two_way")
if two_way.returncode == 0:
    failures.append("a two-way pair passed")
for expected in ("high <-> low", 'high/High.h:3: #include "low/Low.h"',
                 'low/deep/Reach.cpp:4: #include "high/High.h"', "1 two-way folder pair(s)"):
    if expected not in two_way.stdout:
        failures.append(f"missing from the report: {expected}\n{two_way.stdout}")
if "side" in two_way.stdout:
    failures.append(f"a one-way pair was reported:\n{two_way.stdout}")
one_way = run("one_way")
if one_way.returncode != 0 or one_way.stdout:
    failures.append(f"a tree without two-way pairs failed:\n{one_way.stdout}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
