"""The signed-in window driven through the accessibility tree, on a desktop without a tray."""

import json
import os
import unittest

from velmoran_e2e import SOURCE_DIR, Session, is_selected, tr, wait_until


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
        self.select_agent(expected[1])
        self.assertFalse(self.find_all(tr("No_Agent_Tip")))

        # Refreshing fetches the list again: its rows are made anew, in the same order, and the
        # selection stays.
        before = {row.path for row in self.agent_rows()}
        self.press_button(tr("Refresh_Agents"))
        wait_until(lambda: [row.name for row in self.agent_rows() if row.path not in before] == expected,
                   what="the list after refresh")
        self.assertTrue(is_selected(self.find(expected[1], "push button")))

        # The account menu, then sign-out through its confirmation.
        self.press_button(tr("Account"))
        for item in ("Profile", "Invite", "Settings"):
            self.find(tr(item))
        self.press_button(tr("Sign_Out"))
        dialog = self.find(tr("Sign_Out"), "dialog")
        self.assertTrue(dialog)
        self.press_button(tr("OK"))
        self.find(tr("Sign_In"), "push button")

        # This desktop has no tray: the program said nothing about it, nor anything else.
        self.assertEqual(self.program_errors(), "")


if __name__ == "__main__":
    unittest.main()
