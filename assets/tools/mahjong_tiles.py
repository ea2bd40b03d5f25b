"""The mahjong tiles of the default skin: the 43 faces in the table's face
order (characters, bamboo, circles, winds, dragons, flowers, seasons, the
blank), the tile bodies face up and face down, and the joker mark.

Faces are designed on a 100 x 128 box and drawn four times larger than
their cell, then reduced, so every size keeps the same art."""
import math

from PIL import Image, ImageDraw

from skinkit import PALETTE, Canvas, darker, lighter, mix, rgba
from skinkit.canvas import supersampled
from skinkit.fonts import face

DESIGN_W, DESIGN_H = 100.0, 128.0
NUMERALS = '一二三四五六七八九'
WINDS = '東南西北'
FLOWERS = '梅蘭竹菊'
SEASONS = '春夏秋冬'

RED, GREEN, BLUE, INK = (PALETTE['tile_red'], PALETTE['tile_green'], PALETTE['tile_blue'],
                         PALETTE['tile_ink'])


class Pen:
    """Draws on a large canvas in design units (100 x 128, centred)."""

    def __init__(self, c, factor):
        self.c = c
        self.s = min(c.w / DESIGN_W, c.h / DESIGN_H)
        self.x0 = (c.w - DESIGN_W * self.s) / 2.0
        self.y0 = (c.h - DESIGN_H * self.s) / 2.0
        self.factor = factor

    def pt(self, x, y):
        return self.x0 + x * self.s, self.y0 + y * self.s

    def disc(self, x, y, r, fill):
        cx, cy = self.pt(x, y)
        rr = r * self.s
        self.c.ellipse((cx - rr, cy - rr, 2 * rr, 2 * rr), fill=fill)

    def ellipse(self, x, y, rx, ry, fill):
        cx, cy = self.pt(x, y)
        self.c.ellipse((cx - rx * self.s, cy - ry * self.s, 2 * rx * self.s, 2 * ry * self.s), fill=fill)

    def rounded(self, x, y, w, h, r, fill=None, outline=None, width=1.0):
        px, py = self.pt(x, y)
        self.c.rounded((px, py, w * self.s, h * self.s), r * self.s, fill=fill, outline=outline,
                       width=max(1, int(round(width * self.s))))

    def polygon(self, points, fill):
        self.c.polygon([self.pt(x, y) for x, y in points], fill)

    def line(self, points, fill, width):
        self.c.line([self.pt(x, y) for x, y in points], fill, max(1, int(round(width * self.s))))

    def glyph(self, x, y, text, size, fill, weight=0.0):
        """A glyph of the CJK face centred on (x, y), size and weight in design units."""
        font = face(max(4, int(round(size * self.s))))
        layer = Image.new('RGBA', self.c.image.size, (0, 0, 0, 0))
        stroke = int(round(weight * self.s))
        ImageDraw.Draw(layer).text(self.pt(x, y), text, font=font, fill=rgba(fill), anchor='mm',
                                   stroke_width=stroke, stroke_fill=rgba(fill))
        self.c.image.alpha_composite(layer)

    def stick(self, x, y, length, colour, angle=0.0):
        """A bamboo stick centred on (x, y): a rounded stalk with three joints."""
        w = 15.0
        size = (int(round((w + 4) * self.s * 1.6)) + 4, int(round((length + 4) * self.s * 1.6)) + 4)
        part = Canvas(*size)
        sx, sy = (size[0] - w * self.s) / 2.0, (size[1] - length * self.s) / 2.0
        sw, sl = w * self.s, length * self.s
        part.rounded((sx, sy, sw, sl), sw / 2.0, fill=[lighter(colour, 0.15), colour, darker(colour, 0.25)],
                     vertical=False)
        part.rect((sx + sw * 0.42, sy + sl * 0.08, max(1, sw * 0.16), sl * 0.84), lighter(colour, 0.55))
        for t in (0.0, 0.5, 1.0):
            jy = sy + t * (sl - sw * 0.5)
            part.rounded((sx - sw * 0.08, jy, sw * 1.16, sw * 0.5), sw * 0.25,
                         fill=[lighter(colour, 0.3), darker(colour, 0.35)], vertical=False)
        image = part.image
        if angle:
            image = image.rotate(angle, resample=Image.BICUBIC, expand=False)
        cx, cy = self.pt(x, y)
        self.c.image.alpha_composite(image, (int(round(cx - size[0] / 2.0)), int(round(cy - size[1] / 2.0))))

    def pip(self, x, y, r, colour):
        """A circle of the circles suit: a ring, a light band and a centre."""
        self.disc(x, y, r, darker(colour, 0.2))
        self.disc(x, y, r * 0.86, colour)
        self.disc(x, y, r * 0.62, PALETTE['tile_face'])
        self.disc(x, y, r * 0.42, colour)
        self.disc(x, y, r * 0.14, lighter(colour, 0.7))


# Circles: (x, y, colour) per pip; the radius per count.
CIRCLES = {
    2: ([(50, 34, GREEN), (50, 94, BLUE)], 24),
    3: ([(24, 26, BLUE), (50, 64, RED), (76, 102, GREEN)], 20),
    4: ([(28, 36, BLUE), (72, 36, GREEN), (28, 92, GREEN), (72, 92, BLUE)], 20),
    5: ([(25, 28, BLUE), (75, 28, GREEN), (50, 64, RED), (25, 100, GREEN), (75, 100, BLUE)], 18),
    6: ([(30, 22, GREEN), (70, 22, GREEN), (30, 66, RED), (70, 66, RED), (30, 104, RED), (70, 104, RED)], 16),
    7: ([(20, 14, GREEN), (50, 28, GREEN), (80, 42, GREEN), (30, 78, RED), (70, 78, RED), (30, 110, RED),
         (70, 110, RED)], 14),
    8: ([(30, y, BLUE) for y in (17, 48, 80, 111)] + [(70, y, BLUE) for y in (17, 48, 80, 111)], 14.5),
    9: ([(x, 22, BLUE) for x in (20, 50, 80)] + [(x, 64, RED) for x in (20, 50, 80)] +
        [(x, 106, GREEN) for x in (20, 50, 80)], 14.5),
}

# Bamboo: (x, y, colour, angle) per stick; the stick length per count.
BAMBOO = {
    2: ([(50, 34, BLUE, 0), (50, 94, GREEN, 0)], 50),
    3: ([(50, 34, GREEN, 0), (30, 94, GREEN, 0), (70, 94, BLUE, 0)], 50),
    4: ([(30, 34, BLUE, 0), (70, 34, GREEN, 0), (30, 94, GREEN, 0), (70, 94, BLUE, 0)], 50),
    5: ([(22, 34, GREEN, 0), (78, 34, BLUE, 0), (50, 64, RED, 0), (22, 94, BLUE, 0), (78, 94, GREEN, 0)], 50),
    6: ([(x, 34, GREEN, 0) for x in (20, 50, 80)] + [(x, 94, BLUE, 0) for x in (20, 50, 80)], 50),
    7: ([(50, 20, RED, 0)] + [(x, 66, GREEN, 0) for x in (20, 50, 80)] + [(x, 108, BLUE, 0) for x in (20, 50, 80)],
        36),
    8: ([(12, 34, GREEN, 0), (37, 34, GREEN, -22), (63, 34, GREEN, 22), (88, 34, GREEN, 0),
         (12, 94, BLUE, 0), (37, 94, BLUE, 22), (63, 94, BLUE, -22), (88, 94, BLUE, 0)], 48),
    9: ([(20, y, GREEN, 0) for y in (22, 64, 106)] + [(50, y, RED, 0) for y in (22, 64, 106)] +
        [(80, y, BLUE, 0) for y in (22, 64, 106)], 36),
}


def one_circle(p):
    """The one of circles: a large ornate disc."""
    p.disc(50, 64, 44, darker(GREEN, 0.2))
    p.disc(50, 64, 41, GREEN)
    p.disc(50, 64, 35, PALETTE['tile_face'])
    for k in range(12):
        a = 2 * math.pi * k / 12
        p.disc(50 + 28.5 * math.cos(a), 64 + 28.5 * math.sin(a), 4.6, BLUE)
    p.disc(50, 64, 21, RED)
    p.disc(50, 64, 14, PALETTE['tile_face'])
    p.disc(50, 64, 9, BLUE)
    p.disc(50, 64, 3.5, PALETTE['tile_face'])


def one_bamboo(p):
    """The one of bamboo: a bird on a bamboo twig."""
    p.line([(18, 112), (84, 96)], darker(GREEN, 0.2), 5)
    for x, y, a in ((32, 104, 0), (62, 98, 0)):
        p.ellipse(x, y - 6, 4, 8, GREEN)
    # Tail feathers fanning down to the left.
    p.polygon([(44, 70), (6, 98), (14, 108), (50, 80)], BLUE)
    p.polygon([(46, 74), (16, 116), (28, 120), (54, 82)], GREEN)
    p.polygon([(50, 78), (34, 122), (46, 124), (58, 84)], RED)
    for x, y in ((12, 102), (24, 117), (40, 122)):
        p.disc(x, y, 4, PALETTE['tile_face'])
        p.disc(x, y, 2.2, RED)
    # Body, wing, head, crest and beak.
    p.ellipse(56, 64, 22, 18, GREEN)
    p.ellipse(52, 66, 14, 10, darker(GREEN, 0.3))
    p.ellipse(54, 64, 9, 5, lighter(GREEN, 0.4))
    p.line([(60, 80), (58, 94)], RED, 3)
    p.line([(68, 78), (70, 93)], RED, 3)
    p.disc(74, 38, 13, RED)
    p.polygon([(84, 34), (98, 40), (84, 44)], rgba(0xE9A227))
    p.polygon([(66, 26), (62, 10), (72, 24), (76, 8), (78, 25)], BLUE)
    p.disc(77, 36, 3.6, PALETTE['tile_face'])
    p.disc(77.6, 36, 1.8, INK)


def draw_face(p, index):
    """Face frame `index` of the table's face order."""
    if index < 9:
        p.glyph(50, 36, NUMERALS[index], 56, INK, 1.2)
        p.glyph(50, 96, '萬', 54, RED, 1.0)
    elif index < 18:
        n = index - 8
        if n == 1:
            one_bamboo(p)
        else:
            sticks, length = BAMBOO[n]
            for x, y, colour, angle in sticks:
                p.stick(x, y, length, colour, angle)
    elif index < 27:
        n = index - 17
        if n == 1:
            one_circle(p)
        else:
            pips, r = CIRCLES[n]
            for x, y, colour in pips:
                p.pip(x, y, r, colour)
    elif index < 31:
        p.glyph(50, 64, WINDS[index - 27], 84, INK, 1.6)
    elif index == 31:
        p.glyph(50, 64, '中', 88, RED, 1.8)
    elif index == 32:
        p.glyph(50, 64, '發', 86, GREEN, 1.4)
    elif index == 33:
        p.rounded(14, 14, 72, 100, 6, outline=BLUE, width=6)
        p.rounded(24, 24, 52, 80, 3, outline=BLUE, width=3)
    elif index < 42:
        n = index - 34
        seasons = n >= 4
        ink = (RED, rgba(0x7A3FA0), GREEN, rgba(0xC26A12))[n % 4] if not seasons else \
            (GREEN, RED, rgba(0xC26A12), BLUE)[n % 4]
        p.glyph(52, 54, (SEASONS if seasons else FLOWERS)[n % 4], 64, ink, 1.2)
        p.glyph(16, 14, str(n % 4 + 1), 26, INK, 0.6)
        if seasons:
            p.rounded(30, 104, 40, 12, 6, fill=mix(ink, PALETTE['tile_face'], 0.2))
        else:
            for k in range(5):
                a = 2 * math.pi * k / 5 - math.pi / 2
                p.disc(50 + 8 * math.cos(a), 110 + 8 * math.sin(a), 6, mix(ink, PALETTE['tile_face'], 0.25))
            p.disc(50, 110, 4.5, rgba(0xE9A227))
    # The blank tile (index 42) has no face.


FACE_COUNT = 43


def face_strip(fw, fh):
    """The 43 faces of one cell size side by side."""
    strip = Canvas(fw * FACE_COUNT, fh)
    for index in range(FACE_COUNT):
        strip.paste(supersampled(fw, fh, lambda c, f, index=index: draw_face(Pen(c, f), index)), (index * fw, 0))
    return strip


def draw_block(c, f, bw, bh, face_down, depth):
    """A tile body: the ivory face layer over the coloured back layer, with
    a dark edge; face down shows the back with the ivory layer under it."""
    W, H = bw * f, bh * f
    r = bw * f * 0.16
    d = depth * f
    edge = darker(PALETTE['tile_edge'], 0.1)
    back = [lighter(PALETTE['tile_back'], 0.15), PALETTE['tile_back'], PALETTE['tile_back_dark']]
    ivory = [lighter(PALETTE['tile_face'], 0.5), PALETTE['tile_face'], PALETTE['tile_face_shade']]
    # The whole body, then the upper layer over it.
    c.rounded((0, 0, W, H), r, fill=back if not face_down else ivory, outline=edge, width=f)
    upper = (0, 0, W, H - d)
    c.rounded(upper, r, fill=ivory if not face_down else back, outline=edge, width=f)
    c.bevel((f, f, W - 2 * f, H - d - 2 * f), r - f, light=(255, 255, 255, 170), dark=(0, 0, 0, 40), width=f)
    if face_down:
        c.gloss((2 * f, 2 * f, W - 4 * f, H - d - 4 * f), r - 2 * f, 70)
        # A diamond mark in the middle of the back.
        cx, cy, rx, ry = W / 2.0, (H - d) / 2.0, W * 0.2, (H - d) * 0.2
        for scale, colour in ((1.0, rgba(0xFFFFFF, 70)), (0.7, rgba(0x000000, 0)), (0.45, rgba(0xFFFFFF, 90))):
            pts = [(cx, cy - ry * scale), (cx + rx * scale, cy), (cx, cy + ry * scale), (cx - rx * scale, cy)]
            if colour[3]:
                c.polygon(pts, colour)
            else:
                c.polygon(pts, PALETTE['tile_back'])


def block_strip(bw, bh, depth):
    """The four body frames: face up, face down, and the same again."""
    up = supersampled(bw, bh, lambda c, f: draw_block(c, f, bw, bh, False, depth))
    down = supersampled(bw, bh, lambda c, f: draw_block(c, f, bw, bh, True, depth))
    strip = Canvas(bw * 4, bh)
    for n, frame in enumerate((up, down, up, down)):
        strip.paste(frame, (n * bw, 0))
    return strip


def joker_strip(size=10):
    """The joker mark, two frames (a gold star, then brighter)."""

    def star(c, f, glow):
        cx = cy = size * f / 2.0
        c.disc(cx, cy, size * f * 0.48, darker(PALETTE['accent_dark'], 0.2))
        c.disc(cx, cy, size * f * 0.42, lighter(PALETTE['accent'], glow))
        pts = []
        for k in range(10):
            rr = size * f * (0.34 if k % 2 == 0 else 0.15)
            a = math.pi * k / 5 - math.pi / 2
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        c.polygon(pts, PALETTE['red'])
    strip = Canvas(size * 2, size)
    for n, glow in enumerate((0.0, 0.45)):
        strip.paste(supersampled(size, size, lambda c, f, glow=glow: star(c, f, glow)), (n * size, 0))
    return strip
