"""Extraction end to end: what lands on disk, and what the user sees on the way."""

import os
import time
import zipfile

import sfxtest
from sfxtest import Entry, TITLE, choose_destination, press

KNOWN_DATE = (2010, 3, 14, 12, 30, 20)

FILES = {
    "docs/": None,
    "docs/readme.txt": b"read me first\r\n" * 40,
    "docs/sub/": None,
    "docs/sub/deep.txt": sfxtest.sample_bytes(9000, 1),
    "empty/": None,
    "stored.bin": bytes(range(256)) * 20,
    "big.txt": sfxtest.sample_bytes(150_000, 2),
    "readonly.txt": b"do not touch\n",
    "dated.txt": b"stamped\n",
}


def source_tree(folder):
    """FILES on disk, readonly.txt without write permission, dated.txt with KNOWN_DATE."""
    src = folder / "src"
    sfxtest.write_tree(src, FILES)
    os.chmod(src / "readonly.txt", 0o444)
    stamp = time.mktime(KNOWN_DATE + (0, 0, -1))
    os.utime(src / "dated.txt", (stamp, stamp))
    return src


def mixed_archive_info_zip(folder):
    """Folders and deflate, then a stored and a bzip2 file, by Info-ZIP."""
    src = source_tree(folder)
    archive = folder / "mixed.zip"
    sfxtest.info_zip(archive, src, ["docs", "empty", "dated.txt", "readonly.txt"], "-r", "-X")
    sfxtest.info_zip(archive, src, ["stored.bin"], "-0", "-X")
    sfxtest.info_zip(archive, src, ["big.txt"], "-Z", "bzip2", "-X")
    return archive


def mixed_archive_seven_zip(folder):
    """The same tree by 7-Zip, bzip2 throughout."""
    src = source_tree(folder)
    archive = folder / "mixed.zip"
    sfxtest.seven_zip(archive, src, ["docs", "empty", "stored.bin", "big.txt", "readonly.txt",
                                     "dated.txt"], "-mm=BZip2")
    return archive


def extract(archive, folder, skips=False, args=""):
    """Runs setup.exe made from archive (a path or bytes) in folder with the command line args,
    choosing folder/dest in the dialog and confirming the count and, with skips, the report of
    the skipped entries."""
    setup = sfxtest.make_setup(archive, folder)
    dest = folder / "dest"
    rules = [choose_destination(dest), press("* files extracted!", "OK")]
    return sfxtest.run(setup, rules + ([sfxtest.press_skip_report()] if skips else []), args), dest


class ExtractTest(sfxtest.Case):
    def test_mixed_archive_is_extracted_exactly(self):
        for maker in (mixed_archive_info_zip, mixed_archive_seven_zip):
            with self.subTest(maker=maker.__name__):
                folder = sfxtest.scratch(maker.__name__)
                archive = maker(folder)
                with zipfile.ZipFile(archive) as z:
                    methods = {i.filename: i.compress_type for i in z.infolist()}
                    last = sorted(z.infolist(), key=lambda i: i.header_offset)[-1].filename
                count = len([name for name in methods if not name.endswith("/")])
                if maker is mixed_archive_info_zip:
                    self.assertEqual((methods["stored.bin"], methods["docs/readme.txt"],
                                      methods["big.txt"]), (0, 8, 12))
                run, dest = extract(archive, folder)
                self.assertRun(run, [(TITLE, f"{count} files extracted!")])

                dialog = run.order[0]
                self.assertEqual(dialog.title, TITLE)
                self.assertEqual(dialog.first_text(1007), "Choose destination folder")
                self.assertEqual(dialog.first_text(1000), sfxtest.wine_path(folder))
                # While the count is shown, the status line names the last entry written.
                self.assertEqual(dialog.text(1003), last.replace("/", "\\"))

                # Times first: reading the files would change their access time.
                found = sfxtest.stat(dest / "dated.txt", dest / "readonly.txt",
                                     dest / "docs/readme.txt")
                expected = sfxtest.expected_utc(KNOWN_DATE)
                self.assertEqual(found[dest / "dated.txt"][1:], (expected,) * 3)
                self.assertEqual(found[dest / "readonly.txt"][0] & 0x01, 0x01)
                self.assertEqual(found[dest / "docs/readme.txt"][0] & 0x01, 0)
                self.assertEqual(os.stat(dest / "readonly.txt").st_mode & 0o222, 0)
                self.assertTree(dest, FILES)

    def test_hand_built_entries_keep_time_and_attributes(self):
        folder = sfxtest.scratch("attributes")
        archive = sfxtest.build_zip([
            Entry("plain.txt", b"plain", method=8, date_time=(1999, 12, 31, 23, 59, 58)),
            Entry("ro.txt", b"read-only", external_attr=0x21),
            Entry("hidden.txt", b"hidden", method=12, external_attr=0x22),
            Entry("nest/ed/file.txt", b"no folder entries above me"),
            # A folder entry known by its attribute alone, its name without a separator.
            Entry("bare", external_attr=0x10),
        ])
        run, dest = extract(archive, folder)
        self.assertRun(run, [(TITLE, "4 files extracted!")])
        self.assertTree(dest, {
            "plain.txt": b"plain", "ro.txt": b"read-only", "hidden.txt": b"hidden",
            "nest/": None, "nest/ed/": None, "nest/ed/file.txt": b"no folder entries above me",
            "bare/": None})
        found = sfxtest.stat(dest / "plain.txt", dest / "ro.txt", dest / "hidden.txt")
        self.assertEqual(found[dest / "plain.txt"][3],
                         sfxtest.expected_utc((1999, 12, 31, 23, 59, 58)))
        self.assertEqual(found[dest / "plain.txt"][0] & 0x07, 0)
        self.assertEqual(found[dest / "ro.txt"][0] & 0x07, 0x01)
        self.assertEqual(found[dest / "hidden.txt"][0] & 0x07, 0x02)

    def test_names_leading_out_of_the_destination_are_skipped(self):
        folder = sfxtest.scratch("traversal")
        marker = f"sfx-e2e-{os.getpid()}"
        outside = [f"..\\{marker}-1.txt", f"../{marker}-2.txt", f"docs\\..\\..\\{marker}-3.txt",
                   f"docs/../../{marker}-4.txt", f"\\{marker}-5.txt", f"/{marker}-6.txt",
                   f"C:\\{marker}-7.txt", f"C:{marker}-8.txt", f"docs/..", f".."]
        entries = [Entry("before.txt", b"before")]
        entries += [Entry(name, b"escaped") for name in outside]
        entries += [Entry("docs/inside.txt", b"inside"), Entry("notes..txt", b"two dots inside"),
                    Entry("..notes.txt", b"leading dots"), Entry("after.txt", b"after")]
        run, dest = extract(sfxtest.build_zip(entries), folder, skips=True)
        self.assertRun(run, [(TITLE, f"{len(entries) - len(outside)} files extracted!"), sfxtest.skip_report(
            *[(name.replace("/", "\\"), sfxtest.LEADS_OUT) for name in outside])], sfxtest.SKIPPED)
        self.assertTree(dest, {
            "before.txt": b"before", "docs/": None, "docs/inside.txt": b"inside",
            "notes..txt": b"two dots inside", "..notes.txt": b"leading dots", "after.txt": b"after"})
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["dest", "setup.exe"])
        drive_c = sfxtest.PREFIX / "drive_c"
        for place in (drive_c, sfxtest.Path("/")):
            self.assertEqual([p for p in place.iterdir() if p.name.startswith(marker)], [])

    def test_file_that_cannot_be_created_is_skipped_and_reported(self):
        folder = sfxtest.scratch("locked")
        dest = folder / "dest"
        # A folder in the file's place: a read-only file would not stop Wine running as root.
        sfxtest.write_tree(dest, {"docs/locked.txt/": None})
        archive = sfxtest.build_zip([Entry("docs/locked.txt", b"new", method=8),
                                     Entry("after.txt", b"after")])
        setup = sfxtest.make_setup(archive, folder)
        run = sfxtest.run(setup, [choose_destination(dest), press("* files extracted!", "OK"),
                                  sfxtest.press_skip_report()])
        self.assertRun(run, [(TITLE, "1 files extracted!"), sfxtest.skip_report(
            ("docs\\locked.txt", sfxtest.CANNOT_CREATE + "Access denied."))], sfxtest.SKIPPED)
        self.assertTree(dest, {"docs/": None, "docs/locked.txt/": None, "after.txt": b"after"})

    def test_unsupported_method_is_skipped_and_the_rest_written(self):
        folder = sfxtest.scratch("method")
        archive = sfxtest.build_zip([
            Entry("first.txt", b"first"),
            Entry("imploded.txt", b"not really imploded", method=6),
            Entry("last.txt", b"last"),
        ])
        run, dest = extract(archive, folder, skips=True)
        self.assertRun(run, [(TITLE, "2 files extracted!"), sfxtest.skip_report(
            ("imploded.txt", "compression method 6 is not supported"))], sfxtest.SKIPPED)
        self.assertTree(dest, {"first.txt": b"first", "last.txt": b"last"})


if __name__ == "__main__":
    sfxtest.main()
