#!/usr/bin/env python3
"""The doudizhu table's own looks, drawn with the shared skin kit:
- cardface.png: "game.cardface", 55 frames of 71 x 96 side by side (0 the
  back, 1 to 52 diamonds, clubs, hearts, spades from 2 to A, 53 the small
  joker, 54 the big one);
- clocknumber.png, gamenumber.png: ten digits each ("game.clocknumber"
  22 x 30 on the clock's face, "game.gamenumber" 12 x 16 beside a name box);
- antenumber.png: "game.antenumber", the bid 0 to 3 (frames of 40 x 40);
- gameimage.png: "game.GameImage", 544 x 400 with the name box at
  (409, 129, 133, 24) and the clock's face at (423, 282, 118, 118);
- buttons.png: the table's thirteen buttons, four frames of 80 x 32 each
  (normal, hover, pressed, disabled), one row a button in the order of
  BUTTONS below;
- mainwnd.png: "frame.MainWnd", 480 x 540, the frame's title bar, borders
  and panel pieces at the rectangles the frame cuts;
- framebuttons.png, dialog.png, gamepanel.png, gamepanel2.png, signs.png,
  toolface.png: the frame's and the dialogs' buttons, the dialog back, the
  settings and end panels, the table's signs and animations;
- ani/*.xml and resource.xml: the animations over these pictures and the
  resource list the client loads (groups "frame", "game", "tool", and
  "PUBLIC" for the three sounds named without a group);
- snd/*.wav: a short tone under every sound and voice name of the table
  (the men's voices lower than the women's, a word's syllables as notes);
- dlg_loading.bmp: the loading window's picture, 136 x 130, its bottom band
  (y 107 to 130) left for the progress text; res/loading.bmp the plainer
  picture the program carries as bitmap 109 for when that file is missing;
- swf/list.xml: the magic-show list with one show, and Config.ini: the
  table's settings (section GAME), sound on.
Run from the repository root with /usr/bin/python3; drawing again gives the
same bytes."""
import math
import os
import struct
import sys
import wave

from PIL import ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skinkit import PALETTE, Canvas, button_strip, court_card, darker, lighter, rgba  # noqa: E402
from skinkit.canvas import strip_of  # noqa: E402

OUT = os.path.join('assets', 'doudizhu')
CARD = (71, 96)
RED = rgba(0xC8231B)
BLACK = rgba(0x1E2633)
PAPER = rgba(0xFBFAF5)
EDGE = rgba(0x8C8C8C)
BACK = rgba(0x8E2430)
VALUES = ['2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K', 'A']
SUITS = [('♦', RED), ('♣', BLACK), ('♥', RED), ('♠', BLACK)]
# Name, label and base colour of each button row of buttons.png.
BUTTONS = [
    ('buttonantepass', '不叫', PALETTE['chrome']),
    ('buttonanteone', '一分', PALETTE['accent_dark']),
    ('buttonantetwo', '二分', PALETTE['accent_dark']),
    ('buttonantethree', '三分', PALETTE['accent_dark']),
    ('buttonrobcancel', '不抢', PALETTE['chrome']),
    ('buttonrobok', '抢地主', PALETTE['accent_dark']),
    ('buttondoublecancel', '不翻倍', PALETTE['chrome']),
    ('buttondoubleok1', '翻倍', PALETTE['accent_dark']),
    ('buttonshow', '亮牌', PALETTE['felt']),
    ('buttonpass', '不出', PALETTE['chrome']),
    ('buttonout', '出牌', PALETTE['accent_dark']),
    ('buttonhint', '提示', PALETTE['felt']),
    ('buttonstart', '开始', PALETTE['accent_dark']),
]
BUTTON = (80, 32)


def blank():
    w, h = CARD
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 5, fill=PAPER, outline=EDGE, width=1)
    return c


def corner(c, x, y, word, symbol, colour):
    size = 13 if word == '10' else 16
    c.text((x, y), word, size, colour, kind='latin_bold', anchor='mt')
    c.text((x, y + 17), symbol, 13, colour, kind='latin', anchor='mt')


def face(suit, value):
    c = blank()
    w, h = CARD
    symbol, colour = SUITS[suit]
    word = VALUES[value - 2]
    corner(c, 10, 4, word, symbol, colour)
    turned = Canvas(20, 34)
    corner(turned, 10, 0, word, symbol, colour)
    c.paste(turned.image.rotate(180), (w - 22, h - 37))
    if 11 <= value <= 13:
        court_card(c, (19, 5, w - 38, h - 10), value, symbol, colour)
    else:
        c.text((w / 2.0 + 2, h / 2.0 + 2), symbol, 34 if value == 14 else 30, colour, kind='latin', anchor='mm')
    return c


def joker(big):
    c = blank()
    w, h = CARD
    colour = RED if big else BLACK
    for i, letter in enumerate('JOKER'):
        c.text((10, 4 + i * 12), letter, 11, colour, kind='latin_bold', anchor='mt')
    c.disc(w / 2.0 + 5, h / 2.0 + 6, 17, [lighter(colour, 0.55), colour])
    c.text((w / 2.0 + 5, h / 2.0 + 6), '大' if big else '小', 18, PAPER, anchor='mm')
    return c


def back():
    w, h = CARD
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 5, fill=PAPER, outline=EDGE, width=1)
    c.rounded((4, 4, w - 8, h - 8), 3, fill=[lighter(BACK, 0.2), BACK, darker(BACK, 0.25)])
    for y in range(8, h - 6, 8):
        for x in range(8 + (y // 8) % 2 * 4, w - 6, 8):
            c.disc(x, y, 1.4, lighter(BACK, 0.5))
    return c


def card_faces():
    frames = [back()]
    for suit in range(4):
        for value in range(2, 15):
            frames.append(face(suit, value))
    frames += [joker(False), joker(True)]
    return strip_of(frames)


def digits(size, ink, count=10, plate=None):
    w, h = size
    frames = []
    for n in range(count):
        c = Canvas(w, h)
        if plate is not None:
            c.rounded((0, 0, w, h), 4, fill=plate)
        c.text((w / 2.0, h / 2.0 + 1), str(n), int(h * 0.8), ink, kind='latin_bold', anchor='mm',
               shadow=darker(ink, 0.7))
        frames.append(c)
    return strip_of(frames)


def game_image():
    c = Canvas(544, 400)
    # The name box: a dark band with a light edge.
    c.rounded((409, 129, 133, 24), 5, fill=[rgba(0x2B3A52), rgba(0x17202E)], outline=rgba(0x8FA4C4))
    # The clock: a round face with a ring around its digits at (30, 55).
    cx, cy = 423 + 52, 282 + 68
    c.disc(cx, cy, 48, [PALETTE['accent_light'], PALETTE['accent']], outline=PALETTE['accent_dark'], width=3)
    c.disc(cx, cy, 38, [rgba(0xFFFDF5), rgba(0xF3E9CC)])
    c.text((cx, cy - 30), '12', 10, PALETTE['accent_dark'], kind='latin_bold', anchor='mm')
    return c


def buttons():
    rows = [button_strip(BUTTON[0], BUTTON[1], base, label, size=14) for _, label, base in BUTTONS]
    return strip_of(rows, vertical=True)


# Frame buttons: name, label, width (18 x 18 window buttons, 40 x 18 others).
FRAME_BUTTONS = [('close', None, 18), ('restore', None, 18), ('max', None, 18), ('min', None, 18),
                 ('pay', '充值', 40), ('shop', '商城', 40), ('help', '帮助', 40), ('setup', '设置', 40),
                 ('sendchat', '发送', 40)]
DIALOG_BUTTONS = [('dlgbuttonok', '确认', 60, 24), ('dlgbuttoncancel', '取消', 60, 24),
                  ('dlgbuttonclose', '×', 18, 18)]


def view_corner(c, x, y, flip_x, flip_y):
    """An 86 x 86 corner of the table's border at (x, y): the 10-pixel edges
    of its two sides meeting in a rounded inner corner, the rest clear so
    the felt shows through."""
    corner = Canvas(86, 86)
    edge = PALETTE['chrome_edge']
    corner.rect((0, 0, 86, 10), edge)
    corner.rect((0, 0, 10, 86), edge)
    # The inner corner: the edge colour outside a quarter circle of radius 14.
    fill = Canvas(24, 24)
    fill.rect((0, 0, 24, 24), edge)
    hole = Canvas.rounded_mask(48, 48, 14)
    alpha = ImageChops.subtract(fill.image.getchannel('A'), hole.crop((0, 0, 24, 24)))
    fill.image.putalpha(alpha)
    corner.paste(fill, (10, 10))
    corner.line([(10, 24), (10, 86)], PALETTE['chrome'], 1)
    corner.line([(24, 10), (86, 10)], PALETTE['chrome'], 1)
    image = corner.image
    if flip_x:
        image = image.transpose(0)  # left to right
    if flip_y:
        image = image.transpose(1)  # top to bottom
    c.image.paste(image, (x, y))


def centre_emblem():
    """The table's centre (120 x 120, under the logo): a faint roundel on the
    felt, its corners the felt itself."""
    e = Canvas(120, 120)
    e.rect((0, 0, 120, 120), PALETTE['felt'])
    e.disc(60, 60, 56, lighter(PALETTE['felt'], 0.08), outline=lighter(PALETTE['felt'], 0.22), width=2)
    e.disc(60, 60, 46, None, outline=lighter(PALETTE['felt'], 0.16), width=1)
    for i in range(12):
        a = math.pi * 2 * i / 12
        e.disc(60 + 51 * math.cos(a), 60 + 51 * math.sin(a), 1.6, lighter(PALETTE['felt'], 0.28))
    return e


def chat_input_band(c, x, y):
    """The panel's bottom (211 x 54): the chat target's field above the chat
    edit's, both dark so the target's warm text and the edit's white text
    read on them; the send button sits at (168, 10)."""
    c.rect((x, y, 211, 54), [PALETTE['chrome'], PALETTE['chrome_bottom']])
    c.rect((x, y, 211, 1), PALETTE['chrome_light'])
    # The target's field around the picked player's name at (12, 11), and
    # beside it how to pick one (a name of the score list).
    c.rounded((x + 8, y + 8, 86, 17), 3, fill=PALETTE['chrome_edge'], outline=PALETTE['chrome_light'])
    c.text((x + 98, y + 16.5), '点名单选对象', 10, PALETTE['chrome_light'], anchor='lm')
    # The edit's field around (12, 31, 148, 12).
    c.rounded((x + 8, y + 28, 156, 19), 3, fill=darker(PALETTE['chrome_edge'], 0.3), outline=PALETTE['accent'])


def main_window():
    c = Canvas(480, 540)
    c.rect((0, 0, 480, 540), PALETTE['panel'])
    for box in ((0, 0, 288, 25), (289, 0, 36, 25), (326, 0, 90, 25)):
        c.rect(box, [PALETTE['chrome_top'], PALETTE['chrome_bottom']])
    view_corner(c, 0, 337, False, False)
    view_corner(c, 0, 444, False, True)
    view_corner(c, 125, 337, True, False)
    view_corner(c, 125, 444, True, True)
    for box in ((0, 424, 10, 19), (201, 424, 10, 19), (87, 337, 37, 10), (87, 520, 37, 10)):
        c.rect(box, PALETTE['chrome_edge'])
    # The background (its top-left 20 x 20, stretched) and the centre image.
    c.paste(centre_emblem(), (212, 337))
    chat_input_band(c, 0, 282)
    c.rect((272, 311, 195, 21), PALETTE['select'])
    return c


def frame_buttons():
    rows = []
    ink = PALETTE['ink_on_dark']
    for name, label, w in FRAME_BUTTONS:
        strip = button_strip(w, 18, PALETTE['chrome'], label, size=11)
        for f in range(4):
            x = f * w
            if name == 'close':
                strip.line([(x + 5, 5), (x + 13, 13)], ink, 2)
                strip.line([(x + 13, 5), (x + 5, 13)], ink, 2)
            elif name == 'max':
                strip.rect((x + 5, 5, 8, 2), ink)
                strip.line([(x + 5, 5), (x + 5, 13), (x + 13, 13), (x + 13, 5)], ink, 1)
            elif name == 'restore':
                strip.line([(x + 7, 4), (x + 14, 4), (x + 14, 10)], ink, 1)
                strip.line([(x + 4, 7), (x + 11, 7), (x + 11, 14), (x + 4, 14), (x + 4, 7)], ink, 1)
            elif name == 'min':
                strip.rect((x + 5, 12, 8, 2), ink)
        row = Canvas(160, 18)
        row.paste(strip, (0, 0))
        rows.append(row)
    scroll = Canvas(160, 18)
    for i, mark in enumerate(('▲', '■', '▼')):
        part = button_strip(11, 10, PALETTE['chrome'], None)
        scroll.paste(part, (0, i * 0) if False else (i * 50, 0))
        for f in range(4):
            scroll.text((i * 50 + f * 11 + 5.5, 5), mark, 7, PALETTE['ink_on_dark'], kind='latin', anchor='mm')
    rows.append(scroll)
    return strip_of(rows, vertical=True)


def dialog_back():
    c = Canvas(212, 110)
    c.rounded((0, 0, 212, 110), 8, fill=[PALETTE['paper'], PALETTE['panel']], outline=PALETTE['panel_edge'])
    c.rect((8, 4, 150, 22), [PALETTE['chrome_top'], PALETTE['chrome']])
    c.text((14, 15), '提示', 12, PALETTE['ink_on_dark'], anchor='lm')
    return c


def dialog_buttons():
    c = Canvas(240, 24 * 3 + 16 * 1)
    y = 0
    for _, label, w, h in DIALOG_BUTTONS:
        c.paste(button_strip(w, h, PALETTE['chrome'], label, size=12 if w > 18 else 11), (0, y))
        y += h
    toggle = Canvas(64, 16)
    for f in range(4):
        checked = f % 2 == 1
        toggle.rounded((f * 16 + 1, 1, 14, 14), 3, fill=PALETTE['paper'], outline=PALETTE['chrome'])
        if checked:
            toggle.text((f * 16 + 8, 8), '✓', 12, PALETTE['chrome'], kind='latin_bold', anchor='mm')
    c.paste(toggle, (0, y))
    return c


def game_panel(wealth):
    c = Canvas(600, 244)
    # The settings dialog at (0, 44, 203, 135).
    c.rounded((0, 44, 203, 135), 8, fill=[PALETTE['paper'], PALETTE['panel']], outline=PALETTE['panel_edge'])
    c.text((12, 58), '设置', 13, PALETTE['ink'], anchor='lm')
    for (x, y), label in zip(((37, 91), (37, 121), (127, 91), (127, 121)), ('声音', '动画', '窗口置顶', '窗口提示')):
        c.text((x, y), label, 12, PALETTE['ink'], anchor='lm')
    # The end panel at (293, 0, 307, 241).
    c.rounded((293, 0, 307, 241), 10, fill=[PALETTE['paper'], PALETTE['panel_dark']], outline=PALETTE['panel_edge'])
    c.rect((293 + 20, 132, 267, 20), [PALETTE['chrome_top'], PALETTE['chrome']])
    for x, label in ((74, '玩家'), (167, '翻倍'), (220, '财富' if wealth else '积分')):
        c.text((293 + x, 142), label, 12, PALETTE['ink_on_dark'], anchor='lm')
    return c


def signs():
    """Every sign and animation of the table in rows of 40 pixels (see SIGNS)."""
    c = Canvas(600, 40 * len(SIGNS))
    for row, (_, frames, w, h, draw) in enumerate(SIGNS):
        for f in range(frames):
            cell = Canvas(w, h)
            draw(cell, f)
            c.paste(cell, (f * w, row * 40))
    return c


def badge(text, base):
    def draw(cell, frame):
        cell.rounded((0, 0, cell.w, cell.h), 6, fill=[lighter(base, 0.2), base], outline=darker(base, 0.3))
        label = text[frame] if isinstance(text, list) else text
        cell.text((cell.w / 2.0, cell.h / 2.0), label, 13, PALETTE['ink_on_dark'], anchor='mm')
    return draw


def title(cell, frame):
    """The game's title over the table's centre: gold letters edged dark, no
    plate, in the cell's top band, so the clock that a turn puts on the
    centre leaves it readable (the second frame, where the logo's play ends,
    a touch brighter)."""
    ink = PALETTE['accent_light'] if frame else PALETTE['accent']
    cell.text((cell.w / 2.0, 9), '斗地主', 16, ink, anchor='mm', bold=True, outline=PALETTE['felt_dark'])


def row_mark(cell, frame):
    """An end panel row's mark: a grey 输 for a seat that lost, a gold 赢
    for one that won."""
    base = PALETTE['accent'] if frame else rgba(0x8C96A3)
    cell.disc(cell.w / 2.0, cell.h / 2.0, 9, [lighter(base, 0.3), base], outline=darker(base, 0.35))
    cell.text((cell.w / 2.0, cell.h / 2.0), '赢' if frame else '输', 11, PALETTE['ink_on_dark'], anchor='mm')


def waiting(cell, frame):
    for i in range(5):
        on = i == frame
        cell.disc(6 + i * 7, 20, 3 if on else 2, PALETTE['accent'] if on else PALETTE['panel_edge'])


# Name, frames, frame size and drawing of each row of signs.png.
SIGNS = [
    ('gamelogo', 2, 120, 40, title),
    ('waitplayer', 5, 40, 40, waiting),
    ('startsign', 1, 40, 24, badge('准备', PALETTE['felt'])),
    ('robsign', 2, 48, 24, badge(['不抢', '抢'], PALETTE['chrome'])),
    ('doublesign', 1, 40, 24, badge('加倍', PALETTE['accent_dark'])),
    ('autosign', 1, 40, 24, badge('托管', PALETTE['chrome'])),
    ('bankersign', 1, 40, 40, badge('地主', PALETTE['accent_dark'])),
    ('anidouble', 3, 120, 40, badge(['翻倍!', '翻倍!!', '翻倍!!!'], RED)),
    ('endsigntop', 2, 100, 32, badge(['失败', '胜利'], PALETTE['chrome'])),
    ('endsignstring', 2, 120, 24, badge(['农民胜利', '地主胜利'], PALETTE['accent_dark'])),
    ('endsignname', 2, 24, 20, row_mark),
    ('showcardsign', 1, 40, 20, badge('明牌', PALETTE['felt'])),
]


def tool_face():
    c = Canvas(280, 60)
    c.disc(254 + 13, 29 + 13, 12, [PALETTE['accent_light'], PALETTE['accent']], outline=PALETTE['accent_dark'])
    c.text((254 + 13, 29 + 13), '✦', 14, RED, kind='latin', anchor='mm')
    return c


def animation(texture, frames, x, y, w, h, step=None):
    step = w if step is None else step
    lines = ['<animation size="%d,%d">' % (w, h)]
    for f in range(frames):
        lines.append('  <aniframe texresname="%s" texrange="%d,%d,%d,%d" alpha="255"/>' % (texture, x + f * step, y, w, h))
    lines.append('</animation>')
    return '\n'.join(lines) + '\n'


def write(path, text):
    with open(path, 'w', encoding='utf-8', newline='\n') as out:
        out.write(text)


# The table's effects (played without a voice family) by group.
EFFECTS = {'game': ['snd_start', 'snd_end', 'snd_selected', 'snd_clock', 'snd_pass', 'snd_out', 'snd_tomb'],
           'PUBLIC': ['snd_win', 'snd_lost', 'snd_cards']}
# The words after "snd_men_" and "snd_women_".
VOICE_WORDS = (['bujiao', '1fen', '2fen', '3fen', 'jiao', 'oppose', 'double', 'mingpai'] +
               VALUES + ['queen', 'king'] + [v + v for v in VALUES] +
               ['sange', '3dai1_1', '3dai1_2', '3dai2_1', '3dai2_2', 'shunzi', 'duiduishun', 'sanshun', '4dai2',
                'bomb_1', 'bomb_2', 'bomb_3'])


def write_wav(path, notes, rate=8000):
    """Notes as (frequency, seconds), each faded in and out; 8-bit mono."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    for freq, seconds in notes:
        n = int(rate * seconds)
        for i in range(n):
            env = min(1.0, i / 60.0, (n - i) / 120.0)
            frames.append(128 + int(70 * env * math.sin(2 * math.pi * freq * i / rate)))
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def sounds():
    """Every sound file and its (group, name) in the resource list."""
    listed = []
    for group, names in EFFECTS.items():
        for i, name in enumerate(names):
            write_wav(os.path.join(OUT, 'snd', name + '.wav'), [(660 + 60 * i, 0.08), (880 + 60 * i, 0.06)])
            listed.append((group, 'snd/%s.wav' % name, name))
    for family, base in (('men', 220), ('women', 392)):
        for i, word in enumerate(VOICE_WORDS):
            notes = [(base * (1 + (i + k) % 5 / 8.0), 0.05) for k in range(max(1, min(3, len(word) // 2)))]
            name = 'snd_%s_%s' % (family, word)
            write_wav(os.path.join(OUT, 'snd', name + '.wav'), notes)
            listed.append(('game', 'snd/%s.wav' % name, name))
    return listed


def loading_picture(built_in):
    """The loading window's 136 x 130 picture; the text band at the bottom."""
    c = Canvas(136, 130)
    c.rect((0, 0, 136, 130), [PALETTE['felt_light'], PALETTE['felt_dark']])
    if not built_in:
        for i, frame in enumerate((back(), face(3, 14), joker(True))):
            small = Canvas(36, 49)
            small.image = frame.image.resize((36, 49))
            c.paste(small, (22 + i * 30, 14 + abs(i - 1) * 6))
        c.text((68, 84), '斗地主', 16, PALETTE['ink_on_dark'], anchor='mm', shadow=darker(PALETTE['felt_dark'], 0.5))
    else:
        c.text((68, 52), '斗地主', 20, PALETTE['ink_on_dark'], anchor='mm', shadow=darker(PALETTE['felt_dark'], 0.5))
    c.rect((0, 106, 136, 1), PALETTE['felt_light'])
    return c


MAGIC_LIST = """<?xml version="1.0" encoding="gb2312"?>
<movies>
  <movie cmdid="1"><file>swf\\rose.swf</file><name>玫瑰</name><contents>送上一朵玫瑰</contents></movie>
</movies>
"""
CONFIG = '[GAME]\r\nSND=1\r\nANI=1\r\nWNDTOP=0\r\nWNDFLASH=1\r\nSCREEN=0\r\n'


def resource_list():
    """The animation files and the resource list over the pictures."""
    ani = os.path.join(OUT, 'ani')
    os.makedirs(ani, exist_ok=True)
    groups = {'frame': [], 'game': [], 'tool': []}
    textures = {'frame': [('mainwnd.png', 'MainWnd'), ('framebuttons.png', 'buttons'), ('dialog.png', 'dlgback')],
                'game': [('cardface.png', 'cardfaces'), ('clocknumber.png', 'clockdigits'),
                         ('gamenumber.png', 'gamedigits'), ('antenumber.png', 'antedigits'),
                         ('gameimage.png', 'GameImage'), ('buttons.png', 'buttonfaces'),
                         ('gamepanel.png', 'GamePanel'), ('gamepanel2.png', 'GamePanel2'), ('signs.png', 'signs'),
                         ('dialogbuttons.png', 'dialogbuttons')],
                'tool': [('toolface.png', 'toolface')]}
    animations = {'frame': [], 'game': [], 'tool': []}
    for row, (name, _, w) in enumerate(FRAME_BUTTONS):
        animations['frame'].append(('button' + name, animation('frame.buttons', 4, 0, row * 18, w, 18)))
    for i, name in enumerate(('last', 'move', 'next')):
        animations['frame'].append(('editscroll' + name,
                                    animation('frame.buttons', 4, i * 50, len(FRAME_BUTTONS) * 18, 11, 10)))
    animations['game'].append(('cardface', animation('game.cardfaces', 55, 0, 0, CARD[0], CARD[1])))
    animations['game'].append(('clocknumber', animation('game.clockdigits', 10, 0, 0, 22, 30)))
    animations['game'].append(('gamenumber', animation('game.gamedigits', 10, 0, 0, 12, 16)))
    animations['game'].append(('antenumber', animation('game.antedigits', 4, 0, 0, 40, 40)))
    for row, (name, _, _) in enumerate(BUTTONS):
        animations['game'].append((name, animation('game.buttonfaces', 4, 0, row * BUTTON[1], BUTTON[0], BUTTON[1])))
    y = 0
    for name, _, w, h in DIALOG_BUTTONS:
        animations['game'].append((name, animation('game.dialogbuttons', 4, 0, y, w, h)))
        y += h
    animations['game'].append(('dlgpushbutton', animation('game.dialogbuttons', 4, 0, y, 16, 16)))
    for row, (name, frames, w, h, _) in enumerate(SIGNS):
        animations['game'].append((name, animation('game.signs', frames, 0, row * 40, w, h)))
    effects = sounds()
    lines = ['<?xml version="1.0" encoding="utf-8"?>', '<list>']
    for group in ('frame', 'game', 'tool', 'PUBLIC'):
        lines.append('<resources name="%s">' % group)
        for file_name, resname in textures.get(group, []):
            lines.append('  <texture filename="%s" resname="%s"/>' % (file_name, resname))
        for resname, text in animations.get(group, []):
            file_name = 'ani/%s_%s.xml' % (group, resname)
            write(os.path.join(OUT, file_name), text)
            lines.append('  <animation filename="%s" resname="%s"/>' % (file_name, resname))
        for effect_group, file_name, resname in effects:
            if effect_group == group:
                lines.append('  <effect filename="%s" resname="%s"/>' % (file_name, resname))
        lines.append('</resources>')
    lines.append('</list>')
    write(os.path.join(OUT, 'resource.xml'), '\n'.join(lines) + '\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    main_window().save(os.path.join(OUT, 'mainwnd.png'))
    frame_buttons().save(os.path.join(OUT, 'framebuttons.png'))
    dialog_back().save(os.path.join(OUT, 'dialog.png'))
    dialog_buttons().save(os.path.join(OUT, 'dialogbuttons.png'))
    game_panel(False).save(os.path.join(OUT, 'gamepanel.png'))
    game_panel(True).save(os.path.join(OUT, 'gamepanel2.png'))
    signs().save(os.path.join(OUT, 'signs.png'))
    tool_face().save(os.path.join(OUT, 'toolface.png'))
    resource_list()
    card_faces().save(os.path.join(OUT, 'cardface.png'))
    digits((22, 30), PALETTE['accent_dark']).save(os.path.join(OUT, 'clocknumber.png'))
    digits((12, 16), PALETTE['accent_light']).save(os.path.join(OUT, 'gamenumber.png'))
    digits((40, 40), PALETTE['ink_on_dark'], count=4, plate=[PALETTE['accent'], PALETTE['accent_dark']]).save(
        os.path.join(OUT, 'antenumber.png'))
    game_image().save(os.path.join(OUT, 'gameimage.png'))
    buttons().save(os.path.join(OUT, 'buttons.png'))
    loading_picture(False).save_bmp(os.path.join(OUT, 'dlg_loading.bmp'))
    loading_picture(True).save_bmp(os.path.join(OUT, 'res', 'loading.bmp'))
    os.makedirs(os.path.join(OUT, 'swf'), exist_ok=True)
    with open(os.path.join(OUT, 'swf', 'list.xml'), 'wb') as out:
        out.write(MAGIC_LIST.encode('gbk'))
    with open(os.path.join(OUT, 'Config.ini'), 'wb') as out:
        out.write(CONFIG.encode('ascii'))


if __name__ == '__main__':
    main()
