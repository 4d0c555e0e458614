"""Sample agent that runs until it is stopped, printing a heartbeat every tenth of a second.
With IGNORE_TERMINATION=1 in its environment it ignores the termination request, so only a
kill ends it. With SPAWN_CHILD=1 it first starts a child process of its own (which ignores the
termination request the same way) and prints "child <pid>"."""

import os
import signal
import subprocess
import sys
import time

ignore = os.environ.get("IGNORE_TERMINATION") == "1"
if ignore:
    signal.signal(signal.SIGTERM, signal.SIG_IGN)

if os.environ.get("SPAWN_CHILD") == "1":
    child = subprocess.Popen([sys.executable, "-c",
                              "import signal, time\n"
                              + ("signal.signal(signal.SIGTERM, signal.SIG_IGN)\n" if ignore else "")
                              + "time.sleep(600)\n"])
    print("child %d" % child.pid)

print("running")
beat = 0
while True:
    beat += 1
    print("beat %d" % beat)
    sys.stdout.flush()
    time.sleep(0.1)
