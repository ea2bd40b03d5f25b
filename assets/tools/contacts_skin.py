#!/usr/bin/python3
"""Draws the contacts windows' image lists with skinkit, into the work
tree's "res\\friend\\" (assets/contacts/res/friend):

  friendlist   head pictures (two online, two offline), their frame and the
               five presence icons
  friendskin   the group bar's expand and collapse icons
  gametree     the rows' background, hover and selection bars
  scrollbar    the lists' scroll bar (16 x 16 parts, horz and vert)
  toolbar      the toolbar's background ("toolbar.bg"; "toolbar_1.bg" of
               the second set) and its buttons
  ctrl         the skinned edit field (normal and hover), the dialog
               frame, its title bar and the edit border of the dialogs
  chatpanel    the dialogs' text buttons, close button and the wide
               "add as friend" button
  sysmessage   the system-message popup: its frame ("bg1", insets 60, 28,
               14, 11), close and detail buttons

and assets/contacts/res/anim102.bmp, the module's login animation
(bitmap 102: 1022 x 32, frames 33 wide, white transparent).

Each list has a "_1" form for the second colour scheme (SKIN_INDEX "1"):
the same names over other pictures. Run from the repository root with
/usr/bin/python3; the outputs are committed and running it again gives the
same bytes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skinkit import PALETTE, Canvas, button_strip, darker, lighter, rgba  # noqa: E402
from skinkit.figures import FEMALE, MALE, avatar  # noqa: E402
from skinkit.icons import glyph, glyph_button_strip  # noqa: E402
from skinkit.looks import Sheet, _write_text  # noqa: E402

OUT = 'assets/contacts/res/friend'
P = PALETTE

# The two schemes: the family's blue, and a warm brown for SKIN_INDEX 1.
SCHEMES = {
    '': {'bar': [rgba(0xF4F8FD), rgba(0xDCE8F6)], 'edge': P['panel_edge'], 'hover': [rgba(0xFFF6D8), rgba(0xFCE7A6)],
         'select': [rgba(0xFFE391), rgba(0xF5C85A)], 'accent': P['chrome_top'], 'thumb': P['chrome_light']},
    '_1': {'bar': [rgba(0xFBF6EA), rgba(0xEDE0C4)], 'edge': rgba(0xB89A62), 'hover': [rgba(0xFFF3E0), rgba(0xF6DDB4)],
           'select': [rgba(0xF2D08C), rgba(0xDDAA52)], 'accent': rgba(0x8A5A32), 'thumb': rgba(0xC8A06A)},
}


class List:
    def __init__(self, name, suffix, width=256):
        self.name, self.suffix = name, suffix
        self.sheet = Sheet(name + suffix, width, gap=1)
        self.images = []

    def add(self, image_name, picture):
        x, y = self.sheet.place(picture)
        self.images.append((image_name, x, y, picture.w, picture.h))

    def write(self):
        stem = self.name + self.suffix
        self.sheet.image().save(os.path.join(OUT, stem + '.png'))
        lines = ['<?xml version="1.0" encoding="GBK"?>',
                 '<ImageList Name="%s" Imagefile="%s.png" RelativePath="1">' % (self.name, stem)]
        lines += ['  <Image Name="%s" XPos="%d" YPos="%d" Width="%d" Height="%d"/>' % i for i in self.images]
        lines.append('</ImageList>')
        _write_text(os.path.join(OUT, stem + '.xml'), '\n'.join(lines) + '\n')


def grey(c):
    """An offline head: the picture in greys, a little faded."""
    out = Canvas(c.w, c.h)
    img = c.image.copy()
    px = img.load()
    for y in range(c.h):
        for x in range(c.w):
            r, g, b, a = px[x, y]
            v = int(0.3 * r + 0.59 * g + 0.11 * b)
            v = v + (255 - v) // 4
            px[x, y] = (v, v, v, a)
    out.image = img
    return out


def friendlist(suffix, s):
    lst = List('friendlist', suffix)
    heads = [avatar(32, MALE), avatar(32, FEMALE)]
    for i, head in enumerate(heads + [grey(h) for h in heads]):
        lst.add('head%d' % i, head)
    box = Canvas(36, 34)
    box.rounded((0, 0, 36, 34), 4, fill=[rgba(0xFFFFFF), rgba(0xEEF2F7)], outline=s['edge'])
    lst.add('facebox', box)
    colours = [rgba(0xA0A7B0), rgba(0x2E9D4F), rgba(0xF2B33D), rgba(0xD23A2F), rgba(0xA0A7B0)]
    for i, colour in enumerate(colours):
        c = Canvas(12, 12)
        c.disc(6, 6, 5, [lighter(colour, 0.35), colour], outline=darker(colour, 0.35))
        if i == 2:
            c.rect((5, 3, 2, 4), rgba(0xFFFFFF))
            c.rect((6, 6, 2, 1), rgba(0xFFFFFF))
        elif i == 3:
            c.rect((3, 5, 6, 2), rgba(0xFFFFFF))
        lst.add('onlinestate%d' % i, c)
    lst.write()


def friendskin(suffix, s):
    lst = List('friendskin', suffix)
    for name, kind in (('listview.iconexpand', 'right'), ('listview.iconclose', 'down')):
        c = Canvas(12, 12)
        glyph(c, kind, (0, 0, 12, 12), s['accent'])
        lst.add(name, c)
    lst.write()


def gametree(suffix, s):
    lst = List('gametree', suffix)
    for name, fill in (('bar.bg', s['bar']), ('bar.hover', s['hover']), ('bar.select', s['select'])):
        c = Canvas(24, 20)
        c.rect((0, 0, 24, 20), fill)
        c.rect((0, 19, 24, 1), s['edge'])
        if name != 'bar.bg':
            c.rounded((0, 0, 24, 20), 3, outline=darker(fill[1], 0.2))
        lst.add(name, c)
    lst.write()


def scrollbar(suffix, s):
    lst = List('scrollbar', suffix, width=16 * 8 + 8)
    for orient, first, second, arrows in (('horz', 'arrowleft', 'arrowright', ('left', 'right')),
                                          ('vert', 'arrowup', 'arrowdown', ('up', 'down'))):
        back0 = Canvas(16, 16)
        back0.rect((0, 0, 16, 16), [lighter(s['bar'][0], 0.2), s['bar'][1]])
        back1 = Canvas(16, 16)
        back1.rect((0, 0, 16, 16), s['bar'][1])
        lst.add('%s.back0' % orient, back0)
        lst.add('%s.back1' % orient, back1)
        for part, kind in ((first, arrows[0]), (second, arrows[1]), ('item', 'item'), ('thumb', 'thumb')):
            for d in range(3):
                base = [s['bar'][1], lighter(s['thumb'], 0.3), s['thumb']][d]
                c = Canvas(16, 16)
                if kind == 'item':
                    for k in (-3, 0, 3):
                        if orient == 'vert':
                            c.line([(5, 8 + k), (11, 8 + k)], darker(s['edge'], 0.2), 1)
                        else:
                            c.line([(8 + k, 5), (8 + k, 11)], darker(s['edge'], 0.2), 1)
                else:
                    c.rounded((1, 1, 14, 14), 4 if kind == 'thumb' else 3, fill=[lighter(base, 0.3), base],
                              outline=s['edge'])
                    if kind != 'thumb':
                        glyph(c, kind, (0, 1 if d == 2 else 0, 16, 16), P['ink'] if d else P['ink_soft'])
                lst.add('%s.%s%d' % (orient, part, d), c)
    lst.write()


def toolbar(suffix, s):
    # The key of the second set is "toolbar_1.bg": a list of that name.
    lst = List('toolbar' + suffix, '')
    c = Canvas(24, 24)
    c.rounded((0, 0, 24, 24), 4, fill=[lighter(s['bar'][0], 0.3), s['bar'][1]], outline=s['edge'])
    lst.add('bg', c)
    for name, kind in (('btnaddfriend', 'plus'), ('btnfind', 'more'), ('btnset', 'palette')):
        for state, base in (('normal', None), ('hot', s['hover']), ('pushed', s['select'])):
            b = Canvas(24, 24)
            if base:
                b.rounded((1, 1, 22, 22), 4, fill=base, outline=darker(base[1], 0.2))
            glyph(b, kind, (0, 1 if state == 'pushed' else 0, 24, 24), s['accent'])
            lst.add('%s.%s' % (name, state), b)
    lst.write()


def ctrl(suffix, s):
    lst = List('ctrl', suffix, width=320)
    for name, edge in (('edit.normal', s['edge']), ('edit.hover', s['accent']), ('frameborder.normal', s['edge']),
                       ('frameborder.hover', s['accent'])):
        c = Canvas(24, 24)
        c.rounded((0, 0, 24, 24), 3, fill=rgba(0xFFFFFF), outline=edge)
        lst.add(name, c)
    frame = Canvas(40, 40)
    frame.rounded((0, 0, 40, 40), 5, fill=[P['paper'], P['panel']], outline=darker(s['accent'], 0.3))
    lst.add('dlg.frameborder', frame)
    band = Canvas(294, 30)
    band.rounded((0, 0, 294, 30), 4, fill=[lighter(s['accent'], 0.25), s['accent']])
    band.gloss((1, 1, 292, 28), 3, 60)
    lst.add('dlg.topbarbg', band)
    lst.write()


def chatpanel(suffix, s):
    lst = List('chatpanel', suffix, width=320)
    states = (('normal', 'normal'), ('hot', 'hover'), ('pushed', 'pressed'), ('disable', 'disabled'))
    for name, width in (('norbtn', 69), ('btnreverseadd', 130)):
        strip = button_strip(width, 24, s['thumb'], states=[k for _, k in states])
        for i, (state, _) in enumerate(states):
            lst.add('%s.%s' % (name, state), strip.crop((i * width, 0, width, 24)))
    strip = glyph_button_strip(22, 18, 'close', P['ink_on_dark'], base=s['accent'], states=[k for _, k in states],
                               hover_base=P['red'], flat=True)
    for i, (state, _) in enumerate(states):
        lst.add('btnexit.%s' % state, strip.crop((i * 22, 0, 22, 18)))
    lst.write()


def sysmessage():
    lst = List('sysmessage', '', width=200)
    s = SCHEMES['']
    frame = Canvas(120, 60)
    frame.rounded((0, 0, 120, 60), 5, fill=[P['paper'], P['panel']], outline=darker(s['accent'], 0.3))
    band = Canvas(118, 26)
    band.rounded((0, 0, 118, 26), 4, fill=[lighter(s['accent'], 0.25), s['accent']])
    band.gloss((1, 1, 116, 24), 3, 60)
    frame.image.alpha_composite(band.image, (1, 1))
    glyph(frame, 'info', (6, 3, 26, 23), P['ink_on_dark'])
    lst.add('bg1', frame)
    states = (('normal', 'normal'), ('hot', 'hover'), ('pushed', 'pressed'), ('disable', 'disabled'))
    strip = glyph_button_strip(18, 16, 'close', P['ink_on_dark'], base=s['accent'], states=[k for _, k in states],
                               hover_base=P['red'], flat=True)
    for i, (state, _) in enumerate(states):
        lst.add('btn_close1.%s' % state, strip.crop((i * 18, 0, 18, 16)))
    # The detail button sits 20 pixels from the right edge (it is placed by
    # the close button's size), so it is no wider than 30.
    strip = button_strip(30, 16, s['thumb'], states=[k for _, k in states])
    for i, (state, _) in enumerate(states):
        b = strip.crop((i * 30, 0, 30, 16))
        glyph(b, 'more', (7, 0, 23, 16), s['accent'])
        lst.add('btn_detail1.%s' % state, b)
    lst.write()


def animation():
    """30 frames of a turning ring of dots, 33 x 32 each, on the mask colour."""
    import math
    strip = Canvas(1022, 32)
    for f in range(30):
        for k in range(8):
            a = (k / 8.0 + f / 30.0) * 2 * math.pi
            t = k / 7.0
            colour = mix_rgb(P['chrome_light'], P['chrome'], t)
            strip.disc(f * 33 + 16 + 10 * math.cos(a), 16 + 10 * math.sin(a), 2.0 + 2.0 * t, colour)
    # Blended over white, the panels' colour and the mask colour at once.
    from PIL import Image
    flat = Image.new('RGB', strip.image.size, (255, 255, 255))
    flat.paste(strip.image, mask=strip.image.getchannel('A'))
    flat.save(os.path.join(os.path.dirname(OUT), 'anim102.bmp'), 'BMP')


def mix_rgb(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def main():
    os.makedirs(OUT, exist_ok=True)
    for suffix, scheme in SCHEMES.items():
        friendlist(suffix, scheme)
        friendskin(suffix, scheme)
        gametree(suffix, scheme)
        scrollbar(suffix, scheme)
        toolbar(suffix, scheme)
        ctrl(suffix, scheme)
        chatpanel(suffix, scheme)
    sysmessage()
    animation()


if __name__ == '__main__':
    main()
