"""The CMake package that both packages carry, in a project made here: a hello program cross-built
with MinGW-w64 by the README's toolchain file, a data file, a folder, install() rules in two
components. sfx_add_setup() and `cpack -G External` each make a setup.exe that `mksfx test`
passes, that carries the options given, and that, run under Wine with /S /D=, writes the install
tree byte for byte and starts the program with its parameters; sfx_add_setup's is made anew when
an input or an option changes, and only then. The package is found from the .deb's files
(unpacked, CMAKE_PREFIX_PATH at their usr/, built with Ninja and the .deb's mksfx) and from the
Windows zip's folder (built with make, its mksfx.exe under Wine as the project's
CMAKE_CROSSCOMPILING_EMULATOR); what stops a configuration says why.

Environment: SFX_BUILD, SFX_WINE_RUN (as the e2e tests) and SFX_PACKAGE_DIST (scripts/package's
folder, ctest's fixture package_dist).
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import time
import zlib
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "e2e"))
import sfxtest  # noqa: E402

DIST = Path(os.environ.get("SFX_PACKAGE_DIST", sfxtest.BUILD / "tests" / "package" / "dist"))
# What hello.exe exits with: the setup.exe's own exit code under Wait=1.
HELLO_EXIT = 7

HELLO_C = rb"""#include <stdio.h>
#include <stdlib.h>

/* Writes its arguments, one a line, into the file that HELLO_LOG names. */
int main(int argc, char** argv)
{
    FILE* log = fopen(getenv("HELLO_LOG"), "w");
    if (!log)
        return 1;
    for (int i = 1; i < argc; ++i)
        fprintf(log, "%s\n", argv[i]);
    fclose(log);
    return 7;
}
"""

LICENCE = "Hello's licence: use it freely.\n".encode()

PROJECT = r"""cmake_minimum_required(VERSION 3.25)
project(hello VERSION 1.2.3 LANGUAGES C)
find_package(sfx 0.1 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
get_target_property(mksfx sfx::mksfx IMPORTED_LOCATION)
message(STATUS "sfx::mksfx is ${mksfx}")

add_executable(hello hello.c)
install(TARGETS hello RUNTIME DESTINATION bin COMPONENT runtime)
install(FILES data/notes.txt DESTINATION share/hello COMPONENT data)

set(HELLO_TITLE "Hello" CACHE STRING "the setup's title")
sfx_add_setup(hello-setup TARGETS hello FILES data/notes.txt DIRECTORIES extra
              TITLE "${HELLO_TITLE}" RUN hello.exe RUN_PARAMETERS "one two" SET Wait=1
              DEFAULT_DIR "%LOCALAPPDATA%\\Programs\\Hello World" ICON hello.png
              LANGUAGES de,ja LICENSE data/licence.txt)

set(CPACK_PACKAGE_NAME Hello)
set(CPACK_SFX_RUN bin/hello.exe)
set(CPACK_SFX_RUN_PARAMETERS "--from cpack")
set(CPACK_SFX_SET Wait=1)
set(CPACK_SFX_METHOD xz)
set(CPACK_SFX_ADMIN ON)
set(CPACK_SFX_DEFAULT_DIR "%ProgramFiles%\\Hello")
set(CPACK_SFX_VERSION "FileDescription=Hello setup")
set(CPACK_SFX_LANGUAGES none)
include(CPack)
"""


def png(width, height, rgb):
    """A PNG of one colour, as an icon mksfx takes."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def readme_toolchain():
    """The toolchain file of the README's "From a CMake project"."""
    text = (REPO / "README.md").read_text()
    section = text.split("\n## From a CMake project\n", 1)[1].split("\n## ", 1)[0]
    blocks = re.findall(r"```cmake\n(.*?)```", section, re.S)
    return next(block for block in blocks if "CMAKE_SYSTEM_NAME Windows" in block)


def newer_than(path):
    """Returns once a file written now is newer than path: file times step by the clock's tick,
    and a change in the tick of the build's output would look older to make and Ninja."""
    probe = path.with_name(path.name + ".probe")
    while True:
        probe.write_bytes(b"")
        if probe.stat().st_mtime_ns > path.stat().st_mtime_ns:
            probe.unlink()
            return
        time.sleep(0.01)


def run(*args, cwd=None):
    return subprocess.run([str(a) for a in args], cwd=cwd, capture_output=True, text=True, timeout=300)


class CMakePackage(sfxtest.Case):
    @classmethod
    def setUpClass(cls):
        cls.work = sfxtest.scratch("cmake")
        version = run(REPO / "build" / "bench" / "tools" / "mksfx", "--version").stdout.split()[1]
        cls.deb_root = cls.work / "deb"
        subprocess.run(["dpkg-deb", "-x", str(DIST / f"sfx_{version}_amd64.deb"), str(cls.deb_root)], check=True)
        cls.zip_root = cls.work / "zip"
        subprocess.run(["unzip", "-q", str(DIST / f"sfx-{version}-windows-x64.zip"), "-d", str(cls.zip_root)],
                       check=True)
        # The .deb's mksfx reads every setup.exe back.
        cls.mksfx = cls.deb_root / "usr" / "bin" / "mksfx"
        cls.toolchain = cls.work / "mingw-w64.cmake"
        cls.toolchain.write_text(readme_toolchain())

    def project(self, name):
        source = self.work / name
        sfxtest.write_tree(source, {"CMakeLists.txt": PROJECT.encode(), "hello.c": HELLO_C,
                                    "hello.png": png(16, 16, (200, 40, 40)),
                                    "data/notes.txt": b"Notes on hello.\r\n",
                                    "data/licence.txt": LICENCE,
                                    "extra/doc/readme.txt": b"read me\n"})
        return source

    def configure(self, source, build, *options):
        made = run("cmake", "-S", source, "-B", build, f"-DCMAKE_TOOLCHAIN_FILE={self.toolchain}", *options)
        self.assertEqual(made.returncode, 0, made.stdout + made.stderr)
        return made.stdout

    def build(self, build):
        made = run("cmake", "--build", build)
        self.assertEqual(made.returncode, 0, made.stdout + made.stderr)
        return made.stdout

    def listing(self, setup):
        listed = run(self.mksfx, "list", setup)
        self.assertEqual(listed.returncode, 0, listed.stderr)
        return listed.stdout

    def assertInstalls(self, setup, expected, arguments):
        """setup passes mksfx test and, run with /S /D=, writes exactly expected and starts hello
        with arguments, waiting for it."""
        tested = run(self.mksfx, "test", setup)
        self.assertEqual((tested.returncode, tested.stderr), (0, ""), tested.stdout)
        self.assertRegex(tested.stdout, r": \d+ entries, 0 bad; signature: none\n$")
        dest = self.work / f"{setup.stem}-dest"
        log = self.work / f"{setup.stem}.log"
        shutil.rmtree(dest, ignore_errors=True)
        log.unlink(missing_ok=True)
        os.environ["HELLO_LOG"] = sfxtest.wine_path(log)
        ran = sfxtest.wine(setup, "/S", f"/D={sfxtest.wine_path(dest)}")
        self.assertEqual(ran.returncode, HELLO_EXIT, ran.stdout + ran.stderr)
        self.assertTree(dest, expected)
        self.assertEqual(log.read_text().splitlines(), arguments)

    def check_layout(self, name, configure_options, emulated):
        source = self.project(name)
        build = self.work / f"{name}-build"
        shutil.rmtree(build, ignore_errors=True)
        emulator = [f"-DCMAKE_CROSSCOMPILING_EMULATOR={sfxtest.WINE_RUN}"] if emulated else []
        said = self.configure(source, build, *configure_options, *emulator)
        program = self.zip_root / "mksfx.exe" if emulated else self.deb_root / "usr" / "bin" / "mksfx"
        self.assertIn(f"-- sfx::mksfx is {program}\n", said)
        self.build(build)

        # sfx_add_setup: the files at the root, the folder's contents, its options.
        setup = build / "hello-setup.exe"
        listed = self.listing(setup)
        self.assertIn("stub: sfx-deflate.exe (store, deflate)", listed)
        for line in ('Title        "Hello"', 'Run          "hello.exe"', 'RunParameters "one two"',
                     r'DefaultDir   "%LOCALAPPDATA%\Programs\Hello World"', "Icon:       1 image: 16x16 PNG",
                     "Languages:  en, de (Deutsch), ja (日本語)", 'License      "licence.txt"'):
            self.assertIn(line, listed)
        hello = (build / "hello.exe").read_bytes()
        files = {"hello.exe": hello, "notes.txt": b"Notes on hello.\r\n", "licence.txt": LICENCE, "doc/": None,
                 "doc/readme.txt": b"read me\n"}
        self.assertInstalls(setup, files, ["one", "two"])

        # Built again only when something it is made of changes.
        def changed(change):
            before = setup.stat().st_mtime_ns
            newer_than(setup)
            change()
            self.build(build)
            return setup.stat().st_mtime_ns != before
        self.assertFalse(changed(lambda: None))
        for what, change in [
                ("the program", lambda: (source / "hello.c").write_bytes(HELLO_C + b"/* built again */\n")),
                ("a file", lambda: (source / "data/notes.txt").write_bytes(b"New notes.\n")),
                ("a file in the folder", lambda: (source / "extra/doc/more.txt").write_bytes(b"more\n")),
                ("the icon", lambda: (source / "hello.png").write_bytes(png(32, 32, (0, 0, 200)))),
                ("an option", lambda: self.configure(source, build, "-DHELLO_TITLE=Hello again"))]:
            with self.subTest(what):
                self.assertTrue(changed(change))
        files.update({"hello.exe": (build / "hello.exe").read_bytes(), "notes.txt": b"New notes.\n",
                      "doc/more.txt": b"more\n"})
        extracted = self.work / f"{name}-extracted"
        shutil.rmtree(extracted, ignore_errors=True)
        self.assertEqual(run(self.mksfx, "extract", setup, "-d", extracted).returncode, 0)
        self.assertTree(extracted, files)
        listed = self.listing(setup)
        self.assertIn('Title        "Hello again"', listed)
        self.assertIn("Icon:       1 image: 32x32 PNG", listed)

        # cpack -G External: the install tree of both components, as cmake --install writes it.
        packed = run("cpack", "-G", "External", cwd=build)
        self.assertEqual(packed.returncode, 0, packed.stdout + packed.stderr)
        setup = build / "Hello-1.2.3-win64.exe"
        self.assertIn(f"CPack: - package: {setup} generated.", packed.stdout)
        listed = self.listing(setup)
        self.assertIn("stub: sfx-lzma.exe (", listed)
        self.assertRegex(listed, r" xz +none .* bin\\hello\.exe\n")
        for line in ('Title        "Hello 1.2.3"', 'Run          "bin/hello.exe"', 'RunParameters "--from cpack"',
                     r'DefaultDir   "%ProgramFiles%\Hello"', "Rights:     requireAdministrator",
                     "Version:    file 1.2.3.0, product 1.2.3.0", 'ProductName         "Hello"',
                     'ProductVersion      "1.2.3"', 'FileDescription     "Hello setup"', "Languages:  en\n"):
            self.assertIn(line, listed)
        installed = self.work / f"{name}-installed"
        shutil.rmtree(installed, ignore_errors=True)
        self.assertEqual(run("cmake", "--install", build, "--prefix", installed).returncode, 0)
        self.assertEqual(sorted(sfxtest.tree(installed)), ["bin/", "bin/hello.exe", "share/", "share/hello/",
                                                           "share/hello/notes.txt"])
        self.assertInstalls(setup, sfxtest.tree(installed), ["--from", "cpack"])

    def test_from_the_deb(self):
        self.check_layout("deb", ["-G", "Ninja", f"-DCMAKE_PREFIX_PATH={self.deb_root / 'usr'}"], emulated=False)

    def test_from_the_windows_zip(self):
        self.check_layout("zip", ["-G", "Unix Makefiles", f"-DCMAKE_PREFIX_PATH={self.zip_root}"], emulated=True)

    def test_what_stops_a_configuration(self):
        cases = [
            ("the zip's mksfx.exe without an emulator", self.zip_root,
             "find_package(sfx REQUIRED NO_CMAKE_FIND_ROOT_PATH)\nsfx_add_setup(s FILES a.txt)\n",
             "mksfx.exe is a Windows program: set CMAKE_CROSSCOMPILING_EMULATOR"),
            ("an unknown keyword", self.deb_root / "usr",
             "find_package(sfx REQUIRED NO_CMAKE_FIND_ROOT_PATH)\nsfx_add_setup(s TITEL x FILES a.txt)\n",
             "sfx_add_setup(s): unknown arguments: TITEL;x"),
            ("nothing to pack", self.deb_root / "usr",
             "find_package(sfx REQUIRED NO_CMAKE_FIND_ROOT_PATH)\nsfx_add_setup(s TITLE x)\n",
             "sfx_add_setup(s): nothing to pack"),
            ("a later version asked for", self.deb_root / "usr",
             "find_package(sfx 0.2 REQUIRED NO_CMAKE_FIND_ROOT_PATH)\n",
             'compatible with requested version "0.2"'),
        ]
        for what, prefix, lines, message in cases:
            with self.subTest(what):
                source = self.work / "stops"
                shutil.rmtree(source, ignore_errors=True)
                sfxtest.write_tree(source, {"a.txt": b"a", "CMakeLists.txt":
                                            b"cmake_minimum_required(VERSION 3.25)\nproject(stops NONE)\n" +
                                            lines.encode()})
                made = run("cmake", "-S", source, "-B", source / "build", f"-DCMAKE_PREFIX_PATH={prefix}",
                           f"-DCMAKE_TOOLCHAIN_FILE={self.toolchain}")
                self.assertNotEqual(made.returncode, 0, made.stdout)
                self.assertIn(message, " ".join(made.stderr.split()))


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.BUILD / "tools" / "mksfx.exe", sfxtest.WINE_RUN))
