"""The agent page driven through the accessibility tree: run the showcase agent, answer its
question with a button, pick a schedule and see the next-run row."""

import unittest

from velmoran_e2e import Session, tr


class AgentPage(Session):

    def test_run_answer_and_schedule(self):
        self.start_program()
        self.sign_in()
        self.press_button("Showcase", timeout=30)

        # The runtime installs after sign-in; the agent can run once it is ready.
        self.press_button(tr("Run"), timeout=60)
        self.find("Yes", timeout=60)
        self.find(tr("Stop"))
        self.press_button("Yes")
        # The agent ends as soon as the reply reaches it (it would wait 60 s for one otherwise).
        self.absent(tr("Stop"), timeout=40)

        self.press_button(tr("Schedule"))
        self.press_button(tr("Schedule_Hour"))
        self.find(tr("Next_Run"))


if __name__ == "__main__":
    unittest.main()
