#!/usr/bin/python3
# A new user's tour of the cards in the real program, driven through its
# accessibility tree under Xvfb: first run on a fresh home folder and SQLite,
# log-in, a user created with a typed card number, the card found on Users >
# Card list and in the database, and the card query opened from the list.
# Screenshots of every step go into the folder.
# scripts/setup.sh installs what it needs.
#   /usr/bin/python3 scripts/tour-cards.py [folder]   default /tmp/tour-cards
import os, re, sqlite3, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_common import GuiError, Tour, g, press  # noqa: E402

tour = Tour("/tmp/tour-cards")
shot, answer, out, home = tour.shot, tour.answer, tour.out, tour.home
NUMBER = "4711"


def wait_stored(query, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        db = sqlite3.connect(home + "/site.db3", timeout=10)
        try:
            rows = db.execute(query).fetchall()
        finally:
            db.close()
        if rows:
            return rows
        time.sleep(0.3)
    raise GuiError("not stored: " + query)


def type_card(root):
    g.press("radio button", "Manually or with USB reader", root=root, timeout=15)
    g.type_text(g.find("text field", "Card number", root=root), NUMBER, how="set")
    g.press("push button", "Add card", root=root)


app = tour.launch()
with tour.running(app):
    tour.first_run()
    tour.log_in(menu="Users")
    tour.open_page("Users", "Users and departments", "push button", "new user")
    press("new user")
    dialog = g.find("dialog", "New user", timeout=20)
    g.type_text(g.find("text field", "First name", root=dialog), "Ann")
    g.type_text(g.find("text field", "Last name", root=dialog), "Archer")
    type_card(dialog)
    shot("user-with-card")
    g.press("push button", re.compile("^Save$"), root=dialog)
    g.wait_gone(dialog, timeout=20)
    answer("Upload failed", timeout=1)
    print("stored card:", wait_stored("select number from e_card where number = '%s'" % NUMBER))

    press("Card list")
    g.find("table cell", "Ann Archer", timeout=30)
    shot("card-list")
    press(re.compile("^[Cc]ard query$"))
    query = g.find("dialog", "Card query", timeout=20)
    shot("card-query")
    g.key("Escape")
    g.wait_gone(query, timeout=20)
