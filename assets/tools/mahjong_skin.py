#!/usr/bin/env python3
"""Draws the mahjong client's own skin with skinkit into assets/mahjong:
the game resources in Game/ (pictures, animations, short generated sounds
and the Game.xml index, packed into Game.Dat by the build), the tile skin
file MahjongConfig.xml, and the framework's files in Framework/
(Framework.xml with its pictures, packed into Framework.Dat) beside
Layout.ini, FrameworkConfig.xml, ChatView.html and Res/Loading.bmp.
Run from the repository root with /usr/bin/python3; the files it writes
are committed and drawing them again gives the same bytes."""
import math
import os
import shutil
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skinkit import (PALETTE, Canvas, button_strip, check_contrast, darker, lighter, mix,  # noqa: E402
                     readable_ink, rgba)
from skinkit.canvas import strip_of, supersampled  # noqa: E402
from skinkit.fonts import face  # noqa: E402
from skinkit.widgets import badge, check_contrast_in, nine_pieces  # noqa: E402
import mahjong_tiles  # noqa: E402

OUT = os.path.join('assets', 'mahjong')
# The game client's frame loop runs 30 frames a second; an animation frame's
# "delaytime" counts the frames it stays beyond its first.
FRAME_RATE = 30


def delay_frames(ms):
    """The "delaytime" that shows a frame for about `ms` milliseconds."""
    return max(0, round(ms * FRAME_RATE / 1000) - 1)


class Skin:
    """One resource group: PNG pictures, animations over them, sounds and
    the index lines."""

    def __init__(self, folder, group):
        self.folder, self.group = folder, group
        self.lines = []
        for sub in ('pics', 'anis', 'snd'):
            os.makedirs(os.path.join(folder, sub), exist_ok=True)

    def picture(self, name, canvas, frames=None, delay=0, texture=True, file=None, size=None, offset=None):
        """A texture of that name and an animation of its frames (the
        rectangles given, or the whole picture), each shown `delay`
        milliseconds. `file` names the files when the name alone would
        clash with another pack's. `size` is the animation's size when it
        is not the first frame's, `offset` where every frame is drawn in it."""
        file = file or name
        canvas.save(os.path.join(self.folder, 'pics', file + '.png'))
        resname = name if texture else name + '_pic'
        self.lines.append('  <texture filename="pics/%s.png" resname="%s"/>' % (file, resname))
        frames = frames or [(0, 0, canvas.w, canvas.h)]
        w, h = size or (frames[0][2], frames[0][3])
        body = ['<animation size="%d,%d">' % (w, h)]
        extra = ' delaytime="%d"' % delay_frames(delay) if delay else ''
        if offset:
            extra = ' offset="%d,%d"' % tuple(offset) + extra
        for r in frames:
            body.append('  <aniframe texture="%s.%s" rectangle="%d,%d,%d,%d" alpha="255"%s/>'
                        % ((self.group, resname) + tuple(r) + (extra,)))
        body.append('</animation>')
        with open(os.path.join(self.folder, 'anis', file + '.xml'), 'w') as f:
            f.write('\n'.join(body) + '\n')
        self.lines.append('  <animation filename="anis/%s.xml" resname="%s"/>' % (file, name))

    def frames(self, name, canvases, trim=False, **kw):
        """Frames of one size side by side, as one picture and its animation.
        Trimmed, the frames keep only the box that holds the visible pixels
        of them all, drawn at its place in an animation of the full size: a
        change of frame then redraws that box, not the whole look."""
        w, h = canvases[0].w, canvases[0].h
        if trim:
            boxes = [c.image.getchannel('A').getbbox() for c in canvases]
            boxes = [b for b in boxes if b] or [(0, 0, w, h)]
            left, top = min(b[0] for b in boxes), min(b[1] for b in boxes)
            right, bottom = max(b[2] for b in boxes), max(b[3] for b in boxes)
            kw.update(size=(w, h), offset=(left, top))
            canvases = [c.crop((left, top, right - left, bottom - top)) for c in canvases]
            w, h = right - left, bottom - top
        self.picture(name, strip_of(canvases), [(n * w, 0, w, h) for n in range(len(canvases))], **kw)

    def strip(self, name, canvas, count, **kw):
        """A picture of `count` equal frames side by side."""
        w = canvas.w // count
        self.picture(name, canvas, [(n * w, 0, w, canvas.h) for n in range(count)], **kw)

    def sound(self, name, freq, ms=90):
        rate = 8000
        count = rate * ms // 1000
        data = bytes(int(128 + 60 * math.sin(2 * math.pi * freq * i / rate) * (1 - i / count)) for i in range(count))
        head = b'RIFF' + struct.pack('<I', 36 + len(data)) + b'WAVEfmt ' + struct.pack(
            '<IHHIIHH', 16, 1, 1, rate, rate, 1, 8) + b'data' + struct.pack('<I', len(data))
        with open(os.path.join(self.folder, 'snd', name + '.wav'), 'wb') as f:
            f.write(head + data)
        self.lines.append('  <effect filename="snd/%s.wav" resname="%s"/>' % (name, name))

    def write_index(self, name):
        with open(os.path.join(self.folder, name), 'w') as f:
            f.write('<?xml version="1.0" encoding="GBK"?>\n<resources name="%s">\n' % self.group)
            f.write('\n'.join(self.lines) + '\n</resources>\n')


# Button bases by role.
TABLE_BUTTON = PALETTE['chrome']
CLAIM_BUTTON = PALETTE['green_dark']
WIN_BUTTON = PALETTE['red_dark']
PASS_BUTTON = rgba(0x5A6270)
GOLD_INK = PALETTE['accent_light']
PANEL_DARK = [rgba(0x27435F, 242), rgba(0x15283D, 242)]
PANEL_EDGE = PALETTE['accent_dark']


def label(c, xy, text, size, ink, anchor='la'):
    """A text on a panel, checked against the pixels behind it first."""
    left, top, right, bottom = face(size).getbbox(text, anchor=anchor)
    box = (xy[0] + left, xy[1] + top, right - left, bottom - top)
    check_contrast_in(c, box, ink, 4.5, 'label "%s"' % text)
    c.text(xy, text, size, ink, anchor=anchor)


def centred_label(c, box, text, size, ink):
    x, y, w, h = box
    label(c, (x + w / 2.0, y + h / 2.0), text, size, ink, anchor='mm')


def dark_panel(w, h, title=None, radius=8, title_size=15, flat=False):
    """The table's dark lacquer panel with a gold edge and an optional title;
    flat (no gradient) where its pieces are tiled over a larger place."""
    c = Canvas(w, h)
    c.shadow((3, 2, w - 6, h - 6), radius, blur=2, offset=(0, 2))
    c.rounded((2, 1, w - 4, h - 5), radius, fill=PANEL_DARK[1] if flat else PANEL_DARK, outline=PANEL_EDGE, width=2)
    c.rounded((5, 4, w - 10, h - 11), radius - 3, outline=rgba(0xFFFFFF, 40))
    if title:
        centred_label(c, (0, 6, w, 24), title, title_size, GOLD_INK)
        c.rect((24, 31, w - 48, 1), mix(PANEL_EDGE, (0, 0, 0, 0), 0.3))
    return c


def felt_tile(size):
    """A seamless felt tile: the cloth colour with a soft, fixed-seed weave
    blurred across the tile's wrapped edges, so tiling shows no seam."""
    import random
    from PIL import Image, ImageFilter
    rng = random.Random(81)
    noise = Image.new('L', (size, size))
    noise.putdata([rng.randrange(256) for _ in range(size * size)])
    wrapped = Image.new('L', (size * 3, size * 3))
    for j in range(3):
        for i in range(3):
            wrapped.paste(noise, (i * size, j * size))
    soft = wrapped.filter(ImageFilter.GaussianBlur(1.2)).crop((size, size, 2 * size, 2 * size))
    lo, hi = PALETTE['felt_dark'], PALETTE['felt_light']
    c = Canvas(size, size)
    base = Image.new('RGBA', (size, size), mix(PALETTE['felt'], lo, 0.15))
    light = Image.new('RGBA', (size, size), mix(PALETTE['felt'], hi, 0.35))
    c.image = Image.composite(light, base, soft.point(lambda v: max(0, min(255, (v - 128) * 3 + 128))))
    return c


def table_background(skin):
    """The cloth: a felt centre that is stretched over the view and a wooden
    rim cut into its eight frame pieces."""
    skin.picture('GameBack_CC', felt_tile(128))
    rim = Canvas(56, 56)
    rim.rounded((0, 0, 56, 56), 10, fill=[PALETTE['wood_light'], PALETTE['wood'], PALETTE['wood_dark']])
    rim.rounded((6, 6, 44, 44), 6, fill=PALETTE['wood_dark'])
    # Clear the inside, then a soft inner shadow on the felt side.
    inner = Canvas.rounded_mask(44, 44, 6)
    hole = rim.image.getchannel('A')
    from PIL import ImageChops
    cut = Canvas(56, 56)
    cut.image.paste((255, 255, 255, 255), (6, 6), inner)
    hole = ImageChops.subtract(hole, cut.image.getchannel('A'))
    rim.image.putalpha(hole)
    for i, a in enumerate((90, 55, 30, 12)):
        rim.rounded((6 + i, 6 + i, 44 - 2 * i, 44 - 2 * i), 6, outline=rgba(0x000000, a))
    rim.rounded((0, 0, 56, 56), 10, outline=darker(PALETTE['wood_dark'], 0.3))
    for name, piece in nine_pieces(rim, 24, 24, 24, 24).items():
        if name != 'CC':
            skin.picture('GameBack_' + name, piece)


def logo():
    c = Canvas(220, 60)
    c.text_in((0, 0, 220, 60), '二人麻将', 36, rgba(0xFFFFFF, 70), bold=True)
    return c


def wind_signs():
    frames = []
    for wind in '东南西北':
        c = Canvas(28, 28)
        c.shadow((2, 2, 24, 24), 6, blur=1, offset=(0, 1))
        c.rounded((2, 1, 24, 24), 6, fill=[lighter(PALETTE['wood'], 0.2), PALETTE['wood_dark']],
                  outline=darker(PALETTE['wood_dark'], 0.4))
        c.gloss((3, 2, 22, 22), 5, 60)
        c.text_in((2, 1, 24, 24), wind, 16, PALETTE['ink_on_dark'], bold=True, shadow=rgba(0, 130))
        frames.append(c)
    return frames


def clock_frames():
    """The turn clock: the case (four frames, the last three a warning
    flash), the pointer (right, down, left, up) and the digits 0 to 9."""
    cases = []
    for n in range(4):
        c = Canvas(64, 52)
        warn = n in (1, 3)
        rim = PALETTE['red'] if warn else PALETTE['chrome']
        c.shadow((4, 4, 56, 44), 12, blur=2, offset=(0, 2))
        c.rounded((4, 3, 56, 44), 12, fill=[lighter(rim, 0.3), darker(rim, 0.2)], outline=darker(rim, 0.5))
        c.rounded((9, 8, 46, 34), 8, fill=[rgba(0xFFFFFF), rgba(0xE4ECF6)], outline=darker(rim, 0.3))
        c.gloss((5, 4, 54, 42), 11, 50)
        cases.append(c)

    def arrow(angle):
        def draw(c, f):
            s = 16 * f
            pts = [(0.9, 0.5), (0.35, 0.12), (0.35, 0.34), (0.1, 0.34), (0.1, 0.66), (0.35, 0.66), (0.35, 0.88)]
            a = math.radians(angle)
            rot = [(0.5 + (x - 0.5) * math.cos(a) - (y - 0.5) * math.sin(a),
                    0.5 + (x - 0.5) * math.sin(a) + (y - 0.5) * math.cos(a)) for x, y in pts]
            c.polygon([(x * s, y * s) for x, y in rot], PALETTE['accent_dark'])
            inner = [(0.5 + (x - 0.5) * 0.7, 0.5 + (y - 0.5) * 0.7) for x, y in rot]
            c.polygon([(x * s, y * s) for x, y in inner], PALETTE['accent'])
        return supersampled(16, 16, draw)
    pointers = [arrow(a) for a in (0, 90, 180, 270)]
    digits = []
    for d in range(10):
        c = Canvas(12, 20)
        c.text_in((0, 0, 12, 20), str(d), 17, PALETTE['ink'], kind='latin_bold')
        digits.append(c)
    return cases, pointers, digits


PIPS = {1: [(0.5, 0.5)], 2: [(0.28, 0.28), (0.72, 0.72)], 3: [(0.25, 0.25), (0.5, 0.5), (0.75, 0.75)],
        4: [(0.28, 0.28), (0.72, 0.28), (0.28, 0.72), (0.72, 0.72)],
        5: [(0.26, 0.26), (0.74, 0.26), (0.5, 0.5), (0.26, 0.74), (0.74, 0.74)],
        6: [(0.3, 0.23), (0.7, 0.23), (0.3, 0.5), (0.7, 0.5), (0.3, 0.77), (0.7, 0.77)]}


def die(value, tilt):
    def draw(c, f):
        s = 32 * f
        c.shadow((2 * f, 3 * f, 28 * f, 28 * f), 6 * f, blur=2 * f, offset=(0, f))
        c.rounded((2 * f + tilt * f, 1 * f, 28 * f, 28 * f), 6 * f, fill=[rgba(0xFFFFFF), rgba(0xDCDCE2)],
                  outline=rgba(0x8A8F99), width=f)
        for x, y in PIPS[value]:
            r = (3.4 if value != 1 else 5) * f
            colour = PALETTE['red'] if value in (1, 4) else PALETTE['ink']
            c.disc(2 * f + tilt * f + x * 28 * f, f + y * 28 * f, r, colour)
        del s
    return supersampled(32, 32, draw)


def action_word(text, colour, step):
    """A claim's word as it bursts onto the table: three frames growing on
    a plate that covers the table's centred logo (220 x 60), so the word is
    never drawn over the logo's letters."""
    c = Canvas(240, 80)
    c.shadow((6, 4, 228, 70), 16, blur=3, offset=(0, 2))
    c.rounded((6, 4, 228, 70), 16, fill=[rgba(0x22364D, 240), rgba(0x101B28, 240)], outline=PANEL_EDGE, width=2)
    size = (36, 46, 52)[step]
    c.text_in((6, 4, 228, 70), text, size, lighter(colour, 0.15 * step), bold=True, outline=rgba(0xFFFFFF))
    return c


# The tile cells: (prefix, block w, block h, face w, face h, face x, face y, depth of the back layer).
TILE_CELLS = (('L1', 40, 56, 36, 46, 2, 3, 6), ('L2', 30, 40, 26, 32, 2, 2, 5),
              ('S1', 32, 44, 28, 36, 2, 3, 5), ('S2', 24, 32, 20, 26, 2, 2, 4))


def tile_looks(skin):
    for prefix, bw, bh, fw, fh, fx, fy, depth in TILE_CELLS:
        skin.strip(prefix + 'Block', mahjong_tiles.block_strip(bw, bh, depth), 4)
        skin.strip(prefix + 'Face', mahjong_tiles.face_strip(fw, fh), mahjong_tiles.FACE_COUNT)
        skin.strip(prefix + 'Joker', mahjong_tiles.joker_strip(10), 2)
    # The soft shadow under a row of tiles: head, stretched body, tail.
    shade = Canvas(12, 6)
    shade.rect((0, 0, 12, 6), [rgba(0x000000, 100), rgba(0x000000, 0)])
    fade = Canvas(4, 6)
    fade.rect((0, 0, 4, 6), [rgba(0x000000, 100), rgba(0x000000, 0)])
    head, tail = Canvas(4, 6), Canvas(4, 6)
    for x in range(4):
        head.paste(fade.crop((0, 0, 1, 6)), (x, 0))
        tail.paste(fade.crop((0, 0, 1, 6)), (x, 0))
    head.image.putalpha(head.image.getchannel('A').point(lambda a: a))
    for name, piece in (('ShadowHead', head), ('ShadowBody', shade.crop((0, 0, 4, 6))), ('ShadowTail', tail)):
        skin.picture(name, piece)
    line = Canvas(4, 40)
    line.rounded((0, 0, 4, 40), 2, fill=[PALETTE['accent_light'], PALETTE['accent_dark']], vertical=False)
    skin.picture('SpaceLine', line)
    # The glow under the tile just played.
    glow = Canvas(48, 64)
    for i, a in enumerate((40, 80, 140, 220)):
        glow.rounded((i, i, 48 - 2 * i, 64 - 2 * i), 8 - i, outline=mix(PALETTE['accent'], (0, 0, 0, 0), 1 - a / 255.0))
    skin.picture('ShowingShadow', glow)


def claim_list_looks(skin):
    """The claim choice list: a dark panel (top, stretched body, bottom), the
    pointer that slides to the hovered option, the circles around an
    option's tiles and the close button."""
    w = 220
    whole = dark_panel(w, 60, radius=8, flat=True)
    skin.picture('CombListTop', whole.crop((0, 0, w, 12)))
    skin.picture('CombListBack', whole.crop((0, 24, w, 8)))
    skin.picture('CombListBottom', whole.crop((0, 48, w, 12)))

    def pointer(c, f):
        # A gold arrow pointing left at the option.
        pts = [(6, 25), (22, 11), (22, 19), (32, 19), (32, 31), (22, 31), (22, 39)]
        c.polygon([(x * f, (y + 1) * f) for x, y in pts], rgba(0x000000, 90))
        c.polygon([(x * f, y * f) for x, y in pts], [PALETTE['accent_light'], PALETTE['accent_dark']])
    skin.picture('CombListSelect', supersampled(36, 50, pointer))
    for name, cw in (('CombListThreeMahCircle', 100), ('CombListFourMahCircle', 132)):
        c = Canvas(cw, 52)
        c.rounded((0, 0, cw, 52), 7, outline=rgba(0x7FE7FF, 110), width=3)
        c.rounded((1, 1, cw - 2, 50), 6, outline=rgba(0x7FE7FF), width=1)
        skin.picture(name, c)
    skin.strip('CombListClose', close_strip(14), 4)

    def marker(c, f, angle):
        a = math.radians(angle)
        pts = [(1.0, 0.5), (0.1, 0.05), (0.35, 0.5), (0.1, 0.95)]
        rot = [(0.5 + (x - 0.5) * math.cos(a) - (y - 0.5) * math.sin(a),
                0.5 + (x - 0.5) * math.sin(a) + (y - 0.5) * math.cos(a)) for x, y in pts]
        c.polygon([(x * 8 * f, y * 8 * f) for x, y in rot], PALETTE['red'])
    # Taken from: the opposite seat (up), the own seat (down), left, right.
    skin.frames('CombFrom', [supersampled(8, 8, lambda c, f, a=a: marker(c, f, a)) for a in (270, 90, 180, 0)])


def close_strip(size):
    """A round close button with its four states."""
    frames = []
    for state, base in (('normal', PALETTE['red']), ('hover', lighter(PALETTE['red'], 0.2)),
                        ('pressed', darker(PALETTE['red'], 0.2)), ('disabled', rgba(0x9098A4))):
        def draw(c, f, base=base):
            s = size * f
            c.disc(s / 2.0, s / 2.0, s / 2.0 - 0.5 * f, [lighter(base, 0.25), darker(base, 0.2)],
                   outline=darker(base, 0.5), width=f)
            m = s * 0.3
            c.line([(m, m), (s - m, s - m)], rgba(0xFFFFFF), int(1.8 * f))
            c.line([(s - m, m), (m, s - m)], rgba(0xFFFFFF), int(1.8 * f))
        frames.append(supersampled(size, size, draw))
    return strip_of(frames)


def check_box():
    """The settings panel's check button: unchecked, checked."""
    frames = []
    for checked in (False, True):
        def draw(c, f, checked=checked):
            c.rounded((f, f, 14 * f, 14 * f), 3 * f, fill=[rgba(0xFFFFFF), rgba(0xE2E8F0)],
                      outline=PALETTE['chrome_edge'], width=f)
            if checked:
                c.line([(4 * f, 8 * f), (7 * f, 11.5 * f), (12.5 * f, 4.5 * f)], PALETTE['green_dark'], int(2.2 * f))
        frames.append(supersampled(16, 16, draw))
    return strip_of(frames)


def result_panel():
    """The end of a hand: 500 x 360, the winner's line at y 38, the tiles
    from y 48, the fans from y 162, the two players' rows at y 290 and 308."""
    c = dark_panel(500, 360, '本局结算')
    c.rounded((20, 264, 460, 64), 6, fill=rgba(0x000000, 70))
    for x, text in ((69, '玩家'), (226, '本局'), (359, '总分')):
        label(c, (x, 270), text, 12, GOLD_INK)
    c.rect((28, 286, 444, 1), mix(PANEL_EDGE, (0, 0, 0, 0), 0.4))
    return c


def last_tile_panel():
    """The last-tile offer: 459 x 183, the player's name at (110, 50), the
    remaining count at (357, 50), the tiles from (198, 60), the button at (190, 135)."""
    c = dark_panel(459, 183, '海底捞月')
    label(c, (40, 50), '玩家:', 12, PALETTE['ink_on_dark'])
    label(c, (290, 50), '剩余次数:', 12, PALETTE['ink_on_dark'])
    return c


def settings_panel():
    """The settings: 214 x 156, the checks at their places, OK and cancel at y 124."""
    c = dark_panel(214, 156, '游戏设置')
    for (x, y), text in (((19, 45), '声音'), ((19, 73), '动画'), ((124, 45), '窗口置顶'), ((124, 73), '窗口提示'),
                         ((19, 101), '窗口跳转')):
        label(c, (x + 20, y + 8), text, 12, PALETTE['ink_on_dark'], anchor='lm')
    return c


def others_texture():
    """The pictures cut from "game.Others" at their places."""
    c = Canvas(600, 340)
    for (x, y, w, h), text in (((339, 298, 209, 23), '等待对方换牌……'), ((346, 274, 185, 23), '以下为自动摸打')):
        c.rounded((x, y, w, h), 6, fill=rgba(0x101820, 215), outline=PANEL_EDGE)
        centred_label(c, (x, y, w, h), text, 13, PALETTE['ink_on_dark'])
    c.rounded((473, 47, 40, 15), 3, fill=rgba(0x15283D))
    centred_label(c, (473, 47, 40, 15), '玩家：', 12, GOLD_INK)
    for (x, y, w, h), text, base in (((479, 19, 42, 21), '自摸', PALETTE['green_dark']),
                                     ((540, 19, 42, 21), '放炮', PALETTE['red_dark'])):
        c.paste(badge(w, h, text, base, size=12, radius=5, shadow=False), (x, y))
    return c


def write_game(folder):
    skin = Skin(folder, 'game')
    table_background(skin)
    skin.picture('GameLogo', logo())
    skin.picture('StartSign', badge(64, 24, '已准备', PALETTE['green_dark'], size=13))
    skin.frames('MenFeng', wind_signs())
    skin.picture('bankersign', badge(40, 20, '庄家', PALETTE['red_dark']))
    skin.picture('waitsign', badge(40, 20, '听牌', PALETTE['chrome']))
    skin.picture('waitorder', badge(40, 20, '先听', PALETTE['wood_dark']))
    skin.picture('RemindSort', badge(180, 24, '请整理手牌，完成后点结束排序', PALETTE['wood_dark'], size=12, radius=6))
    skin.picture('Trust', badge(60, 24, '托管中', PALETTE['green_dark']))
    skin.picture('QuanFeng', badge(48, 48, '圈风', PALETTE['wood_dark'], size=14, radius=8))
    skin.picture('BaseBack', badge(80, 32, '底分', PALETTE['green_dark'], size=14, radius=8))
    skin.picture('LaoZhuangBack', badge(80, 32, '连庄', PALETTE['chrome'], size=14, radius=8))
    for name, text in (('buttonstart', '开始'), ('buttonstartorder', '开始排序'), ('buttonendorder', '结束排序'),
                       ('ButtonThrowChip', '掷骰子'), ('buttonchangecard', '换牌'), ('buttonlaoyue', '捞牌')):
        skin.strip(name, button_strip(80, 30, TABLE_BUTTON, text, radius=6, size=14), 4)
    for name, text, base in (('ButtonChow', '吃', CLAIM_BUTTON), ('ButtonPung', '碰', CLAIM_BUTTON),
                             ('ButtonKong', '杠', CLAIM_BUTTON), ('ButtonWait', '听', TABLE_BUTTON),
                             ('ButtonMahjong', '和', WIN_BUTTON), ('ButtonFlower', '补', CLAIM_BUTTON)):
        skin.strip(name, button_strip(48, 32, base, text, radius=7, size=18), 4)
    skin.strip('ButtonCancel', button_strip(56, 24, PASS_BUTTON, '过', radius=6, size=14), 4)
    bar = dark_panel(24, 48, radius=8, flat=True)
    skin.picture('ActionPanelBackLeft', bar.crop((0, 0, 10, 48)))
    skin.picture('ActionPanelBackCenter', bar.crop((10, 0, 4, 48)))
    skin.picture('ActionPanelBackRight', bar.crop((14, 0, 10, 48)))
    cases, pointers, digits = clock_frames()
    skin.frames('ClockBack', cases, delay=250)
    skin.frames('ClockAspect', pointers)
    skin.frames('ClockNumber', digits)
    # Dice: a roll of three faces that ends on the value.
    for v in range(1, 7):
        seq = [((v + k) % 6) + 1 for k in (2, 4)] + [v]
        skin.frames('chip%d' % v, [die(value, (-1, 1, 0)[n]) for n, value in enumerate(seq)], delay=120)
    # The claims' words in both voices.
    for action, text in (('chow', '吃'), ('pung', '碰'), ('kong', '杠'), ('wait', '听'), ('mahjong', '和')):
        for voice, colour in (('w', rgba(0xC2185B)), ('m', PALETTE['chrome'])):
            skin.frames('%s_action%s' % (voice, action), [action_word(text + '!', colour, n) for n in range(3)],
                        delay=200)
    skin.picture('Others', others_texture())
    for name in ('wanjia', 'zimo', 'fanghu'):
        skin.lines.append('  <texture filename="pics/Others.png" resname="%s"/>' % name)
    skin.picture('endback', result_panel())
    band = Canvas(120, 120)
    band.rect((0, 0, 120, 120), PALETTE['chrome_light'])
    skin.picture('endpanel', band)
    skin.picture('haidilaoyue', last_tile_panel())
    # The tip bubble's nine pieces (white text from (60, 10)).
    for name, piece in nine_pieces(dark_panel(40, 40, radius=8, flat=True), 16, 16, 16, 16).items():
        skin.picture('HelperBack_' + name, piece)
    skin.picture('MsgBoxBack', dark_panel(230, 88))
    skin.picture('SetUpPanelBack', settings_panel())
    skin.strip('SubPanelButtonOK', button_strip(56, 22, TABLE_BUTTON, '确定', radius=5, size=12), 4)
    skin.strip('SubPanelButtonCancel', button_strip(56, 22, PASS_BUTTON, '放弃', radius=5, size=12), 4)
    skin.strip('SubPanelButtonClose', close_strip(14), 4)
    skin.strip('SetUpPanelPushButton', check_box(), 2)
    tile_looks(skin)
    claim_list_looks(skin)
    # Sounds: the voices of 34 tiles and the win words in two voices, the table's own.
    names = (['Wan%d' % n for n in range(1, 10)] + ['Tiao%d' % n for n in range(1, 10)] +
             ['Tong%d' % n for n in range(1, 10)] + ['DongFeng', 'NanFeng', 'XiFeng', 'BeiFeng', 'HongZhong', 'FaCai',
                                                      'BaiBan', 'Self', 'Mahjong'])
    for n, name in enumerate(names):
        skin.sound('snd_W_' + name, 600 + 12 * n, 60)
        skin.sound('snd_M_' + name, 300 + 6 * n, 60)
    for name, freq in (('end', 220), ('chip', 900), ('clock', 1200), ('selected', 700), ('mousedown', 1000)):
        skin.sound('snd_' + name, freq, 50)
    skin.write_index('Game.xml')


SKIN_CONFIG = '''<?xml version="1.0" encoding="GBK"?>
<MahjongConfig>
%s
</MahjongConfig>
'''


def gather_line(gid, keyword, prefix, bw, bh, fx, fy, overlap):
    return ('    <Gather GatherID="%d" Keyword="%s" ResMahBlock="game.%sBlock" ResMahFace="game.%sFace" '
            'ResJoker="game.%sJoker" FaceX="%d" FaceY="%d" JokerX="%d" JokerY="2" SetCount="1" PieceCount="1" '
            'ResShadowHead="game.ShadowHead" ResShadowBody="game.ShadowBody" ResShadowTail="game.ShadowTail" '
            'MahDisWidth="%d" MahDisHeight="%d" MahDisOverlap="%d" ShadowStartX="2" ShadowStartY="%d" '
            'ShadowEndX="2" ShadowEndY="2" ResSpaceLine="game.SpaceLine"/>' %
            (gid, keyword, prefix, prefix, prefix, fx, fy, bw - 12, bw, bh - 6, overlap, bh - 4))


def write_skin_config(path):
    groups = []
    for gid, keyword, big, small in ((1, 'large', ('L1', 40, 56), ('L2', 30, 40)), (2, 'small', ('S1', 32, 44), ('S2', 24, 32))):
        lines = ['  <MahGroup GroupID="%d" Keyword="%s" ResShadowShowingMah="game.ShowingShadow" '
                 'ShadowShowingMahStartX="-4" ShadowShowingMahStartY="-4" ResCombListTop="game.CombListTop" '
                 'ResCombListBack="game.CombListBack" ResCombListBottom="game.CombListBottom" '
                 'ResCombListSelect="game.CombListSelect" ResCombListThreeMahCircle="game.CombListThreeMahCircle" '
                 'ResCombListFourMahCircle="game.CombListFourMahCircle" ResCombListClose="game.CombListClose" '
                 'ResCombFrom="game.CombFrom">' % (gid, keyword)]
        for gather, (prefix, bw, bh) in ((1, big), (2, small)):
            lines.append(gather_line(gather, 'stand' if gather == 1 else 'open', prefix, bw, bh, 2, 3 if gather == 1 else 2, 10))
        # The walls (gather 0) and the claim list's rows (14) use the open tiles.
        for gather, keyword in ((0, 'side'), (14, 'claim')):
            prefix, bw, bh = small
            lines.append(gather_line(gather, keyword, prefix, bw, bh, 2, 2, 8 if gather == 0 else 10))
        # The result panel's rows (group 1, gather 3) use the small standing tiles.
        if gid == 1:
            lines.append(gather_line(3, 'result', 'S1', 32, 44, 2, 3, 10))
        lines.append('  </MahGroup>')
        groups.append('\n'.join(lines))
    with open(path, 'w') as f:
        f.write(SKIN_CONFIG % '\n'.join(groups))


FRAMEWORK_CONFIG = '''<?xml version="1.0" encoding="GBK"?>
<Framework>
  <GUI Type="CfgFramework" ID="0">
    <GUI Type="CfgTitleBar" ID="500" Caption="标题栏" Keyword="KW_TITLE_BAR" Offset="0,0" EndHorAlign="RIGHT" EndVerAlign="TOP" EndOffset="0,24">
      <GUI Type="Gui" ID="509" Caption="标题栏背景" Res="FW.TitleBack" Filling="TRUE" Capture="FALSE" Offset="0,0" EndHorAlign="RIGHT" EndVerAlign="TOP" EndOffset="0,24"/>
      <GUI Type="TextCtrl" ID="510" Caption="标题" Text="二人麻将" Color="0xFFFFFFFF" Capture="FALSE" Offset="10,5" Size="120,16"/>
      <GUI Type="Button" ID="508" Caption="充值" Keyword="TitleBarBtnPay" Res="FW.BtnPay" HorAlign="RIGHT" Offset="-212,2" Size="34,20"/>
      <GUI Type="Button" ID="507" Caption="商城" Keyword="TitleBarBtnShop" Res="FW.BtnShop" HorAlign="RIGHT" Offset="-176,2" Size="34,20"/>
      <GUI Type="Button" ID="506" Caption="帮助" Keyword="TitleBarBtnHelp" Res="FW.BtnHelp" HorAlign="RIGHT" Offset="-140,2" Size="34,20"/>
      <GUI Type="Button" ID="505" Caption="设置" Keyword="TitleBarBtnSetup" Res="FW.BtnSetup" HorAlign="RIGHT" Offset="-104,2" Size="34,20"/>
      <GUI Type="Button" ID="504" Caption="最小化" Keyword="KW_TITLE_BAR_BTN_MINIMIZE" Res="FW.BtnMin" HorAlign="RIGHT" Offset="-72,2" Size="22,20"/>
      <GUI Type="Button" ID="501" Caption="最大化" Keyword="KW_TITLE_BAR_BTN_MAXIMIZE" Res="FW.BtnMax" HorAlign="RIGHT" Offset="-48,2" Size="22,20"/>
      <GUI Type="Button" ID="503" Caption="还原" Keyword="KW_TITLE_BAR_BTN_RESTORE" Res="FW.BtnMax" HorAlign="RIGHT" Offset="-48,2" Size="22,20" Render="FALSE"/>
      <GUI Type="Button" ID="502" Caption="关闭" Keyword="KW_TITLE_BAR_BTN_CLOSE" Res="FW.BtnClose" HorAlign="RIGHT" Offset="-24,2" Size="22,20"/>
    </GUI>
    <GUI Type="Gui" ID="530" Caption="侧栏背景" Res="FW.SideBack" Filling="TRUE" Capture="FALSE" HorAlign="RIGHT" Offset="-200,24" EndHorAlign="RIGHT" EndVerAlign="BOTTOM" EndOffset="0,0"/>
    <GUI Type="GameArea" ID="9" Caption="游戏区" Offset="0,24" EndHorAlign="RIGHT" EndVerAlign="BOTTOM" EndOffset="-200,0"/>
    <GUI Type="UserList" ID="520" Caption="玩家列表" Keyword="KW_USER_LIST" HorAlign="RIGHT" Offset="-200,24" Size="200,180">
      <Header ResLeft="FW.Head" ResMiddle="FW.Head" ResRight="FW.Head" TextColor="0xFFFFFFFF"/>
      <ScrollBar ResHor="FW.BarHor" ResVer="FW.BarVer"/>
      <Item Color="0xFFFFFFFF" SelectColor="0xFFFFFF00" SelectBkColor="0xFF305080"/>
    </GUI>
    <GUI Type="HtmlView" ID="560" Caption="广告" Keyword="Ad" HorAlign="RIGHT" Offset="-200,206" Size="200,100"/>
    <GUI Type="RichView" ID="541" Caption="聊天" Keyword="KW_CHAT_PANEL_RICH_VIEW" HorAlign="RIGHT" Offset="-200,308" EndHorAlign="RIGHT" EndVerAlign="BOTTOM" EndOffset="0,-26"/>
    <GUI Type="TextCtrl" ID="544" Caption="对象" Keyword="KW_CHAT_PANEL_TEXT_CHAT_TO" Text="所有人" Color="0xFFFFFFFF" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-198,-19" Size="40,16"/>
    <GUI Type="EditCtrl" ID="542" Caption="聊天输入" Keyword="KW_CHAT_PANEL_EDIT_CTRL" ChatColor="0xFF000000" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-158,-22" Size="112,20"/>
    <GUI Type="Button" ID="543" Caption="发送" Keyword="KW_CHAT_PANEL_BTN_SEND" Res="FW.BtnSend" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-44,-22" Size="42,20"/>
  </GUI>
</Framework>
'''

LAYOUT_INI = '''[LOADWND]
RESLOADING=Res\\Loading.bmp
[FRAMEWORKCONFIG]
FWGroupID=0
CfgFrameworkFile=FrameworkConfig.xml
[TITLEBAR]
ButtonHelp.Url=
'''

def css(colour):
    """A palette colour as a CSS hex colour."""
    return '#%02x%02x%02x' % tuple(colour[:3])


def chat_view():
    """The chat view's page: the lines are written after it into its body,
    ink and the framework's red and magenta on warm paper under a band of
    the title bar's blue."""
    check_contrast(PALETTE['ink'], PALETTE['paper'], 4.5, 'the chat lines')
    check_contrast(rgba(0xFF0000), PALETTE['paper'], 3, 'the red system lines')
    return ('<html><head><style>\n'
            'body { margin: 0; padding: 4px 6px; background: %s; color: %s; font-size: 12px; line-height: 18px;'
            ' border-top: 3px solid %s; border-left: 1px solid %s; }\n'
            '</style></head><body>\n') % (css(PALETTE['paper']), css(PALETTE['ink']), css(PALETTE['chrome']),
                                          css(PALETTE['panel_edge']))






def glyph_button(w, h, base, draw_glyph):
    """A button of four states whose label is a drawn glyph:
    draw_glyph(canvas, box, ink)."""
    c = button_strip(w, h, base)
    for n in range(4):
        ink = PALETTE['ink_disabled'] if n == 3 else PALETTE['ink_on_dark']
        dy = 1 if n == 2 else 0
        draw_glyph(c, (n * w, dy, w, h), ink)
    return c


def minimise_glyph(c, box, ink):
    x, y, w, h = box
    c.rect((x + w / 2.0 - 5, y + h / 2.0 + 2, 10, 2), ink)


def maximise_glyph(c, box, ink):
    x, y, w, h = box
    c.rounded((x + w / 2.0 - 5, y + h / 2.0 - 5, 10, 9), 1, outline=ink, width=1)
    c.rect((x + w / 2.0 - 5, y + h / 2.0 - 5, 10, 2), ink)


def close_glyph(c, box, ink):
    x, y, w, h = box
    cx, cy = x + w / 2.0, y + h / 2.0
    c.line([(cx - 4, cy - 4), (cx + 4, cy + 4)], ink, 2)
    c.line([(cx + 4, cy - 4), (cx - 4, cy + 4)], ink, 2)


def header_strip():
    """The player list's column header: left, middle and right pieces of
    the normal, hover and pressed looks (white text on it)."""
    frames = []
    for state in (0, 1, 2):
        base = (PALETTE['chrome'], lighter(PALETTE['chrome'], 0.15), darker(PALETTE['chrome'], 0.15))[state]
        piece = Canvas(24, 18)
        piece.rect((0, 0, 24, 18), [lighter(base, 0.2), base, darker(base, 0.15)])
        piece.rect((0, 17, 24, 1), PALETTE['chrome_edge'])
        piece.rect((0, 0, 24, 1), lighter(base, 0.4))
        left, middle, right = piece.crop((0, 0, 8, 18)), piece.crop((8, 0, 8, 18)), piece.crop((16, 0, 8, 18))
        right.rect((7, 2, 1, 14), PALETTE['chrome_edge'])
        frames += [left, middle, right]
    return frames


def scroll_strip(vertical, base=PALETTE['chrome_light'], track_fill=(PALETTE['panel_dark'], PALETTE['panel'])):
    """A scroll bar of 16 x 16 frames: the back arrow (4 states), the thumb
    (4), the forward arrow (4), the track."""
    frames = []

    def arrow(forward):
        def draw(c, box, ink):
            x, y, w, h = box
            cx, cy = x + w / 2.0, y + h / 2.0
            d = 1 if forward else -1
            if vertical:
                pts = [(cx - 4, cy - 2 * d), (cx + 4, cy - 2 * d), (cx, cy + 2.5 * d)]
            else:
                pts = [(cx - 2 * d, cy - 4), (cx - 2 * d, cy + 4), (cx + 2.5 * d, cy)]
            c.polygon(pts, ink)
        return draw
    back = glyph_button(16, 16, base, arrow(False))
    thumb = button_strip(16, 16, base)
    forward = glyph_button(16, 16, base, arrow(True))
    for strip in (back, thumb, forward):
        frames += [strip.crop((n * 16, 0, 16, 16)) for n in range(4)]
    track = Canvas(16, 16)
    track.rounded((0, 0, 16, 16), 0, fill=list(track_fill), vertical=not vertical)
    frames.append(track)
    return frames


def video_icon(kind):
    """The voice and video window's looks: 16 x 16, four states."""
    def draw(c, box, ink):
        x, y, w, h = box
        cx, cy = x + 8, y + 8
        if kind == 'Photo':
            c.rounded((x + 3, y + 5, 10, 7), 1, outline=ink)
            c.disc(cx, cy + 0.5, 2, ink)
        elif kind == 'Zoom':
            c.ellipse((x + 3, y + 3, 7, 7), outline=ink, width=1)
            c.line([(x + 9, y + 9), (x + 13, y + 13)], ink, 2)
        elif kind == 'Close':
            close_glyph(c, box, ink)
        elif kind == 'Open':
            c.polygon([(x + 5, y + 4), (x + 12, y + 8), (x + 5, y + 12)], ink)
        elif kind == 'Rose':
            for k in range(5):
                a = 2 * math.pi * k / 5
                c.disc(cx + 2.6 * math.cos(a), cy - 1 + 2.6 * math.sin(a), 2.2, PALETTE['red'])
            c.disc(cx, cy - 1, 1.6, PALETTE['accent_light'])
        elif kind == 'Diamond':
            c.polygon([(cx, y + 3), (x + 13, cy), (cx, y + 13), (x + 3, cy)], rgba(0x7FE7FF))
    return glyph_button(16, 16, rgba(0x505862), draw)


def video_back(w, h):
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 6, fill=PALETTE['chrome_bottom'], outline=PALETTE['chrome_edge'])
    c.rounded((1, 1, w - 2, h - 2), 5, outline=rgba(0xFFFFFF, 50))
    return c


def video_logo(w, h):
    """A player without a picture: a silhouette on a dark screen."""
    def draw(c, f):
        W, H = w * f, h * f
        c.rect((0, 0, W, H), [rgba(0x33506E), rgba(0x1A2C40)])
        s = min(W, H)
        # Head and shoulders both end inside the screen, clear of its bottom edge.
        c.disc(W / 2.0, H * 0.36, s * 0.16, rgba(0x8FA7C0))
        c.ellipse((W / 2.0 - s * 0.3, H * 0.56, s * 0.6, H * 0.34), fill=rgba(0x8FA7C0))
    return supersampled(w, h, draw, 2)


def write_framework(folder):
    skin = Skin(folder, 'FW')
    skin.strip('BtnMin', glyph_button(22, 20, PALETTE['chrome'], minimise_glyph), 4)
    skin.strip('BtnMax', glyph_button(22, 20, PALETTE['chrome'], maximise_glyph), 4)
    skin.strip('BtnClose', glyph_button(22, 20, PALETTE['red'], close_glyph), 4)
    # The game's own title bar buttons: settings, help, shop and pay.
    for name, label in (('BtnSetup', '设置'), ('BtnHelp', '帮助'), ('BtnShop', '商城'), ('BtnPay', '充值')):
        skin.strip(name, button_strip(34, 20, PALETTE['chrome'], label, size=12), 4)
    skin.strip('BtnSend', button_strip(42, 20, PALETTE['chrome'], '发送', size=12), 4)
    skin.frames('Head', header_strip())
    # The title bar's band and the side column's ground, tiled along them.
    band = Canvas(8, 24)
    band.rect((0, 0, 8, 24), [PALETTE['chrome_top'], PALETTE['chrome'], PALETTE['chrome_bottom']])
    band.rect((0, 23, 8, 1), PALETTE['chrome_edge'])
    check_contrast(PALETTE['ink_on_dark'], PALETTE['chrome'], 4.5, 'the title bar\'s title')
    skin.picture('TitleBack', band)
    check_contrast(PALETTE['ink_on_dark'], PALETTE['chrome_edge'], 4.5, 'the chat target label')
    side = Canvas(8, 8)
    side.rect((0, 0, 8, 8), PALETTE['chrome_edge'])
    check_contrast(PALETTE['ink_on_dark'], PALETTE['chrome_edge'], 4.5, 'the player list')
    skin.picture('SideBack', side)
    skin.frames('BarHor', scroll_strip(False))
    skin.frames('BarVer', scroll_strip(True))
    skin.write_index('Framework.xml')
    # The video panels' looks (the voice and video window's buttons).
    video = Skin(folder, 'Video')
    # The back covers the largest panel (160 x 120 picture in its 10, 8, 10, 47
    # border): the engine tiles a smaller look, and crops this one for the smaller panels.
    video.picture('VideoBack', video_back(180, 175))
    for name in ('VideoButtonPhoto', 'VideoButtonZoom', 'VideoButtonClose', 'VideoButtonOpen',
                 'VideoButtonRose', 'VideoButtonDiamond'):
        video.strip(name, video_icon(name.replace('VideoButton', '')), 4)
    # The logo shown without a picture: one frame per panel size (large, normal, small).
    sizes = ((160, 120), (120, 90), (46, 46))
    logo_sheet = Canvas(160 + 120 + 46, 120)
    frames, x = [], 0
    for w, h in sizes:
        logo_sheet.paste(video_logo(w, h), (x, 0))
        frames.append((x, 0, w, h))
        x += w
    video.picture('VideoLogo', logo_sheet, frames)
    # The gift list's ground behind its white items, stretched to the list.
    gifts = Skin(folder, 'Framework')
    ground = Canvas(120, 80)
    ground.rounded((0, 0, 120, 80), 8, fill=[rgba(0x1B2A44, 235), rgba(0x0E1726, 235)],
                   outline=PALETTE['accent_dark'])
    check_contrast(PALETTE['ink_on_dark'], rgba(0x1B2A44), 4.5, 'the gift list\'s items')
    gifts.picture('BackItemList', ground)
    with open(os.path.join(folder, 'Framework.xml')) as f:
        text = f.read()
    with open(os.path.join(folder, 'Framework.xml'), 'w') as f:
        f.write(text)
        for group in (video, gifts):
            f.write('<resources name="%s">\n' % group.group + '\n'.join(group.lines) + '\n</resources>\n')


def loading_bitmap(path, title='二人麻将'):
    """The loading window's picture: the felt with the game's name."""
    c = Canvas(160, 60)
    c.rect((0, 0, 160, 60), [PALETTE['felt_light'], PALETTE['felt_dark']])
    c.text_in((0, 0, 160, 44), title, 20, PALETTE['ink_on_dark'], bold=True, shadow=rgba(0, 140))
    c.rounded((20, 44, 120, 6), 3, fill=rgba(0xFFFFFF, 60))
    c.rounded((20, 44, 48, 6), 3, fill=[PALETTE['accent_light'], PALETTE['accent']])
    c.save_bmp(path)


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    os.makedirs(OUT)
    write_game(os.path.join(OUT, 'Game'))
    write_skin_config(os.path.join(OUT, 'MahjongConfig.xml'))
    write_framework(os.path.join(OUT, 'Framework'))
    with open(os.path.join(OUT, 'FrameworkConfig.xml'), 'w', encoding='gbk') as f:
        f.write(FRAMEWORK_CONFIG)
    with open(os.path.join(OUT, 'Layout.ini'), 'w', newline='\r\n') as f:
        f.write(LAYOUT_INI)
    with open(os.path.join(OUT, 'ChatView.html'), 'w') as f:
        f.write(chat_view())
    os.makedirs(os.path.join(OUT, 'Res'))
    loading_bitmap(os.path.join(OUT, 'Res', 'Loading.bmp'))


if __name__ == '__main__':
    main()
