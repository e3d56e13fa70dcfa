"""A bar chart in SVG of a benchmark's table: a group of horizontal bars for each row (an archive),
one bar for each column (a reader), each bar's length its figure scaled to the longest of its own
group and labelled with the figure as the table prints it. A reader that cannot read the row's
archive gets no bar but a "-". Plain SVG 1.1, so that GitHub and browsers draw it as an image."""

from xml.sax.saxutils import escape

COLOURS = ["#4e79a7", "#f28e2b", "#e15759", "#76b7b2", "#59a14f", "#edc948", "#b07aa1", "#ff9da7",
           "#9c755f"]
BAR, GAP, LABEL, PLOT, FIGURE = 12, 3, 250, 420, 60


def figure_text(value):
    """A figure as the table shows it."""
    return "-" if value is None else f"{value:.2f}"


def svg(title, rows, columns):
    """rows: [(label, [figure or None for each column])]; columns: the readers' names."""
    group = len(columns) * (BAR + GAP) + 14
    legend = 16 * ((len(columns) + 2) // 3)
    top = 34 + legend
    width = LABEL + PLOT + FIGURE
    height = top + len(rows) * group + 10
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="11">',
           f'<rect width="{width}" height="{height}" fill="#ffffff"/>',
           f'<text class="title" x="8" y="18" font-size="13" font-weight="bold">{escape(title)}</text>']
    for i, name in enumerate(columns):
        x, y = 8 + (i % 3) * (width // 3), 30 + (i // 3) * 16
        out.append(f'<rect x="{x}" y="{y}" width="10" height="10" fill="{COLOURS[i % len(COLOURS)]}"/>')
        out.append(f'<text class="column" x="{x + 14}" y="{y + 9}">{escape(name)}</text>')
    for r, (label, figures) in enumerate(rows):
        y0 = top + r * group
        out.append(f'<text class="row" x="8" y="{y0 + 12}" font-weight="bold">{escape(label)}</text>')
        longest = max((f for f in figures if f is not None), default=0)
        for c, value in enumerate(figures):
            y = y0 + 6 + c * (BAR + GAP)
            text = figure_text(value)
            length = 0 if value is None or longest == 0 else value / longest * PLOT
            if value is not None:
                out.append(f'<rect class="bar" x="{LABEL}" y="{y}" width="{length:.1f}" height="{BAR}" '
                           f'fill="{COLOURS[c % len(COLOURS)]}">'
                           f'<title>{escape(label)}: {escape(columns[c])} {text} s</title></rect>')
            out.append(f'<text class="figure" x="{LABEL + length + 4:.1f}" y="{y + BAR - 2}">{text}</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"
