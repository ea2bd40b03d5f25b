#!/usr/bin/env python3
"""The doudizhu table's own looks, drawn with the shared skin kit:
- cardface.png: "game.cardface", 55 frames of 71 x 96 side by side (0 the
  back, 1 to 52 diamonds, clubs, hearts, spades from 2 to A, 53 the small
  joker, 54 the big one);
- clocknumber.png, gamenumber.png: ten digits each ("game.clocknumber"
  22 x 30 on the clock's face, "game.gamenumber" 12 x 16 beside a name box);
- antenumber.png: "game.antenumber", the bid 0 to 3 (frames of 40 x 40);
- gameimage.png: "game.GameImage", 544 x 400 with the name box at
  (409, 129, 133, 24) and the clock's face at (423, 282, 118, 118);
- buttons.png: the table's thirteen buttons, four frames of 80 x 32 each
  (normal, hover, pressed, disabled), one row a button in the order of
  BUTTONS below.
Run from the repository root with /usr/bin/python3; drawing again gives the
same bytes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skinkit import PALETTE, Canvas, button_strip, darker, lighter, rgba  # noqa: E402
from skinkit.canvas import strip_of  # noqa: E402

OUT = os.path.join('assets', 'doudizhu')
CARD = (71, 96)
RED = rgba(0xC8231B)
BLACK = rgba(0x1E2633)
PAPER = rgba(0xFBFAF5)
EDGE = rgba(0x8C8C8C)
BACK = rgba(0x8E2430)
VALUES = ['2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K', 'A']
SUITS = [('♦', RED), ('♣', BLACK), ('♥', RED), ('♠', BLACK)]
# Name, label and base colour of each button row of buttons.png.
BUTTONS = [
    ('buttonantepass', '不叫', PALETTE['chrome']),
    ('buttonanteone', '一分', PALETTE['accent_dark']),
    ('buttonantetwo', '二分', PALETTE['accent_dark']),
    ('buttonantethree', '三分', PALETTE['accent_dark']),
    ('buttonrobcancel', '不抢', PALETTE['chrome']),
    ('buttonrobok', '抢地主', PALETTE['accent_dark']),
    ('buttondoublecancel', '不翻倍', PALETTE['chrome']),
    ('buttondoubleok1', '翻倍', PALETTE['accent_dark']),
    ('buttonshow', '亮牌', PALETTE['felt']),
    ('buttonpass', '不出', PALETTE['chrome']),
    ('buttonout', '出牌', PALETTE['accent_dark']),
    ('buttonhint', '提示', PALETTE['felt']),
    ('buttonstart', '开始', PALETTE['accent_dark']),
]
BUTTON = (80, 32)


def blank():
    w, h = CARD
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 5, fill=PAPER, outline=EDGE, width=1)
    return c


def corner(c, x, y, word, symbol, colour):
    size = 13 if word == '10' else 16
    c.text((x, y), word, size, colour, kind='latin_bold', anchor='mt')
    c.text((x, y + 17), symbol, 13, colour, kind='latin', anchor='mt')


def face(suit, value):
    c = blank()
    w, h = CARD
    symbol, colour = SUITS[suit]
    word = VALUES[value - 2]
    corner(c, 10, 4, word, symbol, colour)
    turned = Canvas(20, 34)
    corner(turned, 10, 0, word, symbol, colour)
    c.paste(turned.image.rotate(180), (w - 22, h - 37))
    if 11 <= value <= 13:
        c.rounded((20, 20, w - 40, h - 40), 4, fill=[lighter(colour, 0.85), lighter(colour, 0.7)], outline=colour)
        c.text((w / 2.0, h / 2.0 - 3), word, 26, colour, kind='serif_bold', anchor='mm')
        c.text((w / 2.0, h / 2.0 + 17), symbol, 13, colour, kind='latin', anchor='mm')
    else:
        c.text((w / 2.0 + 2, h / 2.0 + 2), symbol, 34 if value == 14 else 30, colour, kind='latin', anchor='mm')
    return c


def joker(big):
    c = blank()
    w, h = CARD
    colour = RED if big else BLACK
    for i, letter in enumerate('JOKER'):
        c.text((10, 4 + i * 12), letter, 11, colour, kind='latin_bold', anchor='mt')
    c.disc(w / 2.0 + 5, h / 2.0 + 6, 17, [lighter(colour, 0.55), colour])
    c.text((w / 2.0 + 5, h / 2.0 + 6), '大' if big else '小', 18, PAPER, anchor='mm')
    return c


def back():
    w, h = CARD
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 5, fill=PAPER, outline=EDGE, width=1)
    c.rounded((4, 4, w - 8, h - 8), 3, fill=[lighter(BACK, 0.2), BACK, darker(BACK, 0.25)])
    for y in range(8, h - 6, 8):
        for x in range(8 + (y // 8) % 2 * 4, w - 6, 8):
            c.disc(x, y, 1.4, lighter(BACK, 0.5))
    return c


def card_faces():
    frames = [back()]
    for suit in range(4):
        for value in range(2, 15):
            frames.append(face(suit, value))
    frames += [joker(False), joker(True)]
    return strip_of(frames)


def digits(size, ink, count=10, plate=None):
    w, h = size
    frames = []
    for n in range(count):
        c = Canvas(w, h)
        if plate is not None:
            c.rounded((0, 0, w, h), 4, fill=plate)
        c.text((w / 2.0, h / 2.0 + 1), str(n), int(h * 0.8), ink, kind='latin_bold', anchor='mm',
               shadow=darker(ink, 0.7))
        frames.append(c)
    return strip_of(frames)


def game_image():
    c = Canvas(544, 400)
    # The name box: a dark band with a light edge.
    c.rounded((409, 129, 133, 24), 5, fill=[rgba(0x2B3A52), rgba(0x17202E)], outline=rgba(0x8FA4C4))
    # The clock: a round face with a ring around its digits at (30, 55).
    cx, cy = 423 + 52, 282 + 68
    c.disc(cx, cy, 48, [PALETTE['accent_light'], PALETTE['accent']], outline=PALETTE['accent_dark'], width=3)
    c.disc(cx, cy, 38, [rgba(0xFFFDF5), rgba(0xF3E9CC)])
    c.text((cx, cy - 30), '12', 10, PALETTE['accent_dark'], kind='latin_bold', anchor='mm')
    return c


def buttons():
    rows = [button_strip(BUTTON[0], BUTTON[1], base, label, size=14) for _, label, base in BUTTONS]
    return strip_of(rows, vertical=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    card_faces().save(os.path.join(OUT, 'cardface.png'))
    digits((22, 30), PALETTE['accent_dark']).save(os.path.join(OUT, 'clocknumber.png'))
    digits((12, 16), PALETTE['accent_light']).save(os.path.join(OUT, 'gamenumber.png'))
    digits((40, 40), PALETTE['ink_on_dark'], count=4, plate=[PALETTE['accent'], PALETTE['accent_dark']]).save(
        os.path.join(OUT, 'antenumber.png'))
    game_image().save(os.path.join(OUT, 'gameimage.png'))
    buttons().save(os.path.join(OUT, 'buttons.png'))


if __name__ == '__main__':
    main()
