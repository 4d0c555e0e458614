"""One pass through every state of the window, for the whole-window check and the screenshots:
the crash notice, sign-in, the console with an agent that cannot run and with a conversation of
every kind of row, the schedule list and the date-and-time picker, the agent's settings sheet,
menu and destroy confirmation, the upgrade alert, the account menu and pages with the theme and
language menus, and a toast. In each state
the pass calls `visit(name, popup_open=..., disabled=...)`; the caller checks, or draws, what
shows. `started` is called once the program's window is there. Controls are found by their text in the window's language."""

import os
import time
import xml.etree.ElementTree as ElementTree

from gi.repository import GLib

from velmoran_e2e import ENGLISH, SOURCE_DIR, is_selected, wait_until

LANGUAGES = {"en": "English", "de": "German", "ja": "Japanese", "hi": "Hindi"}
NATIVE_NAMES = {"en": "English", "de": "Deutsch", "ja": "\u65e5\u672c\u8a9e",
                "hi": "\u0939\u093f\u0928\u094d\u0926\u0940"}


def translations(suffix):
    """The texts of one language by message id, English where a text is missing."""
    path = os.path.join(SOURCE_DIR, "src", "ui", "i18n", "velmoran_%s.ts" % suffix)
    texts = dict(ENGLISH)
    for message in ElementTree.parse(path).getroot().iter("message"):
        translation = message.find("translation")
        if translation is not None and translation.text:
            texts[message.get("id")] = translation.text
    return texts


def leave_crash_marker(session):
    """Makes the next start report that the one before ended on a crash."""
    state = os.path.join(session.env["XDG_STATE_HOME"], "Velmoran")
    os.makedirs(state, exist_ok=True)
    with open(os.path.join(state, "crash-marker"), "w") as marker:
        marker.write("velmoran-crash %d 11\n" % int(time.time()))


class Tour:

    def __init__(self, session, suffix, visit, started=lambda: None, theme="System"):
        self.s = session
        self.theme_key = "Theme_" + theme
        self.started = started
        self.t = translations(suffix).get
        self.visit = visit
        self.language = LANGUAGES[suffix]
        self.language_name = NATIVE_NAMES[suffix]

    def press(self, key_or_name, timeout=20):
        try:
            self.s.press_button(self.t(key_or_name) or key_or_name, timeout)
        except GLib.GError:
            # A pop-up that closes while it answers the press can lose the reply, not the press.
            pass

    def press_in_front(self, key):
        """Presses the last control of that name: the one in the pop-up or alert in front (they
        come after the window's own controls), not a namesake behind it."""
        name = self.t(key) or key
        controls = wait_until(lambda: [node for node in self.s.find_all(name) if self.s.press_action(node) is not None],
                              what="a control named %r" % name)
        self.s.press(controls[-1])

    def select_agent(self, name):
        self.press(name)
        wait_until(lambda: any(is_selected(row) for row in self.s.find_all(name, "push button")),
                   what="the agent %r selected" % name)

    def run(self):
        s, t = self.s, self.t
        leave_crash_marker(s)
        s.start_program()
        self.started()
        s.find(t("Closed_Unexpectedly"))
        self.visit("crash-notice")
        self.press("Dismiss")
        s.absent(t("Closed_Unexpectedly"))
        s.find(t("Sign_In"), "push button")
        self.visit("signin")

        authorization = s.next_opened(lambda: self.press("Sign_In"))
        s.hand_over(s.approve_sign_in(authorization))
        s.find(t("Refresh_Agents"))
        s.find("Weekly Report", "push button")
        self.visit("console")

        # The agent whose controls cannot act: drawn disabled, and said to be.
        self.select_agent("Heartbeat")
        self.visit("agent-unavailable", disabled=(t("Run"), t("Schedule")))

        # A conversation of every kind of row: text, question with buttons and file, then a form
        # with a one-line input and a text area.
        self.select_agent("Showcase")
        self.press("Run", timeout=90)
        s.find("Yes", timeout=60)
        s.find(t("Download"), timeout=30)
        # A Markdown message is read as the text shown, not its source (the row may be scrolled
        # out of a short window).
        wait_until(lambda: s.find_all("Hello! I am the showcase agent.", "list item", showing=False),
                   what="the first message read as its plain text")
        self.visit("conversation")
        self.select_agent("Form Filler")
        self.press("Run", timeout=30)
        s.type_into(s.find("Your name", timeout=60), "Ada")
        self.press("Submit")
        # The text area, given more lines than its rows: it scrolls instead of growing.
        s.type_into(s.find("A note", timeout=60), " ".join("note%d" % n for n in range(60)))
        self.visit("conversation-form")
        if s.find_all(t("Stop")):
            self.press("Stop")

        # The schedule list; a pick shows the next-run row, whose picker opens above "Update".
        self.select_agent("Weekly Report")
        self.press("Schedule")
        s.find(t("Schedule_Hour"))
        self.visit("schedule-list", popup_open=True)
        self.press("Schedule_Hour")
        s.find(t("Next_Run"))
        self.press("Schedule")
        s.absent(t("Schedule_Hour"))
        self.press("Update")
        s.find(t("Hour"))
        self.visit("date-picker", popup_open=True)
        # The picker's own "Update" takes the moment and closes it.
        self.press_in_front("Update")
        s.absent(t("Hour"))

        # The agent's settings sheet, its menu and the destroy confirmation.
        self.press("Agent_Settings")
        s.find(t("Save"))
        self.visit("agent-settings", popup_open=True)
        self.press_in_front("Close")
        s.absent(t("Save"))
        self.press("More")
        s.find(t("Duplicate"))
        self.visit("agent-menu", popup_open=True)
        self.press("Destroy")
        s.find(t("Destroy_Agent_Title"))
        self.visit("destroy-confirmation", popup_open=True)
        self.press_in_front("Cancel")
        s.absent(t("Destroy_Agent_Title"))

        # The upgrade alert of the top bar.
        self.press("Upgrade")
        s.find("1.10.0")
        self.visit("upgrade-alert", popup_open=True)
        self.press_in_front("Cancel")
        s.absent("1.10.0")

        # The account menu and pages, the settings page's menus, and a toast.
        self.press("Account")
        s.find(t("Sign_Out"))
        self.visit("account-menu", popup_open=True)
        self.press("Profile")
        s.find(t("Copyright"))
        self.visit("profile")
        self.press("Account")
        self.press("Invite")
        s.find(t("Copy_Invitation_Code"))
        self.visit("invite")
        self.press("Copy_Invitation_Code")
        s.find(t("Coiped"))
        self.visit("toast")
        self.press("Account")
        self.press("Settings")
        s.find(t("Theme"))
        self.visit("settings")
        other = "Theme_Light" if self.theme_key != "Theme_Light" else "Theme_Dark"
        self.press(self.theme_key)
        s.find(t(other))
        self.visit("theme-menu", popup_open=True)
        self.press_in_front(self.theme_key)  # the choice stays, the menu closes
        s.absent(t(other))
        self.press(self.language_name)
        s.find("Deutsch (German)")
        self.visit("language-menu", popup_open=True)
        self.press_in_front(self.language_name + " (" + self.language + ")")
        s.absent("Deutsch (German)")

    def run_installing(self):
        """The runtime still installing (the service's packages never arrive): its indicator in
        the top bar, and the alert its press opens."""
        s, t = self.s, self.t
        s.start_program()
        self.started()
        authorization = s.next_opened(lambda: self.press("Sign_In"))
        s.hand_over(s.approve_sign_in(authorization))
        s.find(t("Env_Loading"), "push button")
        s.find("Weekly Report", "push button")
        self.visit("runtime-installing")
        self.press("Env_Loading")
        s.find(t("OK"))
        self.visit("runtime-alert", popup_open=True)
        self.press_in_front("OK")
        s.absent(t("OK"))
