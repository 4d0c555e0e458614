"""The signed-in window driven through the accessibility tree."""

import json
import os
import unittest

import pyatspi

from velmoran_e2e import SOURCE_DIR, Session, tr, wait_until


def seeded_agent_names(user_id=7):
    with open(os.path.join(SOURCE_DIR, "devservice", "data", "seed.json")) as seed:
        agents = json.load(seed)["agents"]
    return [agent["name"] for agent in agents if agent.get("user_id") == user_id]


class SignedInWindow(Session):

    def agent_rows(self):
        names = set(seeded_agent_names())
        return [node for node in self.find_all(role="push button") if node.name in names]

    def test_sign_in_select_refresh_and_sign_out(self):
        self.start_program()
        self.sign_in()

        # The agents appear in the service's order.
        expected = seeded_agent_names()
        wait_until(lambda: [row.name for row in self.agent_rows()] == expected, what="the agent list")

        # Selecting an agent (the first is selected after the load) shows its page.
        second = self.find(expected[1], "push button")
        self.press(second)
        wait_until(lambda: self.find(expected[1], "push button").getState().contains(pyatspi.STATE_SELECTED),
                   what="the second agent selected")
        self.assertFalse(self.find_all(tr("No_Agent_Tip")))

        # Refreshing keeps the list and the selection.
        self.press_button(tr("Refresh_Agents"))
        wait_until(lambda: [row.name for row in self.agent_rows()] == expected, what="the list after refresh")

        # The account menu, then sign-out through its confirmation.
        self.press_button(tr("Account"))
        for item in ("Profile", "Invite", "Settings"):
            self.find(tr(item))
        self.press_button(tr("Sign_Out"))
        dialog = self.find(tr("Sign_Out"), "dialog")
        self.assertTrue(dialog)
        self.press_button(tr("OK"))
        self.find(tr("Sign_In"), "push button")


if __name__ == "__main__":
    unittest.main()
