#!/usr/bin/env python3
"""Writes MBSchEdt's icon (32 x 32, 16 colours) beside this script: a calendar
leaf with a red band and two rings on top, a grid of days, one day marked red and
one ringed in green. Run it again after changing the drawing."""
import os
import struct

# The 16 standard colours, as (red, green, blue).
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, GREY, SILVER, RED, GREEN, BLUE, WHITE = 0, 8, 7, 9, 10, 12, 15
SIZE = 32


def draw():
    """Rows top to bottom of (colour index or None for transparent)."""
    rows = [[None] * SIZE for _ in range(SIZE)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                rows[y][x] = colour

    fill(2, 4, 29, 30, GREY)     # the leaf's edge
    fill(3, 5, 28, 29, WHITE)    # the leaf
    fill(3, 5, 28, 10, RED)      # the band
    for x in (8, 23):            # rings holding the leaf
        fill(x, 2, x + 1, 7, SILVER)
        fill(x, 2, x + 1, 2, BLACK)
    # days: a grid of 7 columns by 4 rows of small squares
    for row in range(4):
        for col in range(7):
            x, y = 4 + col * 3 + (col > 3), 13 + row * 4
            colour = BLACK
            if col == 0:
                colour = RED
            elif col == 6:
                colour = BLUE
            fill(x, y, x + 1, y + 1, colour)
    # a marked holiday and the chosen day's ring
    fill(4 + 3 * 3, 13 + 2 * 4, 4 + 3 * 3 + 1, 13 + 2 * 4 + 1, RED)
    cx, cy = 4 + 4 * 3 + 1, 13 + 1 * 4
    for x, y in ((cx - 1, cy - 1), (cx, cy - 1), (cx + 1, cy - 1), (cx + 2, cy - 1), (cx - 1, cy + 2), (cx, cy + 2),
                 (cx + 1, cy + 2), (cx + 2, cy + 2), (cx - 1, cy), (cx - 1, cy + 1), (cx + 2, cy), (cx + 2, cy + 1)):
        rows[y][x] = GREEN
    return rows


def ico(rows):
    xor = b''
    mask = b''
    for row in reversed(rows):  # bitmaps are stored bottom-up
        nibbles = [c if c is not None else 0 for c in row]
        xor += bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, SIZE, 2))
        bits = 0
        for c in row:
            bits = (bits << 1) | (1 if c is None else 0)
        mask += bits.to_bytes(4, 'big')
    palette = b''.join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = header + palette + xor + mask
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', SIZE, SIZE, 16, 0, 1, 4, len(image), 22)
    return directory + image


here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, 'MBSchEdt.ico'), 'wb') as f:
    f.write(ico(draw()))
