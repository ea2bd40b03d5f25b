#!/usr/bin/env python3
"""Draws the looks of the framework's test game (frame/tests) with skinkit
into assets/frame/fixture: one texture "fw.png" with the button (four
states), the column header (three pieces in three states), the scroll bars
(arrows and thumb in four states, the track), the title band and the
table's backdrop for the 640 x 480 panel layout of the tests (also as the
"_New" forms a skinned panel asks for), their
animation files and the index Framework.xml (group "FW"). The backdrop
keeps the user list's place dark, as the list draws its rows in white
over whatever lies beneath, and the bars and header hold no light colour
there (the tests count the rows' light pixels).

    /usr/bin/python3 assets/tools/frame_fixture_skin.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skinkit import PALETTE, Canvas, button_strip, darker, lighter, mix, rgba, title_band  # noqa: E402
from skinkit import symbols  # noqa: E402
from skinkit.looks import Sheet, clear_folder, write_index  # noqa: E402
from skinkit.icons import face_colours, glyph_button_strip  # noqa: E402
from skinkit.widgets import STATES  # noqa: E402

OUT = os.path.join('assets', 'frame', 'fixture')
W, H = 640, 480
BAR = 16
# Where the panels of the tests' layout lie: (x, y, w, h).
USER_LIST = (400, 30, 230, 150)
CHAT = (400, 190, 230, 200)
GAME = (10, 30, 380, 300)
PROPS = (10, 340, 380, 100)
NIGHT = rgba(0x0E1A2A)


def backdrop(list_fill):
    """The table: wood, felt, the panels' frames; `list_fill` under the
    user list."""
    c = Canvas(W, H)
    c.rect((0, 0, W, H), [PALETTE['wood_dark'], PALETTE['wood'], PALETTE['wood_dark']])
    c.rounded((4, 24, W - 8, H - 28), 8, fill=[PALETTE['felt_light'], PALETTE['felt'], PALETTE['felt_dark']],
              outline=darker(PALETTE['wood_dark'], 0.3))
    for box in (GAME, PROPS):
        x, y, w, h = box
        c.rounded((x - 2, y - 2, w + 4, h + 4), 6, outline=lighter(PALETTE['felt_light'], 0.25), width=1)
    # The side column: the user list on night blue, the chat in a frame.
    x, y, w, h = USER_LIST
    c.shadow((x - 3, y - 3, w + 6, h + 6), 5, blur=2, offset=(0, 1))
    c.rounded((x - 3, y - 3, w + 6, h + 6), 5, fill=list_fill, outline=PALETTE['chrome_edge'])
    x, y, w, h = CHAT
    c.shadow((x - 3, y - 3, w + 6, h + 6), 5, blur=2, offset=(0, 1))
    c.rounded((x - 3, y - 3, w + 6, h + 6), 5, fill=PALETTE['paper'], outline=PALETTE['panel_edge'])
    c.rounded((396, 392, 238, 22), 4, fill=[darker(PALETTE['felt_dark'], 0.2), PALETTE['felt_dark']],
              outline=PALETTE['felt_light'])
    return c


def header_strip(piece=(4, 40, 4), h=18):
    """Three states of a column header, each its left cap, middle and right cap."""
    left, middle, right = piece
    width = left + middle + right
    c = Canvas(width * 3, h)
    for i, state in enumerate(('normal', 'hover', 'pressed')):
        top, bottom, edge = face_colours(PALETTE['chrome'], state)
        c.rect((i * width, 0, width, h), [top, bottom])
        c.rect((i * width, 0, width, 1), lighter(top, 0.3))
        c.rect((i * width, h - 1, width, 1), edge)
        c.rect((i * width + width - 1, 2, 1, h - 4), edge)
    return c, [(i * width + x, w) for i in range(3) for x, w in ((0, left), (left, middle), (left + middle, right))]


def scroll_bar(vertical):
    """Back arrow, thumb and forward arrow in four states each, then the track."""
    c = Canvas(BAR * 13, BAR)
    arrows = ('up', 'down') if vertical else ('left', 'right')
    for part in range(3):
        for j, state in enumerate(STATES):
            x = (part * 4 + j) * BAR
            if state == 'disabled':
                # Dimmed into the night blue, not greyed to light.
                top, bottom, edge = mix(PALETTE['chrome'], NIGHT, 0.4), mix(PALETTE['chrome'], NIGHT, 0.6), NIGHT
                ink = mix(PALETTE['accent'], NIGHT, 0.55)
            else:
                top, bottom, edge = face_colours(PALETTE['chrome'], state)
                ink = PALETTE['accent']
            c.rounded((x, 0, BAR, BAR), 3, fill=[top, bottom], outline=edge)
            if part == 1:
                for k in (-3, 0, 3):
                    if vertical:
                        c.rect((x + 4, BAR / 2 + k, BAR - 8, 1), ink)
                    else:
                        c.rect((x + BAR / 2 + k, 4, 1, BAR - 8), ink)
            else:
                symbols.arrow(c, (x + 2, 2, BAR - 4, BAR - 4), arrows[0 if part == 0 else 1], ink)
    # The track is stretched along the bar: one flat colour.
    c.rect((12 * BAR, 0, BAR, BAR), mix(NIGHT, PALETTE['chrome_edge'], 0.5))
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    clear_folder(OUT)
    sheet = Sheet('fw', width=1024)
    # White rows of the 1.0.419.0 build on night blue; red and black rows
    # of the 1.0.928.0 build on paper.
    sheet.animation('Back', backdrop([darker(NIGHT, 0.1), NIGHT]))
    sheet.animation('BackTable', backdrop([PALETTE['paper'], PALETTE['panel']]))
    # A skinned panel (the table build's default) keeps the backdrops: their
    # "_New" forms are the same pictures.
    for name in ('Back', 'BackTable'):
        look = next(a for a in sheet.animations if a[0] == name)
        sheet.animations.append((name + '_New', name + '_New.xml', look[2], look[3]))
    sheet.animation('Title', title_band(W, 20, 'FrameTest'))
    sheet.animation('Btn', button_strip(40, 20, PALETTE['accent']), frames=4)
    # The title bar's window buttons and the labelled buttons at their sizes.
    for name, kind in (('BtnClose', 'close'), ('BtnMax', 'maximise'), ('BtnRestore', 'restore'),
                       ('BtnMin', 'minimise')):
        sheet.animation(name, glyph_button_strip(20, 16, kind, PALETTE['ink_on_dark'], base=PALETTE['chrome_light'],
                                                 flat=True, hover_base=PALETTE['chrome_light']), frames=4)
    for name, label, w, h in (('BtnSend', '发送', 40, 16), ('BtnFace', '表情', 40, 16), ('BtnPrev', '上页', 30, 20),
                              ('BtnNext', '下页', 30, 20), ('BtnUpdate', '刷新', 30, 20)):
        sheet.animation(name, button_strip(w, h, PALETTE['accent'], label=label, size=11), frames=4)
    head, pieces = header_strip()
    x, y = sheet.place(head)
    sheet.animations.append(('Head', 'Head.xml', [(x + px, y, pw, head.h) for px, pw in pieces], None))
    sheet.animation('BarVer', scroll_bar(True), frames=13)
    sheet.animation('BarHor', scroll_bar(False), frames=13)
    lines = sheet.write(OUT, 'FW')
    write_index(OUT, [('FW', lines)])
    os.rename(os.path.join(OUT, 'Index.xml'), os.path.join(OUT, 'Framework.xml'))


if __name__ == '__main__':
    main()
