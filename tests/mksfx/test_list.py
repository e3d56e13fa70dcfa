"""mksfx list shows the entries and option values as the stub will see them."""

import ast
import os
import re
import subprocess
import sys
import time
import unittest
import warnings
import zipfile
from unittest import mock

from mksfx_support import Case, read_tree, run, write_tree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zipbuilder import Entry, build_zip, unicode_path_extra  # noqa: E402


def options_shown(listing):
    """{key: (value, note)} from the options part of a listing."""
    shown = {}
    for m in re.finditer(r'^  (\w+) +"(.*)"(?:  \((.*)\))?$', listing, re.M):
        shown[m.group(1)] = (m.group(2), m.group(3) or "")
    return shown


NAME_RULES = ["UTF-8 flag", "Unicode field", "UTF-8 bytes", "OEM code page", "as stored"]


def entries_shown(listing, column=None):
    """{name: "skipped: why", "changed: how", "nothing to write: why" or None} from the entries
    part of a listing; with column="time" or "rule", {name: its modification time ("-" for none)
    or the rule that named it} instead."""
    shown = {}
    for line in listing.splitlines():
        m = re.match(r"^ +\d+ +\d+ +\d+ +\S+ +\S+ +(?P<time>\S+ \S+|-) +(?P<rule>%s) +(?P<name>.*?)"
                     r"(?:  \[(?P<mark>(?:skipped|changed|nothing to write): .*)\])?$" % "|".join(NAME_RULES),
                     line)
        if m:
            shown[m.group("name")] = m.group(column or "mark")
    return shown


def columns_shown(part, line_pattern):
    """{head: text} of the two-column lines of part that line_pattern takes apart; a line it does
    not take continues the text before (a wrapped line)."""
    shown, head = {}, None
    for line in part.splitlines():
        m = re.match(line_pattern, line)
        if m:
            head = m.group(1)
            shown[head] = m.group(2)
        else:
            shown[head] += " " + line.strip()
    return shown


def switches_shown(listing):
    """{"/S": text, ...} from the command-line part of a listing."""
    part = listing.split("\nCommand line:\n", 1)[1].split("\n\n", 1)[0]
    return columns_shown(part, r"^  (\S.*?)  +(.*)$")


def switch_help():
    """The stub's text for /?, from the C string literals in its source."""
    source = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "rules",
                               "messages.h")).read()
    literals = source.split("M(kCommandLineHelp,", 1)[1].split(")\n", 1)[0]
    return "".join(ast.literal_eval(s) for s in re.findall(r'"(?:[^"\\]|\\.)*"', literals))


def settings_shown(listing):
    """{"Dialog": text, ...} from the part of a listing that says what the stub will do."""
    part = listing.split("\nWhat the stub will do:\n", 1)[1]
    return columns_shown(part, r"^  (\w+): +(.*)$")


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
        out_of_folder = "skipped: leads out of the destination folder"
        self.assertEqual(shown, {
            "sfx.ini": "skipped: the options file",
            "Setup.EXE": None, "readme.txt": None, "docs\\SFX.INI": None,
            "..\\up.txt": out_of_folder, "docs\\..\\..\\up2.txt": out_of_folder,
            "\\abs.txt": out_of_folder, "C:\\drive.txt": out_of_folder,
            "con.txt": "skipped: a device name in Windows",
            "trailing.\\x.txt": "skipped: Windows would drop its final dot or blank",
        })
        dest = self.dir / "out"
        run("extract", setup, "-d", dest)
        self.assertEqual(sorted(read_tree(dest)), ["Setup.EXE", "docs/", "docs/SFX.INI", "readme.txt"])

    def test_names_as_the_stub_writes_them(self):
        changed = "changed: invalid bytes shown as U+FFFD"
        leads_out = "skipped: leads out of the destination folder"

        def dos(name, flags=0):
            return Entry(name, b"x", made_by=0 << 8 | 20, flags=flags)

        def unix(name):
            return Entry(name, b"x", made_by=3 << 8 | 20)

        def dos_unicode_field(stored, name):
            return Entry(stored, b"x", made_by=0 << 8 | 20, extra=unicode_path_extra(stored, name.encode()))

        flag, field, utf8, oem, stored = NAME_RULES
        cases = [
            (dos(b"caf\x82.txt"), "café.txt", None, oem),
            (dos(b"\xc9\xcd\xbb plain.txt"), "╔═╗ plain.txt", None, oem),  # C9 CD: no UTF-8
            (dos(b"plain.txt"), "plain.txt", None, oem),
            # UTF-8 without the flag, "made on MS-DOS", as minizip and macOS's Finder write it
            (dos("中文/naïve.txt".encode()), "中文\\naïve.txt", None, utf8),
            (dos_unicode_field(b"caf\x82 field.txt", "unicode-é.txt"), "unicode-é.txt", None, field),
            (dos("日本/中文.txt".encode(), flags=0x800), "日本\\中文.txt", None, flag),
            (unix("Ελλάδα/Привет.txt".encode()), "Ελλάδα\\Привет.txt", None, utf8),
            (unix("emoji😀 e\u0301.txt".encode()), "emoji😀 e\u0301.txt", None, utf8),
            (unix(b"bad\xff.txt"), "bad\ufffd.txt", changed, stored),
            (dos(b"dir/over\xc0\xaf.txt", flags=0x800), "dir\\over\ufffd\ufffd.txt", changed, flag),
            (unix(b"../bad\xff.txt"), "..\\bad\ufffd.txt", leads_out, stored),
            (dos("COM¹.txt".encode(), flags=0x800), "COM¹.txt", "skipped: a device name in Windows", flag),
            # "." parts dropped, as the stub drops them; "./" is the destination itself
            (unix(b"./top.txt"), "top.txt", "changed: stored as .\\top.txt", stored),
            (unix(b"dir/././inner.txt"), "dir\\inner.txt", "changed: stored as dir\\.\\.\\inner.txt", stored),
            (unix(b"./"), ".\\", "nothing to write: the destination folder itself", stored),
            (unix(b"./../out.txt"), ".\\..\\out.txt", leads_out, stored),
        ]
        path = self.dir / "in.zip"
        path.write_bytes(build_zip([case[0] for case in cases]))
        listing = run("list", self.build(path)).stdout
        self.assertEqual(entries_shown(listing), {name: mark for _, name, mark, _ in cases})
        self.assertEqual(entries_shown(listing, "rule"), {name: rule for _, name, _, rule in cases})

    def test_dot_names_extracted_as_the_stub_writes_them(self):
        files = {"top.txt": b"top", "docs/inner.txt": b"inner", "sfx.ini": b"[Options]\nTitle=Dotted\n"}
        write_tree(self.dir / "src", files)
        archive = self.dir / "in.zip"
        subprocess.run(["bsdtar", "-cf", archive, "--format", "zip", "-C", self.dir / "src", "."], check=True)
        listing = run("list", archive).stdout
        # ./sfx.ini is the options file.
        self.assertEqual(options_shown(listing)["Title"], ("Dotted", ""))
        shown = entries_shown(listing)
        self.assertEqual(shown, {".\\": "nothing to write: the destination folder itself",
                                 ".\\sfx.ini": "skipped: the options file",
                                 "top.txt": "changed: stored as .\\top.txt",
                                 "docs\\": "changed: stored as .\\docs\\",
                                 "docs\\inner.txt": "changed: stored as .\\docs\\inner.txt"})
        dest = self.dir / "out"
        run("extract", archive, "-d", dest)
        self.assertEqual(read_tree(dest), {"top.txt": b"top", "docs/": None, "docs/inner.txt": b"inner"})

    def test_times_the_stub_will_set(self):
        # Archived in Japan's time zone and listed in New York's winter: the exact fields (zip's
        # extended timestamp, 7-Zip's NTFS times) give the UTC time, shown in local time, 1975 too
        # (before MS-DOS times begin); an entry with the MS-DOS field alone shows it as it is.
        times = {"1975.txt": 171000000, "2021.txt": 1614834368}
        src = self.dir / "src"
        write_tree(src, {name: name.encode() for name in times})
        for name, seconds in times.items():
            os.utime(src / name, (seconds, seconds))
        japan = dict(os.environ, TZ="JST-9")
        commands = {"zip": ["zip", "-q", self.dir / "zip.zip", *times],
                    "7zz": ["7zz", "a", "-tzip", "-bso0", "-bsp0", "-mtc=on", self.dir / "7zz.zip", *times]}
        for command in commands.values():
            subprocess.run(command, cwd=src, env=japan, check=True)
        # A date of 0 (Go's zip.Create given no time), or with its month or day 0, is none.
        no_dates = {"zero.txt": (1980, 0, 0, 0, 0, 0), "month0.txt": (2010, 0, 14, 12, 30, 20),
                    "day0.txt": (2010, 3, 0, 12, 30, 20)}
        with zipfile.ZipFile(self.dir / "dos.zip", "w") as z:
            for name, date_time in {"dos.txt": (2010, 3, 14, 12, 30, 20), **no_dates}.items():
                z.writestr(zipfile.ZipInfo(name, date_time), b"dos")
        new_york = {name: time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(seconds - 5 * 3600))
                    for name, seconds in times.items()}
        with mock.patch.dict(os.environ, TZ="EST5"):
            for tool in commands:
                with self.subTest(tool=tool):
                    self.assertEqual(entries_shown(run("list", self.dir / f"{tool}.zip").stdout, "time"), new_york)
            self.assertEqual(entries_shown(run("list", self.dir / "dos.zip").stdout, "time"),
                             {"dos.txt": "2010-03-14 12:30:20", **{name: "-" for name in no_dates}})
        # extract, as the stub, leaves those files at the time they were written.
        before = time.time() - 2
        run("extract", self.dir / "dos.zip", "-d", self.dir / "out")
        self.assertEqual(os.stat(self.dir / "out" / "dos.txt").st_mtime,
                         time.mktime((2010, 3, 14, 12, 30, 20, 0, 0, -1)))
        for name in no_dates:
            self.assertGreaterEqual(os.stat(self.dir / "out" / name).st_mtime, before, name)

    def test_selection_rule(self):
        entries = {"Setup.EXE": b"run me", "readme.txt": b"r", "sub/setup.exe": b"s"}
        setup = self.archive(entries, "[Options]\nExtractAll=0\nRun=setup.exe\n")
        shown = entries_shown(run("list", setup).stdout)
        self.assertIsNone(shown["Setup.EXE"])
        self.assertEqual(shown["readme.txt"], "skipped: not the Run entry (ExtractAll=0)")
        self.assertEqual(shown["sub\\setup.exe"], "skipped: not the Run entry (ExtractAll=0)")
        dest = self.dir / "out"
        run("extract", setup, "-d", dest)
        self.assertEqual(read_tree(dest), {"Setup.EXE": b"run me"})

        # UTF-8 names and values, ASCII letters compared in any case
        setup = self.archive({"中文.EXE": b"run me", "readme.txt": b"r"},
                             "\ufeff[Options]\nExtractAll=0\nRun=中文.exe\n")
        shown = entries_shown(run("list", setup).stdout)
        self.assertIsNone(shown["中文.EXE"])
        self.assertEqual(shown["readme.txt"], "skipped: not the Run entry (ExtractAll=0)")

    def test_option_values_the_stub_will_see(self):
        not_utf8 = "sfx.ini is not UTF-8: the stub reads it in the ANSI code page"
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
            # UTF-8, with a byte-order mark: cut in UTF-16 units, never inside a character
            ("\ufeff[Options]\nTitle=Ελλάδα\nOK=" + "😀" * 5 + "\nCancel=中文中文中文中文中文\n",
             {"Title": ("Ελλάδα", ""), "OK": ("😀" * 4, "cut from 10 to 8 characters"),
              "Cancel": ("中文中文中文中文中", "cut from 10 to 9 characters")}),
            # code page 1252: what the ANSI code page makes of it is not known here
            (b"[Options]\nTitle=Caf\xe9\nCaption=plain\n",
             {"Title": ("Caf\ufffd", not_utf8), "Caption": ("plain", "")}),
        ]
        for ini, expected in cases:
            with self.subTest(ini=ini):
                shown = options_shown(run("list", self.archive({"a.txt": b"a"}, ini)).stdout)
                self.assertEqual(len(shown), 19)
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
                     "--set", "Caption=Ελλάδα 中文 😀", src)
        self.assertIn("mksfx: warning: --set Note: the stub will cut the value from 450 to 399 "
                      "characters", result.stderr)
        listing = run("list", self.dir / "setup.exe").stdout
        shown = options_shown(listing)
        self.assertEqual(shown["Title"], (" Second ", ""))
        self.assertEqual(shown["Note"], ("n" * 399, "cut from 450 to 399 characters"))
        self.assertEqual(shown["Banner"], ("logo.bmp", ""))
        self.assertEqual(shown["Caption"], ("Ελλάδα 中文 😀", ""))
        with zipfile.ZipFile(self.dir / "setup.exe") as z:
            self.assertTrue(z.read("sfx.ini").startswith(b"\xef\xbb\xbf[Options]\r\n"))
        entries = list(entries_shown(listing))
        self.assertEqual(entries, ["sfx.ini", "logo.bmp", "a.txt"])

    def test_what_the_stub_will_do(self):
        waited = ('"install.exe" is waited for and its exit code is the self-extractor\'s (9009 when '
                  'it cannot be started)')
        handed = '"install.exe" is handed to the shell after the extraction, not waited for'
        temporary = ("none: the files go to a new folder of the run's own in the temporary folder, "
                     "no destination is asked for")
        removed = ("the folder is removed with everything in it when the run ends (after Run, and "
                   "also after a failed or cancelled extraction)")
        asks, replaces = "asks before replacing a file", "replaces files without asking"
        count, quiet = '"N files extracted!" at the end', "no final message"
        at_ok, at_once = "shown; the extraction starts at OK", "none: the files go into DefaultDir at once"
        all_entries = "all but those marked skipped"
        cases = [
            # sfx.ini (None: none at all), then Dialog, Overwrite, Count, Entries, Run, Cleanup
            (None, at_ok, replaces, count, all_entries, "nothing", "none"),
            ("Run=install.exe\n", at_ok, replaces, quiet, all_entries, handed, "none"),
            ("Run=install.exe\nWait=1\n", at_ok, replaces, quiet, all_entries, waited, "none"),
            ("Run=install.exe\nWait=yes\n", at_ok, replaces, quiet, all_entries, handed, "none"),
            ("Run=install.exe\nCleanup=1\n", temporary, replaces, quiet, all_entries, waited, removed),
            ("Run=install.exe\nCleanup=0\nWait=0\n", at_ok, replaces, quiet, all_entries, handed, "none"),
            ("PromptDir=0\nAskOverwrite=1\nDoneBox=1\n", "shown, extracting into DefaultDir at once",
             asks, count, all_entries, "nothing", "none"),
            ("Silent=\nAskOverwrite=1\nDoneBox=1\n", at_once, asks, count, all_entries, "nothing", "none"),
            ("Silent=1\nAskOverwrite=1\nDoneBox=1\n", at_once, replaces, quiet, all_entries, "nothing",
             "none"),
            ("ExtractAll=0\nRun=install.exe\n", at_ok, replaces, quiet,
             'only the entry named by Run ("install.exe")', handed, "none"),
            ("Run=install.exe\nRunParameters=/i app.msi /qn\nWait=1\n", at_ok, replaces, quiet, all_entries,
             waited.replace('"install.exe"', '"install.exe" with "/i app.msi /qn"'), "none"),
        ]
        heads = ["Dialog", "Overwrite", "Count", "Entries", "Run", "Cleanup"]
        # None of them names a language or a licence (test_languages.py lists those).
        own_language = ("the user's Windows display language when the file carries it (or its base "
                        "language), else English")
        for ini, *expected in cases:
            with self.subTest(ini=ini):
                options = None if ini is None else "[Options]\n" + ini
                listing = run("list", self.archive({"install.exe": b"MZ"}, options)).stdout
                self.assertEqual(len(options_shown(listing)), 19)
                self.assertEqual(settings_shown(listing),
                                 dict(zip(heads, expected), Language=own_language, Licence="none"))

    def test_the_switches_it_answers_to(self):
        older = run("list", self.archive({"a.txt": b"a"})).stdout
        self.assertEqual(switches_shown(older), {
            "Switches:": "none: the stub is older than the switches; the whole command line is the password"})

        # A stub from before /LOG= holds the help less its line.
        help = switch_help()
        before_log = re.sub(r"\n/LOG=[^\n]*", "", help)
        log = ('what the run does, appended to file in UTF-8, "quoted" when it holds a blank (%NAME% '
               'expanded); exit code 9 when it cannot be opened')
        cases = [
            (help, {"a.txt": b"a"}, None, "the password; no entry is encrypted",
             "the destination in place of DefaultDir, the rest of the line (%NAME% expanded)", "the password"),
            (before_log, {"a.txt": b"a", "b.txt": b"b"}, "[Options]\nCleanup=1\nDefaultDir=param\n",
             "the password of the 2 encrypted entries",
             "not used: Cleanup extracts into a folder of the run's own",
             "the password, and the destination (DefaultDir is PARAM)"),
        ]
        self.assertNotEqual(before_log, help)
        for stub_help, entries, options, password, destination, other in cases:
            with self.subTest(options=options):
                self.stub.write_bytes(b"STUB" + stub_help.encode() + b"\0rest")
                source = self.dir / "src"
                write_tree(source, entries)
                path = self.dir / "in.zip"
                path.unlink(missing_ok=True)
                if options:
                    (source / "sfx.ini").write_text(options)
                    subprocess.run(["zip", "-q", "-j", path, source / "sfx.ini"], check=True)
                    subprocess.run(["zip", "-q", "-j", "-P", "pw", path, *(source / n for n in entries)],
                                   check=True)
                else:
                    subprocess.run(["zip", "-q", "-j", path, *(source / n for n in entries)], check=True)
                shown = switches_shown(run("list", self.build(path)).stdout)
                self.assertEqual(shown, {
                    "/S": "unattended: no window, no question, files replaced; an error ends the run "
                          "with its exit code",
                    "/D=folder": destination,
                    "/P=password": password + ', "quoted" when it holds a blank',
                    **({"/LOG=file": log} if stub_help == help else {}),
                    "/? or /help": "the switches and the exit codes",
                    "other text": other + ", as a whole"})

    def test_only_the_exact_name_is_the_options_file(self):
        # The stub reads the first entry named exactly sfx.ini; SFX.INI it only skips. Each
        # entry's Title is its place in the archive.
        cases = [(["SFX.INI"], None), (["SFX.INI", "sfx.ini"], "1"), (["sfx.ini", "x.txt", "sfx.ini"], "0")]
        for names, title in cases:
            with self.subTest(names=names):
                path = self.dir / "in.zip"
                with zipfile.ZipFile(path, "w") as z, warnings.catch_warnings():
                    warnings.simplefilter("ignore")  # the duplicate name
                    for i, name in enumerate(names):
                        z.writestr(name, f"[Options]\nTitle={i}\n")
                    z.writestr("a.txt", b"a")
                listing = run("list", self.build(path)).stdout
                shown = options_shown(listing)
                if title is None:
                    self.assertIn("Options the stub will use (no sfx.ini: built-in values)", listing)
                    self.assertEqual(shown["Title"], ("ZIP self-extractor", "built-in: no sfx.ini"))
                else:
                    self.assertIn("Options the stub will use (from sfx.ini)", listing)
                    self.assertEqual(shown["Title"], (title, ""))
                skipped = [line for line in listing.splitlines()
                           if line.endswith("  [skipped: the options file]")]
                self.assertEqual(len(skipped), sum(n.lower() == "sfx.ini" for n in names), listing)
                self.assertIsNone(entries_shown(listing)["a.txt"])

if __name__ == "__main__":
    unittest.main()
