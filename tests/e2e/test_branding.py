"""Branded and signed setup.exe files, as mksfx builds them, run under Wine: the stub with the
publisher's icon (an .ico file or a PNG), version resource and administrator manifest, signed or not, and signed with a
certificate table past 64 KB, extracts every file byte for byte.

Environment: MKSFX, the native mksfx (default build/native/tools/mksfx), besides sfxtest's.
"""

import os
import subprocess
import sys
from pathlib import Path

import sfxtest
from sfxtest import TITLE, choose_destination, press

sys.path.insert(0, str(sfxtest.REPO / "tests" / "mksfx"))
import branding_fixtures as bf  # noqa: E402

MKSFX = Path(os.environ.get("MKSFX", sfxtest.REPO / "build" / "native" / "tools" / "mksfx"))

FILES = {
    "readme.txt": b"read me first\r\n" * 40,
    "bin/": None,
    "bin/tool.bin": sfxtest.sample_bytes(150_000, 8),
    "empty.dat": b"",
}


class BrandedRuns(sfxtest.Case):
    @classmethod
    def setUpClass(cls):
        cls.keys = sfxtest.scratch("keys")
        (cls.keys / "acme.ico").write_bytes(bf.icon_file()[0])
        bf.png(cls.keys, "logo.png", "64x64")
        cls.cert, cls.key = bf.certificate(cls.keys, "acme", bf.PASSWORD)
        (cls.keys / "pass.txt").write_text(bf.PASSWORD + "\n")

    def build(self, folder, *options):
        src = folder / "src"
        sfxtest.write_tree(src, FILES)
        setup = folder / "setup.exe"
        subprocess.run([str(MKSFX), "build", "-o", str(setup), "--stub", str(sfxtest.SFX),
                        *map(str, options), str(src)], check=True, capture_output=True)
        return setup

    def assertExtracts(self, folder, setup):
        dest = folder / "dest"
        done = sfxtest.run(setup, [choose_destination(dest), press("* files extracted!", "OK")])
        files = [name for name in FILES if not name.endswith("/")]
        self.assertRun(done, [(TITLE, f"{len(files)} files extracted!")])
        self.assertTree(dest, FILES)

    def test_each_mark_alone_and_all_together(self):
        signing = bf.signing_options(self.cert, self.key, self.keys / "pass.txt")
        version = [a for k, v in bf.VERSION.items() for a in ("--version", f"{k}={v}")]
        cases = {
            "icon": ["--icon", self.keys / "acme.ico"],
            "version": version,
            "admin": ["--admin"],
            "signature": signing,
        }
        cases["all"] = [option for options in cases.values() for option in options]
        cases["png"] = ["--icon", self.keys / "logo.png"]
        for name, options in cases.items():
            with self.subTest(case=name):
                folder = sfxtest.scratch(name)
                self.assertExtracts(folder, self.build(folder, *options))

    def test_a_certificate_table_beyond_64_kb(self):
        folder = sfxtest.scratch("chain")
        setup = self.build(folder, "--icon", self.keys / "acme.ico")
        signed = folder / "signed.exe"
        subprocess.run(["osslsigncode", "sign", "-certs", str(self.cert), "-key", str(self.key),
                        "-pass", bf.PASSWORD, "-ac", str(bf.certificate_chain(folder, 80)),
                        "-in", str(setup), "-out", str(signed)], check=True, capture_output=True)
        self.assertGreater(bf.signature_table(signed)[1], 65557)
        self.assertExtracts(folder, signed)


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.SFX, sfxtest.UIDRIVER, MKSFX))
