#!/usr/bin/python3
# A new user's tour of the controllers page in the real program, driven
# through its accessibility tree under Xvfb: first run on a fresh home folder
# and SQLite, log-in, Settings > Controllers, a discovery of the simulated
# demonstration network that registers what it found, then the controller
# editor opened on one of them and walked stage by stage. Screenshots of
# every step go into the folder. Needs the packages that
# ../shared/tools/gui/README.md lists.
#   /usr/bin/python3 scripts/tour-controllers.py [folder]   default /tmp/tour-controllers
import os, re, shutil, sys, time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "..", "shared", "tools", "gui"))
sys.path.insert(0, "/work/shared/tools/gui")
import gui_harness as g

out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "/tmp/tour-controllers")
home = os.path.join(out, "home")
build = os.environ.get("PORVANE_BUILD_DIR", os.path.join(root, "build"))
shutil.rmtree(home, ignore_errors=True)
os.makedirs(home)
step = 0


def shot(name):
    global step
    step += 1
    g.screenshot(os.path.join(out, "%02d-%s.png" % (step, name)))


def answer(title, button="OK", timeout=8):
    """Presses the button of the message box with the title, when one shows."""
    try:
        box = g.find("alert", title, timeout=timeout)
    except g.GuiError:
        return False
    shot("message")
    g.click(g.find("push button", button, root=box))
    g.wait_gone(box)
    return True


g.start_session()
env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share")
env.pop("VEXA_SIM_SCENARIO", None)
app = g.launch([os.path.join(build, "bin", "porvane_client")], env=env)
try:
    g.type_text(g.find("text field", "Connection name", timeout=30), "Site")
    g.click(g.find("push button", "Next"))
    g.click(g.find("push button", "Create new"))
    files = g.find("dialog", "database", timeout=15)
    g.type_text(g.find("text field", "File name", root=files), home + "/site.db3")
    g.key("Return")
    g.wait_gone(files)
    g.click(g.find("push button", "Connect"))
    g.type_text(g.find("text field", re.compile("Username"), timeout=30), "keeper")
    g.type_text(g.find("password text"), "First-Secret-1")
    g.click(g.find("push button", "Login"))
    g.find("push button", "Settings", timeout=40)
    answer("Accessing the manual")
    g.click(g.find("push button", "Settings"))
    g.click(g.find("push button", "Controllers", timeout=15))
    g.find("push button", "discovery", timeout=30)
    shot("page-empty")

    g.click(g.find("push button", "discovery"))
    dialog = g.find("dialog", re.compile("Discovery|Search"), timeout=20)
    g.find("table cell", "SD-00C3", root=dialog, timeout=30)
    shot("discovery")
    # A row's selection is its tick.
    g.click(g.find("table cell", "VX-00B2", root=dialog))
    shot("ticked")
    g.click(g.find("push button", "Add selected controllers", root=dialog))
    g.wait_gone(dialog, timeout=30)
    answer("Initialization", timeout=20)
    g.find("table cell", "VX-00B2", timeout=30)
    shot("registered")

    g.click(g.find("table cell", "VX-00B2"))
    g.click(g.find("push button", "edit"))
    editor = g.find("dialog", "Edit controller", timeout=30)
    g.find("push button", "Next", root=editor, timeout=30)
    shot("editor-controller")
    for stage in range(8):
        buttons = g.find_all("push button", "Next", root=editor)
        if not buttons:
            break
        g.click(buttons[0])
        time.sleep(0.5)
        shot("editor-stage-%d" % (stage + 2))
    g.click(g.find("push button", "Cancel", root=editor))
    answer(re.compile("Discard|Cancel|changes"), "Yes", timeout=3)
    print("tour: pictures in", out)
except g.GuiError:
    print(app.log_tail(), file=sys.stderr)
    raise
finally:
    g.stop_session()
