"""Helpers for the mksfx tests: the tool, scratch folders, file trees and comparisons.

Environment: MKSFX, the mksfx program (default build/native/tools/mksfx).
"""

import os
import random
import shutil
import struct
import subprocess
import tempfile
import unittest
import zipfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
MKSFX = Path(os.environ.get("MKSFX", REPO / "build" / "native" / "tools" / "mksfx"))


def run(*args, cwd=None, check=True):
    """Runs mksfx; returns the CompletedProcess (text output)."""
    result = subprocess.run([str(MKSFX), *map(str, args)], cwd=cwd, capture_output=True,
                            encoding="utf-8", errors="replace")
    if check and result.returncode != 0:
        raise AssertionError(f"mksfx {' '.join(map(str, args))} failed with "
                             f"{result.returncode}:\n{result.stderr}")
    return result


def tool(*args, cwd=None):
    """Runs another program; returns (exit status, stdout + stderr)."""
    # A UTF-8 locale, so that unzip writes flagged UTF-8 names as they are.
    env = dict(os.environ, LC_ALL="C.UTF-8")
    result = subprocess.run([str(a) for a in args], cwd=cwd, capture_output=True, text=True,
                            errors="replace", env=env)
    return result.returncode, result.stdout + result.stderr


def assert_offsets_absolute(path):
    """Checks that every stored offset (end records, Zip64 records, directory entries) points
    at its record counted from the start of the file, as a strict ZIP reader expects."""
    data = Path(path).read_bytes()
    end = data.rindex(b"PK\x05\x06")
    count, cd_size, cd_offset = struct.unpack("<HII", data[end + 10:end + 20])
    if data[end - 20:end - 16] == b"PK\x06\x07":
        (zip64_offset,) = struct.unpack("<Q", data[end - 12:end - 4])
        assert data[zip64_offset:zip64_offset + 4] == b"PK\x06\x06", "Zip64 locator"
        count, cd_size, cd_offset = struct.unpack("<QQQ", data[zip64_offset + 32:zip64_offset + 56])
    assert data[cd_offset:cd_offset + 4] == b"PK\x01\x02", "directory offset"
    at = cd_offset
    for _ in range(count):
        assert data[at:at + 4] == b"PK\x01\x02", f"directory entry at {at}"
        packed, size = struct.unpack("<II", data[at + 20:at + 28])
        name_len, extra_len, comment_len = struct.unpack("<HHH", data[at + 28:at + 34])
        (offset,) = struct.unpack("<I", data[at + 42:at + 46])
        extra = data[at + 46 + name_len:at + 46 + name_len + extra_len]
        if offset == 0xFFFFFFFF:
            while extra[:2] != b"\x01\x00":
                extra = extra[4 + struct.unpack("<H", extra[2:4])[0]:]
            skip = 4 + 8 * ((size == 0xFFFFFFFF) + (packed == 0xFFFFFFFF))
            (offset,) = struct.unpack("<Q", extra[skip:skip + 8])
        assert data[offset:offset + 4] == b"PK\x03\x04", f"local header offset {offset}"
        at += 46 + name_len + extra_len + comment_len


def entry_data(path, name):
    """The stored bytes of the entry called name."""
    with zipfile.ZipFile(path) as z, open(path, "rb") as f:
        info = z.getinfo(name)
        f.seek(info.header_offset + 26)
        name_len, extra_len = struct.unpack("<HH", f.read(4))
        f.seek(name_len + extra_len, 1)
        return f.read(info.compress_size)


def sample(size, seed):
    """Bytes that compress a little: text-like runs mixed with noise."""
    rng = random.Random(seed)
    words = [b"alpha ", b"bravo ", b"charlie\n", b"delta ", bytes(rng.randrange(256) for _ in range(7))]
    out = bytearray()
    while len(out) < size:
        out += rng.choice(words)
    return bytes(out[:size])


def write_tree(root, files, mtime=1268569820):
    """{relative name: bytes} below root; a name ending in "/" makes a folder. Fixed times."""
    root = Path(root)
    for name, data in files.items():
        path = root / name
        if name.endswith("/"):
            path.mkdir(parents=True, exist_ok=True)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
            os.utime(path, (mtime, mtime))


def read_tree(root):
    """{relative name: bytes} of every file, and "name/" for every folder, below root."""
    root = Path(root)
    found = {}
    for path in sorted(root.rglob("*")):
        name = path.relative_to(root).as_posix()
        found[name + "/" if path.is_dir() else name] = None if path.is_dir() else path.read_bytes()
    return found


def expected_tree(files):
    """What read_tree gives for a tree written by write_tree, parent folders included."""
    found = {}
    for name, data in files.items():
        parts = name.rstrip("/").split("/")
        for i in range(1, len(parts)):
            found["/".join(parts[:i]) + "/"] = None
        found[name] = None if name.endswith("/") else data
    return found


class Case(unittest.TestCase):
    """A test case with a fresh scratch folder and a stand-in stub."""

    def setUp(self):
        self.dir = Path(tempfile.mkdtemp(prefix="mksfx-test-"))
        self.stub = self.dir / "stub.exe"
        # Not "MZ": 7-Zip would then warn that the file is no valid program.
        self.stub.write_bytes(b"STUB" + sample(20000, 1))

    def tearDown(self):
        for root, dirs, files in os.walk(self.dir):
            for name in dirs + files:
                path = os.path.join(root, name)
                if not os.path.islink(path):
                    os.chmod(path, 0o755)
        shutil.rmtree(self.dir)

    def build(self, source, *options, output="setup.exe"):
        out = self.dir / output
        run("build", "-o", out, "--stub", self.stub, *options, source)
        return out

    def assertStartsWithStub(self, path):
        with open(path, "rb") as f:
            self.assertEqual(f.read(self.stub.stat().st_size), self.stub.read_bytes())
