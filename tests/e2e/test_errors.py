"""Runs that end in an error box: no archive, an empty one, damaged entry data."""

import bz2

import sfxtest
from sfxtest import Entry, TITLE, choose_destination, press

NO_CENTRAL_DIRECTORY = (
    "The central directory was not found in the archive (or you were trying to open not the last "
    "volume of a segmented archive).")
DAMAGED = "Damaged or not a zip file."


def scrambled_bzip2(data):
    """bzip2 data with its first block's bytes flipped behind the headers."""
    packed = bz2.compress(data)
    return packed[:20] + bytes(b ^ 0x5A for b in packed[20:60]) + packed[60:]


class ErrorsTest(sfxtest.Case):
    def test_program_without_archive(self):
        folder = sfxtest.scratch("no-archive")
        setup = sfxtest.make_setup(b"", folder)
        # Bytes of the program image that look like an end record make it a damaged archive.
        tail = setup.read_bytes()[-65557:]
        text = DAMAGED if b"PK\x05\x06" in tail else NO_CENTRAL_DIRECTORY
        run = sfxtest.run(setup, [press(text, "OK")])
        self.assertRun(run, [("sfx", text)], sfxtest.ARCHIVE_ERROR)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["setup.exe"])

    def test_archive_without_entries(self):
        folder = sfxtest.scratch("empty")
        setup = sfxtest.make_setup(sfxtest.build_zip([]), folder)
        run = sfxtest.run(setup, [press("Corrupted file!*", "OK")])
        self.assertEqual(run.boxes, [(TITLE, "Corrupted file! Exiting...\n")], run.transcript)
        self.assertEqual(run.status, 0, run.transcript)
        # -1, as the shell sees it.
        self.assertEqual(run.exit_code & 0xFF, 255, run.transcript)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["setup.exe"])

    def test_damaged_entry_data(self):
        data = sfxtest.sample_bytes(10_000, 4)
        cases = [
            ("stored, wrong CRC", Entry("bad.bin", data, crc=0x12345678),
             "Crc is mismatched."),
            ("deflate, invalid block", Entry("bad.bin", data, method=8, compressed=b"\xff" * 64),
             "Zlib library error (data error)."),
            ("bzip2, no magic", Entry("bad.bin", data, method=12, compressed=b"XYZ" * 30),
             "Bzlib library error (invalid magic value)."),
            ("bzip2, corrupt block",
             Entry("bad.bin", data, method=12, compressed=scrambled_bzip2(data)),
             "Bzlib library data error."),
            ("local header missing", Entry("bad.bin", data, local={"signature": 0x08074B50}),
             DAMAGED),
        ]
        for label, entry, text in cases:
            with self.subTest(case=label):
                folder = sfxtest.scratch(label.replace(",", "").replace(" ", "-"))
                # Among good entries, several of which workers write at the same time.
                good = {f"good{i}.txt": b"good %d" % i for i in range(4)}
                archive = sfxtest.build_zip([Entry(name, data) for name, data in good.items()] + [entry] +
                                            [Entry(f"never{i}.txt", b"never") for i in range(8)])
                setup = sfxtest.make_setup(archive, folder)
                dest = folder / "dest"
                run = sfxtest.run(setup, [choose_destination(dest), press(text, "OK")])
                self.assertRun(run, [("sfx", text)], sfxtest.ARCHIVE_ERROR)
                # The damaged entry's file is not kept, and nothing after it is written.
                self.assertTree(dest, good)


if __name__ == "__main__":
    sfxtest.main()
