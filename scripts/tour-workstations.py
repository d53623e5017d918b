#!/usr/bin/python3
# Two workstations on one site: two processes of the real program (run side
# by side) on one SQLite file, driven through their accessibility trees under Xvfb. The first
# makes the site and opens the users page; the second logs in on the same
# file and creates a user; the first shows that user on its open page without
# a reload, and a user the first creates appears on the second's page; the
# SMTP settings the first edits open read-only on the second.
# Screenshots of every step go into the folder. scripts/setup.sh installs
# what it needs.
#   /usr/bin/python3 scripts/tour-workstations.py [folder]   default /tmp/tour-workstations
import os, re, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_common import Tour, g  # noqa: E402

tour = Tour("/tmp/tour-workstations")
shot, out, home = tour.shot, tour.out, tour.home


def press(name, app, timeout=15):
    """The button of one program's windows, looked up afresh while a page rebuilds."""
    return g.press("push button", name, program=app, timeout=timeout)


def log_in(app):
    g.type_text(g.find("text field", "Username", program=app, timeout=40), "keeper")
    g.type_text(g.find("password text", program=app), "First-Secret-1")
    g.press("push button", re.compile("^Login$"), program=app)
    g.find("push button", "Users", program=app, timeout=40)
    tour.answer("Accessing the manual")


def open_users_page(app):
    tour.open_page("Users", "Users and departments", "push button", "new user", program=app)


def create_user(app, first_name, last_name):
    """A user made through the user dialog of one program."""
    press("new user", app)
    dialog = g.find("dialog", "New user", program=app, timeout=20)
    g.type_text(g.find("text field", "First name", root=dialog), first_name)
    g.type_text(g.find("text field", "Last name", root=dialog), last_name)
    g.press("push button", re.compile("^Save$"), root=dialog)
    g.wait_gone(dialog, timeout=20)
    tour.answer("Upload failed", timeout=1)


first = tour.launch(args=("--multipleinstances",))
with tour.running(first):
    tour.first_run()
    log_in(first)
    open_users_page(first)
    shot("first-users-page")

    second = tour.launch(args=("--multipleinstances",))
    log_in(second)
    open_users_page(second)
    shot("second-users-page")

    create_user(second, "Bea", "Baker")
    g.find("table cell", "Bea Baker", program=second, timeout=20)
    started = time.monotonic()
    g.find("table cell", "Bea Baker", program=first, timeout=10)
    print("the first workstation shows the second's user %.1f s after the second does" % (time.monotonic() - started))
    shot("first-shows-second-user")

    create_user(first, "Cy", "Carter")
    started = time.monotonic()
    g.find("table cell", "Cy Carter", program=second, timeout=10)
    print("the second workstation shows the first's user after %.1f s" % (time.monotonic() - started))
    shot("second-shows-first-user")

    # The SMTP settings: the first holds their editing lock while its dialog
    # is open; the second's dialog opens read-only, naming who edits them.
    def open_smtp(app):
        tour.open_page("Settings", "System settings", "push button", re.compile("^SMTP settings$", re.I),
                       program=app)
        press(re.compile("^SMTP settings$", re.I), app)
        return g.find("dialog", "SMTP settings", program=app, timeout=30)

    first_dialog = open_smtp(first)
    shot("first-edits-smtp")
    open_smtp(second)
    box = g.find("alert", "Read-only mode", program=second, timeout=20)
    g.find(None, re.compile("keeper"), root=box, timeout=5)
    print("the second workstation's SMTP settings are read-only while the first edits them")
    shot("second-smtp-read-only")
    g.press("push button", "OK", root=box)
