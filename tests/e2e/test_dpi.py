"""The dialogs at 100 % and 150 % (Wine's LogPixels 96 and 144): drawn at that DPI, scaled with
it, every control inside the client area and none over another, and the extraction done."""

import re

import sfxtest
from sfxtest import Entry, HEADING, options_file, rule, wine_path
from dialog_kit import bitmap

_LAYOUT = re.compile(r"layout (\d+) dpi (\d+) client (\d+) (\d+)$", re.M)
_PLACE = re.compile(r"place (\d+) (-?\d+) 1 (-?\d+) (-?\d+) (-?\d+) (-?\d+)$", re.M)
_CAPTION = re.compile(r"caption (\d+) (-?\d+) (\d+)$", re.M)
FILES = {"a.txt": b"a\r\n" * 100, "docs/b.txt": b"b\r\n" * 50}


def layouts(run):
    """{window: (dpi, client width, client height, {control id: (left, top, right, bottom)})}
    of every `layout` action, its visible controls only."""
    found = {int(w): (int(d), int(cw), int(ch), {}) for w, d, cw, ch in _LAYOUT.findall(run.transcript)}
    for w, cid, *rect in _PLACE.findall(run.transcript):
        found[int(w)][3][int(cid)] = tuple(map(int, rect))
    return found


def captions(run):
    """{(window, button id): the width its caption takes} of every `layout` action."""
    return {(int(w), int(cid)): int(width) for w, cid, width in _CAPTION.findall(run.transcript)}


def set_dpi(dpi, locale=None):
    done = sfxtest.wine("reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                        "REG_DWORD", "/d", str(dpi), "/f", locale=locale)
    assert done.returncode == 0, done.stdout + done.stderr


class DpiTest(sfxtest.Case):
    def assertLaidOut(self, layout, dpi, transcript):
        got_dpi, width, height, places = layout
        self.assertEqual(got_dpi, dpi, transcript)
        self.assertTrue(places, transcript)
        for cid, (left, top, right, bottom) in places.items():
            self.assertTrue(0 <= left < right <= width and 0 <= top < bottom <= height,
                            f"control {cid} {places[cid]} outside {width} x {height}")
        items = sorted(places.items())
        for i, (a, ra) in enumerate(items):
            for b, rb in items[i + 1:]:
                overlap = ra[0] < rb[2] and rb[0] < ra[2] and ra[1] < rb[3] and rb[1] < ra[3]
                self.assertFalse(overlap, f"controls {a} {ra} and {b} {rb} overlap at {dpi} DPI")

    def test_dialogs_at_each_dpi(self):
        cases = [
            # Name, whether the archive has a banner (template 131).
            ("plain", False),
            ("banner", True),
        ]
        for name, banner in cases:
            widths = {}
            for dpi in (96, 144):
                with self.subTest(template=name, dpi=dpi):
                    set_dpi(dpi)
                    folder = sfxtest.scratch(f"{name}-{dpi}")
                    dest = folder / "dest"
                    files = dict(FILES)
                    if banner:
                        files = {"sfx.ini": options_file(Banner="logo.bmp", DoneBox="1"),
                                 "logo.bmp": bitmap(320, 80), **files}
                    entries = [Entry(n, data) for n, data in files.items()]
                    setup = sfxtest.make_setup(sfxtest.build_zip(entries), folder)
                    run = sfxtest.run(setup, [
                        rule(HEADING, f"layout; settext 1000 {wine_path(dest)}; click 1"),
                        rule("* files extracted!", "layout; click-text OK")])
                    written = [n for n in files if n != "sfx.ini" and not n.endswith("/")]
                    self.assertRun(run, [("ZIP self-extractor", f"{len(written)} files extracted!")])
                    found = layouts(run)
                    dialog, box = (found[w.number] for w in run.order)
                    self.assertLaidOut(dialog, dpi, run.transcript)
                    # Wine's message box keeps its icon's place (1088), empty without an icon.
                    box[3].pop(1088, None)
                    self.assertLaidOut(box, dpi, run.transcript)
                    self.assertEqual(banner, -1 in dialog[3], run.transcript)
                    widths[dpi] = dialog[1]
                    written = {n: d for n, d in files.items() if n != "sfx.ini"}  # counted, not written
                    self.assertTree(dest, {**written, "docs/": None})
            with self.subTest(template=name, scale="150 %"):
                # The shell font and the dialog units follow the DPI: half as wide again.
                self.assertAlmostEqual(widths[144] / widths[96], 1.5, delta=0.08, msg=widths)

    def test_german_dialogs_at_each_dpi(self):
        # German's texts are among the longest: the licence, the destination dialog with the
        # publisher's own button texts (in capitals, wider than the buttons were laid out for), the
        # overwrite question and the password prompt, each laid out whole and every button's
        # caption inside it.
        locale = sfxtest.find_locale("de_DE.UTF-8")
        if locale is None:
            self.skipTest("no de_DE.UTF-8 locale on this machine")
        for dpi in (96, 144):
            with self.subTest(dpi=dpi):
                set_dpi(dpi, locale)
                folder = sfxtest.scratch(f"german-{dpi}")
                dest = folder / "dest"
                sfxtest.write_tree(dest, {"c.txt": b"old c"})
                src = folder / "src"
                sfxtest.write_tree(src, {
                    "sfx.ini": options_file(AskOverwrite=1, DoneBox=1, License="lizenz.txt", OK="ENTPACKEN",
                                            Cancel="SCHLIESSEN"),
                    "lizenz.txt": "Lizenzvertrag\n".encode() * 40, "c.txt": b"new c", "geheim.txt": b"x" * 99})
                archive = folder / "a.zip"
                sfxtest.info_zip(archive, src, ["sfx.ini", "lizenz.txt", "c.txt"], "-X")
                sfxtest.info_zip(archive, src, ["geheim.txt"], "-X", "-P", "geheim")
                setup = sfxtest.mksfx_setup(folder, archive.read_bytes())
                run = sfxtest.run(setup, [
                    rule("Lizenzvertrag*", "layout; click 1"),
                    rule("Zielordner auswählen", f"layout; settext 1000 {wine_path(dest)}; click 1"),
                    rule("Datei überschreiben: c.txt?", "layout; click 6"),
                    rule("Kennwort für die Datei geheim.txt eingeben", "layout; settext 1004 geheim; click 1"),
                    rule("Extrahierte Dateien: 3", "click 1")], locale=locale)
                self.assertEqual(run.exit_code, 0, run.transcript)
                found, widths = layouts(run), captions(run)
                self.assertEqual(len(found), 4, run.transcript)
                for window, layout in found.items():
                    self.assertLaidOut(layout, dpi, run.transcript)
                    for (w, cid), width in widths.items():
                        if w == window and cid in layout[3]:
                            left, _, right, _ = layout[3][cid]
                            self.assertLessEqual(width + 6, right - left,
                                                 f"button {cid} of window {w} cuts its caption at {dpi} DPI")
                self.assertTree(dest, {"c.txt": b"new c", "lizenz.txt": "Lizenzvertrag\n".encode() * 40,
                                       "geheim.txt": b"x" * 99})


if __name__ == "__main__":
    sfxtest.main()
