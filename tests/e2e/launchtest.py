"""Helpers for the tests of options, banner and launch: the prefix's temporary folder, the
destination dialog of a run, and the log of the recorder programs an archive starts."""

import fcntl
import os
import threading
import time
from pathlib import Path

import sfxtest

RECORDER = sfxtest.BUILD / "recorder.exe"
FILETIME_SECOND = 10_000_000


def temp_folder():
    """The Linux path of the temporary folder that programs in this script's prefix get."""
    text = sfxtest.wine("cmd", "/c", "echo %TEMP%").stdout.strip()
    drive, rest = text.split(":", 1)
    return sfxtest.PREFIX / f"drive_{drive.lower()}" / rest.strip("\\").replace("\\", "/")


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
        for line in self.path.read_text(encoding="latin-1").splitlines():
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


def _hold_shared_lock():
    """A shared lock on the prefix's wrapper lock, taken only while a wrapper already holds it
    shared (it blocks at its start while anyone else holds the lock); None while that is not so."""
    fd = os.open(sfxtest.PREFIX / ".wine-run.lock", os.O_WRONLY | os.O_APPEND | os.O_CREAT)
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        try:
            fcntl.flock(fd, fcntl.LOCK_SH | fcntl.LOCK_NB)
            return fd
        except BlockingIOError:
            pass
    os.close(fd)
    return None


def run_and_collect(setup, rules, log, count, settle=0, **options):
    """sfxtest.run, keeping the prefix's Wine processes alive after the stub has ended (the
    wrapper stops them when its last user leaves) until count programs have logged their start
    or 10 seconds have passed, then settle seconds more. Returns the run and the records as the
    stub's end left them and as they stand at last."""
    done = {}
    worker = threading.Thread(target=lambda: done.setdefault("run", sfxtest.run(
        setup, rules, **options)))
    worker.start()
    held = None
    while held is None and worker.is_alive():
        held = _hold_shared_lock()
        time.sleep(0.02)
    worker.join()
    at_end = log.records()
    try:
        log.wait_for(count)
        time.sleep(settle)
        return done["run"], at_end, log.records()
    finally:
        if held is not None:
            os.close(held)
            sfxtest.wine("cmd", "/c", "rem")  # the last user out stops the prefix's processes


def same_path(a, b):
    return a.lower() == b.lower()
