"""Small flat symbols drawn into a box of a canvas, for toolbar buttons, marks
and list cells. Each takes the canvas, the box (x, y, w, h) and an ink
colour; shapes scale with the box, so one icon serves 12 to 32 pixels."""
import math

from .palette import PALETTE, darker, lighter, rgba


def stroke(c, points, ink, width=1.0):
    """A polyline with round joints; unlike Canvas.line the width may be
    fractional (thin strokes of small icons)."""
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    pad = int(math.ceil(width)) + 1
    x0, y0 = int(math.floor(min(xs))) - pad, int(math.floor(min(ys))) - pad
    w, h = int(math.ceil(max(xs))) - x0 + pad + 1, int(math.ceil(max(ys))) - y0 + pad + 1

    def draw(d, scale):
        pts = [((px - x0) * scale, (py - y0) * scale) for px, py in points]
        wide = max(1, int(round(width * scale)))
        d.line(pts, fill=255, width=wide, joint='curve')
        for px, py in (pts[0], pts[-1]):
            d.ellipse((px - wide / 2.0, py - wide / 2.0, px + wide / 2.0, py + wide / 2.0), fill=255)
    c.fill_mask(x0, y0, c.mask((w, h), draw), ink)


def _hole(ink, hole):
    """The colour of an icon's cut-outs: given, or a dark shade of the ink."""
    return rgba(hole) if hole is not None else darker(ink, 0.6)


def _frame(box):
    x, y, w, h = box
    s = min(w, h)
    return x + (w - s) / 2.0, y + (h - s) / 2.0, float(s)


def arrow(c, box, direction, ink):
    """A solid triangle pointing 'up', 'down', 'left' or 'right'."""
    x, y, s = _frame(box)
    m, t = s * 0.5, s * 0.28
    cx, cy = x + m, y + m
    pts = {'up': [(cx - t * 1.25, cy + t * 0.7), (cx + t * 1.25, cy + t * 0.7), (cx, cy - t * 0.8)],
           'down': [(cx - t * 1.25, cy - t * 0.7), (cx + t * 1.25, cy - t * 0.7), (cx, cy + t * 0.8)],
           'left': [(cx + t * 0.7, cy - t * 1.25), (cx + t * 0.7, cy + t * 1.25), (cx - t * 0.8, cy)],
           'right': [(cx - t * 0.7, cy - t * 1.25), (cx - t * 0.7, cy + t * 1.25), (cx + t * 0.8, cy)]}[direction]
    c.polygon(pts, ink)


def door(c, box, ink):
    """Exit: an open door with an arrow leaving it."""
    x, y, s = _frame(box)
    w = max(1.0, s / 10.0)
    stroke(c, [(x + s * 0.55, y + s * 0.28), (x + s * 0.55, y + s * 0.12), (x + s * 0.12, y + s * 0.12),
            (x + s * 0.12, y + s * 0.88), (x + s * 0.55, y + s * 0.88), (x + s * 0.55, y + s * 0.72)], ink, w)
    stroke(c, [(x + s * 0.32, y + s * 0.5), (x + s * 0.8, y + s * 0.5)], ink, w * 1.2)
    c.polygon([(x + s * 0.72, y + s * 0.3), (x + s * 0.96, y + s * 0.5), (x + s * 0.72, y + s * 0.7)], ink)


def grid(c, box, ink):
    """More functions: four rounded squares."""
    x, y, s = _frame(box)
    g = s * 0.36
    for i in range(2):
        for j in range(2):
            c.rounded((x + s * 0.1 + i * s * 0.44, y + s * 0.1 + j * s * 0.44, g, g), max(1, g / 4), fill=ink)


def coins(c, box, ink, face=None):
    """Bank: a stack of coins."""
    x, y, s = _frame(box)
    face = rgba(face or PALETTE['accent'])
    edge = darker(face, 0.4)
    w, h = s * 0.78, s * 0.26
    for k in range(3):
        top = y + s * (0.62 - 0.2 * k)
        c.ellipse((x + s * 0.11, top, w, h), fill=[lighter(face, 0.2), darker(face, 0.15)], outline=edge)
    c.text((x + s * 0.5, y + s * 0.33), '$', max(6, int(s * 0.3)), darker(face, 0.55), kind='latin_bold', anchor='mm')


def question(c, box, ink, hole=None):
    """Help: a question mark in a disc."""
    x, y, s = _frame(box)
    c.disc(x + s / 2.0, y + s / 2.0, s * 0.46, ink)
    c.text((x + s / 2.0, y + s * 0.53), '?', max(6, int(s * 0.7)), _hole(ink, hole), kind='latin_bold', anchor='mm')


def gear(c, box, ink, hole=None):
    """Settings: a cog with eight teeth."""
    x, y, s = _frame(box)
    cx, cy = x + s / 2.0, y + s / 2.0
    pts = []
    for k in range(16):
        a = math.pi * 2 * k / 16.0
        r = s * (0.48 if k % 2 == 0 else 0.36)
        for da in (-0.12, 0.12):
            pts.append((cx + r * math.cos(a + da), cy + r * math.sin(a + da)))
    c.polygon(pts, ink)
    c.disc(cx, cy, s * 0.16, _hole(ink, hole))


def magnifier(c, box, ink):
    """Find: a lens with a handle."""
    x, y, s = _frame(box)
    w = max(1.5, s / 8.0)
    c.ellipse((x + s * 0.08, y + s * 0.08, s * 0.6, s * 0.6), outline=ink, width=w)
    stroke(c, [(x + s * 0.6, y + s * 0.6), (x + s * 0.9, y + s * 0.9)], ink, w * 1.4)


def pin(c, box, ink, hole=None):
    """Own table: a map pin."""
    x, y, s = _frame(box)
    cx = x + s / 2.0
    c.polygon([(cx - s * 0.3, y + s * 0.42), (cx + s * 0.3, y + s * 0.42), (cx, y + s * 0.95)], ink)
    c.disc(cx, y + s * 0.36, s * 0.3, ink)
    c.disc(cx, y + s * 0.36, s * 0.12, _hole(ink, hole))


def bolt(c, box, ink):
    """Quick join: a lightning bolt."""
    x, y, s = _frame(box)
    c.polygon([(x + s * 0.58, y + s * 0.04), (x + s * 0.2, y + s * 0.56), (x + s * 0.47, y + s * 0.56),
               (x + s * 0.38, y + s * 0.96), (x + s * 0.8, y + s * 0.4), (x + s * 0.53, y + s * 0.4)], ink)


def reload(c, box, ink):
    """Reconnect: a circular arrow."""
    x, y, s = _frame(box)
    cx, cy, r = x + s / 2.0, y + s / 2.0, s * 0.34
    w = max(1.5, s / 8.0)
    pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(-60, 230, 10)]
    stroke(c, pts, ink, w)
    ex, ey = pts[0]
    c.polygon([(ex - s * 0.2, ey - s * 0.02), (ex + s * 0.14, ey - s * 0.14), (ex + s * 0.1, ey + s * 0.2)], ink)


def card(c, box, ink, hole=None):
    """Fast pay: a bank card."""
    x, y, s = _frame(box)
    c.rounded((x + s * 0.06, y + s * 0.2, s * 0.88, s * 0.6), max(1, s / 10), fill=ink)
    c.rect((x + s * 0.06, y + s * 0.32, s * 0.88, max(1, s * 0.12)), _hole(ink, hole))
    c.rect((x + s * 0.16, y + s * 0.6, s * 0.3, max(1, s * 0.08)), _hole(ink, hole))


def speaker(c, box, ink):
    """Loudspeaker: a horn with sound waves."""
    x, y, s = _frame(box)
    c.polygon([(x + s * 0.1, y + s * 0.38), (x + s * 0.3, y + s * 0.38), (x + s * 0.58, y + s * 0.14),
               (x + s * 0.58, y + s * 0.86), (x + s * 0.3, y + s * 0.62), (x + s * 0.1, y + s * 0.62)], ink)
    w = max(1.0, s / 12.0)
    for r in (0.2, 0.34):
        pts = [(x + s * 0.56 + s * r * math.cos(math.radians(a)), y + s * 0.5 + s * r * math.sin(math.radians(a)))
               for a in range(-45, 50, 9)]
        stroke(c, pts, ink, w)


def check(c, box, ink):
    """Ready: a tick."""
    x, y, s = _frame(box)
    stroke(c, [(x + s * 0.16, y + s * 0.52), (x + s * 0.42, y + s * 0.78), (x + s * 0.86, y + s * 0.24)], ink,
           max(1.5, s / 6.0))


def padlock(c, box, ink, hole=None):
    """Locked table: a padlock."""
    x, y, s = _frame(box)
    c.ellipse((x + s * 0.24, y + s * 0.04, s * 0.52, s * 0.6), outline=ink, width=max(1.2, s / 9.0))
    c.rounded((x + s * 0.12, y + s * 0.4, s * 0.76, s * 0.56), max(1, s / 8), fill=ink)
    c.disc(x + s * 0.5, y + s * 0.64, max(0.8, s * 0.08), _hole(ink, hole))


def camera(c, box, ink, hole=None):
    """Video: a camera body with a lens."""
    x, y, s = _frame(box)
    c.rounded((x + s * 0.04, y + s * 0.26, s * 0.64, s * 0.5), max(1, s / 10), fill=ink)
    c.polygon([(x + s * 0.66, y + s * 0.44), (x + s * 0.96, y + s * 0.26), (x + s * 0.96, y + s * 0.76),
               (x + s * 0.66, y + s * 0.58)], ink)
    c.disc(x + s * 0.34, y + s * 0.51, s * 0.13, _hole(ink, hole))


def phone(c, box, ink, hole=None):
    """Mobile client: a handset with its screen."""
    x, y, s = _frame(box)
    c.rounded((x + s * 0.24, y + s * 0.04, s * 0.52, s * 0.92), max(1, s / 8), fill=ink)
    c.rect((x + s * 0.32, y + s * 0.16, s * 0.36, s * 0.6), _hole(ink, hole))


def gem(c, box, fill):
    """Member mark: a cut gem."""
    x, y, s = _frame(box)
    fill = rgba(fill)
    top = [(x + s * 0.22, y + s * 0.14), (x + s * 0.78, y + s * 0.14), (x + s * 0.96, y + s * 0.38),
           (x + s * 0.04, y + s * 0.38)]
    c.polygon(top + [], lighter(fill, 0.35))
    c.polygon([(x + s * 0.04, y + s * 0.38), (x + s * 0.96, y + s * 0.38), (x + s * 0.5, y + s * 0.94)], fill)
    c.polygon([(x + s * 0.3, y + s * 0.38), (x + s * 0.7, y + s * 0.38), (x + s * 0.5, y + s * 0.94)],
              darker(fill, 0.12))


def plane(c, box, ink):
    """Send: a paper plane."""
    x, y, s = _frame(box)
    c.polygon([(x + s * 0.04, y + s * 0.46), (x + s * 0.96, y + s * 0.1), (x + s * 0.6, y + s * 0.92),
               (x + s * 0.46, y + s * 0.58)], ink)


def dice(c, box, body, pip):
    """A die showing three (the room tree's game mark)."""
    x, y, s = _frame(box)
    c.rounded((x + s * 0.06, y + s * 0.06, s * 0.88, s * 0.88), max(1, s / 5), fill=body, outline=darker(body, 0.45))
    for k in (0.3, 0.5, 0.7):
        c.disc(x + s * k, y + s * k, max(0.8, s * 0.09), pip)


ICONS = {'exit': door, 'bank': coins, 'more': grid, 'help': question, 'setup': gear, 'find': magnifier, 'site': pin,
         'join': bolt, 'relink': reload, 'fastpay': card, 'speaker': speaker, 'check': check,
         'lock': padlock, 'camera': camera, 'phone': phone, 'send': plane}


_HOLED = (question, gear, pin, card, padlock, camera, phone)


def icon(c, name, box, ink, hole=None):
    """One of ICONS by name; hole colours the cut-outs of the icons that have them."""
    draw = ICONS[name]
    if draw in _HOLED:
        draw(c, box, ink, hole)
    else:
        draw(c, box, ink)
