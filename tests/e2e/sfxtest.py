"""Helpers for the end-to-end tests: archives, setup.exe, runs under Wine through uidriver.

Environment: SFX_BUILD (the windows build folder, default build/windows), SFX_STUB (the stub
under test, default SFX_BUILD/sfx.exe; ctest names the shipped one, the cache variable
SFX_SHIPPED_STUB), SFX_WINE_RUN (the Wine wrapper, default cmake/wine-run) and MKSFX (the native
mksfx, default build/native/tools/mksfx, for the scripts that build with it). Each test
script gets its own scratch folder and Wine prefix under SFX_BUILD/e2e/<script>/, so scripts
can run in parallel.
"""

import datetime
import hashlib
import os
import re
import shutil
import subprocess
import sys
import time
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests"))
from zipbuilder import Entry, build_zip  # noqa: E402  (the e2e scripts take them from here)
BUILD = Path(os.environ.get("SFX_BUILD", REPO / "build" / "windows")).resolve()
WINE_RUN = Path(os.environ.get("SFX_WINE_RUN", REPO / "cmake" / "wine-run")).resolve()
SFX = Path(os.environ.get("SFX_STUB", BUILD / "sfx.exe")).resolve()
UIDRIVER = BUILD / "uidriver.exe"

TITLE = "ZIP self-extractor"
HEADING = "Choose destination folder"

_script = Path(sys.argv[0]).stem or "interactive"
# The stub's exit codes (README).
CANCELLED, ARCHIVE_ERROR, STOPPED, SKIPPED, RUN_NOT_STARTED = 1, 2, 3, 4, 9009
NO_DESTINATION, USAGE, REFUSED_ENTRY, PASSWORD_ERROR, NO_LOG = 5, 6, 7, 8, 9
# A rerun at a set number of the stub's workers (SFX_WORKERS) has folders of its own.
_workers = os.environ.get("SFX_WORKERS")
SCRATCH = BUILD / "e2e" / (f"{_script}_{_workers}_worker" if _workers else _script)
PREFIX = SCRATCH / "prefix"


def scratch(name):
    """A fresh, empty folder for one test case."""
    path = SCRATCH / "work" / name
    if path.exists():
        _make_writable(path)
        shutil.rmtree(path)
    path.mkdir(parents=True)
    return path


def _make_writable(path):
    for root, dirs, files in os.walk(path):
        for name in dirs + files:
            os.chmod(os.path.join(root, name), 0o755)


def wine_path(path):
    """The Windows form of a Linux path, on Wine's Z: drive."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


# ---- archives made by real tools ----

def run_tool(args, cwd):
    # A UTF-8 locale whatever the caller's: the tools take names and passwords as UTF-8.
    subprocess.run([str(a) for a in args], cwd=cwd, check=True,
                   env=dict(os.environ, LC_ALL="C.UTF-8"),
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def info_zip(archive, cwd, names, *options):
    """Info-ZIP `zip OPTIONS ARCHIVE NAMES` run in cwd; appends to an existing archive."""
    run_tool(["zip", "-q", *options, Path(archive).resolve(), *names], cwd)


def seven_zip(archive, cwd, names, *options):
    """7-Zip `7zz a -tzip OPTIONS ARCHIVE NAMES` run in cwd."""
    run_tool(["7zz", "a", "-tzip", "-bd", "-bso0", *options, Path(archive).resolve(), *names], cwd)


def write_tree(root, files):
    """Writes {relative name: bytes} below root; a name ending in "/" makes a folder."""
    for name, data in files.items():
        path = Path(root) / name
        if name.endswith("/"):
            path.mkdir(parents=True, exist_ok=True)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)


def sample_bytes(size, seed):
    """Deterministic, partly compressible data."""
    out = bytearray()
    n = seed
    while len(out) < size:
        n = (n * 1103515245 + 12345) & 0x7FFFFFFF
        out += b"line %d of sample %d\n" % (n % 1000, seed) if n & 1 else bytes([n >> 16 & 255])
    return bytes(out[:size])


# ---- hand-built archives: Entry and build_zip ----

def options_file(**options):
    """The text of an sfx.ini with an [Options] section."""
    return ("[Options]\r\n" + "".join(f"{k}={v}\r\n" for k, v in options.items())).encode()


# ---- setup.exe and runs ----

def make_setup(archive, folder, name="setup.exe"):
    """sfx.exe with the archive (a path or bytes) appended, written into folder."""
    data = archive if isinstance(archive, bytes) else Path(archive).read_bytes()
    setup = Path(folder) / name
    setup.write_bytes(SFX.read_bytes() + data)
    return setup


MKSFX = Path(os.environ.get("MKSFX", REPO / "build" / "native" / "tools" / "mksfx"))


def mksfx_setup(folder, archive, *options):
    """setup.exe by the native mksfx (MKSFX) from archive (bytes), with the stub under test."""
    Path(folder).mkdir(parents=True, exist_ok=True)
    path = Path(folder) / "in.zip"
    path.write_bytes(archive)
    setup = Path(folder) / "setup.exe"
    subprocess.run([str(MKSFX), "build", "-o", str(setup), "--stub", str(SFX), *options, str(path)],
                   check=True, capture_output=True)
    return setup


def find_locale(name):
    """What Wine needs to run in the Linux locale name (say "ru_RU.UTF-8", whose code pages are
    1251 and 866): the locale as installed, else compiled by localedef from the system's locale
    sources into this script's scratch folder; None when neither can be had."""
    def plain(n):
        return n.lower().replace("-", "")
    installed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if plain(name) in map(plain, installed):
        return {"SFX_WINE_LANG": name}
    folder = SCRATCH / "locales"
    if not (folder / name / "LC_CTYPE").exists():
        language, charset = name.split(".")
        folder.mkdir(parents=True, exist_ok=True)
        subprocess.run(["localedef", "-i", language, "-f", charset, str(folder / name)],
                       capture_output=True)
    if not (folder / name / "LC_CTYPE").exists():
        return None
    return {"SFX_WINE_LANG": name, "LOCPATH": str(folder)}


_fresh_prefixes = set()


def wine(*args, timeout=120, locale=None):
    """Runs a Windows program through the Wine wrapper in this script's prefix, which starts
    afresh (from the wrapper's template) with each run of the script. locale (from find_locale)
    runs it in that locale instead, in a prefix of its own."""
    prefix = PREFIX if locale is None else SCRATCH / f"prefix-{locale['SFX_WINE_LANG']}"
    if prefix not in _fresh_prefixes:
        # Its DLLs are hard links into the template: remove, never chmod.
        shutil.rmtree(prefix, ignore_errors=True)
        prefix.parent.mkdir(parents=True, exist_ok=True)
        _fresh_prefixes.add(prefix)
    env = dict(os.environ, SFX_WINEPREFIX=str(prefix), **(locale or {}))
    return subprocess.run([str(WINE_RUN), *map(str, args)], env=env, capture_output=True,
                          timeout=timeout, text=True, encoding="utf-8", errors="replace")


class Window:
    """A dialog as the driver last printed it."""

    def __init__(self, number, title):
        self.number = number
        self.title = title
        self.controls = []      # (id, class, text), latest reading
        self.first = []         # the reading when the window appeared
        self.history = []       # every reading, in order
        self.unexpected = False

    def text(self, control_id):
        for cid, _, text in self.controls:
            if cid == control_id:
                return text
        return None

    def first_text(self, control_id):
        for cid, _, text in self.first:
            if cid == control_id:
                return text
        return None

    @property
    def message(self):
        """A message box's text (its static control 65535), as first shown."""
        return self.first_text(65535)

    def __repr__(self):
        return f"Window({self.number}, {self.title!r}, {self.controls!r})"


_QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
_POLL = re.compile(r"poll \d+ answered (\d) ms (\d+) hung (\d) position (-?\d+)")


def unquote(text):
    return re.sub(r"\\(x[0-9A-Fa-f]{2}|.)",
                  lambda m: chr(int(m.group(1)[1:], 16)) if m.group(1)[0] == "x" and len(m.group(1)) == 3
                  else {"n": "\n", "r": "\r", "t": "\t"}.get(m.group(1), m.group(1)), text)


class Run:
    """The outcome of one driven run."""

    def __init__(self, transcript, status):
        self.transcript = transcript
        self.status = status  # the driver's own exit status
        self.exit_code = None
        self.windows = {}
        self.order = []
        current = None
        for line in transcript.splitlines():
            words = line.split()
            if line.startswith("window ") and words[2] in ("appeared", "changed"):
                n = int(words[1])
                title = unquote(_QUOTED.search(line).group(1))
                if words[2] == "appeared":
                    current = self.windows[n] = Window(n, title)
                    self.order.append(current)
                else:
                    current = self.windows[n]
                    current.title = title
                    current.controls = []
                current.history.append(current.controls)
            elif line.startswith("  control ") and current is not None:
                m = re.match(r'  control (-?\d+) (\S+) (.*)$', line)
                text = unquote(_QUOTED.search(m.group(3)).group(1))
                current.controls.append((int(m.group(1)), m.group(2), text))
                if len(current.history) == 1:
                    current.first = current.controls
            else:
                current = None
                if line.startswith("unexpected "):
                    self.windows[int(words[1])].unexpected = True
                elif line.startswith("exit "):
                    self.exit_code = int(words[1])

    @property
    def polls(self):
        """(answered, ms, hung, position) of each `poll` line, in order."""
        return [(a == "1", int(ms), h == "1", int(p)) for a, ms, h, p in _POLL.findall(self.transcript)]

    @property
    def boxes(self):
        """(caption, text) of every message box, in the order they appeared."""
        return [(w.title, w.message) for w in self.order if w.message is not None]

    def dialogs(self, heading=HEADING):
        return [w for w in self.order if w.first_text(1007) == heading]


def rule(pattern, actions, kind="on"):
    return (kind, pattern, actions)


def choose_destination(dest):
    """Answers the destination dialog: the field set to dest, then OK."""
    return rule(HEADING, f"settext 1000 {wine_path(dest)}; click 1")


def press(pattern, button):
    """Answers the message box whose text matches pattern with the button of that caption."""
    return rule(pattern, f"click-text {button}")


# Why the stub passes over an entry, as its report says.
LEADS_OUT = "leads out of the destination folder"
DEVICE = "a device name in Windows"
FINAL_DOT = "Windows would drop its final dot or blank"
CANNOT_CREATE = "Windows cannot create it: "  # and the system's reason


def skip_report(*skips):
    """The message at the end naming the entries passed over, each a (name, reason) pair."""
    n = len(skips)
    return (TITLE, f"{n} {'entry' if n == 1 else 'entries'} skipped:"
            + "".join(f"\n{name}: {reason}" for name, reason in skips))


def press_skip_report():
    return press("* skipped:*", "OK")


def driver_args(setup, rules, args="", cwd=None, timeout=60):
    """uidriver's command line for running setup with the given rules and args (a text, one
    argument, or a list of them); cwd defaults to setup's folder."""
    driver = ["--timeout", str(timeout), "--cwd", wine_path(cwd or Path(setup).parent)]
    for kind, pattern, actions in rules:
        driver += [f"--{kind}", pattern, actions]
    driver += ["--", wine_path(setup)]
    # A list: its words one argument each, which Wine joins with blanks and quotes when they hold one.
    driver += args if isinstance(args, list) else [args] if args else []
    return driver


def drive(*command, timeout, locale=None):
    """Runs a driver command line under Wine. On a loaded machine Wine now and then fails to start
    a program or its windows at all (the driver prints nothing, cannot start the program, or sees
    no window while a rule waits for one): such a run is made once more. A stub that shows no
    window shows none twice."""
    done = wine(*command, timeout=timeout, locale=locale)
    if (not done.stdout.strip() or done.returncode == 5 or
            (done.returncode == 6 and "window " not in done.stdout)):
        print(f"note: no window came up ({done.returncode}); running it again", file=sys.stderr)
        done = wine(*command, timeout=timeout, locale=locale)
    return done


def run(setup, rules, args="", cwd=None, timeout=60, locale=None):
    """Runs setup under the driver (in locale, from find_locale, if given)."""
    done = drive(UIDRIVER, *driver_args(setup, rules, args, cwd, timeout), timeout=timeout + 60,
                 locale=locale)
    # Wine's or the wrapper's complaints, if any, follow the transcript.
    return Run(done.stdout + done.stderr, done.returncode)


def stat(*paths):
    """{path: (attributes, created, accessed, written)} as Windows reports them; None if missing."""
    out = wine(UIDRIVER, "--stat", *map(wine_path, paths)).stdout.splitlines()
    result = {}
    it = iter(out)
    for path in paths:
        next(it)
        first = next(it)
        if first == "missing":
            result[path] = None
            continue
        attributes = int(first.split()[1], 16)
        times = [datetime.datetime.strptime(next(it).split(" ", 1)[1][:19], "%Y-%m-%d %H:%M:%S")
                 for _ in range(3)]
        result[path] = (attributes, *times)
    return result


def expected_utc(date_time):
    """A DOS local time as the stub stamps it: turned into UTC with the present offset."""
    offset = datetime.timedelta(seconds=time.localtime().tm_gmtoff)
    return datetime.datetime(*date_time) - offset


def tree(root):
    """{relative name: bytes} of the files below root, and "name/" for each folder."""
    out = {}
    root = Path(root)
    for path in sorted(root.rglob("*")):
        rel = path.relative_to(root).as_posix()
        out[rel + "/" if path.is_dir() else rel] = None if path.is_dir() else path.read_bytes()
    return out


# ---- running a script ----

def _summary(files):
    return {name: None if data is None else f"{len(data)} bytes {hashlib.sha1(data).hexdigest()[:12]}"
            for name, data in files.items()}


class Case(unittest.TestCase):
    maxDiff = None

    def assertTree(self, root, expected):
        """The files and folders below root are exactly expected ({name: bytes, "folder/": None})."""
        self.assertEqual(_summary(tree(root)), _summary(expected))

    def assertRun(self, run, boxes, exit_code=0):
        """The run showed exactly these (caption, text) boxes, no unexpected window, and ended
        with exit_code."""
        self.assertEqual(run.boxes, boxes, run.transcript)
        self.assertEqual(run.exit_code, exit_code, run.transcript)
        self.assertEqual(run.status, 0, run.transcript)


def _test_ids(outcomes):
    """The tests of unittest's (test, text) outcomes: a subtest's counts once, for its test."""
    return {getattr(t, "test_case", t).id() for t, _ in outcomes}


# The exit code of a script all of whose tests skipped; ctest shows it as skipped
# (SKIP_RETURN_CODE in tests/e2e/CMakeLists.txt).
SKIPPED_EXIT = 77


def main(needs=(SFX, UIDRIVER)):
    """Runs the calling script's tests; prints "N passed, N failed[, N skipped]" and exits 1 on
    failure, SKIPPED_EXIT when every test skipped, else 0."""
    for path in needs:
        if not path.exists():
            print(f"missing {path}")
            print("0 passed, 1 failed")
            sys.exit(1)
    suite = unittest.defaultTestLoader.loadTestsFromModule(sys.modules["__main__"])
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    failed_ids = _test_ids(result.failures + result.errors)
    failed = len(failed_ids)
    skipped = len(_test_ids(result.skipped) - failed_ids)
    passed = result.testsRun - failed - skipped
    print(f"{passed} passed, {failed} failed" + (f", {skipped} skipped" if skipped else ""))
    sys.exit(1 if failed else SKIPPED_EXIT if skipped and not passed else 0)
