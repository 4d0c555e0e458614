"""Sample agent: asks a question whose words hold markup, a link to a local file and an image, as
a careless or hostile agent might. The client must show and pass them on as plain text."""

import sys

from modules import agentchat


def main():
    with agentchat.connect() as chat:
        question = chat.send_interactive('<a href="file:///etc/passwd">open</a> & <img src="http://x/y.png"/>',
                                         input_placeholder="Anything")
        chat.wait_reply(question, timeout=120)
    return 0


if __name__ == "__main__":
    sys.exit(main())
