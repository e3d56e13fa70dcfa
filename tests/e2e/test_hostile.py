"""Hostile archives: names that lead out of the destination, entries that overlap, headers that
lie, sizes and counts far beyond the file, and end records hidden in comments. Nothing may land
outside the destination, and each run ends with its own message."""

import os
import time

import sfxtest
from sfxtest import Entry, TITLE, choose_destination, press, wine_path
from zipbuilder import central_record, end_records, local_record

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


def stored(name, data):
    return Entry(name, data, date_time=(2010, 3, 14, 0, 0, 0))


def overlapping_bomb():
    """good.txt, then outer.txt whose stored data holds inner.txt's header and data, then
    after.txt: outer.txt's data covers another entry."""
    good, inner = stored("good.txt", b"good"), stored("inner.txt", b"inner")
    after = stored("after.txt", b"after")
    outer = stored("outer.txt", local_record(inner))
    outer_at = len(local_record(good))
    inner_at = outer_at + 30 + len(b"outer.txt")
    after_at = outer_at + len(local_record(outer))
    body = local_record(good) + local_record(outer) + local_record(after)
    cd = (central_record(good, 0) + central_record(outer, outer_at) +
          central_record(inner, inner_at) + central_record(after, after_at))
    return body + cd + end_records(4, len(cd), len(body))


def shared_header():
    """good.txt, then one local header that three directory entries point at."""
    data = sfxtest.sample_bytes(3000, 7)
    good = stored("good.txt", b"good")
    body = local_record(good) + local_record(stored("copy.bin", data))
    cd = central_record(good, 0)
    for name in ("copy1.bin", "copy2.bin", "copy3.bin"):
        cd += central_record(stored(name, data), len(local_record(good)))
    return body + cd + end_records(4, len(cd), len(body))


def huge_count_zip64(count):
    """One tiny entry under a Zip64 end record that claims `count` entries."""
    tiny = stored("tiny.txt", b"tiny")
    body = local_record(tiny)
    cd = central_record(tiny, 0)
    return body + cd + end_records(count, len(cd), len(body), zip64=True)


def hidden_end_record(garbage):
    """good.txt and real.txt under a real end record whose comment holds a second directory and
    end record. The last end record counts: either garbage, or one whose directory lists
    good.txt and, for real.txt's data, a name that leads out."""
    good, real = stored("good.txt", b"good"), stored("real.txt", b"real")
    real_at = len(local_record(good))
    body = local_record(good) + local_record(real)
    cd = central_record(good, 0) + central_record(real, real_at)
    fake_cd = (central_record(good, 0) +
               central_record(stored("..\\" + MARKER + "-comment.txt", b"real"), real_at))
    fake_cd_at = len(body) + len(cd) + 22
    if garbage:
        comment = b"see you " + end_records(9, 0x7FFFFFFF, 0x10)
    else:
        comment = fake_cd + end_records(2, len(fake_cd), fake_cd_at)
    return body + cd + end_records(2, len(cd), len(body), comment=comment)


class HostileTest(sfxtest.Case):
    @classmethod
    def setUpClass(cls):
        # Makes the prefix now, so that the first run's snapshot already holds it.
        sfxtest.stat(sfxtest.SCRATCH)

    def extract(self, label, archive, last_box, dialog=True, extra=()):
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
        run = sfxtest.run(setup, rules + [press(last_box, "OK"), *extra])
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
        run, dest, _ = self.extract("names", sfxtest.build_zip(entries), "* files extracted!",
                                    extra=[sfxtest.press_skip_report()])
        written = len(entries) - len(outside)
        self.assertEqual(run.boxes[0], (TITLE, f"{written} files extracted!"), run.transcript)
        # Each name refused is named in the one report at the end.
        report = run.boxes[1][1].split("\n")
        self.assertEqual(report[0], f"{len(outside)} entries skipped:", run.transcript)
        self.assertEqual([line.rsplit(": ", 1)[0] for line in report[1:]],
                         [name.replace("/", "\\") for name in outside], run.transcript)
        self.assertEqual((run.exit_code, len(run.boxes)), (sfxtest.SKIPPED, 2), run.transcript)
        expected = {"before.txt": b"before", "docs/": None, "after.txt": b"after"}
        expected.update({e.name.decode(): b"b" for e in entries if e.name.startswith(b"docs/betw")})
        self.assertTree(dest, expected)

    def test_long_reports_are_shown_whole(self):
        # A report of over 2048 UTF-16 units, which once came up empty; and one of more names
        # than the report has room for, which names the first ones and counts the rest.
        for count, all_named in ((35, True), (70, False)):
            with self.subTest(count=count):
                outside = [f"../{MARKER}-{i:02}-{'x' * 30}.txt" for i in range(count)]
                entries = [Entry("before.txt", b"before"), *(Entry(n, b"escaped") for n in outside),
                           Entry("after.txt", b"after")]
                run, dest, _ = self.extract(f"long-report-{count}", sfxtest.build_zip(entries),
                                            "2 files extracted!", extra=[sfxtest.press_skip_report()])
                self.assertEqual((run.exit_code, run.status), (sfxtest.SKIPPED, 0), run.transcript)
                report = run.boxes[1][1].split("\n")
                self.assertEqual(report[0], f"{count} entries skipped:", run.transcript)
                shown = [name.replace("/", "\\") + ": " + sfxtest.LEADS_OUT for name in outside]
                if all_named:
                    self.assertGreater(len(run.boxes[1][1]), 2048)
                    self.assertEqual(report[1:], shown, run.transcript)
                else:
                    named = report[1:-1]
                    self.assertTrue(0 < len(named) < count, run.transcript)
                    self.assertEqual(named, shown[:len(named)], run.transcript)
                    self.assertEqual(report[-1], f"and {count - len(named)} more", run.transcript)
                self.assertTree(dest, {"before.txt": b"before", "after.txt": b"after"})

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
                self.assertRun(run, [("sfx", DAMAGED)], sfxtest.ARCHIVE_ERROR)
                if files:
                    self.assertTree(dest, files)
                else:
                    # The archive is refused before the dialog: no destination is made.
                    self.assertFalse(dest.exists())
                self.assertLess(elapsed, 30)

    def test_declared_size_beyond_the_data_keeps_no_file(self):
        data = sfxtest.sample_bytes(5000, 5)
        archive = sfxtest.build_zip([
            Entry("good.txt", b"good"),
            Entry("huge.bin", data, method=8, central={"usize": 0xFFFFFFF0},
                  local={"usize": 0xFFFFFFF0}),
            Entry("never.txt", b"never")])
        run, dest, _ = self.extract("4GiB-deflate", archive, DAMAGED)
        self.assertRun(run, [("sfx", DAMAGED)], sfxtest.ARCHIVE_ERROR)
        # The data ends short of the size: damaged, and a file only partly right is not kept.
        self.assertTree(dest, {"good.txt": b"good"})

    def test_directory_named_by_a_hidden_end_record(self):
        # The last end record counts; the name it gives real.txt's data leads out and is skipped.
        run, dest, _ = self.extract("hidden-directory", hidden_end_record(garbage=False),
                                    "* files extracted!", extra=[sfxtest.press_skip_report()])
        self.assertRun(run, [(TITLE, "1 files extracted!"), sfxtest.skip_report(
            (f"..\\{MARKER}-comment.txt", sfxtest.LEADS_OUT))], sfxtest.SKIPPED)
        self.assertTree(dest, {"good.txt": b"good"})


class LimitsTest(sfxtest.Case):
    """An options file or a banner past what the stub takes is refused before anything is written,
    its copy in the temporary folder included."""

    def test_options_file_and_banner_past_their_limits(self):
        from dialog_kit import bitmap
        import launchtest
        temp = launchtest.temp_folder()
        ini = sfxtest.options_file(Title="Big", Banner="logo.bmp").decode()
        def options(size):
            return Entry("sfx.ini", (ini + " " * (size - len(ini))).encode(), method=8)
        big_banner = b"BM" + bytes(16 * 1024 * 1024 - 1)
        options_refused = "Error: sfx.ini is larger than 64 KB."
        banner_refused = "Error: the banner logo.bmp is larger than 2048 x 2048 pixels or 16 MB."
        cases = [
            # label, entries, the refusal (None: extracted)
            ("options of 64 KB", [options(65536)], None),
            ("options past 64 KB", [options(65537)], options_refused),
            ("a banner of 2048 pixels", [options(100), Entry("logo.bmp", bitmap(2048, 4), method=8)], None),
            ("a banner of 2049 pixels", [options(100), Entry("logo.bmp", bitmap(4, 2049), method=8)],
             banner_refused),
            ("a banner past 16 MB", [options(100), Entry("logo.bmp", big_banner, method=8)], banner_refused),
        ]
        for label, entries, refusal in cases:
            for unattended in (False, True):
                with self.subTest(case=label, unattended=unattended):
                    folder = sfxtest.scratch("limits")
                    dest = folder / "dest"
                    setup = sfxtest.make_setup(sfxtest.build_zip([*entries, Entry("a.txt", b"a")]), folder)
                    args = ["/S", f"/D={wine_path(dest)}"] if unattended else []
                    if refusal:
                        rules = [] if unattended else [press(refusal, "OK")]
                        boxes = [] if unattended else [(TITLE, refusal)]
                        run = sfxtest.run(setup, rules, args)
                        self.assertRun(run, boxes, sfxtest.REFUSED_ENTRY)
                        self.assertFalse(dest.exists())
                    else:
                        run = sfxtest.run(setup, [] if unattended else [choose_destination(dest)], args)
                        self.assertRun(run, [])
                        self.assertEqual((dest / "a.txt").read_bytes(), b"a")
                    self.assertEqual([p.name for p in temp.iterdir() if p.name.startswith("sfx")], [])


if __name__ == "__main__":
    sfxtest.main()
