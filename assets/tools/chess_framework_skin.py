#!/usr/bin/env python3
"""Draws the looks of the chess client's framework windows with skinkit into
assets/chess/Framework: one sheet FwSheet.png with the frame, title band,
title buttons, chat panel, input line, send button, user list, game view,
menu and menu item looks, a sheet BlogSheet.png with the microblog
editor's looks (group "BlogEdit"), an animation file per look and the index
Framework.xml (both groups, this engine generation's "animate" entries),
which also lists the manual window's close button and scroll bar
that chess_skin.py draws into the same folder; and the loading window's
bitmap Res/Loading.bmp.
Run from the repository root with /usr/bin/python3; drawing again gives the
same bytes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skinkit import PALETTE, Canvas, button_strip, darker, lighter, rgba  # noqa: E402
from skinkit.canvas import supersampled, strip_of  # noqa: E402
from skinkit.looks import Sheet, animation_text  # noqa: E402
from skinkit.figures import FEMALE, MALE, avatar  # noqa: E402
from skinkit.icons import glyph_button_strip  # noqa: E402
from skinkit.symbols import gem  # noqa: E402
from skinkit.widgets import panel, title_band  # noqa: E402

OUT = os.path.join('assets', 'chess', 'Framework')
GROUP = 'Framework'
WOOD = rgba(0xE9C58A)
WOOD_DARK = rgba(0xB8874A)
INK = rgba(0x5A3410)


def title_button(kind):
    def face(state):
        def draw(c, f):
            base = {'normal': rgba(0x7A4A22), 'hover': rgba(0x9A6A3A), 'pressed': rgba(0x5A3410),
                    'disabled': rgba(0x9A9A9A)}[state]
            if kind == 'Close' and state == 'hover':
                base = rgba(0xC0392B)
            c.rounded((0, 0, 19 * f, 19 * f), 4 * f, fill=[lighter(base, 0.2), base], outline=darker(base, 0.4))
            ink = rgba(0xFFF4D8)
            if kind == 'Min':
                c.line([(5 * f, 13 * f), (14 * f, 13 * f)], ink, 2 * f)
            elif kind == 'Max':
                c.rounded((5 * f, 5 * f, 9 * f, 9 * f), 1 * f, outline=ink, width=2 * f)
            elif kind == 'Setup':
                c.disc(9.5 * f, 9.5 * f, 5 * f, None, outline=ink, width=2 * f)
                for a, b in (((9.5, 2), (9.5, 5)), ((9.5, 14), (9.5, 17)), ((2, 9.5), (5, 9.5)), ((14, 9.5), (17, 9.5))):
                    c.line([(a[0] * f, a[1] * f), (b[0] * f, b[1] * f)], ink, 2 * f)
            elif kind == 'Help':
                c.text_in((0, 0, 19 * f, 19 * f), '?', 14 * f, ink)
            elif kind == 'Restore':
                c.rounded((7 * f, 4 * f, 8 * f, 7 * f), 1 * f, outline=ink, width=f)
                c.rounded((4 * f, 8 * f, 8 * f, 7 * f), 1 * f, fill=base, outline=ink, width=2 * f)
            else:
                for a, b in (((5, 5), (14, 14)), ((14, 5), (5, 14))):
                    c.line([(a[0] * f, a[1] * f), (b[0] * f, b[1] * f)], ink, 2 * f)
        return supersampled(20, 20, draw, 3)
    return strip_of([face(s) for s in ('normal', 'hover', 'pressed', 'disabled')])


# The nine-piece looks tile their edges and centre: their fills are flat.
def scroll_bar(vertical):
    """The list view's scroll bar: back arrow, thumb and forward arrow in four
    states each, then the track; 12 x 12 frames."""
    frames = []
    for part in ('back', 'thumb', 'forward'):
        for state in ('normal', 'hover', 'pressed', 'disabled'):
            base = {'normal': rgba(0x9A6A3A), 'hover': rgba(0xB9834F), 'pressed': rgba(0x7A4A22),
                    'disabled': rgba(0xB0A090)}[state]
            c = Canvas(12, 12)
            c.rounded((0, 0, 11, 11), 3, fill=base, outline=darker(base, 0.4))
            ink = rgba(0xFFF4D8)
            if part == 'back':
                c.polygon([(6, 3), (9, 8), (3, 8)] if vertical else [(3, 6), (8, 3), (8, 9)], ink)
            elif part == 'forward':
                c.polygon([(3, 4), (9, 4), (6, 9)] if vertical else [(4, 3), (9, 6), (4, 9)], ink)
            else:
                for i in (4, 6, 8):
                    c.line([(3, i), (9, i)] if vertical else [(i, 3), (i, 9)], lighter(base, 0.4))
            frames.append(c)
    track = Canvas(12, 12)
    track.rect((3, 0, 6, 12) if vertical else (0, 3, 12, 6), rgba(0xD9C09A))
    frames.append(track)
    return strip_of(frames)


def wood_panel(w, h):
    return panel(w, h, radius=6, fill=WOOD, edge=WOOD_DARK)


def paper_panel(w, h):
    return panel(w, h, radius=4, fill=rgba(0xF8EDD6), edge=WOOD_DARK, shadow=False)


def blog_back(h):
    """The microblog editor's background, 575 wide: a title band to drag it
    by and a paper field for the text."""
    c = Canvas(575, h)
    c.rounded((0, 0, 574, h - 1), 8, fill=[lighter(WOOD, 0.12), WOOD], outline=WOOD_DARK, width=2)
    c.rect((2, 2, 571, 30), [rgba(0x9A6A3A), rgba(0x7A4A22)])
    c.text((14, 8), '分享到微博', 14, rgba(0xFFF4D8))
    top = h - 130 if h >= 400 else h - 120
    c.rounded((18, top, 539, 72), 4, fill=rgba(0xFFFDF6), outline=WOOD_DARK)
    return c


def check_box():
    """The editor's "attach the screenshot" box: unchecked, checked."""
    frames = []
    for checked in (False, True):
        def draw(c, f, checked=checked):
            c.rounded((0, 0, 13 * f, 13 * f), 2 * f, fill=rgba(0xFFFFFF), outline=WOOD_DARK, width=f)
            if checked:
                c.line([(3 * f, 7 * f), (6 * f, 10 * f), (11 * f, 3 * f)], rgba(0x2E7D32), 2 * f)
        frames.append(supersampled(14, 14, draw, 3))
    return strip_of(frames)


def word_count():
    """The editor's characters-left digits 0-9, then plus and minus."""
    frames = []
    for label in list('0123456789') + ['+', '-']:
        c = Canvas(8, 12)
        c.text_in((0, 0, 8, 12), label, 11, INK)
        frames.append(c)
    return strip_of(frames)


def face_looks(sheet):
    """The face panels: the back, the hover card of the texts, the default faces (frame 0 the figure of
    sex code '1', frame 1 the other), the diamond sign (levels 1 and 2 up),
    the friend button and the friend sign."""
    sheet.nine('FwFaceBack', paper_panel(40, 40), (8, 8, 8, 8))
    sheet.animation('FwFaceInfo', paper_panel(150, 72))
    sheet.animation('FwDefaultFace', strip_of([avatar(40, FEMALE), avatar(40, MALE)]), 2)
    signs = []
    for colour in (0x3C8DDE, 0xB04CD8):
        c = Canvas(16, 16)
        gem(c, (1, 1, 14, 14), rgba(colour))
        signs.append(c)
    sheet.animation('FwSignZuan', strip_of(signs), 2)
    sheet.animation('FwBtnFriend', button_strip(52, 20, rgba(0x3E8E41), '加好友', size=11), 4)
    sign = Canvas(16, 16)
    sign.disc(8, 8, 7, [rgba(0x6CC070), rgba(0x3E8E41)], outline=rgba(0x2A6A2D))
    sign.text_in((0, 0, 16, 16), '友', 10, rgba(0xFFFFFF))
    sheet.animation('FwSignFriend', sign)


def props_looks(sheet):
    """The props view: its back, an item cell and the page buttons."""
    sheet.nine('FwPropBack', paper_panel(40, 40), (8, 8, 8, 8))
    cell = Canvas(36, 36)
    cell.rounded((0, 0, 35, 35), 4, fill=[rgba(0xFFF8E8), rgba(0xF0E0C0)], outline=WOOD_DARK)
    sheet.animation('FwPropCase', cell)
    for name, kind in (('FwBtnPropPrev', 'left'), ('FwBtnPropNext', 'right')):
        sheet.animation(name, glyph_button_strip(16, 36, kind, rgba(0xFFF4D8), base=rgba(0x7A4A22)), 4)


def match_looks(sheet):
    """Match mode: the panel behind the clock and counts, the four
    decision buttons and the rank's digits (0 to 9, plus, minus)."""
    sheet.nine('FwMatchBack', paper_panel(40, 40), (8, 8, 8, 8))
    digits = []
    for text in '0123456789+-':
        c = Canvas(10, 16)
        c.text_in((0, 0, 10, 16), text, 14, rgba(0xB70707), bold=True)
        digits.append(c)
    sheet.animation('FwRankNum', strip_of(digits), 12)
    for name, label in (('FwBtnJiXu', '继续'), ('FwBtnBuChong', '补充'), ('FwBtnLiKai', '离开'),
                        ('FwBtnChongZhi', '充值')):
        sheet.animation(name, button_strip(56, 22, rgba(0x7A4A22), label, size=12), 4)


def badge(text, fill, ink=None):
    """A 14 x 14 rounded badge with one character; an empty frame for no text."""
    c = Canvas(14, 14)
    if text:
        c.rounded((0, 0, 13, 13), 3, fill=[lighter(rgba(fill), 0.2), rgba(fill)], outline=darker(rgba(fill), 0.35))
        c.text_in((0, 0, 14, 14), text, 10, ink or rgba(0xFFFFFF))
    return c


def user_list_icons(sheet):
    """The user list's icon groups (group "Icons"): SexVip (three frames of
    the other sex code, then three of code '1', each plain, diamond 1 and
    diamond 2 up), State (none, waiting, ready, playing, escaped, watching),
    Rel (none, friend, asked, blacklisted, stranger) and Follow (none,
    following, mutual)."""
    sexes = []
    for text, colour in (('男', 0x3C7DD0), ('女', 0xD0508A)):
        for level, gem_colour in ((0, None), (1, 0x3C8DDE), (2, 0xB04CD8)):
            c = badge(text, colour)
            if gem_colour is not None:
                small = Canvas(8, 8)
                gem(small, (0, 0, 8, 8), rgba(gem_colour))
                c.paste(small, (6, 0))
            sexes.append(c)
    sheet.animation('SexVip', strip_of(sexes), 6, file='IconsSexVip.xml')
    states = [badge('', 0)] + [badge(t, col) for t, col in (('等', 0x8A8A8A), ('准', 0x3E8E41), ('游', 0xC07A20),
                                                              ('逃', 0xB03030), ('观', 0x5A6A9A))]
    sheet.animation('State', strip_of(states), 6, file='IconsState.xml')
    relations = [badge('', 0)] + [badge(t, col) for t, col in (('友', 0x3E8E41), ('请', 0x9A9A5A), ('黑', 0x303030),
                                                                 ('陌', 0x8A8A8A))]
    sheet.animation('Rel', strip_of(relations), 5, file='IconsRel.xml')
    follows = [badge('', 0), badge('关', 0xD07A20), badge('互', 0xC04040)]
    sheet.animation('Follow', strip_of(follows), 3, file='IconsFollow.xml')


def animation_lines(resname, xml):
    """This engine generation reads an animation as "animate"; the tree's
    pack tool packs the files it finds under the core's name "animation",
    which this generation's loader passes by. Both name the file."""
    return ['  <animate resname="%s" filename="%s"/>' % (resname, xml),
            '  <animation resname="%s" filename="%s"/>' % (resname, xml)]


def main():
    sheet = Sheet('FwSheet', width=512)
    sheet.nine('FwFrameBack', wood_panel(64, 64), (12, 12, 12, 12))
    band = title_band(256, 28, '中国象棋', 13)
    sheet.three('FwTitleBand', band, 120, 8)
    for kind in ('Min', 'Max', 'Restore', 'Close', 'Setup', 'Help'):
        sheet.animation('FwBtn' + kind, title_button(kind), 4)
    sheet.nine('FwChatBack', paper_panel(48, 48), (8, 8, 8, 8))
    edit = Canvas(32, 22)
    edit.rounded((0, 0, 31, 21), 3, fill=rgba(0xFFFFFF), outline=WOOD_DARK)
    sheet.nine('FwEditBack', edit, (6, 6, 6, 6))
    sheet.animation('FwBtnSend', button_strip(56, 22, rgba(0x7A4A22), '发送', size=12), 4)
    sheet.nine('FwListBack', paper_panel(48, 48), (8, 8, 8, 8))
    view = Canvas(48, 48)
    view.rect((0, 0, 48, 48), darker(WOOD, 0.12))
    view.rect((0, 0, 48, 2), WOOD_DARK)
    view.rect((0, 0, 2, 48), WOOD_DARK)
    sheet.nine('FwGameViewBack', view, (4, 4, 4, 4))
    sheet.nine('FwMenuBack', paper_panel(40, 40), (8, 8, 8, 8))
    # The frame around an advertisement view's page.
    ad = Canvas(16, 16)
    ad.rect((0, 0, 16, 16), WOOD_DARK)
    ad.rect((1, 1, 14, 14), rgba(0xFFF8E8))
    sheet.nine('FwAdBack', ad, (2, 2, 2, 2))
    # The list view's header looks, one a column: the engine tiles a look
    # over its element, so each is as wide as the widest column (a width is
    # one byte) and shows once. The first column's is plain; the others'
    # begin with the divider from the column before.
    for name, divider in (('UserListHeaderL', False), ('UserListHeaderM', True), ('UserListHeaderR', True)):
        piece = Canvas(256, 18)
        piece.rect((0, 0, 256, 18), [rgba(0x9A6A3A), rgba(0x7A4A22)])
        piece.rect((0, 17, 256, 1), INK)
        if divider:
            piece.rect((0, 3, 1, 12), darker(rgba(0x7A4A22), 0.35))
            piece.rect((1, 3, 1, 12), lighter(rgba(0x9A6A3A), 0.3))
        sheet.animation(name, piece)
    sheet.animation('ScrollBarMaxV', scroll_bar(True), 13)
    sheet.animation('ScrollBarMaxH', scroll_bar(False), 13)
    # The player menu's item highlight.
    item = Canvas(24, 22)
    item.rounded((0, 1, 23, 19), 3, fill=[rgba(0x9A6A3A), rgba(0x7A4A22)])
    sheet.nine('FwMenuItem', item, (4, 4, 4, 4))
    # The microblog editor (group "BlogEdit", its own sheet).
    blog = Sheet('BlogSheet', width=1024)
    blog.animation('EditBlogBack', blog_back(400))
    blog.animation('EditBlogBack1', blog_back(200))
    blog.animation('ButtonSend', button_strip(64, 24, rgba(0x7A4A22), '发送', size=12), 4)
    blog.animation('ButtonClose', title_button('Close'), 4)
    blog.animation('EditBlogPushButton', check_box(), 2)
    blog.animation('WordCount', word_count(), 12)
    face_looks(sheet)
    props_looks(sheet)
    match_looks(sheet)
    # The title bar's button that opens the microblog editor.
    sheet.animation('FwBtnBlog', button_strip(40, 20, rgba(0x7A4A22), '微博', size=11), 4)
    framework_looks = len(sheet.animations)
    user_list_icons(sheet)

    os.makedirs(OUT, exist_ok=True)
    sheet.image().save(os.path.join(OUT, 'FwSheet.png'))
    lines = ['  <texture resname="FwSheet" filename="FwSheet.png"/>']
    icons = []
    for i, (resname, xml, rects, size) in enumerate(sheet.animations):
        with open(os.path.join(OUT, xml), 'w', encoding='utf-8', newline='\n') as out:
            out.write(animation_text('%s.FwSheet' % GROUP, rects, size))
        (lines if i < framework_looks else icons).extend(animation_lines(resname, xml))
    # The manual window's looks of chess_skin.py, in the same pack.
    for name, frames, w, h in (('ButtonClose', 4, 20, 20), ('ScrollBarV', 13, 14, 14)):
        lines.append('  <texture resname="%sTex" filename="%s.png"/>' % (name, name))
        with open(os.path.join(OUT, 'Fw%s.xml' % name), 'w', encoding='utf-8', newline='\n') as out:
            out.write(animation_text('%s.%sTex' % (GROUP, name), [(i * w, 0, w, h) for i in range(frames)]))
        lines += animation_lines(name, 'Fw%s.xml' % name)
    blog.image().save(os.path.join(OUT, 'BlogSheet.png'))
    blog_lines = ['  <texture resname="BlogSheet" filename="BlogSheet.png"/>']
    for resname, xml, rects, size in blog.animations:
        xml = 'Blog' + xml
        with open(os.path.join(OUT, xml), 'w', encoding='utf-8', newline='\n') as out:
            out.write(animation_text('BlogEdit.BlogSheet', rects, size))
        blog_lines += animation_lines(resname, xml)
    with open(os.path.join(OUT, 'Framework.xml'), 'w', encoding='utf-8', newline='\n') as out:
        out.write('<?xml version="1.0"?>\n<resources name="%s">\n%s\n</resources>\n' % (GROUP, '\n'.join(lines)))
        out.write('<resources name="Icons">\n%s\n</resources>\n' % '\n'.join(icons))
        out.write('<resources name="BlogEdit">\n%s\n</resources>\n' % '\n'.join(blog_lines))


def loading_window():
    """The loading window's bitmap (136 x 130) that Layout.ini names."""
    c = Canvas(136, 130)
    c.rounded((0, 0, 135, 129), 8, fill=[lighter(WOOD, 0.12), WOOD], outline=WOOD_DARK, width=2)
    c.disc(68, 52, 30, [rgba(0xF6E7C1), rgba(0xE9D5A8)], outline=rgba(0xB70707), width=3)
    c.text_in((38, 22, 60, 60), '帥', 34, rgba(0xB70707))
    c.text_in((0, 92, 136, 30), '正在加载…', 14, INK)
    c.save_bmp(os.path.join('assets', 'chess', 'Res', 'Loading.bmp'))


if __name__ == '__main__':
    main()
    loading_window()
