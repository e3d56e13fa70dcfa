"""A long extraction: the dialog keeps answering and shows the progress throughout."""

import long_runs
import sfxtest
from sfxtest import HEADING, TITLE, press, rule, wine_path


class ResponsiveTest(sfxtest.Case):
    def test_the_dialog_answers_throughout(self):
        # At the stub's own number of workers, one for each processor; many files, so that the
        # bar rises all along. Asked about sixteen times in the time the extraction took.
        payload, seconds = long_runs.sized("small")
        folder = sfxtest.scratch("answers")
        dest = folder / "dest"
        setup = sfxtest.make_setup(sfxtest.build_zip(payload), folder)
        interval = int(seconds * 1000 / 16)
        run = sfxtest.run(setup, [rule(HEADING, f"settext 1000 {wine_path(dest)}; click 1; poll {interval} 400"),
                                  press("*files extracted!", "OK")], timeout=120 + 4 * int(seconds))
        self.assertRun(run, [(TITLE, f"{len(payload)} files extracted!")])
        polls = run.polls
        # The extraction took seconds: the dialog was asked all along.
        self.assertGreater(len(polls), 8, run.transcript)
        self.assertTrue(all(answered for answered, _, _, _ in polls), run.transcript)
        self.assertFalse(any(hung for _, _, hung, _ in polls), run.transcript)
        longest = max(ms for _, ms, _, _ in polls)
        print(f"longest answer: {longest} ms over {len(polls)} polls")
        self.assertLess(longest, 200, run.transcript)
        positions = [p for _, _, _, p in polls]
        self.assertEqual(positions, sorted(positions), run.transcript)
        self.assertGreater(len(set(positions)), 4, run.transcript)
        # The bar ends full.
        self.assertEqual(positions[-1], 100, run.transcript)
        self.assertEqual({p.name: p.read_bytes() for p in dest.iterdir()}, long_runs.files(payload))


if __name__ == "__main__":
    sfxtest.main()
