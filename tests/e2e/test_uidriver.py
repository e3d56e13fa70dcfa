"""The UI driver itself, against echo_dialog.exe: reading, acting, and failing clearly."""

import datetime
import os

import sfxtest
from sfxtest import rule

ECHO = sfxtest.BUILD / "echo_dialog.exe"


def drive(rules, args="", timeout=30, folder="echo"):
    folder = sfxtest.scratch(folder)
    program = folder / "echo.exe"
    program.write_bytes(ECHO.read_bytes())
    return sfxtest.run(program, rules, args=args, timeout=timeout)


class DriverTest(sfxtest.Case):
    def test_reads_sets_and_clicks(self):
        run = drive([rule("Echo", "settext 1000 C:\\out dir; click 1"),
                     sfxtest.press("C:\\out dir", "No")], args="first")
        dialog, box = run.order
        self.assertEqual(dialog.title, "Echo")
        self.assertEqual(dialog.first_text(1000), "first")
        self.assertEqual(dialog.first_text(1003), "ready")
        # Re-read before the click, and again while the box was up.
        self.assertEqual(dialog.text(1003), "asking")
        self.assertIn([(1000, "Edit", "C:\\out dir"), (1, "Button", "&OK"),
                       (2, "Button", "&Cancel"), (1003, "Static", "ready")], dialog.history)
        self.assertEqual(run.boxes, [("Echo says", "C:\\out dir")])
        self.assertEqual(run.exit_code, 7)
        self.assertEqual(run.status, 0)

    def test_non_ascii_texts_round_trip(self):
        # Greek, CJK and an emoji (a surrogate pair in UTF-16): through the command line, the
        # program's folder, a title, a pattern, WM_SETTEXT and the message box it shows.
        title = "Ελλάδα,日本,😀"  # one word: the driver hands the program's arguments on raw
        answer = "中文 Привет 😀"
        run = drive([rule(title, f"settext 1000 {answer}; click 1"),
                     sfxtest.press(answer, "Yes")], args=f"title={title}", folder="Łukasz 張偉")
        dialog, box = run.order
        self.assertEqual(dialog.title, title, run.transcript)
        self.assertEqual(dialog.first_text(1000), f"title={title}")
        self.assertEqual(run.boxes, [("Echo says", answer)])
        self.assertEqual((run.exit_code, run.status), (6, 0), run.transcript)
        # Printable text is written as it is, not escaped.
        self.assertIn(f'"{answer}"', run.transcript)

    def test_typed_text_and_control_characters(self):
        cases = [
            ("typed, with an emoji", "type 1000 Ωμέγα😀\\x20", "Ωμέγα😀 ", '"Ωμέγα😀 "'),
            ("a combining accent", "settext 1000 Cafe\u0301", "Cafe\u0301", '"Cafe\u0301"'),
            ("C0 and C1 controls", "settext 1000 tab\there\u0085end", "tab\there\x85end",
             '"tab\\there\\x85end"'),
        ]
        for label, action, text, quoted in cases:
            with self.subTest(case=label):
                run = drive([rule("Echo", f"{action}; click 1"), sfxtest.press(text, "No")])
                self.assertEqual(run.boxes, [("Echo says", text)], run.transcript)
                self.assertEqual((run.exit_code, run.status), (7, 0), run.transcript)
                self.assertIn(quoted, run.transcript)

    def test_buttons_by_id_text_and_key(self):
        cases = [("click 6", 6), ("click-text Cancel", 2), ("key escape", 2), ("key enter", 6)]
        for action, code in cases:
            with self.subTest(action=action):
                run = drive([rule("Echo", "click 1"), rule("Echo says", action)], args="x")
                self.assertEqual((run.exit_code, run.status), (code, 0), run.transcript)

    def test_again_acts_on_a_dialog_that_stayed_open(self):
        run = drive([rule("Echo", "settext 1000; click 1"),
                     sfxtest.press("The field is empty.", "OK"),
                     rule("Echo", "settext 1000 second try; click 1", kind="again"),
                     sfxtest.press("second try", "Yes")])
        self.assertEqual(run.boxes, [("Echo says", "The field is empty."),
                                     ("Echo says", "second try")], run.transcript)
        self.assertEqual((run.exit_code, run.status), (6, 0), run.transcript)

    def test_unexpected_window_is_dismissed_and_reported(self):
        run = drive([rule("Echo", "click 1"), sfxtest.press("twice", "Yes")], args="twice")
        self.assertEqual(run.status, 3, run.transcript)
        self.assertTrue(run.order[-1].unexpected)
        self.assertEqual(run.order[-1].message, "again")
        self.assertEqual(run.exit_code, 6)

    def test_rule_left_unused_fails(self):
        run = drive([rule("Other", "click 1", kind="maybe"), rule("Echo", "click 2"),
                     rule("never shown", "click 1")])
        self.assertEqual((run.exit_code, run.status), (2, 6), run.transcript)
        self.assertIn('unused on "never shown"', run.transcript)

    def test_timeout_kills_the_program(self):
        run = drive([rule("Echo", "wait 1")], timeout=3)
        self.assertEqual(run.status, 4, run.transcript)
        self.assertIn("timeout", run.transcript)

    def test_stat_reports_times_and_attributes(self):
        folder = sfxtest.scratch("stat")
        plain = folder / "plain.txt"
        plain.write_bytes(b"x")
        stamp = datetime.datetime(2010, 3, 14, 12, 30, 20, tzinfo=datetime.timezone.utc)
        os.utime(plain, (stamp.timestamp(), stamp.timestamp()))
        readonly = folder / "readonly.txt"
        readonly.write_bytes(b"y")
        readonly.chmod(0o444)
        greek = folder / "Ελλάδα 😀.txt"
        greek.write_bytes(b"z")
        found = sfxtest.stat(plain, readonly, greek, folder, folder / "absent")
        self.assertEqual(found[plain][0] & 0x11, 0)
        self.assertEqual(found[plain][3], datetime.datetime(2010, 3, 14, 12, 30, 20))
        self.assertEqual(found[readonly][0] & 0x01, 0x01)
        self.assertEqual(found[greek][0] & 0x11, 0)
        self.assertEqual(found[folder][0] & 0x10, 0x10)
        self.assertIsNone(found[folder / "absent"])


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.UIDRIVER, ECHO))
