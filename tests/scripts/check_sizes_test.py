#!/usr/bin/env python3
"""scripts/check-sizes.py over a small git tree: passes on files at the limit,
on listed big files at or below their listed size and on untracked ones; fails
on a planted big file, on a listed file that grew past its listed size, on
a listed file that shrank below the limit and on a listed file whose count is
higher than in the base's list (a branch's start, or on main the last
commit's parent), and names them; without a base it says that it compared
no counts."""
import importlib.util
import pathlib
import re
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


def write(root, files):
    for name, text in files.items():
        path = pathlib.Path(root, name)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


# With a base (the list's text), the base is committed on main, then the
# tracked files with the list as it is on top of it: on main, or on a branch
# of their own followed by one more commit there, so that only the branch's
# start holds the base.
def run(tracked, untracked=None, base=None, branch=False):
    with tempfile.TemporaryDirectory() as root:
        git = ["git", "-C", root, "-c", "user.name=Test", "-c", "user.email=test@localhost"]
        subprocess.run(["git", "init", "-q", root], check=True)
        subprocess.run([*git, "checkout", "-q", "-b", "main"], check=True)
        if base is not None:
            write(root, {"scripts/check-sizes.py": base})
            subprocess.run([*git, "add", "--", "scripts/check-sizes.py"], check=True)
            subprocess.run([*git, "commit", "-q", "-m", "base"], check=True)
            if branch:
                subprocess.run([*git, "checkout", "-q", "-b", "topic"], check=True)
        write(root, {**tracked, **(untracked or {})})
        subprocess.run([*git, "add", "--", *tracked], check=True)
        if base is not None:
            write(root, {"scripts/check-sizes.py": SCRIPT.read_text()})
            subprocess.run([*git, "commit", "-q", "-a", "-m", "change"], check=True)
        if branch:
            subprocess.run([*git, "commit", "-q", "--allow-empty", "-m", "more"], check=True)
        done = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        named = {line.split(":", 1)[0] for line in done.stdout.splitlines()}
        return done.returncode, named, "no base list" in done.stderr


# The list as it is, with the file's count lowered by one.
def list_lowered(name):
    text = SCRIPT.read_text()
    listed = re.compile(r'("' + re.escape(name) + r'": \()(\d+)')
    lowered = listed.sub(lambda m: m.group(1) + str(int(m.group(2)) - 1), text, count=1)
    assert lowered != text, name
    return lowered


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
        ("base with the same list", clean, None, 0, set(), {"base": SCRIPT.read_text(), "branch": True}),
        ("count raised on a branch", clean, None, 1, {big}, {"base": list_lowered(big), "branch": True}),
        ("count raised by main's last commit", clean, None, 1, {big}, {"base": list_lowered(big)}),
    ]
    failures = []
    for title, tracked, untracked, want_code, want_named, *history in cases:
        code, named, unbased = run(tracked, untracked, **(history[0] if history else {}))
        if (code != 0) != (want_code != 0) or named != want_named:
            failures.append(f"{title}: exit {code}, named {sorted(named)}, expected {sorted(want_named)}")
        if unbased != (not history):
            failures.append(f"{title}: " + ("said" if unbased else "did not say") + " that it has no base list")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(cases) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
