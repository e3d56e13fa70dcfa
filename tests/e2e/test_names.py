"""Names in every script: entry names from real tools and from OEM code pages, a program in a
folder outside the ANSI code page, paths past 260 characters, the options file's encodings, the
questions and messages that show a name, and passwords beyond ASCII."""

import io
import zipfile

import launchtest
import sfxtest
from launchtest import RECORDER, RecorderLog, destination_dialog, run_and_collect, same_path
from sfxtest import Entry, TITLE, choose_destination, options_file, press, rule, wine_path

# Greek, Cyrillic, CJK, an emoji (a surrogate pair in UTF-16), a combining accent (e + U+0301,
# not the precomposed é) and a folder, each file with contents of its own.
NAMES = ["naïve.txt", "日本.txt", "Ελλάδα.txt", "Привет.txt", "emoji😀.txt", "Cafe\u0301.txt",
         "plain.txt", "Ελλάδα/日本/δοκιμή 😀.txt"]
FILES = {name: sfxtest.sample_bytes(500 + 300 * i, i) for i, name in enumerate(NAMES)}

# Seven names as Python's zipfile writes them (UTF-8 flag), for the silent runs.
ISSUE_FILES = {name: name.encode() * 20 for name in
               ["naïve.txt", "日本.txt", "中文.txt", "Ελλάδα.txt", "Привет.txt", "emoji😀.txt",
                "plain.txt"]}

PASSWORD = "Pässwort-κλειδί-密码-😀"  # one word: the stub takes the whole command line
PROGRAM = RECORDER.read_bytes()


def with_folders(files):
    """files and, as "name/": None, every folder that their names pass through."""
    out = dict(files)
    for name in files:
        parts = name.split("/")[:-1]
        for i in range(len(parts)):
            out["/".join(parts[:i + 1]) + "/"] = None
    return out


def python_zip(files):
    """An archive of {name: bytes} by Python's zipfile, which sets the UTF-8 flag for names
    beyond ASCII."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in files.items():
            z.writestr(name, data)
    return buffer.getvalue()


def utf8_entry(name, data=b"", **fields):
    """A hand-built entry whose name is UTF-8, with the flag that says so."""
    return Entry(name.encode(), data, flags=0x800, **fields)


def file_count(archive):
    """The files in archive, as the count at the end counts them: not its folders."""
    with zipfile.ZipFile(archive) as z:
        return len([i for i in z.infolist() if not i.is_dir()])


def status_texts(dialog):
    """Every text the destination dialog's status line showed, in order."""
    return [text for reading in dialog.history for cid, _, text in reading if cid == 1003]


# ---- archives by real tools, from a source tree ----

def made_by_zipfile(folder, src, files):
    archive = folder / "a.zip"
    archive.write_bytes(python_zip(files))
    return archive


def made_by_7zz(folder, src, files):
    archive = folder / "a.zip"
    sfxtest.seven_zip(archive, src, sorted(p.name for p in src.iterdir()))
    return archive


def made_by_info_zip(folder, src, files):
    # Info-ZIP writes the names' UTF-8 bytes as they are, with no flag, from a Unix host.
    archive = folder / "a.zip"
    sfxtest.info_zip(archive, src, sorted(p.name for p in src.iterdir()), "-r")
    return archive


class ToolArchivesTest(sfxtest.Case):
    def test_every_name_is_written_byte_for_byte(self):
        for maker in (made_by_zipfile, made_by_7zz, made_by_info_zip):
            with self.subTest(tool=maker.__name__):
                folder = sfxtest.scratch(maker.__name__)
                src = folder / "src"
                sfxtest.write_tree(src, FILES)
                archive = maker(folder, src, FILES)
                setup = sfxtest.make_setup(archive, folder)
                dest = folder / "dest"
                run = sfxtest.run(setup, [choose_destination(dest),
                                          press("* files extracted!", "OK")])
                self.assertRun(run, [(TITLE, f"{file_count(archive)} files extracted!")])
                self.assertTree(dest, with_folders(FILES))


class OwnFolderTest(sfxtest.Case):
    def test_silent_run_from_any_folder(self):
        # Silent and without DefaultDir: the stub opens its own file in that folder and extracts
        # into it, the current folder.
        archive = python_zip({"sfx.ini": options_file(Silent=1), **ISSUE_FILES})
        for where in ("plain", "Łukasz", "張偉"):
            with self.subTest(folder=where):
                folder = sfxtest.scratch("own-" + where) / where
                folder.mkdir()
                setup = sfxtest.make_setup(archive, folder)
                run = sfxtest.run(setup, [])
                self.assertRun(run, [])
                self.assertTree(folder, {"setup.exe": setup.read_bytes(), **ISSUE_FILES})


class OemNamesTest(sfxtest.Case):
    def test_names_without_the_utf8_flag_are_utf8_or_follow_the_oem_code_page(self):
        cases = [
            # label, Wine's locale (None: the wrapper's, OEM 437), entry name as stored, UTF-8
            # flag, the name on disk. The OEM names are not valid UTF-8, as such names
            # practically never are.
            ("CP437", None, b"caf\x82.txt", False, "café.txt"),
            ("CP437 beyond CP1252", None, b"\xc9\xcd\xbb \xe0\xe1\xe2.txt", False, "╔═╗ αßΓ.txt"),
            ("CP866", "ru_RU.UTF-8", "Привет.txt".encode("cp866"), False, "Привет.txt"),
            ("CP866, the same byte", "ru_RU.UTF-8", b"caf\x82.txt", False, "cafВ.txt"),
            ("UTF-8 flag under CP866", "ru_RU.UTF-8", "Ελλάδα.txt".encode(), True, "Ελλάδα.txt"),
            # Valid UTF-8 beyond ASCII with no flag, as minizip and macOS's Finder write it.
            ("UTF-8 without the flag", None, "中文 naïve.txt".encode(), False, "中文 naïve.txt"),
            ("UTF-8 without the flag under CP866", "ru_RU.UTF-8", "Ελλάδα.txt".encode(), False, "Ελλάδα.txt"),
        ]
        for label, locale_name, stored, flagged, on_disk in cases:
            with self.subTest(case=label):
                locale = locale_name and sfxtest.find_locale(locale_name)
                if locale_name and not locale:
                    self.skipTest(f"no {locale_name} locale, and none can be compiled here")
                folder = sfxtest.scratch(label.replace(" ", "-").replace(",", ""))
                # Host MS-DOS (the high byte of made_by 0x0014).
                archive = sfxtest.build_zip([Entry(stored, b"contents of " + stored,
                                                   flags=0x800 if flagged else 0),
                                             Entry("plain.txt", b"plain")])
                setup = sfxtest.make_setup(archive, folder)
                dest = folder / "dest"
                # By its id: the button's caption follows the locale (Russian "ОК").
                run = sfxtest.run(setup, [choose_destination(dest),
                                          rule("2 files extracted!", "click 1")], locale=locale)
                self.assertRun(run, [(TITLE, "2 files extracted!")])
                self.assertTree(dest, {on_disk: b"contents of " + stored, "plain.txt": b"plain"})


class LongPathTest(sfxtest.Case):
    def test_paths_past_300_characters_are_written(self):
        cases = [
            ("ASCII", "/".join(f"folder-{i}-" + "x" * 40 for i in range(7)) + "/file.txt"),
            ("Greek and CJK", "/".join(f"φάκελος-{i}-" + "文件夹" * 12 for i in range(7))
             + "/αρχείο 😀.txt"),
        ]
        for label, name in cases:
            with self.subTest(case=label):
                folder = sfxtest.scratch("long-" + label.split()[0])
                dest = folder / "dest"
                self.assertGreater(len(wine_path(dest / name)), 300)
                files = {name: sfxtest.sample_bytes(5000, 7), "short.txt": b"short"}
                setup = sfxtest.make_setup(python_zip(files), folder)
                run = sfxtest.run(setup, [choose_destination(dest),
                                          press("2 files extracted!", "OK")])
                self.assertRun(run, [(TITLE, "2 files extracted!")])
                self.assertTree(dest, with_folders(files))


class OptionsFileTest(sfxtest.Case):
    def test_texts_and_run_in_each_encoding(self):
        # The options, and one more entry to extract.
        utf8_texts = ({"Title": "Εγκατάσταση 😀", "Caption": "Выберите папку",
                       "Note": "请选择文件夹", "Run": "安装.exe"}, "docs/说明.txt")
        ansi_texts = ({"Title": "Café Müller", "Caption": "Zielordner wählen",
                       "Note": "Größe: 5 €", "Run": "Ärger.exe"}, "docs/Übersicht.txt")
        cases = [
            ("UTF-8 with a byte-order mark", b"\xef\xbb\xbf", "utf-8", utf8_texts),
            ("UTF-8 without a mark", b"", "utf-8", utf8_texts),
            ("ANSI code page 1252", b"", "cp1252", ansi_texts),
        ]
        for n, (label, mark, encoding, (texts, other)) in enumerate(cases):
            with self.subTest(case=label):
                folder = sfxtest.scratch(f"options-{n}")
                dest = folder / "dest"
                log = RecorderLog(folder)
                ini = mark + options_file(**texts).decode().encode(encoding)
                archive = sfxtest.build_zip([Entry("sfx.ini", ini),
                                             utf8_entry(texts["Run"], PROGRAM, method=8),
                                             utf8_entry(other, b"read me")])
                setup = sfxtest.make_setup(archive, folder)
                # Any of its texts may be wrong, so take the dialog by its field.
                run, records = run_and_collect(
                    setup, [rule("*", f"settext 1000 {wine_path(dest)}; click 1")], log, 1)
                self.assertRun(run, [])
                dialog = destination_dialog(run)
                self.assertIsNotNone(dialog, run.transcript)
                self.assertEqual((dialog.title, dialog.first_text(1007), dialog.first_text(1003)),
                                 (texts["Title"], texts["Caption"], texts["Note"]))
                self.assertTree(dest, {texts["Run"]: PROGRAM, "docs/": None, other: b"read me"})
                self.assertEqual(len(records), 1, records)
                self.assertTrue(same_path(records[0].program, wine_path(dest / texts["Run"])),
                                records)


def encrypted_by_info_zip(folder, src, names, password):
    archive = folder / "a.zip"
    sfxtest.info_zip(archive, src, names, "-X", "-P", password)
    return archive


def encrypted_by_bsdtar(folder, src, names, password):
    # 7-Zip refuses a password beyond ASCII for a ZIP archive it writes (E_INVALIDARG), with AES
    # and ZipCrypto alike; libarchive writes WinZip AES with one.
    archive = folder / "a.zip"
    sfxtest.run_tool(["bsdtar", "-c", "-f", archive, "--format", "zip",
                      "--options", "zip:encryption=aes256", "--passphrase", password, *names], src)
    return archive


def encrypted_archive(maker, case, names_to_data, password):
    """setup.exe of an archive whose entries are all encrypted with password, which 7-Zip
    opens with the same password (so that the archive itself is known to be sound)."""
    folder = sfxtest.scratch(case)
    src = folder / "src"
    sfxtest.write_tree(src, names_to_data)
    archive = maker(folder, src, sorted(names_to_data), password)
    sfxtest.run_tool(["7zz", "t", "-bd", "-bso0", f"-p{password}", archive], folder)
    return sfxtest.make_setup(archive, folder), folder / "dest", file_count(archive)


class PasswordTest(sfxtest.Case):
    def test_password_beyond_ascii_typed_or_given(self):
        files = {"secret/notes.txt": sfxtest.sample_bytes(20_000, 3), "secret/tiny.bin": b"\0\1\2"}
        cases = [
            (encrypted_by_info_zip, "typed", PASSWORD),
            (encrypted_by_info_zip, "command line", PASSWORD),
            (encrypted_by_bsdtar, "typed", PASSWORD),
            (encrypted_by_bsdtar, "command line", PASSWORD),
            # libarchive's AES archive as such, with an ASCII password.
            (encrypted_by_bsdtar, "command line", "s3cret-Pw"),
        ]
        for n, (maker, how, password) in enumerate(cases):
            with self.subTest(tool=maker.__name__, given=how, password=password):
                setup, dest, count = encrypted_archive(maker, f"password-{n}", files, password)
                rules = [choose_destination(dest)]
                if how == "typed":
                    rules.append(rule("Enter password for file *",
                                      f"type 1004 {password}; click 1"))
                rules.append(press("* files extracted!", "OK"))
                run = sfxtest.run(setup, rules, args=password if how != "typed" else "")
                self.assertRun(run, [(TITLE, f"{count} files extracted!")])
                self.assertTree(dest, with_folders(files))


class MessagesTest(sfxtest.Case):
    def test_questions_and_messages_show_the_name(self):
        overwrite = "Overwrite file: Ελλάδα\\日本😀.txt?"
        cases = [
            # label, setup maker, files there before, answers, windows after the dialog
            # (title, message text), the status line's name, the files after
            ("overwrite question",
             lambda case: self.hand_built(case, [
                 Entry("sfx.ini", options_file(AskOverwrite=1, DoneBox=1)),
                 utf8_entry("Ελλάδα/日本😀.txt", b"new", method=8)]),
             {"Ελλάδα/日本😀.txt": b"old"},
             [press(overwrite, "Yes"), press("1 files extracted!", "OK")],
             [(TITLE, overwrite), (TITLE, "1 files extracted!")],
             "Ελλάδα\\日本😀.txt",
             {"Ελλάδα/": None, "Ελλάδα/日本😀.txt": b"new"}),
            ("file that cannot be created",
             lambda case: self.hand_built(case, [utf8_entry("Привет/中文.txt", b"new"),
                                                 Entry("after.txt", b"after")]),
             # A folder in the file's place: a read-only file would not stop Wine as root.
             {"Привет/中文.txt/": None},
             [press("1 files extracted!", "OK"), sfxtest.press_skip_report()],
             [(TITLE, "1 files extracted!"),
              sfxtest.skip_report(("Привет\\中文.txt", sfxtest.CANNOT_CREATE + "Access denied."))],
             "after.txt",
             {"Привет/": None, "Привет/中文.txt/": None, "after.txt": b"after"}),
            ("password prompt",
             lambda case: encrypted_archive(encrypted_by_info_zip, case,
                                            {"секрет/日記.txt": b"diary"}, "pw")[:2],
             {},
             [rule("Enter password for file *", "settext 1004 pw; click 1"),
              press("1 files extracted!", "OK")],
             [("Enter password for file секрет\\日記.txt", None), (TITLE, "1 files extracted!")],
             "секрет\\日記.txt",
             {"секрет/": None, "секрет/日記.txt": b"diary"}),
        ]
        for label, make, before, answers, windows, status, after in cases:
            exit_code = sfxtest.SKIPPED if label == "file that cannot be created" else 0
            with self.subTest(case=label):
                setup, dest = make(label.replace(" ", "-"))
                sfxtest.write_tree(dest, before)
                run = sfxtest.run(setup, [choose_destination(dest), *answers])
                self.assertEqual([(w.title, w.message) for w in run.order[1:]], windows,
                                 run.transcript)
                self.assertEqual((run.exit_code, run.status), (exit_code, 0), run.transcript)
                self.assertIn(status, status_texts(run.order[0]), run.transcript)
                self.assertTree(dest, after)

    def hand_built(self, case, entries):
        folder = sfxtest.scratch(case)
        return sfxtest.make_setup(sfxtest.build_zip(entries), folder), folder / "dest"


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.SFX, sfxtest.UIDRIVER, RECORDER, launchtest.LINGER))
