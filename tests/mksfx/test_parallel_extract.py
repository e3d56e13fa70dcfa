"""mksfx extract on several threads writes what the stub's one-by-one order writes."""

import unittest
import warnings
import zipfile

from mksfx_support import Case, expected_tree, read_tree, run, sample


class ParallelExtract(Case):
    def extract(self, entries):
        """entries: (name, bytes) in archive order, duplicates allowed. Returns (status, tree)."""
        archive = self.dir / "in.zip"
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")  # zipfile warns about duplicate names
            with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
                for name, data in entries:
                    z.writestr(name, data)
        dest = self.dir / "out"
        result = run("extract", archive, "-d", dest, check=False)
        return result.returncode, read_tree(dest)

    def test_many_entries_in_many_folders(self):
        files = {f"d{i % 7}/s{i % 3}/f{i:03d}.bin": sample(1000 + 997 * i, i) for i in range(150)}
        status, tree = self.extract(files.items())
        self.assertEqual(status, 0)
        self.assertEqual(tree, expected_tree(files))

    def test_paths_that_meet_keep_the_archive_order(self):
        cases = [
            # The later of two entries with one name is what is left.
            ([("a.txt", b"first"), ("b.txt", b"b"), ("a.txt", b"second")],
             0, {"a.txt": b"second", "b.txt": b"b"}),
            # A file where a later entry needs a folder: that entry cannot be created.
            ([("a", b"file"), ("a/b", b"inside")], 1, {"a": b"file"}),
        ]
        for entries, status, tree in cases:
            with self.subTest(entries=[name for name, _ in entries]):
                got_status, got_tree = self.extract(entries)
                self.assertEqual(got_status, status)
                self.assertEqual(got_tree, tree)
                for path in sorted((self.dir / "out").rglob("*"), reverse=True):
                    path.unlink() if path.is_file() else path.rmdir()


if __name__ == "__main__":
    unittest.main()
