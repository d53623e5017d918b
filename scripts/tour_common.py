# What the tour scripts share: the GUI harness on the path, a fresh home
# folder, numbered screenshots, message boxes answered and the first run of
# the program on a new SQLite file.
import contextlib, os, re, shutil, subprocess, sys, time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "..", "shared", "tools", "gui"))
sys.path.insert(0, "/work/shared/tools/gui")
import gui_harness as g  # noqa: E402


def press(name, root=None, timeout=15):
    """Clicks the button, looked up afresh while a page rebuilds its menus and bars."""
    for _ in range(5):
        try:
            return g.click(g.find("push button", name, root=root, timeout=timeout))
        except g.GuiError:
            raise
        except Exception:  # the tree changed under the search
            time.sleep(1)
    return g.click(g.find("push button", name, root=root, timeout=timeout))


class Tour:
    def __init__(self, default_out):
        self.out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else default_out)
        self.home = os.path.join(self.out, "home")
        self.build = os.environ.get("PORVANE_BUILD_DIR", os.path.join(root, "build"))
        shutil.rmtree(self.home, ignore_errors=True)
        os.makedirs(self.home)
        self.step = 0

    def shot(self, name):
        self.step += 1
        g.screenshot(os.path.join(self.out, "%02d-%s.png" % (self.step, name)))

    def answer(self, title, button="OK", timeout=8):
        """Presses the button of the message box with the title, when one shows."""
        try:
            box = g.find("alert", title, timeout=timeout)
        except g.GuiError:
            return False
        self.shot("message")
        g.click(g.find("push button", button, root=box))
        g.wait_gone(box)
        return True

    @contextlib.contextmanager
    def running(self, app):
        """The walk: a failure prints the program's log; the session ends in any case."""
        try:
            yield
            print("tour: pictures in", self.out)
        except g.GuiError:
            print(app.log_tail(), file=sys.stderr)
            raise
        finally:
            g.stop_session()

    def launch(self, drop_env=(), args=()):
        g.start_session()
        env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=self.home + "/.config",
                   XDG_DATA_HOME=self.home + "/.local/share")
        for name in drop_env:
            env.pop(name, None)
        return g.launch([os.path.join(self.build, "bin", "porvane_client"), *args], env=env)

    def first_run(self, shot_wizard=False):
        """The connection wizard makes the SQLite database; ends at the log-in window."""
        g.type_text(g.find("text field", "Connection name", timeout=30), "Site")
        if shot_wizard:
            self.shot("wizard")
        g.click(g.find("push button", "Next"))
        g.click(g.find("push button", "Create new"))
        files = g.find("dialog", "database", timeout=15)
        g.type_text(g.find("text field", "File name", root=files), self.home + "/site.db3")
        g.key("Return")
        g.wait_gone(files)
        g.click(g.find("push button", "Connect"))
        g.find("text field", "Username", timeout=30)

    def log_in(self, password="First-Secret-1", menu=None):
        """Logs the first operator in; with a main menu named, waits for it and
        declines the manual."""
        g.type_text(g.find("text field", re.compile("Username|Felhasználó"), timeout=30), "keeper")
        g.type_text(g.find("password text"), password)
        g.click(g.find("push button", re.compile("^(Login|Bejelentkezés)$")))
        if menu:
            g.find("push button", menu, timeout=40)
            self.answer("Accessing the manual")

    def open_page(self, menu, name):
        """Opens a submenu's page and declines the manual it may offer."""
        press(menu)
        press(name)
        self.answer("Accessing the manual", timeout=2)

    def sim(self, *request):
        """Asks the running program's simulated devices through porvane_sim
        (the session's XDG_RUNTIME_DIR finds its socket); gives what it said."""
        done = subprocess.run([os.path.join(self.build, "bin", "porvane_sim"), *request],
                              capture_output=True, text=True, timeout=30)
        if done.returncode != 0:
            raise g.GuiError("porvane_sim %s: %s" % (" ".join(request), done.stderr.strip()))
        return done.stdout.strip()
