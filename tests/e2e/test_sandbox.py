"""Agent runs of the real program in their sandbox: when the program is killed outright, the
whole process tree of a run dies with it, a grandchild that ignores the termination request
included."""

import os
import signal
import unittest

from velmoran_e2e import Session, tr, wait_until


def processes_of(home, marker):
    """Ids of the live processes whose command line holds `marker` and whose HOME is `home` or a
    folder in it (an agent's HOME is its own folder)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as cmdline:
                if marker not in cmdline.read():
                    continue
            with open("/proc/%s/environ" % entry, "rb") as environ:
                variable = ("HOME=" + home).encode()
                if not any(line == variable or line.startswith(variable + b"/")
                           for line in environ.read().split(b"\0")):
                    continue
            with open("/proc/%s/stat" % entry) as stat:
                if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                    continue
        except OSError:
            continue
        found.append(int(entry))
    return found


class Sandbox(Session):
    # The heartbeat agent, ready to run, starts a child that ignores the termination request, as
    # it does itself.
    service_arguments = ["--agent-status", "105:1", "--agent-env", "105:SPAWN_CHILD=1",
                         "--agent-env", "105:IGNORE_TERMINATION=1"]

    def test_killed_program_takes_the_whole_run_with_it(self):
        self.start_program()
        self.sign_in()
        self.select_agent("Heartbeat", timeout=30)
        self.press_button(tr("Run"), timeout=60)
        # The agent and the child it started (a sleeping Python).
        agents = wait_until(lambda: processes_of(self.home, b"agent.py"), timeout=60, what="the agent")
        children = wait_until(lambda: processes_of(self.home, b"sleep(600)"), what="the agent's child")

        self.program.send_signal(signal.SIGKILL)
        self.program.wait()
        wait_until(lambda: not processes_of(self.home, b"agent.py") and not processes_of(self.home, b"sleep(600)"),
                   what="the end of agents %s and children %s" % (agents, children))


if __name__ == "__main__":
    unittest.main()
