"""A headless instance started where a display is reachable: a windowed start opens the window in
that instance instead of starting a second one, and the window works with the instance's state."""

import os
import signal
import subprocess
import unittest

from velmoran_e2e import PROGRAM, Session, tr, wait_until


class HeadlessInstanceWindow(Session):

    def windowed_start(self):
        started = subprocess.run([PROGRAM], env=self.env, timeout=30, capture_output=True)
        self.assertEqual(started.returncode, 0, started.stdout + started.stderr)

    def test_windowed_start_opens_the_window_of_the_headless_instance(self):
        self.launch_program("--headless")
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "velmoran.socket")
        wait_until(lambda: os.path.exists(socket), what="the headless instance listening")
        self.assertFalse(self.find_all(tr("Sign_In"), "push button"))

        # The windowed start hands over and ends; the window is the instance's own.
        self.windowed_start()
        self.find(tr("Sign_In"), "push button")
        self.sign_in()
        self.assertIsNone(self.program.poll())

        # A further windowed start brings the same window forward.
        self.windowed_start()
        self.find(tr("Account"))
        self.assertIsNone(self.program.poll())

        # With its window open the instance still ends as a service manager ends it.
        self.program.send_signal(signal.SIGTERM)
        self.assertEqual(self.program.wait(30), 0)


if __name__ == "__main__":
    unittest.main()
