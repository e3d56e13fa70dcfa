#!/usr/bin/env python3
"""Draws the stub's icon: one 32 x 32, 24-bit image of a parcel with a zipper. Usage: make_icon.py OUT.ico"""
import struct
import sys

SIZE = 32


def pixel(x, y):
    """Colour (r, g, b) at x, y with y = 0 at the top."""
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
    xor_rows, and_rows = [], []
    for y in reversed(range(SIZE)):  # bitmaps are stored bottom-up
        row, mask = b"", 0
        for x in range(SIZE):
            colour = pixel(x, y)
            if colour is None:
                row += b"\0\0\0"
                mask |= 1 << (SIZE - 1 - x)
            else:
                r, g, b = colour
                row += bytes((b, g, r))
        xor_rows.append(row)
        and_rows.append(struct.pack(">I", mask))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 24, 0, 0, 0, 0, 0, 0)
    image = header + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 24, len(image), 22)
    return directory + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(icon())
