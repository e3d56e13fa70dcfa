"""bench/extract's chart: bars drawn from the figures of the table it printed, each scaled within
its archive, "-" where a reader cannot read it; and the chart checked in beside the README
(docs/performance.svg) carrying the same figures as the README's Performance table."""

import re
import sys
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "bench"))
import chart  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"


def read_chart(text):
    """{(row, column): figure text} and {(row, column): bar width} of a chart."""
    root = ET.fromstring(text)
    columns = [t.text for t in root.iter(SVG + "text") if t.get("class") == "column"]
    figures, bars, row = {}, {}, None
    cells = iter(())
    for element in root.iter():
        kind = element.get("class")
        if kind == "row":
            row = element.text
            cells = iter(columns)
        elif kind == "bar":
            name = element.find(SVG + "title").text
            bars[name] = float(element.get("width"))
        elif kind == "figure":
            figures[(row, next(cells))] = element.text
    return columns, figures, bars


def readme_table():
    """{(archive, reader): seconds text} of the README's Performance table."""
    text = (REPO / "README.md").read_text()
    section = text.split("\n## Performance\n", 1)[1].split("\n## ", 1)[0]
    lines = [line for line in section.splitlines() if line.startswith("|") and not line.startswith("|-")]
    header = [c.strip() for c in lines[0].strip("|").split("|")]
    table = {}
    for line in lines[1:]:
        cells = [c.strip() for c in line.strip("|").split("|")]
        for reader, cell in zip(header[1:], cells[1:]):
            table[(cells[0], reader)] = cell.split(" (")[0]
    return header[1:], table


class Chart(unittest.TestCase):
    def test_bars_from_the_figures(self):
        columns = ["fast & small", "slow", "cannot"]
        rows = [("one <archive>", [0.5, 2.0, None]), ("two", [3.0, 1.5, 0.004]), ("none read it", [None] * 3)]
        columns_read, figures, bars = read_chart(chart.svg("Times", rows, columns))
        self.assertEqual(columns_read, columns)
        self.assertEqual(figures, {("one <archive>", "fast & small"): "0.50", ("one <archive>", "slow"): "2.00",
                                   ("one <archive>", "cannot"): "-", ("two", "fast & small"): "3.00",
                                   ("two", "slow"): "1.50", ("two", "cannot"): "0.00",
                                   ("none read it", "fast & small"): "-", ("none read it", "slow"): "-",
                                   ("none read it", "cannot"): "-"})
        # Each group's longest bar is the plot's width, the others in proportion; no bar for "-".
        self.assertEqual(bars, {"one <archive>: fast & small 0.50 s": chart.PLOT / 4,
                                "one <archive>: slow 2.00 s": chart.PLOT,
                                "two: fast & small 3.00 s": chart.PLOT, "two: slow 1.50 s": chart.PLOT / 2,
                                "two: cannot 0.00 s": round(0.004 / 3 * chart.PLOT, 1)})

    def test_the_readme_table_is_the_charts(self):
        columns, figures, _ = read_chart((REPO / "docs" / "performance.svg").read_text())
        readers, table = readme_table()
        self.assertEqual(readers, columns)
        self.assertEqual(table, figures)
        self.assertTrue(all(re.fullmatch(r"-|\d+\.\d\d", f) for f in figures.values()), figures)
        self.assertIn("![", (REPO / "README.md").read_text().split("\n## Performance\n", 1)[1][:2000])


if __name__ == "__main__":
    unittest.main()
