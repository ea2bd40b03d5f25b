#!/usr/bin/env python3
"""Draws the tile-matching client's default skin with skinkit into
assets/tilematch: every "Default.*" texture, animation and sound the game
window asks for, indexed by Data/Index.xml (packed into Duonexa.Dat with the
work tree's password setting), the practice maps AllMap.map, Config.ini and
the program's own picture, icon and cursors (res/).
Run from the repository root with /usr/bin/python3; drawing again gives the
same bytes."""
import math
import os
import struct
import sys
import wave

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skinkit import PALETTE, Canvas, button_strip, darker, lighter, mix, panel, rgba, symbols  # noqa: E402
from skinkit.canvas import strip_of, supersampled  # noqa: E402
from mahjong_tiles import RED, GREEN, BLUE, INK, Pen, draw_face  # noqa: E402

OUT = os.path.join('assets', 'tilematch')
DATA = os.path.join(OUT, 'Data')
TILE_W, TILE_H = 37, 41
SMALL_W, SMALL_H = 8, 10
# Thirty tile kinds: three rows of ten signs, each row its own ink.
SIGNS = ['一', '二', '三', '四', '五', '六', '七', '八', '九', '十',
         '东', '南', '西', '北', '中', '发', '春', '夏', '秋', '冬',
         '梅', '兰', '竹', '菊', '琴', '棋', '书', '画', '山', '水']
INKS = [rgba(0xC0392B), rgba(0x1E7A46), rgba(0x1F5597)]


class Index:
    """The resource list: textures, animations, effects and streams of the
    "Default" group, written as Data/Index.xml."""

    def __init__(self):
        self.entries = []

    def texture(self, name, canvas):
        path = 'pics/%s.png' % name
        canvas.save(os.path.join(DATA, path))
        self.entries.append(('texture', path, name))

    def frames(self, name, texture, rects, sleep=2):
        path = 'anis/%s.xml' % name
        lines = ['<?xml version="1.0" encoding="GBK"?>', '<animation>']
        for (x, y, w, h) in rects:
            lines.append('  <aniframe texture="Default.%s" bounds="%d,%d,%d,%d" alpha="255" sleep="%d"/>'
                         % (texture, x, y, w, h, sleep))
        lines.append('</animation>')
        write_text(os.path.join(DATA, path), '\n'.join(lines) + '\n')
        self.entries.append(('animation', path, name))

    def strip(self, name, canvas, count, sleep=2):
        """A texture of `count` frames side by side and its animation."""
        self.texture(name, canvas)
        w = canvas.w // count
        self.frames(name, name, [(i * w, 0, w, canvas.h) for i in range(count)], sleep)

    def sound(self, name, tones, kind='effect'):
        path = 'snd/%s.wav' % name
        write_wav(os.path.join(DATA, path), tones)
        self.entries.append((kind, path, name))

    def save(self):
        lines = ['<?xml version="1.0" encoding="GBK"?>', '<resources name="Default">']
        for kind, path, name in self.entries:
            lines.append('  <%s filename="%s" resname="%s"/>' % (kind, path, name))
        lines.append('</resources>')
        write_text(os.path.join(DATA, 'Index.xml'), '\n'.join(lines) + '\n')


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(text.encode('gbk'))


def write_wav(path, tones, rate=11025):
    """Short tones: (frequency, seconds) pairs, faded in and out."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    samples = []
    for freq, seconds in tones:
        n = int(rate * seconds)
        for i in range(n):
            env = min(1.0, i / 200.0, (n - i) / 400.0)
            samples.append(int(9000 * env * math.sin(2 * math.pi * freq * i / rate)))
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b''.join(struct.pack('<h', s) for s in samples))


# The mahjong face each kind shows: 一 to 九 of characters, the four winds,
# 中 and 发, the seasons 春 to 冬 and the flowers 梅 to 菊; 十 and the six
# arts and scenes (琴棋书画山水) are drawn here in the same hand.
MAHJONG_FACE = {**{k: k for k in range(9)}, **{10 + k: 27 + k for k in range(4)}, 14: 31, 15: 32,
                **{16 + k: 38 + k for k in range(4)}, **{20 + k: 34 + k for k in range(4)}}
ART_INKS = [rgba(0x7A3FA0), INK, BLUE, RED, GREEN, BLUE]


def art_emblem(p, kind):
    """The small picture under the glyph of 琴棋书画山水 (kinds 24 to 29)."""
    ink = ART_INKS[kind - 24]
    if kind == 24:    # a zither: a long board with strings
        p.rounded(12, 98, 76, 16, 6, fill=mix(ink, PALETTE['tile_face'], 0.35))
        for k in range(5):
            p.line([(16, 101 + 2.5 * k), (84, 101 + 2.5 * k)], lighter(ink, 0.6), 1)
    elif kind == 25:  # a board with a black and a white stone
        p.rounded(22, 94, 56, 26, 2, fill=rgba(0xE2B86A))
        for k in range(1, 4):
            p.line([(22 + 14 * k, 94), (22 + 14 * k, 120)], darker(rgba(0xE2B86A), 0.45), 1)
        p.line([(22, 107), (78, 107)], darker(rgba(0xE2B86A), 0.45), 1)
        p.disc(36, 107, 6, INK)
        p.disc(64, 107, 6, rgba(0xFFFFFF))
    elif kind == 26:  # an open book
        p.polygon([(50, 100), (16, 94), (16, 120), (50, 124)], mix(ink, PALETTE['tile_face'], 0.3))
        p.polygon([(50, 100), (84, 94), (84, 120), (50, 124)], mix(ink, PALETTE['tile_face'], 0.5))
        p.line([(50, 100), (50, 124)], darker(ink, 0.3), 2)
    elif kind == 27:  # a hanging scroll with a sun
        p.rounded(26, 92, 48, 30, 2, fill=rgba(0xF4E7C2), outline=darker(ink, 0.2), width=2)
        p.line([(22, 92), (78, 92)], rgba(0x6B4A2A), 4)
        p.disc(50, 106, 7, ink)
    elif kind == 28:  # two peaks
        p.polygon([(10, 122), (38, 90), (62, 122)], ink)
        p.polygon([(40, 122), (66, 96), (92, 122)], lighter(ink, 0.35))
        p.polygon([(33, 96), (38, 90), (43, 96)], rgba(0xFFFFFF))
    else:             # waves
        for row, y in enumerate((100, 112)):
            pts = [(12 + 4 * t, y + 5 * math.sin(t * math.pi / 4 + row)) for t in range(20)]
            p.line(pts, lighter(ink, 0.25 * row), 4)


def draw_kind(p, kind):
    """The face of one tile kind in the mahjong tiles' design box."""
    if kind in MAHJONG_FACE:
        draw_face(p, MAHJONG_FACE[kind])
    elif kind == 9:
        p.glyph(50, 36, '十', 56, INK, 1.2)
        p.glyph(50, 96, '萬', 54, RED, 1.0)
    else:
        p.glyph(50, 50, SIGNS[kind], 62, ART_INKS[kind - 24], 1.2)
        p.glyph(16, 14, str(kind - 23), 24, INK, 0.6)
        art_emblem(p, kind)


# The large tile: the face on the top-left 31 x 35 (the board's pitch), the
# body's depth to the right and below, where the next tiles overlap it.
TILE_DEPTH = 6


def tile_face(kind, w, h):
    ink = INKS[kind // 10]

    def draw(c, k):
        if w < 20:
            c.rounded((0, 0, w * k - 1, h * k - 1), 4 * k, fill=[PALETTE['tile_face_shade'], darker(PALETTE['tile_face_shade'], 0.2)])
            c.rounded((0, 0, w * k - 3 * k, h * k - 4 * k), 4 * k, fill=[lighter(PALETTE['tile_face'], 0.3), PALETTE['tile_face']],
                      outline=PALETTE['tile_edge'], width=k)
            c.rounded((2 * k, 2 * k, (w - 5) * k, (h - 6) * k), k, fill=ink)
            return
        d = TILE_DEPTH * k
        W, H = w * k, h * k
        r = 5 * k
        edge = darker(PALETTE['tile_edge'], 0.1)
        # The body: the blue back layer under an ivory layer, both shifted
        # towards the lower right.
        c.rounded((d * 0.5, d * 0.5, W - d * 0.5, H - d * 0.5), r,
                  fill=[PALETTE['tile_back'], PALETTE['tile_back_dark']], outline=darker(PALETTE['tile_back_dark'], 0.3), width=k)
        c.rounded((0, 0, W - d * 0.6, H - d * 0.6), r,
                  fill=[PALETTE['tile_face_shade'], darker(PALETTE['tile_face_shade'], 0.15)], outline=edge, width=k)
        face = (0, 0, W - d, H - d)
        c.rounded(face, r, fill=[lighter(PALETTE['tile_face'], 0.5), PALETTE['tile_face']], outline=edge, width=k)
        c.bevel((k, k, face[2] - 2 * k, face[3] - 2 * k), r - k, light=(255, 255, 255, 170), dark=(0, 0, 0, 40), width=k)
        inner = Canvas(int(face[2] - 6 * k), int(face[3] - 6 * k))
        draw_kind(Pen(inner, k), kind)
        c.image.alpha_composite(inner.image, (3 * k, 3 * k))
    return supersampled(w, h, draw)


def buttons(w, h, base, label=None, size=12):
    return button_strip(w, h, base, label, size=size)


def icon_button(w, h, base, draw_symbol):
    frames = []
    strip = button_strip(w, h, base)
    for i in range(4):
        f = strip.crop((i * w, 0, w, h))
        draw_symbol(f, (4, 4, w - 8, h - 8), PALETTE['ink_on_dark'] if i != 3 else PALETTE['ink_disabled'])
        frames.append(f)
    return strip_of(frames)


def element_sheet():
    """The game's sheet of parts: the selection marker, the timer bar's caps,
    fill line, segment and marker, the player panel and the waiting banner."""
    c = Canvas(830, 470)
    # Selection marker at (527, 170): a gold frame with a clear middle.
    c.rounded((527, 170, 29, 32), 5, fill=None, outline=PALETTE['accent'], width=3)
    # Timer bar: top caps (814, 7..12), fill (814, 27), segment (814, 21, 13, 27),
    # bottom caps (814, 55..61), marker (815, 65, 13, 13).
    for y in range(7, 13):
        c.rect((814 + (12 - y) // 2, y, 13 - (12 - y), 1), PALETTE['accent_light'])
    c.rect((814, 21, 13, 27), [PALETTE['accent'], PALETTE['accent_dark']])
    c.rect((814, 27, 13, 1), rgba(0xD9534F))
    for y in range(55, 62):
        c.rect((814 + (y - 55) // 2, y, 13 - (y - 55), 1), PALETTE['accent_dark'])
    c.polygon([(815, 65), (828, 71), (815, 78)], rgba(0xE74C3C))
    # Player panel (16, 303, 184, 109): the seat's small board lies at
    # (32, 5) over a well of its 18 x 10 cells of 8 x 10, its tile count at
    # (7, 25) on a chip of its own.
    p = panel(184, 109, fill=[lighter(PALETTE['felt'], 0.25), PALETTE['felt_dark']], edge=PALETTE['felt_light'])
    p.rounded((30, 4, 148, 102), 3, fill=darker(PALETTE['felt_dark'], 0.3))
    slot = mix(PALETTE['felt_dark'], PALETTE['felt_light'], 0.35)
    for row in range(10):
        for column in range(18):
            p.rect((33 + 8 * column, 6 + 10 * row, 6, 8), (slot[0], slot[1], slot[2], 110))
    p.rounded((5, 24, 24, 22), 4, fill=darker(PALETTE['felt_dark'], 0.3))
    c.paste(p, (16, 303))
    # Waiting banner (222, 426, 343, 39).
    b = Canvas(343, 39)
    b.rounded((0, 0, 342, 38), 10, fill=[PALETTE['chrome_top'], PALETTE['chrome_bottom']], outline=PALETTE['chrome_edge'])
    b.text_in((0, 0, 343, 39), '等待其他玩家…', 18, PALETTE['ink_on_dark'], bold=True)
    c.paste(b, (222, 426))
    return c


def main_back():
    c = Canvas(800, 570)
    c.rect((0, 0, 800, 570), [PALETTE['felt_light'], PALETTE['felt_dark']])
    c.rect((0, 0, 800, 30), [PALETTE['chrome_top'], PALETTE['chrome_bottom']])
    c.text((12, 7), '连连看', 15, PALETTE['ink_on_dark'], bold=True)
    # The own board's frame and the side panel.
    c.rounded((6, 198, 566, 362), 8, fill=darker(PALETTE['felt_dark'], 0.25), outline=PALETTE['felt_light'])
    c.rounded((608, 28, 188, 536), 8, fill=[PALETTE['panel'], PALETTE['panel_dark']], outline=PALETTE['panel_edge'])
    c.rounded((612, 290, 180, 196), 4, fill=PALETTE['paper'], outline=PALETTE['panel_edge'])
    c.rounded((578, 234, 26, 330), 6, fill=darker(PALETTE['felt_dark'], 0.4))
    # The chat input's field (the edit control at 617, 488, 123 x 20).
    c.rounded((615, 486, 127, 24), 3, fill=rgba(0xFFFFFF), outline=PALETTE['panel_edge'])
    c.line([(617, 488), (740, 488)], darker(PALETTE['panel_edge'], 0.2))
    return c


def game_panel():
    c = Canvas(640, 452)
    settings = panel(239, 150)
    settings.text((12, 8), '游戏设置', 13, PALETTE['ink'], bold=True)
    c.paste(settings, (1, 1))
    helper = panel(339, 449)
    helper.text((14, 10), '游戏帮助', 14, PALETTE['ink'], bold=True)
    rules = ['点击两张相同的牌，', '若能用不超过三段的直线连接，', '两张牌便会消去。', '',
             '每次连线后有 30 秒时间，', '时间用完则本局结束。', '', '道具：提示、重列、炸弹、', '定身、障碍、加速。']
    for i, line in enumerate(rules):
        helper.text((20, 44 + 22 * i), line, 13, PALETTE['ink'])
    c.paste(helper, (295, 1))
    return c


def result_sheet():
    c = Canvas(360, 270)
    # A dark panel, so the rows' pale yellow outlined text reads; its top
    # left is left to the 胜利 / 失败 banner laid over it, its heading sits
    # at the right.
    p = panel(360, 200, radius=10, fill=[lighter(PALETTE['felt_dark'], 0.12), darker(PALETTE['felt_dark'], 0.35)],
              edge=PALETTE['accent_dark'])
    p.rounded((6, 6, 348, 188), 8, outline=mix(PALETTE['accent_dark'], PALETTE['felt_dark'], 0.5))
    p.text((236, 12), '本局结果', 14, PALETTE['accent_light'], bold=True)
    for x, w, text in ((26, 28, '名次'), (80, 60, '昵称'), (155, 50, '连击'), (240, 50, '积分'), (300, 50, '等级')):
        p.text_in((x, 46, w, 18), text, 12, mix(PALETTE['accent_light'], PALETTE['felt_dark'], 0.25), bold=True)
    p.rect((20, 66, 320, 1), mix(PALETTE['accent_dark'], PALETTE['felt_dark'], 0.4))
    c.paste(p, (0, 0))
    win = Canvas(133, 46)
    win.rounded((0, 0, 132, 45), 10, fill=[PALETTE['accent_light'], PALETTE['accent']], outline=PALETTE['accent_dark'])
    win.text_in((0, 0, 133, 46), '胜利', 24, rgba(0x7A1F0E), bold=True)
    c.paste(win, (2, 221))
    lose = Canvas(133, 46)
    lose.rounded((0, 0, 132, 45), 10, fill=[PALETTE['panel_dark'], PALETTE['panel_edge']], outline=PALETTE['ink_soft'])
    lose.text_in((0, 0, 133, 46), '失败', 24, PALETTE['ink'], bold=True)
    c.paste(lose, (136, 221))
    for i in range(4):
        c.disc(260 + 21 * i, 210, 9, [PALETTE['accent'], rgba(0xBFC5CC), rgba(0xB87333), PALETTE['ink_soft']][i])
        c.text_in((250 + 21 * i, 200, 20, 20), str(i + 1), 12, PALETTE['ink_on_dark'], bold=True)
    return c


def sparkles(colour):
    frames = []
    for f in range(2):
        c = Canvas(40, 40)
        for k in range(5):
            a = 2 * math.pi * k / 5 + f * 0.6
            c.disc(20 + 13 * math.cos(a), 20 + 13 * math.sin(a), 3 + f, colour)
        frames.append(c)
    return strip_of(frames)


def link_pieces():
    """Line across (31 x 8), down (8 x 35), end spark (24 x 24), corner (20 x 20): four frames."""
    sheets = {}
    core, halo = rgba(0xFFF7C2), rgba(0xFF8C14, 170)
    row, col, end, corner = [], [], [], []
    for f in range(4):
        r = Canvas(31, 8)
        r.rounded((0, 0, 31, 8), 3, fill=halo)
        r.rounded((0, 2, 31, 4), 2, fill=lighter(core, 0.05 * f))
        row.append(r)
        cl = Canvas(8, 35)
        cl.rounded((0, 0, 8, 35), 3, fill=halo)
        cl.rounded((2, 0, 4, 35), 2, fill=lighter(core, 0.05 * f))
        col.append(cl)
        e = Canvas(24, 24)
        e.disc(12, 12, 11, halo)
        e.disc(12, 12, 5 + f, core)
        end.append(e)
        k = Canvas(20, 20)
        k.disc(10, 10, 9, halo)
        k.disc(10, 10, 4, core)
        corner.append(k)
    sheets['ANI_LINE_ROW'] = strip_of(row)
    sheets['ANI_LINE_COL'] = strip_of(col)
    sheets['ANI_BOMB'] = strip_of(end)
    sheets['LinkCorner'] = strip_of(corner)
    return sheets


def digits():
    frames = []
    for d in list('0123456789') + [':']:
        c = Canvas(16, 24)
        c.rounded((0, 0, 16, 24), 3, fill=rgba(0x102030, 200))
        c.text_in((0, 0, 16, 24), d, 18, PALETTE['accent_light'], bold=True)
        frames.append(c)
    return strip_of(frames)


def scroll_pieces(vertical):
    """A scroll bar's 13 frames: the back arrow, the thumb and the forward
    arrow in four states each (normal, hovered, pressed, disabled), then
    the track the bar stretches between its arrows. Arrows and thumb wear
    the chrome of the window's buttons; the track is a groove sunk into
    the panel, so the bar reads as one even with nothing to scroll."""
    base = PALETTE['chrome']
    frames = []
    for part in range(3):
        for state in range(4):
            fill = [lighter(base, 0.25), base] if state == 0 else [lighter(base, 0.45), lighter(base, 0.1)] \
                if state == 1 else [darker(base, 0.2), lighter(base, 0.05)] if state == 2 else \
                [mix(base, PALETTE['panel'], 0.65), mix(base, PALETTE['panel'], 0.5)]
            edge = darker(base, 0.35) if state != 3 else mix(base, PALETTE['panel'], 0.4)
            ink = rgba(0xFFFFFF) if state != 3 else mix(base, PALETTE['panel'], 0.85)

            def draw(c, k, part=part, fill=fill, edge=edge, ink=ink):
                c.rounded((k // 2, k // 2, 11 * k, 11 * k), 3 * k, fill=fill, outline=edge, width=k)
                if part == 1:
                    for n in (-2, 0, 2):
                        a, b = (6 + n) * k, 3.5 * k
                        c.line([(b, a), (8.5 * k, a)] if vertical else [(a, b), (a, 8.5 * k)], ink, k)
                    return
                t = [(6, 3), (2.8, 8), (9.2, 8)] if part == 0 else [(6, 9), (2.8, 4), (9.2, 4)]
                pts = [(x * k, y * k) if vertical else (y * k, x * k) for x, y in t]
                c.polygon(pts, ink)
            frames.append(supersampled(12, 12, draw))
    # The track tiles along the bar, so it runs edge to edge along it: a
    # sunk groove with a shaded near edge.
    track = Canvas(12, 12)
    groove = mix(PALETTE['panel_edge'], PALETTE['panel'], 0.35)
    shade = darker(PALETTE['panel_edge'], 0.15)
    if vertical:
        track.rect((2, 0, 8, 12), groove)
        track.rect((2, 0, 1, 12), shade)
        track.rect((9, 0, 1, 12), lighter(groove, 0.4))
    else:
        track.rect((0, 2, 12, 8), groove)
        track.rect((0, 2, 12, 1), shade)
        track.rect((0, 9, 12, 1), lighter(groove, 0.4))
    frames.append(track)
    return strip_of(frames)


def header_pieces():
    frames = []
    for state in range(3):
        base = [PALETTE['chrome'], lighter(PALETTE['chrome'], 0.2), darker(PALETTE['chrome'], 0.2)][state]
        for piece in range(3):
            c = Canvas(8, 22)
            c.rect((0, 0, 8, 22), [lighter(base, 0.15), darker(base, 0.1)])
            if piece != 1:
                c.rect((0 if piece == 0 else 7, 0, 1, 22), PALETTE['chrome_edge'])
            frames.append(c)
    return strip_of(frames)


def state_marks():
    """A seat's state as a badge laid over its board (not a button): a dark
    glass plate edged in the state's colour, its sign in a disc and its
    word: seated, ready, playing, out."""
    frames = []
    for text, tone, sign in [('已入座', PALETTE['chrome_light'], 'seat'), ('已准备', rgba(0x3FBF6F), 'check'),
                             ('游戏中', PALETTE['accent'], 'tile'), ('已出局', rgba(0xA0A8B4), 'cross')]:
        def draw(c, k, tone=tone, sign=sign):
            c.rounded((k, k, 78 * k, 26 * k), 13 * k, fill=rgba(0x0A1A12, 200), outline=tone, width=1.5 * k)
            c.disc(14 * k, 14 * k, 9 * k, tone)
            ink = rgba(0x0A1A12)
            if sign == 'seat':
                c.disc(14 * k, 10.5 * k, 3 * k, ink)
                c.rounded((8.5 * k, 14.5 * k, 11 * k, 6 * k), 3 * k, fill=ink)
            elif sign == 'check':
                symbols.check(c, (8 * k, 8 * k, 12 * k, 12 * k), ink)
            elif sign == 'tile':
                c.rounded((10 * k, 8 * k, 8 * k, 12 * k), 2 * k, fill=PALETTE['tile_face'], outline=ink, width=k)
            else:
                c.line([(10 * k, 10 * k), (18 * k, 18 * k)], ink, 2 * k)
                c.line([(18 * k, 10 * k), (10 * k, 18 * k)], ink, 2 * k)
        c = supersampled(80, 28, draw)
        c.text_in((26, 0, 50, 28), text, 14, PALETTE['ink_on_dark'], bold=True)
        frames.append(c)
    return strip_of(frames)


def start_banner(text, count):
    frames = []
    for f in range(count):
        c = Canvas(240, 60)
        grow = 0.6 + 0.4 * (f + 1) / count
        w, h = int(220 * grow), int(50 * grow)
        c.rounded(((240 - w) // 2, (60 - h) // 2, w, h), 12, fill=[PALETTE['accent_light'], PALETTE['accent']],
                  outline=PALETTE['accent_dark'])
        c.text_in((0, 0, 240, 60), text, int(26 * grow), rgba(0x7A1F0E), bold=True)
        frames.append(c)
    return strip_of(frames)


def hand_frames():
    frames = []
    for f in range(3):
        c = Canvas(48, 48)
        c.disc(24, 26 - f, 16, rgba(0xF5CBA7))
        for k in range(4):
            c.rounded((11 + 7 * k, 4 + (k % 2) * 2 - f, 6, 18), 3, fill=rgba(0xF0B27A))
        c.rounded((8, 40, 32, 6), 3, fill=rgba(0x000000, 60))
        frames.append(c)
    return strip_of(frames)


def item_icon(kind):
    def draw(c, box, ink):
        x, y, w, h = box
        if kind == 'hint':
            symbols.magnifier(c, box, ink)
        elif kind == 'reset':
            symbols.reload(c, box, ink)
        elif kind == 'bomb':
            c.disc(x + w / 2, y + h / 2 + 1, w / 2 - 1, ink)
            c.rect((x + w / 2 - 1, y - 2, 2, 4), ink)
        elif kind == 'hand':
            c.rounded((x + 2, y + h / 3, w - 4, h * 2 / 3), 3, fill=ink)
            for k in range(3):
                c.rounded((x + 2 + k * (w - 4) / 3, y, (w - 4) / 3 - 1, h / 2), 2, fill=ink)
        elif kind == 'obstacle':
            c.rect((x, y + h / 3, w, h / 3), ink)
            c.rect((x + w / 3, y, w / 3, h), ink)
        else:
            symbols.bolt(c, box, ink)
    return draw


def tool_button(kind):
    def draw(c, box, ink):
        x, y, w, h = box
        if kind == 'min':
            c.rect((x + 1, y + h - 3, w - 2, 2), ink)
        elif kind == 'restore':
            c.rounded((x + 1, y + 1, w - 2, h - 2), 1, fill=None, outline=ink, width=2)
        elif kind == 'close':
            c.line([(x, y), (x + w, y + h)], ink, 2)
            c.line([(x + w, y), (x, y + h)], ink, 2)
        elif kind == 'up':
            symbols.arrow(c, box, 'up', ink)
        elif kind == 'down':
            symbols.arrow(c, box, 'down', ink)
        elif kind == 'help':
            symbols.question(c, box, ink)
        elif kind == 'setup':
            symbols.gear(c, box, ink)
    return draw


def switch_frames():
    frames = []
    for on in (False, True):
        c = Canvas(16, 16)
        c.rounded((0, 0, 15, 15), 3, fill=PALETTE['paper'], outline=PALETTE['panel_edge'])
        if on:
            symbols.check(c, (2, 2, 12, 12), rgba(0x1E7A46))
        frames.append(c)
    return strip_of(frames)


def hit_panel():
    p = panel(260, 120, fill=[PALETTE['paper'], PALETTE['panel']])
    p.text((12, 8), '提示', 13, PALETTE['ink'], bold=True)
    return p


def draw_skin(index):
    faces = strip_of([tile_face(k, TILE_W, TILE_H) for k in range(30)])
    index.texture('ChessFaces', faces)
    index.frames('chess', 'ChessFaces', [(k * TILE_W, 0, TILE_W, TILE_H) for k in range(30)])
    small = strip_of([tile_face(k, SMALL_W, SMALL_H) for k in range(30)])
    index.texture('SmallChessFaces', small)
    index.frames('SmallChessAni', 'SmallChessFaces', [(k * SMALL_W, 0, SMALL_W, SMALL_H) for k in range(30)])
    index.texture('Element', element_sheet())
    index.strip('MainWnd0', main_back(), 1)
    index.texture('GamePanel', game_panel())
    index.frames('GamePanel', 'GamePanel', [(1, 1, 239, 150)])
    pieces = link_pieces()
    for name in ('ANI_LINE_ROW', 'ANI_LINE_COL', 'ANI_BOMB'):
        index.strip(name, pieces[name], 4)
    index.texture('LinkCorner', pieces['LinkCorner'])
    for corner in ('ANI_LINE_LT', 'ANI_LINE_RB', 'ANI_LINE_RT', 'ANI_LINE_LB'):
        index.frames(corner, 'LinkCorner', [(i * 20, 0, 20, 20) for i in range(4)])
    index.strip('number2', digits(), 11)
    chrome = PALETTE['chrome']
    for name, label, w in [('BtnStart', '开始', 80), ('BtnPractis', '练习', 80), ('BtnSendChat', '发送', 50),
                           ('BtnHitOK', '确定', 64), ('BtnHitCancel', '取消', 64), ('dlgbuttonok', '确认', 56),
                           ('dlgbuttoncancel', '取消', 56), ('MoreHelp', '更多', 56)]:
        base = rgba(0xC0392B) if 'Cancel' in name or 'cancel' in name else chrome
        index.strip(name, buttons(w, 26 if w > 56 else 24, base, label, 13), 4)
    for name, kind, w in [('BtnMinimize', 'min', 22), ('BtnRestore', 'restore', 22), ('BtnClose', 'close', 22),
                          ('ScrollBarVBtnUp', 'up', 12), ('ScrollBarVBtnDown', 'down', 12), ('BtnHelp', 'help', 22),
                          ('Btnsetup', 'setup', 22), ('dlgbuttonclose', 'close', 20)]:
        h = 12 if w == 12 else w
        index.strip(name, icon_button(w, h, rgba(0xC0392B) if kind == 'close' else chrome, tool_button(kind)), 4)
    for name, kind in [('BTN_HINT', 'hint'), ('BTN_RESET', 'reset'), ('BTN_BOMB', 'bomb'), ('BTN_HAND', 'hand'),
                       ('BTN_OBSTACLE', 'obstacle'), ('BTN_SPEED', 'speed')]:
        index.strip(name, icon_button(26, 26, PALETTE['accent_dark'], item_icon(kind)), 4)
    index.strip('dlgpushbutton', switch_frames(), 2)
    index.strip('StartAnimation1', start_banner('连连看', 6), 6, sleep=3)
    index.strip('StartAnimation2', start_banner('准备开始', 6), 6, sleep=3)
    index.strip('Hand', hand_frames(), 3)
    index.strip('PlayerState', state_marks(), 4)
    index.strip('HitPanel', hit_panel(), 1)
    index.texture('ResultScore', result_sheet())
    index.frames('ResultScore', 'ResultScore', [(0, 0, 360, 200)])
    index.strip('ResultWinAni', sparkles(PALETTE['accent_light']), 2)
    index.strip('ResultLoseAni', sparkles(PALETTE['panel_edge']), 2)
    index.strip('ScrollBarV', scroll_pieces(True), 13)
    index.strip('ScrollBarH', scroll_pieces(False), 13)
    for name in ('ListHeaderL', 'ListHeaderM', 'ListHeaderR'):
        index.strip(name, header_pieces(), 9)
    for name, tones in [('bottondown', [(880, 0.05)]), ('selectchess', [(1320, 0.04)]),
                        ('linkeffect', [(660, 0.06), (990, 0.08)]), ('Start', [(523, 0.08), (784, 0.1)]),
                        ('ready', [(698, 0.08)]), ('gamestart', [(523, 0.1), (659, 0.1), (784, 0.14)]),
                        ('gameendwin', [(784, 0.1), (988, 0.1), (1175, 0.2)]),
                        ('gameendlose', [(392, 0.15), (330, 0.2)]), ('timenotify', [(1568, 0.03)]),
                        ('useitem', [(740, 0.07)]), ('bombeffect', [(110, 0.2)])]:
        index.sound(name, tones)
    index.sound('MD', [(262, 0.3), (330, 0.3), (392, 0.3), (330, 0.3)], kind='stream')


def practice_maps():
    """Layouts of even masks after the head: name[16], columns, rows, mask[32] (bit i: cell i)."""
    layouts = []

    def mask_of(cells):
        m = bytearray(32)
        for i in cells:
            m[i // 8] |= 1 << (i % 8)
        return bytes(m)

    full = [r * 18 + c for r in range(1, 9) for c in range(1, 17)]
    frame = [r * 18 + c for r in range(10) for c in range(18) if r in (0, 9) or c in (0, 17)]
    cross = [r * 18 + c for r in range(10) for c in range(18) if 7 <= c <= 10 or 3 <= r <= 6]
    stripes = [r * 18 + c for r in range(10) for c in range(18) if c % 2 == 0]
    for name, cells in [('Square', full), ('Frame', frame), ('Cross', cross), ('Stripes', stripes)]:
        assert len(cells) % 2 == 0, name
        layouts.append(name.encode('ascii').ljust(16, b'\0') + bytes([18, 10]) + mask_of(cells))
    # A 24-byte head with the count at offset 4, then the entries.
    head = b'AMAP' + struct.pack('<i', len(layouts)) + bytes(16)
    return head + b''.join(layouts)


def program_resources():
    res = os.path.join(OUT, 'res')
    os.makedirs(res, exist_ok=True)
    picture = Canvas(64, 64)
    picture.rounded((2, 2, 60, 60), 10, fill=[PALETTE['chrome_top'], PALETTE['chrome_bottom']])
    picture.paste(tile_face(14, TILE_W, TILE_H), (13, 11))
    picture.save(os.path.join(res, 'default.png'))
    icon = Image.new('RGBA', (32, 32), (0, 0, 0, 0))
    icon.alpha_composite(picture.image.resize((32, 32), Image.LANCZOS))
    icon.save(os.path.join(res, 'pairlink.ico'), sizes=[(32, 32)])
    for name, colour in [('normal', rgba(0xFFFFFF)), ('target', rgba(0xE74C3C))]:
        cur = Canvas(32, 32)
        cur.polygon([(1, 1), (1, 22), (7, 16), (12, 26), (15, 24), (10, 15), (18, 15)], rgba(0x000000))
        cur.polygon([(3, 5), (3, 18), (7, 14), (12, 23), (13, 22), (8, 13), (14, 13)], colour)
        if name == 'target':
            cur.ellipse((16, 16, 14, 14), fill=None, outline=colour, width=2)
        write_cursor(os.path.join(res, '%s.cur' % name), cur.image)


def write_cursor(path, image):
    """A one-image .cur file (32-bit DIB with its mask), hot spot (1, 1)."""
    w, h = image.size
    pixels = image.convert('RGBA').load()
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = pixels[x, y]
            xor += bytes([b, g, r, a])
    mask = bytes(((w + 31) // 32) * 4 * h)
    header = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    body = header + bytes(xor) + mask
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 2, 1))
        f.write(struct.pack('<BBBBHHII', w, h, 0, 0, 1, 1, len(body), 22))
        f.write(body)


def main():
    index = Index()
    draw_skin(index)
    index.save()
    with open(os.path.join(OUT, 'AllMap.map'), 'wb') as f:
        f.write(practice_maps())
    write_text(os.path.join(OUT, 'Config.ini'), '[CLIENT]\nFullScreen=0\nsound=1\neffect=1\n')
    program_resources()


if __name__ == '__main__':
    main()
