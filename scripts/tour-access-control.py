#!/usr/bin/python3
# A new user's tour of the access-control pages in the real program, driven
# through its accessibility tree under Xvfb: first run on a fresh home folder
# and SQLite, log-in, then Access control > Access privileges, Access map,
# Time profiles and Door profiles opened from the menu, each pictured, and the
# time profile editor opened from its page. Needs the packages that
# ../shared/tools/gui/README.md lists.
#   /usr/bin/python3 scripts/tour-access-control.py [folder]   default /tmp/tour-access-control
import os, re, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_common import Tour, g, press  # noqa: E402

tour = Tour("/tmp/tour-access-control")
shot, answer, out = tour.shot, tour.answer, tour.out


def settled(role, name=None, timeout=30):
    """Finds the widget once the page has stopped rebuilding it."""
    for _ in range(5):
        try:
            return g.find(role, name, timeout=timeout) if name else g.find(role, timeout=timeout)
        except g.GuiError:
            raise
        except Exception:  # the tree changed under the search
            time.sleep(1)
    return g.find(role, name, timeout=timeout) if name else g.find(role, timeout=timeout)


app = tour.launch()
with tour.running(app):
    tour.first_run()
    tour.log_in(menu="Access control")

    tour.open_page("Access control", "Access privileges")
    settled("table", "Access privileges")
    shot("access-privileges")
    tour.open_page("Access control", "Access map")
    # A new site has no privileges: the map says what to set up first.
    settled(None, re.compile("No privileges are defined"))
    shot("access-map")
    tour.open_page("Access control", "Time profiles")
    settled("list")
    shot("time-profiles")
    g.click(g.find("push button", re.compile("^[Nn]ew$"), timeout=15))
    dialog = g.find("dialog", timeout=20)
    shot("time-profile-editor")
    g.click(g.find("push button", "Cancel", root=dialog))
    g.wait_gone(dialog)
    tour.open_page("Access control", "Door profiles")
    settled("page tab list")
    time.sleep(2)
    shot("door-profiles")
