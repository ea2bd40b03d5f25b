#!/usr/bin/env python3
"""Draws the chess client's board, pieces, clocks, panels and manual window
with skinkit into assets/chess: one PNG per look in Game/ and Framework/
(frames side by side), the list looks.txt that names each look with its
kind (animation or texture), frame count and frame size, short WAV effects
in Sound/ and the program's three cursors in Res/.
Run from the repository root with /usr/bin/python3; drawing again gives the
same bytes."""
import math
import os
import struct
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skinkit import PALETTE, Canvas, button_strip, darker, lighter, rgba  # noqa: E402
from skinkit.canvas import strip_of, supersampled  # noqa: E402
from skinkit.icons import write_cursor  # noqa: E402
from skinkit.palette import mix  # noqa: E402
from skinkit.widgets import check_contrast_in, panel  # noqa: E402

OUT = os.path.join('assets', 'chess')
WOOD = rgba(0xE9C58A)
WOOD_DARK = rgba(0xB8874A)
LINE = rgba(0x5A3410)
RED = rgba(0xB70707)
BLACK = rgba(0x1E1E1E)
IVORY = rgba(0xF6E7C1)
PAPER = rgba(0xF3E4C4)

# Piece names by kind 1..7 (rook, horse, elephant, advisor, king, cannon, pawn).
RED_NAMES = ['車', '馬', '相', '仕', '帥', '炮', '兵']
BLACK_NAMES = ['車', '馬', '象', '士', '將', '砲', '卒']
RED_NUMBERS = ['一', '二', '三', '四', '五', '六', '七', '八', '九']
BLACK_NUMBERS = ['1', '2', '3', '4', '5', '6', '7', '8', '9']

# The two layouts: grid origin, steps, view size, chessman size.
LAYOUTS = {
    '800': dict(origin=(32, 32), step=(39, 39), view=(376, 419), man=(34, 36), strip_x=-16),
    '1024': dict(origin=(47, 49), step=(60, 59), view=(573, 636), man=(53, 49), strip_x=34),
}

looks = []
pack_entries = {'Game': []}
sound_names = []


def add(group, name, canvas, frames=1, kind='animation'):
    path = os.path.join(OUT, group, name + '.png')
    canvas.save(path)
    looks.append('%s %s.%s %d %d %d %s/%s.png' % (kind, group, name, frames, canvas.w // frames, canvas.h,
                                                 group, name))
    if group in pack_entries:
        pack_entries[group].append((name, kind, frames, canvas.w // frames, canvas.h))


def board(layout):
    spec = LAYOUTS[layout]
    w, h = spec['view']
    (x0, y0), (sx, sy) = spec['origin'], spec['step']

    # The 1024 board's wood ends above the view's last rows, where the
    # manual button stands over the game buttons.
    wood = h if layout == '800' else 624

    def draw(c, k):
        c.rect((0, 0, w * k, wood * k), [lighter(WOOD, 0.1), WOOD, darker(WOOD, 0.08)])
        c.rounded((2 * k, 2 * k, (w - 4) * k, (wood - 4) * k), 6 * k, outline=WOOD_DARK, width=2 * k)
        right, bottom = x0 + 8 * sx, y0 + 9 * sy
        c.rect(((x0 - 5) * k, (y0 - 5) * k, (8 * sx + 10) * k, 2 * k), LINE)
        c.rect(((x0 - 5) * k, (bottom + 3) * k, (8 * sx + 10) * k, 2 * k), LINE)
        c.rect(((x0 - 5) * k, (y0 - 5) * k, 2 * k, (9 * sy + 10) * k), LINE)
        c.rect(((right + 3) * k, (y0 - 5) * k, 2 * k, (9 * sy + 10) * k), LINE)
        for r in range(10):
            y = y0 + r * sy
            c.line([(x0 * k, y * k), (right * k, y * k)], LINE, k)
        for f in range(9):
            x = x0 + f * sx
            if f in (0, 8):
                c.line([(x * k, y0 * k), (x * k, bottom * k)], LINE, k)
            else:
                c.line([(x * k, y0 * k), (x * k, (y0 + 4 * sy) * k)], LINE, k)
                c.line([(x * k, (y0 + 5 * sy) * k), (x * k, bottom * k)], LINE, k)
        for top in (0, 7):
            a, b = (x0 + 3 * sx, y0 + top * sy), (x0 + 5 * sx, y0 + (top + 2) * sy)
            c.line([(a[0] * k, a[1] * k), (b[0] * k, b[1] * k)], LINE, k)
            c.line([(b[0] * k, a[1] * k), (a[0] * k, b[1] * k)], LINE, k)
        river = y0 + 4.5 * sy
        size = int(sy * 0.55) * k
        c.text(((x0 + 2 * sx) * k, river * k), '楚 河', size, darker(LINE, 0.1), anchor='mm')
        c.text(((x0 + 6 * sx) * k, river * k), '漢 界', size, darker(LINE, 0.1), anchor='mm')
    add('Game', 'MainBoard_' + layout, supersampled(w, h, draw, 2))


def chessman(w, h, name, ink, k):
    d = min(w, h) - 2

    def draw(c, f):
        cx, cy, r = w * f / 2.0, h * f / 2.0, d * f / 2.0
        c.shadow((cx - r, cy - r + f, 2 * r, 2 * r), r, blur=2 * f, offset=(0, f))
        c.disc(cx, cy, r, [lighter(IVORY, 0.3), darker(IVORY, 0.12)], outline=darker(IVORY, 0.5), width=f)
        c.ellipse((cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6), outline=ink, width=f)
        c.text((cx, cy), name, int(d * 0.55 * f), ink, anchor='mm', bold=True)
    return supersampled(w, h, draw, k)


def pieces(layout):
    w, h = LAYOUTS[layout]['man']
    frames = [chessman(w, h, n, RED, 3) for n in RED_NAMES] + [chessman(w, h, n, BLACK, 3) for n in BLACK_NAMES]
    add('Game', 'Chessman_' + layout, strip_of(frames), 14)


def marks(layout):
    w, h = LAYOUTS[layout]['man']
    w, h = w + 6, h + 2

    def mark(color, corners):
        def draw(c, f):
            if corners:
                for (x, y, dx, dy) in ((1, 1, 1, 1), (w - 2, 1, -1, 1), (1, h - 2, 1, -1), (w - 2, h - 2, -1, -1)):
                    c.line([((x + dx * 8) * f, y * f), (x * f, y * f), (x * f, (y + dy * 8) * f)], color, 2 * f)
            else:
                c.ellipse((f, f, (w - 2) * f, (h - 2) * f), outline=color, width=2 * f)
        return supersampled(w, h, draw, 3)
    add('Game', 'ChessmanFocus_' + layout, strip_of([mark(rgba(0x2E8A5C), True), mark(rgba(0xE0301E), False)]), 2)


def numbers(layout):
    """Frames 0 and 2 stand below the board, 1 and 3 above it: their digits
    keep to the strip's edge away from the pieces."""
    spec = LAYOUTS[layout]
    (x0, _), (sx, _) = spec['origin'], spec['step']
    w, h = spec['view'][0] + (32 if layout == '800' else -68), 24
    offset = x0 - spec['strip_x']
    size = 11 if layout == '800' else 13
    near, far = (6, 18) if layout == '800' else (9, 8)
    orders = [list(reversed(RED_NUMBERS)), RED_NUMBERS, list(reversed(BLACK_NUMBERS)), BLACK_NUMBERS]
    frames = []
    for i, order in enumerate(orders):
        ink = RED if i < 2 else BLACK
        y = far if i in (0, 2) else near
        c = Canvas(w, h)
        for f, text in enumerate(order):
            c.text((offset + f * sx, y), text, size, ink, anchor='mm', kind='cjk' if i < 2 else 'latin_bold')
        frames.append(c)
    add('Game', 'ChessBoardNum_' + layout, strip_of(frames), 4)


def banner(w, h, text, base, size, alpha=255):
    c = Canvas(w, h)
    c.shadow((4, 4, w - 8, h - 8), 10, blur=4)
    c.rounded((3, 3, w - 7, h - 7), 10, fill=[lighter(base, 0.2), darker(base, 0.2)], outline=darker(base, 0.5))
    c.gloss((4, 4, w - 9, h - 9), 9, 60)
    c.text_in((0, 0, w, h - 2), text, size, rgba(0xFFF4D892), bold=True, shadow=darker(base, 0.6))
    if alpha < 255:
        c.image.putalpha(c.image.getchannel('A').point(lambda a: a * alpha // 255))
    return c


def check_looks():
    add('Game', 'Notice_JiangJun', strip_of([banner(200, 60, '不能送将！', rgba(0x8A1E12), 24, a)
                                           for a in (255, 235, 210, 180)]), 4)
    frames = []
    for i in range(6):
        size = 28 + 6 * i
        frames.append(banner(220, 110, '将 军', rgba(0xB71C1C), size, 255 - 25 * max(0, i - 3)))
    add('Game', 'AniJiangJun', strip_of(frames), 6)


def digits():
    frames = []
    for text in [str(i) for i in range(10)] + [':']:
        c = Canvas(18, 26)
        if text != ':':
            c.rounded((0, 0, 17, 25), 3, fill=[rgba(0x3A2A1A), rgba(0x1A120A)])
        c.text_in((0, 0, 18, 26), text, 20, rgba(0xFFD978), kind='latin_bold')
        frames.append(c)
    add('Game', 'TimerCnt', strip_of(frames), 11)
    # The start countdown: digits 0 to 9, then 0 to 9 in the warning look,
    # on a round back of its own.
    frames = []
    for ink in (rgba(0xFFD978), rgba(0xFF5A3C)):
        for i in range(10):
            c = Canvas(18, 26)
            c.text_in((0, 0, 18, 26), str(i), 22, ink, kind='latin_bold')
            frames.append(c)
    add('Game', 'ClockNum', strip_of(frames), 20)
    back = Canvas(64, 44)
    back.rounded((1, 1, 61, 41), 12, fill=[rgba(0x5A3819), rgba(0x2A1A0A)], outline=rgba(0xD9A441), width=2)
    add('Game', 'StartClockBack', back)


def buttons():
    for name, label, base in (('BtnOK', '确定', PALETTE['chrome']), ('BtnCancel', '取消', rgba(0x6B5A4A)),
                              ('BtnReject', '拒绝', rgba(0x8A2E1E)), ('BtnAgree', '同意', rgba(0x2E7A3E)),
                              ('BtnAlter', '更改', rgba(0x8A6A1E)), ('BtnSave', '保存', PALETTE['chrome']),
                              ('Btn_ManualStart', '开局', rgba(0x7A4A22)), ('Btn_ManualPre', '上一步', rgba(0x7A4A22)),
                              ('Btn_ManualNext', '下一步', rgba(0x7A4A22)), ('Btn_ManualLast', '终局', rgba(0x7A4A22)),
                              ('Btn_ManualSave', '保存', rgba(0x7A4A22)), ('Btn_ManualRead', '载入', rgba(0x7A4A22))):
        add('Game', name, button_strip(72, 28, base, label, size=13), 4)

    def close_face(state):
        def draw(c, f):
            base = {'normal': rgba(0x8A2E1E), 'hover': rgba(0xC0392B), 'pressed': rgba(0x6A1E12),
                    'disabled': rgba(0x9A9A9A)}[state]
            c.rounded((0, 0, 19 * f, 19 * f), 4 * f, fill=[lighter(base, 0.2), base], outline=darker(base, 0.4))
            for a, b in (((5, 5), (14, 14)), ((14, 5), (5, 14))):
                c.line([(a[0] * f, a[1] * f), (b[0] * f, b[1] * f)], rgba(0xFFFFFF), 2 * f)
        return supersampled(20, 20, draw, 3)
    add('Framework', 'ButtonClose', strip_of([close_face(s) for s in ('normal', 'hover', 'pressed', 'disabled')]), 4)


def scroll_bar():
    frames = []
    for part in ('up', 'thumb', 'down'):
        for state in ('normal', 'hover', 'pressed', 'disabled'):
            base = {'normal': rgba(0x9A6A3A), 'hover': rgba(0xB9834F), 'pressed': rgba(0x7A4A22),
                    'disabled': rgba(0xB0A090)}[state]
            c = Canvas(14, 14)
            c.rounded((0, 0, 13, 13), 3, fill=[lighter(base, 0.15), darker(base, 0.1)], outline=darker(base, 0.4))
            if part == 'up':
                c.polygon([(7, 3), (11, 9), (3, 9)], rgba(0xFFF4D892))
            elif part == 'down':
                c.polygon([(3, 5), (11, 5), (7, 11)], rgba(0xFFF4D892))
            else:
                for y in (5, 7, 9):
                    c.line([(4, y), (10, y)], lighter(base, 0.4))
            frames.append(c)
    track = Canvas(14, 14)
    track.rect((3, 0, 8, 14), rgba(0xD9C09A))
    frames.append(track)
    add('Framework', 'ScrollBarV', strip_of(frames), 13)


def dialog(w, h, title):
    c = panel(w, h, radius=8, fill=[PAPER, darker(PAPER, 0.08)], edge=WOOD_DARK)
    c.rounded((6, 6, w - 13, 26), 5, fill=[rgba(0x8A5A32), rgba(0x5A3819)])
    c.text_in((6, 6, w - 13, 26), title, 14, rgba(0xFFF4D892), bold=True)
    return c


def panels():
    # The buttons stand at y 135 and the countdown 24 above the bottom edge.
    add('Game', 'HintPanel', dialog(260, 215, '提示'))
    # Fields at (110, 65) and (110, 131), 20 x 13; buttons at y 223, the
    # countdown 20 above the bottom edge.
    rule = dialog(300, 290, '本局规则')
    for y, text in ((65, '局时（分）'), (131, '步时（秒）')):
        rule.text((100, y + 6), text, 13, rgba(0x4C1B0D), anchor='rm')
        rule.rounded((106, y - 4, 28, 21), 3, fill=rgba(0xFFFFFF), outline=WOOD_DARK)
    add('Game', 'Rule2', rule)
    end = dialog(300, 200, '本局结束')
    end.text((40, 54), '昵称', 13, rgba(0x553B26))
    end.text((190, 54), '总分数', 13, rgba(0x553B26))
    add('Game', 'EndPanel', end)

    w, h = 640, 560
    c = Canvas(w, h)
    c.shadow((4, 4, w - 8, h - 8), 10, blur=4)
    c.rounded((2, 2, w - 5, h - 5), 10, fill=[rgba(0x6A4322), rgba(0x4A2E14)], outline=rgba(0x2A1A0A))
    c.text((16, 12), '棋谱', 15, rgba(0xFFF4D892), bold=True)
    c.rounded((418, 233, 212, 262), 4, fill=PAPER, outline=WOOD_DARK)
    c.rounded((418, 64, 212, 160), 4, fill=[PAPER, darker(PAPER, 0.05)], outline=WOOD_DARK)
    c.text_in((418, 64, 212, 160), '红先黑后', 18, rgba(0x7A4A22))
    add('Game', 'ManualWnd', c, kind='texture')


def backgrounds():
    """The frame's background and its right column in both layouts."""
    for layout, (w, h), right in (('800', (800, 570), 225), ('1024', (1024, 738), 227)):
        c = Canvas(w, h)
        c.rect((0, 0, w, h), [rgba(0x7A4A22), rgba(0x4A2E14)])
        c.rect((0, 0, w, 30), [rgba(0x8A5A32), rgba(0x5A3819)])
        add('Game', 'MainBack_' + layout, c)
        r = panel(right, h - 30, radius=6, fill=[rgba(0xE6CFA2), rgba(0xCDAE7A)], edge=WOOD_DARK)
        add('Game', 'RightBack_' + layout, r)


def side_panels():
    """A player's panel: face, name and score lines, the two clocks at
    (60, 185) and (60, 210) and the last-move label at (94, 25)."""
    c = panel(180, 250, radius=8, fill=[PAPER, darker(PAPER, 0.1)], edge=WOOD_DARK)
    c.rounded((8, 22, 80, 80), 6, fill=rgba(0xFFFFFF, 120), outline=WOOD_DARK)
    c.rounded((90, 22, 82, 100), 4, fill=rgba(0xFFFFFF, 90), outline=darker(PAPER, 0.25))
    for y, text in ((190, '局时'), (215, '步时')):
        c.text((10, y), text, 12, rgba(0x553B26))
    add('Game', 'PlayerBack', c)
    marks = []
    for text, base in (('红', RED), ('黑', BLACK)):
        def draw(m, f, text=text, base=base):
            m.disc(13 * f, 13 * f, 12 * f, [lighter(base, 0.3), base], outline=darker(base, 0.4), width=f)
            m.text((13 * f, 13 * f), text, 14 * f, rgba(0xFFFFFF), anchor='mm', bold=True)
        marks.append(supersampled(26, 26, draw, 3))
    add('Game', 'TurnMark', strip_of(marks), 2)
    add('Game', 'ReadyMark', banner(60, 28, '准备', rgba(0x2E7A3E), 14))
    add('Game', 'WaitRule', strip_of([banner(220, 50, text, rgba(0x7A4A22), 16)
                                     for text in ('等待对方设置规则…', '等待对方同意规则…')]), 2)


def end_flag():
    """Frames: 0 red won, 1 black won, 2 red out of time, 3 black out of
    time, 4 the opponent resigned, 5 game over, 6 a draw."""
    texts = [('红方胜', RED), ('黑方胜', BLACK), ('红方超时', RED), ('黑方超时', BLACK),
             ('对方认输', rgba(0x2E7A3E)), ('游戏结束', rgba(0x7A4A22)), ('和 棋', rgba(0x8A6A1E))]
    add('Game', 'EndFlag', strip_of([banner(220, 70, text, base, 30) for text, base in texts]), 7)


DISABLED_INK = rgba(0xE4E1DA)


def game_buttons():
    for name, label, base in (('BtnRepent', '悔棋', rgba(0x7A4A22)), ('BtnGiveUp', '认输', rgba(0x8A2E1E)),
                              ('BtnPeace', '求和', rgba(0x2E7A3E)), ('BtnStart', '开始', rgba(0xB7470A)),
                              ('BtnReadManual', '读取棋谱', rgba(0x7A4A22)),
                              ('BtnLoadManual', '本局棋谱', rgba(0x7A4A22)),
                              ('BtnFriend', '加好友', rgba(0x2E6A8A))):
        # The disabled frame: the button's colour greyed and dimmed, its label
        # a lighter grey that still reads on it.
        strip = Canvas(72 * 4, 28)
        strip.paste(button_strip(72, 28, base, label, states=('normal', 'hover', 'pressed'), size=13), (0, 0))
        muted = darker(mix(base, rgba(0x707070), 0.55), 0.35)
        face = button_strip(72, 28, muted, None, states=('normal',))
        check_contrast_in(face, (12, 8, 48, 12), DISABLED_INK, 3.0, 'disabled label "%s"' % label)
        face.text_in((0, 0, 72, 28), label, 13, DISABLED_INK)
        strip.paste(face, (72 * 3, 0))
        add('Game', name, strip, 4)

    def check(on):
        def draw(c, f):
            c.rounded((f, f, 16 * f, 16 * f), 3 * f, fill=rgba(0xFFFFFF), outline=WOOD_DARK, width=f)
            if on:
                c.line([(4 * f, 9 * f), (8 * f, 13 * f), (14 * f, 4 * f)], rgba(0x2E7A3E), 2 * f)
        return supersampled(18, 18, draw, 3)
    add('Game', 'PushCheck', strip_of([check(False), check(True)]), 2)
    box = dialog(240, 190, '游戏设置')
    for y, text in ((43, '打开声音'), (75, '窗口总在最前'), (107, '轮到我时闪烁')):
        box.text((52, y), text, 13, rgba(0x4C1B0D))
    add('Game', 'SettingsBox', box)


def tone(name, freqs, ms):
    """A short mono 16-bit WAV of the tones one after another."""
    rate = 22050
    samples = []
    for freq in freqs:
        n = rate * ms // 1000
        for i in range(n):
            env = min(1.0, i / 200.0, (n - i) / 400.0)
            samples.append(int(9000 * env * math.sin(2 * math.pi * freq * i / rate)))
    data = struct.pack('<%dh' % len(samples), *samples)
    sound_names.append(name)
    path = os.path.join(OUT, 'Sound', name + '.wav')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', 36 + len(data)) + b'WAVE')
        f.write(b'fmt ' + struct.pack('<IHHIIHH', 16, 1, 1, rate, rate * 2, 2, 16))
        f.write(b'data' + struct.pack('<I', len(data)) + data)


def sounds():
    tone('snd_mousedown', [880], 60)
    tone('cannot', [330, 220], 90)
    for i in range(1, 11):
        tone('R%d' % i, [440 + 40 * i], 120)
    tone('Start', [523, 659, 784], 90)
    tone('sndPa', [660], 50)
    tone('sndPata', [520, 780], 60)
    tone('sndJiang', [880, 660, 880], 90)
    tone('sndwin', [523, 659, 784, 1046], 110)
    tone('sndlost', [392, 330, 262], 140)


def cursor(name, hot, draw):
    """A 32 x 32 cursor file of the program's Res folder."""
    write_cursor(os.path.join(OUT, 'Res', name + '.cur'), hot, draw)


def cursors():
    def arrow(c, f):
        c.polygon([(2 * f, 2 * f), (2 * f, 24 * f), (8 * f, 18 * f), (13 * f, 28 * f), (17 * f, 26 * f),
                   (12 * f, 17 * f), (20 * f, 17 * f)], rgba(0xFFF4D892))
        c.line([(2 * f, 2 * f), (2 * f, 24 * f), (8 * f, 18 * f), (13 * f, 28 * f), (17 * f, 26 * f),
                (12 * f, 17 * f), (20 * f, 17 * f), (2 * f, 2 * f)], rgba(0x4A2E14), f)

    def hand(c, f):
        c.disc(16 * f, 16 * f, 12 * f, [lighter(IVORY, 0.3), darker(IVORY, 0.1)], outline=rgba(0x4A2E14), width=f)
        c.ellipse((7 * f, 7 * f, 18 * f, 18 * f), outline=RED, width=f)
        c.text((16 * f, 16 * f), '棋', 11 * f, RED, anchor='mm', bold=True)
    cursor('cursor_107', (2, 2), arrow)
    cursor('cursor_108', (2, 2), arrow)
    cursor('cursor_109', (16, 16), hand)


def write_text(path, text):
    with open(path, 'w', encoding='utf-8', newline='\n') as out:
        out.write(text)


def write_indexes():
    """Game/Game.xml and Sound/Sound.xml, the indexes packed into Game.Dat
    and Sound.dat: a texture a picture, an animation file a look (listed as
    "animate", this generation's name, and "animation", the pack tool's),
    an effect a sound."""
    lines = []
    for name, kind, frames, w, h in pack_entries['Game']:
        if kind == 'texture':
            lines.append('  <texture resname="%s" filename="%s.png"/>' % (name, name))
            continue
        lines.append('  <texture resname="%sImg" filename="%s.png"/>' % (name, name))
        frame_lines = ['<animation>'] + ['  <aniframe texture="Game.%sImg" rectangle="%d,0,%d,%d" alpha="255"/>'
                                         % (name, i * w, w, h) for i in range(frames)] + ['</animation>']
        write_text(os.path.join(OUT, 'Game', name + '.xml'), '\n'.join(frame_lines) + '\n')
        lines.append('  <animate resname="%s" filename="%s.xml"/>' % (name, name))
        lines.append('  <animation resname="%s" filename="%s.xml"/>' % (name, name))
    write_text(os.path.join(OUT, 'Game', 'Game.xml'),
               '<?xml version="1.0"?>\n<resources name="Game">\n%s\n</resources>\n' % '\n'.join(lines))
    sounds = ['  <effect resname="%s" filename="%s.wav"/>' % (n, n) for n in sound_names]
    write_text(os.path.join(OUT, 'Sound', 'Sound.xml'),
               '<?xml version="1.0"?>\n<resources name="Sound">\n%s\n</resources>\n' % '\n'.join(sounds))


def main():
    for layout in LAYOUTS:
        board(layout)
        pieces(layout)
        marks(layout)
        numbers(layout)
    check_looks()
    digits()
    buttons()
    scroll_bar()
    panels()
    backgrounds()
    side_panels()
    end_flag()
    game_buttons()
    sounds()
    cursors()
    write_indexes()
    with open(os.path.join(OUT, 'looks.txt'), 'w') as f:
        f.write('# kind name frames frame-width frame-height file\n')
        f.write('\n'.join(looks) + '\n')


if __name__ == '__main__':
    main()
