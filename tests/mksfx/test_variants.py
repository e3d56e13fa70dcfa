"""mksfx chooses the stub's variant by the methods an archive uses, and list and test say when a
file carries a variant that cannot read some of its entries.

Environment: MKSFX, whose folder holds the shipped variants (sfx.exe, sfx-deflate.exe,
sfx-lzma.exe); the script skips (77) without them.
"""

import re
import struct
import subprocess
import sys
import unittest

from mksfx_support import MKSFX, Case, entry_data, run, write_tree

STUBS = MKSFX.parent
# Text that each level packs differently.
WORDS = [b"alpha", b"bravo", b"charlie", b"delta", b"echo", b"foxtrot", b"golf", b"hotel"]
TEXT = b" ".join(WORDS[(i * i + i // 7) % 8] + b"%d" % (i % 97) for i in range(40000))
FILES = {"readme.txt": b"read me first\n" * 400, "numbers.txt": TEXT, "data/": None,
         "data/empty.dat": b""}


def lzma_dictionary(method, data):
    """The dictionary size an LZMA entry's properties (after its 4-byte version and size) or an
    XZ stream's one LZMA2 filter (in the first block header, after the 12-byte stream header, its
    size and flags byte and the sizes the flags announce) give."""
    if method == "lzma":
        return struct.unpack("<I", data[5:9])[0]

    def skip_number(at):  # a variable-length integer: 7 bits a byte, the top bit for more
        while data[at] & 0x80:
            at += 1
        return at + 1

    at = 14
    for present in (0x40, 0x80):  # the compressed and the uncompressed size
        if data[13] & present:
            at = skip_number(at)
    assert data[at:at + 2] == b"\x21\x01", "an LZMA2 filter"
    bits = data[at + 2]
    return (2 | bits & 1) << (bits // 2 + 11)


def carried(listing):
    """(stub line, archive start) of a listing."""
    start = int(re.search(r"archive at byte (\d+)", listing).group(1))
    return re.search(r"^stub: .*$", listing, re.M).group(0), start


class Variants(Case):
    def setUp(self):
        super().setUp()
        self.src = self.dir / "src"
        write_tree(self.src, FILES)

    def test_build_picks_the_smallest_variant_that_reads_the_archive(self):
        cases = [(["--method", "store"], "sfx-deflate.exe"), ([], "sfx-deflate.exe"),
                 (["--method", "deflate", "--level", "9"], "sfx-deflate.exe"),
                 (["--method", "bzip2"], "sfx.exe"), (["--method", "lzma"], "sfx-lzma.exe"),
                 (["--method", "xz", "--level", "1"], "sfx-lzma.exe"), (["--method", "zstd"], "sfx.exe"),
                 (["--method", "bzip2", "--stub", STUBS / "sfx-lzma.exe"], "sfx-lzma.exe")]
        for options, variant in cases:
            with self.subTest(options=options):
                setup = self.dir / "setup.exe"
                # Without string tables the stub is the variant as it is (test_languages.py adds them).
                built = run("build", "-o", setup, "--languages", "none", *options, self.src)
                if "--stub" in options:
                    self.assertIn("sfx-lzma.exe cannot read bzip2", built.stderr)
                else:
                    self.assertIn(f"stub: {variant} (", built.stdout)
                listing = run("list", setup).stdout
                line, start = carried(listing)
                self.assertTrue(line.startswith(f"stub: {variant} ("), line)
                self.assertEqual(start, (STUBS / variant).stat().st_size)
                self.assertEqual(run("test", setup, check=False).returncode,
                                 1 if "--stub" in options else 0)

    def test_a_variant_put_by_hand_before_entries_it_cannot_read(self):
        archive = self.dir / "in.zip"
        for name, method in [("readme.txt", "Deflate"), ("numbers.txt", "LZMA")]:
            subprocess.run(["7zz", "a", "-tzip", "-bso0", f"-mm={method}", archive, name],
                           cwd=self.src, check=True)
        setup = self.dir / "setup.exe"
        setup.write_bytes((STUBS / "sfx-deflate.exe").read_bytes() + archive.read_bytes())
        listed = run("list", setup)
        self.assertEqual(carried(listed.stdout)[0], "stub: sfx-deflate.exe (store, deflate)")
        unread = "compression method 14 (lzma) is not supported by the stub"
        self.assertRegex(listed.stdout, rf"numbers.txt  \[skipped: {re.escape(unread)}\]")
        self.assertNotIn("readme.txt  [", listed.stdout)
        self.assertIn(f"warning: numbers.txt: {unread}", listed.stderr)
        tested = run("test", setup, check=False)
        self.assertEqual(tested.returncode, 1)
        self.assertIn(f"numbers.txt: {unread}", tested.stderr)
        self.assertIn("2 entries, 1 bad", tested.stdout)
        # The full stub reads both.
        setup.write_bytes((STUBS / "sfx.exe").read_bytes() + archive.read_bytes())
        self.assertNotIn("[skipped", run("list", setup).stdout)
        self.assertEqual(run("test", setup).returncode, 0)

    def test_levels(self):
        def build(method, *level):
            setup = self.dir / f"{method}{''.join(level)}.exe"
            run("build", "-o", setup, "--method", method, *(["--level", *level] if level else []),
                self.src)
            self.assertEqual(run("test", setup).returncode, 0)
            return setup

        for method, default in [("deflate", "9"), ("bzip2", "9"), ("zstd", "9")]:
            with self.subTest(method=method):
                fastest, smallest = build(method, "1").read_bytes(), build(method, "9").read_bytes()
                if method == "bzip2":  # the block size, past this text's size at either level
                    self.assertNotEqual(smallest, fastest)
                else:
                    self.assertLess(len(smallest), len(fastest))
                self.assertEqual(build(method).read_bytes(), build(method, default).read_bytes())
        # xz's presets, extreme, differ in their dictionary here: the properties record it.
        for method in ["lzma", "xz"]:
            for level, mib in [("1", 1), ("9", 64), ((), 8)]:
                with self.subTest(method=method, level=level):
                    data = entry_data(build(method, *level), "numbers.txt")
                    self.assertEqual(lzma_dictionary(method, data), mib << 20)
        for bad in [["--level", "0"], ["--level", "10"], ["--method", "store", "--level", "5"]]:
            with self.subTest(options=bad):
                failed = run("build", "-o", self.dir / "x.exe", *bad, self.src, check=False)
                self.assertEqual(failed.returncode, 1)
                self.assertFalse((self.dir / "x.exe").exists())


if __name__ == "__main__":
    if not (STUBS / "sfx-deflate.exe").exists():
        print(f"skipped: no stub variants next to {MKSFX} (build the release preset)")
        sys.exit(77)
    unittest.main()
