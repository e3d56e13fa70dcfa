"""mksfx build --languages, Language= and --license on the shipped stubs: the string tables read
back by wrestool against the texts of rules/languages/, the checks' messages and exit status,
the licence entry, and what mksfx list says of both.

Environment: MKSFX and SFX_STUB (the shipped stub, its variants beside it); the script skips (77)
without the stub.
"""

import codecs
import re
import struct
import subprocess
import sys
import unittest
import zipfile

import branding_fixtures as bf
from mksfx_support import REPO, Case, run, tool, write_tree

RULES = REPO / "rules"
LITERALS = r'((?:"(?:[^"\\]|\\.)*"\s*)+)'


def c_text(literals):
    """The UTF-8 text of adjacent C string literals."""
    raw = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', literals))
    return codecs.escape_decode(raw.encode("utf-8"))[0].decode("utf-8")


def message_rows():
    """{message name: row} in the order of the table in rules/messages.h."""
    source = (RULES / "messages.h").read_text(encoding="utf-8")
    return {name: row for row, name in enumerate(re.findall(r"\bM\((k\w+),", source))}


def language_ids():
    """{tag: Windows language id} of kLanguageTags."""
    source = (RULES / "languages.h").read_text(encoding="utf-8")
    return {tag: int(number, 16) for tag, number in re.findall(r'\{"([\w-]+)", 0x([0-9A-Fa-f]{4})\}', source)}


def translations():
    """{tag: (name, {string number: text})} from each file of rules/languages/, in kLanguageTags'
    order."""
    rows = message_rows()
    found = {}
    for path in sorted((RULES / "languages").glob("*.cpp")):
        source = path.read_text(encoding="utf-8")
        tag, name = re.search(r'=\s*\{\s*"([\w-]+)",\s*"([^"]+)"', source).groups()
        strings = {rows[m]: c_text(t) for m, t in re.findall(r"\{\s*Message::(\w+),\s*" + LITERALS + r"\}", source)}
        strings.update({1000 + int(c): c_text(t) for c, t in re.findall(r"\{\s*(\d+),\s*" + LITERALS + r"\}", source)})
        found[tag] = (name, strings)
    order = list(language_ids())
    return dict(sorted(found.items(), key=lambda item: order.index(item[0])))


def string_tables(program):
    """{language id: {string number: text}} of every RT_STRING block, as wrestool finds them."""
    tables = {}
    for line in bf.tool_output("wrestool", "-l", program).decode().splitlines():
        m = re.match(r"--type=6 --name=(\d+) --language=(\d+) ", line)
        if not m:
            continue
        block, language = int(m.group(1)), int(m.group(2))
        data = bf.tool_output("wrestool", "-x", "--raw", "--type=6", f"--name={block}", f"--language={language}",
                              program)
        at = 0
        for i in range(16):
            (length,) = struct.unpack_from("<H", data, at)
            text = data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            at += 2 + 2 * length
            if length:
                tables.setdefault(language, {})[16 * (block - 1) + i] = text
        assert at == len(data), f"block {block} of {language}: {len(data) - at} bytes after its 16 strings"
    return tables


def settings_line(listing, head):
    """The text after "  Head:" in what the stub will do, its wrapped lines joined."""
    part = listing.split("\nWhat the stub will do:\n", 1)[1]
    m = re.search(rf"^  {head}: +(.*(?:\n {{14}}\S.*)*)", part, re.M)
    return " ".join(line.strip() for line in m.group(1).splitlines())


class Languages(Case):
    def setUp(self):
        super().setUp()
        self.src = self.dir / "src"
        write_tree(self.src, {"readme.txt": b"read me\r\n", "bin/tool.dat": b"\x01\x02" * 100})
        self.ids = language_ids()
        self.translations = translations()

    def build(self, *options, source=None, stub=None, output="setup.exe", check=True):
        out = self.dir / output
        result = run("build", "-o", out, "--stub", stub or bf.STUB, *options, source or self.src, check=check)
        return out if check else result

    def expected_tables(self, tags):
        return {self.ids[tag]: self.translations[tag][1] for tag in tags}

    def test_the_tables_hold_each_translation_under_its_language(self):
        self.assertGreaterEqual(len(self.translations), 15)
        every = list(self.translations)
        cases = [([], every), (["--languages", "all"], every), (["--languages", "none"], []),
                 (["--languages", "de,ja"], ["de", "ja"]), (["--languages=JA,En,de,ja"], ["de", "ja"]),
                 (["--languages", "zh-tw,PT-br"], ["zh-TW", "pt-BR"])]
        for options, tags in cases:
            with self.subTest(options=options):
                setup = self.build(*options)
                self.assertEqual(string_tables(setup), self.expected_tables(tags))
                self.assertEqual(run("test", setup).returncode, 0)
                self.assertEqual(zipfile.ZipFile(setup).namelist(), ["bin/", "bin/tool.dat", "readme.txt"])

    def test_a_stub_that_carries_tables_keeps_none_of_them(self):
        first = self.build("--languages", "de,ru", output="first.exe")
        start = int(re.search(r"archive at byte (\d+)", run("list", first).stdout).group(1))
        carrying = self.dir / "carrying.exe"
        carrying.write_bytes(first.read_bytes()[:start])
        self.assertEqual(string_tables(carrying), self.expected_tables(["de", "ru"]))
        self.assertEqual(string_tables(self.build("--languages", "fr", stub=carrying)), self.expected_tables(["fr"]))
        self.assertEqual(string_tables(self.build("--languages", "none", stub=carrying)), {})
        # With no table to write or drop the stub goes in as it is, but for the file's checksum.
        bare = self.build("--languages", "none", output="bare.exe").read_bytes()[:bf.STUB.stat().st_size]
        stub = bf.STUB.read_bytes()
        at = bf.pe_headers(stub)["checksum_at"]
        self.assertEqual(bare[:at] + bare[at + 4:], stub[:at] + stub[at + 4:])

    def test_every_variant_takes_every_language(self):
        for variant in sorted(bf.STUB.parent.glob("sfx*.exe")):
            with self.subTest(variant=variant.name):
                setup = self.build(stub=variant)
                self.assertEqual(string_tables(setup), self.expected_tables(self.translations))
                self.assertEqual(run("test", setup).returncode, 0)
                self.assertEqual(tool("7zz", "t", setup)[0], 0)

    def test_unknown_tags_and_languages_not_carried_are_refused(self):
        known = "en, " + ", ".join(self.translations)
        (self.dir / "ja.ini").write_text("[Options]\nLanguage=ja\n")
        cases = [
            (["--languages", "de,xx"], f'--languages de,xx: no language "xx"; expected all, none or some of '
                                       f"{known}, separated by commas"),
            (["--languages", "de,"], f'--languages de,: no language ""; expected all, none or some of '
                                     f"{known}, separated by commas"),
            (["--set", "Language=qq"], f"Language=qq: no such language; expected one of {known}"),
            (["--languages", "de", "--set", "Language=FR"],
             "Language=FR: the setup.exe would not carry it: add fr to --languages"),
            (["--languages", "none", "--options", self.dir / "ja.ini"],
             "Language=ja: the setup.exe would not carry it: add ja to --languages"),
        ]
        for options, message in cases:
            with self.subTest(options=options):
                result = self.build(*options, check=False)
                self.assertEqual((result.returncode, result.stderr), (1, f"mksfx: {message}\n"))
                self.assertFalse((self.dir / "setup.exe").exists())
        for options in (["--languages", "none", "--set", "Language=EN"], ["--languages", "de", "--set", "Language=De"],
                        ["--set", "Language=zh-cn"]):
            with self.subTest(options=options):
                self.build(*options)

    def test_an_archive_whose_sfx_ini_forces_a_language(self):
        archive = self.dir / "in.zip"
        with zipfile.ZipFile(archive, "w") as z:
            z.writestr("sfx.ini", "[Options]\nLanguage=uk\n")
            z.writestr("a.txt", "a")
        refused = self.build("--languages", "ru", source=archive, check=False)
        self.assertEqual((refused.returncode, refused.stderr),
                         (1, "mksfx: Language=uk: the setup.exe would not carry it: add uk to --languages\n"))
        listing = run("list", self.build("--languages", "ru,uk", source=archive)).stdout
        self.assertIn(f"  Languages:  en, ru ({self.translations['ru'][0]}), uk ({self.translations['uk'][0]})\n",
                      listing)
        self.assertEqual(settings_line(listing, "Language"), f"uk ({self.translations['uk'][0]}), forced by Language=")

    def test_list_names_the_languages_carried(self):
        own = ("the user's Windows display language when the file carries it (or its base language), "
               "else English")
        de, ja = (f"{tag} ({self.translations[tag][0]})" for tag in ("de", "ja"))
        cases = [(["--languages", "ja,de"], f"en, {de}, {ja}", own),
                 (["--languages", "none"], "en", own),
                 (["--languages", "none", "--set", "Language=en"], "en", "en, forced by Language="),
                 (["--languages", "ja", "--set", "Language=JA"], f"en, {ja}", f"{ja}, forced by Language=")]
        for options, carried, speaks in cases:
            with self.subTest(options=options):
                listing = run("list", self.build(*options)).stdout
                self.assertIn(f"\n  Languages:  {carried}\n", listing)
                self.assertEqual(settings_line(listing, "Language"), speaks)
        self.assertEqual(self.translations["ja"][0], "日本語")

    def test_help_and_page_name_the_option(self):
        help_text = run("build", "--help").stdout
        self.assertIn("--languages LIST", help_text)
        self.assertIn(", ".join(["en", *self.translations]), re.sub(r"\s+", " ", help_text))
        self.assertIn("--license FILE", help_text)
        page = (REPO / "docs" / "mksfx.1").read_text(encoding="utf-8")
        readme = (REPO / "README.md").read_text(encoding="utf-8")
        for text in (page.replace("\\-", "-"), readme):
            self.assertIn("--languages", text)
            self.assertIn("--license", text)


class License(Case):
    def setUp(self):
        super().setUp()
        self.src = self.dir / "src"
        write_tree(self.src, {"readme.txt": b"read me\r\n", "bin/tool.dat": b"\x01\x02" * 100})

    def build(self, *options, source=None, check=True):
        out = self.dir / "setup.exe"
        result = run("build", "-o", out, "--stub", bf.STUB, "--languages", "none", *options, source or self.src,
                     check=check)
        return out if check else result

    def test_a_licence_goes_to_the_root_unencrypted_and_is_named_by_license(self):
        text = "Lizenzvertrag\r\nÄnderungen vorbehalten. 許諾\r\n"
        cases = [("EULA.txt", text.encode("utf-8"), "UTF-8"), ("eula-bom.txt", b"\xEF\xBB\xBF" + text.encode("utf-8"),
                                                               "UTF-8"),
                 ("Lizenz.txt", b"\xFF\xFE" + text.encode("utf-16-le"), "UTF-16"),
                 ("full.txt", b"a" * (1024 * 1024), "UTF-8")]
        (self.dir / "pass.txt").write_text("secret\n")
        for name, data, encoding in cases:
            with self.subTest(name=name):
                (self.dir / name).write_bytes(data)
                setup = self.build("--license", self.dir / name, "--password-file", self.dir / "pass.txt")
                with zipfile.ZipFile(setup) as z:
                    self.assertEqual(z.namelist(), ["sfx.ini", name, "bin/", "bin/tool.dat", "readme.txt"])
                    self.assertEqual(z.read(name), data)
                    self.assertEqual(z.getinfo(name).flag_bits & 1, 0)
                    self.assertEqual(z.getinfo("readme.txt").flag_bits & 1, 1)
                    self.assertIn(f"License={name}", z.read("sfx.ini").decode("utf-8-sig").splitlines())
                listing = run("list", setup).stdout
                self.assertIn(f'  License      "{name}"\n', listing)
                self.assertEqual(settings_line(listing, "Licence"),
                                 f'"{name}" ({len(data)} bytes, {encoding}) is shown before anything is written: '
                                 f'"I accept" goes on, Cancel ends with 1; under /S it counts as accepted')

    def test_a_licence_that_is_no_text_or_too_large_is_refused(self):
        refusal = "not a licence text: expected UTF-8, or UTF-16 with its byte-order mark"
        cases = [("logo.png", b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", refusal),
                 ("latin1.txt", "Lizenz für alle".encode("latin-1"), refusal),
                 ("utf16-no-mark.txt", "licence".encode("utf-16-le"), refusal),
                 ("big.txt", b"a" * (1024 * 1024 + 1), "larger than the 1 MB of licence that the self-extractor shows")]
        for name, data, message in cases:
            with self.subTest(name=name):
                path = self.dir / name
                path.write_bytes(data)
                result = self.build("--license", path, check=False)
                self.assertEqual((result.returncode, result.stderr), (1, f"mksfx: {path}: {message}\n"))
                self.assertFalse((self.dir / "setup.exe").exists())
                # Named by --set among the inputs, the same file is checked as well.
                write_tree(self.dir / "with", {"readme.txt": b"r", name: data})
                result = self.build("--set", f"License={name}", source=self.dir / "with", check=False)
                self.assertEqual((result.returncode, result.stderr),
                                 (1, f"mksfx: {self.dir / 'with' / name}: {message}\n"))

    def test_the_licence_entry_must_be_there_and_alone(self):
        (self.dir / "LICENSE").write_text("mine\n")
        write_tree(self.dir / "clash", {"a.txt": b"a", "license": b"theirs\n"})
        archive = self.dir / "in.zip"
        with zipfile.ZipFile(archive, "w") as z:
            z.writestr("License", "old")
        cases = [
            (["--license", self.dir / "LICENSE"], self.dir / "clash",
             f"{self.dir / 'LICENSE'} and {self.dir / 'clash' / 'license'} would both be the entry license"),
            (["--license", self.dir / "LICENSE"], archive,
             f"{archive} already holds an entry License, which the licence {self.dir / 'LICENSE'} would replace"),
            (["--set", "License=eula.txt"], self.src,
             "License=eula.txt: no entry of the archive has this name (--license FILE adds one)"),
            (["--set", "License=bin/tool"], self.src,
             "License=bin/tool: no entry of the archive has this name (--license FILE adds one)"),
            (["--license", self.dir / "LICENSE", "--options", self.dir / "LICENSE"], self.src,
             "build: with --options, name the licence in the options file (License=) and put it in the folder"),
        ]
        for options, source, message in cases:
            with self.subTest(options=options, source=source):
                result = self.build(*options, source=source, check=False)
                self.assertEqual((result.returncode, result.stderr), (1, f"mksfx: {message}\n"))
        # The licence's own file among the inputs goes in once; one named by --set is found in any case.
        write_tree(self.dir / "own", {"a.txt": b"a"})
        (self.dir / "own" / "LICENSE").write_text("mine\n")
        with zipfile.ZipFile(self.build("--license", self.dir / "own" / "LICENSE", source=self.dir / "own")) as z:
            self.assertEqual(z.namelist(), ["sfx.ini", "LICENSE", "a.txt"])
        with zipfile.ZipFile(self.build("--set", "License=README.TXT")) as z:
            self.assertIn("License=README.TXT", z.read("sfx.ini").decode("utf-8-sig").splitlines())
        # An archive without that name takes the licence.
        new_archive = self.dir / "other.zip"
        with zipfile.ZipFile(new_archive, "w") as z:
            z.writestr("a.txt", "a")
        with zipfile.ZipFile(self.build("--license", self.dir / "LICENSE", source=new_archive)) as z:
            self.assertEqual(sorted(z.namelist()), ["LICENSE", "a.txt", "sfx.ini"])
            self.assertEqual(z.read("LICENSE"), b"mine\n")

    def test_list_says_when_the_licence_is_missing(self):
        archive = self.dir / "in.zip"
        with zipfile.ZipFile(archive, "w") as z:
            z.writestr("sfx.ini", "[Options]\nLicense=gone.txt\n")
            z.writestr("a.txt", "a")
        setup = self.dir / "joined.exe"
        setup.write_bytes(bf.STUB.read_bytes() + archive.read_bytes())
        self.assertEqual(settings_line(run("list", setup).stdout, "Licence"),
                         '"gone.txt" is no entry, or one past 1 MB or unreadable: the self-extractor ends with 7 '
                         "before writing anything (under /S it goes on without it)")
        refused = run("build", "-o", self.dir / "setup.exe", "--stub", bf.STUB, archive, check=False)
        self.assertEqual((refused.returncode, refused.stderr),
                         (1, "mksfx: License=gone.txt: no entry of the archive has this name (--license FILE adds "
                             "one)\n"))


if __name__ == "__main__":
    if not bf.STUB.exists():
        print(f"skipped: no stub at {bf.STUB} (build the release preset)")
        sys.exit(77)
    unittest.main()
