"""Figures of the family: the player avatar (a round badge with a head and
shoulders) used wherever a player's face stands in for a photo."""
from PIL import ImageChops

from .canvas import Canvas
from .symbols import stroke
from .palette import PALETTE, darker, lighter, mix, rgba

# Sexes as the records give them: 0 female, 1 male.
FEMALE, MALE = 0, 1


def avatar(size, sex, glance=(0.0, 0.0), badge=None, ring=None, shirt=None, ring_width=None):
    """A size x size canvas holding a player badge. glance (-1..1 each way)
    moves the eyes; badge is the disc behind the figure, ring its edge."""
    s = float(size)
    c = Canvas(size, size)
    badge = rgba(badge or (PALETTE['avatar_badge_female'] if sex == FEMALE else PALETTE['avatar_badge_male']))
    ring = rgba(ring or darker(badge, 0.45))
    shirt = rgba(shirt or (PALETTE['avatar_shirt_female'] if sex == FEMALE else PALETTE['avatar_shirt_male']))
    skin, hair = PALETTE['avatar_skin'], PALETTE['avatar_hair_female' if sex == FEMALE else 'avatar_hair_male']
    figure = Canvas(size, size)
    figure.ellipse((0, 0, size, size), fill=[lighter(badge, 0.25), badge])
    if sex == FEMALE:
        # Long hair behind the head and down to the shoulders.
        figure.rounded((s * 0.22, s * 0.2, s * 0.56, s * 0.62), s * 0.24, fill=hair)
    figure.ellipse((s * 0.14, s * 0.7, s * 0.72, s * 0.56), fill=[lighter(shirt, 0.15), shirt])
    figure.rect((s * 0.43, s * 0.58, s * 0.14, s * 0.16), darker(skin, 0.1))
    figure.ellipse((s * 0.27, s * 0.2, s * 0.46, s * 0.48), fill=[lighter(skin, 0.1), skin])
    if sex == FEMALE:
        figure.polygon([(s * 0.26, s * 0.42), (s * 0.3, s * 0.22), (s * 0.5, s * 0.14), (s * 0.72, s * 0.24),
                        (s * 0.75, s * 0.42), (s * 0.62, s * 0.3), (s * 0.4, s * 0.32)], hair)
    else:
        figure.polygon([(s * 0.26, s * 0.4), (s * 0.27, s * 0.24), (s * 0.4, s * 0.15), (s * 0.62, s * 0.15),
                        (s * 0.74, s * 0.25), (s * 0.74, s * 0.4), (s * 0.68, s * 0.3), (s * 0.36, s * 0.3)], hair)
    eye_y = s * 0.45
    dx, dy = glance[0] * s * 0.025, glance[1] * s * 0.02
    er = max(0.7, s * 0.04)
    for ex in (0.41, 0.59):
        figure.disc(s * ex + dx, eye_y + dy, er, PALETTE['avatar_eye'])
    stroke(figure, [(s * 0.44, s * 0.56), (s * 0.5, s * 0.59), (s * 0.56, s * 0.56)], darker(skin, 0.45),
                max(0.8, s * 0.03))
    cheek = mix(skin, PALETTE['red'], 0.25)
    for ex in (0.35, 0.65):
        figure.disc(s * ex, s * 0.53, max(0.6, s * 0.035), cheek)
    # Clip the figure to the badge and edge it.
    clip = Canvas.ellipse_mask(size, size)
    figure.image.putalpha(ImageChops.multiply(figure.image.getchannel('A'), clip))
    c.paste(figure, (0, 0))
    c.ellipse((0, 0, size, size), outline=ring, width=ring_width or max(1.0, s / 16.0))
    return c


GOLD = rgba(0xE0A526)
GOLD_DARK = rgba(0x9A6A10)
HAIR = {11: rgba(0x6B3F1D), 12: rgba(0xC58A2E), 13: rgba(0x4A4A52)}


def _court_half(w, h, rank, symbol, colour):
    """The upper half of a court figure (w x h): headgear, head, robe and the
    rank's emblem held at the side; the lower half is this turned."""
    c = Canvas(w, h)
    skin = PALETTE['avatar_skin']
    hair = HAIR[rank]
    robe = [lighter(colour, 0.25), colour]
    cx, head_y, head_r = w * 0.5, h * 0.42, w * 0.15
    # The robe: shoulders to the half's edge, a gold collar and a front band.
    c.polygon([(w * 0.08, h), (w * 0.16, h * 0.72), (w * 0.34, h * 0.62), (w * 0.66, h * 0.62),
               (w * 0.84, h * 0.72), (w * 0.92, h)], robe)
    c.polygon([(w * 0.34, h * 0.62), (w * 0.66, h * 0.62), (w * 0.58, h * 0.74), (w * 0.42, h * 0.74)], GOLD)
    c.rect((w * 0.46, h * 0.74, w * 0.08, h * 0.26), [GOLD, GOLD_DARK])
    for i in range(3):
        c.disc(w * 0.5, h * (0.8 + i * 0.07), max(0.8, w * 0.025), PALETTE['red'])
    if rank == 12:
        # Long hair behind the head, down to the collar.
        c.rounded((cx - head_r * 1.35, head_y - head_r * 1.1, head_r * 2.7, head_r * 2.6), head_r, fill=hair)
    c.disc(cx, head_y, head_r, [lighter(skin, 0.1), skin])
    if rank == 13:
        # The beard under the chin and a moustache.
        c.polygon([(cx - head_r * 0.9, head_y + head_r * 0.3), (cx + head_r * 0.9, head_y + head_r * 0.3),
                   (cx + head_r * 0.5, head_y + head_r * 1.6), (cx, head_y + head_r * 1.9),
                   (cx - head_r * 0.5, head_y + head_r * 1.6)], hair)
        c.disc(cx, head_y + head_r * 0.35, head_r * 0.35, skin)
    else:
        c.polygon([(cx - head_r, head_y - head_r * 0.1), (cx - head_r * 0.8, head_y - head_r * 0.85),
                   (cx + head_r * 0.8, head_y - head_r * 0.85), (cx + head_r, head_y - head_r * 0.1),
                   (cx + head_r * 0.6, head_y - head_r * 0.5), (cx - head_r * 0.6, head_y - head_r * 0.5)], hair)
    eye = max(0.6, w * 0.018)
    for ex in (-0.38, 0.38):
        c.disc(cx + head_r * ex, head_y - head_r * 0.05, eye, PALETTE['avatar_eye'])
    c.line([(cx - head_r * 0.25, head_y + head_r * 0.5), (cx + head_r * 0.25, head_y + head_r * 0.5)],
           darker(skin, 0.45), max(0.6, w * 0.02))
    # The headgear: a pointed crown, a tiara of pearls, a cap with a feather.
    top = head_y - head_r * 0.75
    if rank == 13:
        c.polygon([(cx - head_r * 1.05, top), (cx - head_r * 1.1, top - head_r * 1.2), (cx - head_r * 0.5, top - head_r * 0.6),
                   (cx, top - head_r * 1.45), (cx + head_r * 0.5, top - head_r * 0.6),
                   (cx + head_r * 1.1, top - head_r * 1.2), (cx + head_r * 1.05, top)], [PALETTE['accent_light'], GOLD])
        c.disc(cx, top - head_r * 0.35, max(0.8, head_r * 0.22), PALETTE['red'])
    elif rank == 12:
        c.rounded((cx - head_r * 1.0, top - head_r * 0.4, head_r * 2.0, head_r * 0.45), head_r * 0.2, fill=GOLD)
        for ex in (-0.65, 0.0, 0.65):
            c.disc(cx + head_r * ex, top - head_r * (0.55 if ex == 0 else 0.45), max(0.7, head_r * 0.24),
                   [rgba(0xFFFFFF), PALETTE['accent_light']])
    else:
        c.ellipse((cx - head_r * 1.3, top - head_r * 0.7, head_r * 2.6, head_r * 1.0), fill=robe)
        c.line([(cx + head_r * 0.6, top - head_r * 0.2), (cx + head_r * 1.6, top - head_r * 1.6)], GOLD,
               max(0.8, w * 0.03))
    # The emblem at the side: a sword, a flower, a staff; the suit beside it.
    side = w * 0.16
    if rank == 13:
        c.line([(side, h * 0.2), (side, h * 0.95)], rgba(0xC9CED6), max(1.0, w * 0.045))
        c.line([(side - w * 0.07, h * 0.7), (side + w * 0.07, h * 0.7)], GOLD, max(1.0, w * 0.04))
    elif rank == 12:
        c.line([(side, h * 0.45), (side, h * 0.95)], PALETTE['felt_light'], max(0.8, w * 0.03))
        c.disc(side, h * 0.4, max(1.5, w * 0.07), [lighter(PALETTE['red'], 0.3), PALETTE['red']])
    else:
        c.line([(side, h * 0.12), (side, h * 0.95)], GOLD_DARK, max(0.8, w * 0.035))
        c.polygon([(side, h * 0.04), (side + w * 0.06, h * 0.16), (side, h * 0.2), (side - w * 0.06, h * 0.16)],
                  rgba(0xC9CED6))
    c.text((w * 0.83, h * 0.2), symbol, max(7, int(w * 0.2)), colour, kind='latin', anchor='mm')
    return c


def court_card(card, box, rank, symbol, colour):
    """A court figure (11 jack, 12 queen, 13 king) in box (x, y, w, h) of a
    card canvas: a framed panel holding the figure twice, head to head."""
    x, y, w, h = box
    card.rounded((x, y, w, h), 3, fill=[lighter(colour, 0.92), lighter(colour, 0.8)], outline=colour, width=1)
    half_h = h // 2
    upper = _court_half(w - 2, half_h - 1, rank, symbol, colour)
    figure = Canvas(w - 2, h - 2)
    figure.paste(upper, (0, 0))
    figure.image.alpha_composite(upper.image.rotate(180), (0, h - 2 - upper.h))
    figure.line([(1, (h - 2) / 2.0), (w - 3, (h - 2) / 2.0)], GOLD_DARK, 0.8)
    card.paste(figure, (x + 1, y + 1))
