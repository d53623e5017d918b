#!/usr/bin/python3
# A new user's tour of the monitor screens in the real program, driven
# through its accessibility tree under Xvfb: the demonstration installation
# (--demo) on a fresh home folder, log-in onto the dashboard, the dashboard's
# configuration dialog, Monitor > Monitoring with the simulated traffic coming
# in, the alert counter once porvane_sim has forced a door open, and
# Monitor > Doors and maps and Monitor > Event list with the demonstration's
# stored events, each pictured. scripts/setup.sh installs what it needs.
#   /usr/bin/python3 scripts/tour-monitor.py [folder]   default /tmp/tour-monitor
import os, re, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_common import GuiError, Tour, g, press  # noqa: E402

tour = Tour("/tmp/tour-monitor")
shot, answer, out = tour.shot, tour.answer, tour.out

app = tour.launch(drop_env=["VEXA_SIM_SCENARIO"], args=["--demo"])
with tour.running(app):
    tour.log_in(menu="Monitor")
    g.find(None, re.compile("First steps"), timeout=30)
    time.sleep(2)
    shot("dashboard")
    press(re.compile("configure dashboard", re.I))
    dialog = g.find("dialog", re.compile("Dashboard configuration"), timeout=20)
    time.sleep(1)
    shot("dashboard-configuration")
    press("Cancel", root=dialog)
    g.wait_gone(dialog, timeout=20)

    tour.open_page("Monitor", "Monitoring", "table")
    time.sleep(20)  # the demonstration's traffic: card reads and doors
    if app.popen.poll() is not None:
        raise GuiError("the program ended")
    shot("monitoring")

    # A door forced open through porvane_sim: the counter shows in the
    # window's top right corner while the alert is open.
    door = re.search(r"^door (\d+) ", tour.sim("list"), re.M).group(1)
    print(tour.sim("door", door, "forced"))
    g.find(None, re.compile("forced open", re.I), timeout=30)
    time.sleep(2)
    shot("monitoring-alert")
    if app.popen.poll() is not None:
        raise GuiError("the program ended")

    # Monitor > Doors and maps: the door list with the demonstration's doors.
    tour.open_page("Monitor", "Doors and maps", shown=re.compile("Door list"))
    time.sleep(3)
    shot("doors-and-maps")
    if app.popen.poll() is not None:
        raise GuiError("the program ended")
    # Monitor > Event list: the traffic stored so far, refreshed once.
    tour.open_page("Monitor", "Event list", shown=re.compile("Events"))
    time.sleep(3)
    press(re.compile("^refresh$", re.I))
    time.sleep(3)
    shot("event-list")
    if app.popen.poll() is not None:
        raise GuiError("the program ended")
