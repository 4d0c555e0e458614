"""Sample agent for the run paths: writes to both output streams (a multi-byte character split
across two writes included), records the environment it was given, writes its two artifact
files and exits with status 0."""

import json
import os
import sys
import time


def write_raw(stream, data):
    stream.buffer.write(data)
    stream.buffer.flush()


def main():
    write_raw(sys.stdout, b"out: starting\n")
    time.sleep(0.05)
    write_raw(sys.stderr, b"err: warming up\n")
    time.sleep(0.05)
    # "caf\xc3\xa9" with the two bytes of the last character in separate writes.
    write_raw(sys.stdout, b"out: caf\xc3")
    time.sleep(0.1)
    write_raw(sys.stdout, b"\xa9\n")
    time.sleep(0.05)

    names = ["DIRECTOR_ENV", "CHATBOT_SERVICE_URL", "AGENT_ACCESS_TOKEN", "VELMORAN_LLM_URL", "PATH",
             "REPORT_TITLE", "REPORT_KEY"]
    with open("environment.json", "w", encoding="utf-8") as file:
        json.dump({name: os.environ.get(name) for name in names}, file)
    with open("report.txt", "w", encoding="utf-8") as file:
        file.write("%s\n" % os.environ.get("REPORT_TITLE", "Report"))
    with open("summary.md", "w", encoding="utf-8") as file:
        file.write("# Summary\n\nAll done.\n")

    write_raw(sys.stderr, b"err: done\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
