"""Archives as real tools make them: LZMA, XZ, Zstandard and Deflate64 entries, a method the
stub cannot read among them, damaged streams, the exact times of NTFS and extended timestamp
fields, names that begin with "./", and the small faults of the writer libraries that programs
use (Go's archive/zip, minizip, archiver-zip-encrypted)."""

import datetime
import os
import random
import struct
import subprocess
import time
import zipfile

from unittest import mock

import sfxtest
import tiny_pieces
import writers
from sfxtest import TITLE, press, wine_path
from test_extract import extract
from unit.make_fixtures import build_zip, entry, zstd_archive  # tools' streams in the builder's entries
from zipbuilder import aes_extra

PASSWORD = "secret"
FILES = {
    "text.txt": b"".join(b"line %d of a compressible text\n" % i for i in range(6000)),
    "docs/": None,
    "docs/sample.bin": sfxtest.sample_bytes(70_000, 7),
    "docs/empty.txt": b"",
}
# Seconds and nanoseconds since 1970: one before MS-DOS times begin (1980), one after.
TIMES = {"1975.txt": 171000000 * 10**9 + 123456700, "2021.txt": 1614834368 * 10**9 + 987654300}
JAPAN = dict(os.environ, TZ="JST-9")


def source(folder):
    src = folder / "src"
    sfxtest.write_tree(src, FILES)
    return src


def seven_zip(folder, *options):
    archive = folder / "in.zip"
    sfxtest.seven_zip(archive, source(folder), ["text.txt", "docs"], *options)
    return archive


def python_lzma(folder):
    archive = folder / "in.zip"
    src = source(folder)
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_LZMA) as z:
        for name in FILES:
            z.write(src / name, name)
    return archive


def zstd_frames(folder, src=None):
    archive = folder / "in.zip"
    zstd_archive(str(archive), str(src or source(folder)))
    return archive


# (label, maker, the method of text.txt, the stub's command line)
METHODS = [
    ("7zz LZMA", lambda f: seven_zip(f, "-mm=LZMA"), 14, ""),
    ("7zz XZ", lambda f: seven_zip(f, "-mm=XZ"), 95, ""),
    ("7zz Deflate64", lambda f: seven_zip(f, "-mm=Deflate64"), 9, ""),
    ("7zz Deflate64 AES-256",
     lambda f: seven_zip(f, "-mm=Deflate64", "-mem=AES256", "-p" + PASSWORD), 99, PASSWORD),
    ("zipfile LZMA", python_lzma, 14, ""),
    ("zstd frames", zstd_frames, 93, ""),
]


def flip_middle_byte(archive, name):
    """archive's bytes with the middle byte of entry name's data flipped."""
    data = bytearray(archive.read_bytes())
    with zipfile.ZipFile(archive) as z:
        info = z.getinfo(name)
    name_len, extra_len = struct.unpack("<HH", data[info.header_offset + 26:info.header_offset + 30])
    data[info.header_offset + 30 + name_len + extra_len + info.compress_size // 2] ^= 0x55
    return bytes(data)


def utc(ns):
    return datetime.datetime(1970, 1, 1) + datetime.timedelta(seconds=ns // 10**9)


class ToolArchivesTest(sfxtest.Case):
    def test_each_method_is_extracted_byte_for_byte(self):
        for label, maker, method, password in METHODS:
            with self.subTest(archive=label):
                folder = sfxtest.scratch(label.replace(" ", "-"))
                archive = maker(folder)
                with zipfile.ZipFile(archive) as z:
                    self.assertEqual(z.getinfo("text.txt").compress_type, method)
                run, dest = extract(archive, folder, args=password)
                self.assertRun(run, [(TITLE, "3 files extracted!")])
                self.assertTree(dest, FILES)

    def test_large_entries_are_extracted_byte_for_byte(self):
        # Packed to more than 4 MB: bzip2's and XZ's blocks and Zstandard's frames decode in pieces
        # on the workers' threads.
        rnd = random.Random(3)
        big = b"".join(rnd.randbytes(120_000) + sfxtest.sample_bytes(130_000, i) for i in range(48))
        files = {"big.bin": big, "small.txt": b"small"}
        streams = [("xz", 95, ["xz", "-6", "-T4", "--block-size=2MiB", "-c"]),
                   ("pzstd", 93, ["pzstd", "-q", "-p", "4", "-3", "-c"])]
        for label, method, command in [("bzip2", 12, None)] + streams:
            with self.subTest(archive=label):
                folder = sfxtest.scratch("large-" + label)
                archive = folder / "in.zip"
                if command:
                    packed = subprocess.run(command, input=big, capture_output=True, check=True).stdout
                    archive.write_bytes(build_zip([entry("big.bin", big, method=method, compressed=packed),
                                                   entry("small.txt", files["small.txt"])]))
                else:
                    sfxtest.write_tree(folder / "src", files)
                    sfxtest.info_zip(archive, folder / "src", list(files), "-Z", "bzip2")
                with zipfile.ZipFile(archive) as z:
                    info = z.getinfo("big.bin")
                    self.assertEqual(info.compress_type, method)
                    self.assertGreater(info.compress_size, 4 << 20)
                run, dest = extract(archive, folder)
                self.assertRun(run, [(TITLE, "2 files extracted!")])
                self.assertTree(dest, files)

    def test_many_tiny_pieces_are_extracted_byte_for_byte(self):
        # 100,000 one-byte frames and 50,000 one-byte blocks behind a large one, on eight workers:
        # decoded together, on as many threads, not one each. Each took minutes before.
        tail = random.Random(35).randbytes(100_000)
        whole = tiny_pieces.head_bytes() + tail
        cases = [("zstd sized", 93, tiny_pieces.zstd_frames(tail, True, skippable=True), whole),
                 ("zstd unsized", 93, tiny_pieces.zstd_frames(tail, False), whole),
                 ("xz", 95, tiny_pieces.xz_blocks(tail[:50_000]), whole[:-50_000])]
        for label, method, packed, data in cases:
            with self.subTest(archive=label), mock.patch.dict(os.environ, SFX_WORKERS="8"):
                folder = sfxtest.scratch("tiny-" + label.replace(" ", "-"))
                files = {"tiny.bin": data, "small.txt": b"small"}
                archive = build_zip([entry("tiny.bin", data, method=method, compressed=packed),
                                     entry("small.txt", files["small.txt"])])
                run, dest = extract(archive, folder)
                self.assertRun(run, [(TITLE, "2 files extracted!")])
                self.assertTree(dest, files)

    def test_a_wrong_bzip2_stream_crc_fails_on_any_number_of_workers(self):
        # Every block intact, the combined CRC after them wrong: on one thread libbzip2 says so;
        # in pieces the blocks are decoded apart from it.
        data = random.Random(36).randbytes(4_500_000)
        stream = subprocess.run(["bzip2", "-1", "-c"], input=data, capture_output=True, check=True).stdout
        archive = build_zip([entry("a.txt", b"good"),
                             entry("big.bin", data, method=12, compressed=tiny_pieces.bzip2_stream_crc_wrong(stream))])
        text = "Bzlib library data error."
        for workers in ("1", "8"):
            with self.subTest(workers=workers), mock.patch.dict(os.environ, SFX_WORKERS=workers):
                folder = sfxtest.scratch("bzip2-stream-crc-" + workers)
                setup = sfxtest.make_setup(archive, folder)
                dest = folder / "dest"
                run = sfxtest.run(setup, [sfxtest.choose_destination(dest), press(text, "OK")])
                self.assertRun(run, [("sfx", text)], sfxtest.ARCHIVE_ERROR)
                self.assertTree(dest, {"a.txt": b"good"})

    def test_a_ppmd_entry_is_skipped_and_the_others_written(self):
        folder = sfxtest.scratch("ppmd")
        src = source(folder)
        sfxtest.write_tree(src, {"ppmd.txt": b"PPMd compressed text " * 300})
        archive = folder / "in.zip"
        sfxtest.seven_zip(archive, src, ["text.txt", "docs"], "-mm=Deflate")
        sfxtest.seven_zip(archive, src, ["ppmd.txt"], "-mm=PPMd")
        with zipfile.ZipFile(archive) as z:
            self.assertEqual([z.getinfo(n).compress_type for n in ("text.txt", "ppmd.txt")], [8, 98])
        run, dest = extract(archive, folder, skips=True)
        self.assertRun(run, [(TITLE, "3 files extracted!"), sfxtest.skip_report(
            ("ppmd.txt", "compression method 98 is not supported"))], sfxtest.SKIPPED)
        self.assertTree(dest, FILES)

    def test_a_damaged_stream_ends_the_run_and_keeps_no_partial_file(self):
        # text.txt comes between a.txt and z.txt; its file is made before the damage shows.
        cases = [
            ("LZMA", lambda f: seven_zip_in_order(f, "-mm=LZMA"), "Lzma library data error."),
            ("XZ", lambda f: seven_zip_in_order(f, "-mm=XZ"), "Lzma library data error."),
            # The flipped byte ends its stream early: data missing, as for a cut archive.
            ("Deflate64", lambda f: seven_zip_in_order(f, "-mm=Deflate64"), "Damaged or not a zip file."),
            ("Zstandard", lambda f: zstd_frames(f, in_order(f)), "Zstd library error (checksum mismatch)."),
        ]
        for label, maker, text in cases:
            with self.subTest(method=label):
                folder = sfxtest.scratch("damaged-" + label)
                archive = flip_middle_byte(maker(folder), "text.txt")
                setup = sfxtest.make_setup(archive, folder)
                dest = folder / "dest"
                run = sfxtest.run(setup, [sfxtest.choose_destination(dest), press(text, "OK")])
                self.assertRun(run, [("sfx", text)], sfxtest.ARCHIVE_ERROR)
                with zipfile.ZipFile(folder / "in.zip") as z:
                    self.assertEqual(z.namelist(), ["a.txt", "text.txt", "z.txt"])
                self.assertTree(dest, {"a.txt": b"good"})

    def test_exact_times_from_ntfs_and_extended_timestamp_fields(self):
        # Made in Japan's time zone: the MS-DOS fields hold Japanese local time, 9 hours off UTC
        # wherever the test runs but in Japan; the exact fields hold UTC.
        for label, options in (("Info-ZIP", None), ("7zz NTFS", ["-mtc=on"])):
            with self.subTest(tool=label):
                folder = sfxtest.scratch("times-" + label.replace(" ", "-"))
                src = folder / "src"
                src.mkdir()
                for name, ns in TIMES.items():
                    (src / name).write_bytes(name.encode())
                    os.utime(src / name, ns=(ns, ns))
                archive = folder / "in.zip"
                if options is None:
                    command = ["zip", "-q", archive, *TIMES]
                else:
                    command = ["7zz", "a", "-tzip", "-bso0", "-bsp0", *options, archive, *TIMES]
                subprocess.run(command, cwd=src, env=JAPAN, check=True, capture_output=True)
                run, dest = extract(archive, folder)
                self.assertRun(run, [(TITLE, "2 files extracted!")])
                found = sfxtest.stat(*(dest / name for name in TIMES))
                for name, ns in TIMES.items():
                    self.assertEqual(found[dest / name][3], utc(ns), name)
                    written = os.stat(dest / name).st_mtime_ns
                    # NTFS times are in 100 ns units, extended timestamps in seconds.
                    self.assertEqual(written, ns // 100 * 100 if options else ns // 10**9 * 10**9, name)

    def test_names_beginning_with_dot_slash(self):
        # bsdtar -C dir . names every entry "./...", the folder itself "./"; a "." part anywhere
        # names the folder it stands in, as 7-Zip and bsdtar write it.
        cases = [
            ("whole-folder", ["-C", "src", "."], FILES),
            ("dot-inside", ["-C", "src", "docs/./sample.bin", "./text.txt"],
             {"docs/": None, "docs/sample.bin": FILES["docs/sample.bin"], "text.txt": FILES["text.txt"]}),
        ]
        for label, names, expected in cases:
            with self.subTest(names=label):
                folder = sfxtest.scratch("names-" + label)
                source(folder)
                archive = folder / "in.zip"
                sfxtest.run_tool(["bsdtar", "-cf", archive, "--format", "zip", *names], folder)
                with zipfile.ZipFile(archive) as z:
                    self.assertTrue(all(n.startswith("./") or "/./" in n for n in z.namelist()), z.namelist())
                run, dest = extract(archive, folder)
                count = len([n for n in expected if not n.endswith("/")])
                self.assertRun(run, [(TITLE, f"{count} files extracted!")])
                self.assertTree(dest, expected)


# Folders, an empty file and files of every size, as a program archives a folder.
WRITER_FILES = {
    "a.txt": b"first file\r\n",
    "docs/": None,
    "docs/sample.bin": sfxtest.sample_bytes(70_000, 11),
    "docs/empty.txt": b"",
    "docs/deep/": None,
    "docs/deep/text.txt": FILES["text.txt"],
    "z.txt": b"last file\r\n",
}


class WriterArchivesTest(sfxtest.Case):
    def test_folders_that_archiver_zip_encrypted_flags_as_encrypted(self):
        # It flags every entry as encrypted; in "zip20" a folder gets a compressed size of 12 and
        # no bytes behind it. Typed at the prompt's place (the command line) and unattended.
        for method, unattended in (("zip20", False), ("aes256", True)):
            with self.subTest(method=method):
                folder = sfxtest.scratch("archiver-" + method)
                sfxtest.write_tree(folder / "src", WRITER_FILES)
                archive = folder / "in.zip"
                writers.node_zip_encrypted(archive, folder / "src", method, PASSWORD,
                                           sfxtest.BUILD / "npm-writers")
                with zipfile.ZipFile(archive) as z:
                    folders = [i for i in z.infolist() if i.is_dir()]
                    self.assertEqual(len(folders), 2)
                    self.assertTrue(all(i.flag_bits & 1 for i in z.infolist()))
                    if method == "zip20":
                        self.assertEqual([(i.compress_size, i.file_size) for i in folders], [(12, 0)] * 2)
                if unattended:
                    dest = folder / "dest"
                    setup = sfxtest.make_setup(archive, folder)
                    run = sfxtest.run(setup, [], ["/S", f"/P={PASSWORD}", f"/D={wine_path(dest)}"])
                    self.assertRun(run, [])
                else:
                    run, dest = extract(archive, folder, args=PASSWORD)
                    self.assertRun(run, [(TITLE, "5 files extracted!")])
                self.assertTree(dest, WRITER_FILES)

    def test_an_empty_file_flagged_aes_with_nothing_stored(self):
        # Both sizes 0, no salt, verifier or code: written empty, and no password is asked for.
        archive = build_zip([
            entry("before.txt", b"before"),
            entry("empty.txt", method=99, flags=1, extra=aes_extra(1, 0)),
            entry("after.txt", b"after"),
        ])
        folder = sfxtest.scratch("aes-empty")
        run, dest = extract(archive, folder)
        self.assertRun(run, [(TITLE, "3 files extracted!")])
        self.assertTree(dest, {"before.txt": b"before", "empty.txt": b"", "after.txt": b"after"})

    def test_go_zip_create_gives_no_time(self):
        # zip.Create writes the MS-DOS date and time 0: the files keep the time they are
        # written at, as with 7-Zip, never 1979-11-30.
        folder = sfxtest.scratch("go")
        archive = folder / "in.zip"
        writers.go_zip(archive, WRITER_FILES, folder / "go")
        with zipfile.ZipFile(archive) as z:
            self.assertEqual({i.date_time for i in z.infolist()}, {(1980, 0, 0, 0, 0, 0)})
        before = time.time() - 2
        run, dest = extract(archive, folder)
        self.assertRun(run, [(TITLE, "5 files extracted!")])
        self.assertTree(dest, WRITER_FILES)
        for name in WRITER_FILES:
            if not name.endswith("/"):
                self.assertGreaterEqual(os.stat(dest / name).st_mtime, before, name)

    def test_minizip_utf8_names_without_the_flag(self):
        # minizip stores the file system's UTF-8 bytes, "made on MS-DOS", with no flag: read in the
        # OEM code page they would be "Σ╕¡µûç" for 中文.
        names = {"中文/naïve.txt": b"1", "Ελλάδα.txt": b"2", "日本/emoji😀.txt": b"3", "plain.txt": b"4"}
        folder = sfxtest.scratch("minizip")
        sfxtest.write_tree(folder / "src", names)
        archive = folder / "in.zip"
        writers.minizip(archive, folder / "src", list(names))
        with zipfile.ZipFile(archive) as z:
            self.assertEqual({(i.flag_bits & 0x800, i.create_system) for i in z.infolist()}, {(0, 0)})
        run, dest = extract(archive, folder)
        self.assertRun(run, [(TITLE, "4 files extracted!")])
        self.assertTree(dest, {"中文/": None, "日本/": None, **names})


def in_order(folder):
    """a.txt, text.txt and z.txt, in that order in an archive of their folder."""
    src = folder / "src"
    sfxtest.write_tree(src, {"a.txt": b"good", "text.txt": FILES["text.txt"], "z.txt": b"never"})
    return src


def seven_zip_in_order(folder, *options):
    archive = folder / "in.zip"
    sfxtest.seven_zip(archive, in_order(folder), ["a.txt", "text.txt", "z.txt"], *options)
    return archive


if __name__ == "__main__":
    sfxtest.main()
