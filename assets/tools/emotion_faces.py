"""The 96 emotion faces of the chat: 20 x 20 GIF pictures "<n>.gif", a
round face in one of eight colours with one of twelve expressions (eyes and
mouth), drawn four times larger and reduced so the edges stay smooth. For
the emotion panel the same faces as "e<n>.png", the panel's background
"back.png" (212 x 212, cut into nine pieces by the resource index) and the
hover frame "target.png" (20 x 20) go into the "panel" folder beside them.

    /usr/bin/python3 assets/tools/emotion_faces.py [output folder]"""
import math
import os
import sys

from PIL import Image, ImageDraw

from skinkit.canvas import supersampled

SIZE = 20
FACES = [(255, 204, 51), (255, 170, 60), (250, 140, 150), (140, 200, 255),
         (150, 220, 130), (200, 160, 240), (240, 120, 90), (230, 230, 230)]
INK = (60, 40, 20, 255)
CHEEK = (240, 110, 110, 150)


def draw_face(canvas, f, colour, expression):
    d = ImageDraw.Draw(canvas.image)
    s = f
    edge = tuple(max(0, int(c * 0.7)) for c in colour) + (255,)
    d.ellipse([1 * s, 1 * s, 19 * s - 1, 19 * s - 1], fill=colour + (255,), outline=edge, width=s)
    eye_y = 8 * s
    kind = expression % 4
    if kind == 0:  # round eyes
        for x in (7, 13):
            d.ellipse([(x - 1.2) * s, eye_y - 1.4 * s, (x + 1.2) * s, eye_y + 1.4 * s], fill=INK)
    elif kind == 1:  # closed, smiling eyes
        for x in (7, 13):
            d.arc([(x - 2) * s, eye_y - 1 * s, (x + 2) * s, eye_y + 2 * s], 200, 340, fill=INK, width=s)
    elif kind == 2:  # winking
        d.ellipse([5.8 * s, eye_y - 1.4 * s, 8.2 * s, eye_y + 1.4 * s], fill=INK)
        d.line([11 * s, eye_y, 15 * s, eye_y], fill=INK, width=s)
    else:  # surprised
        for x in (7, 13):
            d.ellipse([(x - 1.8) * s, eye_y - 1.8 * s, (x + 1.8) * s, eye_y + 1.8 * s], fill=(255, 255, 255, 255),
                      outline=INK, width=s)
            d.ellipse([(x - 0.8) * s, eye_y - 0.8 * s, (x + 0.8) * s, eye_y + 0.8 * s], fill=INK)
    mouth = (expression // 4) % 3
    if mouth == 0:  # smile
        d.arc([6 * s, 9 * s, 14 * s, 16 * s], 20, 160, fill=INK, width=int(1.3 * s))
    elif mouth == 1:  # open laugh
        d.chord([6 * s, 10 * s, 14 * s, 17 * s], 0, 180, fill=(170, 40, 40, 255), outline=INK, width=s)
    else:  # small round mouth
        d.ellipse([8.6 * s, 12.5 * s, 11.4 * s, 15.3 * s], fill=(170, 40, 40, 255), outline=INK, width=s)
    if expression % 2 == 0:
        for x in (4.5, 15.5):
            d.ellipse([(x - 1.5) * s, 11 * s, (x + 1.5) * s, 13 * s], fill=CHEEK)


def face_picture(n):
    colour = FACES[n // 12]
    return supersampled(SIZE, SIZE, lambda c, f: draw_face(c, f, colour, n % 12)).image


def save_gif(image, path):
    # One transparent index for the outside of the face.
    alpha = image.getchannel('A')
    flat = Image.new('RGB', image.size, (255, 0, 255))
    flat.paste(image, mask=alpha)
    paletted = flat.convert('P', palette=Image.ADAPTIVE, colors=255)
    mask = alpha.point(lambda a: 255 if a < 96 else 0)
    paletted.paste(255, mask=mask)
    paletted.save(path, 'GIF', transparency=255)


def panel_back():
    def draw(c, f):
        d = ImageDraw.Draw(c.image)
        w = 212 * f
        d.rounded_rectangle([0, 0, w - 1, w - 1], radius=6 * f, fill=(255, 250, 236, 255),
                            outline=(196, 150, 80, 255), width=2 * f)
        d.rounded_rectangle([3 * f, 3 * f, w - 3 * f - 1, w - 3 * f - 1], radius=4 * f,
                            outline=(240, 214, 160, 255), width=f)
    return supersampled(212, 212, draw).image


def target_frame():
    def draw(c, f):
        d = ImageDraw.Draw(c.image)
        d.rounded_rectangle([0, 0, 20 * f - 1, 20 * f - 1], radius=3 * f, fill=(80, 140, 255, 60),
                            outline=(40, 100, 230, 255), width=int(1.5 * f))
    return supersampled(20, 20, draw).image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'frame', 'emotion')
    os.makedirs(out, exist_ok=True)
    panel = os.path.join(out, 'panel')
    os.makedirs(panel, exist_ok=True)
    for n in range(96):
        face = face_picture(n)
        save_gif(face, os.path.join(out, '%d.gif' % n))
        face.save(os.path.join(panel, 'e%d.png' % n))
    panel_back().save(os.path.join(panel, 'back.png'))
    target_frame().save(os.path.join(panel, 'target.png'))


if __name__ == '__main__':
    main()
