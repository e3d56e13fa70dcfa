"""Cancel during a long extraction asks "Stop the extraction?", and the extraction holds while
the question is open, however long that is: Yes ends the run with the files finished before the
question, No goes on to the end."""

import os

import launchtest
import long_runs
import sfxtest
from launchtest import RECORDER, RecorderLog, run_and_collect
from sfxtest import Entry, HEADING, TITLE, options_file, press, rule, wine_path

QUESTION = "Stop the extraction?"


class StopTest(sfxtest.Case):
    def cancel(self, kind, workers, how, answer, longer):
        """Runs a paced extraction of kind and cancels it as `how` says, answering `answer` to the
        question: (run, records, payload, destination)."""
        payload, seconds = long_runs.sized(kind, longer)
        folder = sfxtest.scratch(f"{kind}-{workers}-{answer}")
        dest = folder / "dest"
        log = RecorderLog(folder)
        # Run's program first, so that a name of the payload shows only once it begins.
        setup = sfxtest.make_setup(sfxtest.build_zip(
            [Entry("sfx.ini", options_file(Run="app.exe", DoneBox=1)),
             Entry("app.exe", RECORDER.read_bytes(), method=8)] + payload), folder)
        # Cancel once the small files begin, or once the large ones, the last, are all handed
        # out; the question open twice as long as the whole extraction took, which workers that
        # went on would finish under it.
        hold_ms = int(2000 * seconds) + 1000
        rules = [rule(HEADING, f"settext 1000 {wine_path(dest)}; click 1"),
                 rule("part-*" if kind == "small" else long_runs.LAST, how, kind="again"),
                 rule(QUESTION, f"wait {hold_ms}; click-text {answer}")]
        if answer == "No":
            rules.append(press("*files extracted!", "OK"))
        run, records = run_and_collect(setup, rules, log, 1, 2000 if answer == "Yes" else 20_000,
                                       timeout=120 + 4 * int(seconds))
        return run, records, payload, dest

    def test_the_question_holds_the_extraction(self):
        # What is extracted, on how many workers, how the user cancels, the answer: Yes at
        # each, No at one of each kind and each number of workers.
        cases = [
            ("large", 1, "click 2", "Yes"),
            ("large", 1, "key escape", "No"),
            ("large", 8, "close", "Yes"),
            ("small", 1, "key escape", "Yes"),
            ("small", 8, "click 2", "Yes"),
            ("small", 8, "close", "No"),
        ]
        for kind, workers, how, answer in cases:
            with self.subTest(kind=kind, workers=workers, how=how, answer=answer):
                os.environ["SFX_WORKERS"] = str(workers)
                # A Cancel that comes only after the end (a driver slowed by the machine's load)
                # asks nothing: the same again with a longer extraction.
                for attempt in range(3):
                    run, records, payload, dest = self.cancel(kind, workers, how, answer, attempt > 0)
                    written = {p.name for p in dest.glob("part-*") if p.is_file()}
                    late = (TITLE, QUESTION) not in run.boxes or (
                        answer == "Yes" and len(written) == len(long_runs.files(payload)))
                    if not late:
                        break
                written = {p.name: p.read_bytes() for p in dest.glob("part-*") if p.is_file()}
                whole = long_runs.files(payload)
                # Every file there is whole: the ones being written when Yes came are gone.
                self.assertEqual([n for n, data in written.items() if data != whole[n]], [])
                if answer == "Yes":
                    self.assertRun(run, [(TITLE, QUESTION)], sfxtest.CANCELLED)
                    self.assertLess(len(written), len(whole))
                    self.assertEqual(records, [])
                else:
                    self.assertRun(run, [(TITLE, QUESTION), (TITLE, f"{len(whole) + 1} files extracted!")])
                    self.assertEqual(len(written), len(whole))
                    self.assertEqual(len(records), 1, records)


if __name__ == "__main__":
    sfxtest.main(needs=(sfxtest.SFX, sfxtest.UIDRIVER, RECORDER, launchtest.LINGER))
