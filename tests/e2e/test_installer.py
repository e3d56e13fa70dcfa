"""Installer mode: Run waited for and its exit code passed on (Wait=1), and with Cleanup=1 a fresh
temporary destination that is gone once Run has ended."""

import concurrent.futures

import launchtest
import sfxtest
from sfxtest import Entry, options_file

INSTALLER = (sfxtest.BUILD / "exit_code.exe").read_bytes()
RUN_NOT_STARTED = 9009


def installer_archive(code=None, run="setup.exe", **options):
    entries = [Entry("sfx.ini", options_file(Run=run, **options)),
               Entry("setup.exe", INSTALLER, method=8), Entry("data/", external_attr=0x10),
               Entry("data/payload.txt", b"payload\n" * 100, method=8)]
    if code is not None:
        entries.append(Entry("code.txt", b"%d" % code))
    return sfxtest.build_zip(entries)


class InstallerTest(launchtest.InstallerCase):
    LOG_VARIABLE = "EXIT_CODE_LOG"

    def ran_in(self):
        """The folders the installer ran from, in order."""
        return self.log.read_text().splitlines() if self.log.exists() else []

    def temp_listing(self):
        return sorted(p.name for p in self.temp.iterdir())

    def test_wait_passes_on_the_exit_code(self):
        for code in (0, 3, 255):
            with self.subTest(code=code):
                folder = sfxtest.scratch(f"wait{code}")
                setup = sfxtest.make_setup(installer_archive(code, Wait=1, Silent=1, DefaultDir="out"),
                                           folder)
                run = sfxtest.run(setup, [])
                self.assertRun(run, [], exit_code=code)
                # Without Cleanup the files stay where DefaultDir put them.
                self.assertEqual(self.ran_in()[-1].lower(), (sfxtest.wine_path(folder / "out") + "\\").lower())
                self.assertTrue((folder / "out" / "data" / "payload.txt").exists())

    def test_cleanup_runs_in_a_fresh_folder_that_goes_afterwards(self):
        before = self.temp_listing()
        folder = sfxtest.scratch("cleanup")
        # DefaultDir is not where the files go.
        setup = sfxtest.make_setup(installer_archive(7, Cleanup=1, DefaultDir="out"), folder)
        run = sfxtest.run(setup, [])
        self.assertRun(run, [], exit_code=7)
        self.assertEqual(run.order, [])
        (ran,) = self.ran_in()
        where = self.linux_path(ran)
        self.assertEqual(where.parent.parent, self.temp, ran)
        self.assertFalse(where.exists(), ran)
        self.assertFalse((folder / "out").exists())
        self.assertEqual(self.temp_listing(), before)

    def test_two_cleanup_runs_at_once_use_folders_of_their_own(self):
        before = self.temp_listing()
        folder = sfxtest.scratch("cleanup-twice")
        setups = [sfxtest.make_setup(installer_archive(i, Cleanup=1), folder, f"setup{i}.exe")
                  for i in (4, 5)]
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            runs = list(pool.map(lambda setup: sfxtest.run(setup, []), setups))
        for run, code in zip(runs, (4, 5)):
            self.assertRun(run, [], exit_code=code)
        ran = self.ran_in()
        self.assertEqual(len(set(ran)), 2, ran)
        self.assertEqual(self.temp_listing(), before)

    def test_cleanup_without_its_run_entry(self):
        before = self.temp_listing()
        folder = sfxtest.scratch("cleanup-missing")
        setup = sfxtest.make_setup(installer_archive(run="absent.exe", Cleanup=1), folder)
        not_started = "Couldn't start absent.exe: no extracted file or program of that name."
        run = sfxtest.run(setup, [sfxtest.press(not_started, "OK")])
        self.assertRun(run, [(sfxtest.TITLE, not_started)], exit_code=RUN_NOT_STARTED)
        self.assertEqual(self.ran_in(), [])
        self.assertEqual(self.temp_listing(), before)

    def test_run_never_starts_the_self_extractor(self):
        # Run names setup.exe, which the archive lacks and the self-extractor is called: the shell
        # would find the self-extractor itself, which would start again and again.
        not_started = "Couldn't start setup.exe: no extracted file or program of that name."
        for options in ({}, {"Wait": 1}, {"Cleanup": 1}):
            with self.subTest(**options):
                before = self.temp_listing()
                folder = sfxtest.scratch("self-" + "-".join(options))
                archive = sfxtest.build_zip([
                    Entry("sfx.ini", options_file(Run="setup.exe", Silent=1, DefaultDir="out", **options)),
                    Entry("data/payload.txt", b"payload\n")])
                setup = sfxtest.make_setup(archive, folder)
                run = sfxtest.run(setup, [sfxtest.press(not_started, "OK")])
                self.assertRun(run, [(sfxtest.TITLE, not_started)], exit_code=RUN_NOT_STARTED)
                self.assertEqual(self.ran_in(), [])
                placed = sorted(p.relative_to(folder).as_posix() for p in folder.rglob("*"))
                self.assertEqual(placed, ["setup.exe"] if options.get("Cleanup") else
                                 ["out", "out/data", "out/data/payload.txt", "setup.exe"])
                self.assertEqual(self.temp_listing(), before)

    def test_nothing_starts_after_a_failed_extraction(self):
        cases = [
            # label, the entry between the installer and code.txt, the boxes, the exit code
            ("damaged entry", Entry("bad.bin", b"bad data" * 100, crc=0x12345678),
             [("sfx", "Crc is mismatched.")], sfxtest.ARCHIVE_ERROR),
            # Silent: the skip is not shown, the exit code says it.
            ("skipped entry", Entry("docs/CON.txt", b"a device"), [], sfxtest.SKIPPED),
        ]
        for label, entry, boxes, code in cases:
            for options in ({"Wait": 1}, {"Cleanup": 1}):
                with self.subTest(case=label, **options):
                    before = self.temp_listing()
                    folder = sfxtest.scratch(label.replace(" ", "-") + "-".join(options))
                    archive = sfxtest.build_zip([
                        Entry("sfx.ini", options_file(Run="setup.exe", Silent=1, DefaultDir="out",
                                                      **options)),
                        Entry("setup.exe", INSTALLER, method=8), entry, Entry("code.txt", b"3")])
                    setup = sfxtest.make_setup(archive, folder, "installer.exe")
                    run = sfxtest.run(setup, [sfxtest.press(text, "OK") for _, text in boxes])
                    self.assertRun(run, boxes, exit_code=code)
                    self.assertEqual(self.ran_in(), [])
                    self.assertEqual(self.temp_listing(), before)

    def linux_path(self, windows_path):
        drive, rest = windows_path.split(":", 1)
        root = sfxtest.PREFIX / f"drive_{drive.lower()}"
        return root / rest.strip("\\").replace("\\", "/")


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.SFX, sfxtest.UIDRIVER, sfxtest.BUILD / "exit_code.exe"))
