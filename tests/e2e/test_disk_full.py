"""A destination that fills up: the failed write is reported, its partial file removed, and the
extraction ends there instead of claiming success."""

import os
import subprocess

import sfxtest
from sfxtest import Entry, TITLE, choose_destination, press


def mount_small_fs(folder, size="1m"):
    """Mounts a tmpfs of `size` on folder (root only); None on success, else the reason."""
    folder.mkdir(parents=True, exist_ok=True)
    done = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", str(folder)],
                          capture_output=True, text=True)
    return None if done.returncode == 0 else (done.stderr.strip().split("\n")[0] or "mount failed")


class DiskFullTest(sfxtest.Case):
    def test_failed_write_removes_the_file_and_ends_the_extraction(self):
        folder = sfxtest.scratch("full")
        small = folder / "small"
        reason = mount_small_fs(small)
        if reason:
            self.skipTest(f"cannot mount a 1 MB tmpfs as the destination: {reason}")
        self.addCleanup(subprocess.run, ["umount", str(small)])
        big = os.urandom(3 << 20)  # incompressible, three times the file system
        archive = sfxtest.build_zip([Entry("first.txt", b"first\n"),
                                     Entry("big.bin", big, method=8),
                                     Entry("after.txt", b"after\n")])
        setup = sfxtest.make_setup(archive, folder)
        dest = small / "dest"
        run = sfxtest.run(setup, [choose_destination(dest),
                                  press("Couldn't write output file*", "OK")])
        self.assertEqual(run.exit_code, sfxtest.STOPPED, run.transcript)
        self.assertEqual(run.status, 0, run.transcript)
        self.assertEqual(len(run.boxes), 1, run.transcript)  # no count message after it
        caption, text = run.boxes[0]
        self.assertEqual(caption, TITLE)
        first_line, _, system_text = text.partition("\n")
        self.assertEqual(first_line, "Couldn't write output file big.bin!")
        # The system's text for a full disk, not a stale error from before.
        self.assertIn("disk", system_text.lower())
        self.assertTree(dest, {"first.txt": b"first\n"})


if __name__ == "__main__":
    sfxtest.main()
