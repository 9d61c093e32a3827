#!/usr/bin/env python3
"""Draws the programs' icons and writes them as .ico files with 16, 24, 32, 48 and
256 pixel images (32-bit with alpha; the 256 one PNG-compressed):

  timer/win/enabled.ico, timer/win/disabled.ico   MBTimer's tray icons (enabled, disabled)
  launcher/win/MBTimerH.ico                       MBTimerH
  schedule_editor/win/MBSchEdt.ico                MBSchEdt (when that folder exists)

Plain Python, no extra packages. Shapes are drawn in a unit square and sampled 4 x 4
per pixel, so every size is drawn, not scaled. The enabled clock's face is pure
yellow and the disabled icon's sign pure red: the tray tests look for those colours.
Run it again after changing a drawing."""
import math
import os
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 256)
SUB = 4  # samples per pixel along each axis

YELLOW = (255, 255, 0, 255)
RED = (255, 0, 0, 255)
NAVY = (16, 32, 120, 255)
BLUE = (30, 80, 200, 255)
WHITE = (255, 255, 255, 255)
BLACK = (20, 20, 20, 255)
SILVER = (200, 200, 200, 255)
GREY = (120, 120, 120, 255)
DARK_GREY = (80, 80, 80, 255)
GREEN = (20, 150, 60, 255)
CAL_RED = (215, 40, 40, 255)


# ---- shapes: each is (test(x, y) -> bool, colour); later shapes cover earlier ones ----

def disc(cx, cy, r, colour):
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)


def ring(cx, cy, outer, inner, colour):
    return (lambda x, y: inner * inner < (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer, colour)


def bar(x1, y1, x2, y2, half_width, colour):
    """A line with round ends."""
    dx, dy = x2 - x1, y2 - y1
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / length2))
        return (x - x1 - t * dx) ** 2 + (y - y1 - t * dy) ** 2 <= half_width * half_width
    return (inside, colour)


def box(x0, y0, x1, y1, colour, radius=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        if radius <= 0:
            return True
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return (inside, colour)


def triangle(points, colour):
    (ax, ay), (bx, by), (cx, cy) = points

    def side(px, py, qx, qy, x, y):
        return (qx - px) * (y - py) - (qy - py) * (x - px)

    def inside(x, y):
        s = (side(ax, ay, bx, by, x, y), side(bx, by, cx, cy, x, y), side(cx, cy, ax, ay, x, y))
        return all(v >= 0 for v in s) or all(v <= 0 for v in s)
    return (inside, colour)


# ---- the drawings; `px` is one pixel in unit lengths, so small sizes get bolder lines ----

def clock(px, face, rim, hands, cx=0.5, cy=0.5, r=0.47, marks=True):
    rim_w = max(0.075, 1.6 * px)
    shapes = [disc(cx, cy, r, face), ring(cx, cy, r, r - rim_w, rim)]
    if marks and px < 1 / 20:  # hour marks only where there is room for them
        for k in range(4):
            a = k * math.pi / 2
            mr = r - rim_w - 0.07
            shapes.append(disc(cx + mr * math.sin(a), cy - mr * math.cos(a), max(0.03, 0.8 * px), rim))
    hand_w = max(0.035, 0.9 * px)
    # ten past ten
    shapes.append(bar(cx, cy, cx - 0.19 * r / 0.47, cy - 0.11 * r / 0.47, hand_w * 1.2, hands))
    shapes.append(bar(cx, cy, cx + 0.21 * r / 0.47, cy - 0.25 * r / 0.47, hand_w, hands))
    return shapes


def timer_enabled(px):
    return clock(px, YELLOW, BLACK, BLUE)


def timer_disabled(px):
    shapes = clock(px, SILVER, GREY, DARK_GREY, marks=False)
    w = max(0.07, 1.7 * px)
    # the "no" sign: a red ring and a bar from top left to bottom right
    shapes.append(ring(0.5, 0.5, 0.49, 0.49 - w, RED))
    d = (0.49 - w) / math.sqrt(2)
    shapes.append(bar(0.5 - d, 0.5 - d, 0.5 + d, 0.5 + d, w * 0.75, RED))
    return shapes


def launcher(px):
    # a white clock with a blue rim, and a green "start" arrow at the bottom right
    shapes = clock(px, WHITE, BLUE, BLACK, cx=0.45, cy=0.45, r=0.43)
    shapes.append(disc(0.74, 0.74, 0.25, WHITE))
    shapes.append(disc(0.74, 0.74, 0.22, GREEN))
    shapes.append(triangle(((0.66, 0.62), (0.66, 0.86), (0.87, 0.74)), WHITE))
    return shapes


def schedule_editor(px):
    # a calendar leaf: red band, two rings, a grid of days with one holiday and the chosen day ringed
    edge = max(0.03, px)
    shapes = [box(0.06, 0.12, 0.94, 0.96, GREY, 0.06), box(0.06 + edge, 0.12 + edge, 0.94 - edge, 0.96 - edge, WHITE,
                                                           0.05),
              box(0.06 + edge, 0.12 + edge, 0.94 - edge, 0.32, CAL_RED, 0.05)]
    for x in (0.28, 0.72):
        shapes.append(box(x - 0.035, 0.04, x + 0.035, 0.22, SILVER, 0.03))
    small = px > 1 / 20
    rows, cols = (2, 3) if small else (4, 7)
    cell_w, cell_h = 0.76 / cols, 0.54 / rows
    dot = min(cell_w, cell_h) * (0.25 if small else 0.32)
    for row in range(rows):
        for col in range(cols):
            x = 0.12 + cell_w * (col + 0.5)
            y = 0.38 + cell_h * (row + 0.5)
            colour = CAL_RED if col == 0 or (row, col) == (rows - 1, cols // 2) else \
                BLUE if col == cols - 1 else BLACK
            chosen = (row, col) == (rows // 2 - 1 if small else 1, cols // 2)
            if chosen and small:
                colour = GREEN  # no room for a ring: the chosen day is green
            shapes.append(box(x - dot, y - dot, x + dot, y + dot, colour))
            if chosen and not small:
                shapes.append(ring(x, y, dot * 2.6, dot * 2.6 - max(0.03, px), GREEN))
    return shapes


# ---- raster and file formats ----

def render(draw, size):
    """Rows top to bottom of (r, g, b, a)."""
    shapes = draw(1.0 / size)
    rows = []
    n = SUB * SUB
    for py in range(size):
        row = []
        for pxl in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SUB):
                for sx in range(SUB):
                    x = (pxl + (sx + 0.5) / SUB) / size
                    y = (py + (sy + 0.5) / SUB) / size
                    colour = None
                    for inside, c in shapes:
                        if inside(x, y):
                            colour = c
                    if colour:
                        for i in range(3):
                            acc[i] += colour[i] * colour[3]
                        acc[3] += colour[3]
            a = acc[3]
            if a == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(acc[i] / a) for i in range(3)) + (round(a / n),))
        rows.append(row)
    return rows


def bmp_image(rows):
    size = len(rows)
    xor = b''.join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    stride = (size + 31) // 32 * 4
    mask = b''
    for row in reversed(rows):
        bits = 0
        for (_, _, _, a) in row:
            bits = (bits << 1) | (1 if a == 0 else 0)
        bits <<= stride * 8 - size
        mask += bits.to_bytes(stride, 'big')
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def png_image(rows):
    size = len(rows)
    raw = b''.join(b'\0' + b''.join(bytes(p) for p in row) for row in rows)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def ico(draw):
    images = [(s, png_image(render(draw, s)) if s >= 256 else bmp_image(render(draw, s))) for s in SIZES]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in images:
        out += struct.pack('<BBBBHHII', s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b''.join(data for _, data in images)


ICONS = [('timer/win/enabled.ico', timer_enabled), ('timer/win/disabled.ico', timer_disabled),
         ('launcher/win/MBTimerH.ico', launcher), ('schedule_editor/win/MBSchEdt.ico', schedule_editor)]

if __name__ == '__main__':
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for path, draw in ICONS:
        full = os.path.join(root, path)
        if not os.path.isdir(os.path.dirname(full)):
            continue
        with open(full, 'wb') as f:
            f.write(ico(draw))
        print('wrote', path, file=sys.stderr)
