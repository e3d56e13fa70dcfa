"""The stub's own texts in the person's language, from the string tables mksfx writes into the
setup.exe (--languages): Windows' UI language chooses among them, Language= forces one, and
without them the stub speaks English; and the licence (License=) to accept before anything is
written."""

import sfxtest
from sfxtest import CANCELLED, REFUSED_ENTRY, TITLE, Entry, choose_destination, options_file, press, rule

LICENSE_TEXT = 1011  # the licence dialog's field
LICENSE = "Licence of Demo 1.0\n\nYou may use this program.\nΕλληνικά, 日本語\n"
FILES = {"a.txt": b"a", "docs/b.txt": b"b" * 1000}


# What a person sees in three scripts: (Linux locale, the messages' caption, the destination
# dialog's heading, the overwrite question for c.txt, the overwrite dialog's buttons, the count of
# 2 files, the text of a CRC-32 mismatch).
LANGUAGES = [
    ("de_DE.UTF-8", "Selbstentpackendes ZIP-Archiv", "Zielordner auswählen", "Datei überschreiben: c.txt?",
     ["&Ja", "Ja, &alle", "&Nein", "N&ein, alle", "Abbrechen"], "Extrahierte Dateien: 2",
     "CRC stimmt nicht überein."),
    ("ru_RU.UTF-8", "Самораспаковывающийся архив ZIP", "Выберите папку назначения", "Перезаписать файл c.txt?",
     ["&Да", "Да для &всех", "&Нет", "Н&ет для всех", "Отмена"], "Извлечено файлов: 2", "Не совпадает CRC."),
    ("ja_JP.UTF-8", "ZIP 自己解凍プログラム", "展開先のフォルダーを選択してください",
     "ファイル c.txt を上書きしますか?",
     ["はい(&Y)", "すべてはい(&A)", "いいえ(&N)", "すべていいえ(&O)", "キャンセル"], "2 個のファイルを展開しました。",
     "CRC が一致しません。"),
]
ENGLISH = ("C.UTF-8", TITLE, sfxtest.HEADING, "Overwrite file: c.txt?",
           ["&Yes", "Yes to &all", "&No", "N&o to all", "Cancel"], "2 files extracted!", "Crc is mismatched.")
OVERWRITE_BUTTONS = (6, 1009, 7, 1010, 2)  # Yes, Yes to all, No, No to all, Cancel


def mksfx_setup(folder, entries, *options):
    return sfxtest.mksfx_setup(folder, sfxtest.build_zip(entries), *options)


def overwrite_entries(**options):
    return [Entry("sfx.ini", options_file(AskOverwrite=1, DoneBox=1, **options)),
            Entry("a.txt", b"new a", method=8), Entry("c.txt", b"new c")]


def locale_of(name):
    return None if name.startswith("C.") else sfxtest.find_locale(name)


class LanguageTest(sfxtest.Case):
    def speaks(self, setup, language, locale, dest):
        """Runs setup in locale through the overwrite question (Yes) and the count, and asserts
        that every text and button is in `language` (a row of LANGUAGES)."""
        _, caption, heading, question, buttons, count, _ = language
        sfxtest.write_tree(dest, {"c.txt": b"old c"})
        run = sfxtest.run(setup, [rule(heading, f"settext 1000 {sfxtest.wine_path(dest)}; click 1"),
                                  rule(question, "click 6"), rule(count, "click 1")], locale=locale)
        self.assertRun(run, [(caption, question), (caption, count)])
        self.assertEqual(run.order[0].title, caption)
        overwrite = run.order[1]
        self.assertEqual([overwrite.first_text(i) for i in OVERWRITE_BUTTONS], buttons)
        self.assertTree(dest, {"a.txt": b"new a", "c.txt": b"new c"})

    def test_the_persons_language(self):
        for language in LANGUAGES + [ENGLISH]:
            with self.subTest(locale=language[0]):
                locale = locale_of(language[0])
                if language is not ENGLISH and locale is None:
                    self.skipTest(f"no {language[0]} locale on this machine")
                folder = sfxtest.scratch(f"speaks-{language[0]}")
                self.speaks(mksfx_setup(folder, overwrite_entries()), language, locale, folder / "dest")
                # An archive error's text too.
                bad = mksfx_setup(folder / "bad", [Entry("bad.bin", b"x" * 100, crc=0x12345678)])
                run = sfxtest.run(bad, [rule(language[2], f"settext 1000 {sfxtest.wine_path(folder / 'bad-dest')}; "
                                                          "click 1"),
                                        rule(language[6], "click 1")], locale=locale)
                self.assertRun(run, [("sfx", language[6])], sfxtest.ARCHIVE_ERROR)

    def test_language_key_forces_one(self):
        # Japanese in a C locale, English in a German one.
        german = locale_of("de_DE.UTF-8")
        for tag, language, locale in [("ja", LANGUAGES[2], None), ("en", ENGLISH, german)]:
            with self.subTest(tag=tag):
                folder = sfxtest.scratch(f"forced-{tag}")
                setup = mksfx_setup(folder, overwrite_entries(Language=tag))
                self.speaks(setup, language, locale, folder / "dest")

    def test_a_setup_without_languages_speaks_english(self):
        german = locale_of("de_DE.UTF-8")
        if german is None:
            self.skipTest("no de_DE.UTF-8 locale on this machine")
        folder = sfxtest.scratch("none")
        setup = mksfx_setup(folder, overwrite_entries(), "--languages", "none")
        self.speaks(setup, ENGLISH, german, folder / "dest")


def licence_setup(folder, licence, **options):
    entries = [Entry("sfx.ini", options_file(License="licence.txt", DoneBox=1, **options)),
               Entry("licence.txt", licence)]
    entries += [Entry(name, data, method=8) for name, data in FILES.items()]
    return sfxtest.make_setup(sfxtest.build_zip(entries), folder)


class LicenceTest(sfxtest.Case):
    def test_accepted_the_files_are_written(self):
        # The text as UTF-8, and as UTF-16 with its mark (as Notepad saves "Unicode").
        for name, data in [("utf-8", LICENSE.encode()), ("utf-16", LICENSE.encode("utf-16"))]:
            with self.subTest(encoding=name):
                folder = sfxtest.scratch(f"accept-{name}")
                dest = folder / "dest"
                run = sfxtest.run(licence_setup(folder, data), [
                    rule("Licence of Demo*", "click 1"),
                    choose_destination(dest),
                    press("3 files extracted!", "OK")])
                self.assertRun(run, [(TITLE, "3 files extracted!")])
                licence = run.order[0]
                self.assertEqual(licence.title, TITLE)
                self.assertEqual(licence.first_text(LICENSE_TEXT), LICENSE.replace("\n", "\r\n"))
                self.assertEqual(sorted(c[2] for c in licence.first if c[1] == "Button"),
                                 ["Cancel", "I &accept"])
                # It stays an entry like the others.
                self.assertTree(dest, {**FILES, "docs/": None, "licence.txt": data})

    def test_cancelled_nothing_is_written(self):
        folder = sfxtest.scratch("cancel")
        dest = folder / "dest"
        run = sfxtest.run(licence_setup(folder, LICENSE.encode(), DefaultDir=sfxtest.wine_path(dest)),
                          [rule("Licence of Demo*", "click 2")])
        self.assertRun(run, [], exit_code=CANCELLED)
        self.assertEqual(len(run.order), 1, run.transcript)  # no destination dialog after it
        self.assertFalse(dest.exists())

    def test_unattended_run_accepts_it(self):
        folder = sfxtest.scratch("unattended")
        dest = folder / "dest"
        run = sfxtest.run(licence_setup(folder, LICENSE.encode()), [], ["/S", f"/D={sfxtest.wine_path(dest)}"])
        self.assertRun(run, [])
        self.assertEqual(run.order, [])
        self.assertTree(dest, {**FILES, "docs/": None, "licence.txt": LICENSE.encode()})

    def test_a_missing_licence_stops_the_run(self):
        folder = sfxtest.scratch("missing")
        dest = folder / "dest"
        entries = [Entry("sfx.ini", options_file(License="gone.txt", DefaultDir=sfxtest.wine_path(dest))),
                   Entry("a.txt", b"a")]
        run = sfxtest.run(sfxtest.make_setup(sfxtest.build_zip(entries), folder),
                          [press("Error: the licence*", "OK")])
        self.assertRun(run, [(TITLE, "Error: the licence gone.txt is missing or larger than 1 MB.")],
                       exit_code=REFUSED_ENTRY)
        self.assertFalse(dest.exists())


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.SFX, sfxtest.UIDRIVER, sfxtest.MKSFX))
