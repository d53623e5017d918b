#!/usr/bin/env python3
"""scripts/check-layers.py on small trees: folders that include each other
(also from a nested folder) fail with the pair and its evidence; one-way
includes, same-folder includes and includes of other roots pass. The same
with an include prefix, as the backend's folders include each other; and a
ground folder that includes another folder fails with the include. A ring
of more than two rooms (four, and three) fails with one include line per
step, and passes once broken; an include of another room's private part
fails, the room's own and the top level's pass; with an order, a reach to a
room listed later fails unless it is allowed, rooms on one line may reach
each other, a room that includes a top-level file the order does not list
as top fails unless it is allowed (a file of that name beside the includer
is its own, and a generated header, not at the top, is none), and an order
that misses a room, lists no room or no top-level file, or allows a gone
include fails."""
import os
import shutil
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
script = os.path.join(here, "..", "..", "scripts", "check-layers.py")


# The tree by a relative path, so that the report's summary line names no
# folder of the checkout (a clone under ".../store/" would match a name).
def run(tree, *options):
    return subprocess.run([sys.executable, script, *options, os.path.join("layers", tree)],
                          capture_output=True, text=True, cwd=here)


def expect_failure(result, what, expected, absent=()):
    if result.returncode != 1:
        failures.append(f"{what} passed:\n{result.stdout}")
    for line in expected:
        if line not in result.stdout:
            failures.append(f"missing from the report of {what}: {line}\n{result.stdout}")
    for text in absent:
        if text in result.stdout:
            failures.append(f"the report of {what} names {text}:\n{result.stdout}")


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

cycle = ["cycle: access -> devices -> users -> sessions -> access",
         'access/Access.cpp:3: #include "sarvik/backend/devices/Device.h"',
         'devices/Device.h:4: #include "sarvik/backend/users/Users.h"',
         'users/Users.h:3: #include "sarvik/backend/sessions/Session.h"',
         'sessions/private/Listener.cpp:4: #include "sarvik/backend/access/Access.h"',
         "1 cycle(s) of more than two folders"]
expect_failure(run("backend_cycle", *backend), "a ring of four rooms", cycle, absent=["<->", "store"])
ring = ["cycle: access -> devices -> users -> access",
        'access/Access.h:4: #include "sarvik/backend/devices/Device.h"',
        'devices/Device.h:3: #include "sarvik/backend/users/Users.h"',
        'users/Users.h:6: #include "sarvik/backend/access/Access.h"',
        "1 cycle(s) of more than two folders"]
expect_failure(run("backend_ring3", *backend), "a ring of three rooms", ring, absent=["<->", "store"])
with tempfile.TemporaryDirectory() as broken:
    tree = os.path.join(broken, "ring")
    shutil.copytree(os.path.join(here, "layers", "backend_ring3"), tree)
    closing = os.path.join(tree, "users", "Users.h")
    with open(closing, encoding="utf-8") as f:
        kept = [line for line in f if "access/Access.h" not in line]
    with open(closing, "w", encoding="utf-8") as f:
        f.writelines(kept)
    expect_pass(run(tree, *backend), "the ring of three rooms, broken")
expect_failure(run("backend_private", *backend), "includes of another room's private part",
               ["users -> devices/private: another folder's private part",
                'users/Users.cpp:4: #include "sarvik/backend/devices/private/Helper.h"',
                'users/private/UsersPart.cpp:2: #include "sarvik/backend/devices/deep/private/Inner.h"',
                "2 include(s) of another folder's private part"],
               absent=["Wiring.cpp", "devices/Device.cpp", "devices/deep/Part.cpp"])


def order(name):
    return ("--order", os.path.join(here, "layers", "backend_order", name))


expect_failure(run("backend_order", *backend, *order("layers.txt")), "a reach to a room listed later",
               ["sessions -> users: includes a folder listed later",
                'sessions/Session.cpp:4: #include "sarvik/backend/users/Users.h"',
                "1 include(s) of a folder listed later"],
               absent=["users -> devices", "-> store", "devices -> users"])
expect_pass(run("backend_order", *backend, *order("allowed.txt")), "an allowed reach to a room listed later")
stale_order = os.path.join(here, "layers", "backend_order", "stale.txt")
expect_failure(run("backend_order", *backend, *order("stale.txt")), "an order that no longer fits the rooms",
               [f"devices: a folder that {stale_order} does not list",
                f"monitoring: listed in {stale_order}, but no such folder",
                f'users/Users.h "sarvik/backend/store/Store.h": allowed in {stale_order}, but no such include',
                "3 problem(s) with the order"],
               absent=["sessions -> users"])


def top_order(tree, name):
    return ("--order", os.path.join(here, "layers", tree, name))


expect_failure(run("backend_top", *backend, *top_order("backend_top", "layers.txt")),
               "a room that includes the top level's wiring",
               ["users -> Runtime.h: includes a top-level file that the order does not list as top",
                'users/Users.cpp:4: #include "sarvik/backend/Runtime.h"',
                "1 include(s) of a top-level file not listed as top"],
               absent=["Logging.h", "store ->"])
expect_pass(run("backend_top", *backend, *top_order("backend_top", "allowed.txt")),
            "allowed includes of the top level's wiring")
stale_top = os.path.join(here, "layers", "backend_top", "stale.txt")
expect_failure(run("backend_top", *backend, *top_order("backend_top", "stale.txt")),
               "a top-level file listed that is not there",
               [f"Clock.h: listed as top in {stale_top}, but no such file at the top", "1 problem(s) with the order"],
               absent=["Runtime.h", "Logging.h"])
expect_failure(run("top_plain", *top_order("top_plain", "layers.txt")),
               "a folder that includes a top-level file without a prefix",
               ["high -> Wiring.h: includes a top-level file that the order does not list as top",
                'high/High.cpp:4: #include "Wiring.h"', "1 include(s) of a top-level file not listed as top"],
               absent=["low ->", "CoreLogging.h", "ui_High.h"])

twice = run("backend_order", *backend, *order("twice.txt"))
if twice.returncode != 2 or "store is listed twice" not in twice.stdout:
    failures.append(f"a room listed twice was not refused:\n{twice.stdout}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
