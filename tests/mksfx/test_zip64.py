"""More than 65,535 entries force Zip64 records; every reader must still see them all."""

import unittest

from mksfx_support import Case, assert_offsets_absolute, run, tool

COUNT = 66000


class Zip64(Case):
    def test_many_entries(self):
        src = self.dir / "src"
        for folder in range(COUNT // 1000):
            (src / f"d{folder:02}").mkdir(parents=True)
            for i in range(1000):
                (src / f"d{folder:02}" / f"f{i:03}.txt").write_bytes(b"%d/%d\n" % (folder, i))
        setup = self.build(src, "--method", "store")
        entries = COUNT + COUNT // 1000
        data = setup.read_bytes()
        self.assertIn(b"PK\x06\x06", data[-200:])  # Zip64 end record
        self.assertIn(b"PK\x06\x07", data[-200:])  # and its locator

        assert_offsets_absolute(setup)
        run("test", setup)
        listing = run("list", setup).stdout
        self.assertIn(f", {entries} entries", listing.splitlines()[0])
        status, output = tool("unzip", "-tq", setup)
        self.assertEqual(status, 0, output[-2000:])
        status, output = tool("7zz", "t", setup)
        self.assertEqual(status, 0, output[-2000:])
        self.assertIn(f"Files: {COUNT}", output)

        dest = self.dir / "out"
        run("extract", setup, "-d", dest)
        self.assertEqual(sum(1 for p in dest.rglob("*") if p.is_file()), COUNT)
        self.assertEqual((dest / "d65" / "f999.txt").read_bytes(), b"65/999\n")


if __name__ == "__main__":
    unittest.main()
