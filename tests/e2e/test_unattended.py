"""Runs with nobody at the screen: the switches /S, /D=, /P= and /?, %NAME% in the destination,
and what each error ends with when no box may be shown."""

import os
import shutil
import subprocess

import launchtest
import sfxtest
from launchtest import RECORDER, RecorderLog, run_and_collect, same_path
from sfxtest import Entry, HEADING, TITLE, options_file, press, rule, wine_path

FILES = [Entry("a.txt", b"new a", method=8), Entry("sub/", external_attr=0x10),
         Entry("sub/b.txt", b"new b", method=12)]
EXTRACTED = {"a.txt": b"new a", "sub/": None, "sub/b.txt": b"new b"}
# Everything that asks: the dialog waiting for OK, the overwrite question, the count.
ASKING = options_file(Title="Acme setup", PromptDir=1, AskOverwrite=1, DoneBox=1, DefaultDir="out")
PASSWORD = "s3cret-Pw"
NOT_FOUND = "Error: can't find destination folder."
HELP_START = "Switches, at the start of the command line, in any letter case:\n/S  unattended"


def read_only_drive(test, letter):
    """A drive of the script's prefix that takes no new file: an empty read-only tmpfs as root
    (whom permissions do not stop), else a folder without write permission. Its Linux folder."""
    folder = sfxtest.scratch(f"drive-{letter}")
    if os.geteuid() == 0:
        done = subprocess.run(["mount", "-t", "tmpfs", "-o", "ro,size=16k", "tmpfs", str(folder)],
                              capture_output=True, text=True)
        if done.returncode:
            test.skipTest(f"cannot mount a read-only tmpfs: {done.stderr.strip()}")
        test.addCleanup(subprocess.run, ["umount", str(folder)])
    else:
        folder.chmod(0o555)
    link = sfxtest.PREFIX / "dosdevices" / f"{letter}:"
    link.unlink(missing_ok=True)
    link.symlink_to(folder)
    test.addCleanup(link.unlink)
    return folder


def words(*args):
    """The words of a command line, one argument each: Wine joins them with single blanks."""
    return " ".join(args).split(" ")


class UnattendedTest(sfxtest.Case):
    @classmethod
    def setUpClass(cls):
        cls.temp = launchtest.temp_folder()

    def prepare(self, name, entries):
        self.folder = sfxtest.scratch(name)
        return sfxtest.make_setup(sfxtest.build_zip(entries), self.folder)

    def assertNoWindow(self, run, exit_code=0):
        self.assertRun(run, [], exit_code)
        self.assertEqual(run.order, [], run.transcript)

    def test_s_and_d_extract_with_no_window(self):
        cases = [
            ("no options file", FILES, {}),
            # Over existing files, an archive that asks everything asks nothing: they are replaced.
            ("asking options", [Entry("sfx.ini", ASKING), *FILES], {"a.txt": b"old a"}),
        ]
        for label, entries, existing in cases:
            with self.subTest(case=label):
                setup = self.prepare(label.replace(" ", "-"), entries)
                dest = self.folder / "Acme Tools" / "new"
                sfxtest.write_tree(dest, existing)
                for switches in (f"/S /D={wine_path(dest)}", f"/s /d={wine_path(dest)}"):
                    run = sfxtest.run(setup, [], words(switches))
                    self.assertNoWindow(run)
                    self.assertTree(dest, EXTRACTED)
                self.assertFalse((self.folder / "out").exists())

    def test_d_with_blanks_and_quotes(self):
        setup = self.prepare("blanks", FILES)
        dest = self.folder / "My Programs" / "Acme Tools"
        cases = [
            # As NSIS takes it: the rest of the line, blanks and all.
            ("rest of the line", words(f"/S /D={wine_path(dest)}")),
            # As a program quotes an argument that holds a blank.
            ("quoted whole", ["/S", f"/D={wine_path(dest)}"]),
        ]
        for label, args in cases:
            with self.subTest(case=label):
                shutil.rmtree(self.folder / "My Programs", ignore_errors=True)
                run = sfxtest.run(setup, [], args)
                self.assertNoWindow(run)
                self.assertTree(dest, EXTRACTED)

    def test_d_without_s_is_proposed_by_the_dialog(self):
        setup = self.prepare("proposed", [Entry("sfx.ini", ASKING), *FILES])
        dest = self.folder / "chosen place"
        run = sfxtest.run(setup, [rule(HEADING, "click 1"), press("2 files extracted!", "OK")],
                          words(f"/D={wine_path(dest)}"))
        self.assertRun(run, [(TITLE, "2 files extracted!")])
        dialog = launchtest.destination_dialog(run)
        self.assertEqual(dialog.first_text(1000), wine_path(dest))
        self.assertTree(dest, EXTRACTED)

    def test_errors_end_with_their_code_and_no_window(self):
        good = [Entry("good.txt", b"good")]
        cases = [
            ("damaged entry", [*good, Entry("bad.bin", b"data" * 100, crc=0x12345678)], [],
             sfxtest.ARCHIVE_ERROR),
            ("no entries", [], [], 255),
            ("skipped entry", [*good, Entry("docs/CON.txt", b"a device")], [], sfxtest.SKIPPED),
            ("run missing", [Entry("sfx.ini", options_file(Run="absent.exe")), *good], [],
             sfxtest.RUN_NOT_STARTED),
            # A file where the destination folder should be.
            ("destination blocked", good, ["/D=blocker\\inside"], sfxtest.NO_DESTINATION),
            ("unset variable", good, ["/D=%SFX_NOT_SET%\\x"], sfxtest.NO_DESTINATION),
            ("not a switch", good, ["/D", "out"], sfxtest.USAGE),
        ]
        for label, entries, more, code in cases:
            with self.subTest(case=label):
                setup = self.prepare(label.replace(" ", "-"), entries)
                (self.folder / "blocker").write_bytes(b"a file")
                # Seconds, not the minute a box left waiting would take.
                run = sfxtest.run(setup, [], ["/S", *(more or ["/D=out"])], timeout=20)
                # 255: the program returns -1.
                self.assertNoWindow(run, -1 if code == 255 else code)
                self.assertFalse((self.folder / "%SFX_NOT_SET%").exists())

    def test_destinations_that_cannot_be_used_make_nothing(self):
        setup = self.prepare("unusable", FILES)
        (self.folder / "afile").write_bytes(b"a file")
        names = lambda: sorted(p.relative_to(self.folder).as_posix() for p in self.folder.rglob("*"))
        drive = read_only_drive(self, "r")
        cases = [
            ("through a file", wine_path(self.folder / "afile" / "sub")),
            # The folders in front of the device name are not made either.
            ("through CON", wine_path(self.folder / "x" / "CON" / "y")),
            ("serial port", "\\\\.\\COM1"),
            ("null device", "NUL"),
            ("read-only drive", "R:\\"),
            ("new folder on it", "R:\\new\\sub"),
        ]
        for label, dest in cases:
            with self.subTest(case=label):
                self.assertNoWindow(sfxtest.run(setup, [], ["/S", f"/D={dest}"], timeout=20),
                                    sfxtest.NO_DESTINATION)
                # In the dialog, the message and the dialog again.
                run = sfxtest.run(setup, [rule(HEADING, "click 1"), press(NOT_FOUND, "OK"),
                                          rule(HEADING, "wait 200; click 2", "again")], f"/D={dest}")
                self.assertRun(run, [(TITLE, NOT_FOUND)], sfxtest.CANCELLED)
                self.assertEqual(names(), ["afile", "setup.exe"])
                self.assertEqual(list(drive.iterdir()), [])

    def test_passwords(self):
        cases = [
            ("p with s", PASSWORD, words(f"/S /P={PASSWORD} /D=out"), False),
            # As a program quotes an argument that holds a blank.
            ("p quoted", "two words", ["/S", "/P=two words", "/D=out"], False),
            # A line that starts with no switch is the password, as before.
            ("bare password", "/not a switch", words("/not a switch"), True),
        ]
        for label, password, args, asks in cases:
            with self.subTest(case=label):
                folder = sfxtest.scratch(label.replace(" ", "-"))
                sfxtest.write_tree(folder / "src", {"plain.txt": b"plain", "secret.txt": b"secret"})
                archive = folder / "a.zip"
                sfxtest.seven_zip(archive, folder / "src", ["plain.txt"])
                sfxtest.seven_zip(archive, folder / "src", ["secret.txt"], f"-p{password}",
                                  "-mem=AES256")
                setup = sfxtest.make_setup(archive, folder)
                out = folder / "out"
                rules = [sfxtest.choose_destination(out), press("2 files extracted!", "OK")]
                run = sfxtest.run(setup, rules if asks else [], args)
                self.assertRun(run, [(TITLE, "2 files extracted!")] if asks else [])
                self.assertTree(out, {"plain.txt": b"plain", "secret.txt": b"secret"})

        # No password at all: the password error, with no prompt, and nothing made.
        folder = sfxtest.scratch("no-password")
        setup = sfxtest.make_setup(archive, folder)
        run = sfxtest.run(setup, [], words("/S /D=out"), timeout=20)
        self.assertNoWindow(run, sfxtest.PASSWORD_ERROR)
        self.assertFalse((folder / "out").exists())

    def test_help(self):
        setup = self.prepare("help", FILES)
        for switch in ("/?", "/help", "/HELP"):
            with self.subTest(switch=switch):
                run = sfxtest.run(setup, [press(HELP_START + "*", "OK")], switch)
                self.assertEqual(len(run.boxes), 1, run.transcript)
                caption, text = run.boxes[0]
                self.assertEqual(caption, TITLE)
                self.assertTrue(text.startswith(HELP_START), text)
                self.assertIn("\n5  the destination cannot be made or entered\n", text)
                self.assertIn("\n9009  RunBefore or Run could not be started", text)
                self.assertEqual((run.status, run.exit_code), (0, 0), run.transcript)
        # A word among the switches that is none: the same list, and code 6.
        run = sfxtest.run(setup, [press(HELP_START + "*", "OK")], words("/help me"))
        self.assertEqual(run.exit_code, sfxtest.USAGE, run.transcript)
        self.assertEqual(len(run.boxes), 1, run.transcript)
        self.assertNoWindow(sfxtest.run(setup, [], words("/S /?")))
        self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["setup.exe"])

    def test_variables_in_default_dir(self):
        cases = [
            ("temp", options_file(Silent=1, DefaultDir="%TEMP%\\sfx-unattended"), []),
            ("temp by /D", b"[Options]\r\n", words("/S /D=%Temp%\\sfx-unattended")),
        ]
        for label, options, args in cases:
            with self.subTest(case=label):
                landed = self.temp / "sfx-unattended"
                shutil.rmtree(landed, ignore_errors=True)
                setup = self.prepare(label.replace(" ", "-"), [Entry("sfx.ini", options), *FILES])
                self.assertNoWindow(sfxtest.run(setup, [], args))
                self.assertTree(landed, EXTRACTED)
                self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["setup.exe"])

        # One that is not set: its message, no folder, and code 5; the dialog never shows.
        message = "Error: %SFX_NOT_SET% is not set."
        for options in ({"DefaultDir": "%SFX_NOT_SET%\\Acme"},
                        {"DefaultDir": "%SFX_NOT_SET%\\Acme", "Silent": 1}):
            with self.subTest(**options):
                setup = self.prepare("unset", [Entry("sfx.ini", options_file(**options)), *FILES])
                run = sfxtest.run(setup, [press(message, "OK")])
                self.assertRun(run, [(TITLE, message)], sfxtest.NO_DESTINATION)
                self.assertIsNone(launchtest.destination_dialog(run), run.transcript)
                self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["setup.exe"])

    def test_run_parameters_reach_the_program(self):
        program = RECORDER.read_bytes()
        for options in ({}, {"Wait": 1}, {"Cleanup": 1}):
            with self.subTest(**options):
                folder = sfxtest.scratch("parameters-" + "-".join(options))
                log = RecorderLog(folder)
                setup = sfxtest.make_setup(sfxtest.build_zip([
                    Entry("sfx.ini", options_file(Run="app.exe", RunParameters='/i "app 1.msi" /qn',
                                                  Silent=1, DefaultDir="out", **options)),
                    Entry("app.exe", program, method=8)]), folder)
                run, records = run_and_collect(setup, [], log, 1)
                self.assertEqual(len(records), 1, run.transcript)
                self.assertEqual(records[0].arguments, '/i "app 1.msi" /qn', records)
                self.assertTrue(records[0].program.lower().endswith("\\app.exe"), records)
                if not options:
                    self.assertTrue(same_path(records[0].program, wine_path(folder / "out" / "app.exe")))


if __name__ == "__main__":
    sfxtest.main()
