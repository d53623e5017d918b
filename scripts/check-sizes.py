#!/usr/bin/env python3
"""A big class keeps its face and moves its parts beside it into private/:
no tracked C++ source grows past LIMIT lines unless it is listed below with
its reason, and a listed file grows no further than the line count listed
with it. Prints every file over the limit that is not listed, every listed
file that grew past its count, every listed file that is no longer over the
limit, and every listed file whose count is higher than the base's list
gives it (so the list only shrinks), and fails if there is any.
    scripts/check-sizes.py [ROOT]   (ROOT: a git work tree, default this one)
The base is the list of scripts/check-sizes.py where HEAD left main (the
branch's start), or on main HEAD's first parent; without either no count is
compared."""
import ast
import pathlib
import subprocess
import sys

LIMIT = 900
# Files allowed over the limit, each with the most lines it may have and its reason.
ALLOWED = {
    # Faces whose parts are in private/ beside them.
    "client_core/entitymanager/EntityManager.cpp": (1222, "the in-memory entity service's face: its 89 overrides of the entity-service interface, more than half of them refusals or no-ops, and the loading and linking that announce what changed in its store and relation index"),
    # Sources that wait to be split into a face and its parts.
    "client_core/maps/MapWidget.cpp": (986, "the map's scene, its objects, drag and drop and editing; waits to be split"),
    "client_core/models/EntityModel.cpp": (949, "the entity model's rows, columns, editing and drag and drop; waits to be split"),
    "sarvik_client/users/CardListPageBase.cpp": (995, "the card lists' shared page: columns, filters, actions and export; waits to be split"),
    "sarvik_client/users/PublishCardDialogBase.cpp": (911, "the publish card dialog's template over its generated form; waits to be split"),
    "sarvik_client/settings/controllereditor/DoorSettingsStage.cpp": (1067, "every door setting of a controller in one stage; waits to be split"),
    "platform/tools/vexagen/ModelGenerator.cpp": (1002, "the code generator's writers of the entity library, one per kind of generated code"),
    # Tables.
    "client_core/serialization/enums/EnumJson.cpp": (1170, "one text table per service enumeration, a flat list"),
    # Tests: the cases of one screen or service, grouped by behaviour.
    "tests/client_core/dialogs/tst_ActivityCodeDialog.cpp": (1010, "the cases of one dialog, grouped by behaviour"),
    "tests/client_core/maps/tst_MapObjects.cpp": (1102, "the cases of one screen, grouped by behaviour"),
    "tests/client_core/ui/tst_ComponentLifecycle.cpp": (996, "the cases of one lifecycle for four kinds of screen, grouped by behaviour"),
    "tests/client_core/pages/tst_VisitorsTab.cpp": (1059, "the cases of one screen, grouped by behaviour"),
    "tests/client_core/worktime/tst_WorkShiftTabProof.cpp": (1183, "the cases of one screen, grouped by behaviour"),
    "tests/platform/vexa_backend/attendance/tst_BackendAutomatedReports.cpp": (940, "the cases of one service, grouped by behaviour"),
    "tests/platform/vexa_backend/attendance/tst_BackendWorktimeReports.cpp": (979, "the cases of one service, grouped by behaviour"),
    "tests/platform/vexa_backend/controllers/tst_BackendControllers.cpp": (919, "the cases of one service, grouped by behaviour"),
    "tests/platform/vexa_backend/sheets/tst_BackendUserSpreadsheet.cpp": (1050, "the cases of one service, grouped by behaviour"),
    "tests/sarvik_client/accesscontrol/tst_InterlockPage.cpp": (951, "the cases of one screen, grouped by behaviour"),
    "tests/sarvik_client/accesscontrol/tst_ProfileEditors.cpp": (1314, "the cases of one screen, grouped by behaviour"),
    "tests/sarvik_client/attendance/tst_BuiltInReportsProof.cpp": (1007, "the cases of one screen, grouped by behaviour"),
    "tests/sarvik_client/mainwindow/tst_MainWindow.cpp": (919, "the cases of one window, grouped by behaviour"),
    "tests/sarvik_client/monitor/tst_EventListPage.cpp": (1026, "the cases of one screen, grouped by behaviour"),
    "tests/sarvik_client/settings/tst_ControllersPage.cpp": (1069, "the cases of one screen, grouped by behaviour"),
    "tests/sarvik_client/settings/tst_DoorStages.cpp": (953, "the cases of one screen, grouped by behaviour"),
    "tests/sarvik_client/users/tst_CardListPage.cpp": (1165, "the cases of one screen, grouped by behaviour"),
    "tests/sarvik_client/users/tst_UsersAndDepartmentsPage.cpp": (978, "the cases of one screen, grouped by behaviour"),
}


def tracked_sources(root):
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z", "--", "*.cpp", "*.h"],
                            capture_output=True, text=True, check=True).stdout
    return sorted(name for name in listed.split("\0") if name)


def git(root, *arguments):
    done = subprocess.run(["git", "-C", str(root), *arguments], capture_output=True, text=True)
    return done.stdout.strip() if done.returncode == 0 else None


def base_allowed(root):
    """The base's revision and its list, or (None, {}) when there is none."""
    head = git(root, "rev-parse", "HEAD")
    base = git(root, "merge-base", "HEAD", "main")
    if base is None or base == head:
        base = git(root, "rev-parse", "--verify", "-q", "HEAD^1")
    text = git(root, "show", f"{base}:scripts/check-sizes.py") if base else None
    if text is None:
        return None, {}
    for node in ast.parse(text).body:
        if isinstance(node, ast.Assign) and any(getattr(t, "id", None) == "ALLOWED" for t in node.targets):
            return base, ast.literal_eval(node.value)
    return base, {}


def line_count(path):
    with open(path, "rb") as f:
        return sum(1 for _ in f)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    sizes = {name: line_count(root / name) for name in tracked_sources(root) if (root / name).is_file()}
    over = [(name, lines) for name, lines in sizes.items() if lines > LIMIT and name not in ALLOWED]
    grown = [(name, sizes[name]) for name in sorted(ALLOWED) if sizes.get(name, 0) > ALLOWED[name][0]]
    stale = [name for name in sorted(ALLOWED) if sizes.get(name, 0) <= LIMIT]
    base, before = base_allowed(root)
    if base is None:
        print("check-sizes: no base list to compare the counts with (no main, no parent commit)", file=sys.stderr)
    raised = [(name, before[name][0]) for name in sorted(ALLOWED)
              if name in before and ALLOWED[name][0] > before[name][0]]
    for name, lines in over:
        print(f"{name}: {lines} lines")
    for name, lines in grown:
        print(f"{name}: {lines} lines, listed with {ALLOWED[name][0]}")
    for name in stale:
        state = f"{sizes[name]} lines" if name in sizes else "not tracked"
        print(f"{name}: listed, but {state}")
    for name, count in raised:
        print(f"{name}: listed with {ALLOWED[name][0]} lines, {count} at {base[:12]}")
    if over:
        print(f"check-sizes: {len(over)} file(s) over {LIMIT} lines; move the parts of the class into "
              "collaborators in private/ beside it, or list the file with its reason", file=sys.stderr)
    if grown:
        print(f"check-sizes: {len(grown)} listed file(s) grew past the lines listed with them; move parts of the "
              "class into collaborators in private/ beside it", file=sys.stderr)
    if stale:
        print(f"check-sizes: {len(stale)} listed file(s) no longer over {LIMIT} lines; take them off the list",
              file=sys.stderr)
    if raised:
        print(f"check-sizes: {len(raised)} listed file(s) allowed more lines than at {base[:12]}; move parts of the "
              "class into collaborators in private/ beside it instead", file=sys.stderr)
    return 1 if over or grown or stale or raised else 0


if __name__ == "__main__":
    sys.exit(main())
