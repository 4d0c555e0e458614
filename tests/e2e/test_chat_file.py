"""A chat file saved through the folder chooser: on a desktop without a native one, Qt's own
folder dialog opens inside the window, for each download. The file lands in the chosen folder under
a free name, next to the file of the same name that was already there."""

import os
import unittest

from velmoran_e2e import Session, tr, wait_until


class ChatFile(Session):

    def test_download_into_a_chosen_folder(self):
        # The folder dialog opens in the program's working folder, which lists the one to choose.
        chosen = os.path.join(self.home, "Chosen")
        os.makedirs(chosen)
        with open(os.path.join(chosen, "report.txt"), "w") as existing:
            existing.write("kept")
        previous = os.getcwd()
        os.chdir(self.home)
        try:
            self.start_program()
        finally:
            os.chdir(previous)
        self.sign_in()
        self.select_agent("Weekly Report", timeout=30)

        # A finished run lists its artifact files as chat files.
        self.press_button(tr("Run"), timeout=60)
        self.absent(tr("Stop"), timeout=60)
        wait_until(lambda: len(self.find_all(tr("Download"), "push button")) == 2, timeout=30,
                   what="the two artifact files in the chat")

        # The chooser is made for each download and let go after it: the second one opens anew.
        for copy in (1, 2):
            self.press(self.find_all(tr("Download"), "push button")[0])
            # Qt's own dialog: its buttons answer the mouse only.
            self.click(self.find("Chosen", timeout=30))
            self.click(self.find("Open", "push button"))

            saved = os.path.join(chosen, "report (%d).txt" % copy)
            wait_until(lambda: os.path.exists(saved), what="the saved file")
            self.absent("Open", "push button")
        with open(os.path.join(chosen, "report.txt")) as existing:
            self.assertEqual(existing.read(), "kept")
        self.assertNotIn("is not a type", self.program_errors())


if __name__ == "__main__":
    unittest.main()
