"""What scripts/package writes: the Windows zip (mksfx.exe, every stub variant beside it,
the README and a licence for each bundled library, all at its root), whose mksfx.exe, run in the
folder it was unpacked into, builds a setup.exe under Wine with a stub from beside it; the .deb's
control fields and files, its copyright file, the README and docs/ it installs, its manual page
as man renders it, lintian without errors, and its mksfx building a setup.exe with the stub it
carries.

Environment: SFX_BUILD (the windows build folder) and SFX_WINE_RUN, as the e2e tests, and
SFX_PACKAGE_DIST, the folder scripts/package wrote into (ctest's fixture package_dist).
"""

import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "e2e"))
import sfxtest  # noqa: E402

RELEASE = REPO / "build" / "release"
STUBS = ["sfx-deflate.exe", "sfx-lzma.exe", "sfx.exe"]
# The CMake package, tests/package/test_cmake.py's subject.
CMAKE_PACKAGE = ["sfx-config.cmake", "sfx-config-version.cmake", "sfx-cpack.cmake", "sfx-keywords.cmake"]
LICENCES = ["bzip2", "gcc-runtime", "libdeflate", "libzip", "mingw-w64", "openssl", "xz-utils",
            "zlib", "zstd"]


def stub_part(setup, stub):
    """The stub's bytes at the front of setup, with the PE checksum, which mksfx sets for the whole
    file, taken from the stub."""
    at = int.from_bytes(stub[0x3C:0x40], "little") + 24 + 64
    front = setup[:len(stub)]
    return front[:at] + stub[at:at + 4] + front[at + 4:]


def run(*args, cwd=None, check=True):
    return subprocess.run([str(a) for a in args], cwd=cwd, check=check, capture_output=True, text=True)


class Packages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = sfxtest.scratch("package")
        cls.dist = Path(os.environ["SFX_PACKAGE_DIST"])
        cls.version = run(REPO / "build" / "bench" / "tools" / "mksfx", "--version").stdout.split()[1]
        cls.zip = cls.dist / f"sfx-{cls.version}-windows-x64.zip"
        cls.deb = cls.dist / f"sfx_{cls.version}_amd64.deb"
        cls.src = cls.work / "src"
        sfxtest.write_tree(cls.src, {"a.txt": b"alpha" * 100, "sub/": None, "sub/b.txt": b"bravo"})

    def test_the_version_is_the_projects(self):
        cmake = (REPO / "CMakeLists.txt").read_text()
        self.assertIn(f"project(sfx VERSION {self.version} ", cmake)
        self.assertEqual(sorted(p.name for p in self.dist.iterdir()), sorted([self.zip.name, self.deb.name]))

    def test_windows_zip(self):
        with zipfile.ZipFile(self.zip) as archive:
            names = sorted(n for n in archive.namelist() if not n.endswith("/"))
            # At the root: unpacked into a folder, mksfx.exe lies in that folder itself.
            self.assertEqual(names, sorted(["mksfx.exe", "README.md"] + STUBS +
                                           [f"licences/{name}.txt" for name in LICENCES] +
                                           [f"cmake/{name}" for name in CMAKE_PACKAGE]))
            self.assertEqual(archive.read("mksfx.exe"), (sfxtest.BUILD / "tools" / "mksfx.exe").read_bytes())
            self.assertEqual(archive.read("README.md"), (REPO / "README.md").read_bytes())
            for stub in STUBS:
                self.assertEqual(archive.read(stub), (RELEASE / stub).read_bytes())
            self.assertIn(b"Copyright", archive.read("licences/openssl.txt"))
            unpacked = self.work / "zip"
            shutil.rmtree(unpacked, ignore_errors=True)
            archive.extractall(unpacked)
        # As the README says: mksfx.exe run from a command prompt in that folder.
        here = os.getcwd()
        os.chdir(unpacked)
        try:
            # Without string tables, so that the stub goes in as the package has it.
            built = sfxtest.wine("mksfx.exe", "build", "-o", sfxtest.wine_path(self.work / "zip-setup.exe"),
                                 "--languages", "none", sfxtest.wine_path(self.src))
        finally:
            os.chdir(here)
        self.assertEqual((built.returncode, built.stdout), (0, "stub: sfx-deflate.exe (store, deflate)\n"),
                         built.stderr)
        stub = (RELEASE / "sfx-deflate.exe").read_bytes()
        self.assertEqual(stub_part((self.work / "zip-setup.exe").read_bytes(), stub), stub)

    def test_deb_fields_and_files(self):
        fields = {}
        for line in run("dpkg-deb", "-f", self.deb).stdout.splitlines():
            if not line.startswith(" "):
                key, _, value = line.partition(": ")
                fields[key] = value
        self.assertEqual((fields["Package"], fields["Version"], fields["Architecture"]),
                         ("sfx", self.version, "amd64"))
        # What the binary links, each through its package.
        depends = [d.split()[0] for d in fields["Depends"].split(", ")]
        for package in ["libc6", "libssl3", "libbz2-1.0", "zlib1g", "liblzma5", "libzstd1", "libdeflate0"]:
            self.assertIn(package, depends)
        listing = run("dpkg-deb", "-c", self.deb).stdout.splitlines()
        files = sorted(line.split()[5] for line in listing if not line.startswith("d"))
        # docs/ as the tree has it but the manual page's source, texts compressed.
        docs = [f"./usr/share/doc/sfx/docs/{p.relative_to(REPO / 'docs')}" + (".gz" if p.suffix == ".md" else "")
                for p in (REPO / "docs").rglob("*") if p.is_file() and p.name != "mksfx.1"]
        self.assertIn("./usr/share/doc/sfx/docs/performance.svg", docs)
        self.assertEqual(files, sorted(["./usr/bin/mksfx", "./usr/lib/sfx/mksfx", "./usr/share/doc/sfx/copyright",
                                        "./usr/share/doc/sfx/changelog.gz", "./usr/share/doc/sfx/README.md.gz",
                                        "./usr/share/man/man1/mksfx.1.gz"] + docs +
                                       [f"./usr/lib/sfx/{s}" for s in STUBS] +
                                       [f"./usr/lib/cmake/sfx/{name}" for name in CMAKE_PACKAGE]))
        self.assertIn("./usr/bin/mksfx -> ../lib/sfx/mksfx", "\n".join(listing))
        self.assertTrue(all(line.split()[1] == "root/root" for line in listing))

    def test_deb_mksfx_builds_with_the_stub_it_carries(self):
        root = Path(tempfile.mkdtemp(dir=self.work))
        run("dpkg-deb", "-x", self.deb, root)
        copyright_text = (root / "usr/share/doc/sfx/copyright").read_text()
        for library in ["zlib", "bzip2", "libdeflate", "xz-utils", "zstd", "mingw-w64"]:
            self.assertIn(f"({library})", copyright_text)
        setup = self.work / "deb-setup.exe"
        # Without string tables, so that the stub goes in as the package has it.
        built = run(root / "usr/bin/mksfx", "build", "-o", setup, "--languages", "none", self.src)
        self.assertEqual(built.stdout, "stub: sfx-deflate.exe (store, deflate)\n")
        stub = (root / "usr/lib/sfx/sfx-deflate.exe").read_bytes()
        self.assertEqual(stub_part(setup.read_bytes(), stub), stub)
        self.assertEqual(run(root / "usr/bin/mksfx", "test", setup).stdout,
                         f"{setup}: 3 entries, 0 bad; signature: none\n")

    def test_deb_docs_and_manual_page(self):
        root = Path(tempfile.mkdtemp(dir=self.work))
        run("dpkg-deb", "-x", self.deb, root)
        doc = root / "usr/share/doc/sfx"
        self.assertEqual(gzip.decompress((doc / "README.md.gz").read_bytes()), (REPO / "README.md").read_bytes())
        self.assertEqual(gzip.decompress((doc / "docs/performance.md.gz").read_bytes()),
                         (REPO / "docs/performance.md").read_bytes())

        page = root / "usr/share/man/man1/mksfx.1.gz"
        shown = subprocess.run(["man", "--warnings", "-l", str(page)], capture_output=True, text=True,
                               env=dict(os.environ, MANWIDTH="100", LC_ALL="C.UTF-8"))
        self.assertEqual((shown.returncode, shown.stderr), (0, ""))
        text = shown.stdout
        sections = re.findall(r"^([A-Z][A-Z' -]+)$", text, re.M)
        self.assertEqual(sections, ["NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS", "OPTIONS FILE",
                                    "THE SELF-EXTRACTOR'S SWITCHES", "EXIT STATUS", "ENVIRONMENT", "FILES",
                                    "EXAMPLES", "SEE ALSO"])
        header, footer = text.splitlines()[0], text.rstrip().splitlines()[-1]
        self.assertRegex(header, r"^MKSFX\(1\) +User Commands +MKSFX\(1\)$")
        self.assertRegex(footer, rf"^sfx {re.escape(self.version)} +20\d\d-\d\d-\d\d +MKSFX\(1\)$")

        def section(name):
            return text.split(f"\n{name}\n", 1)[1].split("\n\n", 1)[0] if name == "NAME" else \
                re.split(r"\n[A-Z][A-Z' -]+\n", text.split(f"\n{name}\n", 1)[1], maxsplit=1)[0]

        self.assertIn("mksfx - build, list, test and extract self-extracting ZIP archives", section("NAME"))
        for command in ("build -o OUTPUT", "list ARCHIVE", "test ARCHIVE", "extract ARCHIVE -d DIR"):
            self.assertIn(f"mksfx {command}", section("SYNOPSIS"))
        # Every option and option-file key that --help names, described on the page.
        usage = run(root / "usr/bin/mksfx", "--help").stdout
        options = sorted(set(re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", usage)) - {"-1e", "-9e"})
        self.assertGreater(len(options), 15)
        for option in options:
            # On an item's line (indented 7), not only in a description (indented 14).
            self.assertRegex(section("OPTIONS"), rf"(?m)^ {{7}}(\S.*[ ,])?{option}(?![\w-])", option)
        keys = re.findall(r"^    ([A-Z]\w+) ", usage, re.M)
        for key in keys:
            self.assertRegex(section("OPTIONS FILE"), rf"(?m)^ +(\w+, )*{key}\b", key)
        for switch in ("/S", "/D=folder", "/P=password", "/LOG=file", "/?, /help"):
            self.assertRegex(section("THE SELF-EXTRACTOR'S SWITCHES"), rf"(?m)^ +{re.escape(switch)}\b")
        # The stub's exit codes, as its rules define them.
        rules = (REPO / "rules" / "stub_settings.h").read_text()
        codes = sorted(int(n) for n in re.findall(r"constexpr int k(?:Exit\w+|RunNotStarted) =\s*(\d+);", rules))
        stub_status = section("EXIT STATUS").split("the self-extractor\n", 1)[1]
        self.assertEqual(sorted(int(n) for n in re.findall(r"(?m)^ +(\d+) ", stub_status)), codes)
        self.assertIn("start /wait setup.exe /S", section("EXAMPLES"))

    def test_lintian_finds_no_error(self):
        checked = run("lintian", "--tag-display-limit", "0", self.deb, check=False)
        errors = [line for line in checked.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [], checked.stdout + checked.stderr)
        self.assertIn(checked.returncode, (0, 1), checked.stderr)


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.BUILD / "tools" / "mksfx.exe",))
