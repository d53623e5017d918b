#!/usr/bin/python3
# The installer's road in the real program, driven through its accessibility
# tree under Xvfb on ONE fresh site, as docs/installer-road.md tells it:
# first run on a fresh home folder and SQLite, log-in, Settings >
# Controllers with a discovery of the simulated network and a controller
# registered until it reads "Reliable", Users > Users and departments with a
# department and a user with a typed card, Access control > Access groups with
# a group holding her, Access control > Access privileges with one privilege
# at one named reader "Always", Upload > Upload, then her card and an unknown
# one presented with porvane_sim and read in Monitor > Monitoring and Monitor >
# Event list; at last the privilege revoked, uploaded and her card refused.
# Screenshots of every step go into the folder. scripts/setup.sh installs what it
# needs.
#   /usr/bin/python3 scripts/tour-road.py [folder]   default /tmp/tour-road
import os, re, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tour_common import GuiError, Tour, g, press  # noqa: E402

tour = Tour("/tmp/tour-road")
shot, answer, out, open_page = tour.shot, tour.answer, tour.out, tour.open_page
SERIAL = "VX-00B2"
READER = SERIAL + " - Door 1-[In]"
DEPARTMENT = "Installers"
FIRST, LAST = "Rhea", "Roadway"
USER = FIRST + " " + LAST
GROUP = "Front staff"
CARD, UNKNOWN = "12345678", "7654321"


def until(what, test, timeout=60, every=0.5):
    """Waits until test() gives something true, and gives it."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        try:
            value = test()
        except GuiError:
            raise
        except Exception:  # the tree changed under the search
            value = None
        if value:
            return value
        time.sleep(every)
    raise GuiError("timed out waiting for %s\n--- accessibility tree ---\n%s"
                     % (what, g.dump_tree(showing=True)))


def alive():
    if app.popen.poll() is not None:
        raise GuiError("the program ended")


def boxes():
    return g.find_all("alert")


def pick(field, typed, offered, root, picture=None):
    """Types into a completer field and takes the first row of its popup (the
    popup is no child of the program in the accessibility tree) with the keys,
    then finds it among the chosen."""
    g.type_text(field, typed)
    time.sleep(1)
    if picture:
        shot(picture)
    g.key("Down", "Return")
    g.find("list item", offered, root=root, timeout=15)


def discover():
    open_page("Settings", "Controllers", "push button", "discovery")
    press("discovery")
    dialog = g.find("dialog", re.compile("Discovery|Search"), timeout=20)
    g.find("table cell", SERIAL, root=dialog, timeout=30)
    shot("discovery")
    g.press("table cell", SERIAL, root=dialog)  # a row's selection is its tick
    shot("discovery-ticked")
    g.press("push button", re.compile("Add selected controllers|^OK$"), root=dialog)
    g.wait_gone(dialog, timeout=30)
    answer("Initialization", timeout=20)
    g.find("table cell", SERIAL, timeout=30)
    until('"Reliable" in "Comm. status"', lambda: g.find_all("table cell", "Reliable"), timeout=90)
    shot("controller-reliable")


def add_department():
    open_page("Users", "Users and departments", "push button", "new user")
    press(re.compile("^edit$"))
    press("add department")
    time.sleep(1)
    shot("department-added")
    # The tree's editor shows no text field to the accessibility tree: typed blind.
    g.key("ctrl+a", *DEPARTMENT)
    g.key("Return")
    shot("department-named")
    press(re.compile("^[Ss]ave$"))
    answer("Upload failed", timeout=2)
    g.find(None, DEPARTMENT, timeout=20)
    shot("department-saved")


def add_user():
    press("new user", timeout=30)
    dialog = g.find("dialog", "New user", timeout=20)
    g.type_text(g.find("text field", "First name", root=dialog, timeout=20), FIRST)
    g.type_text(g.find("text field", "Last name", root=dialog), LAST)
    department = g.find("combo box", label="Department", root=dialog)
    g.click(department)
    g.press("list item", DEPARTMENT, root=department)
    shot("new-user-names")
    g.press("radio button", "Manually or with USB reader", root=dialog, timeout=15)
    formats = g.find("combo box", label=re.compile("[Ii]nput format"), root=dialog)
    g.click(formats)
    g.press("list item", "8h10d", root=formats)
    g.type_text(g.find("text field", "Card number", root=dialog), CARD)
    shot("new-user-card")
    g.press("push button", re.compile("^Save$"), root=dialog)
    answer(re.compile("."), "Yes", timeout=10)  # adds the typed card first
    g.wait_gone(dialog, timeout=30)
    answer("Upload failed", timeout=1)
    g.find("table cell", USER, timeout=20)
    shot("user-listed")


def add_group():
    open_page("Access control", "Access groups", "list", "Access groups")
    press(re.compile("^new$"))
    dialog = g.find("dialog", "New access group", timeout=20)
    g.find("push button", "Save", root=dialog)
    g.type_text(g.find("text field", "Access group name", root=dialog), GROUP)
    pick(g.find("text field", "Members", root=dialog), FIRST, USER, dialog)
    shot("new-group")
    g.press("push button", re.compile("^Save$"), root=dialog)
    g.wait_gone(dialog, timeout=20)
    answer("Upload failed", timeout=1)
    g.find("list item", GROUP + " (1)", timeout=20)
    shot("group-created")


def grant():
    open_page("Access control", "Access privileges", "table", "Access privileges")
    press(re.compile("[Nn]ew privileges|[Aa]dd privileges"), timeout=30)
    dialog = g.find("dialog", re.compile("privileges", re.I), timeout=20)
    g.find("push button", re.compile("Add selected items"), root=dialog, timeout=20)
    where = g.find("text field", "Where?", root=dialog)
    # Return in the empty "Where?" field must press nothing.
    g.type_text(where, "")
    g.key("Return")
    time.sleep(2)
    shot("privileges-return-in-empty-where")
    stacked = [g.read_text(box) for box in boxes()]
    print('message boxes after Return in an empty "Where?":', stacked or "none")
    for _ in stacked:
        answer(re.compile("."), re.compile("^(No|OK)$"), timeout=2)
    pick(g.find("text field", "Who?", root=dialog), GROUP[:5], GROUP, dialog)
    pick(where, "door 1", READER, dialog, picture="privileges-where-offered")
    when = g.find("combo box", label="When?", root=dialog)
    print('"When?" reads:', when.name)  # a combo box is named after its current item
    # Ticked, as it starts, the save uploads at once; unticked, the change
    # waits on Upload > Upload (the user and the group went up by themselves).
    immediately = g.find("check box", "Upload immediately", root=dialog)
    g.click(immediately)
    until('"Upload immediately" unticked', lambda: "checked" not in g.states(immediately), timeout=5)
    shot("privileges-chosen")
    g.press("push button", re.compile("Add selected items"), root=dialog)
    g.find("table cell", READER, root=g.find("table", "Privileges to add", root=dialog), timeout=15)
    shot("privileges-added")
    g.press("push button", re.compile("^OK$"), root=dialog)
    g.wait_gone(dialog, timeout=30)
    answer("Upload failed", timeout=2)
    shot("privileges-page")


def upload(waiting):
    press("Upload")
    g.find("push button", "Upload history", timeout=15)
    # The main menu's button and the submenu's share the name: the submenu's comes last.
    g.click(g.find_all("push button", re.compile("^Upload$"))[-1])
    g.find(None, "Pending Changes", timeout=30)
    g.press(None, re.compile(SERIAL), timeout=30)
    time.sleep(2)
    shot("upload-page")
    if not waiting:
        return
    press(re.compile("^upload$"))
    monitor = g.find("dialog", "Monitor uploads", timeout=30)
    g.find(None, re.compile("Upload finished|Failed"), root=monitor, timeout=90)
    shot("upload-finished")
    g.press("push button", "Close", root=monitor)
    g.wait_gone(monitor, timeout=20)


def present(card, expect):
    said = tour.sim("present", str(reader_id), card)
    print("present", card, "->", said)
    if expect not in said:
        raise GuiError("porvane_sim said %r, not %r" % (said, expect))


def read_monitoring(*cells):
    open_page("Monitor", "Monitoring", "push button", "open door datasheet")
    for cell in cells:
        g.find("table cell", cell, timeout=30)
    time.sleep(1)
    shot("monitoring")


def read_event_list(*cells):
    open_page("Monitor", "Event list", "push button", re.compile("^refresh$", re.I))
    press(re.compile("^refresh$", re.I))
    for cell in cells:
        g.find("table cell", cell, timeout=30)
    time.sleep(1)
    shot("event-list")


def revoke():
    open_page("Access control", "Access privileges", "table", "Access privileges")
    g.press(None, re.compile("^" + GROUP), timeout=30)
    g.press("table cell", READER, timeout=20)
    shot("privilege-selected")
    press(re.compile("^[Rr]evoke$"))
    answer(re.compile("."), "Yes", timeout=15)
    time.sleep(2)
    shot("privilege-revoked")


app = tour.launch(drop_env=["VEXA_SIM_SCENARIO"])
with tour.running(app):
    tour.first_run(shot_wizard=True)
    shot("login")
    tour.log_in(menu="Settings")
    shot("main-window")
    discover()
    add_department()
    add_user()
    add_group()
    grant()
    upload(waiting=True)
    listed = tour.sim("list")
    print(listed)
    reader_id = int(re.search(r"(\d+)\D*" + re.escape(READER), listed).group(1))
    present(CARD, "granted")
    present(UNKNOWN, "unknown card")
    read_monitoring("Access granted", "Unknown card", USER + " (" + GROUP + ")", READER)
    read_event_list("Access granted", "Unknown card", USER + " (" + GROUP + ")", READER)
    revoke()
    upload(waiting=False)
    present(CARD, "refused")
    read_monitoring("Unknown card")
    alive()
