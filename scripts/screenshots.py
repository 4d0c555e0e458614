"""Renders the main window's screens into docs/screenshots/, in light and dark, by driving the
real program through its accessibility tree against the stand-in service (see tests/e2e)."""

import os
import subprocess
import sys
import time
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from velmoran_e2e import SOURCE_DIR, Session, tr, wait_until  # noqa: E402

OUTPUT = os.path.join(SOURCE_DIR, "docs", "screenshots")


class Screens(Session):
    theme = "Light"
    language = None
    service_faults = ()

    def _write_preferences(self):
        super()._write_preferences()
        path = os.path.join(self.env["XDG_CONFIG_HOME"], "Halberk", "Velmoran.conf")
        with open(path, "a") as preferences:
            preferences.write("pro_theme=%s\n" % self.theme)
            if self.language:
                preferences.write("pro_language=%s\n" % self.language)

    def shoot(self, name):
        time.sleep(0.8)  # let animations and images settle
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.program.pid)],
                                env=self.env, capture_output=True, text=True, timeout=20).stdout.split()
        self.assertTrue(window, "the program's window")
        os.makedirs(OUTPUT, exist_ok=True)
        suffix = self.theme.lower() if not self.language else self.language.lower()
        path = os.path.join(OUTPUT, "%s-%s.png" % (name, suffix))
        subprocess.run(["import", "-window", window[-1], path], env=self.env, check=True, timeout=30)
        print("wrote", path)

    def signed_in(self):
        self.start_program()
        self.find(tr("Sign_In"), "push button")
        self.shoot("signin")
        self.sign_in()
        self.find(tr("Refresh_Agents"))
        wait_until(lambda: self.find_all(tr("Weekly Report")) or self.find_all("Weekly Report"), what="agents")

    def test_screens(self):
        self.signed_in()
        self.shoot("console")
        for item, name in (("Profile", "profile"), ("Invite", "invite"), ("Settings", "settings")):
            self.press_button(tr("Account"))
            self.press_button(tr(item))
            time.sleep(0.5)
            self.shoot(name)
        self.press_button(tr("Console"))
        self.find(tr("Refresh_Agents"))
        # A real conversation: the showcase agent's text, question with buttons and file.
        self.press_button("Showcase", timeout=30)
        self.press_button(tr("Run"), timeout=60)
        self.find("Yes", timeout=60)
        self.find(tr("Download"), timeout=30)
        self.shoot("conversation")


class DarkScreens(Screens):
    theme = "Dark"


def translations(suffix):
    """The texts of one language file (velmoran_<suffix>.ts) by id."""
    path = os.path.join(SOURCE_DIR, "src", "ui", "i18n", "velmoran_%s.ts" % suffix)
    return {message.get("id"): message.find("translation").text
            for message in ElementTree.parse(path).getroot().iter("message")}


class LanguageScreens(Screens):
    """The console in another interface language (subclasses name it)."""
    suffix = None

    def test_screens(self):
        if not self.language:
            self.skipTest("no language")
        texts = translations(self.suffix)
        self.start_program()
        self.press_button(texts["Sign_In"])
        self.hand_over(self.approve_sign_in(self.opened()[-1]))
        self.find(texts["Refresh_Agents"])
        wait_until(lambda: self.find_all("Weekly Report"), what="agents")
        self.shoot("console")
        self.press_button(texts["Account"])
        self.press_button(texts["Settings"])
        time.sleep(0.5)
        self.shoot("settings")


class GermanScreens(LanguageScreens):
    language, suffix = "German", "de"


class JapaneseScreens(LanguageScreens):
    language, suffix = "Japanese", "ja"


class HindiScreens(LanguageScreens):
    language, suffix = "Hindi", "hi"


class RuntimeIndicator(Screens):
    """The ring of the runtime installation while its packages download."""

    def _start_service(self):
        self.service_arguments = ["--fault", "/packages/.*=noanswer"]
        return super()._start_service()

    def test_screens(self):
        self.signed_in()
        self.find(tr("Env_Loading"))
        self.shoot("runtime-installing")


if __name__ == "__main__":
    unittest.main(verbosity=2)
