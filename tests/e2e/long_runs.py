"""Extractions that last a set time on this machine, whatever its speed: a payload timed in a
first run under the destination dialog, then scaled until the extraction takes that long.

Two kinds: "small", many small files, and "large", four bzip2 entries of random bytes that take
many of the writer's chunks each, followed by as many small files again as its length needs
(large entries long enough alone would take hundreds of megabytes on eight workers). Each is
measured at the number of the stub's workers that SFX_WORKERS says, which the caller sets; the
sizes found are kept for the script's later tests.
"""

import bz2
import math
import os
import random
import re

import sfxtest
from sfxtest import Entry, HEADING, press, rule, wine_path

# How long a paced extraction takes, at least, when measured: long beside the driver's own pace
# (a poll every 50 ms, 100 ms before each action), so that an action taken once the first name
# shows finds it far from its end even on a machine several times as fast.
SECONDS = 2.0
_LARGE = 8 << 20
_FIRST_FILES = 1000
_POLL_MS = 100
_POLL = re.compile(r"poll \d+ answered \d ms (\d+) hung \d position (-?\d+)")


_large = []


def entries(kind, files):
    """The payload's entries, named part-*: the status line shows these while it runs."""
    if kind == "large" and not _large:
        data = random.Random(1).randbytes(_LARGE)
        packed = bz2.compress(data, 9)
        _large.extend(Entry(f"part-large-{i}.bin", data, method=12, compressed=packed) for i in range(4))
    return (_large if kind == "large" else []) + [
        Entry(f"part-{i:05}.txt", b"small file %d\n" % i * 8, method=8) for i in range(files)]


def extraction_seconds(archive, folder):
    """How long the destination dialog shows the extraction of archive, polled until its bar is
    full: Wine's start and the dialogs around it left out."""
    setup = sfxtest.make_setup(archive, folder, "paced.exe")
    dest = sfxtest.scratch("pacing-dest")
    run = sfxtest.run(setup, [rule(HEADING, f"settext 1000 {wine_path(dest)}; click 1; poll {_POLL_MS} 100000"),
                              press("*files extracted!", "OK")], timeout=600)
    assert run.exit_code == 0, run.transcript
    polls = _POLL.findall(run.transcript)
    return sum(_POLL_MS + int(ms) for ms, _ in polls) / 1000


_sized = {}


def sized(kind):
    """(entries, seconds): a payload of kind whose extraction took SECONDS or more when measured
    here at the present SFX_WORKERS, and how long it took."""
    key = (kind, os.environ.get("SFX_WORKERS"))
    if key not in _sized:
        folder = sfxtest.scratch("pacing")
        amount = _FIRST_FILES
        for _ in range(6):
            payload = entries(kind, amount)
            seconds = extraction_seconds(sfxtest.build_zip(payload), folder)
            if seconds >= SECONDS:
                break
            amount = math.ceil(amount * min(8.0, 1.25 * SECONDS / max(seconds, 0.1)))
        else:
            raise AssertionError(f"{kind}: {amount} still extracts in {seconds:.1f} s")
        print(f"paced {kind} at {key[1] or 'default'} workers: {amount} small files ({seconds:.1f} s)")
        _sized[key] = payload, seconds
    return _sized[key]
