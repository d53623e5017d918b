#!/usr/bin/python3
# A new user's tour of the controllers page in the real program, driven
# through its accessibility tree under Xvfb: first run on a fresh home folder
# and SQLite, log-in, Settings > Controllers, a discovery of the simulated
# demonstration network that registers what it found, then the controller
# datasheet of one of them with its relay switched on, and the controller
# editor opened on it and walked stage by stage. Screenshots of
# every step go into the folder. scripts/setup.sh installs what it
# needs.
#   /usr/bin/python3 scripts/tour-controllers.py [folder]   default /tmp/tour-controllers
import os, re, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_common import Tour, g  # noqa: E402

tour = Tour("/tmp/tour-controllers")
shot, answer, out = tour.shot, tour.answer, tour.out
app = tour.launch(drop_env=["VEXA_SIM_SCENARIO"])
with tour.running(app):
    tour.first_run()
    tour.log_in(menu="Settings")
    tour.open_page("Settings", "Controllers", "push button", "discovery")
    shot("page-empty")

    g.press("push button", "discovery")
    dialog = g.find("dialog", re.compile("Discovery|Search"), timeout=20)
    g.find("table cell", "SD-00C3", root=dialog, timeout=30)
    shot("discovery")
    # A row's selection is its tick.
    g.press("table cell", "VX-00B2", root=dialog)
    shot("ticked")
    g.press("push button", "Add selected controllers", root=dialog)
    g.wait_gone(dialog, timeout=30)
    answer("Initialization", timeout=20)
    g.find("table cell", "VX-00B2", timeout=30)
    shot("registered")

    g.press("table cell", "VX-00B2")
    g.press("push button", "controller datasheet")
    sheet = g.find(None, re.compile(r" - Controller datasheet$"), timeout=30)
    g.find("push button", "Activate", root=sheet, timeout=30)
    shot("controller-datasheet")
    g.press("push button", "Activate", root=sheet)
    time.sleep(1.5)
    shot("controller-datasheet-relay-on")
    g.close_window(sheet)

    g.press("table cell", "VX-00B2")
    g.press("push button", "edit")
    editor = g.find("dialog", "Edit controller", timeout=30)
    g.find("push button", "Next", root=editor, timeout=30)
    shot("editor-controller")
    for stage in range(8):
        buttons = g.find_all("push button", "Next", root=editor)
        if not buttons:
            break
        g.click(buttons[0])
        time.sleep(0.5)
        shot("editor-stage-%d" % (stage + 2))
    g.press("push button", "Cancel", root=editor)
    answer(re.compile("Discard|Cancel|changes"), "Yes", timeout=3)
