"""Renders every state of the main window into docs/screenshots/, in light and dark (and the
console and settings page in German, Japanese and Hindi; the runtime installation with its alert
from a service that holds the packages back), by driving the real program through its
accessibility tree against the stand-in service (see tests/e2e). A state whose geometry check
fails (something outside the window, controls over each other, a control that misreports its
state) fails the run; its picture is still written, to be looked at."""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from velmoran_e2e import SOURCE_DIR, Session, settled_problems  # noqa: E402
from velmoran_tour import LANGUAGES, Tour  # noqa: E402

OUTPUT = os.path.join(SOURCE_DIR, "docs", "screenshots")


class Screens(Session):
    theme = "Light"
    suffix = "en"
    # The states drawn; None draws every state of the pass.
    drawn = None
    # A newer version of the application, so that the top bar offers the upgrade.
    service_arguments = ["--latest-version", "1.10.0"]

    def _write_preferences(self):
        super()._write_preferences()
        path = os.path.join(self.env["XDG_CONFIG_HOME"], "Halberk", "Velmoran.conf")
        with open(path, "a") as preferences:
            preferences.write("pro_theme=%s\n" % self.theme)
            preferences.write("pro_language=%s\n" % LANGUAGES[self.suffix])

    def shoot(self, name):
        window = self.window_id()
        os.makedirs(OUTPUT, exist_ok=True)
        suffix = self.theme.lower() if self.suffix == "en" else LANGUAGES[self.suffix].lower()
        path = os.path.join(OUTPUT, "%s-%s.png" % (name, suffix))
        subprocess.run(["import", "-window", window, path], env=self.env, check=True, timeout=30)
        print("wrote", path)

    def visit(self, name, popup_open=False, disabled=()):
        problems = settled_problems(self, name, popup_open, disabled)
        if problems:
            self.failures.append("%s (%s, %s):\n  %s" % (name, self.suffix, self.theme, "\n  ".join(problems)))
        if self.drawn is None or name in self.drawn:
            time.sleep(0.5)  # the last frame of a fade or slide reaches the screen
            self.shoot(name)

    def test_screens(self):
        self.failures = []
        Tour(self, self.suffix, self.visit, theme=self.theme).run()
        self.assertEqual(self.failures, [], "\n".join(self.failures))


class DarkScreens(Screens):
    theme = "Dark"


class InstallingScreens(Screens):
    """The runtime installation that never ends (the service holds its packages back): the
    indicator and its alert."""
    service_arguments = ["--fault", "/packages/.*=noanswer"]

    def test_screens(self):
        self.failures = []
        Tour(self, self.suffix, self.visit, theme=self.theme).run_installing()
        self.assertEqual(self.failures, [], "\n".join(self.failures))


class DarkInstallingScreens(InstallingScreens):
    theme = "Dark"


class GermanScreens(Screens):
    suffix, drawn = "de", ("console", "settings")


class JapaneseScreens(Screens):
    suffix, drawn = "ja", ("console", "settings")


class HindiScreens(Screens):
    suffix, drawn = "hi", ("console", "settings")


if __name__ == "__main__":
    unittest.main(verbosity=2)
