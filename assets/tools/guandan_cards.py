#!/usr/bin/env python3
"""The guandan card faces of the default skin, in the frame order of the
face animations: 0 the back, 1 to 52 the suited cards (suits diamonds,
clubs, hearts, spades; values 2 to A), 53 the small joker, 54 the big one.
Big faces (71 x 96, "MainGame.AniCardFace") carry the value and suit in the
top-left corner, where an overlapped hand shows them, the same turned in the
bottom-right and a large centre; small faces (30 x 40, "MainGame.cardfaces")
the value and suit alone. Writes assets/guandan/cards/face_NN.png and
small_NN.png; run from the repository root with /usr/bin/python3 (drawing
them again gives the same bytes)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skinkit import Canvas, darker, lighter, rgba  # noqa: E402

OUT = os.path.join('assets', 'guandan', 'cards')
BIG = (71, 96)
SMALL = (30, 40)
RED = rgba(0xC8231B)
BLACK = rgba(0x1E2633)
PAPER = rgba(0xFBFAF5)
EDGE = rgba(0x8C8C8C)
BACK_BLUE = rgba(0x1F4E9A)
VALUES = ['2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K', 'A']
# Suits 1 to 4 as the card byte counts them.
SUITS = [('♦', RED), ('♣', BLACK), ('♥', RED), ('♠', BLACK)]


def blank(size):
    w, h = size
    c = Canvas(w, h)
    r = max(3, w // 12)
    c.rounded((0, 0, w, h), r, fill=PAPER, outline=EDGE, width=1)
    return c, r


def index_text(c, x, y, value, symbol, colour, value_size, suit_size):
    """The value and the suit symbol below it, centred on x."""
    kind = 'latin_bold'
    if value == '10':
        value_size = int(value_size * 0.82)
    c.text((x, y), value, value_size, colour, kind=kind, anchor='mt')
    c.text((x, y + value_size + 1), symbol, suit_size, colour, kind='latin', anchor='mt')


def big_face(suit, value):
    c, _ = blank(BIG)
    w, h = BIG
    symbol, colour = SUITS[suit - 1]
    word = VALUES[value - 2]
    index_text(c, 9, 4, word, symbol, colour, 15, 12)
    # The corner turned for the bottom right.
    corner = Canvas(18, 34)
    index_text(corner, 9, 0, word, symbol, colour, 15, 12)
    c.paste(corner.image.rotate(180), (w - 18 - 2, h - 34 - 3))
    if value >= 11 and value <= 13:
        court(c, value, symbol, colour)
    else:
        c.text((w / 2.0 + 2, h / 2.0 + 2), symbol, 34 if value == 14 else 30, colour, kind='latin', anchor='mm')
    return c


SKIN = rgba(0xF6D7B8)
GOLD = rgba(0xE2A93B)
HAIR = rgba(0x4A2E1C)


def head(c, cx, cy, r, beard=False):
    """A face in three-quarter light: skin, eyes, a smile, a beard for the king."""
    c.disc(cx, cy, r, [lighter(SKIN, 0.1), darker(SKIN, 0.08)], outline=darker(SKIN, 0.45))
    for dx in (-r * 0.38, r * 0.38):
        c.disc(cx + dx, cy - r * 0.1, max(1.0, r * 0.12), BLACK)
    c.line([(cx - r * 0.3, cy + r * 0.38), (cx, cy + r * 0.5), (cx + r * 0.3, cy + r * 0.38)], darker(SKIN, 0.55), 1)
    if beard:
        c.polygon([(cx - r * 0.85, cy + r * 0.3), (cx + r * 0.85, cy + r * 0.3), (cx, cy + r * 1.55)], HAIR)


def court(c, value, symbol, colour):
    """J, Q and K: a framed portrait clear of the card's left strip (the part
    an overlapped hand shows) and of its turned corner: the head under a
    cap, a tiara or a crown, the robe in the suit's colour and the suit on
    its chest."""
    w, h = BIG
    x0, y0, x1, y1 = 23, 14, w - 22, h - 16
    c.rounded((x0, y0, x1 - x0, y1 - y0), 4, fill=[lighter(colour, 0.88), lighter(colour, 0.72)],
              outline=lighter(colour, 0.3), width=1)
    cx = (x0 + x1) / 2.0
    # The robe: shoulders to the frame's foot.
    c.polygon([(x0 + 2, y1 - 1), (x0 + 4, y0 + 44), (cx, y0 + 36), (x1 - 4, y0 + 44), (x1 - 2, y1 - 1)], colour)
    c.polygon([(cx - 4, y0 + 37), (cx + 4, y0 + 37), (cx + 2, y1 - 1), (cx - 2, y1 - 1)], GOLD)
    c.text((cx, y0 + 52), symbol, 11, PAPER, kind='latin', anchor='mm')
    head(c, cx, y0 + 26, 8, beard=value == 13)
    if value == 11:
        # A feathered cap.
        c.polygon([(cx - 10, y0 + 20), (cx - 6, y0 + 11), (cx + 7, y0 + 11), (cx + 10, y0 + 20)], darker(colour, 0.15))
        c.line([(cx + 6, y0 + 12), (cx + 12, y0 + 3)], GOLD, 2)
    elif value == 12:
        # Long hair and a tiara.
        c.polygon([(cx - 9, y0 + 22), (cx - 8, y0 + 36), (cx - 5, y0 + 24)], HAIR)
        c.polygon([(cx + 9, y0 + 22), (cx + 8, y0 + 36), (cx + 5, y0 + 24)], HAIR)
        c.polygon([(cx - 8, y0 + 19), (cx - 5, y0 + 12), (cx, y0 + 16), (cx + 5, y0 + 12), (cx + 8, y0 + 19)], GOLD)
        c.disc(cx, y0 + 15, 1.6, colour)
    else:
        # A crown of three points.
        c.polygon([(cx - 9, y0 + 20), (cx - 9, y0 + 9), (cx - 4.5, y0 + 15), (cx, y0 + 6), (cx + 4.5, y0 + 15),
                   (cx + 9, y0 + 9), (cx + 9, y0 + 20)], GOLD)
        for dx in (-9, 0, 9):
            c.disc(cx + dx, y0 + (6 if dx == 0 else 9), 1.5, colour)


def jester(c, cx, cy, r, colour):
    """The joker: a grinning head under a three-pointed hat with bells."""
    hat = [lighter(colour, 0.15), colour]
    c.polygon([(cx - r, cy - r * 0.2), (cx - r * 1.5, cy - r * 1.4), (cx - r * 0.3, cy - r * 0.75)], hat)
    c.polygon([(cx - r * 0.45, cy - r * 0.6), (cx, cy - r * 1.9), (cx + r * 0.45, cy - r * 0.6)], GOLD)
    c.polygon([(cx + r, cy - r * 0.2), (cx + r * 1.5, cy - r * 1.4), (cx + r * 0.3, cy - r * 0.75)], hat)
    for bx, by in ((cx - r * 1.5, cy - r * 1.4), (cx, cy - r * 1.9), (cx + r * 1.5, cy - r * 1.4)):
        c.disc(bx, by, r * 0.2, GOLD, outline=darker(GOLD, 0.4))
    c.rounded((cx - r, cy - r * 0.55, 2 * r, r * 0.35), 2, fill=GOLD)
    head(c, cx, cy + r * 0.35, r * 0.8)
    # A wide grin and a collar of points.
    c.line([(cx - r * 0.45, cy + r * 0.55), (cx, cy + r * 0.8), (cx + r * 0.45, cy + r * 0.55)], RED, 2)
    for i in range(5):
        px = cx - r * 1.1 + i * r * 0.55
        c.polygon([(px, cy + r * 1.15), (px + r * 0.27, cy + r * 1.6), (px + r * 0.55, cy + r * 1.15)],
                  colour if i % 2 else GOLD)


def joker(big_joker, size):
    c, _ = blank(size)
    w, h = size
    colour = RED if big_joker else BLACK
    word = '大' if big_joker else '小'
    if size == BIG:
        # The corner names it as the table does: 大王 or 小王, read down.
        c.text((9, 4), word, 12, colour, kind='cjk', anchor='mt', bold=True)
        c.text((9, 18), '王', 12, colour, kind='cjk', anchor='mt', bold=True)
        # Clear of the strip an overlapped hand shows.
        jester(c, w / 2.0 + 7, h / 2.0 + 4, 12, colour)
    else:
        c.text((w / 2.0, 3), word + '王', 10, colour, kind='cjk', anchor='mt', bold=True)
        c.text((w / 2.0, h / 2.0 + 7), '★', 15, colour, kind='latin', anchor='mm')
    return c


def back(size):
    w, h = size
    c = Canvas(w, h)
    r = max(3, w // 12)
    c.rounded((0, 0, w, h), r, fill=PAPER, outline=EDGE, width=1)
    c.rounded((3, 3, w - 6, h - 6), max(2, r - 2), fill=[lighter(BACK_BLUE, 0.2), BACK_BLUE, darker(BACK_BLUE, 0.25)])
    step = 8 if size == BIG else 6
    for y in range(4, h - 4, step):
        for x in range(4 + (y // step) % 2 * (step // 2), w - 4, step):
            c.disc(x, y, 1.4 if size == BIG else 1.0, lighter(BACK_BLUE, 0.45))
    return c


def small_face(suit, value):
    c, _ = blank(SMALL)
    symbol, colour = SUITS[suit - 1]
    word = VALUES[value - 2]
    c.text((SMALL[0] / 2.0, 3), word, 13 if word != '10' else 11, colour, kind='latin_bold', anchor='mt')
    c.text((SMALL[0] / 2.0, 20), symbol, 14, colour, kind='latin', anchor='mt')
    return c


def faces(size):
    yield back(size)
    for suit in range(1, 5):
        for value in range(2, 15):
            yield big_face(suit, value) if size == BIG else small_face(suit, value)
    yield joker(False, size)
    yield joker(True, size)


def main():
    for prefix, size in (('face', BIG), ('small', SMALL)):
        for i, c in enumerate(faces(size)):
            c.save(os.path.join(OUT, '%s_%02d.png' % (prefix, i)))


if __name__ == '__main__':
    main()
