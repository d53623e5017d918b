#!/usr/bin/env python3
"""scripts/check-layers.py on small trees: folders that include each other
(also from a nested folder) fail with the pair and its evidence; one-way
includes, same-folder includes and includes of other roots pass. The same
with an include prefix, as the backend's folders include each other; and a
ground folder that includes another folder fails with the include."""
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
script = os.path.join(here, "..", "..", "scripts", "check-layers.py")


def run(tree, *options):
    return subprocess.run([sys.executable, script, *options, os.path.join(here, "layers", tree)],
                          capture_output=True, text=True)


def expect_failure(result, what, expected):
    if result.returncode != 1:
        failures.append(f"{what} passed:\n{result.stdout}")
    for line in expected:
        if line not in result.stdout:
            failures.append(f"missing from the report of {what}: {line}\n{result.stdout}")


def expect_pass(result, what):
    if result.returncode != 0 or result.stdout:
        failures.append(f"{what} failed:\n{result.stdout}")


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

backend = ("--include-prefix", "sarvik/backend")
expect_failure(run("backend_two_way", *backend), "a two-way pair of the backend's rooms",
               ["devices <-> users", 'devices/private/Helper.cpp:4: #include "sarvik/backend/users/Users.h"',
                'users/Users.h:4: #include "sarvik/backend/devices/Device.h"', "1 two-way folder pair(s)"])
# The ground reaches up only one way: no pair, but the ground rule fails.
expect_pass(run("backend_ground", *backend), "a one-way reach from the store without a ground")
expect_failure(run("backend_ground", *backend, "--ground", "store"), "the store including another room",
               ["store -> users: the ground includes another folder",
                'store/Store.cpp:5: #include "sarvik/backend/users/Users.h"', "1 reach(es) from the ground"])
expect_pass(run("backend_ground", *backend, "--ground", "sessions"), "a ground that includes no other folder")
unknown = run("backend_ground", *backend, "--ground", "nowhere")
if unknown.returncode != 2 or "no such folder" not in unknown.stdout:
    failures.append(f"an unknown ground folder was not refused:\n{unknown.stdout}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
