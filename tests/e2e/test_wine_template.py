"""cmake/wine-run's template prefix is kept only when every registry value it sets reads back: a
lost write is written again, a template whose writes never stick is refused, and an existing
template that lacks a value is remade by the next run. Wine is played by wine_standin.py, but
for the check of the template the build made."""

import os
import subprocess
from pathlib import Path

import sfxtest
import wine_standin

STANDIN = Path(__file__).resolve().parent / "wine_standin.py"
AEDEBUG = "Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug"
GRAPHICS = wine_standin.reg_block("Software\\Wine\\Drivers", "Graphics", "null")
DRIVERS = "[Software\\\\Wine\\\\Drivers]"  # the key's line in user.reg
AUTO = wine_standin.reg_block(AEDEBUG, "Auto", "1")
DEBUGGER = wine_standin.reg_block(AEDEBUG, "Debugger", "")


class Standins:
    """A scratch folder with the stand-ins first on PATH and a template location in it."""

    def __init__(self, name):
        self.folder = sfxtest.scratch(name)
        self.bin = self.folder / "bin"
        self.bin.mkdir()
        for tool in ("wine", "wineboot", "wineserver"):
            (self.bin / tool).symlink_to(STANDIN)
        self.prefixes = self.folder / "prefixes"
        self.template = self.prefixes / "wine-template"

    def wine_run(self, *args, lose="0"):
        """cmake/wine-run ARGS with the first `lose` registry writes (or "all") lost."""
        writes = self.folder / "writes"
        writes.unlink(missing_ok=True)
        env = dict(os.environ, PATH=f"{self.bin}:{os.environ['PATH']}",
                   SFX_WINE_TEMPLATE=str(self.template),
                   WINE_STANDIN_LOSE=lose, WINE_STANDIN_WRITES=str(writes))
        return subprocess.run([str(sfxtest.WINE_RUN), *args], env=env, capture_output=True,
                              text=True, timeout=300)

    def registry(self):
        return tuple((self.template / name).read_text() for name in ("user.reg", "system.reg"))


class TemplateTest(sfxtest.Case):
    def assertComplete(self, standins, run):
        self.assertEqual(run.returncode, 0, run.stderr)
        user, system = standins.registry()
        self.assertIn(GRAPHICS, user)
        self.assertIn(AUTO, system)
        self.assertIn(DEBUGGER, system)
        self.assertEqual((standins.template / ".sfx-template-ok").read_text().split(" fonts ")[0],
                         wine_standin.VERSION)
        self.assertEqual([name for name in os.listdir(standins.prefixes) if ".tmp." in name], [])

    def test_lost_writes_are_written_again(self):
        # The Graphics value alone, then every value's first write.
        for lose in ("0", "1", "3"):
            with self.subTest(lose=lose):
                standins = Standins(f"lose_{lose}")
                self.assertComplete(standins, standins.wine_run("--init", lose=lose))

    def test_values_that_never_stick_are_refused(self):
        standins = Standins("lose_all")
        run = standins.wine_run("--init", lose="all")
        self.assertEqual(run.returncode, 125, run.stderr)
        self.assertIn('HKCU\\Software\\Wine\\Drivers "Graphics"="null"', run.stderr)
        self.assertIn(f'HKLM\\{AEDEBUG} "Debugger"=""', run.stderr)
        self.assertEqual(os.listdir(standins.prefixes), ["wine-template.lock"])
        # Nothing left that a later run could take for a template.
        self.assertEqual(standins.wine_run("--check").returncode, 1)

    def test_an_existing_template_is_checked_at_every_run(self):
        # (case, the change to a complete template's user.reg and system.reg, the run, kept)
        cases = [
            ("no Graphics value", lambda u, s: (u.replace(GRAPHICS, ""), s), "--init", False),
            ("no Graphics value, before a program", lambda u, s: (u.replace(GRAPHICS, ""), s),
             "program.exe", False),
            ("Graphics under another key",
             lambda u, s: (u.replace(DRIVERS, "[Software\\\\Wine\\\\X11 Driver]"), s),
             "--init", False),
            ("another graphics driver",
             lambda u, s: (u.replace('"Graphics"="null"', '"Graphics"="x11"'), s), "--init", False),
            ("no Debugger value", lambda u, s: (u, s.replace(DEBUGGER, "")), "--init", False),
            ("the AeDebug values in user.reg",
             lambda u, s: (u + AUTO + DEBUGGER, s.replace(AUTO, "").replace(DEBUGGER, "")),
             "--init", False),
            ("the key's name in other case",
             lambda u, s: (u.replace(DRIVERS, "[software\\\\WINE\\\\drivers]"), s), "--init", True),
            ("as made", None, "--init", True),
        ]
        for n, (label, change, action, kept) in enumerate(cases):
            with self.subTest(case=label):
                standins = Standins(f"existing_{n}")
                self.assertComplete(standins, standins.wine_run("--init"))
                if change:
                    before = standins.registry()
                    after = change(*before)
                    self.assertNotEqual(after, before, "the change changes nothing")
                    for name, text in zip(("user.reg", "system.reg"), after):
                        (standins.template / name).write_text(text)
                marker = standins.template / "marker"
                marker.write_bytes(b"")
                run = standins.wine_run(action)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(marker.exists(), kept, run.stderr)
                if not kept:
                    self.assertIn("creating the Wine template prefix", run.stderr)
                    self.assertComplete(standins, run)

    def test_the_built_template_is_complete(self):
        made = {path.resolve() for path in (sfxtest.BUILD.parent / "wine-template",
                                             sfxtest.REPO / "build" / "wine-template")
                if path.is_dir()}
        if not made:
            self.skipTest("no template prefix has been made")
        for template in sorted(made):
            with self.subTest(template=str(template)):
                run = subprocess.run([str(sfxtest.WINE_RUN), "--check"], capture_output=True,
                                     env=dict(os.environ, SFX_WINE_TEMPLATE=str(template)),
                                     text=True, timeout=300)
                self.assertEqual((run.returncode, run.stderr), (0, ""))


if __name__ == "__main__":
    sfxtest.main(needs=())
