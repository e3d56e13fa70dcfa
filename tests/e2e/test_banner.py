"""The banner picture: its temporary copy, named after the Banner value, and the dialog layout."""

import struct

import launchtest
import sfxtest
from launchtest import destination_dialog
from sfxtest import Entry, choose_destination, options_file


def bitmap(width, height):
    """A 24-bit BMP file of the given size, in a colour ramp."""
    row = bytes((x * 40 % 256, 90, 200)[c] for x in range(width) for c in range(3))
    row += b"\0" * (-len(row) % 4)
    pixels = row * height
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 54) + header + pixels


PICTURE = bitmap(20, 8)
BANNER_CONTROL = -1


class BannerTest(sfxtest.Case):
    @classmethod
    def setUpClass(cls):
        cls.temp = launchtest.temp_folder()

    def banner_files(self):
        return sorted(p.name for p in self.temp.glob("sfxbanner*"))

    def test_banner_copies(self):
        cases = [
            # Banner value, entry name, name of the copy (None: no banner layout).
            ("logo.bmp", "logo.bmp", "sfxbanner.bmp"),
            ("logo.jpeg", "logo.jpeg", "sfxbanner.peg"),
            ("LOGO.BMP", "logo.bmp", "sfxbanner.BMP"),
            ("art\\logo.bmp", "art/logo.bmp", "sfxbanner.bmp"),
            # Shorter than three characters: the whole value is the extension.
            ("ab", "ab", "sfxbanner.ab"),
            ("absent.bmp", "logo.bmp", None),
        ]
        for value, name, copy in cases:
            with self.subTest(banner=value, entry=name):
                for old in self.temp.glob("sfxbanner*"):
                    old.unlink()
                folder = sfxtest.scratch(value.replace("\\", "-"))
                dest = folder / "dest"
                setup = sfxtest.make_setup(sfxtest.build_zip([
                    Entry("sfx.ini", options_file(Banner=value)),
                    Entry(name, PICTURE, method=8), Entry("a.txt", b"a")]), folder)
                run = sfxtest.run(setup, [choose_destination(dest)])
                self.assertRun(run, [])
                dialog = destination_dialog(run)
                ids = [cid for cid, _, _ in dialog.first]
                self.assertEqual(BANNER_CONTROL in ids, copy is not None, run.transcript)
                self.assertEqual(self.banner_files(), [copy] if copy else [])
                if copy:
                    self.assertEqual((self.temp / copy).read_bytes(), PICTURE)
                self.assertEqual((dest / name).read_bytes(), PICTURE)
                self.assertFalse((self.temp / "sfx.ini").exists())


if __name__ == "__main__":
    sfxtest.main()
