"""Self-extracting archives started at the same moment in one prefix: each reads its own options
and banner, extracts into its own folder, and leaves nothing in the temporary folder."""

import concurrent.futures

import launchtest
import sfxtest
from sfxtest import Entry, options_file
from test_banner import bitmap

RUNS = 8
ROUNDS = 3


class RunsAtOnceTest(sfxtest.Case):
    def test_eight_runs_at_once_keep_to_their_own_options(self):
        temp = launchtest.temp_folder()
        temp.mkdir(parents=True, exist_ok=True)
        before = sorted(p.name for p in temp.iterdir())
        for round_ in range(ROUNDS):
            with self.subTest(round=round_):
                folder = sfxtest.scratch(f"round{round_}")
                expected = {}
                setups = []
                for i in range(RUNS):
                    picture = bitmap(10 + i, 4 + round_)
                    files = {f"a{i}.txt": b"archive %d round %d\n" % (i, round_) * (100 + i),
                             "logo.bmp": picture}
                    setups.append(sfxtest.make_setup(sfxtest.build_zip([
                        Entry("sfx.ini", options_file(Silent=1, DefaultDir=f"out{i}", Banner="logo.bmp")),
                        *(Entry(name, data, method=8) for name, data in files.items())]),
                        folder, f"setup{i}.exe"))
                    expected[f"out{i}"] = files
                with concurrent.futures.ThreadPoolExecutor(RUNS) as pool:
                    runs = list(pool.map(lambda setup: sfxtest.run(setup, [], timeout=120), setups))
                for run in runs:
                    self.assertRun(run, [])
                self.assertEqual(sorted(p.name for p in folder.iterdir() if p.is_dir()), sorted(expected))
                for name, files in expected.items():
                    self.assertTree(folder / name, files)
                self.assertEqual(sorted(p.name for p in temp.iterdir()), before)


if __name__ == "__main__":
    sfxtest.main()
