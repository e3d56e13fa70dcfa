"""Encrypted entries: the password from the command line or from the password prompt."""

import zipfile

import sfxtest
from sfxtest import TITLE, choose_destination, press

PASSWORD = "s3cret-Pw"
FILES = {
    "plain.txt": b"not encrypted\n",
    "secret/notes.txt": sfxtest.sample_bytes(20_000, 3),
    "secret/tiny.bin": b"\x00\x01\x02",
    "secret/third.txt": b"third encrypted file\n" * 100,
}
WRONG_PASSWORD = "An incorrect password set for the file being decrypted."


def traditional(folder, src):
    archive = folder / "a.zip"
    sfxtest.info_zip(archive, src, ["plain.txt"], "-X")
    sfxtest.info_zip(archive, src, ["secret/notes.txt"], "-X", "-P", PASSWORD)
    sfxtest.info_zip(archive, src, ["secret/tiny.bin"], "-X", "-0", "-P", PASSWORD)
    sfxtest.info_zip(archive, src, ["secret/third.txt"], "-X", "-Z", "bzip2", "-P", PASSWORD)
    return archive


def aes(strength):
    def make(folder, src):
        archive = folder / "a.zip"
        sfxtest.seven_zip(archive, src, ["plain.txt"])
        sfxtest.seven_zip(archive, src, ["secret"], f"-p{PASSWORD}", f"-mem=AES{strength}")
        return archive
    make.__name__ = f"aes{strength}"
    return make


def setup_for(maker, case):
    folder = sfxtest.scratch(case)
    src = folder / "src"
    sfxtest.write_tree(src, FILES)
    archive = maker(folder, src)
    with zipfile.ZipFile(archive) as z:
        entries = sorted(z.infolist(), key=lambda i: i.header_offset)
    first_encrypted = next(i.filename for i in entries if i.flag_bits & 1)
    setup = sfxtest.make_setup(archive, folder)
    return setup, folder / "dest", first_encrypted.replace("/", "\\")


class PasswordTest(sfxtest.Case):
    def test_command_line_password_opens_every_entry(self):
        for maker in (traditional, aes(256), aes(128)):
            with self.subTest(maker=maker.__name__):
                setup, dest, first_encrypted = setup_for(maker, maker.__name__)
                run = sfxtest.run(setup, [choose_destination(dest),
                                          press("* files extracted!", "OK")], args=PASSWORD)
                count = 4  # files: the folder 7-Zip stores is not one
                self.assertRun(run, [(TITLE, f"{count} files extracted!")])
                self.assertEqual({k: v for k, v in sfxtest.tree(dest).items() if v is not None},
                                 FILES)

    def test_prompt_asks_once_for_all_entries(self):
        for maker, confirm in ((traditional, "click 1"), (aes(256), "key enter")):
            with self.subTest(maker=maker.__name__):
                setup, dest, first_encrypted = setup_for(maker, "prompt-" + maker.__name__)
                prompt = f"Enter password for file {first_encrypted}"
                run = sfxtest.run(setup, [choose_destination(dest),
                                          sfxtest.rule(prompt, f"settext 1004 {PASSWORD}; {confirm}"),
                                          press("* files extracted!", "OK")])
                count = 4
                self.assertRun(run, [(TITLE, f"{count} files extracted!")])
                prompts = [w.title for w in run.order if w.title.startswith("Enter password")]
                self.assertEqual(prompts, [prompt])
                self.assertEqual({k: v for k, v in sfxtest.tree(dest).items() if v is not None},
                                 FILES)

    def test_cancelled_prompt_ends_in_the_password_error(self):
        setup, dest, first_encrypted = setup_for(aes(256), "prompt-cancelled")
        run = sfxtest.run(setup, [choose_destination(dest),
                                  sfxtest.rule("Enter password for file*", "click 2"),
                                  press(WRONG_PASSWORD, "OK")])
        self.assertRun(run, [("sfx", WRONG_PASSWORD)], sfxtest.PASSWORD_ERROR)
        # What came before the prompt stays; the folder made for the encrypted entries goes.
        self.assertTree(dest, {"plain.txt": FILES["plain.txt"]})

    def test_wrong_password_is_reported_before_anything_is_made(self):
        # The given password is tried before the dialog and before any folder is made.
        for maker in (aes(256), traditional):
            with self.subTest(maker=maker.__name__):
                setup, dest, first_encrypted = setup_for(maker, "wrong-" + maker.__name__)
                run = sfxtest.run(setup, [press(WRONG_PASSWORD, "OK")],
                                  args=["/P=not-it", f"/D={sfxtest.wine_path(dest)}"])
                self.assertRun(run, [("sfx", WRONG_PASSWORD)], sfxtest.PASSWORD_ERROR)
                self.assertFalse(dest.exists())

    def test_a_wrong_password_past_the_check_byte_makes_nothing(self):
        # Traditional encryption checks one byte: a wrong password in 256 passes it (zipfile
        # finds one), and only decoding the entry whole shows it wrong.
        setup, dest, first_encrypted = setup_for(traditional, "past-check-byte")
        with zipfile.ZipFile(setup.parent / "a.zip") as z:
            name = first_encrypted.replace("\\", "/")
            for n in range(100_000):
                try:
                    z.open(name, pwd=f"wrong-{n}".encode()).close()
                    break
                except RuntimeError:
                    continue
        wrong = f"wrong-{n}"
        run = sfxtest.run(setup, [press("*", "OK")], args=[f"/P={wrong}", f"/D={sfxtest.wine_path(dest)}"])
        self.assertEqual(run.exit_code, sfxtest.ARCHIVE_ERROR, run.transcript)
        self.assertEqual([caption for caption, _ in run.boxes], ["sfx"], run.transcript)
        self.assertFalse(dest.exists())

if __name__ == "__main__":
    sfxtest.main()
