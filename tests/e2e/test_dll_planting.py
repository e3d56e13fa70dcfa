"""DLLs planted beside setup.exe and in the current folder, under the names of system DLLs the
stub or the system libraries it uses may load, are never loaded: not at start-up, not by the
dialog, the folder browser, the password prompt or the AES decryption. Wine is told to prefer
such native DLLs over its own."""

import os
import shutil
from pathlib import Path

import sfxtest
from sfxtest import TITLE, HEADING, press, rule, wine_path

PLANTED = sfxtest.BUILD / "planted.dll"
# Not KnownDLLs: the loader would look for them in the program's folder first. Left out:
# msimg32, which Wine's uxtheme binds on first call through a resolver that ignores the
# program's SetDefaultDllDirectories (Windows honours it).
NAMES = ["version", "comctl32", "bcrypt", "uxtheme", "dwmapi", "cryptbase", "profapi",
         "propsys", "cryptsp", "sspicli", "userenv", "winmm", "oleacc", "riched20",
         "riched32", "ntmarta", "secur32", "mpr", "netapi32", "apphelp", "wtsapi32", "dbghelp",
         "ucrtbase", "msvcp_win", "textshaping", "windows.storage", "explorerframe"]
PASSWORD = "plant-pw"


def plant(folder):
    folder.mkdir(parents=True, exist_ok=True)
    for name in NAMES:
        shutil.copyfile(PLANTED, folder / f"{name}.dll")


def markers(*roots):
    return sorted(str(p) for root in roots for p in Path(root).rglob("*.loaded"))


class DllPlantingTest(sfxtest.Case):
    def setUp(self):
        # Native (the planted copy) first, Wine's own only when none is found.
        self._overrides = os.environ.get("WINEDLLOVERRIDES")
        os.environ["WINEDLLOVERRIDES"] = ",".join(NAMES) + "=n,b"

    def tearDown(self):
        if self._overrides is None:
            os.environ.pop("WINEDLLOVERRIDES", None)
        else:
            os.environ["WINEDLLOVERRIDES"] = self._overrides

    def test_planted_dlls_are_not_loaded(self):
        folder = sfxtest.scratch("planted")
        downloads = folder / "Downloads"
        cwd = folder / "cwd"
        plant(downloads)
        plant(cwd)
        src = folder / "src"
        sfxtest.write_tree(src, {"plain.txt": b"plain\n", "secret/notes.txt": b"notes\n" * 50})
        archive = folder / "a.zip"
        sfxtest.seven_zip(archive, src, ["plain.txt"])
        sfxtest.seven_zip(archive, src, ["secret"], f"-p{PASSWORD}", "-mem=AES256")
        setup = sfxtest.make_setup(archive, downloads)
        dest = folder / "dest"
        run = sfxtest.run(setup, [
            rule(HEADING, "click 1001"),
            rule("*Choose folder*", "wait 1000; click 2"),
            rule(HEADING, f"settext 1000 {wine_path(dest)}; click 1", "again"),
            rule("Enter password for file *", f"type 1004 {PASSWORD}; click 1"),
            press("* files extracted!", "OK")], cwd=cwd)
        self.assertEqual(markers(folder, sfxtest.PREFIX / "drive_c"), [], run.transcript)
        self.assertRun(run, [(TITLE, "2 files extracted!")])
        self.assertTree(dest, {"plain.txt": b"plain\n", "secret/": None,
                               "secret/notes.txt": b"notes\n" * 50})

    def test_a_planted_dll_records_its_loading(self):
        # The control: a DLL that is looked for in the current folder is found there and
        # leaves its marker, so an empty list above means "not loaded".
        cwd = sfxtest.scratch("control")
        shutil.copyfile(PLANTED, cwd / "probe.dll")
        here = os.getcwd()
        os.chdir(cwd)  # Wine starts the program in the folder it is started from
        try:
            sfxtest.wine("rundll32.exe", "probe.dll,Probe")
        finally:
            os.chdir(here)
        self.assertEqual(markers(cwd), [str(cwd / "probe.dll.loaded")])


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.SFX, sfxtest.UIDRIVER, PLANTED))
