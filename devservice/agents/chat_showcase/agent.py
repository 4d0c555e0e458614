"""Sample agent: shows the user a text, a question with buttons and a file, then answers the
button that was pressed. Prints the reply it got, so the run log shows it too."""

import json
import sys

from modules import agentchat


def main():
    with agentchat.connect() as chat:
        chat.send_text("Hello! I am the **showcase** agent.")
        question = chat.send_interactive(
            "Shall I continue?",
            text="Pick one of the answers below.",
            buttons=[agentchat.button("yes", "Yes"), agentchat.button("no", "No")],
        )
        chat.send_file("Your report", url="https://example.com/files/report.pdf", filename="report.pdf",
                       size=1024)
        reply = chat.wait_reply(question, timeout=60)
        if reply is None:
            print("No answer arrived", file=sys.stderr)
            return 2
        print("Reply: " + json.dumps(reply, sort_keys=True))
        chat.send_text("Reply received: " + json.dumps(reply, sort_keys=True))
    return 0


if __name__ == "__main__":
    sys.exit(main())
