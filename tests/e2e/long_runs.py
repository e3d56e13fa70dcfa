"""Extractions that last a set time on this machine, whatever its speed: a payload timed in a
first run under the destination dialog, then scaled until the extraction takes that long.

Two kinds, each measured at the number of the stub's workers that SFX_WORKERS says (which the
caller sets) and kept for the script's later tests:
- "small": many small files, as many as the length needs;
- "large": a hundred small files, then four bzip2 entries of random bytes, many of the writer's
  chunks each, as large as the length needs, then a folder. A folder is made on the window
  thread, with no wait for a worker: once its name shows (LAST matches it), every file has been
  handed to the workers, which are in the middle of the large ones.
"""

import bz2
import math
import os
import random

import sfxtest
from sfxtest import Entry, HEADING, press, rule, wine_path

# How long a paced extraction takes, at least, when measured: long beside the driver's own pace
# (a poll every 50 ms, 100 ms before each action), so that an action taken once a name shows finds
# the extraction far from its end even on a machine several times as fast.
SECONDS = 1.5
LAST = "part-the-end*"  # a pattern for the driver
_FIRST = {"small": 1000, "large": 4 << 20}  # files, or bytes of each large entry
_POLL_MS = 100


def small_files(count):
    return [Entry(f"part-{i:05}.txt", b"small file %d\n" % i * 8, method=8) for i in range(count)]


def entries(kind, amount):
    """The payload's entries, named part-*: the status line shows these while it runs."""
    if kind == "small":
        return small_files(amount)
    data = random.Random(amount).randbytes(amount)
    packed = bz2.compress(data, 9)
    return small_files(100) + [Entry(f"part-large-{i}.bin", data, method=12, compressed=packed)
                               for i in range(4)] + [Entry("part-the-end/", external_attr=0x10)]


def files(payload):
    """{name: bytes} of the payload's files."""
    return {e.name.decode(): e.data for e in payload if not e.name.endswith(b"/")}


def extraction_seconds(archive, folder):
    """How long the destination dialog shows the extraction of archive, polled until its bar is
    full: Wine's start and the dialogs around it left out."""
    setup = sfxtest.make_setup(archive, folder, "paced.exe")
    dest = sfxtest.scratch("pacing-dest")
    run = sfxtest.run(setup, [rule(HEADING, f"settext 1000 {wine_path(dest)}; click 1; poll {_POLL_MS} 100000"),
                              press("*files extracted!", "OK")], timeout=600)
    assert run.exit_code == 0, run.transcript
    return sum(_POLL_MS + ms for _, ms, _, _ in run.polls) / 1000


_sized = {}


def sized(kind, longer=False):
    """(entries, seconds): a payload of kind whose extraction took SECONDS or more when measured
    here at the present SFX_WORKERS, and how long it took. longer: measured again from twice the
    last one, for a machine that has since come to outpace the driver (another load eased)."""
    key = (kind, os.environ.get("SFX_WORKERS"))
    if longer or key not in _sized:
        folder = sfxtest.scratch("pacing")
        amount = 2 * _sized[key][2] if longer and key in _sized else _FIRST[kind]
        for _ in range(6):
            payload = entries(kind, amount)
            seconds = extraction_seconds(sfxtest.build_zip(payload), folder)
            if seconds >= SECONDS:
                break
            amount = math.ceil(amount * min(8.0, 1.1 * SECONDS / max(seconds, 0.1)))
        else:
            raise AssertionError(f"{kind}: {amount} still extracts in {seconds:.1f} s")
        print(f"paced {kind} at {key[1] or 'default'} workers: {amount} ({seconds:.1f} s)")
        _sized[key] = payload, seconds, amount
    return _sized[key][:2]
