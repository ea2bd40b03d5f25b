#!/usr/bin/env python3
"""Draws the room module's own resources of the side panel (plain shapes)
into modules/room/res: the player list's scroll-bar skins (bitmaps 118 and
124, 256 x 48), its 16 x 16 icons (bitmap 122, 320 x 16, magenta
transparent), the room tree's game icon (3008, a 16 x 16 bitmap) and the
bank's virtual keyboard (PNG 126). Run from the repository root; the files
it writes are committed."""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import room_artwork  # noqa: E402

MAGENTA = 0xFF00FF


class Canvas(room_artwork.Canvas):
    """The room artwork's canvas, filled at the start, with arrows and a
    24-bit BMP writer."""

    def __init__(self, w, h, fill=0):
        super().__init__(w, h)
        self.px = [[fill] * w for _ in range(h)]

    def triangle(self, cx, cy, r, direction, c):
        # direction: 'up', 'down', 'left', 'right'
        for k in range(r + 1):
            for t in range(-k, k + 1):
                if direction == 'up':
                    self.put(cx + t, cy - r // 2 + k, c)
                elif direction == 'down':
                    self.put(cx + t, cy + r // 2 - k, c)
                elif direction == 'left':
                    self.put(cx - r // 2 + k, cy + t, c)
                else:
                    self.put(cx + r // 2 - k, cy + t, c)

    def save_bmp(self, path):
        stride = (self.w * 3 + 3) & ~3
        rows = b''
        for row in reversed(self.px):
            line = b''.join(struct.pack('<BBB', c & 255, (c >> 8) & 255, (c >> 16) & 255) for c in row)
            rows += line + b'\0' * (stride - len(line))
        header = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
        head = b'BM' + struct.pack('<IHHI', 14 + len(header) + len(rows), 0, 0, 14 + len(header))
        with open(path, 'wb') as f:
            f.write(head + header + rows)


def scroll_skin(path, body, edge, hover, pressed, track, arrow):
    """16 x 16 cells: row 0 the vertical bar, row 16 the horizontal one,
    row 32 the size boxes (see QrLib's skinned scroll bars)."""
    c = Canvas(256, 48, track)
    looks = [body, hover, pressed]
    for row, vertical in ((0, True), (16, False)):
        for n, look in enumerate(looks):
            for x0, first in ((16 * n, True), (64 + 16 * n, False)):
                c.rect(x0, row, 16, 16, look)
                c.frame(x0, row, 16, 16, edge)
                if vertical:
                    c.triangle(x0 + 8, row + 8, 4, 'up' if first else 'down', arrow)
                else:
                    c.triangle(x0 + 8, row + 8, 4, 'left' if first else 'right', arrow)
            # Thumb body: caps of 4 pixels, a middle repeated along the bar.
            x0 = 128 + 16 * n
            c.rect(x0, row, 16, 16, look)
            if vertical:
                c.rect(x0 + 1, row, 14, 16, look)
                c.rect(x0, row, 1, 16, edge)
                c.rect(x0 + 15, row, 1, 16, edge)
                c.rect(x0, row, 16, 1, edge)
                c.rect(x0, row + 15, 16, 1, edge)
            else:
                c.frame(x0, row, 16, 16, edge)
            # Grip: three short lines across the bar.
            g = 176 + 16 * n
            for k in range(3):
                if vertical:
                    c.rect(g + 4, row + 5 + 2 * k, 8, 1, edge)
                else:
                    c.rect(g + 5 + 2 * k, row + 4, 1, 8, edge)
        c.rect(224, row, 16, 16, track)
    # Size boxes.
    c.rect(0, 32, 16, 16, track)
    c.rect(16, 32, 16, 16, track)
    for k in range(3):
        c.rect(12 - 3 * k, 44 - 3 * k, 2, 2, edge)
        c.rect(18 + 3 * k, 44 - 3 * k, 2, 2, edge)
    c.save_bmp(path)


def list_icons(path):
    c = Canvas(320, 16, MAGENTA)
    # 0: blank. 1 male, 2 female: a head and shoulders.
    for n, colour in ((1, 0x3C6FD8), (2, 0xE05A8C)):
        x0 = 16 * n
        c.disc(x0 + 8, 5, 3, colour)
        c.rect(x0 + 4, 10, 9, 5, colour)
        if n == 2:
            c.rect(x0 + 3, 12, 11, 3, colour)
    # 3 member type 2 (red), 4 member type 1 (blue): diamonds.
    for n, colour, edge in ((3, 0xE02020, 0x901010), (4, 0x2A8CF0, 0x1050A0)):
        c.diamond(16 * n + 8, 8, 6, edge)
        c.diamond(16 * n + 8, 8, 4, colour)
    # 5 to 10: player states 0 to 5 as discs.
    states = [0x9A9A9A, 0x3FA34D, 0xE8C020, 0xF08020, 0xD83030, 0x8050C0]
    for s, colour in enumerate(states):
        x0 = 16 * (5 + s)
        c.disc(x0 + 8, 8, 5, 0x404040)
        c.disc(x0 + 8, 8, 4, colour)
    c.save_bmp(path)


def tree_icon(path):
    c = Canvas(16, 16, MAGENTA)
    # A die: a white rounded square with three pips.
    c.rect(2, 2, 12, 12, 0x303030)
    c.rect(3, 3, 10, 10, 0xF4F4F4)
    for x, y in ((5, 5), (8, 8), (11, 11)):
        c.rect(x - 1, y - 1, 2, 2, 0xC02020)
    c.save_bmp(path)


def virtual_keyboard(path):
    keys, rows = 12, 4
    w, h = 24 * keys + 8, 24 * rows + 8
    c = Canvas(w, h, 0xFFE8ECF2)
    c.frame(0, 0, w, h, 0xFF7890B0)
    for r in range(rows):
        for k in range(keys):
            x, y = 4 + 24 * k, 4 + 24 * r
            c.rect(x + 1, y + 1, 22, 22, 0xFFFFFFFF)
            c.frame(x + 1, y + 1, 22, 22, 0xFF9AAAC4)
            c.rect(x + 2, y + 20, 20, 2, 0xFFD0D8E4)
    c.save(path)


def main():
    folder = os.path.join('modules', 'room', 'res')
    os.makedirs(folder, exist_ok=True)
    scroll_skin(os.path.join(folder, 'scroll_118.bmp'), 0xF3C77A, 0xC0862E, 0xF8D89A, 0xE0A850, 0xFBEBD0, 0x7A4A10)
    scroll_skin(os.path.join(folder, 'scroll_124.bmp'), 0xC8C8C8, 0x808080, 0xDADADA, 0xA8A8A8, 0xECECEC, 0x404040)
    list_icons(os.path.join(folder, 'list_icons_122.bmp'))
    tree_icon(os.path.join(folder, 'tree_icon_3008.bmp'))
    virtual_keyboard(os.path.join(folder, 'virtual_keyboard_126.png'))


if __name__ == '__main__':
    main()
