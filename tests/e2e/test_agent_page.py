"""The agent page driven through the accessibility tree: run the showcase agent, answer its
question with a button, find the run in the run history, pick a schedule and see the next-run row."""

import unittest

from velmoran_e2e import Session, tr, wait_until


class AgentPage(Session):

    def test_run_answer_and_schedule(self):
        self.start_program()
        self.sign_in()
        self.select_agent("Showcase", timeout=30)

        # The runtime installs after sign-in; the agent can run once it is ready.
        self.press_button(tr("Run"), timeout=60)
        self.find("Yes", timeout=60)
        self.find(tr("Stop"))
        self.press_button("Yes")
        # The agent ends as soon as the reply reaches it (it would wait 60 s for one otherwise).
        self.absent(tr("Stop"), timeout=40)

        # The run history lists the finished run as started by hand, and run in the sandbox.
        ended = " · " + tr("Run_Manual") + " · "
        outcome = tr("Run_Succeeded") + " · " + tr("Run_Isolated")
        wait_until(lambda: any(ended in node.name and node.name.endswith(outcome)
                               for node in self.find_all(role="list item")),
                   what="the finished run in the run list")

        self.press_button(tr("Schedule"))
        self.press_button(tr("Schedule_Hour"))
        self.find(tr("Next_Run"))


if __name__ == "__main__":
    unittest.main()
