"""The run's log (/LOG=): what a run did, one line per event, whatever its end; and the folders a
run that fails or is cancelled takes back."""

import os
import re

import sfxtest
from sfxtest import Entry, HEADING, TITLE, choose_destination, options_file, press, rule, wine_path

TIME = re.compile(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d ")
FILES = [Entry("a.txt", b"new a", method=8), Entry("docs/", external_attr=0x10),
         Entry("docs/b.txt", b"new b", method=8)]
PASSWORD = "Xyzzy-42"
WRONG_PASSWORD = "An incorrect password set for the file being decrypted."
INSTALLER = (sfxtest.BUILD / "exit_code.exe").read_bytes()
# The keys of sfx.ini, in the order the stub reads them (README).
KEYS = ["DefaultDir", "PromptDir", "RunBefore", "Run", "ExtractAll", "DoneBox", "Title", "Caption",
        "Note", "OK", "Cancel", "AskOverwrite", "Silent", "Banner", "Wait", "Cleanup", "RunParameters",
        "Language", "License"]


def log_lines(path):
    """The log's lines without their times, each checked to start with one and to end in CRLF."""
    text = path.read_bytes().decode("utf-8")
    assert not text.startswith("\ufeff"), "an appended log has no BOM"
    lines = text.split("\r\n")
    assert lines[-1] == "", repr(text[-40:])
    for line in lines[:-1]:
        assert TIME.match(line), line
    return [line[20:] for line in lines[:-1]]


def events(lines):
    """The lines but the run's header (path, switches, options), which every run writes."""
    return [line for line in lines if not line.startswith(("self-extractor: ", "switches:", "option "))]


class LogTest(sfxtest.Case):
    def prepare(self, name, entries):
        self.folder = sfxtest.scratch(name)
        return sfxtest.make_setup(sfxtest.build_zip(entries), self.folder)

    def test_an_unattended_run_logs_every_entry_and_its_code(self):
        setup = self.prepare("good", [Entry("sfx.ini", options_file(Title="Acme")), *FILES])
        dest, log = self.folder / "out", self.folder / "run.log"
        args = ["/S", f"/LOG={wine_path(log)}", f"/D={wine_path(dest)}"]
        run = sfxtest.run(setup, [], args)
        self.assertRun(run, [])
        lines = log_lines(log)
        self.assertEqual(lines[:2], [f"self-extractor: {wine_path(setup)}",
                                     f"switches: /S /D={wine_path(dest)} /LOG={wine_path(log)}"])
        # Every key of the options table, in its order, with the value in effect (/S is Silent=1).
        options = [line for line in lines if line.startswith("option ")]
        self.assertEqual([line[7:].split("=")[0] for line in options], KEYS)
        self.assertIn("option Title=Acme", options)
        self.assertIn("option Silent=1", options)
        # The files written by the workers are noted as they are settled, the folder at once.
        lines_ = events(lines)
        self.assertEqual(lines_[:2], [f"destination: {wine_path(dest)}",
                                      "entry sfx.ini: passed over: the options file"])
        self.assertEqual(sorted(lines_[2:5]), ["entry a.txt: written", "entry docs\\: written",
                                               "entry docs\\b.txt: written"])
        self.assertEqual(lines_[5:], ["exit code 0: done (with Wait or Cleanup: Run's own code)"])
        # A second run appends.
        self.assertRun(sfxtest.run(setup, [], args), [])
        self.assertEqual(log_lines(log), lines + lines)

    def test_errors_are_logged_with_the_text_of_their_box(self):
        folder = sfxtest.scratch("password-src")
        sfxtest.write_tree(folder / "src", {"plain.txt": b"plain", "docs/secret.txt": b"secret"})
        archive = folder / "a.zip"
        sfxtest.seven_zip(archive, folder / "src", ["plain.txt"])
        sfxtest.seven_zip(archive, folder / "src", ["docs"], f"-p{PASSWORD}", "-mem=AES256")
        encrypted = archive.read_bytes()
        damaged = sfxtest.build_zip([Entry("good/a.txt", b"good"), Entry("empty/", external_attr=0x10),
                                     Entry("bad/bad.bin", b"data" * 100, crc=0x12345678)])
        cases = [
            # label, archive, switches, code, its line, the error's line, what stays
            ("wrong password", encrypted, ["/P=Not-the-one"], sfxtest.PASSWORD_ERROR,
             "exit code 8: a wrong or missing password", f"error: {WRONG_PASSWORD}", None),
            ("no password", encrypted, [], sfxtest.PASSWORD_ERROR,
             "exit code 8: a wrong or missing password", f"error: {WRONG_PASSWORD}", None),
            # The good file stays; the folders made for nothing go, and then so would the
            # destination, but for the good file.
            ("damaged entry", damaged, [], sfxtest.ARCHIVE_ERROR, "exit code 2: a damaged archive",
             "error: Crc is mismatched.", {"good/": None, "good/a.txt": b"good"}),
        ]
        for label, data, more, code, code_line, error_line, stays in cases:
            with self.subTest(case=label):
                folder = sfxtest.scratch(label.replace(" ", "-"))
                setup = sfxtest.make_setup(data, folder)
                dest, log = folder / "Acme" / "out", folder / "run.log"
                run = sfxtest.run(setup, [], ["/S", *more, f"/LOG={wine_path(log)}", f"/D={wine_path(dest)}"],
                                  timeout=20)
                self.assertRun(run, [], code)
                self.assertEqual(run.order, [], run.transcript)
                lines = events(log_lines(log))
                self.assertEqual(lines[-2:], [error_line, code_line])
                if stays is None:
                    # The password is known wrong before any folder is made.
                    self.assertFalse((folder / "Acme").exists())
                    self.assertFalse(any(line.startswith(("destination", "entry")) for line in lines), lines)
                else:
                    self.assertTree(dest, stays)
                self.assertNotIn("Not-the-one", log.read_text(encoding="utf-8"))
                if more:
                    self.assertIn("switches: /S /P=(a password) /D=", log_lines(log)[1])

    def test_run_and_wait_log_runs_code_as_runs(self):
        setup = self.prepare("wait", [Entry("sfx.ini", options_file(Run="setup.exe", Wait=1)),
                                      Entry("setup.exe", INSTALLER, method=8), Entry("code.txt", b"3")])
        dest, log = self.folder / "out", self.folder / "run.log"
        run = sfxtest.run(setup, [], ["/S", f"/LOG={wine_path(log)}", f"/D={wine_path(dest)}"])
        self.assertRun(run, [], 3)
        lines = events(log_lines(log))
        self.assertEqual(lines[-3:], ["started: setup.exe ", "exit code of setup.exe: 3",
                                      "exit code 3: Run's own exit code"], lines)
        self.assertIn("entry setup.exe: written", lines)

    def test_a_log_in_a_folder_with_blanks_and_a_name_in_other_scripts(self):
        setup = self.prepare("names", FILES)
        logs = self.folder / "My Logs Ελλάδα"
        logs.mkdir()
        os.environ["SFX_LOGS"] = wine_path(logs)
        self.addCleanup(os.environ.pop, "SFX_LOGS")
        cases = [
            # Quoted whole, as a program quotes an argument with a blank.
            ("quoted whole", "日本語 ログ.log", lambda path: [f"/LOG={path}"]),
            # (/LOG="a b" is the unit tests': Wine passes no bare quote on.)
            ("no blank in the name", "Έγγραφα.log", lambda path: [f"/LOG={path}"]),
            ("a variable", "サブフォルダ.log", lambda path: ["/LOG=%SFX_LOGS%\\サブフォルダ.log"]),
        ]
        for label, name, switch in cases:
            with self.subTest(case=label):
                dest = self.folder / label.replace(" ", "-")
                args = ["/S", *switch(wine_path(logs / name)), f"/D={wine_path(dest)}"]
                run = sfxtest.run(setup, [], args)
                self.assertRun(run, [])
                self.assertEqual(events(log_lines(logs / name))[-1],
                                 "exit code 0: done (with Wait or Cleanup: Run's own code)")
                self.assertTree(dest, {"a.txt": b"new a", "docs/": None, "docs/b.txt": b"new b"})

    def test_a_log_that_cannot_be_opened_ends_the_run_before_anything_is_made(self):
        setup = self.prepare("no-log", FILES)
        (self.folder / "a folder").mkdir()
        cases = [
            ("a folder", wine_path(self.folder / "a folder"), None),
            ("missing folder", wine_path(self.folder / "missing" / "run.log"), None),
            ("unset variable", "%SFX_NOT_SET%\\run.log", "Error: %SFX_NOT_SET% is not set."),
        ]
        for label, path, text in cases:
            with self.subTest(case=label):
                dest = self.folder / "out"
                run = sfxtest.run(setup, [], ["/S", f"/LOG={path}", f"/D={wine_path(dest)}"], timeout=20)
                self.assertRun(run, [], sfxtest.NO_LOG)
                self.assertFalse(dest.exists())
                # With a person at the screen, the box says why.
                text = text or f"Error: can't open the log file {path}."
                run = sfxtest.run(setup, [press(text, "OK")], [f"/LOG={path}", f"/D={wine_path(dest)}"])
                self.assertRun(run, [(TITLE, text)], sfxtest.NO_LOG)
                self.assertFalse(dest.exists())
        self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["a folder", "setup.exe"])

    def test_questions_and_their_answers_are_logged(self):
        setup = self.prepare("questions", [Entry("sfx.ini", options_file(AskOverwrite=1, DoneBox=1)), *FILES])
        dest, log = self.folder / "out", self.folder / "run.log"
        sfxtest.write_tree(dest, {"a.txt": b"old a"})
        run = sfxtest.run(setup, [choose_destination(dest), press("Overwrite file: a.txt?", "No"),
                                  press("1 files extracted!", "OK")], [f"/LOG={wine_path(log)}"])
        self.assertRun(run, [(TITLE, "Overwrite file: a.txt?"), (TITLE, "1 files extracted!")])
        self.assertEqual(events(log_lines(log)), [
            f"destination: {wine_path(dest)}",
            "entry sfx.ini: passed over: the options file",
            "question: Overwrite file: a.txt?",
            "answer: No",
            "entry a.txt: kept",
            "entry docs\\: written",
            "entry docs\\b.txt: written",
            "message: 1 files extracted!",
            "exit code 0: done (with Wait or Cleanup: Run's own code)",
        ])
        self.assertEqual((dest / "a.txt").read_bytes(), b"old a")


class FolderCleanupTest(sfxtest.Case):
    """A run cancelled at the password prompt, after the folders of the entries before it."""

    def setup_with(self, folder):
        src = folder / "src"
        sfxtest.write_tree(src, {"there/": None, "new/deep/": None, "secret/x.txt": b"secret"})
        archive = folder / "a.zip"
        sfxtest.info_zip(archive, src, ["there/", "new/", "new/deep/"], "-X")
        sfxtest.info_zip(archive, src, ["secret/x.txt"], "-X", "-P", PASSWORD)
        return sfxtest.make_setup(archive, folder)

    def cancel(self, setup, dest):
        run = sfxtest.run(setup, [choose_destination(dest), rule("Enter password for file*", "click 2"),
                                  press(WRONG_PASSWORD, "OK")])
        self.assertRun(run, [("sfx", WRONG_PASSWORD)], sfxtest.PASSWORD_ERROR)
        self.assertEqual(len([w for w in run.order if w.title.startswith("Enter password")]), 1,
                         run.transcript)

    def test_a_cancelled_run_leaves_no_empty_folder_it_made(self):
        folder = sfxtest.scratch("made-here")
        setup = self.setup_with(folder)
        # The destination and the folder it is in are new: both go with the rest.
        self.cancel(setup, folder / "Acme" / "out")
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["a.zip", "setup.exe", "src"])

    def test_a_folder_that_was_there_before_stays(self):
        folder = sfxtest.scratch("there-before")
        setup = self.setup_with(folder)
        dest = folder / "out"
        sfxtest.write_tree(dest, {"there/": None, "old.txt": b"old"})
        self.cancel(setup, dest)
        self.assertTree(dest, {"there/": None, "old.txt": b"old"})


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.SFX, sfxtest.UIDRIVER, sfxtest.BUILD / "exit_code.exe"))
