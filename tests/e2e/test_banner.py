"""The banner picture: the dialog layout it chooses, and its temporary copy, which does not stay
behind."""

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

    def leftovers(self):
        return sorted(p.name for p in self.temp.iterdir() if p.name.startswith("sfx"))

    def test_banner_layout(self):
        cases = [
            # Banner value, entry name, whether the banner layout is shown.
            ("logo.bmp", "logo.bmp", True),
            ("logo.jpeg", "logo.jpeg", True),
            ("LOGO.BMP", "logo.bmp", True),
            ("art\\logo.bmp", "art/logo.bmp", True),
            ("ab", "ab", True),
            ("absent.bmp", "logo.bmp", False),
        ]
        for value, name, shown in cases:
            with self.subTest(banner=value, entry=name):
                folder = sfxtest.scratch(value.replace("\\", "-"))
                dest = folder / "dest"
                setup = sfxtest.make_setup(sfxtest.build_zip([
                    Entry("sfx.ini", options_file(Banner=value)),
                    Entry(name, PICTURE, method=8), Entry("a.txt", b"a")]), folder)
                run = sfxtest.run(setup, [choose_destination(dest)])
                self.assertRun(run, [])
                dialog = destination_dialog(run)
                ids = [cid for cid, _, _ in dialog.first]
                self.assertEqual(BANNER_CONTROL in ids, shown, run.transcript)
                self.assertEqual((dest / name).read_bytes(), PICTURE)
                self.assertEqual(self.leftovers(), [])

    def test_nothing_stays_behind(self):
        options = Entry("sfx.ini", options_file(Banner="logo.bmp"))
        cases = [
            # Label, the archive's entries, the driver's rules, the boxes, the exit code.
            ("dialog cancelled", [options, Entry("logo.bmp", PICTURE)],
             [sfxtest.rule(sfxtest.HEADING, "click 2")], [], sfxtest.CANCELLED),
            ("banner copy damaged", [options, Entry("logo.bmp", PICTURE, crc=1)],
             [sfxtest.press("Crc*", "OK")], [("sfx", "Crc is mismatched.")], sfxtest.ARCHIVE_ERROR),
            ("options copy damaged", [Entry("sfx.ini", options_file(Banner="logo.bmp"), crc=1),
                                      Entry("logo.bmp", PICTURE)],
             [sfxtest.press("Crc*", "OK")], [("sfx", "Crc is mismatched.")], sfxtest.ARCHIVE_ERROR),
        ]
        for label, entries, rules, boxes, exit_code in cases:
            with self.subTest(case=label):
                folder = sfxtest.scratch(label.replace(" ", "-"))
                setup = sfxtest.make_setup(sfxtest.build_zip([*entries, Entry("a.txt", b"a")]), folder)
                run = sfxtest.run(setup, rules)
                self.assertRun(run, boxes, exit_code)
                self.assertEqual(self.leftovers(), [])


if __name__ == "__main__":
    sfxtest.main()
