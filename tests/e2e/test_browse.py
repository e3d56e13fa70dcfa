"""The folder browser behind the destination dialog's "..." button. Wine's shell cannot read the
Z: drive here, so the folders it must show live on the prefix's C: drive."""

import sfxtest
from sfxtest import Entry, HEADING, TITLE, press, rule
from dialog_kit import drive_c, warm_up_shell

BROWSER = "*Choose folder*"
STATUS = 14147  # the status line of Wine's browser
PAYLOAD = b"picked\n"
LONG_PARENT = "C:\\long\\" + "p" * 236
LONG_CHILD = LONG_PARENT + "\\" + "c" * 12


def status_texts(window):
    """The browser's status line through the run, repeats dropped."""
    seen = []
    for controls in window.history:
        for cid, _, text in controls:
            if cid == STATUS and text and (not seen or seen[-1] != text):
                seen.append(text)
    return seen


def field_texts(run):
    return [text for controls in run.order[0].history for cid, _, text in controls if cid == 1000]


class BrowseTest(sfxtest.Case):
    @classmethod
    def setUpClass(cls):
        folder = sfxtest.scratch("setup")
        cls.setup = sfxtest.make_setup(sfxtest.build_zip([Entry("a.txt", PAYLOAD)]), folder)
        warm_up_shell(cls.setup)
        for name in ("alpha/inner", "beta", "gamma"):
            drive_c("pick", *name.split("/")).mkdir(parents=True, exist_ok=True)
        drive_c(*LONG_CHILD[3:].split("\\")).mkdir(parents=True, exist_ok=True)

    def browser(self, run):
        found = [w for w in run.order if w.title != TITLE and w.first_text(STATUS) is not None]
        self.assertEqual(len(found), 1, run.transcript)
        return found[0]

    def test_preselected_folder_then_a_choice_is_extracted_into(self):
        run = sfxtest.run(self.setup, [
            rule(HEADING, "settext 1000 C:\\pick\\beta; click 1001"),
            rule(BROWSER, "wait 500; keyto SysTreeView32 down; wait 500; click 1"),
            rule("C:\\pick\\gamma", "click 1", "again"),
            press("1 files extracted!", "OK")])
        self.assertRun(run, [(TITLE, "1 files extracted!")])
        self.assertEqual(status_texts(self.browser(run)), ["C:\\pick\\beta", "C:\\pick\\gamma"],
                         run.transcript)
        self.assertEqual(drive_c("pick", "gamma", "a.txt").read_bytes(), PAYLOAD)

    def test_status_line_follows_the_selection(self):
        run = sfxtest.run(self.setup, [
            rule(HEADING, "settext 1000 C:\\pick\\beta; click 1001"),
            rule(BROWSER, "wait 500; keyto SysTreeView32 up; wait 300; keyto SysTreeView32 right;"
                          " wait 300; keyto SysTreeView32 right; wait 300; keyto SysTreeView32 left;"
                          " wait 300; keyto SysTreeView32 left; wait 300; keyto SysTreeView32 left;"
                          " wait 300; click 2"),
            rule(HEADING, "wait 500; click 2", "again")])
        self.assertRun(run, [], sfxtest.CANCELLED)
        # The second Left folds alpha up, the third goes to its parent.
        self.assertEqual(status_texts(self.browser(run)),
                         ["C:\\pick\\beta", "C:\\pick\\alpha", "C:\\pick\\alpha\\inner",
                          "C:\\pick\\alpha", "C:\\pick"], run.transcript)

    def test_no_choice_keeps_the_field(self):
        cases = [
            ("cancel", "C:\\pick\\beta", "keyto SysTreeView32 down; wait 300; click 2", None),
            ("close box", "C:\\pick\\beta", "keyto SysTreeView32 down; wait 300; close", None),
            # The destination field holds 255 characters; a longer choice is no choice.
            ("a path past 255 characters", LONG_PARENT,
             "keyto SysTreeView32 right; wait 300; keyto SysTreeView32 right; wait 300; click 1",
             LONG_CHILD),
        ]
        for label, start, answer, shown in cases:
            with self.subTest(case=label):
                run = sfxtest.run(self.setup, [
                    rule(HEADING, f"settext 1000 {start}; click 1001"),
                    rule(BROWSER, f"wait 500; {answer}"),
                    rule(HEADING, "wait 500; click 2", "again")])
                self.assertRun(run, [], sfxtest.CANCELLED)
                if shown:
                    self.assertIn(shown, status_texts(self.browser(run)), run.transcript)
                self.assertEqual(field_texts(run)[-1], start, run.transcript)


if __name__ == "__main__":
    sfxtest.main()
