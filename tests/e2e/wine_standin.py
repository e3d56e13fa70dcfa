#!/usr/bin/env python3
"""Stands in for wine, wineboot and wineserver (by the name it is run under, through a link), so
that cmake/wine-run's making of its template prefix can be tested in a moment and without Wine.

The registry is the server's, in $WINEPREFIX/.standin-server, until wineserver -k writes it into
the prefix, as Wine's server saves it as it stops.

- wineboot -i: a prefix in $WINEPREFIX: drive_c/windows/Fonts, and user.reg and system.reg as Wine
  begins them.
- wine --version: VERSION.
- wine reg add ROOT\\KEY /v NAME /d DATA /f: the value appended to user.reg (HKCU) or system.reg
  (HKLM) as Wine writes it (reg_block), unless it is lost: WINE_STANDIN_LOSE=N loses the first N
  writes, counted in the file WINE_STANDIN_WRITES, and WINE_STANDIN_LOSE=all every one.
- wineserver -k: the registry written into the prefix.
- Anything else (wineserver -p, wine PROGRAM): nothing, exit status 0.
"""

import os
import shutil
import sys
from pathlib import Path

VERSION = "wine-8.0 (stand-in)"
HIVES = {"HKCU": "user.reg", "HKLM": "system.reg"}
_HEADERS = {"user.reg": "User\\\\S-1-5-21-0-0-0-1000", "system.reg": "Machine"}


def _escape(text, specials):
    return "".join("\\" + c if c == "\\" or c in specials else c for c in text)


def reg_block(key, name, data):
    """A key below its hive and one value of it, as Wine saves them."""
    return (f"\n[{_escape(key, '[]')}] 1798930077\n#time=1dd9b0b4fe27f1e\n"
            f'"{_escape(name, chr(34))}"="{_escape(data, chr(34))}"\n')


def _write(server, key, name, data):
    counter = Path(os.environ["WINE_STANDIN_WRITES"])
    count = (int(counter.read_text()) if counter.exists() else 0) + 1
    counter.write_text(str(count))
    lose = os.environ.get("WINE_STANDIN_LOSE", "0")
    if lose == "all" or count <= int(lose):
        return
    root, path = key.split("\\", 1)
    with open(server / HIVES[root], "a", encoding="utf-8") as f:
        f.write(reg_block(path, name, data))


def main(tool, args):
    prefix = Path(os.environ.get("WINEPREFIX", "."))
    server = prefix / ".standin-server"
    if tool == "wineboot" and args == ["-i"]:
        (prefix / "drive_c" / "windows" / "Fonts").mkdir(parents=True, exist_ok=True)
        server.mkdir(exist_ok=True)
        for name, relative in _HEADERS.items():
            (server / name).write_text(f"WINE REGISTRY Version 2\n;; All keys relative to "
                                       f"REGISTRY\\\\{relative}\n\n#arch=win64\n"
                                       + reg_block("Software\\Wine", "Version", "8.0"))
    elif tool == "wine" and args == ["--version"]:
        print(VERSION)
    elif tool == "wine" and args[:2] == ["reg", "add"]:
        key, name, data = args[2], args[args.index("/v") + 1], args[args.index("/d") + 1]
        _write(server, key, name, data)
    elif tool == "wineserver" and args == ["-k"] and server.is_dir():
        for name in HIVES.values():
            shutil.copyfile(server / name, prefix / name)


if __name__ == "__main__":
    main(Path(sys.argv[0]).name, sys.argv[1:])
