"""The destination dialog: its texts and proposal, runs without a prompt, the OK action's checks,
the banner picture and the length limits."""

import sfxtest
from sfxtest import Entry, HEADING, TITLE, options_file, press, rule, wine_path
from dialog_kit import bitmap, queries, run_in

PAYLOAD = b"payload\n"
NOT_FOUND = "Error: can't find destination folder."
NOT_ENTERED = "Error: destination path is not entered."
TOO_LONG = "Error: destination path is too long."


def make(case, options=None, extra=()):
    """setup.exe in a fresh folder: a.txt, the extra entries and, when given, an sfx.ini."""
    folder = sfxtest.scratch(case)
    entries = [Entry("a.txt", PAYLOAD), *extra]
    if options is not None:
        entries.insert(0, Entry("sfx.ini", options_file(**options)))
    return sfxtest.make_setup(sfxtest.build_zip(entries), folder), folder


def look_and_cancel(setup, args="", cwd=None):
    """Runs setup, cancels the first window, and returns that window as it first appeared."""
    rules = [rule("*", "click 2")]
    run = (run_in(setup, rules, cwd, args) if cwd else sfxtest.run(setup, rules, args=args))
    assert run.order, f"no window: status {run.status}\n{run.transcript}"
    return run, run.order[0]


def banner_entries():
    return [Entry("logo.bmp", bitmap(120, 40))]


class TextsAndProposalTest(sfxtest.Case):
    def test_texts(self):
        cases = [
            ("no options file", None, (TITLE, HEADING, " ", "&OK", "&Cancel")),
            ("options without OK and Cancel",
             {"Title": "Setup of Widget", "Caption": "Where shall Widget go?",
              "Note": "Files land here."},
             ("Setup of Widget", "Where shall Widget go?", "Files land here.", "OK", "Cancel")),
            ("own button texts", {"OK": "&Go", "Cancel": "&Stop"},
             (TITLE, HEADING, " ", "&Go", "&Stop")),
        ]
        for label, options, (title, heading, note, ok, cancel) in cases:
            with self.subTest(case=label):
                setup, folder = make(label.replace(" ", "-"), options)
                run, dialog = look_and_cancel(setup)
                self.assertEqual(run.exit_code, sfxtest.CANCELLED, run.transcript)
                self.assertEqual((dialog.title, dialog.first_text(1007), dialog.first_text(1003),
                                  dialog.first_text(1), dialog.first_text(2)),
                                 (title, heading, note, ok, cancel), run.transcript)
                self.assertEqual(dialog.first_text(1000), wine_path(folder))
                self.assertEqual(sorted(p.name for p in folder.iterdir()), ["setup.exe"])

    def test_proposal(self):
        here = object()  # stands for the current folder
        cases = [
            # label, DefaultDir, command line, current folder, proposal
            ("PARAM with a command line", "PARAM", "D:\\Out", None, "D:\\Out"),
            ("PARAM in lower case", "param", "D:\\Out", None, "D:\\Out"),
            ("PARAM without a command line", "PARAM", "", None, here),
            ("a name inside the current folder", "Data", "", None, (here, "\\Data")),
            ("a name at a drive root", "Data", "", "C:\\", "C:\\Data"),
            ("a relative path", "sub/dir", "", None, "sub/dir"),
            ("a backslashed path", "C:\\Program Files\\Widget", "", None,
             "C:\\Program Files\\Widget"),
        ]
        for label, default_dir, args, cwd, proposal in cases:
            with self.subTest(case=label):
                setup, folder = make("proposal", {"DefaultDir": default_dir})
                run, dialog = look_and_cancel(setup, args=args, cwd=cwd)
                if proposal is here:
                    proposal = wine_path(folder)
                elif isinstance(proposal, tuple):
                    proposal = wine_path(folder) + proposal[1]
                self.assertEqual(dialog.first_text(1000), proposal, run.transcript)
                self.assertEqual(run.exit_code, sfxtest.CANCELLED, run.transcript)

    def test_destination_past_the_field_is_refused(self):
        # Whatever does not fit the field's 254 characters is refused with code 5, with and
        # without /S, and never replaced by the current folder: nothing is written anywhere.
        def d(length):
            return "/D=C:\\" + "d" * (length - 3)
        cases = [
            # label, DefaultDir, command line, length of the current folder (None: the scratch)
            ("/D= of 255 characters", "", d(255), None),
            ("/D= of 256 characters", "", d(256), None),
            ("/D= of 300 characters", "", d(300), None),
            ("/D= of 1,021 characters", "", d(1021), None),
            ("PARAM with a 300-character command line", "PARAM", "C:\\" + "p" * 297, None),
            ("a join past 254 characters", "j" * 240, "", None),
            ("a name in a current folder of 255 characters", "x", "", 255),
            ("a name in a current folder of 257 characters", "x", "", 257),
        ]
        for label, default_dir, args, current_length in cases:
            # The whole line is PARAM's: it cannot start with /S.
            for unattended in (False,) if default_dir == "PARAM" else (False, True):
                with self.subTest(case=label, unattended=unattended):
                    setup, folder = make("past-field", {"DefaultDir": default_dir})
                    current = folder
                    if current_length:
                        current = folder / ("c" * (current_length - len(wine_path(folder)) - 1))
                        current.mkdir()
                        self.assertEqual(len(wine_path(current)), current_length)
                    line = (["/S"] if unattended else []) + ([args] if args else [])
                    run = sfxtest.run(setup, [] if unattended else [press(TOO_LONG, "OK")], line,
                                      cwd=current)
                    self.assertRun(run, [] if unattended else [(TITLE, TOO_LONG)],
                                   sfxtest.NO_DESTINATION)
                    self.assertEqual(run.dialogs(), [], run.transcript)
                    self.assertEqual([p.name for p in folder.rglob("*") if p.is_file()],
                                     ["setup.exe"], run.transcript)
                    self.assertEqual([p for p in (sfxtest.PREFIX / "drive_c").iterdir()
                                      if p.name.startswith("ddd")], [])

    def test_temp_proposal_is_the_temporary_folder(self):
        proposals = set()
        for spelling in ("temp", "Temp", "TEMP"):
            with self.subTest(spelling=spelling):
                setup, folder = make("temp", {"DefaultDir": spelling})
                # The command line is not consulted for TEMP.
                run, dialog = look_and_cancel(setup, args="D:\\Out")
                proposal = dialog.first_text(1000)
                self.assertRegex(proposal, r"^C:\\.*\\Temp\\$", run.transcript)
                proposals.add(proposal)
        self.assertEqual(len(proposals), 1, proposals)
        linux = sfxtest.PREFIX / "drive_c" / proposals.pop()[3:].replace("\\", "/")
        self.assertTrue(linux.is_dir(), linux)


class NoPromptTest(sfxtest.Case):
    def test_usable_destination_runs_at_once(self):
        cases = [
            # label, options, boxes
            ("Silent=1", {"Silent": "1", "DoneBox": "1"}, []),
            # The count is of the files written: a.txt and logo.bmp.
            ("Silent empty", {"Silent": "", "DoneBox": "1"}, [(TITLE, "2 files extracted!")]),
            ("PromptDir=0", {"PromptDir": "0", "DoneBox": "1"}, [(TITLE, "2 files extracted!")]),
        ]
        for label, options, boxes in cases:
            with self.subTest(case=label):
                dest = sfxtest.SCRATCH / "work" / "usable" / "out" / "here"
                setup, _ = make("usable", {"DefaultDir": wine_path(dest), "Banner": "logo.bmp",
                                           **options}, banner_entries())
                run = sfxtest.run(setup, [press("*files extracted!", "OK")] if boxes else [])
                self.assertRun(run, boxes)
                self.assertEqual(run.dialogs(), [], run.transcript)
                self.assertEqual((dest / "a.txt").read_bytes(), PAYLOAD)

    def test_empty_prompt_dir_prompts(self):
        setup, folder = make("promptdir-empty", {"PromptDir": "", "DefaultDir": "Data"})
        run, dialog = look_and_cancel(setup)
        self.assertEqual(dialog.first_text(1007), HEADING, run.transcript)
        self.assertFalse((folder / "Data").exists())

    def test_unusable_destination_shows_the_error_then_the_dialog(self):
        for label, options in [("Silent=1", {"Silent": "1"}),
                               ("PromptDir=0", {"PromptDir": "0", "DoneBox": "1"})]:
            for where in ("under a file", "on a missing drive"):
                with self.subTest(case=label, destination=where):
                    folder = sfxtest.scratch("unusable")
                    (folder / "afile").write_bytes(b"x")
                    wanted = (wine_path(folder / "afile") + "\\sub" if where == "under a file"
                              else "Q:\\nowhere")
                    setup, _ = make("unusable-setup", {"DefaultDir": wanted, "Banner": "logo.bmp",
                                                       **options}, banner_entries())
                    dest = folder / "chosen"
                    run = sfxtest.run(setup, [
                        press(NOT_FOUND, "OK"),
                        rule(HEADING, f"query -1; settext 1000 {wine_path(dest)}; click 1"),
                        rule("*files extracted!", "click-text OK", "maybe")])
                    boxes = [(TITLE, NOT_FOUND)]
                    if "DoneBox" in options:
                        boxes.append((TITLE, "2 files extracted!"))
                    self.assertRun(run, boxes)
                    dialog = run.dialogs()[0]
                    self.assertEqual(dialog.first_text(1000), wanted)
                    # The banner template, without its picture.
                    self.assertEqual(queries(run), [(dialog.number, -1, True, 0)], run.transcript)
                    self.assertEqual((dest / "a.txt").read_bytes(), PAYLOAD)


class OkActionTest(sfxtest.Case):
    def test_only_blanks(self):
        setup, folder = make("blanks")
        run = sfxtest.run(setup, [rule(HEADING, "settext 1000; type 1000 \\x20\\x20\\x20; click 1"),
                                  press(NOT_ENTERED, "OK"),
                                  rule(HEADING, "wait 200; click 2", "again")])
        self.assertRun(run, [(TITLE, NOT_ENTERED)], sfxtest.CANCELLED)
        self.assertEqual(run.dialogs()[0].text(1000), "   ", run.transcript)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["setup.exe"])

    def test_missing_nested_folders_with_blanks_around(self):
        setup, folder = make("nested")
        (folder / "deep").mkdir()
        dest = folder / "deep" / "one" / "two" / "three"
        run = sfxtest.run(setup, [
            rule(HEADING, f"settext 1000; type 1000 \\x20\\x20{wine_path(dest)}\\x20\\x20; click 1"),
            press("1 files extracted!", "OK")])
        self.assertRun(run, [(TITLE, "1 files extracted!")])
        self.assertTree(folder / "deep", {"one/": None, "one/two/": None,
                                          "one/two/three/": None, "one/two/three/a.txt": PAYLOAD})


class BannerTest(sfxtest.Case):
    def test_banner_named_and_present_is_shown(self):
        setup, folder = make("banner", {"Banner": "logo.bmp"}, banner_entries())
        run = sfxtest.run(setup, [rule(HEADING, "query -1; click 2")])
        self.assertRun(run, [], sfxtest.CANCELLED)
        self.assertEqual(queries(run), [(1, -1, True, 1)], run.transcript)

    def test_banner_named_but_absent(self):
        setup, folder = make("no-banner", {"Banner": "absent.bmp", "DoneBox": "1"})
        dest = folder / "dest"
        run = sfxtest.run(setup, [sfxtest.choose_destination(dest),
                                  press("1 files extracted!", "OK")])
        self.assertRun(run, [(TITLE, "1 files extracted!")])
        self.assertNotIn(65535, [c for c, _, _ in run.order[0].first], run.transcript)
        self.assertNotIn(-1, [c for c, _, _ in run.order[0].first], run.transcript)
        self.assertEqual((dest / "a.txt").read_bytes(), PAYLOAD)


class LimitsTest(sfxtest.Case):
    def test_typing_stops_at_254_characters(self):
        setup, _ = make("typing")
        run = sfxtest.run(setup, [rule(HEADING, "settext 1000; type 1000 " + "t" * 300
                                       + "; wait 300; query 1000; click 2")])
        self.assertRun(run, [], sfxtest.CANCELLED)
        self.assertEqual(run.order[0].text(1000), "t" * 254, run.transcript)

    def test_longer_text_set_into_the_field_is_refused(self):
        setup, folder = make("too-long")
        path = wine_path(folder) + ("\\" + "d" * 60) * 5
        self.assertGreater(len(path), 254)
        run = sfxtest.run(setup, [rule(HEADING, f"settext 1000 {path}; click 1"),
                                  press(TOO_LONG, "OK"),
                                  rule(HEADING, "wait 200; click 2", "again")])
        self.assertRun(run, [(TITLE, TOO_LONG)], sfxtest.CANCELLED)
        self.assertEqual(run.dialogs()[0].text(1000), path)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["setup.exe"])

    def test_only_cancel_answers_while_extracting(self):
        folder = sfxtest.scratch("busy")
        src = folder / "src"
        big = sfxtest.sample_bytes(100_000, 7)
        sfxtest.write_tree(src, {"big.bin": big, "secret.txt": b"hidden\n"})
        archive = folder / "a.zip"
        sfxtest.info_zip(archive, src, ["big.bin"], "-X", "-0")
        sfxtest.info_zip(archive, src, ["secret.txt"], "-X", "-P", "pw")
        setup = sfxtest.make_setup(archive, folder)
        dest = folder / "dest"
        prompt = "Enter password for file *"
        run = sfxtest.run(setup, [
            sfxtest.choose_destination(dest),
            rule(prompt, "wait 100"),
            # A second OK while the prompt waits is ignored; Cancel asks, and No goes on.
            rule(HEADING, "query 1; query 1001; query 1000; query 2; query 1008; click 1; click 2", "again"),
            press("Stop the extraction?", "No"),
            rule(prompt, "type 1004 pw; click 1", "again"),
            press("2 files extracted!", "OK")])
        self.assertRun(run, [(TITLE, "Stop the extraction?"), (TITLE, "2 files extracted!")])
        (ok, browse, field, cancel, progress) = queries(run)
        self.assertEqual((ok[2], browse[2], field[2], cancel[2]), (False, False, False, True), run.transcript)
        self.assertGreater(progress[3], 0, run.transcript)
        self.assertEqual(len([w for w in run.order if w.title.startswith("Enter password")]), 1)
        self.assertTree(dest, {"big.bin": big, "secret.txt": b"hidden\n"})


if __name__ == "__main__":
    sfxtest.main()
