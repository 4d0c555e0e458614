"""Sample agent that runs until it is stopped, printing a heartbeat every tenth of a second.
With IGNORE_TERMINATION=1 in its environment it ignores the termination request, so only a
kill ends it."""

import os
import signal
import sys
import time

if os.environ.get("IGNORE_TERMINATION") == "1":
    signal.signal(signal.SIGTERM, signal.SIG_IGN)

print("running")
beat = 0
while True:
    beat += 1
    print("beat %d" % beat)
    sys.stdout.flush()
    time.sleep(0.1)
