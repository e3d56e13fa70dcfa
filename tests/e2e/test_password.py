"""Encrypted entries opened with the password given on the command line."""

import sfxtest
from sfxtest import TITLE, choose_destination, press

PASSWORD = "s3cret-Pw"
FILES = {
    "plain.txt": b"not encrypted\n",
    "secret/notes.txt": sfxtest.sample_bytes(20_000, 3),
    "secret/tiny.bin": b"\x00\x01\x02",
}
WRONG_PASSWORD = "An incorrect password set for the file being decrypted."


def traditional(folder, src):
    archive = folder / "a.zip"
    sfxtest.info_zip(archive, src, ["plain.txt"], "-X")
    sfxtest.info_zip(archive, src, ["secret/notes.txt"], "-X", "-P", PASSWORD)
    sfxtest.info_zip(archive, src, ["secret/tiny.bin"], "-X", "-0", "-P", PASSWORD)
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
    return sfxtest.make_setup(maker(folder, src), folder), folder / "dest"


class PasswordTest(sfxtest.Case):
    def test_command_line_password_opens_every_entry(self):
        for maker in (traditional, aes(256), aes(128)):
            with self.subTest(maker=maker.__name__):
                setup, dest = setup_for(maker, maker.__name__)
                run = sfxtest.run(setup, [choose_destination(dest),
                                          press("* files extracted!", "OK")], args=PASSWORD)
                # Folder entries count: Info-ZIP stores none, 7-Zip one.
                count = 3 if maker is traditional else 4
                self.assertRun(run, [(TITLE, f"{count} files extracted!")])
                self.assertEqual({k: v for k, v in sfxtest.tree(dest).items() if v is not None},
                                 FILES)

    def test_wrong_password_is_reported_by_the_archive_error_box(self):
        for maker in (aes(256),):
            with self.subTest(maker=maker.__name__):
                setup, dest = setup_for(maker, "wrong-" + maker.__name__)
                run = sfxtest.run(setup, [choose_destination(dest),
                                          press(WRONG_PASSWORD, "OK")], args="not-it")
                self.assertRun(run, [("sfx", WRONG_PASSWORD)])
                self.assertEqual((dest / "plain.txt").read_bytes(), FILES["plain.txt"])
                self.assertFalse((dest / "secret/notes.txt").exists())


if __name__ == "__main__":
    sfxtest.main()
