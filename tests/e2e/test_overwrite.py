"""The overwrite question: No keeps a file, Yes replaces it, Cancel ends the run with code 1."""

import sfxtest
from sfxtest import Entry, TITLE, choose_destination, press

ARCHIVE = sfxtest.build_zip([
    Entry("sfx.ini", sfxtest.options_file(AskOverwrite=1, DoneBox=1)),
    Entry("docs/", external_attr=0x10),
    Entry("docs/a.txt", b"new a", method=8),
    Entry("docs/more/", external_attr=0x10),
    Entry("docs/more/b.txt", b"new b", method=12),
    Entry("c.txt", b"new c"),
])
OLD = {"docs/a.txt": b"old a", "docs/more/b.txt": b"old b", "c.txt": b"old c"}


def question(name):
    return f"Overwrite file: {name}?"


class OverwriteTest(sfxtest.Case):
    def setUp(self):
        self.folder = sfxtest.scratch(self.id().rsplit(".", 1)[-1])
        self.dest = self.folder / "dest"
        sfxtest.write_tree(self.dest, OLD)
        self.setup = sfxtest.make_setup(ARCHIVE, self.folder)

    def contents(self):
        return {k: v for k, v in sfxtest.tree(self.dest).items() if v is not None}

    def test_answers_no_and_yes(self):
        # Three files, one overwrite declined: two written.
        run = sfxtest.run(self.setup, [
            choose_destination(self.dest),
            press(question("docs\\a.txt"), "Yes"),
            press(question("docs\\more\\b.txt"), "No"),
            press(question("c.txt"), "Yes"),
            press("2 files extracted!", "OK")])
        self.assertRun(run, [(TITLE, question("docs\\a.txt")),
                             (TITLE, question("docs\\more\\b.txt")),
                             (TITLE, question("c.txt")),
                             (TITLE, "2 files extracted!")])
        self.assertEqual(self.contents(),
                         {"docs/a.txt": b"new a", "docs/more/b.txt": b"old b", "c.txt": b"new c"})
        box = run.order[1]
        self.assertEqual(sorted(c[2].replace("&", "") for c in box.controls if c[1] == "Button"),
                         ["Cancel", "No", "No to all", "Yes", "Yes to all"])

    def test_no_to_all_counts_only_the_rest(self):
        run = sfxtest.run(self.setup, [choose_destination(self.dest)] +
                          [press("Overwrite file:*", "No")] * 3 +
                          [press("0 files extracted!", "OK")])
        self.assertRun(run, [(TITLE, question(n)) for n in
                             ("docs\\a.txt", "docs\\more\\b.txt", "c.txt")] +
                       [(TITLE, "0 files extracted!")])
        self.assertEqual(self.contents(), OLD)

    def test_to_all_answers_every_later_question(self):
        cases = [("Yes to all", {"docs/a.txt": b"new a", "docs/more/b.txt": b"new b", "c.txt": b"new c"},
                  "3 files extracted!"),
                 ("No to all", OLD, "0 files extracted!")]
        for button, expected, count in cases:
            with self.subTest(button=button):
                sfxtest.write_tree(self.dest, OLD)
                run = sfxtest.run(self.setup, [choose_destination(self.dest),
                                               press(question("docs\\a.txt"), button),
                                               press(count, "OK")])
                self.assertRun(run, [(TITLE, question("docs\\a.txt")), (TITLE, count)])
                self.assertEqual(self.contents(), expected)

    def test_cancel_ends_the_run_with_code_1(self):
        run = sfxtest.run(self.setup, [
            choose_destination(self.dest),
            press(question("docs\\a.txt"), "Yes"),
            press(question("docs\\more\\b.txt"), "Cancel")])
        self.assertRun(run, [(TITLE, question("docs\\a.txt")),
                             (TITLE, question("docs\\more\\b.txt"))], exit_code=1)
        self.assertEqual(self.contents(), dict(OLD, **{"docs/a.txt": b"new a"}))

    def test_missing_files_are_not_asked_about(self):
        (self.dest / "docs/a.txt").unlink()
        (self.dest / "c.txt").unlink()
        run = sfxtest.run(self.setup, [
            choose_destination(self.dest),
            press(question("docs\\more\\b.txt"), "Yes"),
            press("3 files extracted!", "OK")])
        self.assertRun(run, [(TITLE, question("docs\\more\\b.txt")),
                             (TITLE, "3 files extracted!")])
        self.assertEqual(self.contents(),
                         {"docs/a.txt": b"new a", "docs/more/b.txt": b"new b", "c.txt": b"new c"})

    def test_declining_an_aes_entry_is_no_error(self):
        # Its authentication code is still checked over the data left unread, and it matches.
        src = self.folder / "src"
        sfxtest.write_tree(src, {"sfx.ini": sfxtest.options_file(AskOverwrite=1, DoneBox=1),
                                 "c.txt": b"new c"})
        archive = self.folder / "aes.zip"
        sfxtest.seven_zip(archive, src, ["sfx.ini"])
        sfxtest.seven_zip(archive, src, ["c.txt"], "-ppw", "-mem=AES256")
        setup = sfxtest.make_setup(archive, self.folder)
        run = sfxtest.run(setup, [choose_destination(self.dest), press(question("c.txt"), "No"),
                                  press("0 files extracted!", "OK")], args="pw")
        self.assertRun(run, [(TITLE, question("c.txt")), (TITLE, "0 files extracted!")])
        self.assertEqual(self.contents(), OLD)

if __name__ == "__main__":
    sfxtest.main()
