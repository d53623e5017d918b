#!/usr/bin/env python3
"""scripts/check-lookups.py over a small tree: passes on look-ups in the roots,
question handlers in tests/support and either in comments, fails on planted
ones and names them."""
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-lookups.py"
GET = "InjectorHelper::getInstance()->get<IAuthContext>();"
ANSWER = "ModalMessageBox::setHandler([](const auto&) { return QMessageBox::Ok; });"
CLEAN = {
    "sarvik_client/app/Application.cpp": GET,
    "sarvik_client/registration/PageRegistrations.cpp": GET,
    "sarvik_client/local/LocalBackendStartup.cpp": GET,
    "client_core/injection/ModuleProviders.cpp": GET,
    "client_core/widgets/UserCard.cpp": "// no InjectorHelper::getInstance here: the host passes it\nint x;",
    "client_core/widgets/Notes.txt": GET,
    "tests/client_core/widgets/tst_UserCard.cpp": GET,
    "tests/support/MessageBoxAnswers.h": ANSWER + "\nAsyncMessageBox::setHandler({});",
    "tests/support/ManualAnswers.h": "MainWindow::setManualQuestion(question);",
    "tests/client_core/pages/tst_Page.cpp": "// not ModalMessageBox::setHandler: fixtures::MessageBoxAnswers\nint x;",
    "client_core/text/ModalMessageBox.cpp": "ModalMessageBox::Handler ModalMessageBox::setHandler(Handler handler)",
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
    planted["tests/sarvik_client/users/tst_Users.cpp"] = "int a;\n    client::" + ANSWER
    planted["tests/sarvik_client/users/UsersFixture.h"] = "sarvik::client::AsyncMessageBox::setHandler({});"
    planted["tests/sarvik_client/app/tst_End.cpp"] = "\n\nsarvik::client::MainWindow::setManualQuestion({});"
    planted["benchmarks/sarvik_client/tools/Case.cpp"] = ANSWER
    code, out = run(planted)
    expected = {"client_core/maps/MapWidget.cpp:2:", "sarvik_client/monitor/DashboardTileHelpers.h:1:",
                "tests/sarvik_client/users/tst_Users.cpp:2:", "tests/sarvik_client/users/UsersFixture.h:1:",
                "tests/sarvik_client/app/tst_End.cpp:3:", "benchmarks/sarvik_client/tools/Case.cpp:1:"}
    named = {line.split(" ", 1)[0] for line in out.splitlines()}
    if code == 0 or named != expected:
        failures.append(f"planted tree: exit {code}, named {sorted(named)}, expected {sorted(expected)}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{2 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
