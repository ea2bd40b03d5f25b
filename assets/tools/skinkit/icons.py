"""Small vector icons drawn into a box of a canvas, and strips of icon
buttons (a glyph on a hover/pressed face) in the button state order."""
import math

from .canvas import Canvas
from .palette import PALETTE, darker, lighter, mix, rgba, state_shades
from .widgets import STATES


def glyph(c, kind, box, ink, width=1.6):
    """Draws a glyph of `kind` centred in box (x, y, w, h): 'close',
    'minimise', 'maximise', 'restore', 'left', 'right', 'up', 'down',
    'check', 'plus', 'more', 'palette', 'lock', 'unlock', 'key', 'diamond',
    'rose', 'info', 'question', 'warning'."""
    x, y, w, h = box
    cx, cy = x + w / 2.0, y + h / 2.0
    s = min(w, h)
    r = s * 0.26
    if kind == 'close':
        c.line([(cx - r, cy - r), (cx + r, cy + r)], ink, width)
        c.line([(cx - r, cy + r), (cx + r, cy - r)], ink, width)
    elif kind == 'minimise':
        c.line([(cx - r, cy + r * 0.7), (cx + r, cy + r * 0.7)], ink, width + 0.4)
    elif kind == 'maximise':
        c.rounded((cx - r, cy - r, 2 * r + 1, 2 * r + 1), 1, outline=ink, width=1)
        c.rect((cx - r, cy - r, 2 * r + 1, 2), ink)
    elif kind == 'restore':
        q = r * 0.75
        c.rounded((cx - r + 3, cy - r - 1, 2 * q + 1, 2 * q + 1), 1, outline=ink, width=1)
        c.rounded((cx - r, cy - r + 2, 2 * q + 1, 2 * q + 1), 1, outline=ink, width=1)
        c.rect((cx - r, cy - r + 2, 2 * q + 1, 2), ink)
    elif kind in ('left', 'right', 'up', 'down'):
        a = r * 0.9
        pts = {'left': [(cx + a * 0.5, cy - a), (cx - a * 0.6, cy), (cx + a * 0.5, cy + a)],
               'right': [(cx - a * 0.5, cy - a), (cx + a * 0.6, cy), (cx - a * 0.5, cy + a)],
               'up': [(cx - a, cy + a * 0.5), (cx, cy - a * 0.6), (cx + a, cy + a * 0.5)],
               'down': [(cx - a, cy - a * 0.5), (cx, cy + a * 0.6), (cx + a, cy - a * 0.5)]}[kind]
        c.polygon(pts, ink)
    elif kind == 'check':
        c.line([(cx - r, cy), (cx - r * 0.25, cy + r * 0.75), (cx + r, cy - r * 0.8)], ink, width + 0.4)
    elif kind == 'plus':
        c.line([(cx - r, cy), (cx + r, cy)], ink, width)
        c.line([(cx, cy - r), (cx, cy + r)], ink, width)
    elif kind == 'more':
        for dx in (-r, 0, r):
            c.disc(cx + dx, cy, max(1.2, s * 0.07), ink)
    elif kind == 'palette':
        c.disc(cx, cy, s * 0.34, ink)
        for i, colour in enumerate((PALETTE['red'], PALETTE['green'], PALETTE['chrome_light'], PALETTE['accent'])):
            ang = math.pi * (0.75 + i * 0.42)
            c.disc(cx + math.cos(ang) * s * 0.18, cy + math.sin(ang) * s * 0.18, s * 0.07, colour)
    elif kind in ('lock', 'unlock'):
        bw, bh = s * 0.56, s * 0.4
        bx, by = cx - bw / 2, cy - bh / 2 + s * 0.12
        lift = s * 0.1 if kind == 'unlock' else 0.0
        arc = [(cx + math.cos(math.pi + math.pi * i / 12.0) * bw * 0.3,
                by - s * 0.1 - lift + math.sin(math.pi + math.pi * i / 12.0) * s * 0.2) for i in range(13)]
        legs = [(arc[0][0], by)] + arc + [(arc[-1][0], by if kind == 'lock' else arc[-1][1] + s * 0.06)]
        c.line(legs, ink, width + 0.3)
        c.rounded((bx, by, bw, bh), 2, fill=ink)
        c.disc(cx, by + bh / 2, max(1.0, s * 0.06), rgba(0xFFFFFF))
    elif kind == 'key':
        c.disc(cx - s * 0.18, cy, s * 0.17, ink)
        c.disc(cx - s * 0.18, cy, s * 0.07, rgba(0xFFFFFF))
        c.line([(cx - s * 0.02, cy), (cx + s * 0.36, cy)], ink, width + 0.6)
        c.line([(cx + s * 0.26, cy), (cx + s * 0.26, cy + s * 0.14)], ink, width)
        c.line([(cx + s * 0.34, cy), (cx + s * 0.34, cy + s * 0.12)], ink, width)
    elif kind == 'diamond':
        t = s * 0.36
        c.polygon([(cx - t, cy - t * 0.35), (cx - t * 0.5, cy - t * 0.8), (cx + t * 0.5, cy - t * 0.8),
                   (cx + t, cy - t * 0.35), (cx, cy + t)], ink)
        c.polygon([(cx - t * 0.5, cy - t * 0.8), (cx, cy - t * 0.35), (cx + t * 0.5, cy - t * 0.8)], lighter(ink, 0.5))
    elif kind == 'rose':
        c.line([(cx, cy), (cx, cy + s * 0.38)], PALETTE['green_dark'], width)
        c.disc(cx, cy - s * 0.06, s * 0.24, ink)
        c.disc(cx - s * 0.04, cy - s * 0.1, s * 0.1, lighter(ink, 0.4))
    elif kind in ('info', 'question', 'warning'):
        mark = {'info': 'i', 'question': '?', 'warning': '!'}[kind]
        c.text((cx, cy + 0.5), mark, int(s * 0.62), ink, kind='serif_bold' if kind == 'info' else 'latin_bold',
               anchor='mm')
    else:
        raise SystemExit('skinkit: no glyph %r' % kind)


def face_colours(base, state):
    """(top, bottom, edge) of a button face in a state."""
    return state_shades(base, state, 0.18, 0.18, 0.7, (170, 176, 184, 255), 0.25, 0.1, 0.4)


def glyph_button_strip(w, h, kind, ink, base=None, states=STATES, radius=3, hover_base=None, flat=False):
    """A strip of a glyph button's frames in `states` order. With `flat`
    the normal frame shows the glyph alone and hover and pressed frames
    put it on a face of `hover_base` (window buttons, tool icons)."""
    c = Canvas(w * len(states), h)
    for i, state in enumerate(states):
        x = i * w
        face = None
        if not flat:
            face = base
        elif state in ('hover', 'pressed'):
            face = hover_base or base
        if face is not None:
            top, bottom, edge = face_colours(face, state)
            c.rounded((x, 0, w, h), radius, fill=[top, bottom], outline=edge)
            if state != 'pressed':
                c.gloss((x + 1, 1, w - 2, h - 2), max(0, radius - 1), 60)
        colour = PALETTE['ink_disabled'] if state == 'disabled' else rgba(ink)
        dy = 1 if state == 'pressed' else 0
        glyph(c, kind, (x, dy, w, h), colour)
    return c


def write_cursor(path, hot, draw):
    """A 32 x 32 cursor file at `path` (one 32-bit image with its AND mask),
    drawn by draw(canvas, factor) on a supersampled canvas; `hot` is the
    hot spot."""
    import os
    import struct

    from PIL import Image

    from .canvas import supersampled
    c = supersampled(32, 32, draw, 4)
    pixels = c.image.transpose(Image.Transpose.FLIP_TOP_BOTTOM)  # bottom-up rows
    xor = b''.join(struct.pack('<BBBB', b, g, r, a) for (r, g, b, a) in pixels.getdata())
    mask = b'\x00' * (4 * 32)
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    data = struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', 32, 32, 0, 0, hot[0], hot[1], len(image), 22)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data + image)
