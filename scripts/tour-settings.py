#!/usr/bin/python3
# A new user's tour of the system settings in the real program, driven
# through its accessibility tree under Xvfb: the demonstration installation
# (--demo) on a fresh home folder, log-in, Settings > System settings with its
# three tabs, the controller password dialog sending "No password" to the
# active, initialised devices (none in the demonstration), the time synchronisation dialog, Settings >
# Database, and Settings > Operators with its three tabs and the new operator editor, each pictured. scripts/setup.sh installs what it needs.
#   /usr/bin/python3 scripts/tour-settings.py [folder]   default /tmp/tour-settings
import os, re, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_common import GuiError, Tour, g, press  # noqa: E402

tour = Tour("/tmp/tour-settings")
shot, answer, out = tour.shot, tour.answer, tour.out


def alive():
    if app.popen.poll() is not None:
        raise GuiError("the program ended")


app = tour.launch(drop_env=["VEXA_SIM_SCENARIO"], args=["--demo"])
with tour.running(app):
    tour.log_in(menu="Settings")
    tour.open_page("Settings", "System settings", "page tab", "System defaults")
    g.find(None, re.compile("Listening sockets"), timeout=30)
    time.sleep(2)
    shot("system-defaults")
    for tab in ("Controller settings", "Folder settings"):
        g.press("page tab", tab)
        time.sleep(2)
        shot(tab.lower().replace(" ", "-"))
    alive()

    press(re.compile("^controller password$", re.I))
    dialog = g.find("dialog", "Password synchronization", timeout=30)
    g.press("radio button", "No password", root=dialog)
    press("Save and upload", root=dialog)
    answer("Settings updated", timeout=20)
    # The demonstration's controllers are not initialised, so the list is empty.
    time.sleep(1)
    shot("controller-password")
    press("Close", root=dialog)
    g.wait_gone(dialog, timeout=20)
    alive()

    press(re.compile("^sync time$", re.I))
    dialog = g.find("dialog", "Time synchronization", timeout=30)
    time.sleep(2)
    shot("time-synchronization")
    press("Close", root=dialog)
    g.wait_gone(dialog, timeout=20)
    alive()

    tour.open_page("Settings", "Database", shown=re.compile("Database connection"))
    time.sleep(2)
    shot("database")
    alive()

    tour.open_page("Settings", "Operators", "page tab", "Operator groups")
    time.sleep(2)
    shot("operator-groups")
    for tab in ("Operators", "Worktime"):
        g.press("page tab", tab)
        time.sleep(2)
        shot("operators-" + tab.lower())
    g.press("page tab", "Operators")
    press(re.compile("^new$", re.I))
    dialog = g.find("dialog", "New operator", timeout=30)
    time.sleep(1)
    shot("operator-editor")
    press("Cancel", root=dialog)
    g.wait_gone(dialog, timeout=20)
    alive()
