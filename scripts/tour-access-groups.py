#!/usr/bin/python3
# A new user's tour of the access groups page in the real program, driven
# through its accessibility tree under Xvfb: first run on a fresh home folder
# and SQLite, log-in, then a group created with two members, renamed, a user
# moved into it and the group deleted, all through the widgets. Screenshots
# of every step go into the folder; the last step reopens the page in
# Hungarian. scripts/setup.sh installs what it needs.
#   /usr/bin/python3 scripts/tour-access-groups.py [folder]   default /tmp/tour-access-groups
import os, re, sqlite3, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_common import GuiError, Tour, g  # noqa: E402

tour = Tour("/tmp/tour-access-groups")
shot, answer, out, home = tour.shot, tour.answer, tour.out, tour.home


def save(dialog):
    g.press("push button", re.compile("Save|Mentés"), root=dialog)
    g.wait_gone(dialog, timeout=20)
    # Only a site with controllers can fail an upload; this one has none.
    answer("Upload failed", timeout=1)


def group_dialog(button, title):
    g.press("push button", button)
    dialog = g.find("dialog", title, timeout=20)
    g.find("push button", "Save", root=dialog)
    return dialog


app = tour.launch()
with tour.running(app):
    # First run: the connection wizard makes the SQLite database.
    tour.first_run(shot_wizard=True)
    # The program has no users page yet: the users come straight into the database.
    db = sqlite3.connect(home + "/site.db3", timeout=10)
    for number, name in enumerate(["Ann Archer", "Bob Baker", "Cyd Cole"], 1):
        first, last = name.split()
        db.execute("insert into e_user (entity_type, display_name, first_name, last_name, user_id, is_guest,"
                   " is_active) values (63, ?, ?, ?, ?, 0, 1)", (name, first, last, number))
    db.commit()
    db.close()
    shot("login")
    tour.log_in()
    g.find("push button", "Access control", timeout=40)
    answer("Accessing the manual")
    tour.open_page("Access control", "Access groups", "table", "Members")
    shot("page")

    dialog = group_dialog("new", "New access group")
    g.type_text(g.find("text field", "Access group name", root=dialog), "Night shift")
    for who in ["Ann", "Bob"]:
        g.type_text(g.find("text field", "Members", root=dialog), who)
        g.key("Down")
        g.key("Return")
    shot("new-group")
    save(dialog)
    g.find("list item", "Night shift (2)", timeout=20)
    shot("created")

    g.press("list item", "Night shift")
    dialog = group_dialog("edit", "Edit access group")
    g.type_text(g.find("text field", "Access group name", root=dialog), "Day shift")
    shot("rename")
    save(dialog)
    g.find("list item", "Day shift (2)", timeout=20)
    shot("renamed")

    g.press("list item", "(Users not in group)")
    g.press("table cell", "Cyd Cole")
    dialog = group_dialog("change group", "Change access group")
    choice = g.find("combo box", label="Access group", root=dialog)
    g.click(choice)
    g.press("list item", "Day shift", root=choice)
    shot("move")
    save(dialog)
    g.find("list item", "Day shift (3)", timeout=20)
    shot("moved")

    g.press("list item", "Day shift")
    g.press("push button", "delete")
    answer("Delete access group?", "Yes", timeout=15)
    deadline = time.time() + 10
    while g.find_all("list item", "Day shift") and time.time() < deadline:
        time.sleep(0.2)
    shot("deleted")

    # The operator settings choose Hungarian; it holds from the next log-in.
    g.press("push button", "Change operator settings")
    dialog = g.find("dialog", "Operator settings", timeout=15)
    g.type_text(g.find("text field", "Full name", root=dialog), "Kate Keeper")
    language = g.find("combo box", label="Language", root=dialog)
    g.click(language)
    g.press("list item", "Magyar", root=language)
    g.press("push button", "OK", root=dialog)
    g.wait_gone(dialog)
    # The program says, in the language chosen, that it holds from the next log-in; Logout waits for that box.
    if not answer("Nyelv módosítva", timeout=15):
        raise GuiError("the language change was not told")
    g.press("push button", "Logout")
    tour.log_in()
    g.find("push button", "Beléptetés", timeout=40)
    answer("A kézikönyv elérése")
    tour.open_page("Beléptetés", "Hozzáférési csoportok", "table", "Tagok")
    shot("page-hu")
    g.press("push button", "új")
    dialog = g.find("dialog", "Új hozzáférési csoport", timeout=20)
    g.find("push button", "Mentés", root=dialog)
    shot("new-group-hu")
