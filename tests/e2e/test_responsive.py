"""A long extraction: the dialog keeps answering, shows the progress, and Cancel stops it."""

import bz2
import os
import re

import launchtest
import sfxtest
from launchtest import RECORDER, RecorderLog, run_and_collect
from sfxtest import Entry, HEADING, TITLE, options_file, press, rule, wine_path

# Two workers decode at once: twice as many entries as one would take as long.
os.environ["SFX_WORKERS"] = "2"
ENTRIES = 24
# Text that bzip2 stores small and decodes slowly: a few seconds for all entries under Wine.
TEXT = b"".join(b"line %d of a long report, with a figure of %d and a note\n" % (i, i * 7919 % 10007)
                for i in range(300_000))
PACKED = bz2.compress(TEXT, 9)
_POLL = re.compile(r"poll \d+ answered (\d) ms (\d+) hung (\d) position (-?\d+)")


def archive(**options):
    entries = [Entry("sfx.ini", options_file(**options))] if options else []
    entries += [Entry(f"part{i:02}.txt", TEXT, method=12, compressed=PACKED) for i in range(ENTRIES)]
    entries.append(Entry("app.exe", RECORDER.read_bytes(), method=8))
    return sfxtest.build_zip(entries)


def start(dest, then=""):
    """The destination dialog answered with dest and OK, then the further actions."""
    return rule(HEADING, f"settext 1000 {wine_path(dest)}; click 1" + (f"; {then}" if then else ""))


class ResponsiveTest(sfxtest.Case):
    def setUp(self):
        self.folder = sfxtest.scratch(self.id().split(".")[-1])
        self.dest = self.folder / "dest"

    def extracted(self):
        return {p.name: p.read_bytes() == TEXT for p in self.dest.glob("part*.txt")}

    def test_the_dialog_answers_throughout(self):
        setup = sfxtest.make_setup(archive(), self.folder)
        run = sfxtest.run(setup, [start(self.dest, "poll 250 400"), press("*files extracted!", "OK")],
                          timeout=240)
        self.assertRun(run, [(TITLE, f"{ENTRIES + 1} files extracted!")])
        polls = [(a == "1", int(ms), h == "1", int(p)) for a, ms, h, p in _POLL.findall(run.transcript)]
        self.assertGreater(len(polls), 8, run.transcript)  # the extraction took seconds
        self.assertTrue(all(answered for answered, _, _, _ in polls), run.transcript)
        self.assertFalse(any(hung for _, _, hung, _ in polls), run.transcript)
        longest = max(ms for _, ms, _, _ in polls)
        print(f"longest answer: {longest} ms over {len(polls)} polls")
        self.assertLess(longest, 200, run.transcript)
        positions = [p for _, _, _, p in polls]
        self.assertEqual(positions, sorted(positions), run.transcript)
        self.assertGreater(len(set(positions)), 4, run.transcript)
        # The bar ends full.
        self.assertEqual(positions[-1], 100, run.transcript)
        self.assertTrue(all(self.extracted().values()) and len(self.extracted()) == ENTRIES)

    def test_stop_answered_no_goes_on(self):
        setup = sfxtest.make_setup(archive(), self.folder)
        run = sfxtest.run(setup, [start(self.dest, "wait 1500; click 2"),
                                  press("Stop the extraction?", "No"),
                                  press("*files extracted!", "OK")], timeout=240)
        self.assertRun(run, [(TITLE, "Stop the extraction?"), (TITLE, f"{ENTRIES + 1} files extracted!")])
        self.assertEqual(self.extracted(), {f"part{i:02}.txt": True for i in range(ENTRIES)})

    def test_stop_answered_yes_ends_the_run(self):
        log = RecorderLog(self.folder)
        setup = sfxtest.make_setup(archive(Run="app.exe", DoneBox=1), self.folder)
        for how in ("click 2", "key escape", "close"):
            with self.subTest(how=how):
                self.dest = self.folder / how.replace(" ", "-")
                run, records = run_and_collect(setup, [start(self.dest, f"wait 1500; {how}"),
                                                       press("Stop the extraction?", "Yes")], log, 1, 2000,
                                               timeout=240)
                self.assertRun(run, [(TITLE, "Stop the extraction?")], exit_code=1)
                self.assertEqual(records, [])
                done = self.extracted()
                # The files before the stop are whole; the one being written is gone.
                self.assertTrue(all(done.values()), done)
                self.assertLess(len(done), ENTRIES, done)


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.SFX, sfxtest.UIDRIVER, RECORDER, launchtest.LINGER))
