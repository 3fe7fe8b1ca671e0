#!/usr/bin/env python3
"""Draws the desktop icons of FENKO, TALO and the notebook file type: each is a
few rectangles on a 32-unit grid, written as a PNG at every size of the hicolor
theme and as a scalable SVG. Run once after changing an icon; the outputs are
kept in this folder (<size>/<name>.png, scalable/<name>.svg)."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (16, 24, 32, 48, 64, 128, 256)

NAVY, WHITE, GREY, BLACK = '#000080', '#ffffff', '#808080', '#000000'
RED, GREEN, YELLOW, SILVER = '#ff0000', '#008000', '#ffff00', '#c0c0c0'

# A notebook with rings and three coloured tabs: the program FENKO.
FENKO = [
    (5, 3, 28, 30, NAVY), (7, 4, 27, 29, WHITE),
    *[(10, y, 25, y + 1, GREY) for y in (9, 13, 17, 21, 25)],
    *[(4, y, 8, y + 2, BLACK) for y in (6, 12, 18, 24)],
    (27, 6, 31, 11, RED), (27, 12, 31, 17, GREEN), (27, 18, 31, 23, YELLOW),
]

# A calendar page with a red head, two weeks of cells and today in yellow: TALO.
TALO = [
    (2, 5, 30, 30, BLACK), (3, 6, 29, 12, RED), (3, 12, 29, 29, WHITE),
    *[(2 + 4 * i, 12, 3 + 4 * i, 29, SILVER) for i in range(1, 7)],
    (3, 20, 29, 21, SILVER), (15, 12, 18, 20, YELLOW),
    (8, 2, 10, 9, BLACK), (22, 2, 24, 9, BLACK),
]

# A sheet with the notebook on it: a notebook file (*.FKN).
NOTEBOOK_FILE = [
    (5, 1, 27, 31, GREY), (6, 2, 26, 30, WHITE),
    (10, 8, 23, 25, NAVY), (11, 9, 22, 24, WHITE),
    *[(13, y, 20, y + 1, GREY) for y in (12, 15, 18, 21)],
    (22, 10, 25, 14, RED), (22, 14, 25, 18, GREEN), (22, 18, 25, 22, YELLOW),
]

ICONS = {('apps', 'fenko'): FENKO, ('apps', 'talo'): TALO,
         ('mimetypes', 'application-x-fenko-notebook'): NOTEBOOK_FILE}


def rgba(colour):
    return bytes(int(colour[i:i + 2], 16) for i in (1, 3, 5)) + b'\xff'


def edges(a, b, scale):
    lo = round(a * scale)
    return lo, max(lo + 1, round(b * scale))


def png(shapes, size):
    rows = [[b'\0\0\0\0'] * size for _ in range(size)]
    scale = size / 32
    for x0, y0, x1, y1, colour in shapes:
        (left, right), (top, bottom) = edges(x0, x1, scale), edges(y0, y1, scale)
        for y in range(top, min(bottom, size)):
            for x in range(left, min(right, size)):
                rows[y][x] = rgba(colour)
    raw = b''.join(b'\0' + b''.join(r) for r in rows)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')


def svg(shapes):
    rects = ''.join(f'  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="{c}"/>\n'
                    for x0, y0, x1, y1, c in shapes)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32"'
            ' shape-rendering="crispEdges">\n' + rects + '</svg>\n')


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


for (_, name), shapes in ICONS.items():
    for size in SIZES:
        write(os.path.join(HERE, str(size), name + '.png'), png(shapes, size))
    write(os.path.join(HERE, 'scalable', name + '.svg'), svg(shapes).encode())
