#!/usr/bin/env python3
"""scripts/check-lookups.py over a small tree: passes on look-ups in the roots
and in comments, fails on a planted one and names it."""
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-lookups.py"
GET = "InjectorHelper::getInstance()->get<IAuthContext>();"
CLEAN = {
    "sarvik_client/app/Application.cpp": GET,
    "sarvik_client/registration/PageRegistrations.cpp": GET,
    "sarvik_client/local/LocalBackendStartup.cpp": GET,
    "client_core/injection/ModuleProviders.cpp": GET,
    "client_core/widgets/UserCard.cpp": "// no InjectorHelper::getInstance here: the host passes it\nint x;",
    "client_core/widgets/Notes.txt": GET,
    "tests/client_core/widgets/tst_UserCard.cpp": GET,
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text + "\n")
        done = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        return done.returncode, done.stdout


def main():
    failures = []
    code, out = run(CLEAN)
    if code != 0 or out:
        failures.append(f"clean tree: exit {code}, printed {out!r}")
    planted = dict(CLEAN)
    planted["client_core/maps/MapWidget.cpp"] = "int a;\nauto auth = " + GET
    planted["sarvik_client/monitor/DashboardTileHelpers.h"] = GET
    code, out = run(planted)
    expected = {"client_core/maps/MapWidget.cpp:2:", "sarvik_client/monitor/DashboardTileHelpers.h:1:"}
    named = {line.split(" ", 1)[0] for line in out.splitlines()}
    if code == 0 or named != expected:
        failures.append(f"planted tree: exit {code}, named {sorted(named)}, expected {sorted(expected)}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{2 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
