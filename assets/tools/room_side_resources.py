#!/usr/bin/env python3
"""Draws the room module's own resources of the side panel with skinkit
into modules/room/res: the player list's scroll-bar skins (bitmaps 118 and
124, 256 x 48), its 16 x 16 icons (bitmap 122, 320 x 16, magenta
transparent), the room tree's game icon (3008, a 16 x 16 bitmap) and the
bank's virtual keyboard (PNG 126). Run from the repository root with
/usr/bin/python3; the files it writes are committed."""
import os
import struct
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import room_artwork  # noqa: E402
import skinkit as kit  # noqa: E402
from skinkit import PALETTE as P, darker, lighter, rgba, symbols  # noqa: E402
from skinkit.widgets import button_face  # noqa: E402

MAGENTA = (255, 0, 255)
LIST_ROW = (255, 255, 255)


class Canvas(room_artwork.Canvas):
    """The earlier pixel canvas with a 24-bit BMP writer; only mahjong_skin.py
    still uses it."""

    def __init__(self, w, h, fill=0):
        super().__init__(w, h)
        self.px = [[fill] * w for _ in range(h)]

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


def save_keyed_bmp(c, path, matte=LIST_ROW, key=MAGENTA):
    """A 24-bit BMP of a drawing whose clear parts take the key colour: the
    edges are blended over the matte (the colour the bitmap is shown on)
    and pixels less than half covered become the key, so no pink fringe."""
    rgb = Image.new('RGB', c.image.size, matte)
    rgb.paste(c.image, mask=c.image.getchannel('A'))
    solid = c.image.getchannel('A').point(lambda a: 255 if a >= 128 else 0)
    out = Image.new('RGB', c.image.size, key)
    out.paste(rgb, mask=solid)
    out.save(path, 'BMP')


def scroll_skin(path, body, track, arrow):
    """16 x 16 cells: row 0 the vertical bar, row 16 the horizontal one,
    row 32 the size boxes. Per row: the first arrow in its four looks
    (normal, hot, pressed, disabled) at x 0, the second at 64, the thumb's
    body (caps of 4 pixels, a middle repeated) at 128, its grip (laid over
    the body's middle) at 176 and the track at 224."""
    c = kit.Canvas(256, 48, track)
    for row, vertical in ((0, True), (16, False)):
        first, second = ('up', 'down') if vertical else ('left', 'right')
        for look, state in enumerate(('normal', 'hover', 'pressed', 'disabled')):
            for x0, direction in ((16 * look, first), (64 + 16 * look, second)):
                c.rect((x0, row, 16, 16), track)
                button_face(c, (x0 + 1, row + 1, 14, 14), body, state, radius=3)
                ink = P['ink_disabled'] if state == 'disabled' else arrow
                symbols.arrow(c, (x0, row, 16, 16), direction, ink)
        for look, state in enumerate(('normal', 'hover', 'pressed')):
            for x0 in (128 + 16 * look, 176 + 16 * look):
                c.rect((x0, row, 16, 16), track)
                box = (x0 + 2, row - 4, 12, 24) if vertical else (x0 - 4, row + 2, 24, 12)
                button_face(c, box, body, state, radius=0)
                edge = darker(body, 0.45)
                if vertical:
                    c.rect((x0 + 2, row, 1, 16), edge)
                    c.rect((x0 + 13, row, 1, 16), edge)
                else:
                    c.rect((x0, row + 2, 16, 1), edge)
                    c.rect((x0, row + 13, 16, 1), edge)
            g = 176 + 16 * look
            for k in range(3):
                if vertical:
                    c.rect((g + 5, row + 5 + 2 * k, 6, 1), darker(body, 0.4))
                else:
                    c.rect((g + 5 + 2 * k, row + 5, 1, 6), darker(body, 0.4))
        c.rect((224, row, 16, 16), track)
        if vertical:
            c.rect((231, row, 2, 16), darker(track, 0.06))
        else:
            c.rect((224, row + 7, 16, 2), darker(track, 0.06))
    # Size boxes: a grip for a right and a left scroll bar.
    for x0, sign in ((0, 1), (16, -1)):
        for k in range(3):
            for j in range(k + 1):
                px = x0 + (12 - 3 * j if sign > 0 else 2 + 3 * j)
                c.rect((px, 44 - 3 * (k - j) - 3 * j, 2, 2), darker(track, 0.4))
    flat = Image.new('RGB', c.image.size, track[:3])
    flat.paste(c.image, mask=c.image.getchannel('A'))
    flat.save(path, 'BMP')


def list_icons(path):
    """0 blank; 1 male, 2 female; 3 member type 2 (red), 4 member type 1
    (blue); 5 to 10 the player states 0 to 5."""
    c = kit.Canvas(320, 16)
    for n, sex in ((1, 1), (2, 0)):
        c.paste(kit.avatar(15, sex), (16 * n, 0))
    for n, colour in ((3, P['member_red']), (4, P['member_blue'])):
        symbols.gem(c, (16 * n + 1, 1, 14, 14), colour)
    states = [rgba(0x9AA3AE), P['green'], P['accent'], P['orange'], P['red'], rgba(0x8050C0)]
    for s, colour in enumerate(states):
        c.disc(16 * (5 + s) + 8, 8, 5.5, [lighter(colour, 0.3), colour], outline=darker(colour, 0.45))
    save_keyed_bmp(c, path)


def tree_icon(path):
    c = kit.Canvas(16, 16)
    symbols.dice(c, (0, 0, 16, 16), rgba(0xF6F6F6), P['red'])
    save_keyed_bmp(c, path)


def virtual_keyboard(path):
    """The soft keyboard's plate: 4 rows of 12 key caps of 24 x 24."""
    keys, rows = 12, 4
    w, h = 24 * keys + 8, 24 * rows + 8
    c = kit.Canvas(w, h)
    c.rounded((0, 0, w, h), 6, fill=[P['panel'], P['panel_dark']], outline=P['panel_edge'])
    for r in range(rows):
        for k in range(keys):
            x, y = 4 + 24 * k, 4 + 24 * r
            c.rounded((x + 1, y + 2, 22, 22), 4, fill=darker(P['panel_edge'], 0.1))
            c.rounded((x + 1, y + 1, 22, 21), 4, fill=[rgba(0xFFFFFF), lighter(P['panel'], 0.3)],
                      outline=P['panel_edge'])
    c.save(path)


def main():
    folder = os.path.join('modules', 'room', 'res')
    os.makedirs(folder, exist_ok=True)
    scroll_skin(os.path.join(folder, 'scroll_118.bmp'), rgba(0xF3C77A), rgba(0xFBEBD0), rgba(0x7A4A10))
    scroll_skin(os.path.join(folder, 'scroll_124.bmp'), rgba(0xC8CDD4), rgba(0xECEEF1), rgba(0x3A414A))
    list_icons(os.path.join(folder, 'list_icons_122.bmp'))
    tree_icon(os.path.join(folder, 'tree_icon_3008.bmp'))
    virtual_keyboard(os.path.join(folder, 'virtual_keyboard_126.png'))


if __name__ == '__main__':
    main()
