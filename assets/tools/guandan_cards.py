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
        # Court cards: a framed panel with the letter and the suit.
        c.rounded((19, 18, w - 38, h - 36), 4, fill=[lighter(colour, 0.85), lighter(colour, 0.7)],
                  outline=colour, width=1)
        c.text((w / 2.0, h / 2.0 - 4), word, 28, colour, kind='serif_bold', anchor='mm')
        c.text((w / 2.0, h / 2.0 + 18), symbol, 14, colour, kind='latin', anchor='mm')
    else:
        c.text((w / 2.0 + 2, h / 2.0 + 2), symbol, 34 if value == 14 else 30, colour, kind='latin', anchor='mm')
    return c


def joker(big_joker, size):
    c, _ = blank(size)
    w, h = size
    colour = RED if big_joker else BLACK
    if size == BIG:
        for i, letter in enumerate('JOKER'):
            c.text((9, 4 + i * 12), letter, 11, colour, kind='latin_bold', anchor='mt')
        c.disc(w / 2.0 + 5, h / 2.0 + 6, 17, [lighter(colour, 0.55), colour])
        c.text((w / 2.0 + 5, h / 2.0 + 6), '★', 22, PAPER, kind='latin', anchor='mm')
    else:
        c.text((w / 2.0, 4), 'JO', 10, colour, kind='latin_bold', anchor='mt')
        c.text((w / 2.0, h / 2.0 + 6), '★', 16, colour, kind='latin', anchor='mm')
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
