#!/usr/bin/env python3
"""Draws FENKO's button pictures and icons as PNG files, each also at twice its
size ("NAME@2x.png") for screens of two device pixels a pixel: the shapes are
drawn again on the finer grid, so curves and slants are finer, not enlarged.
Run once after changing a picture; the outputs are kept in this folder."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

GREY, LIGHT, DARK, BLACK, WHITE = (0xC0, 0xC0, 0xC0), (0xFF, 0xFF, 0xFF), (0x80, 0x80, 0x80), (0, 0, 0), (0xFF, 0xFF, 0xFF)
RED, BLUE, GREEN, YELLOW, NAVY = (0xFF, 0, 0), (0, 0, 0xFF), (0, 0x80, 0), (0xFF, 0xFF, 0), (0, 0, 0x80)
# The bright colours of the standard 16-colour table, for the palette.
PALETTE = [BLACK, (0x80, 0x80, 0xFF), (0x80, 0xFF, 0x80), (0x80, 0xFF, 0xFF), (0xFF, 0x80, 0x80), (0xFF, 0x80, 0xFF), YELLOW]
PALETTE = [BLACK, (0, 0, 0xFF), (0, 0xFF, 0), (0, 0xFF, 0xFF), (0xFF, 0, 0), (0xFF, 0, 0xFF), YELLOW]


SCALE = 1  # the grid points a pixel of the pictures being drawn


class Pic:
    """A picture of w x h pixels drawn on a grid of `scale` points a pixel."""

    def __init__(self, w, h, fill=GREY, scale=None):
        self.w, self.h, self.s = w, h, scale or SCALE
        self.px = [[fill] * (w * self.s) for _ in range(h * self.s)]

    def dot(self, X, Y, c):  # one point of the grid
        if 0 <= X < self.w * self.s and 0 <= Y < self.h * self.s:
            self.px[Y][X] = c

    def points(self):  # every point of the grid with its place in pixels
        for Y in range(self.h * self.s):
            for X in range(self.w * self.s):
                yield X, Y, (X + 0.5) / self.s - 0.5, (Y + 0.5) / self.s - 0.5

    def set(self, x, y, c):
        for Y in range(y * self.s, (y + 1) * self.s):
            for X in range(x * self.s, (x + 1) * self.s):
                self.dot(X, Y, c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c):  # a pixel wide, its steps on the grid
        s = self.s
        n = max(abs(x1 - x0), abs(y1 - y0), 1) * s
        for i in range(n + 1):
            X, Y = round((x0 + (x1 - x0) * i / n) * s), round((y0 + (y1 - y0) * i / n) * s)
            for dy in range(s):
                for dx in range(s):
                    self.dot(X + dx, Y + dy, c)

    def disc(self, cx, cy, r, c):
        for X, Y, x, y in self.points():
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                self.dot(X, Y, c)

    def bevel(self, pressed):
        hi, lo = (DARK, LIGHT) if pressed else (LIGHT, DARK)
        self.line(0, 0, self.w - 1, 0, hi)
        self.line(0, 0, 0, self.h - 1, hi)
        self.line(0, self.h - 1, self.w - 1, self.h - 1, lo)
        self.line(self.w - 1, 0, self.w - 1, self.h - 1, lo)

    def xpm(self, name):
        colours = sorted({c for row in self.px for c in row})
        keys = "abcdefghijklmnopqrstuvwxyz0123456789"
        key = {c: keys[i] for i, c in enumerate(colours)}
        lines = ['/* XPM */', 'static const char* picture[] = {', f'"{self.w} {self.h} {len(colours)} 1",']
        lines += [f'"{key[c]} c #{c[0]:02X}{c[1]:02X}{c[2]:02X}",' for c in colours]
        lines += ['"' + ''.join(key[c] for c in row) + '",' for row in self.px]
        lines[-1] = lines[-1].rstrip(',')
        lines.append('};')
        with open(os.path.join(HERE, name), 'w') as f:
            f.write('\n'.join(lines) + '\n')

    def png(self, name):
        if self.s > 1:
            name = name.replace('.png', f'@{self.s}x.png')
        raw = b''.join(b'\0' + bytes(v for c in row for v in c) for row in self.px)
        def chunk(t, d):
            return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xFFFFFFFF)
        data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w * self.s, self.h * self.s, 8, 2, 0, 0, 0))
        data += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
        with open(os.path.join(HERE, name), 'wb') as f:
            f.write(data)


def note(p, o):  # sound: a quaver
    p.disc(8 + o, 16 + o, 3, NAVY); p.rect(10 + o, 5 + o, 11 + o, 16 + o, NAVY); p.line(11 + o, 5 + o, 16 + o, 9 + o, NAVY)


def star(p, o, c=YELLOW):  # anything / hyper
    pts = [(11, 3), (13, 9), (19, 9), (14, 13), (16, 19), (11, 15), (6, 19), (8, 13), (3, 9), (9, 9)]
    for X, Y, x, y in p.points():
        inside = False
        for i in range(len(pts)):
            (x0, y0), (x1, y1) = pts[i], pts[i - 1]
            if (y0 > y - o) != (y1 > y - o) and (x - o) < (x1 - x0) * (y - o - y0) / (y1 - y0) + x0:
                inside = not inside
        if inside:
            p.dot(X, Y, c)


def phone(p, o):
    p.rect(5 + o, 6 + o, 17 + o, 9 + o, BLACK); p.rect(7 + o, 10 + o, 15 + o, 17 + o, BLACK)
    for x in (9, 11, 13):
        for y in (12, 15):
            p.set(x + o, y + o, WHITE)


def sticky(p, o):
    p.rect(5 + o, 4 + o, 17 + o, 18 + o, YELLOW); p.line(7 + o, 8 + o, 15 + o, 8 + o, DARK); p.line(7 + o, 12 + o, 15 + o, 12 + o, DARK)
    p.rect(10 + o, 2 + o, 12 + o, 4 + o, RED)


def calendar(p, o):
    p.rect(4 + o, 5 + o, 18 + o, 18 + o, WHITE); p.rect(4 + o, 5 + o, 18 + o, 8 + o, RED)
    for x in range(6, 18, 3):
        for y in range(10, 18, 3):
            p.set(x + o, y + o, BLACK)


def cd(p, o):
    p.disc(11 + o, 11 + o, 8, (0xE0, 0xE0, 0xFF)); p.disc(11 + o, 11 + o, 2, GREY); p.line(6 + o, 8 + o, 9 + o, 6 + o, WHITE)


def pen(p, o):
    p.line(5 + o, 17 + o, 16 + o, 6 + o, BLACK); p.line(6 + o, 17 + o, 17 + o, 6 + o, BLACK)
    p.line(4 + o, 19 + o, 8 + o, 15 + o, RED); p.line(6 + o, 19 + o, 9 + o, 19 + o, BLUE)


def erase(p, o):
    p.line(5 + o, 5 + o, 17 + o, 17 + o, RED); p.line(6 + o, 5 + o, 18 + o, 17 + o, RED)
    p.line(17 + o, 5 + o, 5 + o, 17 + o, RED); p.line(18 + o, 5 + o, 6 + o, 17 + o, RED)


def outline(p, o):
    for i, (x, y) in enumerate([(4, 5), (7, 9), (7, 13), (4, 17)]):
        p.rect(x + o, y + o, x + 1 + o, y + 1 + o, NAVY); p.line(x + 3 + o, y + o, 18 + o, y + o, BLACK)


SYMBOLS = [note, lambda p, o: star(p, o, YELLOW), lambda p, o: star(p, o, RED), phone, sticky, calendar, cd, pen, erase, outline]

def draw_all():
    for i, draw in enumerate(SYMBOLS):
        for pressed in (False, True):
            p = Pic(23, 23)
            draw(p, 1 if pressed else 0)
            p.bevel(pressed)
            p.png(f'button{i}{"_down" if pressed else ""}.png')

    for n, c in enumerate(PALETTE):
        p = Pic(15, 15, c)
        p.png(f'palette{n}.png')

    # The undo button: an arrow turning back, coloured when an undo is possible.
    for name, w, h, c in (('undo_on.png', 21, 14, BLUE), ('undo_off.png', 20, 15, DARK), ('undo.png', 18, 15, BLUE)):
        p = Pic(w, h)
        p.line(4, h // 2, w - 5, h // 2, c); p.line(4, h // 2, 8, h // 2 - 4, c); p.line(4, h // 2, 8, h // 2 + 4, c)
        p.line(w - 5, h // 2, w - 5, 3, c)
        p.png(name)

    # The list's drag icon: a memo sheet, black on white.
    p = Pic(32, 32, WHITE)
    p.rect(6, 3, 25, 28, BLACK); p.rect(7, 4, 24, 27, WHITE)
    for y in (9, 14, 19, 24):
        p.line(10, y, 21, y, BLACK)
    p.png('drag.png')


    def notebook_icon(size):
        s = size / 32
        p = Pic(size, size, (0xC0, 0xC0, 0xC0))
        def r(x0, y0, x1, y1, c):
            p.rect(int(x0 * s), int(y0 * s), int(x1 * s) - 1, int(y1 * s) - 1, c)
        r(0, 0, 32, 32, (0xC0, 0xC0, 0xC0))
        r(5, 3, 28, 30, NAVY)              # cover
        r(7, 4, 27, 29, WHITE)             # page
        for y in (9, 13, 17, 21, 25):
            r(10, y, 25, y + 1, (0x80, 0x80, 0x80))
        for y in (6, 12, 18, 24):
            r(4, y, 8, y + 2, BLACK)       # rings
        r(27, 6, 31, 11, RED)              # tabs
        r(27, 12, 31, 17, GREEN)
        r(27, 18, 31, 23, YELLOW)
        return p



    notebook_icon(32).png('fenko32.png')
    notebook_icon(128).png('fenko128.png')


    # The icons of the other windows, 32 x 32 on the window grey.
    def window_icon(draw):
        p = Pic(32, 32)
        draw(p)
        return p


    def hyper_icon(p):  # a page with a blue hot word and a star
        p.rect(4, 3, 27, 28, BLACK); p.rect(5, 4, 26, 27, WHITE)
        for y in (8, 12):
            p.line(8, y, 23, y, DARK)
        p.rect(8, 15, 16, 16, BLUE)
        star(p, 12)
        for X, Y, x, y in p.points():  # the star ends at the page
            if (x > 26.5 or y > 27.5) and p.px[Y][X] == YELLOW:
                p.dot(X, Y, GREY)


    def sticky_icon(p):  # a yellow note with a red pin
        p.rect(5, 6, 27, 28, DARK); p.rect(4, 5, 26, 27, YELLOW)
        for y in (12, 17, 22):
            p.line(8, y, 22, y, DARK)
        p.disc(15, 5, 3, RED); p.set(14, 4, WHITE)


    def cd_player_icon(p):  # a disc above a play button
        p.disc(15, 12, 10, (0xE0, 0xE0, 0xFF)); p.disc(15, 12, 10, (0xE0, 0xE0, 0xFF))
        p.disc(15, 12, 3, GREY); p.disc(15, 12, 1, BLACK); p.line(9, 8, 13, 5, WHITE)
        p.rect(8, 24, 23, 30, BLACK)
        for i in range(5):
            p.line(14 + i, 25 + i // 2, 14 + i, 29 - i // 2, GREEN)


    window_icon(hyper_icon).png('hyper32.png')
    window_icon(sticky_icon).png('sticky32.png')
    window_icon(cd_player_icon).png('cdplayer32.png')

    # The hyper note's camera button (a picture inside its 33 x 25 face).
    p = Pic(25, 19)
    p.rect(3, 5, 21, 16, BLACK); p.rect(4, 6, 20, 15, DARK)
    p.rect(7, 3, 11, 4, BLACK); p.rect(17, 7, 19, 8, WHITE)
    p.disc(12, 10, 4, BLACK); p.disc(12, 10, 3, NAVY); p.set(11, 9, WHITE)
    p.png('camera.png')


for SCALE in (1, 2):
    draw_all()
