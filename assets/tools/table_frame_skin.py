#!/usr/bin/env python3
"""Draws the "_New" looks of the table build's framework panel into
assets/frame/table: a skinned panel (Config.ini [GAME] "SKIN" 1, the
build's default) asks for "<look>_New" in place of each configured button
and scroll-bar look. Group "FW": Btn_New, a 40 x 20 button of four states
in the table's warm red, and BarHor_New and BarVer_New, scroll bars of
16 x 16 frames (back arrow, thumb, forward arrow, four states each, then
the track) in gold on a dark red track; Framework.xml indexes them. The frame tests pack these
files beside their own looks. Run from the repository root with
/usr/bin/python3; drawing again gives the same bytes."""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skinkit import PALETTE, button_strip, check_contrast, rgba  # noqa: E402
from mahjong_skin import Skin, scroll_strip  # noqa: E402

OUT = os.path.join('assets', 'frame', 'table')
TABLE_RED = PALETTE['red']
TABLE_GOLD = PALETTE['accent']
TRACK = (rgba(0x5A1712), rgba(0x7A241C))


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    os.makedirs(OUT)
    skin = Skin(OUT, 'FW')
    # The button carries no label of its own: a glyph or text lies over it.
    check_contrast(PALETTE['ink_on_dark'], TABLE_RED, 4.5, 'text over the button')
    skin.strip('Btn_New', button_strip(40, 20, TABLE_RED, radius=5), 4)
    skin.frames('BarHor_New', scroll_strip(False, TABLE_GOLD, TRACK))
    skin.frames('BarVer_New', scroll_strip(True, TABLE_GOLD, TRACK))
    skin.write_index('Framework.xml')
    os.rmdir(os.path.join(OUT, 'snd'))  # no sounds


if __name__ == '__main__':
    main()
