"""The stub's own texts in the person's language, from the string tables mksfx writes into the
setup.exe (--languages): Windows' UI language chooses among them, Language= forces one, and
without them the stub speaks English; and the licence (License=) to accept before anything is
written.

Environment: MKSFX, the native mksfx (default build/native/tools/mksfx), besides sfxtest's."""

import os
import subprocess
from pathlib import Path

import sfxtest
from sfxtest import CANCELLED, REFUSED_ENTRY, TITLE, Entry, choose_destination, options_file, press, rule

MKSFX = Path(os.environ.get("MKSFX", sfxtest.REPO / "build" / "native" / "tools" / "mksfx"))
LICENSE_TEXT = 1011  # the licence dialog's field
LICENSE = "Licence of Demo 1.0\n\nYou may use this program.\nΕλληνικά, 日本語\n"
FILES = {"a.txt": b"a", "docs/b.txt": b"b" * 1000}


def licence_setup(folder, licence, **options):
    entries = [Entry("sfx.ini", options_file(License="licence.txt", DoneBox=1, **options)),
               Entry("licence.txt", licence)]
    entries += [Entry(name, data, method=8) for name, data in FILES.items()]
    return sfxtest.make_setup(sfxtest.build_zip(entries), folder)


class LicenceTest(sfxtest.Case):
    def test_accepted_the_files_are_written(self):
        # The text as UTF-8, and as UTF-16 with its mark (as Notepad saves "Unicode").
        for name, data in [("utf-8", LICENSE.encode()), ("utf-16", LICENSE.encode("utf-16"))]:
            with self.subTest(encoding=name):
                folder = sfxtest.scratch(f"accept-{name}")
                dest = folder / "dest"
                run = sfxtest.run(licence_setup(folder, data), [
                    rule("Licence of Demo*", "click 1"),
                    choose_destination(dest),
                    press("3 files extracted!", "OK")])
                self.assertRun(run, [(TITLE, "3 files extracted!")])
                licence = run.order[0]
                self.assertEqual(licence.title, TITLE)
                self.assertEqual(licence.first_text(LICENSE_TEXT), LICENSE.replace("\n", "\r\n"))
                self.assertEqual(sorted(c[2] for c in licence.first if c[1] == "Button"),
                                 ["Cancel", "I &accept"])
                # It stays an entry like the others.
                self.assertTree(dest, {**FILES, "docs/": None, "licence.txt": data})

    def test_cancelled_nothing_is_written(self):
        folder = sfxtest.scratch("cancel")
        dest = folder / "dest"
        run = sfxtest.run(licence_setup(folder, LICENSE.encode(), DefaultDir=sfxtest.wine_path(dest)),
                          [rule("Licence of Demo*", "click 2")])
        self.assertRun(run, [], exit_code=CANCELLED)
        self.assertEqual(len(run.order), 1, run.transcript)  # no destination dialog after it
        self.assertFalse(dest.exists())

    def test_unattended_run_accepts_it(self):
        folder = sfxtest.scratch("unattended")
        dest = folder / "dest"
        run = sfxtest.run(licence_setup(folder, LICENSE.encode()), [], ["/S", f"/D={sfxtest.wine_path(dest)}"])
        self.assertRun(run, [])
        self.assertEqual(run.order, [])
        self.assertTree(dest, {**FILES, "docs/": None, "licence.txt": LICENSE.encode()})

    def test_a_missing_licence_stops_the_run(self):
        folder = sfxtest.scratch("missing")
        dest = folder / "dest"
        entries = [Entry("sfx.ini", options_file(License="gone.txt", DefaultDir=sfxtest.wine_path(dest))),
                   Entry("a.txt", b"a")]
        run = sfxtest.run(sfxtest.make_setup(sfxtest.build_zip(entries), folder),
                          [press("Error: the licence*", "OK")])
        self.assertRun(run, [(TITLE, "Error: the licence gone.txt is not in the archive or is larger "
                                     "than 1 MB.")], exit_code=REFUSED_ENTRY)
        self.assertFalse(dest.exists())


if __name__ == "__main__":
    sfxtest.main()
