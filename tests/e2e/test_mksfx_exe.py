"""mksfx.exe, mksfx built for Windows, under Wine: a folder with names in several scripts and a
path longer than MAX_PATH goes into a setup.exe that mksfx.exe lists and tests as the native
mksfx does and that the stub extracts byte for byte; the same texts and exit codes as the native
mksfx, its languages and licence included; signing through signtool.exe (a stand-in) with a bundle of the certificate and key, and a
message naming both signers when neither is on PATH. Its imports are checked by
imports_system_dlls_only.

Environment: MKSFX_EXE (default SFX_BUILD/tools/mksfx.exe) and MKSFX (the native mksfx, default
build/native/tools/mksfx), besides sfxtest's.
"""

import os
import subprocess
import zipfile
from pathlib import Path

import sfxtest

MKSFX_EXE = Path(os.environ.get("MKSFX_EXE", sfxtest.BUILD / "tools" / "mksfx.exe"))
MKSFX = Path(os.environ.get("MKSFX", sfxtest.REPO / "build" / "native" / "tools" / "mksfx"))

# 7 folders of 45 characters: the relative path alone passes MAX_PATH (260).
LONG = "/".join(f"level{i}_" + "x" * 38 for i in range(7)) + "/deep file.bin"
FILES = {
    "Ελληνικά/": None,
    "Ελληνικά/Καλημέρα κόσμε.txt": "Καλημέρα\r\n".encode() * 30,
    "Русский/": None,
    "Русский/Привет.txt": sfxtest.sample_bytes(5000, 1),
    "日本語/": None,
    "日本語/ファイル名.txt": "日本語のテキスト".encode(),
    "עברית.txt": b"shalom",
    "العربية.txt": b"",
    "emoji \U0001F600.bin": sfxtest.sample_bytes(70_000, 2),
    **{"/".join(LONG.split("/")[:i]) + "/": None for i in range(1, 8)},
    LONG: sfxtest.sample_bytes(100_000, 3),
}


def native(*args, cwd):
    return subprocess.run([str(MKSFX), *map(str, args)], cwd=cwd, capture_output=True, text=True,
                          encoding="utf-8", errors="replace")


def windows(cwd, *args, program=MKSFX_EXE):
    """mksfx.exe (or program) run in cwd: Wine starts in the Linux folder it is run from (Z:\\...)."""
    here = os.getcwd()
    os.chdir(cwd)
    try:
        return sfxtest.wine(program, *args)
    finally:
        os.chdir(here)


class MksfxExe(sfxtest.Case):
    def test_names_in_several_scripts_and_a_long_path(self):
        self.assertGreater(len(LONG), 300)
        folder = sfxtest.scratch("scripts")
        sfxtest.write_tree(folder / "src", FILES)

        built = windows(folder, "build", "-o", "setup.exe", "src")
        self.assertEqual((built.returncode, built.stdout, built.stderr),
                         (0, "stub: sfx-deflate.exe (store, deflate)\n", ""))

        listed = windows(folder, "list", "setup.exe")
        self.assertEqual(listed.returncode, 0, listed.stderr)
        for name in FILES:
            self.assertIn(name.rstrip("/").replace("/", "\\"), listed.stdout)
        # Line for line what the native mksfx says of the same file.
        self.assertEqual(listed.stdout, native("list", "setup.exe", cwd=folder).stdout)

        tested = windows(folder, "test", "setup.exe")
        self.assertEqual((tested.returncode, tested.stdout),
                         (0, f"setup.exe: {len(FILES)} entries, 0 bad; signature: none\n"))

        # A name in another script on the command line, and printed back.
        (folder / "ρύθμιση.exe").write_bytes((folder / "setup.exe").read_bytes())
        tested = windows(folder, "test", "ρύθμιση.exe")
        self.assertEqual((tested.returncode, tested.stdout),
                         (0, f"ρύθμιση.exe: {len(FILES)} entries, 0 bad; signature: none\n"))

        ran = sfxtest.wine(folder / "setup.exe", "/S", "/D=" + sfxtest.wine_path(folder / "dest"))
        self.assertEqual(ran.returncode, 0, ran.stderr)
        self.assertTree(folder / "dest", FILES)

        extracted = windows(folder, "extract", "setup.exe", "-d", "out")
        self.assertEqual(extracted.returncode, 0, extracted.stderr)
        self.assertTree(folder / "out", FILES)

    def test_an_archive_deeper_than_1040_characters(self):
        # The archive's own path, read through the kit's file opener, as list, test and extract take it.
        folder = sfxtest.scratch("deep archive")
        files = {"a.txt": b"a\r\n", "b/": None, "b/c.bin": sfxtest.sample_bytes(9000, 5)}
        sfxtest.write_tree(folder / "src", files)
        self.assertEqual(windows(folder, "build", "-o", "setup.exe", "src").returncode, 0)
        deep = "/".join(f"level{i}_" + "x" * 38 for i in range(24))
        self.assertGreater(len(deep), 1040)
        (folder / deep).mkdir(parents=True)
        (folder / deep / "setup.exe").write_bytes((folder / "setup.exe").read_bytes())
        tested = windows(folder, "test", f"{deep}/setup.exe")
        self.assertEqual((tested.returncode, tested.stdout, tested.stderr),
                         (0, f"{deep}/setup.exe: 3 entries, 0 bad; signature: none\n", ""))
        listed = windows(folder, "list", f"{deep}/setup.exe")
        self.assertEqual((listed.returncode, listed.stderr), (0, ""))
        self.assertIn("b\\c.bin", listed.stdout)
        extracted = windows(folder, "extract", f"{deep}/setup.exe", "-d", "out")
        self.assertEqual((extracted.returncode, extracted.stderr), (0, ""))
        self.assertTree(folder / "out", files)

    def test_methods_and_ciphers(self):
        # libzip's compressors and its CNG encryption inside mksfx.exe, read back by the stub.
        files = {"readme.txt": b"read me\r\n" * 300, "bin/": None, "bin/tool.bin": sfxtest.sample_bytes(80_000, 4)}
        for method, cipher, stub in [("store", None, "sfx-deflate.exe"), ("bzip2", "zipcrypto", "sfx.exe"),
                                     ("xz", "aes256", "sfx-lzma.exe"), ("deflate", "aes128", "sfx-deflate.exe"),
                                     ("lzma", None, "sfx-lzma.exe"), ("zstd", "aes256", "sfx.exe")]:
            with self.subTest(method=method, cipher=cipher):
                folder = sfxtest.scratch(f"{method}-{cipher}")
                sfxtest.write_tree(folder / "src", files)
                (folder / "pw.txt").write_text("s3cret\n")
                secret = ["--password-file", "pw.txt", "--encrypt", cipher] if cipher else []
                built = windows(folder, "build", "-o", "setup.exe", "--method", method, *secret, "src")
                self.assertEqual((built.returncode, built.stderr), (0, ""))
                self.assertTrue(built.stdout.startswith(f"stub: {stub} ("), built.stdout)
                tested = windows(folder, "test", "setup.exe", *secret[:2])
                self.assertEqual((tested.returncode, tested.stdout),
                                 (0, "setup.exe: 3 entries, 0 bad; signature: none\n"))
                ran = sfxtest.wine(folder / "setup.exe", "/S", "/P=s3cret",
                                   "/D=" + sfxtest.wine_path(folder / "dest"))
                self.assertEqual(ran.returncode, 0, ran.stderr)
                self.assertTree(folder / "dest", files)

    def test_texts_and_exit_codes_are_the_native_ones(self):
        folder = sfxtest.scratch("texts")
        sfxtest.write_tree(folder / "src", {"a.txt": b"alpha"})
        (folder / "plain.txt").write_bytes(b"not an archive")
        (folder / "x.exe").write_bytes(b"MZ\x90\x00\x03\x00\xff")
        cases = [
            [],
            ["--help"],
            ["--version"],
            ["frob"],
            ["build", "-o", "x.exe"],
            ["build", "src"],
            ["build", "-o", "x.exe", "missing"],
            ["build", "-o", "x.exe", "--method", "ppmd", "src"],
            ["build", "-o", "x.exe", "--level", "0", "src"],
            ["build", "-o", "x.exe", "--languages", "de,xx", "src"],
            ["build", "-o", "x.exe", "--languages", "DE", "--set", "Language=fr", "src"],
            ["build", "-o", "x.exe", "--license", "x.exe", "src"],
            ["build", "-o", "l.exe", "--languages", "ja,de", "--license", "plain.txt", "src"],
            ["list", "l.exe"],
            ["list", "missing.exe"],
            ["list", "plain.txt"],
            ["test"],
            ["extract", "plain.txt"],
        ]
        for args in cases:
            with self.subTest(args=args):
                got, want = windows(folder, *args), native(*args, cwd=folder)
                self.assertEqual((got.returncode, got.stdout, got.stderr),
                                 (want.returncode, want.stdout, want.stderr))
        self.assertRegex(windows(folder, "--version").stdout, r"^mksfx \d+\.\d+\.\d+\n$")

    def test_a_batch_file_as_an_administrator_writes_it(self):
        # cmd passes its line as it is: "My Files\" (its completion of a folder) and *.txt, which
        # mksfx.exe expands itself as Windows programs do.
        folder = sfxtest.scratch("batch")
        sfxtest.write_tree(folder / "My Files", {"a.txt": b"alpha", "sub/": None, "sub/b.txt": b"bravo"})
        sfxtest.write_tree(folder, {"x1.txt": b"one", "x2.txt": b"two", "y.dat": b"no"})
        (folder / "mksfx.exe").write_bytes(MKSFX_EXE.read_bytes())
        for stub in MKSFX_EXE.parent.glob("sfx*.exe"):
            (folder / stub.name).write_bytes(stub.read_bytes())
        (folder / "make.bat").write_bytes(
            b"@echo off\r\n"
            b"mksfx.exe build -o setup.exe --set \"DefaultDir=%%ProgramFiles%%\\Demo\" --admin \"My Files\\\" *.txt\r\n"
            b"echo built %ERRORLEVEL%\r\n"
            b"mksfx.exe /?\r\n"
            b"echo help %ERRORLEVEL%\r\n"
            b"mksfx.exe list -?\r\n")
        ran = windows(folder, "/c", "make.bat", program="cmd")
        self.assertEqual(ran.stderr, "")
        lines = ran.stdout.splitlines()
        self.assertEqual(lines[:2], ["stub: sfx-deflate.exe (store, deflate)", "built 0"])
        self.assertEqual(lines[2], "Usage: mksfx build -o OUTPUT [options] INPUT...")
        self.assertIn("help 0", lines)
        self.assertEqual(lines[-4:][0], "Usage: mksfx list ARCHIVE")
        with zipfile.ZipFile(folder / "setup.exe") as z:
            self.assertEqual(z.namelist(), ["sfx.ini", "a.txt", "sub/", "sub/b.txt", "x1.txt", "x2.txt"])
            self.assertIn(b"DefaultDir=%ProgramFiles%\\Demo", z.read("sfx.ini"))

    def test_a_password_file_from_powershell(self):
        folder = sfxtest.scratch("powershell")
        sfxtest.write_tree(folder / "src", {"a.txt": b"alpha" * 100})
        (folder / "pw.txt").write_bytes("Pässwort\r\n".encode("utf-16"))
        built = windows(folder, "build", "-o", "setup.exe", "--password-file", "pw.txt", "src")
        self.assertEqual((built.returncode, built.stderr), (0, ""))
        ran = sfxtest.wine(folder / "setup.exe", "/S", "/P=Pässwort", "/D=" + sfxtest.wine_path(folder / "dest"))
        self.assertEqual(ran.returncode, 0, ran.stderr)
        self.assertEqual((folder / "dest/a.txt").read_bytes(), b"alpha" * 100)

    def signing_folder(self, name):
        folder = sfxtest.scratch(name)
        sfxtest.write_tree(folder / "src", {"a.txt": b"alpha"})
        (folder / "pass.txt").write_text("key pass\n")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-passout", "pass:key pass",
                        "-subj", "/CN=Acme Test", "-days", "2", "-keyout", "key.pem", "-out", "cert.pem"],
                       cwd=folder, check=True, capture_output=True)
        return folder

    def test_signing_names_both_signers(self):
        folder = self.signing_folder("no-signer")
        signed = windows(folder, "build", "-o", "setup.exe", "--sign-cert", "cert.pem", "--sign-key", "key.pem",
                         "--sign-pass-file", "pass.txt", "src")
        self.assertEqual(signed.returncode, 1)
        self.assertEqual(signed.stderr, "mksfx: signing needs signtool.exe (Windows SDK) or osslsigncode "
                                        "(Debian package osslsigncode), and neither is on PATH\n")
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["cert.pem", "key.pem", "pass.txt", "src"])

    def test_signing_with_signtool(self):
        folder = self.signing_folder("signtool")
        standin = sfxtest.BUILD / "signtool"
        for old in ("arguments.txt", "bundle.pfx"):
            (standin / old).unlink(missing_ok=True)
        os.environ["WINEPATH"] = sfxtest.wine_path(standin)
        try:
            signed = windows(folder, "build", "-o", "setup.exe", "--sign-cert", "cert.pem", "--sign-key", "key.pem",
                             "--sign-pass-file", "pass.txt", "--version", "ProductName=Acme Tools",
                             "--timestamp", "http://timestamp.example.com/", "src")
        finally:
            del os.environ["WINEPATH"]
        self.assertEqual(signed.returncode, 0, signed.stderr)
        args = (standin / "arguments.txt").read_text(encoding="utf-8").splitlines()
        self.assertEqual(len(args), 14, args)
        self.assertEqual(args, ["sign", "/fd", "sha256", "/f", args[4], "/p", args[6], "/d", "Acme Tools", "/tr",
                                "http://timestamp.example.com/", "/td", "sha256", args[13]])
        self.assertRegex(args[6], "^[0-9a-f]{32}$")
        self.assertRegex(args[13], r"^\.setup\.exe\.\w{6}$")
        # The bundle holds the certificate and the key under the one-time password; it is gone.
        bundle = subprocess.run(["openssl", "pkcs12", "-in", standin / "bundle.pfx", "-passin", "pass:" + args[6],
                                 "-nodes"], capture_output=True, text=True)
        self.assertEqual(bundle.returncode, 0, bundle.stderr)
        self.assertIn("CN = Acme Test", bundle.stdout)
        self.assertIn("-----BEGIN PRIVATE KEY-----", bundle.stdout)
        self.assertRegex(args[4], r"^C:\\")
        bundle_file = sfxtest.PREFIX / "drive_c" / args[4][3:].replace("\\", "/")
        self.assertTrue(bundle_file.parent.is_dir(), bundle_file)
        self.assertFalse(bundle_file.exists())
        # The file signtool signed became the output.
        self.assertEqual((folder / "setup.exe").read_bytes()[-6:], b"signed")
        self.assertEqual(sorted(p.name for p in folder.iterdir()),
                         ["cert.pem", "key.pem", "pass.txt", "setup.exe", "src"])


if __name__ == "__main__":
    sfxtest.main(needs=(MKSFX_EXE, MKSFX, sfxtest.SFX))
