"""Hostile archives: names that lead out of the destination, entries that overlap, headers that
lie, sizes and counts far beyond the file, and end records hidden in comments. Nothing may land
outside the destination, and each run ends with its own message."""

import os
import struct
import time
import zlib

import sfxtest
from sfxtest import Entry, TITLE, choose_destination, press, wine_path

DAMAGED = "Damaged or not a zip file."
MARKER = "hostile-escape"


def snapshot(*roots):
    """Every file and folder below the roots."""
    found = set()
    for root in roots:
        for dirpath, dirs, files in os.walk(root):
            for name in dirs + files:
                found.add(os.path.join(dirpath, name))
    return found


def central_header(name, offset, size, crc, method=0):
    return struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, method, 0, 0x3C6E, crc, size,
                       size, len(name), 0, 0, 0, 0, 0x20, offset) + name


def local_header(name, size, crc, method=0):
    return struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, method, 0, 0x3C6E, crc, size, size,
                       len(name), 0) + name


def end_record(count, cd_size, cd_offset, comment_len=0):
    return struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, cd_size, cd_offset,
                       comment_len)


def overlapping_bomb():
    """good.txt, then outer.txt whose stored data holds inner.txt's header and data, then
    after.txt: outer.txt's data covers another entry."""
    good = local_header(b"good.txt", 4, zlib.crc32(b"good")) + b"good"
    inner = local_header(b"inner.txt", 5, zlib.crc32(b"inner")) + b"inner"
    outer_data = inner
    outer_at = len(good)
    outer = local_header(b"outer.txt", len(outer_data), zlib.crc32(outer_data)) + outer_data
    inner_at = outer_at + 30 + len(b"outer.txt")
    after_at = outer_at + len(outer)
    after = local_header(b"after.txt", 5, zlib.crc32(b"after")) + b"after"
    body = good + outer + after
    cd = (central_header(b"good.txt", 0, 4, zlib.crc32(b"good")) +
          central_header(b"outer.txt", outer_at, len(outer_data), zlib.crc32(outer_data)) +
          central_header(b"inner.txt", inner_at, 5, zlib.crc32(b"inner")) +
          central_header(b"after.txt", after_at, 5, zlib.crc32(b"after")))
    return body + cd + end_record(4, len(cd), len(body))


def shared_header():
    """good.txt, then one local header that three directory entries point at."""
    data = sfxtest.sample_bytes(3000, 7)
    good = local_header(b"good.txt", 4, zlib.crc32(b"good")) + b"good"
    copy = local_header(b"copy.bin", len(data), zlib.crc32(data)) + data
    body = good + copy
    cd = central_header(b"good.txt", 0, 4, zlib.crc32(b"good"))
    for name in (b"copy1.bin", b"copy2.bin", b"copy3.bin"):
        cd += central_header(name, len(good), len(data), zlib.crc32(data))
    return body + cd + end_record(4, len(cd), len(body))


def huge_count_zip64(count):
    """One tiny entry under a Zip64 end record that claims `count` entries."""
    data = b"tiny"
    body = local_header(b"tiny.txt", 4, zlib.crc32(data)) + data
    cd = central_header(b"tiny.txt", 0, 4, zlib.crc32(data))
    record_at = len(body) + len(cd)
    record = struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, count, count, len(cd),
                         len(body))
    locator = struct.pack("<IIQI", 0x07064B50, 0, record_at, 1)
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0)
    return body + cd + record + locator + end


def hidden_end_record(garbage):
    """good.txt and real.txt under a real end record whose comment holds a second directory and
    end record. The last end record counts: either garbage, or one whose directory lists
    good.txt and, for real.txt's data, a name that leads out."""
    good = local_header(b"good.txt", 4, zlib.crc32(b"good")) + b"good"
    real_at = len(good)
    real = local_header(b"real.txt", 4, zlib.crc32(b"real")) + b"real"
    body = good + real
    cd = (central_header(b"good.txt", 0, 4, zlib.crc32(b"good")) +
          central_header(b"real.txt", real_at, 4, zlib.crc32(b"real")))
    fake_cd = (central_header(b"good.txt", 0, 4, zlib.crc32(b"good")) +
               central_header(("..\\" + MARKER + "-comment.txt").encode(), real_at, 4,
                              zlib.crc32(b"real")))
    fake_cd_at = len(body) + len(cd) + 22
    if garbage:
        comment = b"see you " + end_record(9, 0x7FFFFFFF, 0x10, 0)
    else:
        comment = fake_cd + end_record(2, len(fake_cd), fake_cd_at, 0)
    return body + cd + end_record(2, len(cd), len(body), len(comment)) + comment


class HostileTest(sfxtest.Case):
    @classmethod
    def setUpClass(cls):
        # Makes the prefix now, so that the first run's snapshot already holds it.
        sfxtest.stat(sfxtest.SCRATCH)

    def extract(self, label, archive, last_box, dialog=True):
        """Runs archive's setup.exe into a fresh dest folder (when it gets as far as the
        dialog), answering the final box; checks
        that nothing appeared outside dest, in the scratch folders, the prefix's drive C: or the
        root of the file system (Wine's drive Z:)."""
        folder = sfxtest.scratch(label)
        setup = sfxtest.make_setup(archive, folder)
        dest = folder / "dest"
        drive_c = sfxtest.PREFIX / "drive_c"
        watched = (sfxtest.SCRATCH / "work", drive_c)
        before = snapshot(*watched)
        started = time.monotonic()
        rules = [choose_destination(dest)] if dialog else []
        run = sfxtest.run(setup, rules + [press(last_box, "OK")])
        elapsed = time.monotonic() - started
        new = {p for p in snapshot(*watched) - before
               if not p.startswith(str(dest)) and not p.startswith(str(drive_c / "users"))
               and not p.startswith(str(drive_c / "windows"))}
        self.assertEqual(new, set(), run.transcript)
        # Wine's profile and system folders change with every run: look for the marker there.
        near = snapshot(drive_c / "users", drive_c / "windows") | {
            os.path.join(root, name) for root in ("/", "/tmp") for name in os.listdir(root)}
        self.assertEqual({p for p in near if MARKER in p}, set())
        return run, dest, elapsed

    def test_names_that_lead_out_are_skipped(self):
        unc_host = wine_path(sfxtest.SCRATCH / "work")[2:]  # the folder, without its drive
        outside = [
            f"../{MARKER}-1.txt", f"..\\{MARKER}-2.txt", f"docs/../../{MARKER}-3.txt",
            f"docs\\..\\..\\{MARKER}-4.txt", f"docs/..\\../{MARKER}-5.txt",
            f".../{MARKER}-6.txt", f"docs\\...\\{MARKER}-7.txt",
            f"/{MARKER}-8.txt", f"\\{MARKER}-9.txt",
            f"\\\\server\\share\\{MARKER}-10.txt", f"//server/share/{MARKER}-11.txt",
            f"\\\\?\\Z:{unc_host}\\{MARKER}-12.txt", f"\\\\.\\Z:{unc_host}\\{MARKER}-13.txt",
            f"C:\\{MARKER}-14.txt", f"C:{MARKER}-15.txt", f"c:/{MARKER}-16.txt",
            f"Z:{unc_host}\\{MARKER}-17.txt", f"docs\\Z:{unc_host}\\{MARKER}-18.txt",
            f"{MARKER}-19.txt:stream", f"docs/{MARKER}-20.txt::$DATA",
            "CON", "nul.txt", "docs/COM1.log", "LPT9", "aux.tar.gz", "docs\\Prn",
            f"{MARKER}-21.txt.", f"{MARKER}-22.txt ", f"{MARKER}-23./x.txt",
            f"{MARKER}-24 /y.txt",
        ]
        entries = [Entry("before.txt", b"before")]
        for name in outside:
            entries += [Entry(name, b"escaped"), Entry(f"docs/between-{len(entries)}.txt", b"b")]
        entries.append(Entry("after.txt", b"after"))
        run, dest, _ = self.extract("names", sfxtest.build_zip(entries), "* files extracted!")
        self.assertRun(run, [(TITLE, f"{len(entries)} files extracted!")])
        expected = {"before.txt": b"before", "docs/": None, "after.txt": b"after"}
        expected.update({e.name.decode(): b"b" for e in entries if e.name.startswith(b"docs/betw")})
        self.assertTree(dest, expected)

    def test_damaged_archives_end_in_the_error_box(self):
        data = sfxtest.sample_bytes(5000, 3)
        huge = 0xFFFFFFF0  # all ones would mean "see the Zip64 field"
        cases = [
            ("overlapping entries", overlapping_bomb(), {"good.txt": b"good"}),
            ("one header for three entries", shared_header(), {"good.txt": b"good"}),
            ("local method disagrees",
             sfxtest.build_zip([Entry("good.txt", b"good"),
                                Entry("bad.bin", data, method=8, local={"method": 0}),
                                Entry("never.txt", b"never")]),
             {"good.txt": b"good"}),
            ("local size disagrees",
             sfxtest.build_zip([Entry("good.txt", b"good"),
                                Entry("bad.bin", data, local={"csize": 100, "usize": 100}),
                                Entry("never.txt", b"never")]),
             {"good.txt": b"good"}),
            ("4 GiB stored with a short body",
             sfxtest.build_zip([Entry("good.txt", b"good"),
                                Entry("huge.bin", data, central={"csize": huge, "usize": huge},
                                      local={"csize": huge, "usize": huge})]),
             {"good.txt": b"good"}),
            ("huge entry count", sfxtest.build_zip([Entry("tiny.txt", b"tiny")],
                                                   eocd={"entries": 0xFFFF,
                                                         "disk_entries": 0xFFFF}), {}),
            ("huge Zip64 entry count", huge_count_zip64(1 << 60), {}),
            ("end record hidden in the comment", hidden_end_record(garbage=True), {}),
        ]
        for label, archive, files in cases:
            with self.subTest(case=label):
                run, dest, elapsed = self.extract(label.replace(" ", "-"), archive, DAMAGED,
                                                  dialog=bool(files))
                self.assertRun(run, [("sfx", DAMAGED)])
                if files:
                    self.assertTree(dest, files)
                else:
                    # The archive is refused before the dialog: no destination is made.
                    self.assertFalse(dest.exists())
                self.assertLess(elapsed, 30)

    def test_declared_size_beyond_the_data_writes_only_the_data(self):
        data = sfxtest.sample_bytes(5000, 5)
        archive = sfxtest.build_zip([
            Entry("good.txt", b"good"),
            Entry("huge.bin", data, method=8, central={"usize": 0xFFFFFFF0},
                  local={"usize": 0xFFFFFFF0}),
            Entry("never.txt", b"never")])
        run, dest, _ = self.extract("4GiB-deflate", archive, DAMAGED)
        self.assertRun(run, [("sfx", DAMAGED)])
        # The file stays as far as it was written: the real data, nothing more.
        self.assertTree(dest, {"good.txt": b"good", "huge.bin": data})

    def test_directory_named_by_a_hidden_end_record(self):
        # The last end record counts; the name it gives real.txt's data leads out and is skipped.
        run, dest, _ = self.extract("hidden-directory", hidden_end_record(garbage=False),
                                    "* files extracted!")
        self.assertRun(run, [(TITLE, "2 files extracted!")])
        self.assertTree(dest, {"good.txt": b"good"})


if __name__ == "__main__":
    sfxtest.main()
