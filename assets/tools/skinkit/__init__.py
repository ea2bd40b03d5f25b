"""Shared drawing kit of the default skins: one palette, the CJK face and
anti-aliased shapes over Pillow, so every program's looks are one family.

Run the generators with Debian's interpreter (/usr/bin/python3, python3-pil);
their output is committed and regenerating it gives the same bytes."""
from .palette import PALETTE, rgba, mix, lighter, darker, contrast_ratio, readable_ink, state_shades
from .canvas import Canvas, SCALE
from .fonts import face, text_size
from .widgets import button_strip, panel, title_band, check_contrast
from . import symbols
from .figures import avatar, court_card

__all__ = ['PALETTE', 'rgba', 'state_shades', 'mix', 'lighter', 'darker', 'contrast_ratio', 'readable_ink',
           'Canvas', 'SCALE', 'face', 'text_size', 'button_strip', 'panel', 'title_band',
           'check_contrast', 'symbols', 'avatar', 'court_card']
