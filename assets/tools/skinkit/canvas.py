"""An RGBA canvas whose shapes are anti-aliased: each shape's coverage is
drawn SCALE times larger and reduced, then its fill (a colour or a
gradient) is laid over the canvas through that coverage."""
import math
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .fonts import face
from .palette import PALETTE, rgba

SCALE = 4


def _box(box):
    x, y, w, h = box
    return int(round(x)), int(round(y)), max(1, int(round(w))), max(1, int(round(h)))


def gradient(size, stops, vertical=True):
    """An RGBA image of size filled by colour stops: a colour, or a list of
    colours (evenly spaced) or of (position, colour) pairs."""
    w, h = size
    if not isinstance(stops, list):
        return Image.new('RGBA', size, rgba(stops))
    if all(isinstance(s, tuple) and len(s) == 2 for s in stops):
        stops = [(float(p), rgba(c)) for p, c in stops]
    else:
        stops = [(i / max(1, len(stops) - 1), rgba(c)) for i, c in enumerate(stops)]
    n = h if vertical else w
    strip = Image.new('RGBA', (1, n) if vertical else (n, 1))
    for i in range(n):
        t = i / max(1, n - 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                f = 0 if p1 == p0 else (t - p0) / (p1 - p0)
                c = tuple(int(round(a + (b - a) * f)) for a, b in zip(c0, c1))
                break
        else:
            c = stops[-1][1] if t > stops[-1][0] else stops[0][1]
        strip.putpixel((0, i) if vertical else (i, 0), c)
    return strip.resize(size, Image.NEAREST)


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.image = Image.new('RGBA', (w, h), rgba(fill))

    # Coverage masks, anti-aliased.
    @staticmethod
    def mask(size, draw):
        """An 'L' coverage of size drawn by draw(ImageDraw, scale) at SCALE."""
        w, h = size
        big = Image.new('L', (w * SCALE, h * SCALE), 0)
        draw(ImageDraw.Draw(big), SCALE)
        return big.resize((w, h), Image.LANCZOS)

    def fill_mask(self, x, y, coverage, fill, vertical=True):
        layer = gradient(coverage.size, fill, vertical)
        alpha = ImageChops.multiply(layer.getchannel('A'), coverage)
        layer.putalpha(alpha)
        self.image.alpha_composite(layer, (int(x), int(y)))

    @staticmethod
    def rounded_mask(w, h, r, inset=0.0):
        def draw(d, s):
            i = inset * s
            d.rounded_rectangle((i, i, w * s - 1 - i, h * s - 1 - i), radius=max(0, (r - inset) * s), fill=255)
        return Canvas.mask((w, h), draw)

    @staticmethod
    def ellipse_mask(w, h, inset=0.0):
        def draw(d, s):
            i = inset * s
            d.ellipse((i, i, w * s - 1 - i, h * s - 1 - i), fill=255)
        return Canvas.mask((w, h), draw)

    # Shapes.
    def rect(self, box, fill):
        x, y, w, h = _box(box)
        self.image.alpha_composite(gradient((w, h), fill), (x, y))

    def rounded(self, box, r, fill=None, outline=None, width=1, vertical=True):
        x, y, w, h = _box(box)
        if fill is not None:
            self.fill_mask(x, y, self.rounded_mask(w, h, r), fill, vertical)
        if outline is not None:
            ring = ImageChops.subtract(self.rounded_mask(w, h, r), self.rounded_mask(w, h, r, width))
            self.fill_mask(x, y, ring, outline, vertical)

    def ellipse(self, box, fill=None, outline=None, width=1, vertical=True):
        x, y, w, h = _box(box)
        if fill is not None:
            self.fill_mask(x, y, self.ellipse_mask(w, h), fill, vertical)
        if outline is not None:
            ring = ImageChops.subtract(self.ellipse_mask(w, h), self.ellipse_mask(w, h, width))
            self.fill_mask(x, y, ring, outline, vertical)

    def disc(self, cx, cy, r, fill, outline=None, width=1):
        self.ellipse((cx - r, cy - r, 2 * r, 2 * r), fill, outline, width)

    def polygon(self, points, fill):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        x0, y0 = int(min(xs)) - 1, int(min(ys)) - 1
        w, h = int(max(xs)) - x0 + 2, int(max(ys)) - y0 + 2
        cov = self.mask((w, h), lambda d, s: d.polygon([((px - x0) * s, (py - y0) * s) for px, py in points], fill=255))
        self.fill_mask(x0, y0, cov, fill)

    def line(self, points, fill, width=1):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        pad = int(math.ceil(width)) + 1  # a fractional width draws too
        x0, y0 = int(min(xs)) - pad, int(min(ys)) - pad
        w, h = int(max(xs)) - x0 + 2 * pad, int(max(ys)) - y0 + 2 * pad
        cov = self.mask((w, h), lambda d, s: d.line([((px - x0) * s, (py - y0) * s) for px, py in points],
                                                     fill=255, width=max(1, int(width * s)), joint='curve'))
        self.fill_mask(x0, y0, cov, fill)

    def shadow(self, box, r, blur=4, offset=(0, 2), color=None):
        """A soft drop shadow under a rounded box (draw it before the box)."""
        color = rgba(color or PALETTE['shadow'])
        x, y, w, h = _box(box)
        pad = blur * 2
        cov = Image.new('L', (w + 2 * pad, h + 2 * pad), 0)
        cov.paste(self.rounded_mask(w, h, r), (pad, pad))
        cov = cov.filter(ImageFilter.GaussianBlur(blur))
        self.fill_mask(x - pad + offset[0], y - pad + offset[1], cov, color)

    def gloss(self, box, r, strength=90):
        """A glassy highlight over the upper half of a rounded box."""
        x, y, w, h = _box(box)
        hh = max(1, h // 2)
        cov = self.rounded_mask(w, hh, r)
        self.fill_mask(x, y, cov, [(255, 255, 255, strength), (255, 255, 255, strength // 5)])

    def bevel(self, box, r, light=(255, 255, 255, 120), dark=(0, 0, 0, 70), width=1):
        """A raised edge: light along the top, dark along the bottom."""
        x, y, w, h = _box(box)
        ring = ImageChops.subtract(self.rounded_mask(w, h, r), self.rounded_mask(w, h, r, width))
        self.fill_mask(x, y, ring, [light, light, (0, 0, 0, 0), dark, dark])

    # Text.
    def text(self, xy, text, size, fill, kind='cjk', anchor='la', bold=False, outline=None, shadow=None):
        """Anti-aliased text; anchor as Pillow's ('mm' centres on xy).
        outline: a colour for a 1-pixel halo; shadow: a colour drawn one pixel down-right."""
        font = face(size, kind)
        layer = Image.new('RGBA', self.image.size, (0, 0, 0, 0))
        d = ImageDraw.Draw(layer)
        if shadow is not None:
            d.text((xy[0] + 1, xy[1] + 1), text, font=font, fill=rgba(shadow), anchor=anchor,
                   stroke_width=1 if bold else 0, stroke_fill=rgba(shadow))
        stroke = 0
        stroke_fill = None
        if outline is not None:
            stroke, stroke_fill = (2 if bold else 1), rgba(outline)
        elif bold:
            stroke, stroke_fill = 1, rgba(fill)
        d.text(xy, text, font=font, fill=rgba(fill), anchor=anchor, stroke_width=stroke, stroke_fill=stroke_fill)
        self.image.alpha_composite(layer)

    def text_in(self, box, text, size, fill, **kw):
        """Text centred in a box."""
        x, y, w, h = box
        self.text((x + w / 2.0, y + h / 2.0), text, size, fill, anchor='mm', **kw)

    # Pictures.
    def paste(self, other, xy):
        img = other.image if isinstance(other, Canvas) else other
        self.image.alpha_composite(img.convert('RGBA'), (int(xy[0]), int(xy[1])))

    def crop(self, box):
        x, y, w, h = _box(box)
        c = Canvas(w, h)
        c.image = self.image.crop((x, y, x + w, y + h))
        return c

    def save(self, path):
        """PNG with alpha; the same drawing gives the same bytes."""
        os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
        self.image.save(path, 'PNG', compress_level=9)

    def save_bmp(self, path, background=(255, 0, 255)):
        """24-bit BMP (transparent parts take the key colour)."""
        os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
        flat = Image.new('RGB', self.image.size, background)
        flat.paste(self.image, mask=self.image.getchannel('A'))
        flat.save(path, 'BMP')


def supersampled(w, h, draw, factor=4):
    """A w x h Canvas drawn large and reduced: draw(canvas, factor) draws
    on a canvas factor times larger in both directions, so small pictures
    (tile faces, icons) keep fractional positions and smooth edges."""
    big = Canvas(w * factor, h * factor)
    draw(big, factor)
    small = Canvas(w, h)
    small.image = big.image.resize((w, h), Image.LANCZOS)
    return small


def strip_of(frames, vertical=False):
    """Canvases of one size side by side (or stacked) as one Canvas."""
    w, h = frames[0].w, frames[0].h
    c = Canvas(w, h * len(frames)) if vertical else Canvas(w * len(frames), h)
    for i, frame in enumerate(frames):
        c.paste(frame, (0, i * h) if vertical else (i * w, 0))
    return c
