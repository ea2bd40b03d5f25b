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
