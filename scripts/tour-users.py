#!/usr/bin/python3
# A new user's tour of the users and departments page in the real program,
# driven through its accessibility tree under Xvfb: first run on a fresh home
# folder and SQLite, log-in, the page opened from the Users menu, a user
# created through the user dialog and found in the database, a department
# added in the editor and saved, and the user's datasheet opened. Screenshots
# of every step go into the folder.
# scripts/setup.sh installs what it needs.
#   /usr/bin/python3 scripts/tour-users.py [folder]   default /tmp/tour-users
import os, re, sqlite3, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_common import GuiError, Tour, g, press  # noqa: E402

tour = Tour("/tmp/tour-users")
shot, answer, out, home = tour.shot, tour.answer, tour.out, tour.home


def stored(query):
    db = sqlite3.connect(home + "/site.db3", timeout=10)
    try:
        return db.execute(query).fetchall()
    finally:
        db.close()


def wait_stored(query, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        rows = stored(query)
        if rows:
            return rows
        time.sleep(0.3)
    raise GuiError("not stored: " + query)


app = tour.launch()
with tour.running(app):
    tour.first_run()
    tour.log_in(menu="Users")
    tour.open_page("Users", "Users and departments", "push button", "new user")
    shot("page")

    press("new user")
    dialog = g.find("dialog", "New user", timeout=20)
    g.type_text(g.find("text field", "First name", root=dialog), "Ann")
    g.type_text(g.find("text field", "Last name", root=dialog), "Archer")
    shot("new-user")
    g.press("push button", re.compile("^Save$"), root=dialog)
    g.wait_gone(dialog, timeout=20)
    answer("Upload failed", timeout=1)
    print("stored user:", wait_stored("select display_name, user_id from e_user where display_name = 'Ann Archer'"))
    g.find("table cell", "Ann Archer", timeout=20)
    shot("user-listed")

    g.press("push button", re.compile("^edit$"))
    g.press("push button", "add department", timeout=15)
    g.key("Return")
    shot("department-added")
    g.press("push button", re.compile("^[Ss]ave$"))
    answer("Upload failed", timeout=2)
    print("stored department:", wait_stored("select name from e_department"))
    shot("saved")

    g.press("table cell", "Ann Archer", timeout=20)
    g.press("push button", "user datasheet")
    sheet = g.find(None, re.compile(r" - User datasheet$"), timeout=30)
    g.find("label", "Ann", root=sheet, timeout=30)
    shot("user-datasheet")
    g.close_window(sheet)
