"""Sample agent: asks for a name in a text input and a note in a text area, refreshes the
client's view of the agent with a system message, and asks the client to open the browser."""

import sys

from modules import agentchat


def main():
    with agentchat.connect() as chat:
        chat.send_system("Settings updated")
        name = chat.send_interactive("Who are you?", input_placeholder="Your name")
        answer = chat.wait_reply(name, timeout=120)
        if answer is None:
            return 2
        note = chat.send_interactive("Anything else?", textarea_placeholder="A note", textarea_rows=3)
        remark = chat.wait_reply(note, timeout=120)
        chat.send_text("Thanks, %s." % answer["payload"].get("input", ""))
        if remark is not None:
            chat.send_text("Noted:\n\n> %s" % remark["payload"].get("textarea", ""))
        chat.send_command("open_browser")
    return 0


if __name__ == "__main__":
    sys.exit(main())
