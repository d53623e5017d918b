#!/usr/bin/env python3
"""scripts/check-links.py on small trees: a link to a missing file, picture or
heading fails with its place; links within a file, across docs/ and up to the
README, and links inside code fences or to web addresses, pass."""
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
script = os.path.join(here, "..", "..", "scripts", "check-links.py")

GOOD = {
    "README.md": "# Front\n\n## Where to read on\n\n[topic](docs/topic.md#the-goals-stand) "
                 "[web](https://example.org/x) [here](#where-to-read-on)\n"
                 "```\n[in a fence](docs/nowhere.md)\n```\n",
    "docs/topic.md": "# Topic\n\n## The goals stand\n\n![a picture](screenshots/a.png) "
                     "[back](../README.md#front) [other](other.md)\n",
    "docs/other.md": "# Other\n\n## Twice\n\n## Twice\n\n[second](#twice-1) [first](topic.md#topic)\n",
    "docs/screenshots/a.png": "",
}
BROKEN = dict(GOOD)
BROKEN["README.md"] = GOOD["README.md"] + "[gone](docs/gone.md)\n"
BROKEN["docs/topic.md"] = GOOD["docs/topic.md"] + "![lost](screenshots/b.png) [heading](other.md#thrice)\n"


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        return subprocess.run([sys.executable, script, root], capture_output=True, text=True)


failures = []
good = run(GOOD)
if good.returncode != 0 or good.stdout:
    failures.append(f"a tree without broken links failed:\n{good.stdout}")
broken = run(BROKEN)
if broken.returncode == 0:
    failures.append("broken links passed")
for expected in ("README.md:9: docs/gone.md: no such file", "docs/topic.md:6: screenshots/b.png: no such file",
                 "docs/topic.md:6: other.md#thrice: no such heading", "3 broken link(s)"):
    if expected not in broken.stdout:
        failures.append(f"missing from the report: {expected}\n{broken.stdout}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
