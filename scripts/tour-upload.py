#!/usr/bin/python3
# A new user's tour of the upload page in the real program, driven through
# its accessibility tree under Xvfb: first run on a fresh home folder and
# SQLite, log-in, a controller of the simulated demonstration network
# registered from Settings > Controllers, then Upload > Upload: the
# controller's waiting changes, its upload followed in Monitor uploads to the
# end, and the page with nothing left. Screenshots of every step go into the
# folder. scripts/setup.sh installs what it needs.
#   /usr/bin/python3 scripts/tour-upload.py [folder]   default /tmp/tour-upload
import os, re, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_common import Tour, g  # noqa: E402

tour = Tour("/tmp/tour-upload")
shot, answer, out = tour.shot, tour.answer, tour.out
app = tour.launch(drop_env=["VEXA_SIM_SCENARIO"])
with tour.running(app):
    tour.first_run()
    tour.log_in(menu="Settings")
    tour.open_page("Settings", "Controllers", "push button", "discovery")
    g.press("push button", "discovery")
    dialog = g.find("dialog", re.compile("Discovery|Search"), timeout=20)
    g.press("table cell", "VX-00B2", root=dialog, timeout=30)
    g.press("push button", "Add selected controllers", root=dialog)
    g.wait_gone(dialog, timeout=30)
    answer("Initialization", timeout=20)
    g.find("table cell", "VX-00B2", timeout=30)

    g.press("push button", "Upload")
    # The main menu's button and the submenu's share the name: the submenu's comes last.
    g.find("push button", "Upload history", timeout=15)
    g.click(g.find_all("push button", re.compile("^Upload$"))[-1])
    g.find(None, "Pending Changes", timeout=30)
    time.sleep(2)
    shot("page")
    item = g.find(None, re.compile("VX-00B2"), timeout=30)
    g.click(item)
    g.find(None, "Controller settings", timeout=30)
    shot("waiting")
    g.press("push button", re.compile("^upload$"))
    monitor = g.find("dialog", "Monitor uploads", timeout=30)
    g.find(None, re.compile("Upload finished|Failed"), root=monitor, timeout=60)
    shot("monitor-uploads")
    g.press("push button", "Close", root=monitor)
    g.wait_gone(monitor, timeout=20)
    time.sleep(2)
    shot("uploaded")
