"""Programs started after the extraction: RunBefore waited for, then Run handed to the shell."""

import launchtest
import sfxtest
from launchtest import RECORDER, RecorderLog, run_and_collect, same_path
from sfxtest import Entry, choose_destination, rule, wine_path

PROGRAM = RECORDER.read_bytes()


def archive(options, *extra):
    return sfxtest.build_zip([Entry("sfx.ini", sfxtest.options_file(**options)),
                              Entry("app.exe", PROGRAM, method=8),
                              Entry("prep.exe", PROGRAM, method=8),
                              Entry("tools/", external_attr=0x10),
                              Entry("tools/prep.exe", PROGRAM, method=8), *extra])


class LaunchTest(sfxtest.Case):
    def prepare(self, name, options, *extra, sleep_ms=0):
        self.folder = sfxtest.scratch(name)
        self.dest = self.folder / "dest"
        self.log = RecorderLog(self.folder, sleep_ms)
        return sfxtest.make_setup(archive(options, *extra), self.folder)

    def launch(self, setup, rules, count, exit_code=0):
        """The records of a run that should start count programs; a run that should start none
        gets two seconds to prove it."""
        run, records = run_and_collect(setup, rules, self.log, count or 1,
                                       10_000 if count else 2000)
        self.assertRun(run, [], exit_code)
        self.assertEqual(len(records), count, records)
        return records

    def assertStarted(self, record, relative, arguments=""):
        self.assertTrue(same_path(record.program, wine_path(self.dest / relative)), record)
        self.assertEqual(record.arguments, arguments, record)
        self.assertTrue(same_path(record.folder, wine_path(self.dest)), record)

    def test_run_before_is_waited_for_then_run_starts(self):
        setup = self.prepare("order", {"RunBefore": "prep.exe /a /b", "Run": "app.exe"},
                             sleep_ms=1500)
        prep, app = self.launch(setup, [choose_destination(self.dest)], 2)
        self.assertStarted(prep, "prep.exe", "/a /b")
        self.assertStarted(app, "app.exe")
        self.assertIsNotNone(prep.end)
        self.assertLessEqual(prep.end, app.start)
        self.assertGreaterEqual(prep.end - prep.start, launchtest.FILETIME_SECOND)

    def test_run_before_forms(self):
        cases = [
            ("in a folder", "tools\\prep.exe", "tools\\prep.exe", ""),
            ("one parameter", "prep.exe /silent", "prep.exe", "/silent"),
            ("missing program", "absent.exe /q", None, None),
            # Nothing in front of the parameters: no program, and Run starts all the same.
            ("parameters only", "/q", None, None),
        ]
        for label, value, started, arguments in cases:
            with self.subTest(case=label):
                setup = self.prepare(label.replace(" ", "-"),
                                     {"RunBefore": value, "Run": "app.exe"})
                records = self.launch(setup, [choose_destination(self.dest)],
                                         2 if started else 1)
                if started:
                    self.assertStarted(records[0], started, arguments)
                self.assertStarted(records[-1], "app.exe")

    def test_extract_all_0_extracts_and_starts_the_run_entry_alone(self):
        setup = self.prepare("only-run", {"ExtractAll": 0, "Run": "APP.exe"},
                             Entry("readme.txt", b"read me"))
        (app,) = self.launch(setup, [choose_destination(self.dest)], 1)
        self.assertTree(self.dest, {"app.exe": PROGRAM})
        self.assertStarted(app, "app.exe")

    def test_document_is_handed_to_the_shell(self):
        # The prefix opens .txt files with the recorder, so the shell's choice shows in the log.
        command = f'"{wine_path(RECORDER)}" "%1"'
        for key, value in [("HKCR\\.txt", "sfxtest.document"),
                           ("HKCR\\sfxtest.document\\shell\\open\\command",
                            command)]:
            sfxtest.wine("reg", "add", key, "/ve", "/d", value, "/f")
        setup = self.prepare("document", {"Run": "readme.txt"}, Entry("readme.txt", b"read me"))
        (opened,) = self.launch(setup, [choose_destination(self.dest)], 1)
        self.assertTrue(same_path(opened.program, wine_path(RECORDER)), opened)
        self.assertTrue(same_path(opened.arguments.strip('"'), wine_path(self.dest / "readme.txt")),
                        opened)

    def test_nothing_starts(self):
        cases = [
            ("run empty", {"RunBefore": "prep.exe /a", "Run": ""}, "1", 0),
            ("run missing", {"RunBefore": "prep.exe /a"}, "1", 0),
            ("dialog cancelled", {"RunBefore": "prep.exe /a", "Run": "app.exe"}, "2", sfxtest.CANCELLED),
        ]
        for label, options, button, exit_code in cases:
            with self.subTest(case=label):
                setup = self.prepare(label.replace(" ", "-"), options)
                dest = wine_path(self.dest)
                self.launch(setup, [rule(sfxtest.HEADING, f"settext 1000 {dest}; click {button}")],
                            0, exit_code)
                self.assertEqual(self.dest.exists(), button == "1")

    def test_silent_install(self):
        # What an author ships: no question, files into a folder beside setup.exe, the
        # installer step run to its end, then the program.
        setup = self.prepare("silent-install", {
            "Silent": 1, "DefaultDir": "MyApp", "RunBefore": "tools\\prep.exe /install /quiet",
            "Run": "app.exe"}, Entry("readme.txt", b"read me"), sleep_ms=500)
        self.dest = self.folder / "MyApp"
        run, records = run_and_collect(setup, [], self.log, 2)
        self.assertEqual(len(records), 2, records)
        self.assertRun(run, [])
        self.assertEqual(run.order, [])
        self.assertTree(self.dest, {"app.exe": PROGRAM, "prep.exe": PROGRAM, "tools/": None,
                                    "tools/prep.exe": PROGRAM, "readme.txt": b"read me"})
        prep, app = records
        self.assertStarted(prep, "tools\\prep.exe", "/install /quiet")
        self.assertStarted(app, "app.exe")
        self.assertLessEqual(prep.end, app.start)


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.SFX, sfxtest.UIDRIVER, RECORDER, launchtest.LINGER))
