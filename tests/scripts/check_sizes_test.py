#!/usr/bin/env python3
"""scripts/check-sizes.py over a small git tree: passes on files at the limit,
on listed big files at or below their listed size and on untracked ones; fails
on a planted big file, on a listed file that grew past its listed size and on
a listed file that shrank below the limit, and names them."""
import importlib.util
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-sizes.py"


def allowed():
    spec = importlib.util.spec_from_file_location("check_sizes", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.ALLOWED, module.LIMIT


def lines(count):
    return "".join(f"int line{n};\n" for n in range(count))


def run(tracked, untracked=None):
    with tempfile.TemporaryDirectory() as root:
        subprocess.run(["git", "init", "-q", root], check=True)
        for name, text in {**tracked, **(untracked or {})}.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        subprocess.run(["git", "-C", root, "add", "--", *tracked], check=True)
        done = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        return done.returncode, {line.split(":", 1)[0] for line in done.stdout.splitlines()}


def main():
    listed, limit = allowed()
    big = min(listed)
    held = listed[big][0]
    clean = {name: lines(limit + 1) for name in listed}
    clean.update({
        big: lines(held),
        "client_core/calendar/AssignmentManager.cpp": lines(limit),
        "client_core/calendar/AssignmentManager.h": lines(120),
        "docs/notes.md": lines(2000),
    })
    cases = [
        ("clean tree", clean, {"build/moc_Big.cpp": lines(5000)}, 0, set()),
        ("planted source", {**clean, "client_core/calendar/private/Big.cpp": lines(limit + 1),
                            "sarvik_client/users/Big.h": lines(1200)}, None, 1,
         {"client_core/calendar/private/Big.cpp", "sarvik_client/users/Big.h"}),
        ("listed file grew", {**clean, big: lines(held + 1)}, None, 1, {big}),
        ("listed file shrank below the limit", {**clean, big: lines(limit)}, None, 1, {big}),
        ("listed file gone", {name: text for name, text in clean.items() if name != big}, None, 1, {big}),
    ]
    failures = []
    for title, tracked, untracked, want_code, want_named in cases:
        code, named = run(tracked, untracked)
        if (code != 0) != (want_code != 0) or named != want_named:
            failures.append(f"{title}: exit {code}, named {sorted(named)}, expected {sorted(want_named)}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(cases) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
