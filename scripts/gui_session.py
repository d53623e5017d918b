"""Drives the real program as a person would, without a screen of its own.

A session is a virtual X screen (Xvfb), a private D-Bus session bus and the
accessibility bus with its registry. The program runs on that screen with Qt's
accessibility on; widgets are found in its accessibility tree (AT-SPI through
pyatspi), pressed through their actions or clicked and typed at with xdotool,
and the screen is pictured with ImageMagick's import. scripts/setup.sh installs
all of it. Run it with Debian's /usr/bin/python3, which has the gi bindings.

    from gui_session import GuiError, Session
    with Session() as gui:
        program = gui.launch(["build/bin/porvane_client"])
        gui.type_text(gui.find("text field", "Username"), "keeper")
        gui.press("push button", "Login")
        gui.screenshot("/tmp/login.png")

PORVANE_TOUR_DISPLAY=:N puts the screen at that display number; by default
Xvfb takes a free one. PORVANE_TOUR_VERBOSE=1 prints every action.

Every wait ends: a timeout raises GuiError with what was awaited and the
visible tree, and a wait stops at once when every launched program has ended.
One session per process: libatspi keeps the first accessibility bus it meets.
"""
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

# A role asked for matches any of these AT-SPI role names.
ROLE_GROUPS = {
    "dialog": {"dialog", "alert", "file chooser"},
    "window": {"frame", "window", "dialog", "alert", "file chooser"},
    "text field": {"text", "password text", "entry", "spin button"},
}
# Rows and cells of item views: their only action changes the selection, which
# is not what a click does, and popup menus' items leave the menu open when
# triggered through their action. Both get the mouse.
MOUSE_ROLES = {"list item", "table cell", "tree item", "menu item", "check menu item", "radio menu item"}
# The action a click means, in the order tried.
CLICK_ACTIONS = ("press", "click", "toggle", "activate", "showmenu")
# Qt takes two clicks within this many seconds on one spot for a double click.
DOUBLE_CLICK_S = 0.45


class GuiError(RuntimeError):
    """What a tour waited for did not come, or an input could not be made."""


class Stale(GuiError):
    """The object is no longer in the program: a rebuild replaced it."""


def matches(text, wanted):
    """wanted: None (anything), a substring or a compiled pattern."""
    if wanted is None:
        return True
    text = text or ""
    if isinstance(wanted, re.Pattern):
        return wanted.search(text) is not None
    return wanted in text


def read_line(fd, timeout, what):
    """One line from a pipe, within timeout seconds."""
    data, deadline = b"", time.monotonic() + timeout
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise GuiError("no %s within %d s" % (what, timeout))
        chunk = os.read(fd, 1024)
        if not chunk:
            raise GuiError("no %s: the pipe closed" % what)
        data += chunk
    return data.split(b"\n", 1)[0].decode().strip()


class Program:
    """A process started in the session, its output in a log file."""

    def __init__(self, popen, command, log):
        self.popen, self.command, self.log = popen, command, log
        self.pid = popen.pid

    def running(self):
        return self.popen.poll() is None

    def log_tail(self, lines=20):
        try:
            with open(self.log, errors="replace") as text:
                return "".join(text.readlines()[-lines:])
        except OSError:
            return ""


class Session:
    def __init__(self, width=1280, height=1024):
        self.width, self.height = width, height
        self.verbose = os.environ.get("PORVANE_TOUR_VERBOSE") == "1"
        self.folder = None
        self.helpers = []  # the screen and the buses, started in this order
        self.programs = []
        self.env = None
        self.display = None
        self._x = None
        self._calls = None  # the accessibility bus for actions that may not answer
        self._context = None
        self._last_click = (0.0, -100, -100)

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *failure):
        self.stop()
        return False

    def say(self, text):
        if self.verbose:
            print("gui:", text, file=sys.stderr)

    # The session's processes.

    def _spawn(self, label, command, env, **options):
        log = os.path.join(self.folder, label + ".log")
        with open(log, "ab") as output:
            options.setdefault("stdout", output)
            popen = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stderr=output,
                                     start_new_session=True, **options)
        self.say("started %s (%d)" % (label, popen.pid))
        return popen, log

    def start(self, timeout=20):
        """The screen and the buses; what started of them ends again when one fails."""
        if self.folder:
            raise GuiError("the session runs already")
        self.folder = tempfile.mkdtemp(prefix="porvane-gui-")
        try:
            self._start(timeout)
        except BaseException:
            self.stop()
            raise

    def _start(self, timeout):
        # Ended from outside (timeout, kill), the tour still takes its processes down.
        if signal.getsignal(signal.SIGTERM) == signal.SIG_DFL:
            signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))
        base = {k: v for k, v in os.environ.items()
                if k not in ("WAYLAND_DISPLAY", "NO_AT_BRIDGE", "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS",
                             "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "SESSION_MANAGER")}
        self.display = self._start_screen(base, timeout)
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        base.update(DISPLAY=self.display, XDG_RUNTIME_DIR=runtime, GSETTINGS_BACKEND="memory",
                    QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        base["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus(base, timeout)
        base["AT_SPI_BUS_ADDRESS"] = self._start_accessibility_bus(base, timeout)
        self._announce_accessibility_bus(base["AT_SPI_BUS_ADDRESS"])
        self.env = base
        # libatspi reads the buses from this process's environment on first use.
        for name in ("DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            os.environ[name] = base[name]
        import pyatspi  # noqa: F401
        from gi.repository import Atspi, GLib
        Atspi.set_timeout(5000, 20000)
        self._context = GLib.MainContext.new()
        self._context.push_thread_default()
        try:
            self._calls = self._bus(base["AT_SPI_BUS_ADDRESS"])
        finally:
            self._context.pop_thread_default()
        self._wait("the accessibility registry", lambda: self._desktop() is not None, timeout)
        self.say("screen %s ready" % self.display)

    def _start_screen(self, env, timeout):
        # Xvfb writes the display's number once it serves it, and closes the pipe when
        # it cannot (a display taken already). No reset when its last client leaves:
        # the root window keeps the accessibility bus's address.
        wanted = os.environ.get("PORVANE_TOUR_DISPLAY")
        reader, writer = os.pipe()
        command = ["Xvfb", *([wanted] if wanted else []), "-displayfd", str(writer), "-screen", "0",
                   "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp", "-dpi", "96", "-noreset"]
        popen, log = self._spawn("xvfb", command, env, pass_fds=(writer,))
        self.helpers.append(popen)
        os.close(writer)
        try:
            return ":" + read_line(reader, timeout, "display number from Xvfb")
        except GuiError as error:
            with open(log, errors="replace") as text:
                raise GuiError("%s: %s" % (error, text.read().strip())) from None
        finally:
            os.close(reader)

    def _start_session_bus(self, env, timeout):
        # No service files: nothing starts on the bus behind the tour's back.
        config = os.path.join(self.folder, "session.conf")
        with open(config, "w") as text:
            text.write('<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"\n'
                       ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">\n'
                       "<busconfig><type>session</type><listen>unix:dir=%s</listen><auth>EXTERNAL</auth>"
                       # the policy of Debian's session bus
                       '<policy context="default"><allow send_destination="*" eavesdrop="true"/>'
                       '<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>\n' % self.folder)
        popen, _ = self._spawn("session-bus", ["dbus-daemon", "--config-file=" + config, "--nofork",
                                               "--print-address=1"], env, stdout=subprocess.PIPE)
        self.helpers.append(popen)
        try:
            return read_line(popen.stdout.fileno(), timeout, "address from the session bus")
        finally:
            popen.stdout.close()

    def _start_accessibility_bus(self, env, timeout):
        from gi.repository import GLib
        launcher, _ = self._spawn("a11y-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env)
        self.helpers.append(launcher)
        session = self._wait("the session bus", lambda: self._bus(env["DBUS_SESSION_BUS_ADDRESS"]), timeout)
        try:
            address = self._wait("the accessibility bus's address", lambda: session.call_sync(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, GLib.VariantType("(s)"),
                0, 2000, None).unpack()[0], timeout)
        finally:
            session.close_sync(None)
        registry, _ = self._spawn("a11y-registry", ["/usr/libexec/at-spi2-registryd"],
                                  dict(env, AT_SPI_BUS_ADDRESS=address))
        self.helpers.append(registry)
        bus = self._wait("the accessibility bus", lambda: self._bus(address), timeout)
        try:
            self._wait("the registry on the accessibility bus", lambda: bus.call_sync(
                "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                GLib.Variant("(s)", ("org.a11y.atspi.Registry",)), GLib.VariantType("(b)"), 0, 2000,
                None).unpack()[0], timeout)
        finally:
            bus.close_sync(None)
        return address

    def _announce_accessibility_bus(self, address):
        """The bus's address on the screen's root window, where Qt reads it before it
        shows anything. Asked on the session bus instead, Qt may register its program
        before it has reached the bus, and then never does."""
        x = self._xlib()
        x.screen().root.change_property(x.intern_atom("AT_SPI_BUS"), x.intern_atom("STRING"), 8, address.encode())
        x.sync()

    @staticmethod
    def _bus(address):
        from gi.repository import Gio
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)

    def launch(self, command, env=None, drop=()):
        """Starts a program on the session's screen: the session's environment with env
        added and the variables drop names left out."""
        environment = dict(self.env, **(env or {}))
        for name in drop:
            environment.pop(name, None)
        popen, log = self._spawn("program-%d" % (len(self.programs) + 1), list(command), environment)
        program = Program(popen, list(command), log)
        self.programs.append(program)
        return program

    def stop(self):
        """Ends what the session started, programs first, each by its process group."""
        try:
            if self._calls:
                self._calls.close_sync(None)
            if self._x:
                self._x.close()
        except Exception:
            pass
        self._calls = self._x = None
        for popen in [p.popen for p in reversed(self.programs)] + list(reversed(self.helpers)):
            self._end(popen)
        self.programs, self.helpers = [], []
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)
        self.folder = None

    @staticmethod
    def _end(popen):
        # Each was started as the leader of a new group, which holds its children.
        for sig, grace in ((signal.SIGTERM, 8), (signal.SIGKILL, 3)):
            try:
                os.killpg(popen.pid, sig)
            except ProcessLookupError:
                break
            try:
                popen.wait(grace)
                break
            except subprocess.TimeoutExpired:
                continue

    # Waiting.

    def _wait(self, what, condition, timeout, tree=False):
        """condition() until it gives something true; it may fail meanwhile."""
        deadline, failure = time.monotonic() + timeout, None
        while True:
            try:
                value = condition()
                if value:
                    return value
            except GuiError:
                raise
            except Exception as error:  # a bus not up yet, an object gone while looked at
                failure = error
            if self.programs and not any(p.running() for p in self.programs):
                program = self.programs[0]
                raise GuiError("%s ended (exit code %s) while waiting for %s\n%s"
                               % (program.command[0], program.popen.returncode, what, program.log_tail()))
            if time.monotonic() >= deadline:
                text = "timed out after %g s waiting for %s" % (timeout, what)
                if failure is not None:
                    text += " (last: %s)" % failure
                if tree:
                    text += "\n--- what the program shows ---\n" + self.dump_tree(showing=True)
                raise GuiError(text)
            time.sleep(0.1)

    # The accessibility tree.

    def _desktop(self):
        import pyatspi
        from gi.repository import GLib
        # libatspi keeps what it read from the registry's signals, which wait in
        # the main context until it runs, and may miss a program that has just
        # come: the desktop's programs are asked for afresh.
        default = GLib.MainContext.default()
        while default.iteration(False):
            pass
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.clear_cache()
        return desktop

    def _pids(self, program=None):
        """The launched programs' process ids, or the one program's."""
        return {p.pid for p in ([program] if program else self.programs)}

    def applications(self, program=None):
        desktop = self._desktop()
        pids = self._pids(program)
        found = []
        for i in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(i)
            try:
                if application is not None and (not pids or application.get_process_id() in pids):
                    found.append(application)
            except Exception:
                continue
        return found

    @staticmethod
    def states(obj):
        return {state.value_nick for state in obj.get_state_set().get_states()}

    def _walk(self, top, showing):
        """(object, depth) of top and what lies below it, in document order; hidden
        branches left out when showing."""
        pending = [(top, 0)]
        while pending:
            obj, depth = pending.pop()
            try:
                if showing and depth and "showing" not in self.states(obj):
                    continue
                children = [obj.get_child_at_index(i) for i in range(min(obj.get_child_count(), 2000))]
            except Exception:
                continue
            yield obj, depth
            pending.extend((child, depth + 1) for child in reversed(children) if child is not None)

    @staticmethod
    def _labels(obj):
        from gi.repository import Atspi
        names = []
        for relation in obj.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
        return names

    def find_all(self, role=None, name=None, root=None, program=None, label=None, showing=True):
        """Everything that matches now, in document order. role: an AT-SPI role name or
        a group of ROLE_GROUPS; name and label: a substring or a pattern."""
        roles = ROLE_GROUPS.get(role, {role}) if role else None
        tops = [root] if root is not None else self.applications(program)
        found = []
        for top in tops:
            for obj, depth in self._walk(top, showing):
                if depth == 0 and root is None:
                    continue
                try:
                    if roles and obj.get_role_name() not in roles:
                        continue
                    if not matches(obj.get_name(), name):
                        continue
                    if label is not None and not any(matches(each, label) for each in self._labels(obj)):
                        continue
                except Exception:
                    continue
                found.append(obj)
        return found

    def find(self, role=None, name=None, timeout=10, **where):
        """Waits for the first match of find_all."""
        return self._wait(self._described(role, name, where),
                          lambda: next(iter(self.find_all(role, name, **where)), None), timeout, tree=True)

    @staticmethod
    def _described(role, name, where):
        parts = [repr(role) if role else "anything"]
        if name is not None:
            parts.append("named %s" % (("/%s/" % name.pattern) if isinstance(name, re.Pattern) else repr(name)))
        if where.get("label") is not None:
            parts.append("labelled %r" % where["label"])
        if where.get("root") is not None:
            parts.append("in %s" % describe(where["root"]))
        return " ".join(parts)

    def wait_gone(self, obj, timeout=10):
        """Until the object is hidden or no longer there."""
        def gone():
            try:
                states = self.states(obj)
            except Exception:
                return True
            return "defunct" in states or "showing" not in states
        return self._wait("%s to go" % describe(obj), gone, timeout, tree=True)

    def read_text(self, obj):
        if "Text" in obj.get_interfaces():
            text = obj.get_text(0, -1)
            if text:
                return text
        return obj.get_name() or ""

    def dump_tree(self, program=None, showing=False):
        lines = []
        try:
            for application in self.applications(program):
                for obj, depth in self._walk(application, showing):
                    lines.append("  " * depth + describe(obj, states=True))
        except Exception as error:
            lines.append("(no tree: %s)" % error)
        return "\n".join(lines) or "(no accessible program)"

    # Input.

    def _xdotool(self, *arguments, timeout=20):
        try:
            done = subprocess.run(["xdotool", *map(str, arguments)], env=self.env, capture_output=True, text=True,
                                  timeout=timeout)
        except subprocess.TimeoutExpired:
            raise GuiError("xdotool %s took over %d s" % (" ".join(map(str, arguments)), timeout)) from None
        if done.returncode != 0:
            raise GuiError("xdotool %s: %s" % (" ".join(map(str, arguments)), done.stderr.strip()))
        return done.stdout

    def _actions(self, obj):
        if "Action" not in obj.get_interfaces():
            return []
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)
            from gi.repository import Atspi
            return [Atspi.Action.get_action_name(obj, i).replace(" ", "").lower() for i in range(obj.get_n_actions())]

    def _act(self, obj, index, patience=1.5):
        """Calls the action without waiting for Qt's reply past patience: a slot that runs
        a modal dialog answers only once the dialog has closed."""
        from gi.repository import Gio, GLib
        outcome = {}

        def answered(connection, result):
            try:
                outcome["done"] = connection.call_finish(result).unpack()[0]
            except GLib.Error as error:
                outcome["error"] = error.message

        self._context.push_thread_default()
        try:
            self._calls.call(obj.app.bus_name, obj.path, "org.a11y.atspi.Action", "DoAction",
                             GLib.Variant("(i)", (index,)), GLib.VariantType("(b)"), Gio.DBusCallFlags.NO_AUTO_START,
                             -1, None, answered)
        finally:
            self._context.pop_thread_default()
        deadline = time.monotonic() + patience
        while not outcome and time.monotonic() < deadline:
            if not self._context.iteration(False):
                time.sleep(0.01)
        if "error" in outcome:
            if re.search("No such object|Unknown object|does not exist", outcome["error"], re.I):
                raise Stale("%s is gone: %s" % (describe(obj), outcome["error"]))
            raise GuiError("the action on %s failed: %s" % (describe(obj), outcome["error"]))
        return outcome.get("done") is not False

    def click(self, obj):
        """As a person clicks: a button through its action, a row or a menu entry with the mouse."""
        try:
            role = obj.get_role_name()
            actions = self._actions(obj)
        except Exception as error:
            raise Stale("%s is gone: %s" % (describe(obj), error)) from None
        if role not in MOUSE_ROLES:
            for wanted in CLICK_ACTIONS:
                if wanted in actions:
                    self.say("%s on %s" % (wanted, describe(obj)))
                    if self._act(obj, actions.index(wanted)):
                        return
        self.mouse_click(obj)

    def press(self, role=None, name=None, timeout=15, **where):
        """Finds and clicks, finding afresh while the program rebuilds what it shows."""
        deadline = time.monotonic() + timeout
        while True:
            obj = self.find(role, name, timeout=max(1.0, deadline - time.monotonic()), **where)
            try:
                try:
                    waits = obj.get_role_name() not in MOUSE_ROLES and "enabled" not in self.states(obj)
                except Exception as error:
                    raise Stale("%s is gone: %s" % (describe(obj), error)) from None
                if waits:
                    raise Stale("%s is disabled" % describe(obj))
                return self.click(obj)
            except Stale as stale:
                if time.monotonic() >= deadline:
                    raise GuiError("%s never stayed to be clicked: %s" % (self._described(role, name, where),
                                                                         stale)) from None
                time.sleep(0.3)

    def _point(self, obj):
        """The centre of the object once it is on screen, inside its parent (a closed
        popup's rows keep the places they had)."""
        from gi.repository import Atspi
        box = obj.get_extents(Atspi.CoordType.SCREEN)
        x, y = box.x + box.width // 2, box.y + box.height // 2
        if box.width <= 0 or box.height <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return None
        parent = obj.get_parent()
        if parent is not None and parent.get_role_name() != "application":
            outer = parent.get_extents(Atspi.CoordType.SCREEN)
            if not (outer.x <= x < outer.x + outer.width and outer.y <= y < outer.y + outer.height):
                return None
        return x, y

    def mouse_click(self, obj, timeout=8):
        x, y = self._wait("%s to be on screen" % describe(obj), lambda: self._point(obj), timeout, tree=True)
        # Qt needs the pointer to arrive (a combo's popup takes the row under it).
        self._xdotool("mousemove", x + 2, y + 2)
        self._xdotool("mousemove", x, y)
        when, last_x, last_y = self._last_click
        if abs(last_x - x) <= 5 and abs(last_y - y) <= 5:
            time.sleep(max(0.0, when + DOUBLE_CLICK_S - time.monotonic()))
        self.say("mouse at %d,%d on %s" % (x, y, describe(obj)))
        self._xdotool("click", 1)
        self._last_click = (time.monotonic(), x, y)

    def key(self, *keys):
        """Keys as xdotool names them: "Return", "ctrl+a", "Down"."""
        self.say("keys %s" % " ".join(keys))
        self._xdotool("key", "--delay", "40", *keys)

    def focus(self, obj, timeout=5):
        states = self.states(obj)
        if "focused" not in states:
            try:
                self.mouse_click(obj)
            except GuiError:
                obj.grab_focus()
        self._wait("%s to take the keyboard" % describe(obj), lambda: "focused" in self.states(obj), timeout,
                   tree=True)

    def type_text(self, obj, text, how="keys", timeout=5):
        """Types into a field what was there replaced; how="set" puts the text in at once.
        Typed text that does not arrive whole is put in at once."""
        if how == "set":
            if not obj.set_text_contents(text):
                raise GuiError("%s takes no text" % describe(obj))
            return
        self.focus(obj)
        self._xdotool("key", "--delay", "40", "ctrl+a", "BackSpace")
        if text:
            self.say("typing %d characters into %s" % (len(text), describe(obj)))
            self._xdotool("type", "--delay", "25", "--", text, timeout=30 + len(text))
        if "Text" not in obj.get_interfaces():
            return
        if obj.get_role_name() == "password text":
            # Shown as bullets: only their number can be read.
            self._wait("%d characters in %s" % (len(text), describe(obj)),
                       lambda: obj.get_character_count() == len(text), timeout, tree=True)
            return
        try:
            self._wait("%r in %s" % (text, describe(obj)), lambda: obj.get_text(0, -1) == text, timeout)
        except GuiError:
            if "EditableText" not in obj.get_interfaces():
                raise
            obj.set_text_contents(text)
            self._wait("%r in %s" % (text, describe(obj)), lambda: obj.get_text(0, -1) == text, timeout, tree=True)

    # Windows and pictures.

    def _xlib(self):
        if self._x is None:
            from Xlib import display
            self._x = display.Display(self.display)
        return self._x

    def close_window(self, obj, timeout=10):
        """Closes the object's window as a title bar's close button would; no window manager runs."""
        from Xlib import X, protocol
        top = obj
        while top.get_parent() is not None and top.get_parent().get_role_name() != "application":
            top = top.get_parent()
        title, pid = top.get_name(), top.get_process_id()
        x = self._xlib()
        pid_atom, name_atom = x.intern_atom("_NET_WM_PID"), x.intern_atom("_NET_WM_NAME")

        def window():
            for each in x.screen().root.query_tree().children:
                try:
                    owner = each.get_full_property(pid_atom, X.AnyPropertyType)
                    name = each.get_full_property(name_atom, x.intern_atom("UTF8_STRING"))
                    if owner and owner.value[0] == pid and name and name.value.decode() == title \
                            and each.get_attributes().map_state == X.IsViewable:
                        return each
                except Exception:
                    continue
            return None
        target = self._wait("the window %r" % title, window, timeout)
        message = protocol.event.ClientMessage(window=target, client_type=x.intern_atom("WM_PROTOCOLS"),
                                               data=(32, [x.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        target.send_event(message, event_mask=X.NoEventMask)
        x.flush()

    def screenshot(self, path):
        """The whole screen, as a PNG file."""
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        done = subprocess.run(["import", "-display", self.display, "-window", "root", path], env=self.env,
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0 or not os.path.exists(path):
            raise GuiError("no picture %s: %s" % (path, done.stderr.strip()))
        return path


def describe(obj, states=False):
    """[role] 'name', with its states and actions when asked."""
    try:
        text = "[%s] %r" % (obj.get_role_name(), obj.get_name())
        if states:
            text += " {%s}" % ",".join(sorted(Session.states(obj)))
        return text
    except Exception:
        return "[gone]"


if __name__ == "__main__":
    # Shows what a program offers a tour: gui_session.py PROGRAM [ARGUMENTS...]
    if len(sys.argv) < 2:
        sys.exit("usage: /usr/bin/python3 scripts/gui_session.py PROGRAM [ARGUMENTS...]")
    with Session() as gui:
        gui.launch(sys.argv[1:])
        gui.find("window", timeout=30)
        time.sleep(2)
        print(gui.dump_tree())
        print("picture:", gui.screenshot(os.path.join(tempfile.gettempdir(), "gui-session.png")))
