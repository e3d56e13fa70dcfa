"""The options file: which entry is read, what its keys do to the dialog, the questions, the final
message and the files, and that its temporary copy does not stay behind."""

import launchtest
import sfxtest
from launchtest import buttons, destination_dialog
from sfxtest import Entry, HEADING, TITLE, options_file, press, rule, wine_path

FILES = [Entry("a.txt", b"new a", method=8), Entry("sub/", external_attr=0x10),
         Entry("sub/b.txt", b"b", method=12)]
EXTRACTED = {"a.txt": b"new a", "sub/": None, "sub/b.txt": b"b"}
QUESTION = "Overwrite file: a.txt?"
TEMPLATE_BUTTONS = ("&OK", "&Cancel")
PLAIN_BUTTONS = ("OK", "Cancel")
LONG = "".join(chr(ord("A") + i % 26) for i in range(120))


def done(count):
    """The count at the end: a.txt and sub/b.txt, and what else a case adds."""
    return (TITLE, f"{count} files extracted!")


def with_options(text, *files):
    return [Entry("sfx.ini", text), *(files or FILES)]


class Case:
    """One archive and what a user sees: dialog (title, heading, buttons, note) or none when it
    runs silently into "out", the boxes in order, and the files in "out"."""

    def __init__(self, label, entries, dialog=None, boxes=(), files=EXTRACTED):
        self.label = label
        self.entries = entries
        self.dialog = dialog
        self.boxes = list(boxes)
        self.files = files


def prompting(title=TITLE, heading=HEADING, buttons=PLAIN_BUTTONS, note=" "):
    return {"title": title, "heading": heading, "buttons": buttons, "note": note}


CASES = [
    Case("no options file", FILES, prompting(buttons=TEMPLATE_BUTTONS), [done(2)]),
    Case("empty section", with_options(b"[Options]\r\n"), prompting()),
    Case("missing keys", with_options(options_file(Title="Setup", Note="Pick a folder")),
         prompting(title="Setup", note="Pick a folder")),
    Case("empty values", with_options(options_file(
        Title="", Caption="", Note="", OK="", Cancel="", DoneBox="", ExtractAll="")),
         prompting(heading="", buttons=TEMPLATE_BUTTONS), [done(2)]),
    Case("silent overrides the questions", with_options(options_file(
        Silent=1, AskOverwrite=1, DoneBox=1, DefaultDir="out"))),
    Case("silent present but empty", with_options(options_file(
        Silent="", AskOverwrite=1, DoneBox=1, DefaultDir="out")),
         boxes=[(TITLE, QUESTION), done(2)]),
    Case("silent 0x prompts", with_options(options_file(Silent="0x", DoneBox=1)),
         prompting(), [done(2)]),
    Case("silent yes", with_options(options_file(
        Silent="yes", AskOverwrite=1, DoneBox=1, DefaultDir="out"))),
    Case("ask overwrite 1", with_options(options_file(AskOverwrite=1)), prompting(),
         [(TITLE, QUESTION)]),
    Case("ask overwrite yes", with_options(options_file(AskOverwrite="yes")), prompting()),
    Case("done box yes", with_options(options_file(DoneBox="yes")), prompting(), [done(2)]),
    Case("done box no", with_options(options_file(DoneBox="no")), prompting(), [done(2)]),
    Case("done box 0", with_options(options_file(DoneBox="0")), prompting()),
    Case("texts cut to size", with_options(options_file(
        Title=LONG, Caption=LONG, Note=LONG * 4, OK="Install now!", Cancel="Not today!!")),
         prompting(title=LONG[:99], heading=LONG[:99], buttons=("Install n", "Not today"),
                   note=(LONG * 4)[:399])),
    Case("key in another section", with_options(
        b"[Setup]\r\nTitle=Other\r\nDoneBox=1\r\nOK=Go\r\n[Options]\r\nNote=here\r\n"),
         prompting(note="here")),
    Case("other names of the options file", [
        Entry("SFX.INI", options_file(Title="Upper", DoneBox=0)),
        Entry("setup/", external_attr=0x10),
        Entry("setup/sfx.ini", options_file(Title="Nested", DoneBox=0)), *FILES],
         prompting(buttons=TEMPLATE_BUTTONS), [done(3)],
         dict(EXTRACTED, **{"setup/": None, "setup/sfx.ini": options_file(
             Title="Nested", DoneBox=0)})),
    Case("two options files", [
        Entry("sfx.ini", options_file(Title="First", DoneBox=1)), *FILES,
        Entry("sfx.ini", options_file(Title="Second", DoneBox=0))],
         prompting(title="First"), [done(2)]),
    Case("options file behind folders", [
        *FILES, Entry("more/", external_attr=0x10), Entry("more/deeper/", external_attr=0x10),
        Entry("sfx.ini", options_file(Title="Last", DoneBox=1))],
         prompting(title="Last"), [done(2)],
         dict(EXTRACTED, **{"more/": None, "more/deeper/": None})),
]


class OptionsTest(sfxtest.Case):
    @classmethod
    def setUpClass(cls):
        cls.temp = launchtest.temp_folder()

    def assertNoOptionsCopy(self, run):
        self.assertFalse((self.temp / "sfx.ini").exists(), run.transcript)

    def test_options_table(self):
        for case in CASES:
            with self.subTest(case=case.label):
                folder = sfxtest.scratch(case.label.replace(" ", "-"))
                out = folder / "out"
                sfxtest.write_tree(out, {"a.txt": b"old a"})
                setup = sfxtest.make_setup(sfxtest.build_zip(case.entries), folder)
                rules = []
                if case.dialog:
                    # Any of its texts can be changed by the options, so take it by its field.
                    rules.append(rule("*", f"settext 1000 {wine_path(out)}; click 1"))
                rules += [press(text, "Yes" if text == QUESTION else "OK")
                          for _, text in case.boxes]
                run = sfxtest.run(setup, rules)
                self.assertRun(run, case.boxes)
                dialog = destination_dialog(run)
                if case.dialog:
                    self.assertIsNotNone(dialog, run.transcript)
                    self.assertEqual({"title": dialog.title, "heading": dialog.first_text(1007),
                                      "buttons": buttons(dialog), "note": dialog.first_text(1003)},
                                     case.dialog)
                else:
                    self.assertIsNone(dialog, run.transcript)
                self.assertTree(out, case.files)
                self.assertNoOptionsCopy(run)

    def test_encrypted_options_file(self):
        folder = sfxtest.scratch("encrypted")
        sfxtest.write_tree(folder / "src", {"sfx.ini": options_file(Title="Secret"),
                                            "a.txt": b"a"})
        archive = folder / "a.zip"
        sfxtest.info_zip(archive, folder / "src", ["sfx.ini"], "-P", "secret")
        sfxtest.info_zip(archive, folder / "src", ["a.txt"])
        setup = sfxtest.make_setup(archive, folder)
        text = "An incorrect password set for the file being decrypted."
        run = sfxtest.run(setup, [press(text, "OK")])
        self.assertRun(run, [("sfx", text)], sfxtest.PASSWORD_ERROR)
        self.assertEqual(len(run.order), 1, run.transcript)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["a.zip", "setup.exe", "src"])


if __name__ == "__main__":
    sfxtest.main()
