#!/usr/bin/env python3
"""Draws the RiverBoard program's icon, a red king chessman of the chess
skin, into games/chess/client/res/RiverBoard.ico (32 x 32 and 16 x 16).
Run from the repository root with /usr/bin/python3; drawing again gives the
same bytes."""
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chess_skin import RED, chessman  # noqa: E402

OUT = os.path.join('games', 'chess', 'client', 'res', 'RiverBoard.ico')


def main():
    man = chessman(64, 64, '帥', RED, 4).image
    icon = Image.new('RGBA', (64, 64), (0, 0, 0, 0))
    icon.alpha_composite(man)
    icon.save(OUT, sizes=[(32, 32), (16, 16)])


if __name__ == '__main__':
    main()
