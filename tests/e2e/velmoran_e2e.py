"""Drives the real velmoran program the way a person with a screen reader would: through the
accessibility tree (AT-SPI), against the stand-in service on loopback.

Each test gets a fresh home, a stand-in service on a free port and the program under the X server
of the run. Screens grow their own checks with the few helpers below: find(), press(),
wait_until(), names by localisation key through tr().
"""

import glob
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ElementTree

import pyatspi
from gi.repository import GLib

BUILD_DIR = os.environ["VELMORAN_BUILD_DIR"]
SOURCE_DIR = os.environ["VELMORAN_SOURCE_DIR"]
PROGRAM = os.path.join(BUILD_DIR, "src", "velmoran")
SERVICE = os.path.join(BUILD_DIR, "devservice", "velmoran-devservice")
DEFAULT_TIMEOUT = 20


def load_english_texts():
    """The English text of every localisation key, so tests name controls as a user sees them."""
    texts = {}
    for path in glob.glob(os.path.join(SOURCE_DIR, "src", "**", "*_en.ts"), recursive=True):
        for message in ElementTree.parse(path).getroot().iter("message"):
            key = message.get("id")
            translation = message.find("translation")
            if key and translation is not None and translation.text:
                texts[key] = translation.text
    return texts


ENGLISH = load_english_texts()


def tr(key):
    return ENGLISH.get(key, key)


def wait_until(predicate, timeout=DEFAULT_TIMEOUT, what="condition"):
    """Polls `predicate` until it gives a true value. An accessible object that goes away while
    the predicate reads it (the window is still changing) counts as not yet."""
    deadline = time.monotonic() + timeout
    gone = None
    while True:
        try:
            value = predicate()
        except GLib.Error as error:
            value, gone = None, error
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what + (" (%s)" % gone.message if gone else ""))
        time.sleep(0.1)


def is_showing(node):
    try:
        states = node.getState()
        return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def is_selected(node):
    try:
        return node.getState().contains(pyatspi.STATE_SELECTED)
    except Exception:
        return False


def descendants(node, depth=0):
    if node is None or depth > 60:
        return
    try:
        count = node.childCount
    except Exception:
        return
    for index in range(count):
        try:
            child = node.getChildAtIndex(index)
        except Exception:
            continue
        if child is None:
            continue
        yield child
        yield from descendants(child, depth + 1)


class Session(unittest.TestCase):
    """One stand-in service and one program for each test."""

    environment_value = "Pro"

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="velmoran-e2e-")
        self.addCleanup(shutil.rmtree, self.home, True)
        self.opened_urls = os.path.join(self.home, "opened-urls")
        self.env = self._environment()
        self._write_preferences()
        self.service_url = self._start_service()
        self.env["VELMORAN_SERVICE_URL"] = self.service_url
        self.program = None

    # --- Processes -----------------------------------------------------------------------------

    def _environment(self):
        env = dict(os.environ)
        for key in ("QT_QPA_PLATFORM", "VELMORAN_SERVICE_URL"):
            env.pop(key, None)
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        fake_bin = os.path.join(self.home, "bin")
        os.makedirs(fake_bin)
        # The "browser": every page the program opens is written down for the test to visit.
        with open(os.path.join(fake_bin, "xdg-open"), "w") as script:
            script.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % self.opened_urls)
        os.chmod(os.path.join(fake_bin, "xdg-open"), 0o755)
        env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_STATE_HOME": os.path.join(self.home, ".local", "state"),
            "XDG_RUNTIME_DIR": runtime,
            "PATH": fake_bin + os.pathsep + env.get("PATH", ""),
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "QT_QPA_PLATFORM": "xcb",
        })
        return env

    def _write_preferences(self):
        config = os.path.join(self.env["XDG_CONFIG_HOME"], "Halberk")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "Velmoran.conf"), "w") as preferences:
            preferences.write("[General]\nenvironment=%s\n" % self.environment_value)

    def _start_service(self):
        arguments = getattr(self, "service_arguments", [])
        service = subprocess.Popen([SERVICE, "--port", "0", *arguments], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   env=self.env, text=True)
        self.addCleanup(self._stop, service)
        line = service.stdout.readline()
        match = re.search(r"(http://127\.0\.0\.1:\d+)", line)
        if not match:
            raise AssertionError("the stand-in service did not start: " + line)
        return match.group(1)

    @staticmethod
    def _stop(process):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        if process.stdout:
            process.stdout.close()

    def launch_program(self, *arguments):
        """Starts the program, its output going to program.log and program-errors.log."""
        output = open(os.path.join(self.home, "program.log"), "w")
        errors = open(os.path.join(self.home, "program-errors.log"), "w")
        self.addCleanup(output.close)
        self.addCleanup(errors.close)
        self.program = subprocess.Popen([PROGRAM, *arguments], env=self.env, stdout=output, stderr=errors)
        self.addCleanup(self._stop, self.program)
        self.addCleanup(self._print_log_on_failure)

    def start_program(self, *arguments):
        self.launch_program(*arguments)
        return wait_until(self.application, what="the program in the accessibility tree")

    def program_errors(self):
        """What the program has written to standard error so far."""
        with open(os.path.join(self.home, "program-errors.log")) as errors:
            return errors.read()

    def _print_log_on_failure(self):
        outcome = getattr(self, "_outcome", None)
        errors = getattr(outcome, "errors", None) or getattr(getattr(outcome, "result", None), "errors", [])
        if errors or (self.program and self.program.poll() not in (None, 0, -15)):
            for name in ("program.log", "program-errors.log"):
                with open(os.path.join(self.home, name)) as log:
                    print("--- %s ---\n%s" % (name, log.read()[-6000:]))

    def application(self):
        if self.program is None:
            return None
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == self.program.pid:
                    return app
            except Exception:
                continue
        return None

    # --- Finding and pressing ------------------------------------------------------------------

    def find_all(self, name=None, role=None, showing=True):
        found = []
        for node in descendants(self.application()):
            try:
                if name is not None and node.name != name:
                    continue
                if role is not None and node.getRoleName() != role:
                    continue
            except Exception:
                continue
            if showing and not is_showing(node):
                continue
            found.append(node)
        return found

    def find(self, name=None, role=None, timeout=DEFAULT_TIMEOUT):
        return wait_until(lambda: next(iter(self.find_all(name, role)), None), timeout,
                          "%s %r" % (role or "node", name))

    def absent(self, name=None, role=None, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: not self.find_all(name, role), timeout, "%s %r to go away" % (role or "node", name))

    PRESS_ACTIONS = ("press", "Press", "click", "activate", "Toggle", "toggle")

    @classmethod
    def press_action(cls, node):
        """The index of the node's press action, or None."""
        try:
            action = node.queryAction()
        except NotImplementedError:
            return None
        names = [action.getName(index) for index in range(action.nActions)]
        for wanted in cls.PRESS_ACTIONS:
            if wanted in names:
                return names.index(wanted)
        return None

    def press(self, node):
        index = self.press_action(node)
        if index is None:
            raise AssertionError("%r has no press action" % node.name)
        node.queryAction().doAction(index)

    @staticmethod
    def click(node):
        """Clicks the middle of the node with the mouse, for controls that offer no working press
        action (Qt's own dialogs)."""
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True, timeout=10)

    def press_button(self, name, timeout=DEFAULT_TIMEOUT):
        """Presses the showing control called `name` (a pane of the same name is no control)."""
        def control():
            return next((node for node in self.find_all(name) if self.press_action(node) is not None), None)
        self.press(wait_until(control, timeout, "a control named %r" % name))

    def window_id(self):
        """The X window of the program's window, once it is mapped. xdotool's own waiting (--sync)
        can end with nothing when a window goes away during its search, so the search is made
        again until the window is there."""
        def mapped():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid)],
                                   env=self.env, capture_output=True, text=True, timeout=20).stdout.split()
            return found[-1] if found else None
        return wait_until(mapped, what="the program's window")

    def type_into(self, node, text):
        """Clicks into a text field, types `text` on the keyboard and waits until the field holds
        it (Qt's text fields offer no editable-text interface to set it through)."""
        window = self.window_id()
        box = extents(node)
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "mousemove", "--sync",
                        str((box[0] + box[2]) // 2), str((box[1] + box[3]) // 2), "click", "1"],
                       env=self.env, check=True, timeout=20)
        wait_until(lambda: node.getState().contains(pyatspi.STATE_FOCUSED), what="the focus in %r" % node.name)
        subprocess.run(["xdotool", "type", "--delay", "10", text], env=self.env, check=True, timeout=60)
        wait_until(lambda: node.queryText().getText(0, -1) == text, what="the text in %r" % node.name)

    def select_agent(self, name, timeout=DEFAULT_TIMEOUT):
        """Presses the agent's row and waits until it is the selected one, so that what follows acts
        on its page and not on the page shown before."""
        self.press(self.find(name, "push button", timeout))
        wait_until(lambda: any(is_selected(row) for row in self.find_all(name, "push button")), timeout,
                   "the agent %r selected" % name)

    # --- The browser ---------------------------------------------------------------------------

    def opened(self):
        """Every page the program has opened in the browser so far, oldest first (whole lines only)."""
        try:
            with open(self.opened_urls) as urls:
                lines = urls.read().split("\n")
        except FileNotFoundError:
            return []
        return [line.strip() for line in lines[:-1] if line.strip()]

    def next_opened(self, action, timeout=DEFAULT_TIMEOUT):
        """Does `action` and returns the first page the browser opens after it: never one opened before."""
        seen = len(self.opened())
        action()
        return wait_until(lambda: next(iter(self.opened()[seen:]), None), timeout, "a page opened in the browser")


    def approve_sign_in(self, authorization_url, email="ada@example.com"):
        """Plays the user on the stand-in sign-in page and returns the velmoran: callback."""
        page, _, fragment = authorization_url.partition("#")
        with urllib.request.urlopen(page, timeout=10) as response:
            self.assertIn(">Approve<", response.read().decode())
        query = fragment.split("?", 1)[1]
        form = urllib.parse.parse_qsl(query) + [("email", email)]

        class NoRedirect(urllib.request.HTTPRedirectHandler):
            def redirect_request(self, *args, **kwargs):
                return None

        opener = urllib.request.build_opener(NoRedirect)
        request = urllib.request.Request(urllib.parse.urljoin(page, "/api/v1/session/oauth2/approve"),
                                         data=urllib.parse.urlencode(form).encode(), method="POST")
        try:
            opener.open(request, timeout=10)
        except urllib.error.HTTPError as redirect:
            self.assertEqual(redirect.code, 303)
            return redirect.headers["Location"]
        raise AssertionError("the sign-in page did not redirect")

    def hand_over(self, url):
        """Opens a velmoran: link the way the desktop does: a second start of the program."""
        second = subprocess.run([PROGRAM, url], env=self.env, timeout=30, capture_output=True)
        self.assertEqual(second.returncode, 0, second.stdout + second.stderr)

    def sign_in(self):
        """Signs in through the browser and a second start, and waits for the signed-in window."""
        authorization = self.next_opened(lambda: self.press_button(tr("Sign_In")))
        self.hand_over(self.approve_sign_in(authorization))
        self.find(tr("Account"))


# --- Geometry and state of a whole screen ------------------------------------------------------

# Roles of the controls a person presses; each must offer its press (or toggle) action.
CONTROL_ROLES = {"push button", "push button menu", "toggle button", "check box", "radio button", "menu item",
                 "link", "page tab", "combo box"}
# Roles of the scrolling areas (beside any node that shows a scroll bar).
SCROLLING_ROLES = {"list", "scroll pane", "viewport", "table", "tree", "menu", "popup menu"}
# A rectangle may cross another or the window's edge by this much (rounding of scaled positions).
SLACK = 1


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.x + box.width, box.y + box.height)


def intersection(a, b):
    box = (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))
    return box if box[2] > box[0] and box[3] > box[1] else None


def state_of(node):
    node.clear_cache()
    states = node.getState()
    return states.contains(pyatspi.STATE_ENABLED), states.contains(pyatspi.STATE_SENSITIVE)


# How long a state may take to settle (a slide, a pop-up placing itself) before its faults count.
SETTLE = 10


def settled_problems(session, what, popup_open=False, disabled=()):
    """Waits for a look at the window that finds nothing wrong; returns what the last look found
    when none did in time (nothing when the window settled clean)."""
    last = []

    def clean():
        last[:] = ScreenCheck(session, popup_open, disabled).run()
        return not last
    try:
        wait_until(clean, SETTLE, what)
    except AssertionError:
        return last
    return []


class ScreenCheck:
    """What one look at the accessibility tree finds wrong with the window as it shows: a showing
    control, label or pop-up outside the window, two controls over each other (unless
    `popup_open`), an enabled control without its action, a control whose enabled and sensitive
    states disagree, and any of `disabled` (names) that does not report itself disabled."""

    def __init__(self, session, popup_open=False, disabled=()):
        self.session = session
        self.popup_open = popup_open
        self.disabled = set(disabled)
        self.problems = []

    def _walk(self, node, box, clip, path, found):
        children = []
        try:
            count = node.childCount
        except Exception:
            return
        for index in range(count):
            try:
                child = node.getChildAtIndex(index)
                if child is not None and is_showing(child):
                    children.append((child, child.getRoleName(), extents(child)))
            except Exception:
                continue
        # A node that shows a scroll bar (or is a list) scrolls: what lies beyond its edge is
        # scrolled away, not off the window.
        if node is not self.frame and (any(role == "scroll bar" for _, role, _ in children)
                                       or node.getRoleName() in SCROLLING_ROLES):
            clip = intersection(box, clip) if clip else box
            if clip is None:
                return
        for child, role, child_box in children:
            if child_box[2] <= child_box[0] or child_box[3] <= child_box[1]:
                self._walk(child, child_box, clip, path, found)
                continue
            shown = intersection(child_box, clip) if clip else child_box
            if clip and shown is None:
                continue  # scrolled out of its area
            found.append((child, role, child_box, shown, path))
            self._walk(child, child_box, clip, path + (id(child),), found)

    def run(self):
        """The problems found; a node that goes away while the tree is read (a pop-up still
        building or closing) counts as one, so that a caller waiting for a clean look reads the
        tree again."""
        try:
            return self._look()
        except GLib.Error as error:
            return ["the tree changed while it was read: %s" % error.message]

    def _look(self):
        self.frame = next(node for node in self.session.find_all(role="frame"))
        window = extents(self.frame)
        found = []
        self._walk(self.frame, window, None, (), found)
        controls = []
        for node, role, box, shown, path in found:
            label = "%s %r at %s" % (role, node.name, box)
            if (shown[0] < window[0] - SLACK or shown[1] < window[1] - SLACK or shown[2] > window[2] + SLACK
                    or shown[3] > window[3] + SLACK):
                self.problems.append("outside the window %s: %s" % (window, label))
            if role not in CONTROL_ROLES:
                continue
            enabled, sensitive = state_of(node)
            if enabled != sensitive:
                self.problems.append("enabled and sensitive disagree: " + label)
            if node.name in self.disabled:
                if enabled or sensitive:
                    self.problems.append("drawn disabled, reported enabled: " + label)
            elif enabled and self.session.press_action(node) is None:
                self.problems.append("enabled without an action: " + label)
            controls.append((node, shown, path + (id(node),), label))
        if not self.popup_open:
            for first in range(len(controls)):
                for second in range(first + 1, len(controls)):
                    a, b = controls[first], controls[second]
                    # A control inside another (a button in a list row) is no overlap.
                    if a[2] == b[2][:len(a[2])] or b[2] == a[2][:len(b[2])]:
                        continue
                    common = intersection(a[1], b[1])
                    if common and common[2] - common[0] > SLACK and common[3] - common[1] > SLACK:
                        self.problems.append("overlap: %s and %s" % (a[3], b[3]))
        missing = self.disabled - {node.name for node, *_ in found}
        if missing:
            self.problems.append("not found: %s" % sorted(missing))
        return self.problems
