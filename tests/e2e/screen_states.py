"""Every state of the window, in English, German, Japanese and Hindi, at the smallest size and at
1440 x 900, read from the accessibility tree: nothing showing lies outside the window, no two
controls overlap while no pop-up is open, every enabled control offers its action and every
control drawn disabled reports itself disabled. One program start per language; the window is
resized between the two sizes in each state. CTest runs one language a test (e2e_screens_*);
run.sh with this module's classes runs it by hand."""

import subprocess
import unittest

from velmoran_e2e import Session, extents, settled_problems, wait_until
from velmoran_tour import LANGUAGES, Tour

SIZES = ((960, 360), (1440, 900))


class WindowStates(Session):
    suffix = "en"
    size = None
    # A newer version of the application, so that the top bar offers the upgrade.
    service_arguments = ["--latest-version", "1.10.0"]

    def _write_preferences(self):
        super()._write_preferences()
        path = self.env["XDG_CONFIG_HOME"] + "/Halberk/Velmoran.conf"
        with open(path, "a") as preferences:
            preferences.write("pro_language=%s\n" % LANGUAGES[self.suffix])

    def frame_size(self):
        frame = next(iter(self.find_all(role="frame")), None)
        if frame is None:
            return None
        box = extents(frame)
        return box[2] - box[0], box[3] - box[1]

    def resize(self, size):
        subprocess.run(["xdotool", "windowsize", self.window_id(), str(size[0]), str(size[1])], env=self.env,
                       check=True, timeout=20)
        wait_until(lambda: self.frame_size() == size, what="the window at %dx%d" % size)

    def check(self, name, popup_open=False, disabled=()):
        """Checks the state at both sizes, the current one first."""
        order = SIZES if self.size == SIZES[0] else tuple(reversed(SIZES))
        for size in order:
            if size != self.size:
                self.resize(size)
                self.size = size
            problems = settled_problems(self, name, popup_open, disabled)
            if problems:
                self.failures.append("%s at %dx%d (%s):\n  %s" % (name, size[0], size[1], self.suffix,
                                                                    "\n  ".join(problems)))
        self.visited.append(name)

    def tour(self, tour):
        tour.run()

    def test_every_state(self):
        self.failures, self.visited = [], []
        self.size = SIZES[0]
        try:
            self.tour(Tour(self, self.suffix, self.check, started=lambda: self.resize(self.size)))
        finally:
            if self.failures:
                print("\n".join(self.failures))
        print("%s: checked %s" % (self.suffix, ", ".join(self.visited)))
        self.assertEqual(self.failures, [], "\n".join(self.failures))


class InstallingStates(WindowStates):
    """The runtime installation that never ends (its service holds the packages back): a start
    of its own."""
    service_arguments = ["--fault", "/packages/.*=noanswer"]

    def tour(self, tour):
        tour.run_installing()


# The same in the other languages.
for _suffix, _name in (("de", "German"), ("ja", "Japanese"), ("hi", "Hindi")):
    for _base in (WindowStates, InstallingStates):
        _class = type(_name + _base.__name__, (_base,), {"suffix": _suffix})
        globals()[_class.__name__] = _class
del _suffix, _name, _base, _class  # not tests of their own


if __name__ == "__main__":
    unittest.main()
