"""Cleanup=1 against what Run does to its folder: a child that Run starts and leaves running, links
out of the folder (a hard link Run makes, Unix symbolic links made from Linux while Run waits), a
tree as deep as Wine can reach, a folder another program holds, and the folder's permissions."""

import concurrent.futures
import os
import re
import shutil
import stat
import subprocess
import time

import launchtest
import sfxtest
from sfxtest import Entry, TITLE, options_file, press

BOOTSTRAP = (sfxtest.BUILD / "bootstrap.exe").read_bytes()
PAYLOAD = b"payload for the real installer\n"


def cleanup_archive(mode, code):
    return sfxtest.build_zip([
        Entry("sfx.ini", options_file(Run="bootstrap.exe", Cleanup=1)),
        Entry("bootstrap.exe", BOOTSTRAP, method=8), Entry("mode.txt", mode.encode()),
        Entry("code.txt", b"%d" % code), Entry("data/", external_attr=0x10),
        Entry("data/payload.txt", PAYLOAD)])


def linux_path(windows_path):
    drive, rest = windows_path.split(":", 1)
    root = sfxtest.PREFIX / f"drive_{drive.lower()}"
    return root / rest.strip("\\").replace("\\", "/")


def make_deep_tree(base, depth):
    """depth nested folders called "d" below base, with a file in the last, made through folder
    handles: the whole path passes what a Linux path may be."""
    fd = os.open(base, os.O_RDONLY)
    for _ in range(depth):
        os.mkdir("d", dir_fd=fd)
        inner = os.open("d", os.O_RDONLY, dir_fd=fd)
        os.close(fd)
        fd = inner
    leaf = os.open("leaf.txt", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd)
    os.write(leaf, b"at the bottom\n")
    os.close(leaf)
    os.close(fd)


def remove_deep(path):
    """rm -r for a tree past the Linux path limit."""
    if path.is_symlink() or not path.is_dir():
        path.unlink()
        return
    os.system(f"cd '{path.parent}' && rm -rf '{path.name}'")


class CleanupTest(launchtest.InstallerCase):
    LOG_VARIABLE = "BOOTSTRAP_LOG"

    def setUp(self):
        super().setUp()
        self.before = sorted(p.name for p in self.temp.iterdir())

    def lines(self):
        return self.log.read_text().splitlines() if self.log.exists() else []

    def leftovers(self):
        return sorted(set(p.name for p in self.temp.iterdir()) - set(self.before))

    def logged(self, start, seconds=60):
        """What follows start in the first line of the log that begins with it, once there."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            for line in self.lines():
                if line.startswith(start):
                    return line[len(start):]
            time.sleep(0.1)
        self.fail(f"no {start!r} in the log: {self.lines()}")

    def run_folder(self):
        """The Linux path of the run's folder once Run has logged its own (files\\ inside it)."""
        return linux_path(self.logged("folder ")).parent

    def run_while(self, setup, work, rules=()):
        """Runs setup; while Run waits, work(run folder) and then Run is let go. The run."""
        with concurrent.futures.ThreadPoolExecutor(1) as pool:
            running = pool.submit(sfxtest.run, setup, list(rules), timeout=120)
            try:
                folder = self.run_folder()
                work(folder)
            finally:
                if folder_line := [l for l in self.lines() if l.startswith("folder ")]:
                    (linux_path(folder_line[0][len("folder "):]) / "go").touch()
            return running.result(), folder

    def test_what_run_starts_is_waited_for(self):
        setup = sfxtest.make_setup(cleanup_archive("child", 6), sfxtest.scratch("child"))
        run = sfxtest.run(setup, [])
        # The bootstrapper's exit code, though its child ends later.
        self.assertRun(run, [], exit_code=6)
        lines = self.lines()
        self.assertEqual(lines[2:], ["child found payload for the real installer", "child in a job"], lines)
        self.assertFalse(linux_path(lines[0][len("folder "):]).exists())
        self.assertEqual(self.leftovers(), [])

    def test_links_out_of_the_folder_are_removed_not_followed(self):
        outside = sfxtest.scratch("outside")
        files = {"hard-linked.txt": b"read-only, linked by Run\n", "plain.txt": b"writable\n",
                 "read-only.txt": b"read-only\n"}
        sfxtest.write_tree(outside, {**files, "folder/inner.txt": b"inside a folder\n", "empty/": None})
        for name in ("hard-linked.txt", "read-only.txt"):
            (outside / name).chmod(0o444)
        os.environ["BOOTSTRAP_OUTSIDE"] = sfxtest.wine_path(outside / "hard-linked.txt")
        setup = sfxtest.make_setup(cleanup_archive("wait", 4), sfxtest.scratch("links"))

        def plant(folder):
            for name, target in [("plain-link.txt", "plain.txt"), ("read-only-link.txt", "read-only.txt"),
                                 ("data/deeper-link.txt", "plain.txt")]:
                os.symlink(outside / target, folder / "files" / name)

        run, folder = self.run_while(setup, plant)
        self.assertRun(run, [], exit_code=4)
        self.assertIn("linked", self.lines())
        # Every file outside as it was, read-only ones still read-only, and the folder gone.
        self.assertTree(outside, {**files, "folder/": None, "folder/inner.txt": b"inside a folder\n", "empty/": None})
        for name, mode in [("hard-linked.txt", 0o444), ("read-only.txt", 0o444), ("plain.txt", 0o644)]:
            self.assertEqual(stat.S_IMODE((outside / name).stat().st_mode) & 0o222, mode & 0o222, name)
            self.assertEqual((outside / name).stat().st_nlink, 1, name)
        self.assertFalse(folder.exists())
        self.assertEqual(self.leftovers(), [])

    def test_links_to_folders_outside_stay_with_their_targets_untouched(self):
        # Wine follows a Unix symbolic link to a folder in every call, even the handle that a
        # link's own deletion takes, and does not list a link whose target is gone: such links
        # stay, and the folders they are in. The links Windows lists are named.
        outside = sfxtest.scratch("outside-folders")
        sfxtest.write_tree(outside, {"folder/inner.txt": b"inside a folder\n", "empty/": None})
        setup = sfxtest.make_setup(cleanup_archive("wait", 0), sfxtest.scratch("folder-links"))

        def plant(folder):
            os.symlink(outside / "folder", folder / "files" / "folder-link")
            os.symlink(outside / "empty", folder / "files" / "data" / "empty-link")
            os.symlink(outside / "absent", folder / "files" / "data" / "dangling-link")

        run, folder = self.run_while(setup, plant, [press("Couldn't remove:*", "OK")])
        try:
            files = self.logged("folder ")
            self.assertEqual((run.exit_code, len(run.boxes)), (0, 1), run.transcript)
            heading, *named = run.boxes[0][1].split("\n")
            self.assertEqual(heading, "Couldn't remove:")
            self.assertEqual(sorted(named), [files + "data\\empty-link", files + "folder-link"])
            self.assertTree(outside, {"folder/": None, "folder/inner.txt": b"inside a folder\n", "empty/": None})
            left = sorted(str(p.relative_to(folder)) for p in folder.rglob("*"))
            self.assertEqual(left, ["files", "files/data", "files/data/dangling-link", "files/data/empty-link",
                                    "files/folder-link"])
        finally:
            remove_deep(folder)

    def test_a_deep_tree_goes(self):
        setup = sfxtest.make_setup(cleanup_archive("wait", 0), sfxtest.scratch("deep"))

        def grow(folder):
            base = folder / "files" / "data"
            # Paths far past MAX_PATH. (Wine takes minutes for a tree as deep as it can hold,
            # about 2,000 levels: every call walks the whole path.)
            make_deep_tree(base, 600)

        run, folder = self.run_while(setup, grow)
        try:
            self.assertRun(run, [], exit_code=0)
            self.assertFalse(folder.exists())
            self.assertEqual(self.leftovers(), [])
        finally:
            if folder.exists():
                remove_deep(folder)

    def test_a_folder_another_program_holds_stays_alone_and_is_named(self):
        # files\data is the current folder of a program outside the run's job until the run ends.
        setup = sfxtest.make_setup(cleanup_archive("wait", 0), sfxtest.scratch("held"))
        holder = []

        def hold(folder):
            holder.append(subprocess.Popen(
                [sfxtest.WINE_RUN, sfxtest.BUILD / "bootstrap.exe", "holder", self.logged("starter "),
                 sfxtest.wine_path(folder / "files" / "data")],
                env=dict(os.environ, SFX_WINEPREFIX=str(sfxtest.PREFIX)),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            self.logged("holding")

        run, folder = self.run_while(setup, hold, [press("Couldn't remove:*", "OK")])
        try:
            held = self.logged("folder ") + "data"
            self.assertRun(run, [(TITLE, "Couldn't remove:\n" + held)])
            self.assertEqual(sorted(p.relative_to(folder).as_posix() for p in folder.rglob("*")),
                             ["files", "files/data"])
        finally:
            for process in holder:
                process.wait(timeout=60)
            shutil.rmtree(folder, ignore_errors=True)

    def test_the_folder_lets_in_only_the_user_system_and_administrators(self):
        setup = sfxtest.make_setup(cleanup_archive("wait", 0), sfxtest.scratch("dacl"))
        modes = []
        run, folder = self.run_while(setup, lambda folder: modes.append(folder.stat().st_mode))
        self.assertRun(run, [], exit_code=0)
        (dacl,) = [line[len("dacl "):] for line in self.lines() if line.startswith("dacl ")]
        # Wine keeps no security descriptor: it reads one back from the Unix permissions, which
        # it sets from the descriptor given. The temporary folder lets everyone (WD) read.
        trustees = set(re.findall(r"\(A;[^;]*;[^;]*;;;([^)]*)\)", dacl))
        self.assertIn("SY", trustees, dacl)
        self.assertFalse(trustees & {"WD", "BU", "AU", "IU"}, dacl)
        self.assertEqual(stat.S_IMODE(modes[0]) & 0o007, 0, oct(modes[0]))
        self.assertNotEqual(stat.S_IMODE(self.temp.stat().st_mode) & 0o007, 0)


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.SFX, sfxtest.UIDRIVER, sfxtest.BUILD / "bootstrap.exe"))
