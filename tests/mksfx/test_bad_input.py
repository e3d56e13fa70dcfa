"""Bad input: a clear message on stderr, a non-zero exit status and no output file left behind."""

import os
import re
import unittest

from mksfx_support import Case, run, write_tree


class BadInput(Case):
    def setUp(self):
        super().setUp()
        self.src = self.dir / "src"
        write_tree(self.src, {"a.txt": b"alpha", "sub/b.txt": b"bravo"})
        self.notzip = self.dir / "notes.zip"
        self.notzip.write_bytes(b"this is not an archive\n" * 100)
        self.pw = self.dir / "pw.txt"
        self.pw.write_text("pw\n")
        self.empty_pw = self.dir / "empty-pw.txt"
        self.empty_pw.write_text("\n")
        self.out = self.dir / "setup.exe"
        self.hollow = self.dir / "hollow"
        self.hollow.mkdir()
        self.empty_stub = self.dir / "empty.exe"
        self.empty_stub.write_bytes(b"")

    def build_fails(self, *args):
        result = run("build", "-o", self.out, "--stub", self.stub, *args, check=False)
        self.assertNotEqual(result.returncode, 0)
        leftovers = [p.name for p in self.dir.iterdir() if p.name.startswith((".setup", "setup"))]
        self.assertEqual(leftovers, [], "output left behind")
        return result.stderr

    def test_build_errors(self):
        unreadable = self.src / "sub" / "locked.txt"
        cases = [
            ((self.dir / "missing",), "missing: No such file or directory"),
            (("--set", "Titel=x", self.src), 'unknown option key "Titel"'),
            (("--set", "Title", self.src), "expected Key=Value"),
            (("--set", os.fsdecode(b"Title=caf\xe9"), self.src), "Title: the value is not UTF-8"),
            ((self.notzip,), "not a ZIP archive"),
            (("--password-file", self.dir / "nopw.txt", self.src), "nopw.txt: No such file"),
            (("--password-file", self.empty_pw, self.src), "the password file holds no password"),
            (("--encrypt", "aes256", self.src), "--encrypt needs --password or --password-file"),
            (("--encrypt", "rot13", "--password-file", self.pw, self.src), "--encrypt rot13"),
            (("--method", "ppmd", self.src), "--method ppmd: expected store, deflate, bzip2, lzma, zstd or xz"),
            (("--options", self.dir / "none.ini", self.src), "none.ini: No such file"),
            (("--options", self.pw, "--set", "Run=a", self.src), "either --options or --set"),
            (("--stub", self.dir / "nostub.exe", self.src), "nostub.exe: No such file"),
            (("--method", "store", self.dir / "setup-input.zip"), "No such file"),
            ((self.src, self.src), "src/a.txt would both be the entry a.txt"),
            (("--stub", self.empty_stub, self.src), "the stub is empty"),
            ((self.hollow,), "the folder is empty"),
        ]
        for args, message in cases:
            with self.subTest(args=[str(a) for a in args]):
                stderr = self.build_fails(*args)
                self.assertIn("mksfx: ", stderr)
                self.assertIn(message, stderr)

        if os.geteuid() != 0:
            unreadable.write_bytes(b"secret")
            unreadable.chmod(0)
            self.assertIn("locked.txt: Permission denied", self.build_fails(self.src))

    def test_an_unreadable_file_is_reported(self):
        # root reads every file: make the path unreadable by making it a dangling link.
        (self.src / "sub" / "gone.txt").symlink_to(self.dir / "nowhere")
        stderr = self.build_fails(self.src)
        self.assertIn("gone.txt: No such file or directory", stderr)

    def test_a_failed_build_keeps_an_existing_output(self):
        self.out.write_bytes(b"previous")
        result = run("build", "-o", self.out, "--stub", self.stub, self.notzip, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(self.out.read_bytes(), b"previous")

    def test_reading_commands_reject_what_is_no_archive(self):
        for command in (["list", self.notzip], ["test", self.notzip],
                        ["extract", self.notzip, "-d", self.dir / "x"],
                        ["list", self.dir / "missing.exe"]):
            with self.subTest(command=command[0]):
                result = run(*command, check=False)
                self.assertEqual(result.returncode, 1)
                self.assertRegex(result.stderr, r"^mksfx: .+")
        self.assertFalse((self.dir / "x").exists())

    def test_usage(self):
        self.assertEqual(run("--help").returncode, 0)
        self.assertIn("Usage: mksfx build", run("--help").stdout)
        self.assertRegex(run("--version").stdout, r"^mksfx \d")
        result = run("frobnicate", check=False)
        self.assertEqual(result.returncode, 2)
        self.assertIn('unknown command "frobnicate"', result.stderr)
        self.assertIn("no output given", run("build", self.src, check=False).stderr)

    def test_help_explains_every_option_key(self):
        setup = self.dir / "listed.exe"
        run("build", "-o", setup, "--stub", self.stub, self.src)
        keys = re.findall(r'^  (\w+) +"', run("list", setup).stdout, re.M)
        self.assertEqual(len(keys), 19)
        usage = run("--help").stdout
        for key in keys:
            with self.subTest(key=key):
                self.assertRegex(usage, rf"(?m)^    {key} +\S")
        self.assertIn("    Wait                  1: Run is waited for and its exit code is the", usage)


if __name__ == "__main__":
    unittest.main()
