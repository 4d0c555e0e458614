"""The notice after a crash, and the diagnostics a user hands over, driven through the
accessibility tree."""

import os
import subprocess
import time
import unittest

from gi.repository import GLib

from velmoran_e2e import Session, tr, wait_until


def diagnostics_on_clipboard():
    """The clipboard's text when it holds the diagnostics block, else None."""
    reader = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, text=True, timeout=10)
    return reader.stdout if reader.returncode == 0 and "Program: Velmoran" in reader.stdout else None


class Diagnostics(Session):

    def leave_crash_marker(self):
        state = os.path.join(self.env["XDG_STATE_HOME"], "Velmoran")
        os.makedirs(state, exist_ok=True)
        with open(os.path.join(state, "crash-marker"), "w") as marker:
            marker.write("velmoran-crash %d 11\n" % int(time.time()))

    def test_crash_notice_and_copied_diagnostics(self):
        self.leave_crash_marker()
        self.start_program()

        # The notice of the crashed start, its logs folder, and dismissing it.
        self.find(tr("Closed_Unexpectedly"))
        folder = self.next_opened(lambda: self.press_button(tr("Open_Logs_Folder")))
        self.assertTrue(folder.endswith("/.local/state/Velmoran/logs"), folder)
        self.press_button(tr("Dismiss"))
        self.absent(tr("Closed_Unexpectedly"))

        # "Copy diagnostics" on the settings page puts the block on the clipboard, without the
        # signed-in user's e-mail address.
        self.sign_in()
        self.press_button(tr("Account"))
        try:
            self.press_button(tr("Settings"))
        except GLib.GError:
            # The menu closes while it answers the press: the reply can be lost, the press is not.
            pass
        self.press_button(tr("Copy_Diagnostics"))
        text = wait_until(diagnostics_on_clipboard, what="the diagnostics on the clipboard")
        self.assertIn("holds no passwords, tokens, secret values", text)
        self.assertIn("Environment: production", text)
        self.assertIn("The previous start ended with SIGSEGV", text)
        self.assertNotIn("ada@example.com", text)


if __name__ == "__main__":
    unittest.main()
