#!/usr/bin/python3
"""Draws the update program's built-in skin with skinkit:

  assets/patchmanager/patchmanager.schema   the scheme listing the four sets
  assets/patchmanager/<set>.imageset        install, scrollbar, listctrl_bkg,
                                            mainframe (with its six colours)
  assets/patchmanager/<set>.png             their pictures

The program embeds these files as "QRBIN" resources. Run from the
repository root with /usr/bin/python3; the outputs are committed and
running it again gives the same bytes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skinkit import PALETTE, Canvas, button_strip, darker, lighter, rgba  # noqa: E402
from skinkit.icons import glyph, glyph_button_strip  # noqa: E402
from skinkit.looks import Sheet, _write_text  # noqa: E402

OUT = 'assets/patchmanager'
P = PALETTE
GOLD = rgba(0xCDAC4E)
GOLD_LIGHT = rgba(0xE5D8B4)
BROWN = rgba(0x735A2A)
BROWN_DARK = rgba(0x4E3C1A)
STATES = ('normal', 'hot', 'pushed', 'disable')
KIT_STATES = ('normal', 'hover', 'pressed', 'disabled')

# The mainframe colours: list rows, selection, hover, lines and caption.
COLOURS = [('ItemSelBgColor', 'CDAC4E'), ('ItemHoverBgColor', 'E5D8B4'), ('ItemOddRowColor', '997B37'),
           ('ListEvenRowColor', '735A2A'), ('ListLineColor', 'F27B11'), ('CaptionColor', '000000')]


class ImageSet:
    """One image set: a picture and named rectangles of it, plus colours."""

    def __init__(self, name, width=256):
        self.name = name
        self.sheet = Sheet(name, width, gap=1)
        self.images = []
        self.colours = []

    def add(self, image_name, picture):
        x, y = self.sheet.place(picture)
        self.images.append((image_name, x, y, picture.w, picture.h))

    def frames(self, names, picture):
        x, y = self.sheet.place(picture)
        fw = picture.w // len(names)
        for i, n in enumerate(names):
            self.images.append((n, x + i * fw, y, fw, picture.h))

    def write(self):
        png = self.name + '.png'
        self.sheet.image().save(os.path.join(OUT, png))
        lines = ['<?xml version="1.0" encoding="GBK"?>',
                 '<ImageSet Name="%s" Imagefile="%s" RelativePath="1" NativeHorzRes="1024" '
                 'NativeVertRes="768" AutoScaled="false">' % (self.name, png)]
        for i in self.images:
            lines.append('  <Image Name="%s" XPos="%d" YPos="%d" Width="%d" Height="%d"/>' % i)
        for n, v in self.colours:
            lines.append('  <Color Name="%s" RGB="%s"/>' % (n, v))
        lines.append('</ImageSet>')
        _write_text(os.path.join(OUT, self.name + '.imageset'), '\n'.join(lines) + '\n')


def clear_faint(c, below=8):
    """Makes the resampling's faint ringing outside a curve fully clear: the
    programs cut their window regions from every pixel that is not."""
    c.image.putalpha(c.image.getchannel('A').point(lambda v: 0 if v < below else v))
    return c


def bordered_panel(w, h, r=6):
    """A rounded panel whose corners are transparent outside the curve."""
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), r, fill=[P['paper'], P['panel']], outline=P['panel_edge'])
    c.rounded((1, 1, w - 2, 12), max(0, r - 1), fill=[(255, 255, 255, 140), (255, 255, 255, 0)])
    return clear_faint(c)


def install_set():
    s = ImageSet('install', width=320)
    wm = Canvas(265, 60)
    wm.rect((0, 0, 265, 60), [(255, 255, 255, 0), (255, 255, 255, 0)])
    # A faint download arrow and wave on the right: the watermark.
    tint = rgba(0x2E6FB8, 40)
    wm.rounded((200, 8, 44, 44), 22, fill=tint)
    wm.polygon([(214, 26), (230, 26), (222, 38)], rgba(0x2E6FB8, 70))
    wm.rect((219, 14, 6, 13), rgba(0x2E6FB8, 70))
    s.add('watermark', wm)
    s.add('bkg', bordered_panel(40, 40))
    track = Canvas(16, 10)
    track.rounded((0, 0, 16, 10), 4, fill=[rgba(0xD5DEE9), rgba(0xEEF2F7)], outline=P['panel_edge'])
    s.add('bar.left', track.crop((0, 0, 5, 10)))
    s.add('bar.middle', track.crop((5, 0, 6, 10)))
    s.add('bar.right', track.crop((11, 0, 5, 10)))
    fill = Canvas(8, 10)
    fill.rect((0, 0, 8, 10), [P['chrome_light'], P['chrome_top'], P['chrome']])
    s.add('bar.bg', fill)
    s.write()


def scroll_face(kind, state, vertical):
    """One 16 x 16 part of the bar in a state (0 normal, 1 hot, 2 pressed)."""
    c = Canvas(16, 16)
    base = [P['panel_dark'], lighter(P['chrome_light'], 0.3), P['chrome_light']][state]
    edge = [P['panel_edge'], P['chrome_top'], P['chrome']][state]
    if kind == 'back0':
        c.rect((0, 0, 16, 16), [rgba(0xEEF2F7), rgba(0xE2E8F0)] if vertical else [rgba(0xEEF2F7), rgba(0xE2E8F0)])
    elif kind == 'back1':
        c.rect((0, 0, 16, 16), [rgba(0xC9D8EC), rgba(0xB8CCE6)])
    elif kind == 'thumb':
        c.rounded((1, 1, 14, 14), 4, fill=[lighter(base, 0.3), base], outline=edge, vertical=not vertical)
    elif kind == 'item':
        ink = darker(edge, 0.1)
        for i in (-3, 0, 3):
            if vertical:
                c.line([(5, 8 + i), (11, 8 + i)], ink, 1)
            else:
                c.line([(8 + i, 5), (8 + i, 11)], ink, 1)
    else:
        c.rounded((1, 1, 14, 14), 3, fill=[lighter(base, 0.3), base], outline=edge)
        glyph(c, kind, (0, 1 if state == 2 else 0, 16, 16), P['ink'] if state else P['ink_soft'])
    return c


def scrollbar_set():
    s = ImageSet('scrollbar', width=16 * 8 + 8)
    for orient, first, second, arrows in (('horz', 'arrowleft', 'arrowright', ('left', 'right')),
                                          ('vert', 'arrowup', 'arrowdown', ('up', 'down'))):
        vertical = orient == 'vert'
        s.add('%s.back0' % orient, scroll_face('back0', 0, vertical))
        s.add('%s.back1' % orient, scroll_face('back1', 0, vertical))
        for name, kind in ((first, arrows[0]), (second, arrows[1]), ('item', 'item'), ('thumb', 'thumb')):
            for d in range(3):
                s.add('%s.%s%d' % (orient, name, d), scroll_face(kind, d, vertical))
    s.write()


def listctrl_set():
    s = ImageSet('listctrl_bkg')
    bkg = Canvas(32, 32)
    bkg.rect((0, 0, 32, 32), [rgba(0xFBF8EF), rgba(0xF1EAD6)])
    bkg.rect((0, 0, 32, 1), GOLD)
    s.add('bkg', bkg)
    line = Canvas(2, 20)
    line.rect((0, 0, 1, 20), darker(GOLD, 0.2))
    line.rect((1, 0, 1, 20), rgba(0xFFFFFF, 200))
    s.add('columnline', line)
    s.write()


def mainframe_set():
    s = ImageSet('mainframe', width=320)
    c = Canvas(60, 60)
    c.rounded((0, 0, 60, 60), 6, fill=[P['paper'], P['panel']], outline=P['chrome_edge'])
    c.rounded((1, 1, 58, 28), 5, fill=[P['chrome_top'], P['chrome']])
    c.rect((1, 24, 58, 5), P['chrome'])
    c.rect((1, 29, 58, 1), P['chrome_edge'])
    s.add('bkg', clear_faint(c))
    # The panel writes its title over the logo's left part at (8, 4): the
    # logo holds no text, only the download mark after the title.
    logo = Canvas(120, 28)
    logo.rounded((64, 4, 20, 20), 5, fill=[P['accent_light'], P['accent']], outline=P['accent_dark'])
    logo.polygon([(69, 13), (79, 13), (74, 20)], P['chrome'])
    logo.rect((72, 7, 4, 7), P['chrome'])
    s.add('logo', logo)
    for name, kind in (('btnclose', 'close'), ('btnminimum', 'minimise')):
        strip = glyph_button_strip(22, 18, kind, P['ink_on_dark'], base=P['chrome_top'], states=KIT_STATES,
                                   hover_base=P['chrome_light'], flat=True)
        s.frames(['%s.%s' % (name, st) for st in STATES], strip)
    s.frames(['btncommon.%s' % st for st in STATES], button_strip(72, 24, GOLD, states=KIT_STATES))
    s.colours = COLOURS
    s.write()


def scheme():
    sets = ['install', 'scrollbar', 'listctrl_bkg', 'mainframe']
    lines = ['<?xml version="1.0" encoding="GBK"?>', '<GUIScheme Name="PatchManager" RelativePath="1">']
    lines += ['  <Imageset Filename="%s.imageset"/>' % n for n in sets]
    lines.append('</GUIScheme>')
    _write_text(os.path.join(OUT, 'patchmanager.schema'), '\n'.join(lines) + '\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    install_set()
    scrollbar_set()
    listctrl_set()
    mainframe_set()
    scheme()


if __name__ == '__main__':
    main()
