#!/usr/bin/python3
# A new user's tour of the advanced door functions in the real program,
# driven through its accessibility tree under Xvfb: first run on a fresh home
# folder and SQLite, log-in, a controller of the simulated demonstration
# network registered from Settings > Controllers, then Access control >
# Interlock (the controller's doors, an area of two doors saved), Access
# control > Anti-passback and Door profiles > Doors > "Managers", each
# pictured. scripts/setup.sh installs what it needs.
#   /usr/bin/python3 scripts/tour-advanced.py [folder]   default /tmp/tour-advanced
import os, re, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_common import Tour, g, press  # noqa: E402

tour = Tour("/tmp/tour-advanced")
shot, answer, out = tour.shot, tour.answer, tour.out


app = tour.launch(drop_env=["VEXA_SIM_SCENARIO"])
with tour.running(app):
    tour.first_run()
    tour.log_in(menu="Settings")
    tour.open_page("Settings", "Controllers", "push button", "discovery")
    press("discovery")
    dialog = g.find("dialog", re.compile("Discovery|Search"), timeout=20)
    g.press("table cell", "VX-00B2", root=dialog, timeout=30)
    press("Add selected controllers", root=dialog)
    g.wait_gone(dialog, timeout=30)
    answer("Initialization", timeout=20)
    g.find("table cell", "VX-00B2", timeout=30)

    controller = tour.open_page("Access control", "Interlock", shown=re.compile("VX-00B2"))
    time.sleep(2)
    shot("interlock")
    g.click(controller)
    # The editor bar's "edit", not the areas bar's button of the same name.
    g.click(next(b for b in g.find_all("push button", re.compile("^edit$")) if "enabled" in g.states(b)))
    areas = g.find("tree", "Interlock areas", timeout=20)
    time.sleep(1)
    press(re.compile("^new$"), root=areas.get_parent())
    area = g.find("dialog", timeout=20)
    boxes = g.find_all("check box", root=area)
    for box in boxes[:2]:
        g.click(box)
    shot("interlock-area")
    press("OK", root=area)
    g.wait_gone(area, timeout=20)
    press(re.compile("^save$", re.I))
    time.sleep(3)
    shot("interlock-saved")

    tour.open_page("Access control", "Anti-passback", shown=re.compile("VX-00B2"))
    time.sleep(2)
    shot("anti-passback")

    tour.open_page("Access control", "Door profiles", "page tab", "Doors")
    g.press("page tab", "Doors")
    g.press("table cell", "VX-00B2 - Door 1", timeout=20)
    press("managers")
    managers = g.find("dialog", timeout=20)
    time.sleep(1)
    shot("managers")
    press("Cancel", root=managers)
    g.wait_gone(managers, timeout=20)
