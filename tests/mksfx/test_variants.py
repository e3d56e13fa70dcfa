"""mksfx chooses the stub's variant by the methods an archive uses, and list and test say when a
file carries a variant that cannot read some of its entries.

Environment: MKSFX, whose folder holds the shipped variants (sfx.exe, sfx-deflate.exe,
sfx-lzma.exe); the script skips (77) without them.
"""

import re
import subprocess
import sys
import unittest

from mksfx_support import MKSFX, Case, run, write_tree

STUBS = MKSFX.parent
# Text that each level packs differently.
WORDS = [b"alpha", b"bravo", b"charlie", b"delta", b"echo", b"foxtrot", b"golf", b"hotel"]
TEXT = b" ".join(WORDS[(i * i + i // 7) % 8] + b"%d" % (i % 97) for i in range(40000))
FILES = {"readme.txt": b"read me first\n" * 400, "numbers.txt": TEXT, "data/": None,
         "data/empty.dat": b""}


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
                 (["--method", "bzip2"], "sfx.exe"),
                 (["--method", "bzip2", "--stub", STUBS / "sfx-lzma.exe"], "sfx-lzma.exe")]
        for options, variant in cases:
            with self.subTest(options=options):
                setup = self.dir / "setup.exe"
                built = run("build", "-o", setup, *options, self.src)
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

    def test_methods_libzip_cannot_write_are_refused(self):
        for method in ["lzma", "zstd"]:
            with self.subTest(method=method):
                failed = run("build", "-o", self.dir / "x.exe", "--method", method, self.src,
                             check=False)
                self.assertEqual(failed.returncode, 1)
                self.assertIn(f"--method {method}: the libzip mksfx is built with", failed.stderr)
                self.assertFalse((self.dir / "x.exe").exists())

    def test_levels(self):
        sizes = {}
        for method in ["deflate", "bzip2"]:
            for level in ["1", "9"]:
                setup = self.dir / f"{method}{level}.exe"
                run("build", "-o", setup, "--method", method, "--level", level, self.src)
                self.assertEqual(run("test", setup).returncode, 0)
                sizes[method + level] = setup.stat().st_size
        self.assertLess(sizes["deflate9"], sizes["deflate1"])
        self.assertNotEqual(sizes["bzip29"], sizes["bzip21"])
        for bad in [["--level", "0"], ["--level", "10"], ["--method", "store", "--level", "5"]]:
            with self.subTest(options=bad):
                self.assertEqual(run("build", "-o", self.dir / "x.exe", *bad, self.src,
                                     check=False).returncode, 1)


if __name__ == "__main__":
    if not (STUBS / "sfx-deflate.exe").exists():
        print(f"skipped: no stub variants next to {MKSFX} (build the release preset)")
        sys.exit(77)
    unittest.main()
