"""Archives built by mksfx, extracted by the real stub under Wine: every method and cipher, large
XZ and Zstandard entries in several pieces, an options file written by --set, a Zip64 archive of
more than 65,535 entries, each method in the variant mksfx chose for it, and the Deflate variant
put by hand in front of an archive it cannot wholly read.

Environment: MKSFX, the native mksfx (default build/native/tools/mksfx), besides sfxtest's.
"""

import os
import subprocess
from pathlib import Path

import sfxtest
from sfxtest import TITLE, choose_destination, press

MKSFX = Path(os.environ.get("MKSFX", sfxtest.REPO / "build" / "native" / "tools" / "mksfx"))
PASSWORD = "s3cretPass"

FILES = {
    "readme.txt": b"read me first\r\n" * 40,
    "empty.dat": b"",
    "bin/": None,
    "bin/tool.bin": sfxtest.sample_bytes(200_000, 3),
    "bin/deep/": None,
    "bin/deep/notes.txt": sfxtest.sample_bytes(7000, 4),
    "hollow/": None,
}
BUILDS = [("store", None), ("deflate", None), ("bzip2", None), ("deflate", "aes256"),
          ("bzip2", "aes128"), ("store", "zipcrypto"), ("lzma", "aes256")]
# Names in several scripts, an emoji (a surrogate pair in UTF-16) and a file stored empty.
SCRIPT_FILES = {
    "readme.txt": b"read me first\r\n" * 40,
    "Ελλάδα/": None,
    "Ελλάδα/日本語.txt": sfxtest.sample_bytes(30_000, 5),
    "Привет мир.txt": sfxtest.sample_bytes(9000, 6),
    "עברית/": None,
    "עברית/emoji😀.bin": sfxtest.sample_bytes(150_000, 7),
    "empty.dat": b"",
}
# (method, the variant mksfx takes for it: the smallest that reads it)
VARIANTS = [("store", "sfx-deflate.exe"), ("deflate", "sfx-deflate.exe"), ("bzip2", "sfx.exe"),
            ("lzma", "sfx-lzma.exe"), ("xz", "sfx-lzma.exe"), ("zstd", "sfx.exe")]


def mksfx_build(folder, src, *options):
    setup = folder / "setup.exe"
    subprocess.run([str(MKSFX), "build", "-o", str(setup), "--stub", str(sfxtest.SFX),
                    *map(str, options), str(src)], check=True, capture_output=True)
    return setup


DEFLATE_STUB = sfxtest.SFX.parent / "sfx-deflate.exe"


class MksfxRoundTrip(sfxtest.Case):
    def test_every_method_and_cipher(self):
        for method, cipher in BUILDS:
            with self.subTest(method=method, cipher=cipher):
                folder = sfxtest.scratch(f"{method}-{cipher}")
                src = folder / "src"
                sfxtest.write_tree(src, FILES)
                pw = folder / "pw.txt"
                pw.write_text(PASSWORD + "\n")
                secret = ["--password-file", pw, "--encrypt", cipher] if cipher else []
                setup = mksfx_build(folder, src, "--method", method, *secret)
                dest = folder / "dest"
                done = sfxtest.run(setup, [choose_destination(dest), press("* files extracted!", "OK")],
                                   args=PASSWORD if cipher else "")
                self.assertRun(done, [(TITLE, "4 files extracted!")])
                self.assertTree(dest, FILES)

    def test_large_entries_in_blocks_and_frames(self):
        # 16 MB at --level 1: 8 XZ blocks, 4 Zstandard frames (tests/mksfx counts them).
        files = {"large.bin": b"".join(sfxtest.sample_bytes(1 << 20, seed) for seed in range(16)),
                 "small.txt": sfxtest.sample_bytes(50_000, 3)}
        for method in ("xz", "zstd"):
            with self.subTest(method=method):
                folder = sfxtest.scratch(f"large-{method}")
                src = folder / "src"
                sfxtest.write_tree(src, files)
                setup = mksfx_build(folder, src, "--method", method, "--level", "1")
                dest = folder / "dest"
                done = sfxtest.run(setup, [choose_destination(dest), press("* files extracted!", "OK")])
                self.assertRun(done, [(TITLE, "2 files extracted!")])
                self.assertTree(dest, files)

    def test_options_set_on_the_command_line(self):
        folder = sfxtest.scratch("options")
        src = folder / "src"
        sfxtest.write_tree(src, {"a.txt": b"alpha", "b.txt": b"bravo"})
        setup = mksfx_build(folder, src, "--set", "DoneBox=1", "--set", "Title= Spaced title ")
        dest = folder / "dest"
        done = sfxtest.run(setup, [choose_destination(dest), press("* files extracted!", "OK")])
        self.assertRun(done, [(TITLE, "2 files extracted!")])
        self.assertEqual(done.dialogs()[0].title, " Spaced title ", done.transcript)
        self.assertTree(dest, {"a.txt": b"alpha", "b.txt": b"bravo"})

    def test_zip64_archive(self):
        folder = sfxtest.scratch("zip64")
        src = folder / "src"
        files = {}
        for d in range(66):
            files[f"d{d:02}/"] = None
            for i in range(1000):
                files[f"d{d:02}/f{i:03}.txt"] = b"%d/%d\n" % (d, i)
        sfxtest.write_tree(src, files)
        setup = mksfx_build(folder, src, "--method", "store")
        dest = folder / "dest"
        done = sfxtest.run(setup, [choose_destination(dest), press("* files extracted!", "OK")],
                           timeout=600)
        self.assertRun(done, [(TITLE, "66000 files extracted!")])
        self.assertTree(dest, files)


class Variants(sfxtest.Case):
    def test_each_method_in_the_variant_mksfx_chose(self):
        for method, variant in VARIANTS:
            with self.subTest(method=method):
                folder = sfxtest.scratch(f"variant-{method}")
                src = folder / "src"
                sfxtest.write_tree(src, SCRIPT_FILES)
                setup = folder / "setup.exe"
                built = subprocess.run([str(MKSFX), "build", "-o", str(setup), "--method", method, str(src)],
                                       check=True, capture_output=True, text=True)
                self.assertIn(f"stub: {variant} (", built.stdout)
                dest = folder / "dest"
                done = sfxtest.run(setup, [choose_destination(dest), press("* files extracted!", "OK")])
                self.assertRun(done, [(TITLE, "5 files extracted!")])
                self.assertTree(dest, SCRIPT_FILES)

    def test_by_hand_in_front_of_lzma_entries_skips_them(self):
        folder = sfxtest.scratch("variant-by-hand")
        files = {"plain.txt": b"deflated " * 500, "packed.txt": b"lzma data " * 500}
        sfxtest.write_tree(folder, files)
        archive = folder / "in.zip"
        sfxtest.seven_zip(archive, folder, ["plain.txt"])
        sfxtest.seven_zip(archive, folder, ["packed.txt"], "-mm=LZMA")
        setup = folder / "setup.exe"
        setup.write_bytes(DEFLATE_STUB.read_bytes() + archive.read_bytes())
        dest = folder / "dest"
        done = sfxtest.run(setup, [choose_destination(dest), press("* files extracted!", "OK"),
                                   sfxtest.press_skip_report()])
        self.assertRun(done, [(TITLE, "1 files extracted!"), sfxtest.skip_report(
            ("packed.txt", "compression method 14 is not supported"))], sfxtest.SKIPPED)
        self.assertTree(dest, {"plain.txt": files["plain.txt"]})


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.SFX, sfxtest.UIDRIVER, MKSFX))
