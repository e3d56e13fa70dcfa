"""mksfx list shows the entries and option values as the stub will see them."""

import re
import unittest
import zipfile

from mksfx_support import Case, read_tree, run, write_tree


def options_shown(listing):
    """{key: (value, note)} from the options part of a listing."""
    shown = {}
    for m in re.finditer(r'^  (\w+) +"(.*)"(?:  \((.*)\))?$', listing, re.M):
        shown[m.group(1)] = (m.group(2), m.group(3) or "")
    return shown


def entries_shown(listing):
    """{name: skip reason or None} from the entries part of a listing."""
    shown = {}
    for line in listing.splitlines():
        m = re.match(r"^ +\d+ +\d+ +\d+ +\S+ +\S+ +\S+ \S+ (.*?)(?:  \[skipped: (.*)\])?$", line)
        if m:
            shown[m.group(1)] = m.group(2)
    return shown


class Listing(Case):
    def archive(self, entries, options=None):
        """setup.exe from a Python-made archive of {name: bytes}, options text as sfx.ini."""
        path = self.dir / "in.zip"
        with zipfile.ZipFile(path, "w") as z:
            if options is not None:
                z.writestr("sfx.ini", options)
            for name, data in entries.items():
                z.writestr(name, data)
        return self.build(path)

    def test_skip_reasons(self):
        names = ["Setup.EXE", "readme.txt", "docs/SFX.INI", "../up.txt", "docs/../../up2.txt",
                 "/abs.txt", "C:/drive.txt", "con.txt", "trailing./x.txt"]
        setup = self.archive({n: b"x" for n in names}, "[Options]\nRun=setup.exe\n")
        shown = entries_shown(run("list", setup).stdout)
        out_of_folder = "leads out of the destination folder"
        self.assertEqual(shown, {
            "sfx.ini": "the options file",
            "Setup.EXE": None, "readme.txt": None, "docs\\SFX.INI": None,
            "..\\up.txt": out_of_folder, "docs\\..\\..\\up2.txt": out_of_folder,
            "\\abs.txt": out_of_folder, "C:\\drive.txt": out_of_folder,
            "con.txt": out_of_folder, "trailing.\\x.txt": out_of_folder,
        })
        dest = self.dir / "out"
        run("extract", setup, "-d", dest)
        self.assertEqual(sorted(read_tree(dest)), ["Setup.EXE", "docs/", "docs/SFX.INI", "readme.txt"])

    def test_selection_rule(self):
        entries = {"Setup.EXE": b"run me", "readme.txt": b"r", "sub/setup.exe": b"s"}
        setup = self.archive(entries, "[Options]\nExtractAll=0\nRun=setup.exe\n")
        shown = entries_shown(run("list", setup).stdout)
        self.assertIsNone(shown["Setup.EXE"])
        self.assertEqual(shown["readme.txt"], "not the Run entry (ExtractAll=0)")
        self.assertEqual(shown["sub\\setup.exe"], "not the Run entry (ExtractAll=0)")
        dest = self.dir / "out"
        run("extract", setup, "-d", dest)
        self.assertEqual(read_tree(dest), {"Setup.EXE": b"run me"})

    def test_option_values_the_stub_will_see(self):
        cases = [
            (None, {"Title": ("ZIP self-extractor", "built-in: no sfx.ini"),
                    "DoneBox": ("", "built-in: no sfx.ini"), "OK": ("", "built-in: no sfx.ini")}),
            ("[Options]\n", {"Title": ("", "missing: default"), "DoneBox": ("0", "missing: default"),
                             "ExtractAll": ("1", "missing: default"), "OK": ("OK", "missing: default")}),
            ("[options]\ntitle = " + "t" * 120 + "\nOK=TwelveChars!\n",
             {"Title": ("t" * 99, "cut from 120 to 99 characters"),
              "OK": ("TwelveCha", "cut from 12 to 9 characters")}),
            ("[Options]\nSilent=yes\nAskOverwrite=1\nDoneBox=1\n",
             {"AskOverwrite": ("0", 'Silent rule: was "1"'), "DoneBox": ("0", 'Silent rule: was "1"'),
              "Silent": ("yes", "")}),
            ("[Options]\nSilent=\nAskOverwrite=1\n", {"AskOverwrite": ("1", ""), "Silent": ("", "")}),
            ("[Other]\nCaption=x\n[Options]\nCaption=\"  spaced \"\n", {"Caption": ("  spaced ", "")}),
        ]
        for ini, expected in cases:
            with self.subTest(ini=ini):
                shown = options_shown(run("list", self.archive({"a.txt": b"a"}, ini)).stdout)
                self.assertEqual(len(shown), 16)
                for key, value in expected.items():
                    self.assertEqual(shown[key], value, key)

    def test_set_writes_what_the_stub_reads(self):
        src = self.dir / "src"
        write_tree(src, {"a.txt": b"a"})
        banner = self.dir / "logo.bmp"
        banner.write_bytes(b"BM fake picture")
        long_note = "n" * 450
        result = run("build", "-o", self.dir / "setup.exe", "--stub", self.stub, "--banner", banner,
                     "--set", "title=First", "--set", "Title= Second ", "--set", "Note=" + long_note,
                     src)
        self.assertIn("mksfx: warning: --set Note: value of 450 characters will be cut to 399",
                      result.stderr)
        listing = run("list", self.dir / "setup.exe").stdout
        shown = options_shown(listing)
        self.assertEqual(shown["Title"], (" Second ", ""))
        self.assertEqual(shown["Note"], ("n" * 399, "cut from 450 to 399 characters"))
        self.assertEqual(shown["Banner"], ("logo.bmp", ""))
        entries = list(entries_shown(listing))
        self.assertEqual(entries, ["sfx.ini", "logo.bmp", "a.txt"])


if __name__ == "__main__":
    unittest.main()
