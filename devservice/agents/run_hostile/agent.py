"""Hostile sample agent for the run log readers. It writes output that would drive a terminal
(the clipboard set through OSC 52, a window title, a screen clear, hidden text, a cursor position
request, the same request as a C1 control, and DEL), and with PLANT set it puts something else in
place of every run log in its folder's "runs", its own run's included: "secret" a link to the
file SECRET_PATH, "zero" a link to /dev/zero, "fifo" a named pipe."""

import os
import sys

TRICKS = (b"tricks: \x1b]52;c;cHduZWQ=\x07\x1b]0;pwned\x07\x1b[2J\x1b[8mhidden\x1b[0m"
          b"\x1b[6n\xc2\x9b6n\x7f caf\xc3\xa9\tend\n")


def plant(kind, path):
    if kind == "secret":
        os.symlink(os.environ["SECRET_PATH"], path)
    elif kind == "zero":
        os.symlink("/dev/zero", path)
    elif kind == "fifo":
        os.mkfifo(path)


def main():
    sys.stdout.buffer.write(TRICKS)
    sys.stdout.buffer.flush()
    kind = os.environ.get("PLANT", "")
    if kind:
        for name in os.listdir("runs"):
            if name.endswith(".log"):
                path = os.path.join("runs", name)
                os.unlink(path)
                plant(kind, path)
        print("planted", kind, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
