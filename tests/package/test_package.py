"""scripts/package and what it writes: the Windows zip (mksfx.exe, every stub variant beside it,
the README and a licence for each bundled library), whose mksfx.exe builds a setup.exe under Wine
with a stub from beside it; the .deb's control fields and files, its copyright file, lintian
without errors, and its mksfx building a setup.exe with the stub it carries.

Environment: SFX_BUILD (the windows build folder) and SFX_WINE_RUN, as the e2e tests.
"""

import os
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
        cls.dist = cls.work / "dist"
        made = run(REPO / "scripts" / "package", cls.dist, check=False)
        if made.returncode != 0:
            raise AssertionError(f"scripts/package failed:\n{made.stdout}\n{made.stderr}")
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
        top = f"sfx-{self.version}-windows-x64/"
        with zipfile.ZipFile(self.zip) as archive:
            names = sorted(n for n in archive.namelist() if not n.endswith("/"))
            self.assertEqual(names, sorted([top + "mksfx.exe", top + "README.md"] + [top + s for s in STUBS] +
                                           [f"{top}licences/{name}.txt" for name in LICENCES]))
            self.assertEqual(archive.read(top + "mksfx.exe"), (sfxtest.BUILD / "tools" / "mksfx.exe").read_bytes())
            for stub in STUBS:
                self.assertEqual(archive.read(top + stub), (RELEASE / stub).read_bytes())
            self.assertIn(b"Copyright", archive.read(f"{top}licences/openssl.txt"))
            unpacked = self.work / "zip"
            shutil.rmtree(unpacked, ignore_errors=True)
            archive.extractall(unpacked)
        here = os.getcwd()
        os.chdir(self.work)
        try:
            built = sfxtest.wine(unpacked / top / "mksfx.exe", "build", "-o", "zip-setup.exe", "src")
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
        self.assertEqual(files, sorted(["./usr/bin/mksfx", "./usr/lib/sfx/mksfx", "./usr/share/doc/sfx/copyright",
                                        "./usr/share/doc/sfx/changelog.gz", "./usr/share/man/man1/mksfx.1.gz"] +
                                       [f"./usr/lib/sfx/{s}" for s in STUBS]))
        self.assertIn("./usr/bin/mksfx -> ../lib/sfx/mksfx", "\n".join(listing))
        self.assertTrue(all(line.split()[1] == "root/root" for line in listing))

    def test_deb_mksfx_builds_with_the_stub_it_carries(self):
        root = Path(tempfile.mkdtemp(dir=self.work))
        run("dpkg-deb", "-x", self.deb, root)
        copyright_text = (root / "usr/share/doc/sfx/copyright").read_text()
        for library in ["zlib", "bzip2", "libdeflate", "xz-utils", "zstd", "mingw-w64"]:
            self.assertIn(f"({library})", copyright_text)
        setup = self.work / "deb-setup.exe"
        built = run(root / "usr/bin/mksfx", "build", "-o", setup, self.src)
        self.assertEqual(built.stdout, "stub: sfx-deflate.exe (store, deflate)\n")
        stub = (root / "usr/lib/sfx/sfx-deflate.exe").read_bytes()
        self.assertEqual(stub_part(setup.read_bytes(), stub), stub)
        self.assertEqual(run(root / "usr/bin/mksfx", "test", setup).stdout,
                         f"{setup}: 3 entries, 0 bad; signature: none\n")

    def test_lintian_finds_no_error(self):
        checked = run("lintian", "--tag-display-limit", "0", self.deb, check=False)
        errors = [line for line in checked.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [], checked.stdout + checked.stderr)
        self.assertIn(checked.returncode, (0, 1), checked.stderr)


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.BUILD / "tools" / "mksfx.exe",))
