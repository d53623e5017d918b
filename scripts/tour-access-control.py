#!/usr/bin/python3
# A new user's tour of the access-control pages in the real program, driven
# through its accessibility tree under Xvfb: first run on a fresh home folder
# and SQLite, log-in, then Access control > Access privileges, Access map,
# Time profiles and Door profiles opened from the menu, each pictured, and the
# time profile editor opened from its page. scripts/setup.sh installs what it
# needs (scripts/gui_session.py).
#   /usr/bin/python3 scripts/tour-access-control.py [folder]   default /tmp/tour-access-control
import os, re, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_common import Tour, g, press  # noqa: E402

tour = Tour("/tmp/tour-access-control")
shot, answer, out = tour.shot, tour.answer, tour.out

app = tour.launch()
with tour.running(app):
    tour.first_run()
    tour.log_in(menu="Access control")

    tour.open_page("Access control", "Access privileges", "table", "Access privileges")
    shot("access-privileges")
    # A new site has no privileges: the map says what to set up first.
    tour.open_page("Access control", "Access map", shown=re.compile("No privileges are defined"))
    shot("access-map")
    tour.open_page("Access control", "Time profiles", "list")
    shot("time-profiles")
    press(re.compile("^[Nn]ew$"))
    dialog = g.find("dialog", timeout=20)
    shot("time-profile-editor")
    press("Cancel", root=dialog)
    g.wait_gone(dialog)
    tour.open_page("Access control", "Door profiles", "page tab list")
    time.sleep(2)
    shot("door-profiles")
