"""The faces the programs draw with: the CJK face for Chinese and Latin
text alike (as the programs' own text goes), DejaVu for Latin digits where
a look wants them."""
from functools import lru_cache

from PIL import ImageFont

CJK_FACE = '/usr/share/fonts/truetype/wqy/wqy-microhei.ttc'
LATIN_FACE = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
LATIN_BOLD_FACE = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'
SERIF_BOLD_FACE = '/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf'

_FILES = {'cjk': CJK_FACE, 'latin': LATIN_FACE, 'latin_bold': LATIN_BOLD_FACE,
          'serif_bold': SERIF_BOLD_FACE}


@lru_cache(maxsize=None)
def face(size, kind='cjk'):
    """A FreeType face at a pixel size; kind is 'cjk', 'latin', 'latin_bold' or 'serif_bold'."""
    try:
        return ImageFont.truetype(_FILES[kind], size)
    except OSError as error:
        raise SystemExit('skinkit: the face %s is missing (scripts/setup installs it): %s'
                         % (_FILES[kind], error))


def text_size(text, size, kind='cjk', bold=False):
    """(width, height) of a text's ink box at a size."""
    left, top, right, bottom = face(size, kind).getbbox(text, stroke_width=1 if bold else 0)
    return right - left, bottom - top


def fit_size(text, w, h, largest, kind='cjk', bold=False, smallest=8):
    """The largest pixel size (down to smallest) at which a text's ink fits w x h."""
    for size in range(largest, smallest - 1, -1):
        tw, th = text_size(text, size, kind, bold)
        if tw <= w and th <= h:
            return size
    return smallest
