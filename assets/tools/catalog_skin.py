#!/usr/bin/python3
"""Draws the game catalogue's default skin with skinkit:

  assets/skins/GameCatalog         the catalogue panel's frame (group "Default")
  assets/theme/Mics/TreeView.*     the game tree's rows, expanders and arrow
  assets/theme/Mics/ScrollBar*.*   the skinned scroll bar (and its tinted set)
  assets/catalog/*.bmp             the node kinds' 16 x 16 icons (white is
                                   transparent where the tree draws them)
  assets/catalog/games/<folder>.bmp  each game's own 16 x 16 icon, installed
                                   as Games/<folder>/Config/gameico.bmp

Run from the repository root with /usr/bin/python3; the outputs are
committed and running it again gives the same bytes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skinkit import PALETTE, Canvas, check_contrast, darker, lighter, rgba  # noqa: E402
from skinkit.icons import glyph  # noqa: E402
from skinkit.looks import ImageList, Sheet, clear_folder, write_index  # noqa: E402

SKIN = 'assets/skins/GameCatalog'
MICS = 'assets/theme/Mics'
ICONS = 'assets/catalog'

P = PALETTE
WHITE = rgba(0xFFFFFF)


def panel_frame(w=40, h=60):
    """The panel's frame: a band for the online count in white, the tree below."""
    c = Canvas(w, h)
    c.rect((0, 0, w, h), P['chrome_edge'])
    c.rect((1, 1, w - 2, h - 2), WHITE)
    c.rect((1, 1, w - 2, 25), [P['chrome_top'], P['chrome']])
    c.rect((1, 26, w - 2, 1), P['accent'])
    check_contrast(WHITE, P['chrome'], 4.5, 'online count')
    return c


def write_panel_skin():
    clear_folder(SKIN)
    s = Sheet('TreeTex', width=64, prefix='Catalog')
    s.nine('TreeStyle', panel_frame(), (4, 28, 4, 4))
    write_index(SKIN, [('Default', s.write(SKIN, 'Default', file='CatalogTree.png'))])


def write_tree_images():
    images = ImageList('TreeView', width=128)
    for name, fill, edge in (('BgSelect', [rgba(0xFFF8E1), rgba(0xFFEDB8)], P['accent']),
                             ('BgHover', [WHITE, P['hover']], P['panel_edge'])):
        row = Canvas(24, 22)
        row.rounded((0, 1, 24, 20), 4, fill=fill, outline=edge)
        images.add(name, row)
        check_contrast(rgba(0x1288BA), fill[-1], 3.0, 'branch name on %s' % name)
    for name, kind in (('CollapseIcon', 'right'), ('ExpandIcon', 'down')):
        icon = Canvas(11, 11)
        icon.rounded((0, 0, 11, 11), 2, fill=[WHITE, P['panel_dark']], outline=P['panel_edge'])
        glyph(icon, kind, (0, 0, 11, 11), P['chrome'])
        images.add(name, icon)
    arrow = Canvas(10, 10)
    glyph(arrow, 'right', (0, 0, 10, 10), P['orange'])
    images.add('IcoArrow', arrow)
    images.write(MICS)


def scroll_images(name, base):
    images = ImageList(name, width=128)
    light, dark = lighter(base, 0.55), darker(base, 0.1)
    looks = (('Normal', lighter(base, 0.35)), ('Hover', lighter(base, 0.2)), ('Down', base))
    for arrow in ('Up', 'Down'):
        for look, fill in looks:
            c = Canvas(17, 17)
            c.rounded((1, 1, 15, 15), 3, fill=[lighter(fill, 0.3), fill], outline=dark)
            glyph(c, arrow.lower(), (1, 1, 15, 15), WHITE if look != 'Normal' else darker(base, 0.35))
            images.add('Arrow%s%s' % (arrow, look), c)
    for look, fill in looks:
        thumb = Canvas(17, 12)
        thumb.rounded((2, 0, 13, 12), 4, fill=[lighter(fill, 0.2), fill], vertical=False)
        thumb.rounded((2, 0, 13, 12), 4, outline=dark)
        images.add('Thumb%sT' % look, thumb.crop((0, 0, 17, 5)))
        images.add('Thumb%sC' % look, thumb.crop((0, 5, 17, 2)))
        images.add('Thumb%sB' % look, thumb.crop((0, 7, 17, 5)))
    track = Canvas(17, 12)
    track.rect((0, 0, 17, 12), [light, lighter(base, 0.7)])
    track.rect((0, 0, 1, 12), lighter(base, 0.3))
    images.add('SpanT', track.crop((0, 0, 17, 2)))
    images.add('SpanC', track.crop((0, 2, 17, 8)))
    images.add('SpanB', track.crop((0, 10, 17, 2)))
    images.write(MICS)


def node_icon(kind):
    c = Canvas(16, 16, fill=WHITE)
    if kind == 'root':
        c.rounded((1, 3, 14, 11), 2, fill=[P['accent_light'], P['accent']], outline=P['accent_dark'])
        c.rect((2, 2, 6, 2), P['accent_dark'])
    elif kind == 'branch':
        c.rounded((1, 1, 14, 14), 3, fill=[P['chrome_light'], P['chrome']], outline=P['chrome_edge'])
        for (x, y), colour in (((3, 3), P['accent']), ((9, 3), P['green']), ((3, 9), P['red']), ((9, 9), WHITE)):
            c.rounded((x, y, 4, 4), 1, fill=colour)
    elif kind == 'game':
        c.rounded((2, 1, 12, 14), 2, fill=[rgba(0xFFFDF6), rgba(0xF0E6CC)], outline=P['wood'])
        c.text((8, 8), '中', 10, P['red'], anchor='mm')
    elif kind == 'room':
        c.rounded((1, 4, 14, 10), 2, fill=[P['felt_light'], P['felt']], outline=P['felt_dark'])
        c.disc(8, 9, 2.5, P['wood_light'])
    elif kind == 'site':
        c.disc(8, 8, 6.5, [P['chrome_light'], P['chrome']])
        c.rect((2, 7, 12, 1), WHITE)
        c.rect((7, 2, 1, 12), WHITE)
    elif kind == 'web':
        c.disc(8, 8, 6.5, [rgba(0x8FD36B), P['green']])
        c.text((8, 8), 'e', 10, WHITE, kind='latin_bold', anchor='mm')
    return c


def game_icon(folder):
    """Each game's own mark in the tree: what its table shows first."""
    c = Canvas(16, 16, fill=WHITE)
    card = [rgba(0xFFFFFF), rgba(0xE8EEF6)]
    if folder == 'MahjongPair':  # a tile with the red dragon
        c.rounded((2, 1, 12, 14), 2, fill=[rgba(0xFFFDF6), rgba(0xF0E6CC)], outline=P['wood'])
        c.text((8, 8), '中', 10, P['red'], anchor='mm')
    elif folder == 'TributeCards':  # two cards fanned, the front one a red heart
        c.rounded((1, 2, 9, 12), 1, fill=card, outline=P['accent_dark'])
        c.rounded((6, 1, 9, 13), 1, fill=card, outline=P['accent_dark'])
        c.polygon([(10.5, 6), (12.5, 4.2), (14, 5.5), (10.5, 10.5), (7, 5.5), (8.5, 4.2)], P['red'])
    elif folder == 'PairLink':  # two tiles joined by a line
        c.rounded((0, 5, 6, 8), 1, fill=[rgba(0xFFFDF6), rgba(0xF0E6CC)], outline=P['wood'])
        c.rounded((10, 5, 6, 8), 1, fill=[rgba(0xFFFDF6), rgba(0xF0E6CC)], outline=P['wood'])
        c.disc(3, 9, 1.5, P['green'])
        c.disc(13, 9, 1.5, P['green'])
        c.line([(3, 4), (3, 2), (13, 2), (13, 4)], P['orange'], width=1.5)
    elif folder == 'LandlordTable':  # a card under the landlord's crown
        c.rounded((3, 4, 10, 12), 1, fill=card, outline=P['accent_dark'])
        c.polygon([(3, 5), (3, 0.5), (5.5, 3), (8, 0), (10.5, 3), (13, 0.5), (13, 5)], P['orange'])
        c.text((8, 10.5), '地', 9, P['red'], anchor='mm')
    elif folder == 'Billiards':  # a red ball with its spot and shine
        c.disc(8, 8, 7, [rgba(0xF2594B), P['red_dark']], outline=rgba(0x7A1A12))
        c.disc(8, 8.5, 2.6, WHITE)
        c.disc(5, 4.5, 1.3, rgba(0xFFE3DD))
    elif folder == 'RiverBoard':  # a red general's piece
        c.disc(8, 8, 7.5, [rgba(0xFBE7C0), rgba(0xE9C98E)], outline=P['wood_dark'])
        c.disc(8, 8, 5.8, None, outline=P['red'])
        c.text((8, 8.5), '帅', 9, P['red'], anchor='mm')
    else:
        raise ValueError(folder)
    return c


GAME_FOLDERS = ('MahjongPair', 'TributeCards', 'PairLink', 'LandlordTable', 'Billiards', 'RiverBoard')


def write_game_icons():
    folder = os.path.join(ICONS, 'games')
    os.makedirs(folder, exist_ok=True)
    for name in GAME_FOLDERS:
        game_icon(name).save_bmp(os.path.join(folder, name + '.bmp'), background=(255, 255, 255))


def write_node_icons():
    for kind in ('root', 'branch', 'game', 'room', 'site', 'web'):
        node_icon(kind).save_bmp(os.path.join(ICONS, kind + '.bmp'), background=(255, 255, 255))


def main():
    write_panel_skin()
    write_tree_images()
    scroll_images('ScrollBar', P['chrome_top'])
    scroll_images('ScrollBar_1', P['tint_accent'])
    write_node_icons()
    write_game_icons()


if __name__ == '__main__':
    main()
