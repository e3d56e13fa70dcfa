"""mksfx's commands as people type them: several inputs and the output among them, password
files as editors and shells write them and a password typed at a prompt, the build-time checks
of the options, files that a method would make larger, the words of list, test and extract for
what they cannot read, and each command's --help."""

import os
import pty
import select
import subprocess
import unittest
import zipfile

import branding_fixtures as bf
from mksfx_support import MKSFX, Case, run, sample, write_tree

SECRET = "Secret"


def said(result):
    """stderr without the warning that the stand-in stub draws."""
    stderr = result if isinstance(result, str) else result.stderr
    return "".join(line for line in stderr.splitlines(True)
                   if not line.endswith("the stub does not look like a Windows program\n"))


def entries(setup):
    with zipfile.ZipFile(setup) as z:
        return [(i.filename, i.compress_type) for i in z.infolist()]


class Inputs(Case):
    def setUp(self):
        super().setUp()
        self.d = self.dir / "d"
        write_tree(self.d, {"a.txt": b"alpha\n" * 50, "sub/b.txt": b"bravo"})
        write_tree(self.dir / "e", {"c.txt": b"charlie", "sub/d.txt": b"delta"})
        (self.dir / "f.txt").write_bytes(b"foxtrot")

    def names(self, setup):
        return [name for name, _ in entries(setup)]

    def test_the_output_and_its_temporary_files_are_never_packed(self):
        setup = self.d / "setup.exe"
        for round in range(2):
            result = run("build", "-o", setup, "--stub", self.stub, self.d)
            self.assertEqual(self.names(setup), ["a.txt", "sub/", "sub/b.txt"], round)
        self.assertEqual(said(result), f"mksfx: note: {setup}: left out of the archive: it is the output\n")
        # One left by a build that was stopped, and the output under another spelling.
        (self.d / ".setup.exe.Ab12Cd").write_bytes(b"partial")
        result = run("build", "-o", self.dir / "d/../d/setup.exe", "--stub", self.stub, self.dir / "d")
        self.assertEqual(self.names(setup), ["a.txt", "sub/", "sub/b.txt"])
        self.assertIn(".setup.exe.Ab12Cd: left out of the archive: a temporary file of mksfx build", result.stderr)
        self.assertIn("setup.exe: left out of the archive: it is the output", result.stderr)
        given = run("build", "-o", setup, "--stub", self.stub, setup, self.dir / "f.txt", check=False)
        self.assertEqual((given.returncode, given.stderr),
                         (1, f"mksfx: {setup}: it is the output, which cannot be an input too\n"))

    def test_folders_and_files_go_to_the_root(self):
        old = self.dir / "old.exe"
        run("build", "-o", old, "--stub", self.stub, self.dir / "f.txt")
        plain = self.dir / "plain.zip"
        with zipfile.ZipFile(plain, "w") as z:
            z.writestr("inside.txt", "inside")
        cases = [
            ((self.d, self.dir / "e", self.dir / "f.txt"),
             ["a.txt", "sub/", "sub/b.txt", "c.txt", "sub/d.txt", "f.txt"]),
            ((self.dir / "f.txt",), ["f.txt"]),
            # A self-extractor, or any archive not named .zip, is a file like any other.
            ((old,), ["old.exe"]),
            # One .zip is an archive to copy; beside another input, a file.
            ((plain,), ["inside.txt"]),
            ((plain, self.dir / "f.txt"), ["plain.zip", "f.txt"]),
        ]
        for inputs, expected in cases:
            with self.subTest(inputs=[p.name for p in inputs]):
                setup = self.dir / "setup.exe"
                run("build", "-o", setup, "--stub", self.stub, *inputs)
                self.assertEqual(self.names(setup), expected)

    def test_two_files_of_one_name_are_an_error(self):
        write_tree(self.dir / "g", {"F.TXT": b"other"})
        result = run("build", "-o", self.dir / "s.exe", "--stub", self.stub, self.dir / "f.txt", self.dir / "g",
                     check=False)
        self.assertEqual((result.returncode, result.stderr),
                         (1, f"mksfx: {self.dir}/f.txt and {self.dir}/g/F.TXT would both be the entry F.TXT\n"))
        self.assertFalse((self.dir / "s.exe").exists())

    def test_what_a_method_makes_larger_is_stored(self):
        noise = os.urandom(70_000)
        write_tree(self.dir / "mixed", {"noise.bin": noise, "text.txt": sample(60_000, 4), "one.txt": b"x"})
        (self.dir / "pw.txt").write_text(SECRET)
        for method, cipher in [("deflate", None), ("bzip2", "zipcrypto"), ("xz", "aes256"), ("zstd", None),
                               ("lzma", "aes128")]:
            with self.subTest(method=method, cipher=cipher):
                secret = ["--password-file", self.dir / "pw.txt", "--encrypt", cipher] if cipher else []
                setup = self.dir / f"{method}.exe"
                run("build", "-o", setup, "--stub", self.stub, "--method", method, *secret, self.dir / "mixed")
                with zipfile.ZipFile(setup) as z:
                    overhead = {None: 0, "zipcrypto": 12, "aes256": 28, "aes128": 20}[cipher]
                    packed = {i.filename: i.compress_size - overhead for i in z.infolist()}
                    stored = {i.filename for i in z.infolist() if i.compress_type == 0 or
                              (i.compress_type == 99 and i.extra.find(b"\x01\x99") >= 0 and
                               i.extra[i.extra.find(b"\x01\x99") + 9] == 0)}
                self.assertEqual(stored, {"noise.bin", "one.txt"})
                self.assertEqual(packed["noise.bin"], 70_000)
                self.assertLess(packed["text.txt"], 60_000)
                out = self.dir / f"out-{method}"
                run("extract", setup, "-d", out, *secret[:2])
                self.assertEqual((out / "noise.bin").read_bytes(), noise)


class Passwords(Case):
    def setUp(self):
        super().setUp()
        write_tree(self.dir / "src", {"a.txt": b"alpha" * 100})

    def password_of(self, setup, password):
        """True when `password` opens the archive."""
        check = self.dir / "check.txt"
        check.write_bytes(password.encode())
        return run("test", setup, "--password-file", check, check=False).returncode == 0

    def test_password_files_as_they_are_written(self):
        cases = [
            ("notepad, UTF-8", b"Secret", SECRET, ""),
            ("cmd's echo Secret> pw.txt", b"Secret\r\n", SECRET, ""),
            ("a Unix editor", b"Secret\n", SECRET, ""),
            ("UTF-8 with its mark", b"\xef\xbb\xbfSecret\r\n", SECRET, ""),
            ("PowerShell 5's > (UTF-16 LE)", "Secret\r\n".encode("utf-16"), SECRET, ""),
            ("UTF-16 BE", b"\xfe\xff" + "Pässwörd😀\n".encode("utf-16-be"), "Pässwörd😀", ""),
            ("cmd's echo Secret > pw.txt", b"Secret \r\n", "Secret ",
             "the password ends with a blank, which is part of it (cmd's \"echo Secret > pw.txt\" writes the "
             "blank in front of >: write \"echo Secret> pw.txt\")"),
            ("a leading blank", b" Secret\n", " Secret", "the password starts with a blank, which is part of it"),
        ]
        for form, data, password, warning in cases:
            with self.subTest(form=form):
                pw = self.dir / "pw.txt"
                pw.write_bytes(data)
                setup = self.dir / "setup.exe"
                result = run("build", "-o", setup, "--stub", self.stub, "--password-file", pw, self.dir / "src")
                self.assertEqual(said(result), f"mksfx: warning: {pw}: {warning}\n" if warning else "")
                self.assertTrue(self.password_of(setup, password))
                self.assertFalse(self.password_of(setup, password.strip() + "x"))

    def test_password_files_that_are_refused(self):
        cases = [
            (b"Secret\nSecond\n", "the password file holds more than one line"),
            (b"\r\n", "the password file holds no password"),
            ("Secret".encode("utf-16-le"), "the password file looks like UTF-16 without a byte-order mark"),
            (b"caf\xe9\n", "the password file is not UTF-8 (nor UTF-16 with a byte-order mark)"),
            (b"\xff\xfe\x00\xd8", "the password file is not well-formed UTF-16"),
        ]
        for data, message in cases:
            with self.subTest(message=message):
                pw = self.dir / "pw.txt"
                pw.write_bytes(data)
                result = run("build", "-o", self.dir / "s.exe", "--stub", self.stub, "--password-file", pw,
                             self.dir / "src", check=False)
                self.assertEqual(result.returncode, 1)
                self.assertIn(f"mksfx: {pw}: {message}", result.stderr)
                self.assertFalse((self.dir / "s.exe").exists())

    def prompted(self, typed, *args):
        """Runs mksfx with a terminal as its input, typing each line of `typed` once its prompt
        shows; returns (exit status, stderr, what the terminal showed)."""
        try:
            master, slave = pty.openpty()
        except OSError as error:  # a container without /dev/pts
            self.skipTest(f"no pseudo-terminal here: {error}")
        process = subprocess.Popen([str(MKSFX), *map(str, args)], stdin=slave, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        os.close(slave)
        stderr, shown = b"", b""
        for line in typed:
            while not stderr.endswith(b": "):
                ready, _, _ = select.select([process.stderr, master], [], [], 60)
                self.assertTrue(ready, f"no prompt: {stderr!r}")
                if master in ready:
                    shown += os.read(master, 1000)
                if process.stderr in ready:
                    chunk = os.read(process.stderr.fileno(), 1000)
                    self.assertTrue(chunk, f"no prompt: {stderr!r}")
                    stderr += chunk
            os.write(master, line.encode() + b"\n")
            stderr += b"|"
        out, rest = process.communicate(timeout=120)
        os.set_blocking(master, False)
        try:
            shown += os.read(master, 1000)
        except (BlockingIOError, OSError):
            pass
        os.close(master)
        return process.returncode, said(stderr.decode() + rest.decode()), shown

    def test_a_password_typed_twice_and_not_shown(self):
        setup = self.dir / "setup.exe"
        status, stderr, shown = self.prompted([SECRET, SECRET], "build", "-o", setup, "--stub", self.stub,
                                              "--password", self.dir / "src")
        self.assertEqual(status, 0, stderr)
        self.assertEqual(stderr, "Password: |\nPassword again: |\n")
        self.assertNotIn(SECRET.encode(), shown)
        self.assertTrue(self.password_of(setup, SECRET))
        # test and extract ask once.
        status, stderr, _ = self.prompted([SECRET], "extract", setup, "-d", self.dir / "out", "--password")
        self.assertEqual((status, stderr), (0, "Password: |\n"))
        self.assertEqual((self.dir / "out/a.txt").read_bytes(), b"alpha" * 100)
        status, stderr, _ = self.prompted(["Wrong"], "test", setup, "--password")
        self.assertEqual(status, 1)
        self.assertIn(f"mksfx: {setup}: a.txt: the password is wrong", stderr)

        status, stderr, _ = self.prompted([SECRET, "Other"], "build", "-o", self.dir / "s.exe", "--stub", self.stub,
                                          "--password", self.dir / "src")
        self.assertEqual((status, stderr), (1, "Password: |\nPassword again: |\nmksfx: the two passwords differ\n"))
        self.assertFalse((self.dir / "s.exe").exists())

    def test_password_options_without_a_terminal(self):
        cases = [
            (["--password"], "mksfx: --password asks on the terminal, and the input is none: give --password-file FILE"),
            (["--password=Secret"], "mksfx: --password takes no value: alone, it asks for the password on the "
                                    "terminal; or give --password-file FILE"),
        ]
        for command in (["build", "-o", self.dir / "s.exe", "--stub", self.stub, self.dir / "src"],
                        ["test", self.dir / "s.exe"]):
            for option, message in cases:
                with self.subTest(command=command[0], option=option):
                    result = subprocess.run([str(MKSFX), *map(str, command), *option], stdin=subprocess.DEVNULL,
                                            capture_output=True, text=True)
                    self.assertEqual((result.returncode, result.stderr), (1, message + "\n"))


class Checks(Case):
    def setUp(self):
        super().setUp()
        write_tree(self.dir / "src", {"setup.exe": b"MZ", "bin/tool.exe": b"MZ", "readme.txt": b"read me"})

    def build(self, *options, check=True):
        return run("build", "-o", self.dir / "s.exe", "--stub", self.stub, *options, self.dir / "src", check=check)

    def test_warnings(self):
        pf = ("DefaultDir is under Program Files, which only an administrator may write: add --admin, so that "
              "Windows asks for administrator rights when setup.exe starts")
        cases = [
            ("Run=setup.exe", []),
            ("Run=BIN\\tool.exe", []),
            ("Run=notepad", []),
            ("Run=msiexec.exe", []),
            ("Run=https://example.com/", []),
            ("Run=nosuch.txt", ["Run=nosuch.txt: no entry of the archive has this name and Windows has no such "
                                "program: it starts only if the user's PATH holds it, else the self-extractor ends "
                                "with 9009"]),
            ("RunBefore=prepare.exe /quiet", [
                "RunBefore=prepare.exe: no entry of the archive has this name and Windows has no such program: it "
                "starts only if the user's PATH holds it, else it is passed over"]),
            ("DefaultDir=%LOCALAPPDATA%\\Programs\\Demo", []),
            ("DefaultDir=%ProgramFile%\\Demo", [
                "DefaultDir: Windows sets no %ProgramFile% (%ProgramFiles%?): where it is not set, the "
                "self-extractor ends with 5 (\"Error: %ProgramFile% is not set.\")"]),
            ("DefaultDir=%MYAPPS%\\Demo", [
                "DefaultDir: Windows sets no %MYAPPS%: where it is not set, the self-extractor ends with 5 "
                "(\"Error: %MYAPPS% is not set.\")"]),
            ("DefaultDir=%ProgramFiles%Demo", [
                "DefaultDir: %ProgramFiles% is followed by \"Demo\" with no backslash between, one folder name (a "
                "shell takes the backslash of an unquoted %NAME%\\folder: quote the value)", pf]),
            ("DefaultDir=%programfiles(x86)%\\Demo", [pf]),
            ("DefaultDir=C:\\Program Files\\Demo", [pf]),
        ]
        for setting, warnings in cases:
            with self.subTest(setting=setting):
                result = self.build("--set", setting)
                self.assertEqual(said(result), "".join(f"mksfx: warning: {w}\n" for w in warnings))
        # With Cleanup the destination is a folder of the run's own.
        result = self.build("--set", "Cleanup=1", "--set", "DefaultDir=%NOSUCH%", "--set", "Run=setup.exe")
        self.assertEqual(said(result), "")

    @unittest.skipUnless(bf.STUB.exists(), "needs the shipped stub (release preset)")
    def test_admin_quiets_the_program_files_warning(self):
        result = run("build", "-o", self.dir / "s.exe", "--stub", bf.STUB, "--admin", "--set",
                     "DefaultDir=%ProgramFiles%\\Demo", self.dir / "src")
        self.assertEqual(result.stderr, "")

    def test_errors_come_before_anything_is_packed(self):
        (self.dir / "typo.ini").write_text("[Options]\nTitle=Demo\nTitel=Demo\n; Note=a comment\n[Other]\nX=1\n")
        cert, key = bf.certificate(self.dir, "acme")
        cases = [
            (["--set", "Run=bin\\nosuch.exe"], "Run=bin\\nosuch.exe: no entry of the archive has this name, and the "
                                               "self-extractor starts a path only when it is an extracted file"),
            (["--set", "RunBefore=tools\\prepare.exe /q"],
             "RunBefore=tools\\prepare.exe: no entry of the archive has this name, and the self-extractor starts a "
             "path only when it is an extracted file"),
            (["--options", self.dir / "typo.ini"],
             f"{self.dir}/typo.ini: unknown option key \"Titel\" (mksfx build --help lists the keys)"),
        ]
        for options, message in cases:
            with self.subTest(options=options):
                result = self.build(*options, check=False)
                self.assertEqual((result.returncode, result.stderr), (1, f"mksfx: {message}\n"))
                self.assertEqual(sorted(p.name for p in self.dir.iterdir()),
                                 ["acme.crt", "acme.key", "src", "stub.exe", "typo.ini"])
        # No signer on PATH: said before the inputs are even looked at.
        result = subprocess.run([str(MKSFX), "build", "-o", self.dir / "s.exe", "--stub", self.stub, "--sign-cert",
                                 cert, "--sign-key", key, self.dir / "missing"], capture_output=True, text=True,
                                env=dict(os.environ, PATH=str(self.dir)))
        self.assertEqual((result.returncode, result.stderr),
                         (1, "mksfx: signing needs signtool.exe (Windows SDK) or osslsigncode (Debian package "
                             "osslsigncode), and neither is on PATH\n"))


class Messages(Case):
    def test_list_test_and_extract_say_what_and_where(self):
        write_tree(self.dir / "src", {"noise.bin": os.urandom(20_000), "a.txt": b"alpha"})
        setup = self.dir / "setup.exe"
        run("build", "-o", setup, "--stub", self.stub, self.dir / "src")
        damaged = self.dir / "damaged.exe"
        data = bytearray(setup.read_bytes())
        with zipfile.ZipFile(setup) as z:
            info = z.getinfo("noise.bin")
        data[info.header_offset + 30 + len(info.filename) + len(info.extra) + 500] ^= 0xFF
        damaged.write_bytes(data)
        (self.dir / "notes.txt").write_text("not an archive\n" * 20)
        missing, notes, folder = self.dir / "nosuch.exe", self.dir / "notes.txt", self.dir / "src"
        no_zip = "not a self-extracting or ZIP archive: no ZIP directory at its end (or a file cut short)"
        crc = f"{damaged}: noise.bin: damaged: the data does not match its CRC-32"
        for command in ("list", "test", "extract"):
            extra = ["-d", self.dir / "out"] if command == "extract" else []
            for archive, message in [(missing, f"{missing}: no such file"), (notes, f"{notes}: {no_zip}"),
                                     (folder, f"{folder}: a folder, not an archive")]:
                with self.subTest(command=command, archive=archive.name):
                    result = run(command, archive, *extra, check=False)
                    self.assertEqual((result.returncode, result.stderr), (1, f"mksfx: {message}\n"))
        result = run("test", damaged, check=False)
        self.assertEqual((result.returncode, result.stderr), (1, f"mksfx: {crc}\n"))
        self.assertEqual(result.stdout, f"{damaged}: 2 entries, 1 bad; signature: none\n")
        result = run("extract", damaged, "-d", self.dir / "out", check=False)
        self.assertEqual((result.returncode, result.stderr), (1, f"mksfx: {crc}\n"))
        self.assertFalse((self.dir / "out/noise.bin").exists())

    def test_each_command_has_its_help(self):
        for command, first in [("build", "Usage: mksfx build -o OUTPUT [options] INPUT...\n"),
                               ("list", "Usage: mksfx list ARCHIVE\n"),
                               ("test", "Usage: mksfx test ARCHIVE [--password | --password-file FILE]\n"),
                               ("extract", "Usage: mksfx extract ARCHIVE -d DIR [--password | --password-file FILE]\n")]:
            for word in ("--help", "-h", "/?", "-?"):
                with self.subTest(command=command, word=word):
                    result = run(command, "setup.exe", word)
                    self.assertTrue(result.stdout.startswith(first + command + ": "), result.stdout)
        for word in ("/?", "-?"):
            self.assertEqual(run(word).stdout, run("--help").stdout)
        self.assertIn("to pack a .zip as a file, give it with another input, or its folder", run("build", "-h").stdout)


if __name__ == "__main__":
    unittest.main()
