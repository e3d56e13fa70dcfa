"""The password prompt: asked once for all encrypted entries, its title, Cancel, a wrong password
and the 103-character limit of what is typed."""

import sfxtest
from sfxtest import TITLE, choose_destination, press, rule
from unit.make_fixtures import refutes

PASSWORD = "Open-Sesame"
PLAIN = b"in the clear\n"
SECRETS = {
    "secret/one.txt": sfxtest.sample_bytes(5_000, 1),
    "secret/two.bin": sfxtest.sample_bytes(30_000, 2),
    "three.txt": b"third\n",
}
WRONG_PASSWORD = "An incorrect password set for the file being decrypted."
WRONG = "not-it"  # a wrong password, which the archives' check bytes refute
PROMPT = "Enter password for file *"


def make(case, password=PASSWORD):
    """setup.exe with plain.txt and three entries encrypted (traditional PKWARE) with password,
    whose headers refute the tests' wrong password."""
    folder = sfxtest.scratch(case)
    src = folder / "src"
    sfxtest.write_tree(src, {"plain.txt": PLAIN, **SECRETS})
    archive = folder / "a.zip"
    while True:
        archive.unlink(missing_ok=True)
        sfxtest.info_zip(archive, src, ["plain.txt"], "-X")
        sfxtest.info_zip(archive, src, list(SECRETS), "-X", "-P", password)
        if refutes(archive, WRONG):
            return sfxtest.make_setup(archive, folder), folder / "dest"


def prompts(run):
    return [w for w in run.order if w.title.startswith("Enter password")]


class PromptTest(sfxtest.Case):
    def test_asked_once_for_three_entries(self):
        setup, dest = make("once")
        run = sfxtest.run(setup, [choose_destination(dest),
                                  rule(PROMPT, f"type 1004 {PASSWORD}; click 1"),
                                  press("4 files extracted!", "OK")])
        self.assertRun(run, [(TITLE, "4 files extracted!")])
        # The first encrypted entry's name, as the archive hands it over.
        self.assertEqual([w.title for w in prompts(run)],
                         ["Enter password for file secret\\one.txt"], run.transcript)
        self.assertEqual([(c, t) for c, _, t in prompts(run)[0].first if c in (1, 2)],
                         [(1, "OK"), (2, "Cancel")])
        self.assertEqual({k: v for k, v in sfxtest.tree(dest).items() if v is not None},
                         {"plain.txt": PLAIN, **SECRETS})

    def test_no_usable_password_ends_with_the_password_error(self):
        cases = [
            ("cancel", "click 2"),
            ("close box", "close"),
            ("wrong password", f"type 1004 {WRONG}; click 1"),
            ("empty field", "click 1"),
        ]
        for label, answer in cases:
            with self.subTest(case=label):
                setup, dest = make(label.replace(" ", "-"))
                run = sfxtest.run(setup, [choose_destination(dest), rule(PROMPT, answer),
                                          press(WRONG_PASSWORD, "OK")])
                self.assertRun(run, [("sfx", WRONG_PASSWORD)], sfxtest.PASSWORD_ERROR)
                self.assertEqual(len(prompts(run)), 1, run.transcript)
                self.assertEqual((dest / "plain.txt").read_bytes(), PLAIN)
                self.assertFalse((dest / "secret" / "one.txt").exists())

    def test_typed_password_is_cut_at_103_characters(self):
        password = "".join(chr(ord("a") + i % 26) for i in range(103))
        for label, answer in [("typed", f"type 1004 {password}EXTRA-TEXT-PAST-THE-LIMIT; click 1"),
                              ("set", f"settext 1004 {password}EXTRA-TEXT-PAST-THE-LIMIT; click 1")]:
            with self.subTest(case=label):
                setup, dest = make("long-" + label, password)
                run = sfxtest.run(setup, [choose_destination(dest), rule(PROMPT, answer),
                                          press("4 files extracted!", "OK")])
                self.assertRun(run, [(TITLE, "4 files extracted!")])
                self.assertEqual((dest / "three.txt").read_bytes(), SECRETS["three.txt"])


if __name__ == "__main__":
    sfxtest.main()
