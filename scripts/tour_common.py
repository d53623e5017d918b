# What the tour scripts share: the GUI session (gui_session.py beside this
# file), a fresh home folder, numbered screenshots, message boxes answered and
# the first run of the program on a new SQLite file. scripts/setup.sh installs
# what the session needs.
import contextlib, os, re, shutil, subprocess, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gui_session import GuiError, Session  # noqa: E402

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# One session per tour process.
g = Session()


def press(name, root=None, timeout=15, program=None):
    """Clicks the push button, found afresh while a page rebuilds its menus and bars."""
    return g.press("push button", name, root=root, program=program, timeout=timeout)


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

    def answer(self, title, button="OK", timeout=8, program=None):
        """Presses the button of the message box with the title, when one shows."""
        try:
            box = g.find("alert", title, timeout=timeout, program=program)
        except GuiError:
            return False
        self.shot("message")
        g.press("push button", button, root=box)
        g.wait_gone(box)
        return True

    @contextlib.contextmanager
    def running(self, program):
        """The walk: a failure prints the program's log; the session ends in any case."""
        try:
            yield
            print("tour: pictures in", self.out)
        except GuiError:
            print(program.log_tail(), file=sys.stderr)
            raise
        finally:
            g.stop()

    def environment(self):
        return {"HOME": self.home, "XDG_CONFIG_HOME": self.home + "/.config",
                "XDG_DATA_HOME": self.home + "/.local/share"}

    def launch(self, drop_env=(), args=()):
        """The program on the home folder; the session starts with the first."""
        if not g.folder:
            g.start()
        return g.launch([os.path.join(self.build, "bin", "porvane_client"), *args], env=self.environment(),
                        drop=drop_env)

    def first_run(self, shot_wizard=False):
        """The connection wizard makes the SQLite database; ends at the log-in window."""
        g.type_text(g.find("text field", "Connection name", timeout=30), "Site")
        if shot_wizard:
            self.shot("wizard")
        press("Next")
        press("Create new")
        files = g.find("dialog", "database", timeout=15)
        g.type_text(g.find("text field", "File name", root=files), self.home + "/site.db3")
        g.key("Return")
        g.wait_gone(files)
        press(re.compile("^Connect$"))
        g.find("text field", "Username", timeout=30)

    def log_in(self, password="First-Secret-1", menu=None):
        """Logs the first operator in; with a main menu named, waits for it and
        declines the manual."""
        g.type_text(g.find("text field", re.compile("Username|Felhasználó"), timeout=30), "keeper")
        g.type_text(g.find("password text"), password)
        press(re.compile("^(Login|Bejelentkezés)$"))
        if menu:
            g.find("push button", menu, timeout=40)
            self.answer("Accessing the manual")

    def open_page(self, menu, name, role=None, shown=None, timeout=40, program=None):
        """Opens a submenu's page and declines the manual it may offer; gives what the
        page shows when that is named (a role, a name or both). The main menu entry is
        pressed only while the page's entry is hidden: it rebuilds its submenu, folds
        one that is open and opens its last page, which may come after the page asked
        for; the page's entry is pressed again until what the page shows is there."""
        entry = re.compile("^%s$" % re.escape(name))
        if not g.find_all("push button", entry, program=program):
            press(menu, program=program)
        deadline = time.monotonic() + timeout
        while True:
            press(entry, program=program)
            self.answer("Accessing the manual", timeout=2, program=program)
            if role is None and shown is None:
                return None
            try:
                return g.find(role, shown, timeout=min(10, max(1, deadline - time.monotonic())), program=program)
            except GuiError:
                if time.monotonic() >= deadline:
                    raise

    def sim(self, *request):
        """Asks the running program's simulated devices through porvane_sim
        (the session's XDG_RUNTIME_DIR finds its socket); gives what it said."""
        done = subprocess.run([os.path.join(self.build, "bin", "porvane_sim"), *request],
                              capture_output=True, text=True, timeout=30)
        if done.returncode != 0:
            raise GuiError("porvane_sim %s: %s" % (" ".join(request), done.stderr.strip()))
        return done.stdout.strip()
