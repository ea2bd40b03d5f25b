"""Common looks of the family: buttons with their states, panels and bands."""
from .canvas import Canvas
from .palette import PALETTE, contrast_ratio, darker, lighter, mix, readable_ink, rgba, state_shades

# The order of a button strip's frames.
STATES = ('normal', 'hover', 'pressed', 'disabled')


def check_contrast(fg, bg, minimum=4.5, what='text'):
    """Stops the generator when a text would not read on its background."""
    ratio = contrast_ratio(fg, bg)
    if ratio < minimum:
        raise SystemExit('skinkit: %s contrast %.2f below %.1f (%r on %r)' % (what, ratio, minimum, fg, bg))
    return ratio


def button_face(c, box, base, state, radius=4, label=None, size=12, ink=None):
    """One button frame drawn into c at box."""
    x, y, w, h = box
    top, bottom, edge = state_shades(base, state, 0.18, 0.15, 0.75, (178, 182, 188, 255), 0.22, 0.12, 0.45)
    c.rounded((x, y, w, h), radius, fill=[top, bottom], outline=edge)
    if state != 'pressed':
        c.gloss((x + 1, y + 1, w - 2, h - 2), max(0, radius - 1), 70 if state != 'disabled' else 30)
    if label:
        mid = mix(top, bottom, 0.5)
        fg = PALETTE['ink_disabled'] if state == 'disabled' else (rgba(ink) if ink else readable_ink(mid))
        if state != 'disabled':
            check_contrast(fg, mid, 3.0, 'button label "%s"' % label)
        halo = darker(mid, 0.4) if fg == PALETTE['ink_on_dark'] else None
        dy = 1 if state == 'pressed' else 0
        c.text_in((x, y + dy, w, h), label, size, fg, shadow=halo)


def button_strip(w, h, base, label=None, states=STATES, vertical=False, radius=4, size=12, ink=None):
    """A strip of a button's frames, side by side (or stacked), in STATES order."""
    n = len(states)
    c = Canvas(w, h * n) if vertical else Canvas(w * n, h)
    for i, state in enumerate(states):
        box = (0, i * h, w, h) if vertical else (i * w, 0, w, h)
        button_face(c, box, base, state, radius, label, size, ink)
    return c


def panel(w, h, radius=6, fill=None, edge=None, shadow=True):
    """A raised panel with a soft shadow inside a canvas of its own size."""
    c = Canvas(w, h)
    fill = fill or [PALETTE['paper'], PALETTE['panel']]
    inset = 3 if shadow else 0
    if shadow:
        c.shadow((inset, inset, w - 2 * inset, h - 2 * inset), radius, blur=2, offset=(0, 1))
    c.rounded((inset, inset, w - 2 * inset, h - 2 * inset), radius, fill=fill, outline=edge or PALETTE['panel_edge'])
    return c


def title_band(w, h, text=None, size=13):
    """The family's chrome band, with an optional title in white."""
    c = Canvas(w, h)
    c.rect((0, 0, w, h), [PALETTE['chrome_top'], PALETTE['chrome'], PALETTE['chrome_bottom']])
    c.rect((0, 0, w, 1), lighter(PALETTE['chrome_top'], 0.35))
    c.rect((0, h - 1, w, 1), PALETTE['chrome_edge'])
    if text:
        check_contrast(PALETTE['ink_on_dark'], PALETTE['chrome'], 4.5, 'title "%s"' % text)
        c.text((10, h / 2.0), text, size, PALETTE['ink_on_dark'], anchor='lm', shadow=PALETTE['chrome_edge'])
    return c


def check_contrast_in(c, box, fg, minimum=4.5, what='text'):
    """Stops the generator when a text of colour fg would not read on the
    worst pixel of box of canvas c (drawn before the text: gradients and
    gloss count, not only a button's middle colour)."""
    x, y, w, h = [int(round(v)) for v in box]
    pixels = c.image.crop((x, y, x + w, y + h)).getdata()
    worst = min(pixels, key=lambda p: contrast_ratio(fg, p[:3]))
    return check_contrast(fg, worst[:3], minimum, what)


NINE_PIECES = ('TL', 'TC', 'TR', 'CL', 'CC', 'CR', 'BL', 'BC', 'BR')


def nine_pieces(c, left, top, right, bottom):
    """A framed picture cut into the nine pieces a stretched frame is built
    of: corners of their own size, edges and centre as they lie between."""
    xs = (0, left, c.w - right, c.w)
    ys = (0, top, c.h - bottom, c.h)
    pieces = {}
    for j in range(3):
        for i in range(3):
            pieces[NINE_PIECES[j * 3 + i]] = c.crop((xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]))
    return pieces


def badge(w, h, text, base, size=12, radius=None, ink=None, shadow=True):
    """A raised, glossy label plate with a centred text that reads on it."""
    c = Canvas(w, h)
    base = rgba(base)
    radius = h // 2 if radius is None else radius
    inset = 1 if shadow else 0
    box = (inset, 0, w - 2 * inset, h - inset)
    if shadow:
        c.shadow(box, radius, blur=1, offset=(0, 1))
    top, bottom = lighter(base, 0.2), darker(base, 0.15)
    c.rounded(box, radius, fill=[top, bottom], outline=darker(base, 0.45))
    c.gloss((box[0] + 1, 1, box[2] - 2, box[3] - 2), max(0, radius - 1), 60)
    mid = mix(top, bottom, 0.5)
    fg = rgba(ink) if ink else readable_ink(mid)
    check_contrast(fg, mid, 3.0, 'badge "%s"' % text)
    halo = darker(mid, 0.45) if fg == PALETTE['ink_on_dark'] else None
    c.text_in(box, text, size, fg, shadow=halo)
    return c
