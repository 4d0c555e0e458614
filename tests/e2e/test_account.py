"""The account and settings pages driven through the accessibility tree: each page from the
account menu, an invitation code copied to the clipboard, the language switched to German and
back, and the dark theme."""

import subprocess
import unittest

from velmoran_e2e import Session, tr, wait_until

# Qt 6.4's accessibility bridge reports page titles (role Heading) as labels.
HEADING = "label"
FIRST_FREE_CODE = "VLM-ADA-0001"  # the stand-in service's seed: Ada's free code


class AccountPages(Session):

    def clipboard(self):
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env, capture_output=True,
                                text=True, timeout=10)
        return result.stdout if result.returncode == 0 else None

    def open_from_account_menu(self, key):
        self.press_button(tr("Account"))
        self.press_button(tr(key))

    def test_pages_copy_language_and_theme(self):
        self.start_program()
        self.sign_in()
        self.find(tr("Refresh_Agents"))

        self.open_from_account_menu("Profile")
        self.find(tr("Profile"), HEADING)
        self.find(tr("Email") + ": ada@example.com")

        self.open_from_account_menu("Invite")
        self.find(tr("Invitation_Code"), HEADING)
        self.find(FIRST_FREE_CODE)
        self.press_button(tr("Copy_Invitation_Code"))
        self.find(tr("Coiped"))
        wait_until(lambda: self.clipboard() == FIRST_FREE_CODE, what="the code on the clipboard")

        self.open_from_account_menu("Settings")
        self.find(tr("Settings"), HEADING)
        self.press_button("English")
        self.press_button("Deutsch (German)")
        self.find("Einstellungen", HEADING)
        self.press_button("Deutsch")
        self.press_button("English (English)")
        self.find(tr("Settings"), HEADING)

        self.press_button(tr("Theme_System"))
        self.press_button(tr("Theme_Dark"))
        # The menu's button now shows the choice (the menu item of that name is no push button).
        self.find(tr("Theme_Dark"), "push button")
        self.absent(tr("Theme_System"))


if __name__ == "__main__":
    unittest.main()
