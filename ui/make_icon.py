#!/usr/bin/env python3
"""Draws the stub's icon: one 32 x 32 image of a parcel with a zipper, 16 colours (it needs five,
and a palette keeps it under 1 KB in the stub). Usage: make_icon.py OUT.ico"""
import struct
import sys

SIZE = 32
TRANSPARENT = (0, 0, 0)


def pixel(x, y):
    """Colour (r, g, b) at x, y with y = 0 at the top, or None where the icon is transparent."""
    if x < 3 or x > 28 or y < 5 or y > 28:
        return None  # transparent margin
    if x in (3, 28) or y in (5, 28):
        return (90, 60, 20)  # outline
    if 14 <= x <= 17:
        return (200, 200, 210) if (y // 2) % 2 else (120, 120, 130)  # zipper teeth
    if y < 11:
        return (240, 200, 120)  # lid
    return (215, 160, 80)  # box


def icon():
    palette = [TRANSPARENT]
    xor_rows, and_rows = [], []
    for y in reversed(range(SIZE)):  # bitmaps are stored bottom-up
        indices, mask = [], 0
        for x in range(SIZE):
            colour = pixel(x, y)
            if colour is None:
                colour = TRANSPARENT
                mask |= 1 << (SIZE - 1 - x)
            if colour not in palette:
                palette.append(colour)
            indices.append(palette.index(colour))
        xor_rows.append(bytes(indices[i] << 4 | indices[i + 1] for i in range(0, SIZE, 2)))
        and_rows.append(struct.pack(">I", mask))
    assert len(palette) <= 16
    palette += [TRANSPARENT] * (16 - len(palette))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    image = header + colours + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 22)
    return directory + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(icon())
