#!/usr/bin/env python3
"""Draws the billiards client's default skin with skinkit into
assets/billiards: the game resources in Game/ (every "Game.*" look, sound
and music stream the table, its controls, dialogs, help window and the game
view ask for, indexed by Game.xml), Res/HelpContent.xml (the help window's
text, GBK), the four cursors in Res/cursor, the loading picture, and the
framework's looks (Framework/, drawn by mahjong_skin.py) with
FrameworkConfig.xml, Layout.ini and ChatView.html.
Run from the repository root with /usr/bin/python3; drawing again gives the
same bytes."""
import math
import os
import shutil
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skinkit import PALETTE, Canvas, button_strip, darker, lighter, panel, rgba  # noqa: E402
from skinkit.canvas import strip_of, supersampled  # noqa: E402
from skinkit.widgets import check_contrast_in  # noqa: E402
from skinkit.icons import write_cursor  # noqa: E402
from skinkit.looks import nine_rects, three_rects  # noqa: E402
import mahjong_skin  # noqa: E402
from mahjong_skin import Skin  # noqa: E402

OUT = os.path.join('assets', 'billiards')
GAME = os.path.join(OUT, 'Game')

CLOTH = rgba(0x1F7A45)
CLOTH_DARK = rgba(0x15573A)
RAIL = PALETTE['wood']
RAIL_DARK = PALETTE['wood_dark']
GOLD = PALETTE['accent']
CREAM = rgba(0xF4F0E6)
INK_LIGHT = rgba(0xFEEAD4)
INK_EDGE = rgba(0x361F01)
# Ball colours by number (9 to 15 repeat 1 to 7 as stripes).
BALL_COLOURS = [CREAM, rgba(0xE8C21A), rgba(0x1F4FC8), rgba(0xD8281E), rgba(0x6A2C8C), rgba(0xF07818),
                rgba(0x1E8C3C), rgba(0x8C1E1E), rgba(0x141414)]
# The six pockets and the playing field in table coordinates (the face lies at x 3).
POCKETS = [(44, 43, 24), (400, 32, 22), (756, 43, 24), (44, 402, 24), (400, 413, 22), (756, 402, 24)]
FIELD = (43, 41, 757, 404)


def ball_colour(n):
    return BALL_COLOURS[n if n <= 8 else n - 8]


# --- the table ---

def table_face():
    c = Canvas(794, 445)
    c.rounded((0, 0, 794, 445), 22, fill=[lighter(RAIL, 0.15), RAIL, RAIL_DARK], outline=darker(RAIL_DARK, 0.3))
    x0, y0, x1, y1 = FIELD[0] - 3, FIELD[1], FIELD[2] - 3, FIELD[3]
    c.rect((x0 - 10, y0 - 10, x1 - x0 + 20, y1 - y0 + 20), darker(CLOTH, 0.25))
    c.rect((x0, y0, x1 - x0, y1 - y0), [lighter(CLOTH, 0.08), CLOTH, CLOTH_DARK])
    # Diamonds on the rails.
    for k in range(1, 8):
        if k == 4:
            continue
        x = x0 + (x1 - x0) * k // 8
        for y in (y0 - 22, y1 + 18):
            c.polygon([(x, y), (x + 3, y + 3), (x, y + 6), (x - 3, y + 3)], CREAM)
    for k in (1, 2, 3):
        y = y0 + (y1 - y0) * k // 4
        for x in (x0 - 22, x1 + 16):
            c.polygon([(x + 3, y - 3), (x + 6, y), (x + 3, y + 3), (x, y)], CREAM)
    # The head string and the foot spot.
    c.rect((227 - 3, y0, 1, y1 - y0), rgba(0xFFFFFF, 60))
    c.disc(573 - 3, 223, 2, rgba(0xFFFFFF, 110))
    for px, py, r in POCKETS:
        c.disc(px - 3, py, r - 4, [rgba(0x050505), rgba(0x1A1A1A)], outline=darker(RAIL_DARK, 0.4), width=2)
    return c


def free_ball_area():
    frames = []
    for glow in (70, 35):
        c = Canvas(794, 445)
        box = (67 - 3, 67, 227 - 67, 377 - 67)
        c.rect(box, rgba(0xFFFFFF, glow // 3))
        x, y, w, h = box
        for k in range(0, w, 8):
            c.rect((x + k, y, 4, 1), rgba(0xFFFFFF, glow + 80))
            c.rect((x + k, y + h - 1, 4, 1), rgba(0xFFFFFF, glow + 80))
        for k in range(0, h, 8):
            c.rect((x, y + k, 1, 4), rgba(0xFFFFFF, glow + 80))
            c.rect((x + w - 1, y + k, 1, 4), rgba(0xFFFFFF, glow + 80))
        c.text_in((x, y + h - 24, w, 20), '自由球', 13, rgba(0xFFFFFF, 160 + glow))
        frames.append(c)
    return frames


def cue_stick():
    def draw(c, f):
        mid = 8 * f
        points = lambda x0, x1, r0, r1: [(x0 * f, mid - r0 * f), (x1 * f, mid - r1 * f),
                                         (x1 * f, mid + r1 * f), (x0 * f, mid + r0 * f)]
        c.polygon(points(0, 150, 6, 5), [rgba(0x3A1A08), rgba(0x5A2A10), rgba(0x2A1005)])
        c.polygon(points(150, 160, 5, 4.8), [GOLD, PALETTE['accent_dark']])
        c.polygon(points(160, 382, 4.8, 3), [rgba(0xE8C890), rgba(0xD8B070), rgba(0xB08850)])
        c.polygon(points(382, 394, 3, 3), [rgba(0xFFFFFF), rgba(0xDADADA)])
        c.polygon(points(394, 400, 3, 2.6), [rgba(0x3B6FD0), rgba(0x1B3F90)])
    return supersampled(400, 16, draw)


def ball_map(n):
    """The sphere's surface: longitude across, latitude down (top pole first)."""
    w, h = 128, 64
    c = Canvas(w, h)
    colour = ball_colour(n)
    if n >= 9:
        c.rect((0, 0, w, h), CREAM)
        c.rect((0, 20, w, 24), colour)
    else:
        c.rect((0, 0, w, h), colour)
    if n == 0:
        c.disc(w // 4, h // 2, 3, rgba(0xD02020))
        c.disc(3 * w // 4, h // 2, 3, rgba(0xD02020))
        return c
    for u in (w // 4, 3 * w // 4):
        c.ellipse((u - 11, h // 2 - 8, 22, 16), CREAM)
        c.text_in((u - 11, h // 2 - 8, 22, 16), str(n), 11, rgba(0x141414), kind='latin', bold=True)
    return c


def disc_frames(sizes, draw):
    frames = []
    for s in sizes:
        c = Canvas(25, 25)
        draw(c, s)
        frames.append(c)
    return frames


def mask(c, s):
    c.ellipse((0, 0, s, s), rgba(0x000000))


def light(c, s):
    r = max(2, s // 6)
    c.disc(s * 0.34, s * 0.3, r, rgba(0xFFFFFF, 170))
    c.disc(s * 0.34, s * 0.3, r + 2, rgba(0xFFFFFF, 50))


def shadow(c, s):
    c.disc(s / 2 + 2, s / 2 + 2, s / 2 - 1, rgba(0x000000, 70))


def marker(ink):
    c = Canvas(25, 25)
    c.ellipse((0, 0, 25, 25), None, outline=ink, width=2)
    return c


def sample_ball(n):
    c = Canvas(18, 18)
    if n == 16:
        c.disc(9, 9, 8, [rgba(0x9AA4B0), rgba(0x5A6270)])
        c.text_in((0, 0, 18, 18), '?', 12, rgba(0xFFFFFF), kind='latin', bold=True)
        return c
    colour = ball_colour(n)
    if n >= 9:
        c.disc(9, 9, 8, CREAM)
        c.rect((1, 5, 16, 8), colour)
        c.ellipse((0, 0, 18, 18), None, outline=darker(CREAM, 0.35))
    else:
        c.disc(9, 9, 8, [lighter(colour, 0.25), colour, darker(colour, 0.25)])
    c.disc(9, 9, 4, CREAM)
    c.text_in((0, 0, 18, 18), str(n), 7, rgba(0x141414), kind='latin', bold=True)
    c.disc(6, 5, 1.5, rgba(0xFFFFFF, 150))
    return c


# --- the shot controls ---

def power_back():
    c = Canvas(120, 46)
    c.rounded((0, 0, 120, 46), 6, fill=[rgba(0x2A2F38, 230), rgba(0x14181E, 230)], outline=GOLD)
    c.rounded((9, 6, 102, 16), 3, fill=rgba(0x0A0C10), outline=darker(GOLD, 0.3))
    for k in range(0, 101, 25):
        c.rect((10 + k, 23, 1, 3), rgba(0xFFFFFF, 140))
    return c


def power_bar():
    c = Canvas(120, 46)
    c.rect((10, 7, 100, 14), [rgba(0xFFE08A), rgba(0xE9822D), rgba(0xC0392B)])
    c.gloss((10, 7, 100, 14), 2, 80)
    return c


def progress_bar():
    back = Canvas(96, 16)
    back.rounded((0, 0, 96, 16), 4, fill=[rgba(0x1E2228, 230), rgba(0x0E1014, 230)], outline=GOLD)
    bar = Canvas(96, 16)
    bar.rounded((1, 2, 92, 12), 3, fill=[rgba(0xFFE08A), rgba(0xE9822D)])
    return [back, bar]


def angle_back():
    # 62 wide: the power bar stands 63 pixels to the right of the selector.
    def draw(c, f):
        c.rounded((0, 0, 62 * f, 62 * f), 6 * f, fill=[rgba(0x2A2F38, 230), rgba(0x14181E, 230)], outline=GOLD,
                  width=f)
        px, py = 10 * f, 52 * f
        for a in range(0, 71, 10):
            t = math.radians(a)
            r0, r1 = (40 if a % 30 == 0 else 43) * f, 47 * f
            c.line([(px + r0 * math.cos(t), py - r0 * math.sin(t)), (px + r1 * math.cos(t), py - r1 * math.sin(t))],
                   rgba(0xFFFFFF, 150), width=f)
        c.disc(px, py, 3 * f, GOLD)
    return supersampled(62, 62, draw)


def angle_fan():
    def draw(c, f):
        px, py = 10 * f, 52 * f
        points = [(px, py)] + [(px + 38 * f * math.cos(math.radians(a)), py - 38 * f * math.sin(math.radians(a)))
                               for a in range(0, 71, 2)]
        c.polygon(points, [rgba(0xFFE08A, 210), rgba(0xE9822D, 210)])
    return supersampled(62, 62, draw)


def hit_point_back():
    def draw(c, f):
        c.disc(29.5 * f, 29.5 * f, 29 * f, [rgba(0xFFFFFF), rgba(0xE4E0D6), rgba(0xBDB8AC)],
               outline=rgba(0x6A6458), width=f)
        c.rect((29 * f, 6 * f, f, 47 * f), rgba(0x000000, 60))
        c.rect((6 * f, 29 * f, 47 * f, f), rgba(0x000000, 60))
    return supersampled(59, 59, draw)


def hit_point():
    c = Canvas(7, 7)
    c.disc(3.5, 3.5, 3.3, [rgba(0xFF5040), rgba(0xB01810)])
    return c


# --- the clock ---

def digit_frames(w, h, size, ink, edge):
    frames = []
    for n in range(10):
        c = Canvas(w, h)
        c.text_in((0, 0, w, h), str(n), size, ink, kind='latin', bold=True, outline=edge)
        frames.append(c)
    return frames


def clock_back():
    c = Canvas(62, 44)
    c.rounded((0, 0, 62, 44), 8, fill=[rgba(0x2E6FB8), rgba(0x143C70)], outline=PALETTE['chrome_edge'])
    c.gloss((1, 1, 60, 42), 7, 60)
    c.rounded((6, 11, 28, 22), 3, fill=rgba(0x0A1A30, 200))
    return c


def clock_spin():
    frames = []
    for k in range(8):
        c = Canvas(62, 44)
        c.disc(47, 22, 9, rgba(0xFFFFFF, 40), outline=rgba(0xFFFFFF, 200), width=1.5)
        t = 2 * math.pi * k / 8
        c.line([(47, 22), (47 + 7 * math.sin(t), 22 - 7 * math.cos(t))], GOLD, width=2)
        frames.append(c)
    return frames


# --- dialogs and notices ---

def dialog_back(w, h, title=None):
    c = panel(w, h, radius=10, fill=[rgba(0x5A3418, 245), rgba(0x3A210E, 245)], edge=GOLD)
    c.rounded((8, 36, w - 16, h - 44), 6, fill=rgba(0x000000, 50))
    if title:
        c.text_in((0, 6, w, 24), title, 15, INK_LIGHT, bold=True, shadow=INK_EDGE)
    return c


def title_word(text):
    c = Canvas(60, 22)
    c.text_in((0, 0, 60, 22), text, 15, GOLD, bold=True, shadow=INK_EDGE)
    return c


def check_box():
    frames = []
    for checked in (False, True):
        c = Canvas(16, 16)
        c.rounded((1, 1, 14, 14), 3, fill=[rgba(0xFFFFFF), rgba(0xDAD4C8)], outline=darker(GOLD, 0.35))
        if checked:
            c.line([(4, 8), (7, 11), (12, 4)], rgba(0x1E8C3C), width=2)
        frames.append(c)
    return strip_of(frames)


def close_glyph_strip(size):
    frames = []
    for state, base in (('normal', rgba(0x8E1F18)), ('hover', rgba(0xD23A2F)), ('pressed', rgba(0x6A140F)),
                        ('disabled', rgba(0x6A6A6A))):
        c = Canvas(size, size)
        c.rounded((0, 0, size, size), 4, fill=[lighter(base, 0.2), base], outline=darker(base, 0.4))
        m = size // 4
        c.line([(m, m), (size - m, size - m)], rgba(0xFFFFFF), width=2)
        c.line([(size - m, m), (m, size - m)], rgba(0xFFFFFF), width=2)
        frames.append(c)
    return strip_of(frames)


def settlement_back():
    c = dialog_back(560, 280, '本局结算')
    for y, label in ((131, '连击数'), (162, '连击差'), (193, '胜负分'), (224, '总积分')):
        for x in (40, 341):
            c.text((x, y + 1), label, 13, INK_LIGHT, shadow=INK_EDGE)
    c.rect((280, 50, 1, 200), rgba(0xFFFFFF, 60))
    return c


def result_types():
    frames = []
    for text, base in (('胜利', rgba(0xD23A2F)), ('失败', rgba(0x5A6270)), ('平局', rgba(0x1F5597))):
        c = Canvas(90, 40)
        c.rounded((2, 4, 86, 32), 8, fill=[lighter(base, 0.2), darker(base, 0.15)], outline=GOLD)
        c.text_in((2, 4, 86, 32), text, 18, rgba(0xFFFFFF), bold=True, shadow=darker(base, 0.5))
        frames.append(c)
    return frames


def nine_piece_back(w, h, fill, edge, radius=8):
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), radius, fill=fill, outline=edge)
    return c


PROMPTS = ['请摆放母球', '请瞄准击球', '对方正在击球', '犯规，对方获得自由球', '您获得自由球', '开球',
           '击球超时', '黑八进袋', '本局结束', '轮到']


def prompt_words():
    frames = []
    for text in PROMPTS:
        c = Canvas(200, 24)
        c.text_in((0, 0, 200, 24), text, 15, INK_LIGHT, bold=True, shadow=INK_EDGE)
        frames.append(c)
    return frames


def warn_sign():
    c = Canvas(30, 30)
    c.polygon([(15, 2), (28, 27), (2, 27)], [rgba(0xFFE08A), GOLD])
    c.text_in((0, 8, 30, 20), '!', 15, rgba(0x3A210E), kind='latin', bold=True)
    return c


def sample_sign(stripes):
    c = Canvas(30, 30)
    c.paste(sample_ball(11 if stripes else 3).image.resize((30, 30)), (0, 0))
    return c


def scroll_bar():
    frames = []
    for part in ('up', 'thumb', 'down'):
        for k, base in enumerate((rgba(0x8A5A32), rgba(0xB9834F), rgba(0x5A3819), rgba(0x6A6A6A))):
            c = Canvas(12, 12)
            c.rounded((0, 0, 12, 12), 3, fill=[lighter(base, 0.2), base], outline=darker(base, 0.4))
            if part == 'up':
                c.polygon([(6, 3), (9.5, 8), (2.5, 8)], INK_LIGHT)
            elif part == 'down':
                c.polygon([(2.5, 4), (9.5, 4), (6, 9)], INK_LIGHT)
            else:
                c.rect((3, 5, 6, 1), INK_LIGHT)
                c.rect((3, 7, 6, 1), INK_LIGHT)
            frames.append(c)
    track = Canvas(12, 12)
    track.rect((4, 0, 4, 12), rgba(0x000000, 90))
    frames.append(track)
    return frames


# --- sounds ---

SOUNDS = [('snd_CollideEdge', 180, 70), ('snd_DownPocket', 140, 160), ('snd_CollideBall', 1200, 40),
          ('snd_StickHitBall', 600, 50), ('snd_Warn', 880, 120)] + \
         [('snd_r%d' % n, 400 + 60 * n, 140) for n in range(6)] + \
         [('snd_Combo%d' % n, 500 + 90 * n, 180) for n in range(1, 8)]


# --- the game view ---

def banner_frames(text, base, count=6):
    """A word that grows in and settles: the start, win and lose animations."""
    frames = []
    for k in range(count):
        scale = 0.6 + 0.4 * min(1.0, (k + 1) / (count - 1))
        c = Canvas(220, 90)
        w, h = int(200 * scale), int(70 * scale)
        box = ((220 - w) // 2, (90 - h) // 2, w, h)
        c.shadow(box, 14, blur=3, offset=(0, 2))
        c.rounded(box, 14, fill=[lighter(base, 0.25), base, darker(base, 0.25)], outline=GOLD, width=2)
        c.text_in(box, text, int(34 * scale), rgba(0xFFFFFF), bold=True, shadow=darker(base, 0.55))
        frames.append(c)
    return frames


def ready_sign():
    c = Canvas(30, 18)
    c.rounded((0, 0, 30, 18), 5, fill=[rgba(0x4FC06A), rgba(0x1E7A36)], outline=rgba(0xFFFFFF, 200))
    c.text_in((0, 0, 30, 18), '准备', 11, rgba(0xFFFFFF), bold=True, shadow=rgba(0x0E3A1A))
    return c


def combo_back():
    """Seven frames: the burst grows, the count shows from frame 4 on."""
    frames = []
    for k in range(7):
        c = Canvas(160, 150)
        r = 30 + 8 * min(k, 5)
        for a in range(0, 360, 30):
            t = math.radians(a + 6 * k)
            c.polygon([(80, 75), (80 + r * 1.5 * math.cos(t - 0.12), 75 + r * 1.5 * math.sin(t - 0.12)),
                       (80 + r * 1.5 * math.cos(t + 0.12), 75 + r * 1.5 * math.sin(t + 0.12))], rgba(0xFFE08A, 120))
        c.disc(80, 75, r, [rgba(0xF2B33D), rgba(0xC0392B)], outline=GOLD)
        c.text_in((0, 112, 160, 30), '连击', 18, rgba(0xFFFFFF), bold=True, shadow=INK_EDGE)
        frames.append(c)
    return frames


def glyph_strip(w, h, draw):
    """Four frames of a small round-cornered button with a drawn glyph."""
    c = Canvas(4 * w, h)
    for i, state in enumerate(('normal', 'hover', 'pressed', 'disabled')):
        box = (i * w, 0, w, h)
        base = {'normal': rgba(0x3A4452), 'hover': rgba(0x52617A), 'pressed': rgba(0x242B35),
                'disabled': rgba(0x3A3F46)}[state]
        c.rounded(box, 3, fill=[lighter(base, 0.2), base], outline=GOLD if state != 'disabled' else rgba(0x6A6A6A))
        ink = rgba(0xFFFFFF) if state != 'disabled' else rgba(0x8A8A8A)
        draw(c, box, ink)
    return c


def replay_glyph(kind):
    def draw(c, box, ink):
        x, y, w, h = box
        cx, cy = x + w / 2.0, y + h / 2.0
        if kind == 'Play':
            c.polygon([(cx - 3, cy - 4), (cx - 3, cy + 4), (cx + 4, cy)], ink)
        elif kind == 'Pause':
            c.rect((int(cx) - 3, int(cy) - 4, 2, 8), ink)
            c.rect((int(cx) + 1, int(cy) - 4, 2, 8), ink)
        elif kind in ('Pre', 'First'):
            c.polygon([(cx + 3, cy - 4), (cx + 3, cy + 4), (cx - 3, cy)], ink)
            if kind == 'First':
                c.rect((int(cx) - 5, int(cy) - 4, 2, 8), ink)
        elif kind in ('Next', 'Last'):
            c.polygon([(cx - 3, cy - 4), (cx - 3, cy + 4), (cx + 3, cy)], ink)
            if kind == 'Last':
                c.rect((int(cx) + 3, int(cy) - 4, 2, 8), ink)
        else:
            c.line([(cx - 3, cy - 3), (cx + 3, cy + 3)], ink, 2)
            c.line([(cx - 3, cy + 3), (cx + 3, cy - 3)], ink, 2)
    return draw


def replay_panel_back():
    c = Canvas(244, 53)
    c.rounded((0, 0, 244, 53), 7, fill=[rgba(0x2A2F38, 235), rgba(0x14181E, 235)], outline=GOLD)
    return c


def replay_progress():
    back = Canvas(195, 10)
    back.rounded((0, 0, 195, 10), 4, fill=rgba(0x0A0C10), outline=darker(GOLD, 0.3))
    bar = Canvas(195, 10)
    bar.rounded((2, 2, 191, 6), 3, fill=[rgba(0xFFE08A), rgba(0xE9822D)])
    return [back, bar]


def record_panel_back():
    c = Canvas(230, 19)
    c.rounded((0, 0, 230, 19), 5, fill=[rgba(0x3A210E, 230), rgba(0x1E1007, 230)], outline=GOLD)
    c.disc(150, 9.5, 3.5, rgba(0xE8281E))
    return c


def music_stream(skin, name, notes, ms):
    """A short tune of soft notes, indexed as a music stream."""
    rate = 8000
    count = rate * ms // 1000
    data = bytearray()
    for freq in notes:
        for i in range(count):
            env = math.sin(math.pi * i / count)
            data.append(int(128 + 40 * env * math.sin(2 * math.pi * freq * i / rate)))
    head = b'RIFF' + struct.pack('<I', 36 + len(data)) + b'WAVEfmt ' + struct.pack(
        '<IHHIIHH', 16, 1, 1, rate, rate, 1, 8) + b'data' + struct.pack('<I', len(data))
    with open(os.path.join(skin.folder, 'snd', name + '.wav'), 'wb') as f:
        f.write(head + bytes(data))
    skin.lines.append('  <stream filename="snd/%s.wav" resname="%s"/>' % (name, name))


MUSIC = [('snd_Bgm1', [262, 330, 392, 330]), ('snd_Bgm2', [294, 370, 440, 370]), ('snd_Bgm3', [247, 311, 370, 311])]
CUES = [('snd_Win', 660, 400), ('snd_Lose', 220, 400)]


def write_view_looks(skin):
    for name, label, base in (('BtnStart', '开始', PALETTE['green_dark']), ('BtnPractice', '练习', PALETTE['chrome']),
                              ('BtnRePractice', '练习重开', PALETTE['chrome']),
                              ('BtnRecord', '录像', PALETTE['red_dark']), ('BtnPlay', '播放', PALETTE['chrome'])):
        skin.strip(name, button_strip(76, 32, base, label, size=14), 4)
    skin.frames('Ani_Start', banner_frames('开始', rgba(0x1F7A45)), delay=80)
    skin.frames('Ani_Win', banner_frames('胜利', rgba(0xD23A2F)), delay=80)
    skin.frames('Ani_Lose', banner_frames('失败', rgba(0x5A6270)), delay=80)
    skin.picture('ReadySign', ready_sign())
    skin.frames('Combo_Back', combo_back(), delay=90)
    skin.picture('RecConPad_Back', replay_panel_back())
    skin.frames('RecConPad_ProgressBar', replay_progress())
    for kind in ('Play', 'Pause', 'Pre', 'Next', 'First', 'Last', 'Exit'):
        skin.strip('RecConPad_Btn' + kind, glyph_strip(18, 16, replay_glyph(kind)), 4)
    skin.picture('RecPad_Back', record_panel_back())
    skin.strip('RecPad_BtnSave', button_strip(34, 17, PALETTE['green_dark'], '保存', size=11), 4)
    skin.strip('RecPad_BtnStop', button_strip(34, 17, PALETTE['red_dark'], '停止', size=11), 4)
    for name, notes in MUSIC:
        music_stream(skin, name, notes, 350)
    for name, freq, ms in CUES:
        skin.sound(name, freq, ms)


def write_game():
    skin = Skin(GAME, 'Game')
    skin.picture('Table_Face', table_face())
    skin.frames('FreeBallArea', free_ball_area(), delay=400, trim=True)
    skin.picture('CueStick', cue_stick())
    skin.frames('Balls', [ball_map(n) for n in range(16)])
    skin.frames('Ball_AlphaMask', disc_frames([25], mask))
    skin.frames('Ball_Light', disc_frames([25], light))
    skin.frames('Ball_Shadow', disc_frames([25], shadow))
    sinking = [25, 23, 21, 19]
    skin.frames('BallLanding_Mask', disc_frames(sinking, mask))
    skin.frames('BallLanding_Light', disc_frames(sinking, light))
    skin.frames('BallLanding_Shadow', disc_frames(sinking, shadow))
    skin.picture('SolidMark', marker(GOLD))
    skin.picture('StripeMark', marker(rgba(0x40C0FF)))
    skin.frames('SC_HitPower_ProgressBar', progress_bar())
    skin.picture('HitPower_Back', power_back())
    skin.picture('HitPower_Power', power_bar())
    skin.picture('HitAngle_Back', angle_back())
    skin.picture('HitAngle_Angle', angle_fan())
    skin.picture('HitPoint_Back', hit_point_back())
    skin.picture('HitPoint_Point', hit_point())
    skin.frames('SampleBalls', [sample_ball(n) for n in list(range(1, 16)) + [16]])
    skin.picture('Clock_Back', clock_back())
    skin.frames('Clock_Ani', clock_spin(), delay=120)
    skin.frames('Clock_Num', digit_frames(12, 18, 16, rgba(0xFFFFFF), rgba(0x0A1A30)))
    skin.picture('ProtectMask', Canvas(200, 200, rgba(0x000000)))
    skin.picture('Dlg_Common_Back', dialog_back(276, 160))
    skin.picture('Dlg_Txt_Hint', title_word('提示'))
    skin.picture('Dlg_Txt_Setup', title_word('设置'))
    skin.strip('BtnOK', button_strip(64, 26, PALETTE['green_dark'], '确定', size=13), 4)
    skin.strip('BtnCancel', button_strip(64, 26, PALETTE['red_dark'], '取消', size=13), 4)
    # Framework.Dat has a pics/BtnClose.png of its own (packs share one file
    # name space): this one's files are named apart.
    skin.strip('BtnClose', button_strip(64, 26, PALETTE['chrome'], '关闭', size=13), 4, file='Dlg_BtnClose')
    skin.strip('BtnClose_Small', close_glyph_strip(20), 4)
    skin.strip('BtnPushButton', check_box(), 2)
    active = Canvas(130, 22)
    active.rounded((0, 0, 130, 22), 5, fill=[rgba(0xFFE08A), GOLD], outline=PALETTE['accent_dark'])
    skin.picture('ActivePlayerBack', active)
    skin.picture('Dlg_GameEnd_Back', settlement_back())
    skin.frames('Dlg_GameEnd_Type', result_types())
    back = nine_piece_back(48, 48, [rgba(0x3A210E, 220), rgba(0x1E1007, 220)], GOLD)
    skin.picture('SystemTextBack', back, nine_rects(0, 0, 48, 48, (12, 12, 12, 12)))
    skin.frames('SystemTextWords', prompt_words())
    warn = nine_piece_back(48, 48, [rgba(0x5A3418, 235), rgba(0x3A210E, 235)], rgba(0xFFE08A))
    skin.picture('SystemWarn_Back', warn, nine_rects(0, 0, 48, 48, (12, 12, 12, 12)))
    skin.picture('SystemWarn_Sign', warn_sign())
    skin.picture('SolidSampleBall', sample_sign(False))
    skin.picture('StripeSampleBall', sample_sign(True))
    for name, w, h, size in (('Combo_Num_S', 20, 30, 24), ('Combo_Num_M', 30, 40, 34), ('Combo_Num_L', 40, 50, 44)):
        skin.frames(name, digit_frames(w, h, size, rgba(0xFFE08A), rgba(0x8E1F18)))
    skin.picture('Dlg_Help_Back', dialog_back(480, 380, '游戏帮助'))
    track = Canvas(14, 30)
    track.rounded((0, 0, 14, 30), 5, fill=rgba(0x000000, 80), outline=rgba(0x000000, 140))
    skin.picture('Dlg_Help_ScrollBarVBack', track, three_rects(0, 0, 14, 30, 6, 6, vertical=True))
    skin.frames('Dlg_Help_ScrollBarV', scroll_bar())
    for name, freq, ms in SOUNDS:
        skin.sound(name, freq, ms)
    write_view_looks(skin)
    skin.write_index('Game.xml')


HELP = [
    ('游戏目标', '击球者先打进本方的七颗球（单色球或条纹球），再打进黑八即获胜。'),
    ('开球', '开球时母球可放在开球线后的任意位置。开球后首颗入袋的球决定双方的球组。'),
    ('瞄准与击球', '移动鼠标瞄准，按下左键击球。右侧的力量条与鼠标滚轮调整力度，击球点与仰角改变母球的旋转。'),
    ('自由球', '对方犯规后可在开球区内用鼠标摆放母球，点击左键放下。'),
    ('犯规', '母球入袋、未先击中本方球、或击球后无球碰边，均为犯规。'),
    ('操作提示', '按住鼠标右键可查看本方还需打进的球。'),
]


def write_help():
    lines = ['<?xml version="1.0" encoding="GBK"?>', '<HelpContent>',
             '  <CaptionTextAtt LeftMargin="4" TopMargin="4" RightMargin="8" LineSpacing="10" Font="宋体" Size="14"/>',
             '  <DefaultCaptionTextAtt NormalColor="0xFFFEEAD4" HoverColor="0xFFFFE08A" FocusColor="0xFFF2B33D"'
             ' StartOffsetX="0"/>',
             '  <ContentTextAtt LeftMargin="6" TopMargin="4" RightMargin="10" LineSpacing="6" Font="宋体" Size="12"/>',
             '  <DefaultContentTextAtt Color="0xFFFEEAD4"/>']
    for caption, text in HELP:
        lines.append('  <Caption Text="%s"><Content Text="%s"/></Caption>' % (caption, text))
    lines.append('</HelpContent>')
    os.makedirs(os.path.join(OUT, 'Res'), exist_ok=True)
    with open(os.path.join(OUT, 'Res', 'HelpContent.xml'), 'wb') as f:
        f.write(('\r\n'.join(lines) + '\r\n').encode('gbk'))


FRAMEWORK_CONFIG = '''<?xml version="1.0" encoding="GBK"?>
<Framework>
  <GUI Type="CfgFramework" ID="0">
    <GUI Type="CfgTitleBar" ID="500" Caption="标题栏" Keyword="KW_TITLE_BAR" Offset="0,0" EndHorAlign="RIGHT" EndVerAlign="TOP" EndOffset="0,24">
      <GUI Type="Gui" ID="509" Caption="标题栏背景" Res="FW.TitleBack" Filling="TRUE" Capture="FALSE" Offset="0,0" EndHorAlign="RIGHT" EndVerAlign="TOP" EndOffset="0,24"/>
      <GUI Type="TextCtrl" ID="510" Caption="标题" Text="16球" Color="0xFFFFFFFF" Capture="FALSE" Offset="10,5" Size="60,16"/>
      <GUI Type="StyleCtrl" ID="2" Caption="游戏信息背景" Keyword="GameInfo_Back" Res="BilliardsFW.GameInfoBack" Capture="FALSE" Offset="80,3" Size="200,18"/>
      <GUI Type="TextCtrl" ID="3" Caption="游戏信息" Keyword="Txt_GameInfo" Color="0xFFFFE08A" Capture="FALSE" Offset="90,5" Size="180,16"/>
      <GUI Type="Button" ID="511" Caption="精彩" Keyword="TitleBarBtnLastStep" Res="BilliardsFW.BtnLastStep" HorAlign="RIGHT" Offset="-248,2" Size="34,20"/>
      <GUI Type="Button" ID="508" Caption="充值" Keyword="TitleBarBtnPay" Res="FW.BtnPay" HorAlign="RIGHT" Offset="-212,2" Size="34,20"/>
      <GUI Type="Button" ID="507" Caption="商城" Keyword="TitleBarBtnShop" Res="FW.BtnShop" HorAlign="RIGHT" Offset="-176,2" Size="34,20"/>
      <GUI Type="Button" ID="506" Caption="帮助" Keyword="TitleBarBtnHelp" Res="FW.BtnHelp" HorAlign="RIGHT" Offset="-140,2" Size="34,20"/>
      <GUI Type="Button" ID="505" Caption="设置" Keyword="TitleBarBtnSetup" Res="FW.BtnSetup" HorAlign="RIGHT" Offset="-104,2" Size="34,20"/>
      <GUI Type="Button" ID="504" Caption="最小化" Keyword="KW_TITLE_BAR_BTN_MINIMIZE" Res="FW.BtnMin" HorAlign="RIGHT" Offset="-72,2" Size="22,20"/>
      <GUI Type="Button" ID="501" Caption="最大化" Keyword="KW_TITLE_BAR_BTN_MAXIMIZE" Res="FW.BtnMax" HorAlign="RIGHT" Offset="-48,2" Size="22,20"/>
      <GUI Type="Button" ID="503" Caption="还原" Keyword="KW_TITLE_BAR_BTN_RESTORE" Res="FW.BtnMax" HorAlign="RIGHT" Offset="-48,2" Size="22,20" Render="FALSE"/>
      <GUI Type="Button" ID="502" Caption="关闭" Keyword="KW_TITLE_BAR_BTN_CLOSE" Res="FW.BtnClose" HorAlign="RIGHT" Offset="-24,2" Size="22,20"/>
    </GUI>
    <GUI Type="Gui" ID="531" Caption="桌面" Res="Table.Felt" Filling="TRUE" Capture="FALSE" Offset="0,24" EndHorAlign="RIGHT" EndVerAlign="BOTTOM" EndOffset="0,0"/>
    <GUI Type="GameArea" ID="9" Caption="游戏区" Offset="0,24" EndHorAlign="RIGHT" EndVerAlign="BOTTOM" EndOffset="0,0"/>
    <GUI Type="Gui" ID="532" Caption="聊天栏背景" Res="FW.SideBack" Filling="TRUE" Capture="FALSE" VerAlign="BOTTOM" Offset="2,-128" Size="352,126"/>
    <GUI Type="Button" ID="201" Caption="聊天" Keyword="KW_CHAT_PANEL_BTN_ChatPanel" Res="BilliardsFW.BtnChat" VerAlign="BOTTOM" Offset="4,-126" Size="34,20" Enabled="否"/>
    <GUI Type="Button" ID="202" Caption="玩家" Keyword="KW_CHAT_PANEL_BTN_UserList" Res="BilliardsFW.BtnPlayers" VerAlign="BOTTOM" Offset="40,-126" Size="34,20"/>
    <GUI Type="TextCtrl" ID="100" Caption="裁判信息" Keyword="PlayJudgeInfo" Text="播放裁判信息" Color="0xFFFFFFFF" Capture="FALSE" VerAlign="BOTTOM" Offset="220,-123" Size="90,16"/>
    <GUI Type="Button" ID="102" Caption="不播放" Keyword="KW_CHAT_PANEL_BTN_StopJudgeInfo" Res="BilliardsFW.BtnJudgeOff" VerAlign="BOTTOM" Offset="316,-126" Size="34,20"/>
    <GUI Type="Button" ID="101" Caption="播放" Keyword="KW_CHAT_PANEL_BTN_PlayJudgeInfo" Res="BilliardsFW.BtnJudgeOn" VerAlign="BOTTOM" Offset="316,-126" Size="34,20" Render="FALSE"/>
    <GUI Type="CfgGui" ID="3" Caption="聊天面板" Keyword="ChatPanel" VerAlign="BOTTOM" Offset="4,-104" Size="348,100">
      <GUI Type="RichView" ID="541" Caption="聊天" Keyword="KW_CHAT_PANEL_RICH_VIEW" Offset="0,0" Size="348,76"/>
      <GUI Type="EditCtrl" ID="542" Caption="聊天输入" Keyword="KW_CHAT_PANEL_EDIT_CTRL" ChatColor="0xFF000000" Offset="0,79" Size="300,20"/>
      <GUI Type="Button" ID="543" Caption="发送" Keyword="KW_CHAT_PANEL_BTN_SEND" Res="FW.BtnSend" Offset="304,79" Size="42,20"/>
    </GUI>
    <GUI Type="CfgGui" ID="1" Caption="玩家面板" Keyword="UserListPanel" VerAlign="BOTTOM" Offset="4,-104" Size="348,100" Render="FALSE">
      <GUI Type="UserList" ID="520" Caption="玩家列表" Keyword="KW_USER_LIST" Offset="0,0" Size="348,100">
        <Header ResLeft="FW.Head" ResMiddle="FW.Head" ResRight="FW.Head" TextColor="0xFFFFFFFF"/>
        <ScrollBar ResHor="FW.BarHor" ResVer="FW.BarVer" AutoHideHor="1" AutoHideVer="1"/>
        <Item Color="0xFFFFFFFF" SelectColor="0xFFFFFF00" SelectBkColor="0xFF305080"/>
      </GUI>
    </GUI>
  </GUI>
</Framework>
'''

CURSORS = ('normal', 'hand', 'handerr', 'aim')


def cursor_file(name, hot, draw):
    write_cursor(os.path.join(OUT, 'Res', 'cursor', name + '.cur'), hot, draw)


def write_cursors():
    ink, edge = rgba(0xFFFFFF), rgba(0x141414)
    arrow_points = [(2, 2), (2, 24), (8, 18), (13, 28), (17, 26), (12, 17), (20, 17)]

    def arrow(c, f):
        pts = [(x * f, y * f) for x, y in arrow_points]
        c.polygon(pts, ink)
        c.line(pts + [pts[0]], edge, f)

    def hand(c, f, bad=False):
        c.disc(16 * f, 16 * f, 10 * f, [lighter(CREAM, 0.2), CREAM], outline=edge, width=f)
        for k in (-1, 1):
            c.line([(16 * f, (16 + 13 * k) * f), (16 * f, (16 + 9 * k) * f)], edge, 2 * f)
            c.line([((16 + 13 * k) * f, 16 * f), ((16 + 9 * k) * f, 16 * f)], edge, 2 * f)
        if bad:
            c.line([(9 * f, 9 * f), (23 * f, 23 * f)], rgba(0xD8281E), 3 * f)

    def aim(c, f):
        c.ellipse((6 * f, 6 * f, 26 * f, 26 * f), outline=ink, width=2 * f)
        c.ellipse((6 * f, 6 * f, 26 * f, 26 * f), outline=edge, width=f)
        for a, b in (((16, 2), (16, 12)), ((16, 20), (16, 30)), ((2, 16), (12, 16)), ((20, 16), (30, 16))):
            c.line([(a[0] * f, a[1] * f), (b[0] * f, b[1] * f)], edge, 2 * f)
    cursor_file('normal', (2, 2), arrow)
    cursor_file('hand', (16, 16), hand)
    cursor_file('handerr', (16, 16), lambda c, f: hand(c, f, True))
    cursor_file('aim', (16, 16), aim)


def write_frame_files():
    """The framework's looks and the program folder's loose files."""
    mahjong_skin.write_framework(os.path.join(OUT, 'Framework'))
    table = Skin(os.path.join(OUT, 'Framework'), 'Table')
    felt = Canvas(64, 64)
    felt.paste(mahjong_skin.felt_tile(64), (0, 0))
    table.picture('Felt', felt)
    # The client's own buttons of the title bar and the chat panel.
    own = Skin(os.path.join(OUT, 'Framework'), 'BilliardsFW')
    # The chat panel's tabs: the chosen one is disabled, so their last frame
    # is the chosen tab's look (gold, its label as readable as the others').
    for name, label in (('BtnLastStep', '精彩'), ('BtnChat', '聊天'), ('BtnPlayers', '玩家'), ('BtnJudgeOn', '开启'),
                        ('BtnJudgeOff', '关闭')):
        if name not in ('BtnChat', 'BtnPlayers'):
            own.strip(name, button_strip(34, 20, PALETTE['chrome'], label, size=12), 4)
            continue
        strip = Canvas(34 * 4, 20)
        strip.paste(button_strip(34, 20, PALETTE['chrome'], label, states=('normal', 'hover', 'pressed'), size=12), (0, 0))
        strip.paste(button_strip(34, 20, PALETTE['accent_dark'], label, states=('normal',), size=12), (34 * 3, 0))
        own.strip(name, strip, 4)
    # The game information's back in the title bar: a recessed band whose
    # middle stretches to the text, the gold text readable on it.
    info = panel(24, 18, radius=8, fill=[PALETTE['chrome_edge'], PALETTE['chrome_bottom']],
                 edge=PALETTE['chrome_light'], shadow=False)
    check_contrast_in(info, (8, 2, 8, 14), PALETTE['accent_light'], what='the game information')
    own.picture('GameInfoBack', info, three_rects(0, 0, 24, 18, 9, 9))
    with open(os.path.join(OUT, 'Framework', 'Framework.xml'), 'a') as f:
        for group in (table, own):
            f.write('<resources name="%s">\n' % group.group + '\n'.join(group.lines) + '\n</resources>\n')
    with open(os.path.join(OUT, 'FrameworkConfig.xml'), 'w', encoding='gbk') as f:
        f.write(FRAMEWORK_CONFIG)
    with open(os.path.join(OUT, 'Layout.ini'), 'w', newline='\r\n') as f:
        f.write(mahjong_skin.LAYOUT_INI)
    with open(os.path.join(OUT, 'ChatView.html'), 'w') as f:
        f.write(mahjong_skin.chat_view())
    mahjong_skin.loading_bitmap(os.path.join(OUT, 'Res', 'Loading.bmp'), '16球')


def main():
    for sub in ('Game', 'Framework', 'Res'):
        if os.path.isdir(os.path.join(OUT, sub)):
            shutil.rmtree(os.path.join(OUT, sub))
    write_game()
    write_help()
    write_cursors()
    write_frame_files()


if __name__ == '__main__':
    main()
