"""mksfx build --icon, --version, --admin and signing, on the shipped stub: the resources read
back by wrestool, windres and objdump, a valid PE, a signature that osslsigncode verifies, and an
archive that unzip, 7-Zip and mksfx read. Damaged inputs: a message, exit status 1, no output.

Environment: MKSFX and SFX_STUB (the shipped stub); the script skips (77) without the stub.
"""

import os
import sys
import unittest

import branding_fixtures as bf
from mksfx_support import Case, read_tree, run, sample, tool, write_tree

FILES = {"readme.txt": b"read me\r\n" * 50, "bin/tool.dat": sample(70000, 5), "empty/": None}
ADMIN_LEVEL = (b'level="asInvoker"', b'level="requireAdministrator"')


def windres_value(key, value):
    """How windres prints a version string: plain, or L"..." with octal escapes beyond ASCII."""
    if value.isascii():
        return f'VALUE "{key}", "{value}"'
    return f'VALUE "{key}", L"' + "".join(c if c.isascii() else "\\%o" % ord(c) for c in value) + '"'


def marks(listing):
    """The lines of mksfx list's "Program" section, each stripped."""
    part = listing.split("\nProgram (the stub's resources):\n", 1)[1].split("\n\n", 1)[0]
    return [line.strip() for line in part.splitlines()]


class Branded(Case):
    def setUp(self):
        super().setUp()
        self.src = self.dir / "src"
        write_tree(self.src, FILES)
        self.ico, self.images = bf.icon_file()
        (self.dir / "acme.ico").write_bytes(self.ico)
        self.cert, self.key = bf.certificate(self.dir, "acme", bf.PASSWORD)
        (self.dir / "pass.txt").write_text(bf.PASSWORD + "\n")
        self.signing = bf.signing_options(self.cert, self.key, self.dir / "pass.txt")
        self.version = [a for k, v in bf.VERSION.items() for a in ("--version", f"{k}={v}")]

    def build_branded(self, *options, source=None, output="setup.exe"):
        out = self.dir / output
        run("build", "-o", out, "--stub", bf.STUB, *options, source or self.src)
        return out

    def assertValidProgram(self, program):
        """Sections in order with the resources last and wholly in the file, image size and
        resource directory following them, the checksum right for the whole file."""
        data = program.read_bytes()
        h = bf.pe_headers(data)
        names = [s[0] for s in h["sections"]]
        self.assertEqual(names[-1], ".rsrc", names)
        _, vsize, va, rsize, roff = h["sections"][-1]
        self.assertEqual(h["directories"][2], (va, vsize))
        self.assertEqual(rsize % h["file_alignment"], 0)
        self.assertGreaterEqual(rsize, vsize)
        self.assertEqual(h["image_size"], -(-(va + vsize) // h["section_alignment"]) * h["section_alignment"])
        for name, _, _, size, offset in h["sections"]:
            self.assertLessEqual(offset + size, len(data), name)
        self.assertEqual(h["checksum"], bf.pe_checksum(data, h["checksum_at"]))
        self.assertIn(b"Resource Directory [.rsrc]", bf.tool_output(bf.OBJDUMP, "-p", program))

    def assertArchiveReads(self, program):
        for reader in (["unzip", "-t"], ["7zz", "t"]):
            status, output = tool(*reader, program)
            self.assertEqual(status, 0, output)
            self.assertNotIn("WARNING", output.upper())
        self.assertEqual(run("test", program).returncode, 0)
        run("extract", program, "-d", self.dir / "out")
        self.assertEqual(read_tree(self.dir / "out"), read_tree(self.src))

    def test_each_mark_alone_and_all_together(self):
        stub_resources = bf.resource_list(bf.STUB)
        stub_manifest = bf.resource(bf.STUB, 24, 1)
        stub_icon_group = bf.resource(bf.STUB, 14, 137)
        cases = {
            "icon": ["--icon", self.dir / "acme.ico"],
            "version": self.version,
            "admin": ["--admin"],
            "signature": self.signing,
        }
        cases["all"] = [option for options in cases.values() for option in options]
        for name, options in cases.items():
            with self.subTest(case=name):
                setup = self.build_branded(*options, output=f"{name}.exe")
                given = " ".join(map(str, options))
                resources = bf.resource_list(setup)

                listed = marks(run("list", setup).stdout)
                if "--icon" in given:
                    self.assertIn("Icon:       4 images: 16x16 4-bit, 32x32 8-bit, 48x48 32-bit, 256x256 PNG",
                                  listed)
                    group = bf.resource(setup, 14, 137)
                    self.assertEqual(group[:6], b"\0\0\1\0\4\0")
                    for i, image in enumerate(self.images):
                        entry = group[6 + 14 * i:6 + 14 * (i + 1)]
                        # The directory entry of the file, its id in place of its offset.
                        self.assertEqual(entry[:12], self.ico[6 + 16 * i:6 + 16 * i + 12])
                        icon_id = int.from_bytes(entry[12:], "little")
                        self.assertEqual(bf.resource(setup, 3, icon_id), image)
                    icons = [n for (t, n) in resources if t == "3"]
                    self.assertEqual(len(icons), 4, resources)
                else:
                    self.assertEqual(bf.resource(setup, 14, 137), stub_icon_group)
                    plain = self.build_branded(output="plain.exe")
                    self.assertEqual(listed[0], marks(run("list", plain).stdout)[0])

                version = bf.version_text(setup)
                if "--version" in given:
                    self.assertIn(" FILEVERSION 2, 5, 1, 7\n", version)
                    self.assertIn(" PRODUCTVERSION 2, 5, 0, 0\n", version)
                    self.assertIn('VALUE "Translation", 0x409, 1200', version)
                    for key, value in bf.VERSION.items():
                        self.assertIn(windres_value(key, value), version)
                    start = listed.index("Version:    file 2.5.1.7, product 2.5.0.0")
                    self.assertEqual([" ".join(line.split(None, 1)) for line in listed[start + 1:start + 7]],
                                     [f'{key} "{value}"' for key, value in bf.VERSION.items()])
                else:
                    self.assertEqual(version, "")
                    self.assertIn("Version:    none: Explorer shows no details", listed)

                manifest = bf.resource(setup, 24, 1)
                if "--admin" in given:
                    self.assertEqual(manifest, stub_manifest.replace(*ADMIN_LEVEL))
                    self.assertNotEqual(manifest, stub_manifest)
                    self.assertIn("Rights:     requireAdministrator: Windows asks for administrator rights "
                                  "before it starts", listed)
                else:
                    self.assertEqual(manifest, stub_manifest)
                    self.assertIn("Rights:     asInvoker: the rights of the user who starts it", listed)

                # The dialogs come through whatever else changed.
                for kind, number in (("5", "103"), ("5", "130"), ("5", "131")):
                    self.assertEqual(resources[(kind, number)], stub_resources[(kind, number)])
                    self.assertEqual(bf.resource(setup, kind, number), bf.resource(bf.STUB, kind, number))

                self.assertValidProgram(setup)
                listing = run("list", setup).stdout
                start, size = bf.signature_table(setup)
                if "--sign-cert" in given:
                    status, output = tool("osslsigncode", "verify", "-CAfile", self.cert, "-in", setup)
                    self.assertEqual(status, 0, output)
                    self.assertIn("Signature verification: ok", output)
                    self.assertEqual(start + size, setup.stat().st_size)
                    text = f"signature: a certificate table of {size} bytes at byte {start}"
                    self.assertIn(text, listing)
                    self.assertIn(text, run("test", setup).stdout)
                else:
                    self.assertEqual(size, 0)
                    self.assertIn("signature: none", listing)
                self.assertArchiveReads(setup)

    def test_a_png_as_the_icon(self):
        # Windows Vista and later draw an icon image that is a whole PNG file; 256 is 0 in the
        # directory's bytes.
        for size, width, height in (("64x48", 64, 48), ("256x256", 0, 0), ("1x1", 1, 1)):
            with self.subTest(size=size):
                picture = bf.png(self.dir, f"logo-{size}.png", size)
                setup = self.build_branded("--icon", picture, output=f"png-{size}.exe")
                group = bf.resource(setup, 14, 137)
                self.assertEqual(len(group), 6 + 14)
                self.assertEqual(group[:6], b"\0\0\1\0\1\0")
                # Width, height, no palette, reserved, one plane, 32 bits, the PNG's size.
                self.assertEqual(group[6:18], bytes([width, height, 0, 0, 1, 0, 32, 0]) +
                                 len(picture.read_bytes()).to_bytes(4, "little"))
                icon_id = int.from_bytes(group[18:20], "little")
                self.assertEqual(bf.resource(setup, 3, icon_id), picture.read_bytes())
                self.assertEqual([n for (t, n) in bf.resource_list(setup) if t == "3"], [str(icon_id)])
                self.assertIn(f"Icon:       1 image: {size} PNG", marks(run("list", setup).stdout))
                self.assertValidProgram(setup)
                self.assertArchiveReads(setup)

    def test_a_certificate_table_beyond_64_kb(self):
        # The end record search of the kit covers 65,557 bytes; the table alone passes that.
        chain = bf.certificate_chain(self.dir, 80)
        setup = self.build_branded(*self.signing)
        signed = self.dir / "chained.exe"
        status, output = tool("osslsigncode", "sign", "-certs", self.cert, "-key", self.key,
                              "-pass", bf.PASSWORD, "-ac", chain, "-in", setup, "-out", signed)
        self.assertEqual(status, 0, output)
        start, size = bf.signature_table(signed)
        self.assertGreater(size, 65557)
        self.assertIn(f"a certificate table of {size} bytes", run("list", signed).stdout)
        self.assertEqual(run("test", signed).returncode, 0)
        status, output = tool("7zz", "t", signed)
        self.assertEqual(status, 0, output)
        run("extract", signed, "-d", self.dir / "out")
        self.assertEqual(read_tree(self.dir / "out"), read_tree(self.src))

    def test_a_time_stamp_from_the_server_named(self):
        with bf.TimeStampServer(self.dir) as server:
            setup = self.build_branded(*self.signing, "--timestamp", server.url)
            self.assertEqual(server.queries, 1)
        status, output = tool("osslsigncode", "verify", "-CAfile", self.cert,
                              "-TSA-CAfile", server.certificate, "-in", setup)
        self.assertEqual(status, 0, output)
        self.assertIn("Timestamp Server Signature verification: ok", output)
        self.assertIn("Signature verification: ok", output)

        # A server that does not answer: no output, and osslsigncode's reason without OpenSSL's
        # error stack.
        result = run("build", "-o", self.dir / "late.exe", "--stub", bf.STUB, *self.signing,
                     "--timestamp", server.url, self.src, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("mksfx: osslsigncode could not sign the program:", result.stderr)
        self.assertIn("RFC 3161 timestamping failed", result.stderr)
        self.assertIn(server.url, result.stderr)
        self.assertNotIn(":error:", result.stderr)
        self.assertEqual([p.name for p in self.dir.iterdir() if "late" in p.name], [])

    def test_an_old_signature_is_dropped(self):
        # Only an input that ends in .zip is read as an archive.
        signed = self.build_branded(*self.signing, output="signed.exe").rename(self.dir / "signed.zip")
        signed_stub = self.dir / "signed-stub.exe"
        status, output = tool("osslsigncode", "sign", "-certs", self.cert, "-key", self.key,
                              "-pass", bf.PASSWORD, "-in", bf.STUB, "-out", signed_stub)
        self.assertEqual(status, 0, output)
        cases = [
            # A signed setup.exe as the input archive: its table does not come along.
            (["--stub", bf.STUB, signed], "signed.zip: its signature is dropped"),
            (["--stub", signed_stub, self.src], "signed-stub.exe: the stub's own signature is dropped"),
        ]
        for args, warning in cases:
            with self.subTest(warning=warning):
                rebuilt = self.dir / "rebuilt.exe"
                result = run("build", "-o", rebuilt, *args)
                self.assertIn(f"mksfx: warning: {self.dir}/{warning}", result.stderr)
                self.assertEqual(bf.signature_table(rebuilt), (0, 0))
                self.assertIn("signature: none", run("list", rebuilt).stdout)
                status, output = tool("osslsigncode", "verify", "-CAfile", self.cert, "-in", rebuilt)
                self.assertNotEqual(status, 0, output)
                self.assertValidProgram(rebuilt)
                self.assertArchiveReads(rebuilt)
                # Signed again, it verifies.
                rebuilt_zip = self.dir / "rebuilt.zip"
                rebuilt_zip.write_bytes(rebuilt.read_bytes())
                resigned = self.build_branded(*self.signing, source=rebuilt_zip, output="resigned.exe")
                status, output = tool("osslsigncode", "verify", "-CAfile", self.cert, "-in", resigned)
                self.assertEqual(status, 0, output)

    def test_damaged_inputs(self):
        d = self.dir
        (d / "notes.ico").write_text("not an icon at all\n" * 10)
        (d / "short.ico").write_bytes(self.ico[:6 + 16 * 2])
        (d / "outside.ico").write_bytes(self.ico[:-100])
        first_image = 6 + 16 * len(self.images)
        (d / "wrongkind.ico").write_bytes(self.ico[:first_image] + b"GIF89a" + self.ico[first_image + 6:])
        other_cert, other_key = bf.certificate(d, "other")
        (d / "wrong-pass.txt").write_text("not it\n")
        (d / "notes.pem").write_text("-----BEGIN CERTIFICATE-----\nnonsense\n")
        (d / "cut.exe").write_bytes(bf.STUB.read_bytes()[:0x400])
        bf.png(d, "large.png", "300x200")
        (d / "cut.png").write_bytes(bf.png(d, "small.png", "16x16").read_bytes()[:20])
        cases = [
            (["--icon", d / "notes.ico"], "notes.ico: neither an icon file nor a PNG image"),
            (["--icon", d / "large.png"],
             "large.png: a PNG of 300x200 pixels; an icon image is at most 256x256"),
            (["--icon", d / "cut.png"], "cut.png: damaged PNG image (no IHDR header)"),
            (["--icon", d / "short.ico"], "short.ico: not an icon file"),
            (["--icon", d / "outside.ico"], "outside.ico: damaged icon file (image 4 lies outside"),
            (["--icon", d / "wrongkind.ico"], "wrongkind.ico: damaged icon file (image 1 is neither"),
            (["--icon", d / "missing.ico"], "missing.ico: No such file or directory"),
            (["--sign-cert", self.cert, "--sign-key", other_key],
             "acme.crt: the certificate does not match the key"),
            (["--sign-cert", other_cert, "--sign-key", self.key, "--sign-pass-file", d / "pass.txt"],
             "other.crt: the certificate does not match the key"),
            (["--sign-cert", self.cert, "--sign-key", self.key, "--sign-pass-file", d / "wrong-pass.txt"],
             "acme.key: not a private key, or the password is wrong"),
            (["--sign-cert", self.cert, "--sign-key", self.key], "needs --sign-pass-file"),
            (["--sign-cert", d / "notes.pem", "--sign-key", self.key], "notes.pem: not a certificate"),
            (["--sign-cert", self.cert], "--sign-cert and --sign-key go together"),
            (["--timestamp", "http://127.0.0.1:9/"], "--timestamp need --sign-cert"),
            (["--version", "Product=Acme"], '--version: unknown key "Product"'),
            (["--version", "FileVersion=beta"], "expected a version number such as 1.2.3.4"),
            (["--version", "ProductName"], "expected KEY=VALUE"),
            (["--version", os.fsdecode(b"ProductName=\xff")], "ProductName: not UTF-8 text"),
            (["--admin", "--stub", d / "notes.ico"], "notes.ico: not a Windows program"),
            (["--admin", "--stub", d / "cut.exe"],
             "cut.exe: damaged Windows program (a section lies beyond the file)"),
        ]
        for options, message in cases:
            with self.subTest(options=[str(o) for o in options]):
                args = ["build", "-o", d / "setup.exe"]
                if "--stub" not in options:
                    args += ["--stub", bf.STUB]
                result = run(*args, *options, self.src, check=False)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("mksfx: ", result.stderr)
                self.assertIn(message, result.stderr)
                leftovers = [p.name for p in d.iterdir() if "setup" in p.name]
                self.assertEqual(leftovers, [], "output left behind")


class OtherPrograms(Case):
    def test_marks_that_windres_compiled_are_listed(self):
        # A program linked by MinGW, its resources by windres and not last in it, with a zip behind.
        d = self.dir
        (d / "marks.rc").write_text('1 VERSIONINFO\nFILEVERSION 3,1,4,1\nPRODUCTVERSION 3,1,0,0\nBEGIN\n'
                                    ' BLOCK "StringFileInfo"\n BEGIN\n  BLOCK "040904B0"\n  BEGIN\n'
                                    '   VALUE "CompanyName", "Pi Ltd\\0"\n   VALUE "ProductName", "Pi Räder\\0"\n'
                                    '  END\n END\n BLOCK "VarFileInfo"\n BEGIN\n'
                                    '  VALUE "Translation", 0x409, 1200\n END\nEND\n'
                                    '1 24 "marks.xml"\n137 ICON "logo.ico"\n', encoding="utf-8")
        (d / "marks.xml").write_text(
            '<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">'
            '<trustInfo xmlns="urn:schemas-microsoft-com:asm.v3"><security><requestedPrivileges>'
            "<requestedExecutionLevel level='highestAvailable' uiAccess='false'/>"
            "</requestedPrivileges></security></trustInfo></assembly>")
        (d / "logo.ico").write_bytes(bf.icon_file(((16, 8), (24, 32)))[0])
        (d / "main.c").write_text("int main(void) { return 0; }\n")
        for args in ([bf.WINDRES, "-c", "65001", "marks.rc", "-O", "coff", "-o", "marks.o"],
                     ["x86_64-w64-mingw32-gcc", "-o", "program.exe", "main.c", "marks.o"]):
            status, output = tool(*args, cwd=d)
            self.assertEqual(status, 0, output)
        write_tree(d / "src", {"a.txt": b"a"})
        status, output = tool("zip", "-q", "-r", d / "a.zip", ".", cwd=d / "src")
        self.assertEqual(status, 0, output)
        (d / "joined.exe").write_bytes((d / "program.exe").read_bytes() + (d / "a.zip").read_bytes())
        self.assertEqual(marks(run("list", d / "joined.exe").stdout),
                         ["Icon:       2 images: 16x16 8-bit, 24x24 32-bit", "Version:    file 3.1.4.1, product 3.1.0.0",
                          'CompanyName         "Pi Ltd"', 'ProductName         "Pi Räder"',
                          "Rights:     highestAvailable: administrator rights when the user has them",
                          "Languages:  en"])


class Look(Case):
    """What Windows 10 and 11 read from the stub's resources, and from an --admin build of it."""

    SYSTEMS = {"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "10 and 11",
               "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "8.1",
               "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "8",
               "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "7"}

    def test_manifest_and_dialog_fonts(self):
        write_tree(self.dir / "src", {"a.txt": b"a"})
        admin = self.dir / "admin.exe"
        run("build", "-o", admin, "--stub", bf.STUB, "--admin", self.dir / "src")
        for program, level in ((bf.STUB, "asInvoker"), (admin, "requireAdministrator")):
            with self.subTest(program=program.name):
                facts = bf.manifest_facts(bf.resource(program, 24, 1))
                self.assertEqual(facts["dependencies"],
                                 [("Microsoft.Windows.Common-Controls", "6.0.0.0", "6595b64144ccf1df")])
                self.assertEqual(sorted(self.SYSTEMS[s] for s in facts["systems"]),
                                 ["10 and 11", "7", "8", "8.1"])
                self.assertEqual(facts["settings"], {"dpiAware": "true/pm", "dpiAwareness": "PerMonitorV2"})
                self.assertEqual(facts["levels"], [level])
                for number in (103, 130, 131):
                    extended, style, size, weight, italic, charset, face = bf.dialog_header(
                        bf.resource(program, 5, number))
                    # DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS) in an extended template: the shell
                    # font, which scales with the DPI, in place of a bitmap font.
                    self.assertTrue(extended, number)
                    self.assertEqual(style & 0x48, 0x48, (number, hex(style)))
                    self.assertEqual((face, size, weight, italic), ("MS Shell Dlg 2", 8, 0, 0), number)


if __name__ == "__main__":
    if not bf.STUB.exists():
        print(f"skipped: no stub at {bf.STUB} (build the release preset)")
        sys.exit(77)
    unittest.main()
