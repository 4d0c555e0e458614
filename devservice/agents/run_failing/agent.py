"""Sample agent that fails: writes one line to each stream and exits with status 3."""

import sys

print("about to fail")
print("something went wrong", file=sys.stderr)
sys.exit(3)
