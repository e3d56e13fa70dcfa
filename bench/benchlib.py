"""Shared pieces of the bench/ commands: builds, payloads and archives (cached under
build/bench-data), fresh folders, the Wine prefix kept up during a run, timing."""

import hashlib
import os
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

import payload

REPO = Path(__file__).resolve().parent.parent
DATA = REPO / "build" / "bench-data"
RUNS = REPO / "build" / "bench-runs"
WINE_RUN = REPO / "cmake" / "wine-run"
MKSFX = REPO / "build" / "bench" / "tools" / "mksfx"
OPEN_HELPER = REPO / "build" / "bench" / "bench" / "zip_bench_open"
STUB = REPO / "build" / "release" / "sfx.exe"
CALL_COSTS = REPO / "build" / "bench" / "call_costs.exe"
SEVEN_ZIP_PREFIX = REPO / "build" / "7zip-bin"
SEVEN_ZIP_VERSION = "5.2.0"  # 7-Zip 21.07 for Windows, x64


def parse_size(text):
    units = {"K": 1 << 10, "M": 1 << 20, "G": 1 << 30}
    text = text.upper().rstrip("B")
    return int(float(text[:-1]) * units[text[-1]]) if text[-1] in units else int(text)


def build():
    """The shipped stub (release preset) and the optimised native tools (bench preset)."""
    for preset in ("release", "bench"):
        subprocess.run(["cmake", "--preset", preset], cwd=REPO, check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", preset], cwd=REPO, check=True,
                       stdout=subprocess.DEVNULL)


def call_costs():
    """bench/call_costs.c built with the MinGW compiler (the bench preset builds native code)."""
    source = REPO / "bench" / "call_costs.c"
    if not CALL_COSTS.exists() or CALL_COSTS.stat().st_mtime < source.stat().st_mtime:
        CALL_COSTS.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["x86_64-w64-mingw32-gcc", "-O2", "-o", str(CALL_COSTS), str(source),
                        "-lcomctl32"], check=True)
    return CALL_COSTS


def seven_zip_for_windows():
    """7za.exe of the npm package 7zip-bin, installed under build/ (never into the tree)."""
    exe = SEVEN_ZIP_PREFIX / "node_modules" / "7zip-bin" / "win" / "x64" / "7za.exe"
    if not exe.exists():
        subprocess.run(["npm", "install", "--prefix", str(SEVEN_ZIP_PREFIX), "--no-save", "--no-audit",
                        "--no-fund", f"7zip-bin@{SEVEN_ZIP_VERSION}"], check=True, stdout=subprocess.DEVNULL)
    return exe


def cached(path, make):
    """path, made by make(tmp) into a temporary name first so that a broken run leaves none."""
    path = Path(path)
    if not path.exists():
        tmp = path.with_name(path.name + ".tmp")
        if tmp.is_dir():
            shutil.rmtree(tmp)
        tmp.unlink(missing_ok=True)
        path.parent.mkdir(parents=True, exist_ok=True)
        make(tmp)
        tmp.rename(path)
    return path


def big_payload(size):
    return cached(DATA / f"big-{size}", lambda tmp: payload.make_big(tmp, size))


def one_payload(size):
    return cached(DATA / f"one-{size}", lambda tmp: payload.make_big(tmp, size, files=1))


def small_payload(count):
    return cached(DATA / f"small-{count}", lambda tmp: payload.make_small(tmp, count))


def zipped(folder, method):
    """folder zipped by Info-ZIP zip with `method` (deflate or bzip2)."""
    def make(tmp):
        subprocess.run(["zip", "-q", "-r", "-X", "-Z", method, str(tmp.resolve()), "."],
                       cwd=folder, check=True)
    return cached(Path(f"{folder}.{method}.zip"), make)


def setup_exe(archive, *settings, stub=STUB, method=None):
    """archive behind stub (the shipped one unless named), with the given Key=Value options; with
    a method, archive is a folder that mksfx packs with it at its default level."""
    def make(tmp):
        args = [str(MKSFX), "build", "-o", str(tmp), "--stub", str(stub)]
        for s in settings:
            args += ["--set", s]
        if method:
            args += ["--method", method]
        subprocess.run(args + [str(archive)], check=True, stdout=subprocess.DEVNULL)
    tag = "-".join(s.replace("=", "") for s in settings) or "plain"
    if stub != STUB:
        tag += "-" + hashlib.sha1(str(Path(stub).resolve()).encode()).hexdigest()[:8]
    if method:
        tag = f"mksfx-{method}.{tag}"
    out = Path(f"{archive}.{tag}.exe")
    made_by = [Path(stub)] + ([MKSFX] if method else [])
    if out.exists() and any(out.stat().st_mtime < p.stat().st_mtime for p in made_by):
        out.unlink()
    return cached(out, make)


def fresh(name):
    folder = RUNS / name
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


def median(values):
    return statistics.median(values)


class WinePrefix:
    """A Wine prefix whose wineserver stays up for the whole benchmark (a waiting cmd.exe keeps
    it in use), so that each measured run pays only for starting its program."""

    def __init__(self):
        self.path = RUNS / "wineprefix"
        self.env = dict(os.environ, SFX_WINEPREFIX=str(self.path))
        self.keeper = None

    def __enter__(self):
        RUNS.mkdir(parents=True, exist_ok=True)
        self.keeper = subprocess.Popen([str(WINE_RUN), "cmd"], stdin=subprocess.PIPE,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                       env=self.env)
        for _ in range(3):  # the first runs start Wine's services
            self.run(["cmd", "/c", "rem"], RUNS)
        return self

    def run(self, args, cwd):
        return subprocess.run([str(WINE_RUN), *map(str, args)], cwd=cwd, env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode

    def output(self, args, cwd):
        return subprocess.run([str(WINE_RUN), *map(str, args)], cwd=cwd, env=self.env, check=True,
                              capture_output=True, text=True).stdout

    def __exit__(self, *exc):
        self.keeper.stdin.close()
        try:
            self.keeper.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.keeper.kill()


def timed(fn):
    start = time.perf_counter()
    rc = fn()
    return time.perf_counter() - start, rc


def table(rows, header):
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    for r in [header] + rows:
        print("  ".join(str(c).rjust(w) if i else str(c).ljust(w)
                        for i, (c, w) in enumerate(zip(r, widths))))
    sys.stdout.flush()
