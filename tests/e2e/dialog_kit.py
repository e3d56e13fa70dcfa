"""What the dialog tests share: the driver's control queries, a banner bitmap, a warmed-up shell."""

import re
import struct

import sfxtest
from sfxtest import rule, wine_path

_QUERY = re.compile(r"query (\d+) (-?\d+) enabled ([01]) value (-?\d+)$", re.M)


def queries(run):
    """[(window, control id, enabled, value)] of every `query` action, in order."""
    return [(int(w), int(c), e == "1", int(v)) for w, c, e, v in _QUERY.findall(run.transcript)]


def bitmap(width, height, colour=(40, 90, 200)):
    """A 24-bit Windows bitmap file of one colour with a lighter stripe across it."""
    row_size = (width * 3 + 3) & ~3
    rows = b""
    for y in range(height):
        stripe = height // 3 <= y < 2 * height // 3
        b, g, r = (min(c + 100, 255) for c in colour[::-1]) if stripe else colour[::-1]
        rows += (bytes((b, g, r)) * width).ljust(row_size, b"\0")
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + rows


def warm_up_shell(setup):
    """Opens and cancels the folder browser once: in a fresh prefix the shell's first browser
    neither preselects a folder nor shows a status line."""
    sfxtest.run(setup, [rule(sfxtest.HEADING, "click 1001"),
                        rule("*Choose folder*", "wait 1000; click 2"),
                        rule(sfxtest.HEADING, "click 2", "again")])


def drive_c(*parts):
    """The Linux path of a folder on the C: drive of this script's prefix."""
    return sfxtest.PREFIX.joinpath("drive_c", *parts)


def run_in(setup, rules, cwd, args="", timeout=60):
    """sfxtest.run with the current folder given as a Windows path (C:\\, say)."""
    driver = ["--timeout", str(timeout), "--cwd", cwd]
    for kind, pattern, actions in rules:
        driver += [f"--{kind}", pattern, actions]
    driver += ["--", wine_path(setup)] + ([args] if args else [])
    done = sfxtest.wine(sfxtest.UIDRIVER, *driver, timeout=timeout + 60)
    return sfxtest.Run(done.stdout, done.returncode)
