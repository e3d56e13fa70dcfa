"""Helpers for the tests of options, banner and launch: the prefix's temporary folder, the
destination dialog of a run, and the log of the recorder programs an archive starts."""

import os
import time
from pathlib import Path

import sfxtest

RECORDER = sfxtest.BUILD / "recorder.exe"
LINGER = sfxtest.BUILD / "linger.exe"
FILETIME_SECOND = 10_000_000


def temp_folder():
    """The Linux path of the temporary folder that programs in this script's prefix get."""
    text = sfxtest.wine("cmd", "/c", "echo %TEMP%").stdout.strip()
    drive, rest = text.split(":", 1)
    return sfxtest.PREFIX / f"drive_{drive.lower()}" / rest.strip("\\").replace("\\", "/")


class InstallerCase(sfxtest.Case):
    """A case whose stand-in installer logs to a fresh file, named to it by the environment
    variable LOG_VARIABLE, and which watches the prefix's temporary folder (self.temp)."""

    LOG_VARIABLE = None

    @classmethod
    def setUpClass(cls):
        cls.temp = temp_folder()
        cls.temp.mkdir(parents=True, exist_ok=True)

    def setUp(self):
        self.log = sfxtest.SCRATCH / "work" / f"{self.id().split('.')[-1]}.log"
        self.log.parent.mkdir(parents=True, exist_ok=True)
        self.log.unlink(missing_ok=True)
        os.environ[self.LOG_VARIABLE] = sfxtest.wine_path(self.log)


def destination_dialog(run):
    """The first window of the run with a destination field (control 1000), or None."""
    for window in run.order:
        if any(cid == 1000 for cid, _, _ in window.first):
            return window
    return None


def buttons(window):
    """The texts of OK and Cancel as the window first showed them."""
    return window.first_text(1), window.first_text(2)


class Record:
    def __init__(self, program, arguments, folder, start):
        self.program = program
        self.arguments = arguments
        self.folder = folder
        self.start = start
        self.end = None

    def __repr__(self):
        return f"Record({self.program!r}, {self.arguments!r}, {self.folder!r})"


class RecorderLog:
    """The log that recorder.exe writes: programs in order of start, each with its times."""

    def __init__(self, folder, sleep_ms=0):
        self.path = Path(folder) / "recorder.log"
        os.environ["RECORDER_LOG"] = sfxtest.wine_path(self.path)
        os.environ["RECORDER_SLEEP_MS"] = str(sleep_ms)

    def records(self):
        out = []
        if not self.path.exists():
            return out
        for line in self.path.read_text(encoding="utf-8").splitlines():
            kind, rest = line.split(" ", 1)
            fields = rest.split("|")
            if kind == "start":
                out.append(Record(fields[0], fields[1], fields[2], int(fields[3])))
            else:
                for record in out:
                    if record.program == fields[0] and record.end is None:
                        record.end = int(fields[1])
                        break
        return out

    def wait_for(self, count, seconds=10):
        """The records once count programs have started, or what there is after seconds."""
        deadline = time.monotonic() + seconds
        while len(self.records()) < count and time.monotonic() < deadline:
            time.sleep(0.1)
        return self.records()


def run_and_collect(setup, rules, log, count, wait_ms=10_000, timeout=60):
    """Runs setup under the driver, as sfxtest.run does, inside linger.exe: after the stub has
    ended, the programs it started get until count of them have logged their start, or wait_ms.
    Returns the run and the log's records."""
    done = sfxtest.drive(LINGER, sfxtest.wine_path(log.path), count, wait_ms, sfxtest.UIDRIVER,
                         *sfxtest.driver_args(setup, rules, timeout=timeout),
                         timeout=timeout + wait_ms / 1000 + 60)
    return sfxtest.Run(done.stdout, done.returncode), log.records()


def same_path(a, b):
    return a.lower() == b.lower()
