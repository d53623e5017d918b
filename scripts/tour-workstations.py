#!/usr/bin/python3
# Two workstations on one site: two processes of the real program (run side
# by side) on one SQLite file, driven through their accessibility trees under Xvfb. The first
# makes the site and opens the users page; the second logs in on the same
# file and creates a user; the first shows that user on its open page without
# a reload, and a department the first saves appears on the second's page.
# Screenshots of every step go into the folder.
#   /usr/bin/python3 scripts/tour-workstations.py [folder]   default /tmp/tour-workstations
import os, re, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_common import Tour, g  # noqa: E402

tour = Tour("/tmp/tour-workstations")
shot, out, home = tour.shot, tour.out, tour.home


def press(name, app, timeout=15):
    """The button of one program's windows, looked up afresh while a page rebuilds."""
    for _ in range(5):
        try:
            return g.click(g.find("push button", name, app=app, timeout=timeout))
        except g.GuiError:
            raise
        except Exception:
            time.sleep(1)
    return g.click(g.find("push button", name, app=app, timeout=timeout))


def log_in(app):
    g.type_text(g.find("text field", "Username", app=app, timeout=40), "keeper")
    g.type_text(g.find("password text", app=app), "First-Secret-1")
    g.click(g.find("push button", re.compile("^Login$"), app=app))
    g.find("push button", "Users", app=app, timeout=40)
    tour.answer("Accessing the manual")


def open_users_page(app):
    press("Users", app)
    press("Users and departments", app)
    tour.answer("Accessing the manual", timeout=2)
    g.find("push button", "new user", app=app, timeout=30)


first = tour.launch(args=("--multipleinstances",))
with tour.running(first):
    tour.first_run()
    log_in(first)
    open_users_page(first)
    shot("first-users-page")

    second = g.launch([os.path.join(tour.build, "bin", "porvane_client"), "--multipleinstances"],
                      env=dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config",
                               XDG_DATA_HOME=home + "/.local/share"))
    log_in(second)
    open_users_page(second)
    shot("second-users-page")

    press("new user", second)
    dialog = g.find("dialog", "New user", app=second, timeout=20)
    g.type_text(g.find("text field", "First name", root=dialog), "Bea")
    g.type_text(g.find("text field", "Last name", root=dialog), "Baker")
    g.click(g.find("push button", re.compile("^Save$"), root=dialog))
    g.wait_gone(dialog, timeout=20)
    tour.answer("Upload failed", timeout=1)
    g.find("table cell", "Bea Baker", app=second, timeout=20)
    started = time.monotonic()
    g.find("table cell", "Bea Baker", app=first, timeout=10)
    print("the first workstation shows the second's user after %.1f s" % (time.monotonic() - started))
    shot("first-shows-second-user")

    press("edit", first)
    press("add department", first)
    g.key("Return")
    g.click(g.find("push button", re.compile("^[Ss]ave$"), app=first))
    tour.answer("Upload failed", timeout=2)
    department = g.find("tree item", re.compile("^New department"), app=first, timeout=20)
    name = department.get_name()
    g.find("tree item", name, app=second, timeout=10)
    print("the second workstation shows the first's department", name)
    shot("second-shows-first-department")
