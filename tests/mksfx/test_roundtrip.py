"""Round trips: folders built into setup.exe, read back byte-exact by mksfx, Info-ZIP and 7-Zip."""

import os
import shutil
import stat
import struct
import unittest
import sys
import zipfile

from mksfx_support import (MKSFX, Case, assert_offsets_absolute, entry_data, expected_tree, read_tree, run, sample,
                           tool, write_tree)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zipbuilder import Entry, aes_extra, build_zip  # noqa: E402

FILES = {
    "readme.txt": b"Read me first.\r\n" * 40,
    "empty.dat": b"",
    "bin/tool.bin": sample(300000, 2),
    "bin/deep/er/notes.txt": sample(5000, 3),
    "caf\u00e9/\u00fcber.txt": "non-ASCII names survive".encode(),
    "hollow/": None,
}

# (method, encryption or None); every method plain, every cipher, and each compressing method
# encrypted.
BUILDS = [
    ("store", None), ("deflate", None), ("bzip2", None), ("lzma", None), ("xz", None), ("zstd", None),
    ("deflate", "aes256"), ("store", "aes128"), ("deflate", "zipcrypto"), ("bzip2", "aes256"),
    ("lzma", "aes256"), ("xz", "zipcrypto"), ("zstd", "aes128"),
]
METHOD_NUMBERS = {"store": 0, "deflate": 8, "bzip2": 12, "lzma": 14, "xz": 95, "zstd": 93}
# Methods that need a reader of version 6.3 and that Info-ZIP's unzip 6.0 does not read.
NEWER_METHODS = {"lzma", "xz", "zstd"}
PASSWORD = "s3cret pass"


def real_method(info):
    """The compression method, from the WinZip AES field when the entry is AES-encrypted."""
    if info.compress_type != 99:
        return info.compress_type
    extra = info.extra
    while extra:
        tag, size = struct.unpack("<HH", extra[:4])
        if tag == 0x9901:
            return struct.unpack("<H", extra[9:11])[0]
        extra = extra[4 + size:]
    raise AssertionError(f"{info.filename}: AES entry without its extra field")


def cipher_bytes(info):
    """What the encryption adds to an entry's data: AES's salt, verifier and code, or PKWARE's
    header."""
    if not info.flag_bits & 1:
        return 0
    if info.compress_type != 99:
        return 12
    extra = info.extra
    while extra[:2] != b"\x01\x99":
        extra = extra[4 + struct.unpack("<H", extra[2:4])[0]:]
    return {1: 8, 2: 12, 3: 16}[extra[8]] + 2 + 10


class RoundTrip(Case):
    def setUp(self):
        super().setUp()
        self.src = self.dir / "src"
        write_tree(self.src, FILES)
        os.chmod(self.src / "readme.txt", 0o444)
        self.pw = self.dir / "pw.txt"
        self.pw.write_text(PASSWORD + "\n")

    def extracted_by(self, name, *command):
        dest = self.dir / name
        dest.mkdir()
        status, output = tool(*command, cwd=dest)
        self.assertEqual(status, 0, output)
        return dest

    def test_every_method_and_cipher(self):
        for method, cipher in BUILDS:
            with self.subTest(method=method, cipher=cipher):
                secret = ["--password-file", self.pw, "--encrypt", cipher] if cipher else []
                setup = self.build(self.src, "--method", method, *secret,
                                   output=f"{method}-{cipher}.exe")
                self.assertStartsWithStub(setup)
                assert_offsets_absolute(setup)
                with zipfile.ZipFile(setup) as z:
                    for info in z.infolist():
                        if not info.is_dir() and info.file_size:
                            # What the method does not shrink is stored.
                            shrunk = info.compress_size - cipher_bytes(info) < info.file_size
                            self.assertEqual(real_method(info), METHOD_NUMBERS[method] if shrunk else 0,
                                             info.filename)
                            self.assertEqual(shrunk, method != "store" and info.file_size > 100,
                                             info.filename)
                            self.assertEqual(bool(info.flag_bits & 1), bool(cipher), info.filename)
                            if method in NEWER_METHODS and shrunk:
                                self.assertEqual(info.extract_version, 63, info.filename)
                            if method == "lzma" and shrunk:  # the data end in an end marker
                                self.assertTrue(info.flag_bits & 2, info.filename)
                        self.assertEqual(bool(info.flag_bits & 0x800),
                                         not info.filename.isascii(), info.filename)

                pw_args = ["--password-file", self.pw] if cipher else []
                run("test", setup, *pw_args)
                ours = self.dir / f"ours-{method}-{cipher}"
                run("extract", setup, "-d", ours, *pw_args)
                self.assertEqual(read_tree(ours), expected_tree(FILES))
                self.assertEqual((ours / "bin/tool.bin").stat().st_mtime, 1268569820)
                self.assertFalse((ours / "readme.txt").stat().st_mode & stat.S_IWUSR)
                self.assertTrue((ours / "empty.dat").stat().st_mode & stat.S_IWUSR)

                seven = self.extracted_by(f"7zz-{method}-{cipher}", "7zz", "x", "-bd",
                                          f"-p{PASSWORD}", setup)
                self.assertEqual(read_tree(seven), expected_tree(FILES))
                status, output = tool("7zz", "t", f"-p{PASSWORD}", setup)
                self.assertEqual(status, 0, output)
                # Info-ZIP lists any archive but reads no WinZip AES; it warns (status 1) when
                # the stored offsets do not count the stub.
                status, output = tool("unzip", "-l", setup)
                self.assertEqual(status, 0, output)
                if cipher in ("aes128", "aes256") or method in NEWER_METHODS:
                    continue
                status, output = tool("unzip", "-t", "-P", PASSWORD, setup)
                self.assertEqual(status, 0, output)  # 1 would mean a warning: offsets off
                self.assertNotIn("extra bytes", output)
                info_zip = self.extracted_by(f"unzip-{method}-{cipher}", "unzip", "-q",
                                             "-P", PASSWORD, setup)
                self.assertEqual(read_tree(info_zip), expected_tree(FILES))

    def test_wrong_password_fails_the_test_and_the_extraction(self):
        setup = self.build(self.src, "--password-file", self.pw)
        wrong = self.dir / "wrong.txt"
        wrong.write_text("not it\n")
        result = run("test", setup, "--password-file", wrong, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("bin\\tool.bin", result.stderr)
        result = run("test", setup, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("encrypted: give its password with --password or --password-file", result.stderr)
        result = run("extract", setup, "-d", self.dir / "out", "--password-file", wrong, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("mksfx: ", result.stderr)

    def test_password_length_counts_as_the_stub_does(self):
        # The stub keeps 103 UTF-16 units; "é" is two bytes of UTF-8 but one unit, "😀" two units.
        warning = "the stub's password prompt and command line take at most 103 characters"
        cases = [("é" * 103, False), ("é" * 104, True), ("😀" * 51 + "a", False), ("😀" * 52, True)]
        for password, warns in cases:
            with self.subTest(password=password):
                pw = self.dir / "long-pw.txt"
                pw.write_text(password + "\n", encoding="utf-8")
                out = self.dir / "long.exe"
                result = run("build", "-o", out, "--stub", self.stub, "--password-file", pw, self.src)
                self.assertEqual(warning in result.stderr, warns, result.stderr)
                self.assertEqual(run("test", out, "--password-file", pw).returncode, 0)

    def test_damaged_data_fails_the_test(self):
        setup = self.build(self.src, "--method", "store")
        data = bytearray(setup.read_bytes())
        at = data.index(FILES["bin/deep/er/notes.txt"][:64])
        data[at + 10] ^= 0xFF
        setup.write_bytes(bytes(data))
        result = run("test", setup, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("notes.txt", result.stderr)
        self.assertEqual(result.stderr.count("mksfx:"), 1, result.stderr)

    def test_folders_and_empty_files_flagged_with_more_than_they_hold(self):
        # archiver-zip-encrypted's folders: flagged PKWARE, 12 bytes that are not there; an empty
        # file flagged AES with no salt, verifier or code. No password is needed for them.
        folder = {"made_by": 3 << 8 | 20, "external_attr": 0o040755 << 16 | 0x10, "compressed": b"",
                  "local": {"csize": 12}, "central": {"csize": 12}, "flags": 1}
        archive = self.dir / "in.zip"
        archive.write_bytes(build_zip([
            Entry(b"docs/", **folder), Entry(b"docs/deep/", **folder), Entry(b"docs/deep/a.txt", b"a"),
            Entry(b"empty.txt", method=99, flags=1, extra=aes_extra(1, 0)),
        ]))
        setup = self.build(archive)
        self.assertEqual(run("test", setup).returncode, 0)
        run("extract", setup, "-d", self.dir / "out")
        self.assertEqual(read_tree(self.dir / "out"),
                         {"docs/": None, "docs/deep/": None, "docs/deep/a.txt": b"a", "empty.txt": b""})


def xz_blocks(data, folder):
    """The blocks of an .xz stream: (compressed and uncompressed size in the block header)."""
    path = folder / "entry.xz"
    path.write_bytes(data)
    status, output = tool("xz", "--robot", "--list", "-vv", path)
    assert status == 0, output
    # block, stream, its number in the stream and in the file, two offsets, two sizes, ratio,
    # check, its value, header size, flags ("cu": both sizes present)
    return [line.split("\t")[12] == "cu" for line in output.splitlines() if line.startswith("block\t")]


def zstd_frames(data, folder):
    """(number of frames, whether every frame names its content size) of a Zstandard stream."""
    path = folder / "entry.zst"
    path.write_bytes(data)
    status, output = tool("zstd", "-lv", path)
    assert status == 0, output
    frames = int(output.split("# Zstandard Frames:")[1].split()[0])
    return frames, "Decompressed Size:" in output


class LargeEntries(Case):
    """Large XZ entries are written in blocks, large Zstandard ones in frames, so that a reader
    may decode their pieces side by side; small entries stay one piece."""

    def test_blocks_and_frames_read_back_everywhere(self):
        # 16 MB at --level 1: blocks of two 1 MiB dictionaries, frames of two 2 MiB windows.
        large = b"".join(sample(1 << 20, seed) for seed in range(16))
        files = {"large.bin": large, "small.txt": sample(50000, 3)}
        src = self.dir / "src"
        write_tree(src, files)
        for method, pieces in (("xz", xz_blocks), ("zstd", zstd_frames)):
            with self.subTest(method=method):
                setup = self.build(src, "--method", method, "--level", "1", output=f"{method}.exe")
                large_pieces = pieces(entry_data(setup, "large.bin"), self.dir)
                small_pieces = pieces(entry_data(setup, "small.txt"), self.dir)
                if method == "xz":
                    self.assertEqual(large_pieces, [True] * 8)  # both sizes in every header
                    self.assertEqual(len(small_pieces), 1)
                else:
                    self.assertEqual(large_pieces, (4, True))
                    self.assertEqual(small_pieces, (1, True))
                run("test", setup)
                ours = self.dir / f"ours-{method}"
                run("extract", setup, "-d", ours)
                self.assertEqual(read_tree(ours), files)
                seven = self.dir / f"7zz-{method}"
                status, output = tool("7zz", "x", "-bd", f"-o{seven}", setup)
                self.assertEqual(status, 0, output)
                self.assertEqual(read_tree(seven), files)

    def test_a_later_frame_damaged_fails_the_test(self):
        src = self.dir / "src"
        write_tree(src, {"large.bin": b"".join(sample(1 << 20, seed) for seed in range(9))})
        setup = self.build(src, "--method", "zstd", "--level", "1")
        data = bytearray(setup.read_bytes())
        packed = entry_data(setup, "large.bin")
        # Cut the entry short by its last frame's magic: the data end before the declared size.
        last = packed.rindex(b"\x28\xb5\x2f\xfd")
        at = data.index(packed) + last
        data[at:at + 4] = b"\x00\x00\x00\x00"
        setup.write_bytes(bytes(data))
        result = run("test", setup, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("large.bin", result.stderr)


class ExtractOverExistingFiles(Case):
    def test_a_file_that_cannot_be_created_blocks_only_its_entry(self):
        src = self.dir / "src"
        write_tree(src, {"a.txt": b"new a", "b.txt": b"new b", "c.txt": b"new c"})
        setup = self.build(src)
        dest = self.dir / "dest"
        # A folder in the way stops even root from creating the file.
        write_tree(dest, {"a.txt": b"old a", "b.txt/inside": b"kept"})
        result = run("extract", setup, "-d", dest, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot create " + str(dest / "b.txt") + ": Is a directory", result.stderr)
        self.assertEqual(read_tree(dest), {"a.txt": b"new a", "b.txt/": None,
                                           "b.txt/inside": b"kept", "c.txt": b"new c"})


class FromArchive(Case):
    """An existing archive is copied; offsets are rewritten whatever was in front of it."""

    def setUp(self):
        super().setUp()
        self.src = self.dir / "src"
        write_tree(self.src, FILES)

    def test_info_zip_and_7zip_archives_with_and_without_a_prefix(self):
        plain = self.dir / "plain.zip"
        status, output = tool("zip", "-qr", "-Z", "bzip2", plain, ".", cwd=self.src)
        self.assertEqual(status, 0, output)
        seven = self.dir / "seven.zip"
        status, output = tool("7zz", "a", "-tzip", "-bd", "-mem=AES256", "-p" + "pw", seven, ".",
                              cwd=self.src)
        self.assertEqual(status, 0, output)
        # An old self-extractor made by concatenation: its offsets do not count the prefix.
        # Only an input that ends in .zip is read as an archive.
        concatenated = self.dir / "old.zip"
        concatenated.write_bytes(b"MZ old stub" * 500 + plain.read_bytes())
        # An archive already made by mksfx: its offsets count the old stub.
        rebuilt = self.dir / "rebuilt.zip"
        self.build(plain, output="rebuilt.exe").rename(rebuilt)

        for source in (plain, seven, concatenated, rebuilt):
            with self.subTest(source=source.name):
                setup = self.build(source, output="from-" + source.name + ".exe")
                self.assertStartsWithStub(setup)
                assert_offsets_absolute(setup)
                password = ["-ppw"] if source == seven else []
                status, output = tool("7zz", "t", "-tzip", *password, setup)
                self.assertEqual(status, 0, output)
                self.assertNotIn("WARNING", output)
                status, output = tool("unzip", "-t" if source != seven else "-l", setup)
                self.assertEqual(status, 0, output)
                self.assertNotIn("extra bytes", output)
                # The entries' bytes are copied unchanged.
                original = plain if source != seven else seven
                size = original.stat().st_size
                tail = setup.read_bytes()[self.stub.stat().st_size:]
                self.assertEqual(len(tail), size)
                with zipfile.ZipFile(original) as z:
                    first = min(i.header_offset for i in z.infolist())
                    cd = z.start_dir
                self.assertEqual(tail[first:cd], original.read_bytes()[first:cd])

    def test_options_are_added_to_an_existing_archive(self):
        plain = self.dir / "plain.zip"
        tool("zip", "-qr", plain, ".", cwd=self.src)
        setup = self.build(plain, "--set", "Title=Added", "--set", "Run=readme.txt")
        listing = run("list", setup).stdout
        self.assertIn('Title        "Added"', listing)
        status, output = tool("unzip", "-t", setup)
        self.assertEqual(status, 0, output)
        dest = self.dir / "out"
        run("extract", setup, "-d", dest)
        self.assertEqual(read_tree(dest), expected_tree(FILES))


class DefaultStub(Case):
    def test_the_stub_next_to_mksfx_is_the_default(self):
        bin_dir = self.dir / "bin"
        bin_dir.mkdir()
        copy = bin_dir / "mksfx"
        shutil.copy2(MKSFX, copy)
        src = self.dir / "src"
        write_tree(src, {"a.txt": b"a"})
        status, output = tool(copy, "build", "-o", self.dir / "out.exe", src)
        self.assertEqual(status, 1)
        self.assertIn("sfx.exe", output)
        self.assertFalse((self.dir / "out.exe").exists())
        (bin_dir / "sfx.exe").write_bytes(b"MZ next door")
        status, output = tool(copy, "build", "-o", self.dir / "out.exe", src)
        self.assertEqual(status, 0, output)
        self.assertTrue((self.dir / "out.exe").read_bytes().startswith(b"MZ next door"))


if __name__ == "__main__":
    unittest.main()
