"""The settings page's switches driven through the accessibility tree: "Start at login" writes and
removes the autostart entry, "Notifications" follows its switch."""

import os
import unittest

import pyatspi

from velmoran_e2e import Session, tr, wait_until


class SettingsSwitches(Session):

    def checked(self, name):
        """Whether the switch called `name` (not its label of the same name) is on."""
        switch = wait_until(lambda: next((node for node in self.find_all(name)
                                          if self.press_action(node) is not None), None),
                            what="the switch %r" % name)
        return switch.getState().contains(pyatspi.STATE_CHECKED)

    def test_start_at_login_and_notifications(self):
        self.start_program()
        self.sign_in()
        self.find(tr("Refresh_Agents"))
        self.press_button(tr("Account"))
        self.press_button(tr("Settings"))

        entry = os.path.join(self.env["XDG_CONFIG_HOME"], "autostart", "velmoran.desktop")
        self.assertFalse(os.path.exists(entry))
        self.press_button(tr("Start_At_Login"))
        wait_until(lambda: os.path.exists(entry), what="the autostart entry")
        with open(entry) as desktop_entry:
            self.assertIn("--hidden", desktop_entry.read())
        self.press_button(tr("Start_At_Login"))
        wait_until(lambda: not os.path.exists(entry), what="the autostart entry removed")

        self.assertTrue(self.checked(tr("Notifications")))
        self.press_button(tr("Notifications"))
        wait_until(lambda: not self.checked(tr("Notifications")), what="notifications off")


if __name__ == "__main__":
    unittest.main()
