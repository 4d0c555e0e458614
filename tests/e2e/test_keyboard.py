"""The console and the settings page by keyboard alone: Tab reaches every control in reading
order (top bar, agent list, conversation, details), the account menu and the settings page's
menus open with Enter, move with the arrow keys and close with Escape."""

import subprocess
import unittest

import pyatspi

from velmoran_e2e import CONTROL_ROLES, Session, descendants, extents, is_showing, tr, wait_until

# The most Tab presses one screen may need to come round again.
MAX_STOPS = 60


class KeyboardWalk(Session):

    def key(self, name):
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=self.env, check=True, timeout=10)

    def focused(self):
        """The control with the keyboard focus: the innermost focused node (a list that holds the
        focused row says it is focused too)."""
        found = None
        for node in descendants(self.application()):
            try:
                if node.getState().contains(pyatspi.STATE_FOCUSED) and is_showing(node):
                    found = node
            except Exception:
                continue
        return found

    @staticmethod
    def identity(node):
        return (node.getRoleName(), node.name, extents(node))

    def press_key(self, name):
        """Presses a key and waits until the focus has moved; returns the focused control."""
        before = self.focused()
        before = self.identity(before) if before is not None else None
        self.key(name)

        def moved():
            node = self.focused()
            return node if node is not None and self.identity(node) != before else None
        return wait_until(moved, what="the focus to move on %s from %s" % (name, before))

    def tab_to(self, name):
        for _ in range(MAX_STOPS):
            node = self.focused()
            if node is not None and node.name == name:
                return node
            self.press_key("Tab")
        raise AssertionError("Tab never reached %r" % name)

    def walk(self):
        """Tabs once round the screen; the focused controls in order."""
        first = self.press_key("Tab")
        stops = [self.identity(first)]
        for _ in range(MAX_STOPS):
            node = self.press_key("Tab")
            if self.identity(node) == stops[0]:
                return stops
            stops.append(self.identity(node))
        raise AssertionError("Tab did not come round: %s" % stops)

    def controls(self):
        found = set()
        for node in self.find_all():
            try:
                if node.getRoleName() in CONTROL_ROLES and node.getState().contains(pyatspi.STATE_ENABLED):
                    found.add(node.name)
            except Exception:
                continue
        return found

    def focus_window(self):
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window_id()], env=self.env, check=True, timeout=10)

    def test_console_and_settings(self):
        self.start_program()
        self.sign_in()
        self.find("Weekly Report", "push button")
        self.find(tr("Config"))
        self.focus_window()

        # The console: every control once, region by region in reading order.
        stops = self.walk()
        names = [name for _, name, _ in stops]
        missing = self.controls() - set(names)
        self.assertFalse(missing, "not reached by Tab: %s (order %s)" % (sorted(missing), names))
        frame = extents(next(iter(self.find_all(role="frame"))))

        def region(box):
            if box[1] < frame[1] + 44:
                return 0  # top bar
            if box[0] < frame[0] + 300:
                return 1  # agent list
            if box[0] < frame[2] - 320:
                return 2  # conversation
            return 3  # details
        regions = [region(box) for _, _, box in stops]
        start = regions.index(0)
        regions = regions[start:] + regions[:start]
        self.assertEqual(regions, sorted(regions), "Tab order by region: %s" % names)

        # The account menu: Enter opens it on its first item, Down moves, Escape closes it.
        self.tab_to(tr("Account"))
        self.assertEqual(self.press_key("Return").name, tr("Profile"))
        self.assertEqual(self.press_key("Down").name, tr("Invite"))
        self.key("Escape")
        self.absent(tr("Invite"))
        self.tab_to(tr("Account"))
        self.press_key("Return")
        self.press_key("Down")
        self.assertEqual(self.press_key("Down").name, tr("Settings"))
        self.key("Return")
        self.find(tr("Theme"))

        # The settings page: every control by Tab, and the theme menu by keys.
        stops = self.walk()
        names = [name for _, name, _ in stops]
        missing = self.controls() - set(names)
        self.assertFalse(missing, "not reached by Tab on the settings page: %s" % sorted(missing))
        # The theme menu: Enter opens it, Down walks its items, Escape closes it.
        self.tab_to(tr("Theme_System"))
        self.assertIn(self.press_key("Return").getRoleName(), ("popup menu", "menu item"))
        first = self.press_key("Down")
        self.assertEqual(first.getRoleName(), "menu item")
        self.assertEqual(self.press_key("Down").getRoleName(), "menu item")
        self.key("Escape")
        self.absent(tr("Theme_Dark"))


if __name__ == "__main__":
    unittest.main()
