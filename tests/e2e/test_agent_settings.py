"""The agent settings sheet as any accessibility client of the session reads it: a hidden secret's
field carries the secret's name and the password role and gives out nothing of the secret, nor of
what is typed into it, until the user presses Show; Hide hides it again."""

import subprocess
import unittest

import pyatspi

from velmoran_e2e import Session, extents, tr, wait_until

SECRET_NAME = "REPORT_KEY"
SECRET = "dev-report-key"
TYPED = "typedword"


def readable(node):
    """Everything a client can ask the node for: its name, description, attributes and text."""
    node.clear_cache()
    texts = [node.name or "", node.description or "", " ".join(node.getAttributes())]
    try:
        text = node.queryText()
    except NotImplementedError:
        return texts
    return texts + [text.getText(0, -1), text.getText(0, text.characterCount)]


class AgentSettings(Session):

    def type_blind(self, node, text):
        """Types `text` into the field, which shows nothing of it."""
        box = extents(node)
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window_id(), "mousemove", "--sync",
                        str((box[0] + box[2]) // 2), str((box[1] + box[3]) // 2), "click", "1"],
                       env=self.env, check=True, timeout=20)
        wait_until(lambda: node.getState().contains(pyatspi.STATE_FOCUSED), what="the focus in the field")
        subprocess.run(["xdotool", "key", "End"], env=self.env, check=True, timeout=20)
        subprocess.run(["xdotool", "type", "--delay", "10", text], env=self.env, check=True, timeout=60)

    def test_hidden_secret_gives_out_nothing(self):
        self.start_program()
        self.sign_in()
        self.select_agent("Weekly Report", timeout=30)
        self.press_button(tr("Agent_Settings"))

        hidden = self.find(SECRET_NAME, "password text")
        self.assertFalse([text for text in readable(hidden) if SECRET in text], readable(hidden))
        self.assertEqual(hidden.queryText().characterCount, 0)
        self.type_blind(hidden, TYPED)

        # What was typed blind is in the field: Show shows it with the secret.
        self.press_button(tr("Reveal") + " " + SECRET_NAME)
        shown = self.find(SECRET_NAME, "text")
        wait_until(lambda: shown.queryText().getText(0, -1) == SECRET + TYPED, what="the revealed secret")

        self.press_button(tr("Hide") + " " + SECRET_NAME)
        hidden = self.find(SECRET_NAME, "password text")
        wait_until(lambda: not [text for text in readable(hidden) if SECRET in text or TYPED in text],
                   what="the secret hidden again")
        self.assertEqual(hidden.queryText().characterCount, 0)

if __name__ == "__main__":
    unittest.main()
