#!/usr/bin/env python3
"""Draws the "_New" looks of the table build's framework panel into
assets/frame/table: a skinned panel (Config.ini [GAME] "SKIN" 1, the
build's default) asks for "<look>_New" in place of each configured
picture, button and scroll-bar look. Group "FW": Btn_New, a 40 x 20 button
of four states in the table's warm red; the labelled buttons and the title
bar's window buttons of the frame tests' panel layout at their sizes, and
its title band, in the same red; BarHor_New and BarVer_New, scroll bars of
16 x 16 frames (back arrow, thumb, forward arrow, four states each, then
the track) in gold on a dark red track; Framework.xml indexes them. The
frame tests pack these files beside their own looks. Run from the repository root with
/usr/bin/python3; drawing again gives the same bytes."""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skinkit import PALETTE, Canvas, button_strip, check_contrast, darker, lighter, rgba  # noqa: E402
from skinkit.icons import glyph_button_strip  # noqa: E402
from mahjong_skin import Skin, scroll_strip  # noqa: E402

OUT = os.path.join('assets', 'frame', 'table')
TABLE_RED = PALETTE['red']
TABLE_GOLD = PALETTE['accent']
TRACK = (rgba(0x5A1712), rgba(0x7A241C))
# The frame tests' panel layout: its title band and its buttons.
TITLE_SIZE = (640, 20)
LABELLED = (('BtnSend', '发送', 40, 16), ('BtnFace', '表情', 40, 16), ('BtnPrev', '上页', 30, 20),
            ('BtnNext', '下页', 30, 20), ('BtnUpdate', '刷新', 30, 20))
WINDOW_BUTTONS = (('BtnClose', 'close'), ('BtnMax', 'maximise'), ('BtnRestore', 'restore'), ('BtnMin', 'minimise'))


def title_band(w, h, text):
    """The title band in the table's red, the title in gold."""
    c = Canvas(w, h)
    c.rect((0, 0, w, h), [lighter(TABLE_RED, 0.15), TABLE_RED, darker(TABLE_RED, 0.25)])
    c.rect((0, 0, w, 1), lighter(TABLE_RED, 0.4))
    c.rect((0, h - 1, w, 1), TRACK[0])
    check_contrast(TABLE_GOLD, darker(TABLE_RED, 0.25), 3.0, 'title "%s"' % text)
    c.text((10, h / 2.0), text, 13, TABLE_GOLD, anchor='lm', shadow=TRACK[0])
    return c


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    os.makedirs(OUT)
    skin = Skin(OUT, 'FW')
    # The button carries no label of its own: a glyph or text lies over it.
    check_contrast(PALETTE['ink_on_dark'], TABLE_RED, 4.5, 'text over the button')
    skin.strip('Btn_New', button_strip(40, 20, TABLE_RED, radius=5), 4)
    for name, label, w, h in LABELLED:
        skin.strip(name + '_New', button_strip(w, h, TABLE_RED, label=label, size=11, radius=5), 4)
    for name, kind in WINDOW_BUTTONS:
        skin.strip(name + '_New', glyph_button_strip(20, 16, kind, PALETTE['ink_on_dark'], base=TABLE_RED, flat=True,
                                                     hover_base=lighter(TABLE_RED, 0.15)), 4)
    skin.picture('Title_New', title_band(*TITLE_SIZE, 'FrameTest'))
    skin.frames('BarHor_New', scroll_strip(False, TABLE_GOLD, TRACK))
    skin.frames('BarVer_New', scroll_strip(True, TABLE_GOLD, TRACK))
    skin.write_index('Framework.xml')
    os.rmdir(os.path.join(OUT, 'snd'))  # no sounds


if __name__ == '__main__':
    main()
