#!/usr/bin/env python3
"""Draws the room's looks with skinkit into assets/skins/TableRoom (the table
view, desks, chairs, faces and marks, the room frame, toolbar, side panel,
dialogs, props strip and bank), the vertical scroll bar and the default face
into assets/skins/Interface, the styles' backgrounds and chair layouts into
assets/room/theme/default, the loading panel's and tip frame's image lists
into assets/theme/Mics and the props icons into assets/theme/Props.
Run from the repository root with /usr/bin/python3; the files it writes are
committed and regenerating them gives the same bytes."""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import skinkit as kit  # noqa: E402
from skinkit import PALETTE as P, darker, lighter, mix, rgba, symbols  # noqa: E402
from skinkit.widgets import button_face, check_contrast, check_contrast_in  # noqa: E402

STATES4 = ('normal', 'hover', 'pressed', 'disabled')


class Canvas:
    """The earlier plain pixel canvas (0xAARRGGBB words). Only
    mahjong_skin.py still draws with it; the room's looks use skinkit."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x, y, w, h, c):
        for j in range(y, y + h):
            for i in range(x, x + w):
                self.put(i, j, c)

    def frame(self, x, y, w, h, c, t=1):
        self.rect(x, y, w, t, c)
        self.rect(x, y + h - t, w, t, c)
        self.rect(x, y, t, h, c)
        self.rect(x + w - t, y, t, h, c)

    def disc(self, cx, cy, r, c):
        for j in range(int(cy - r), int(cy + r) + 1):
            for i in range(int(cx - r), int(cx + r) + 1):
                if (i - cx) ** 2 + (j - cy) ** 2 <= r * r:
                    self.put(i, j, c)

    def diamond(self, cx, cy, r, c):
        for j in range(cy - r, cy + r + 1):
            for i in range(cx - r, cx + r + 1):
                if abs(i - cx) + abs(j - cy) <= r:
                    self.put(i, j, c)

    def save(self, path):
        raw = b''
        for row in self.px:
            raw += b'\0' + b''.join(struct.pack('>BBBB', (c >> 16) & 255, (c >> 8) & 255, c & 255, c >> 24) for c in row)

        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
        with open(path, 'wb') as f:
            f.write(png)


def animation(texture, rects):
    lines = ['<animation>']
    lines += ['  <aniframe texture="%s" rectangle="%d,%d,%d,%d" alpha="255"/>' % ((texture,) + r) for r in rects]
    return '\n'.join(lines + ['</animation>']) + '\n'


def write(path, text):
    with open(path, 'w') as f:
        f.write(text)


# --- the table view: desks, chairs, faces and marks -----------------------------

# Chair facings: the side the sitter looks to (toward the table).
UP, RIGHT, DOWN, LEFT = range(4)
GLANCE = {UP: (0, -1), RIGHT: (1, 0), DOWN: (0, 1), LEFT: (-1, 0)}


def draw_desk(c, x, y, playing):
    """An 80 x 80 square table: a wooden rim with depth and a felt top;
    the middle band stays plain for the score and fee labels."""
    c.shadow((x + 5, y + 6, 70, 70), 12, blur=2, offset=(0, 1))  # kept inside the frame
    c.rounded((x + 3, y + 3, 74, 74), 13, fill=[P['wood_light'], P['wood'], P['wood_dark']],
              outline=darker(P['wood_dark'], 0.35))
    c.bevel((x + 3, y + 3, 74, 74), 13, light=(255, 240, 210, 110), dark=(0, 0, 0, 90))
    felt_top = P['felt'] if playing else mix(P['felt'], P['felt_dark'], 0.5)
    felt_bottom = P['felt_dark'] if playing else darker(P['felt_dark'], 0.15)
    c.rounded((x + 10, y + 10, 60, 60), 8, fill=[felt_top, felt_bottom], outline=darker(P['felt_dark'], 0.4))
    # The score and fee labels (orange, 70 x 12 at 25 and 41) read on the felt.
    check_contrast_in(c, (x + 10, y + 25, 60, 28), P['label_orange'], 4.5, 'desk labels')
    c.rounded((x + 13, y + 13, 54, 54), 6, outline=rgba(0xFFFFFF, 40) if not playing else P['accent'], width=1)
    if playing:
        # Tile rows facing the two long sides, clear of the labels.
        for row_y in (y + 15, y + 59):
            for k in range(5):
                tx = x + 25 + 6 * k
                c.rounded((tx, row_y, 5, 6), 1, fill=[lighter(P['paper'], 0.3), P['paper']],
                          outline=darker(P['paper'], 0.45))
    # Corner studs of the rim.
    for cx, cy in ((x + 7, y + 7), (x + 73, y + 7), (x + 7, y + 73), (x + 73, y + 73)):
        c.disc(cx, cy, 1.6, P['accent_dark'])


def draw_chair(c, x, y, facing):
    """A 32 x 32 chair seen from above; its back on the side away from the
    table, so an empty seat reads as a place to sit."""
    seat = P['chair']
    c.shadow((x + 6, y + 6, 20, 20), 5, blur=1, offset=(1, 1))
    c.rounded((x + 5, y + 5, 22, 22), 6, fill=[lighter(seat, 0.2), seat], outline=darker(seat, 0.45))
    c.rounded((x + 9, y + 9, 14, 14), 4, fill=[lighter(P['cushion'], 0.25), P['cushion']],
              outline=darker(P['cushion'], 0.3))
    back = {UP: (x + 4, y + 25, 24, 6), DOWN: (x + 4, y + 1, 24, 6),
            LEFT: (x + 25, y + 4, 6, 24), RIGHT: (x + 1, y + 4, 6, 24)}[facing]
    c.rounded(back, 3, fill=[darker(seat, 0.05), darker(seat, 0.3)], outline=darker(seat, 0.55),
              vertical=facing in (UP, DOWN))


def draw_face(c, x, y, sex, facing, playing, level):
    """A 28 x 28 avatar on the chair: its eyes look to the table; a player
    in game wears a green ring, a higher level a gold one."""
    if playing:
        ring = P['ready']
    elif level:
        ring = P['accent']
    else:
        ring = None
    face = kit.avatar(26, sex, GLANCE[facing], ring=ring, ring_width=2 if ring else None)
    c.shadow((x + 1, y + 1, 26, 26), 13, blur=1, offset=(0, 1))
    c.paste(face, (x + 1, y + 1))
    if level:
        # A small crown above the badge.
        c.polygon([(x + 9, y + 6), (x + 10, y + 1), (x + 12, y + 4), (x + 14, y + 0), (x + 16, y + 4),
                   (x + 18, y + 1), (x + 19, y + 6)], P['accent'])


def draw_marks(c):
    """The 12 x 12 marks at y 224: member (9 frames: 0 red, 8 blue, the
    rest grey), camera, mobile (2), ready, lock."""
    y = 224
    for f in range(9):
        colour = {0: P['member_red'], 8: P['member_blue']}.get(f, rgba(0x9AA3AE))
        symbols.gem(c, (12 * f + 1, y + 1, 10, 10), colour)
    c.disc(114, y + 6, 5.5, rgba(0x33414F))
    symbols.camera(c, (109, y + 2, 10, 10), P['ink_on_dark'], hole=rgba(0x33414F))
    for f, colour in enumerate([P['green'], rgba(0x2F86E8)]):
        symbols.phone(c, (120 + 12 * f, y, 12, 12), colour, hole=P['ink_on_dark'])
    c.disc(150, y + 6, 5.5, P['ready'], outline=darker(P['ready'], 0.4))
    symbols.check(c, (146, y + 2, 8, 8), P['ink_on_dark'])
    symbols.padlock(c, (157, y + 1, 10, 10), P['accent'], hole=P['wood_dark'])


def table_room(folder, extra_index):
    os.makedirs(folder, exist_ok=True)
    c = kit.Canvas(256, 256)
    for n in range(2):
        draw_desk(c, 80 * n, 0, playing=n == 1)
    for d in range(4):
        draw_chair(c, 32 * d, 80, d)
    # Faces: per level 16 frames (female, male; seated, playing; four directions).
    for f in range(32):
        d, posture, sex, level = f % 4, (f // 4) % 2, (f // 8) % 2, f // 16
        draw_face(c, (f % 8) * 28, 112 + (f // 8) * 28, sex, d, posture == 1, level)
    draw_marks(c)
    # Start button: normal, hover, pressed, disabled.
    for f, state in enumerate(STATES4):
        room_face(c, (40 * f, 240, 40, 14), P['start_button'], state, radius=4)
        room_label(c, (40 * f, 240, 40, 14), '开始', 11, state, P['start_button'])
    c.rect((200, 240, 8, 8), P['room_floor'])  # container background, stretched
    c.save(os.path.join(folder, 'DeskTex.png'))

    # The frames' looks are tiled over their size: the highlight is a ring
    # as large as a desk (210 x 210, cut on a narrower desk), the seat flash
    # a tile of light, a square shrinking onto the chair.
    cases = kit.Canvas(218, 210)
    cases.rounded((1, 1, 208, 208), 18, outline=rgba(P['accent'][:3], 90), width=6)
    cases.rounded((3, 3, 204, 204), 16, outline=P['accent'], width=2)
    cases.rect((210, 0, 8, 8), rgba(0xFFF4C0, 110))
    cases.save(os.path.join(folder, 'CaseTex.png'))

    looks = {
        'ContainerBG': animation('RoomRes.DeskTex', [(200, 240, 8, 8)]),
        'DeskCase': animation('RoomRes.CaseTex', [(0, 0, 210, 210)]),
        'SeatCase': animation('RoomRes.CaseTex', [(210, 0, 8, 8)]),
        'Desk': animation('RoomRes.DeskTex', [(0, 0, 80, 80), (80, 0, 80, 80)]),
        'Chair': animation('RoomRes.DeskTex', [(32 * d, 80, 32, 32) for d in range(4)]),
        'Face': animation('RoomRes.DeskTex', [((f % 8) * 28, 112 + (f // 8) * 28, 28, 28) for f in range(32)]),
        'MemberFlag': animation('RoomRes.DeskTex', [(12 * f, 224, 12, 12) for f in range(9)]),
        'VideoFlag': animation('RoomRes.DeskTex', [(108, 224, 12, 12)]),
        'Mobile': animation('RoomRes.DeskTex', [(120 + 12 * f, 224, 12, 12) for f in range(2)]),
        'Ready': animation('RoomRes.DeskTex', [(144, 224, 12, 12)]),
        'DeskLock': animation('RoomRes.DeskTex', [(156, 224, 12, 12)]),
        'StartBtn': animation('RoomRes.DeskTex', [(40 * f, 240, 40, 14) for f in range(4)]),
    }
    for name, text in looks.items():
        write(os.path.join(folder, name + '.xml'), text)
    index = ['<?xml version="1.0"?>', '<resources name="RoomRes">',
             '  <texture filename="DeskTex.png" resname="DeskTex"/>',
             '  <texture filename="CaseTex.png" resname="CaseTex"/>']
    index += ['  <animation filename="%s.xml" resname="%s"/>' % (n, n) for n in looks]
    index += extra_room_lines(folder)
    index += ['</resources>']
    index += extra_index
    write(os.path.join(folder, 'Index.xml'), '\n'.join(index) + '\n')


# --- the room window's own looks: frame, toolbar, side panel, dialogs, bank ---

def room_face(c, box, base, state, radius=4):
    """A button face of the room: a soft gradient and a faint gloss, dark
    enough under white labels in every enabled state."""
    x, y, w, h = box
    top, bottom, edge = kit.state_shades(base, state, 0.08, 0.15, 0.7, (178, 182, 188, 255), 0.08, 0.12, 0.5)
    c.rounded(box, radius, fill=[top, bottom], outline=edge)
    if state != 'pressed':
        c.gloss((x + 1, y + 1, w - 2, h - 2), max(0, radius - 1), 22 if state != 'disabled' else 12)


def room_label(c, box, label, size, state, base, left=None):
    """A white label (grey when disabled) centred in box, or from x left."""
    x, y, w, h = box
    ink = P['ink_disabled'] if state == 'disabled' else P['ink_on_dark']
    dy = 1 if state == 'pressed' else 0
    tw, th = kit.text_size(label, size)
    lx = x + (w - tw) / 2.0 if left is None else left
    if state != 'disabled':
        check_contrast_in(c, (lx, y + (h - th) / 2.0 + dy, tw, th), ink, 4.5, 'label "%s" (%s)' % (label, state))
    if left is None:
        c.text_in((x, y + dy, w, h), label, size, ink, shadow=darker(base, 0.5) if state != 'disabled' else None)
    else:
        c.text((left, y + h / 2.0 + dy), label, size, ink, anchor='lm',
               shadow=darker(base, 0.5) if state != 'disabled' else None)


def strip(frames, w, h, draw):
    """A canvas of `frames` frames side by side, each drawn by draw(c, box, f)."""
    c = kit.Canvas(w * frames, h)
    for f in range(frames):
        draw(c, (w * f, 0, w, h), f)
    return c


def toolbar_button(label, glyph, base, arrow=0):
    """A toolbar button: icon and label on a glossy face; frames normal,
    hot, pressed, disabled. arrow: the width of a split button's arrow part."""
    width = 7 + 16 + 3 + kit.text_size(label, 12)[0] + 8 + arrow

    def draw(c, box, f):
        x, y, w, h = box
        state = STATES4[f]
        room_face(c, (x + 1, y + 1, w - 2, h - 2), base, state, radius=5)
        ink = P['ink_disabled'] if state == 'disabled' else P['ink_on_dark']
        dy = 1 if state == 'pressed' else 0
        face_colour = darker(base, 0.2) if state != 'disabled' else mix(base, (178, 182, 188, 255), 0.7)
        room_label(c, (x, y, w, h), label, 12, state, base, left=x + 25)
        symbols.icon(c, glyph, (x + 6, y + 4 + dy, 16, 16), ink, hole=face_colour)
        if arrow:
            ax = x + w - arrow
            c.rect((ax, y + 4, 1, h - 8), rgba(darker(base, 0.4)[:3], 200))
            c.rect((ax + 1, y + 4, 1, h - 8), rgba(0xFFFFFF, 60))
            symbols.arrow(c, (ax + 2, y + 4 + dy, arrow - 4, h - 8), 'down', ink)
    return strip(4, width, 24, draw)


TOOLBAR = [  # (look, label, icon, colour, arrow width)
    ('ToolBarBtnJoin', '加入', 'join', P['toolbar_join'], 16),  # the split button's arrow width
    ('ToolBarBtnRelink', '重连', 'relink', P['toolbar'], 0),
    ('ToolBarBtnFind', '找人', 'find', P['toolbar'], 0),
    ('ToolBarBtnSite', '本桌', 'site', P['toolbar'], 0),
    ('ToolBarBtnSetup', '设置', 'setup', P['toolbar'], 0),
    ('ToolBarBtnHelp', '帮助', 'help', P['toolbar'], 0),
    ('ToolBarBtnBank', '银行', 'bank', P['toolbar_bank'], 0),
    ('ToolBarBtnTools', '更多', 'more', P['toolbar'], 0),
    ('ToolBarBtnFastPay', '支付', 'fastpay', P['toolbar_bank'], 0),
    ('ToolBarBtnExit', '退出', 'exit', P['toolbar_exit'], 0),
]


def labelled_buttons(w, h, base, label, frames=4, size=12, radius=4):
    """A strip of a labelled button's frames (normal, hot, pressed, disabled)."""
    def draw(c, box, f):
        room_face(c, box, base, STATES4[f], radius)
        room_label(c, box, label, size, STATES4[f], base)
    return strip(frames, w, h, draw)


def room_frame_pieces():
    """The left area's frame, 9 pieces (corners, edges, centre) of 8 x 28
    at the top, whose top band sits behind the toolbar and its title."""
    c = kit.Canvas(72, 44)
    band = [P['chrome_top'], P['chrome'], P['chrome_bottom']]
    full = kit.Canvas(72, 44)
    full.rounded((0, 0, 72, 44), 6, fill=mix(P['room_floor'], P['room_floor_dark'], 0.5),
                 outline=P['chrome_edge'])
    full.rounded((0, 0, 72, 28), 6, fill=band)
    full.rect((0, 27, 72, 1), P['chrome_edge'])
    full.rect((1, 1, 70, 1), lighter(P['chrome_top'], 0.3))
    c.paste(full, (0, 0))
    return c


def side_tabs():
    """Tab backgrounds (88 x 24: selected, selected hot, plain, plain hot)
    and their labels (the same frames, text only)."""
    def back(position):
        def draw(c, box, f):
            x, y, w, h = box
            selected, hot = f < 2, f % 2 == 1
            if selected:
                top, bottom = P['paper'], P['panel']
            else:
                base = lighter(P['chrome'], 0.04 if hot else 0.0)
                top, bottom = lighter(base, 0.2), darker(base, 0.1)
            c.rounded((x + 1, y + 1, w - 2, h + 6), 6, fill=[top, bottom], outline=P['chrome_edge'])
            if not selected:
                c.rect((x + 1, y + h - 1, w - 2, 1), P['chrome_edge'])
        return draw

    def label(text):
        def draw(c, box, f):
            selected = f < 2
            ink = P['ink'] if selected else P['ink_on_dark']
            bg = P['panel'] if selected else P['chrome']
            check_contrast(ink, bg, 4.5, 'tab "%s"' % text)
            c.text_in(box, text, 12, ink)
        return draw
    out = {}
    for name in ('TabBtnLeft', 'TabBtnMid', 'TabBtnRight'):
        out[name] = strip(4, 88, 24, back(name))
    for name, text in (('TabBtnPersonal', '个人信息'), ('TabBtnPlayer', '玩家列表'), ('TabBtnRoom', '房间列表')):
        out[name] = strip(4, 88, 24, label(text))
    return out


def info_labels(w, h, labels, title=None):
    """A light card carrying the captions of the player info lines."""
    c = kit.Canvas(w, h)
    c.rounded((0, 0, w, h), 5, fill=[P['paper'], P['panel']], outline=P['panel_edge'])
    for x, y, text in labels:
        check_contrast(P['ink_soft'], P['panel'], 4.5, 'info caption "%s"' % text)
        c.text((x, y + 7), text, 12, P['ink_soft'], anchor='lm')
    return c


def self_info():
    """Captions of lines 1 to 6 (values at x 65 and 40); line 0, the
    nickname, stands on its own highlighted row."""
    c = info_labels(124, 148, [(4, 34, '数字帐号:'), (4, 53, '性别:'), (4, 72, '状态:'), (4, 92, '经验:'),
                               (4, 110, '魅力:'), (4, 129, '会员:')])
    c.rounded((0, 6, 124, 22), 4, fill=[lighter(P['select'], 0.4), P['select']])
    for y in (30, 49, 68, 87, 106, 125):
        c.rect((4, y, 116, 1), rgba(P['panel_edge'][:3], 120))
    return c


def self_record():
    """Captions of the score, money and record lines."""
    c = info_labels(252, 56, [(6, 7, '积分:'), (128, 7, '金币:'), (6, 35, '战绩:')])
    symbols.coins(c, (110, 7, 16, 16), P['ink'])
    return c


def info_back():
    c = kit.Canvas(275, 280)
    c.rect((0, 0, 275, 280), [P['chrome'], P['chrome_bottom']])
    c.rounded((4, 26, 267, 252), 6, fill=[P['paper'], P['panel']], outline=P['chrome_edge'])
    return c


def owner_style():
    c = kit.Canvas(263, 244)
    c.rect((0, 0, 263, 244), [P['paper'], P['panel']])
    return c


def chat_bar():
    """The chat bar: the loudspeaker at x 10, the input field 38..185 and
    the send button after it."""
    c = kit.Canvas(263, 28)
    c.rounded((0, 0, 263, 28), 5, fill=[P['panel_dark'], lighter(P['panel_dark'], 0.2)], outline=P['panel_edge'])
    c.rounded((36, 4, 151, 20), 4, fill=rgba(0xFFFFFF), outline=P['panel_edge'])
    return c


def split_button(direction):
    def draw(c, box, f):
        x, y, w, h = box
        state = STATES4[f]
        button_face(c, box, P['chrome'], state, radius=3)
        ink = P['ink_disabled'] if state == 'disabled' else P['ink_on_dark']
        symbols.arrow(c, (x - 1, y + h / 2.0 - 5, w + 2, 10), direction, ink)
    return strip(4, 7, 40, draw)


def plain(w, h, fill, outline=None, radius=0):
    c = kit.Canvas(w, h)
    if radius:
        c.rounded((0, 0, w, h), radius, fill=fill, outline=outline)
    else:
        c.rect((0, 0, w, h), fill)
        if outline is not None:
            c.rounded((0, 0, w, h), 0, outline=outline)
    return c


def note_pieces():
    """The notice board: left cap, middle (stretched) and right cap, 8 x 26 each."""
    c = kit.Canvas(24, 26)
    c.rounded((0, 1, 24, 24), 5, fill=[lighter(P['select'], 0.35), P['select']], outline=P['accent_dark'])
    return [c.crop((0, 0, 8, 26)), c.crop((8, 0, 8, 26)), c.crop((16, 0, 8, 26))]


def speaker_button():
    def draw(c, box, f):
        x, y, w, h = box
        state = STATES4[f]
        button_face(c, box, P['orange'], state, radius=4)
        symbols.speaker(c, (x + 4, y + 3, 16, 16), P['ink_disabled'] if state == 'disabled' else P['ink_on_dark'])
    return strip(4, 24, 22, draw)


def send_button():
    return labelled_buttons(48, 22, P['toolbar'], '发送')


def room_looks():
    looks = [
        ('RoomBG', [plain(64, 64, P['room_floor_dark'])]),  # tiled over the room
        ('RoomBGMask', [plain(64, 64, rgba(0x000000, 0))]),
        ('RoomPanelStyle', nine_pieces(room_frame_pieces(), 8, 28, 8, 8)),
        ('ChatStyle', [plain(16, 16, rgba(0xFFFFFF), P['panel_edge'])]),
        ('NoteBG', note_pieces()),
    ]
    for name, label, glyph, colour, arrow in TOOLBAR:
        looks.append((name, frames_of(toolbar_button(label, glyph, colour, arrow), 4)))
    tabs = side_tabs()
    looks += [
        ('InfoBack', [info_back()]),
        ('ChatView', [plain(16, 16, [P['chrome_bottom'], P['chrome_bottom']])]),
    ]
    for name in ('TabBtnLeft', 'TabBtnMid', 'TabBtnRight', 'TabBtnPersonal', 'TabBtnPlayer', 'TabBtnRoom'):
        looks.append((name, frames_of(tabs[name], 4)))
    looks += [
        ('OwnerStyle', [owner_style()]),
        ('SelfInfo', [self_info()]),
        ('SelfInfoRecord', [self_record()]),
        ('SelfInfoWidget', [plain(16, 16, rgba(0xFFFFFF, 0))]),
        ('ButtonVip', frames_of(labelled_buttons(40, 16, P['toolbar_exit'], '开通', size=11, radius=3), 4)),
        ('ChatBarBack', [chat_bar()]),
        ('ChatBtnSpeaker', frames_of(speaker_button(), 4)),
        ('ChatBtnSend', frames_of(send_button(), 4)),
        ('SplitBtnHorzL', frames_of(split_button('right'), 4)),
        ('SplitBtnHorzR', frames_of(split_button('left'), 4)),
    ]
    return looks


def frames_of(c, n):
    """The n equal frames of a strip laid side by side."""
    w = c.w // n
    return [c.crop((w * f, 0, w, c.h)) for f in range(n)]


def nine_pieces(c, left, top, right, bottom):
    """A picture cut into the 9 pieces of a frame: corners, edges, centre."""
    xs = [(0, left), (left, c.w - left - right), (c.w - right, right)]
    ys = [(0, top), (top, c.h - top - bottom), (c.h - bottom, bottom)]
    return [c.crop((x, y, w, h)) for y, h in ys for x, w in xs]


def dialog(w, h, title, fields=(), labels=(), icon=None, greyed=False):
    """A dialog panel: a chrome title band, a light body, input fields
    (x, y, w, h) and captions (x, y, text)."""
    c = kit.Canvas(w, h)
    c.rounded((0, 0, w, h), 7, fill=[P['paper'], P['panel']], outline=P['chrome_edge'])
    band = kit.title_band(w - 2, 26, title, 13)
    mask = kit.Canvas.rounded_mask(w - 2, 30, 6)
    band.image.putalpha(kit.canvas.ImageChops.multiply(band.image.getchannel('A'), mask.crop((0, 0, w - 2, 26))))
    c.paste(band, (1, 1))
    for fx, fy, fw, fh in fields:
        c.rounded((fx, fy, fw, fh), 3, fill=rgba(0xFFFFFF) if not greyed else P['panel_dark'], outline=P['panel_edge'])
    for lx, ly, text in labels:
        ink = P['ink'] if not greyed else P['ink_soft']
        check_contrast(ink, P['panel'], 4.5, 'dialog caption "%s"' % text)
        c.text((lx, ly), text, 12, ink, anchor='lm')
    if icon:
        icon(c)
    return c


def desk_rule_panel(greyed):
    rows = ['断线率(%)', '最小积分', '最大积分', '最小财富', '最大财富']
    labels = [(40, 73 + 29 * k, t) for k, t in enumerate(rows)] + [(40, 217, '限制同IP玩家入座'), (120, 276, '锁桌密码:')]
    fields = [(138, 65 + 29 * k, 68, 21) for k in range(5)] + [(191, 266, 102, 21)]
    return dialog(320, 340, '桌子设置', fields, labels, greyed=greyed)


def speak_panel():
    def horn(c):
        c.disc(48, 90, 30, [lighter(P['orange'], 0.3), P['orange']], outline=darker(P['orange'], 0.4))
        symbols.speaker(c, (30, 72, 36, 36), P['ink_on_dark'])
    return dialog(380, 165, '小喇叭', [(92, 86, 278, 22)], [], icon=horn)


def radio_button():
    def draw(c, box, f):
        x, y, w, h = box
        c.rounded((x + 1, y + 1, 14, 14), 3, fill=[rgba(0xFFFFFF), P['panel']], outline=darker(P['panel_edge'], 0.2))
        if f == 1:
            symbols.check(c, (x + 2, y + 2, 12, 12), P['green'])
    return frames_of(strip(2, 16, 16, draw), 2)


def dialog_looks():
    return [
        ('SpeakPanel', [speak_panel()]),
        ('DeskRulePanel', [desk_rule_panel(False), desk_rule_panel(True)]),
        ('FindPanel', [dialog(200, 160, '找人', [(11, 49, 173, 28)], [(15, 38, '昵称或帐号:')])]),
        ('UnlockBox', [dialog(210, 125, '桌子密码', [(16, 66, 177, 23)], [(20, 48, '这张桌子已上锁，请输入密码:')])]),
        ('DeskRulePanelBtnVip', frames_of(labelled_buttons(60, 22, P['toolbar_exit'], '会员'), 4)),
        ('RadioButton', radio_button()),
    ]


def item_view():
    """The props strip (272 x 76): the bag on the left, five wells for the
    props (x 82 + 35 n, y 12), the paging buttons' places and the caption
    "道具信息" at (8, 55), white on the chrome."""
    c = kit.Canvas(272, 76)
    c.rounded((0, 0, 272, 76), 6, fill=[P['chrome_top'], P['chrome'], P['chrome_bottom']], outline=P['chrome_edge'])
    c.gloss((1, 1, 270, 30), 5, 40)
    c.rounded((64, 6, 206, 44), 5, fill=rgba(darker(P['chrome_bottom'], 0.3)[:3], 200))
    for n in range(5):
        c.rounded((81 + 35 * n, 11, 34, 34), 4, fill=[lighter(P['chrome_bottom'], 0.15), P['chrome_edge']],
                  outline=lighter(P['chrome'], 0.25))
    # The bag.
    c.rounded((16, 14, 34, 30), 8, fill=[P['wood_light'], P['wood']], outline=P['wood_dark'])
    c.rect((22, 10, 22, 6), P['wood_dark'])
    c.disc(33, 28, 5, P['accent'], outline=P['accent_dark'])
    check_contrast(P['ink_on_dark'], P['chrome_bottom'], 4.5, 'props caption')
    return c


def item_looks():
    def pager(direction):
        def draw(c, box, f):
            x, y, w, h = box
            state = STATES4[f]
            button_face(c, box, P['chrome_light'], state, radius=8)
            symbols.arrow(c, box, direction, P['ink_disabled'] if state == 'disabled' else P['ink_on_dark'])
        return frames_of(strip(4, 16, 16, draw), 4)

    def refresh():
        def draw(c, box, f):
            x, y, w, h = box
            button_face(c, box, P['green'], STATES4[f], radius=8)
            symbols.reload(c, (x + 2, y + 2, 12, 12), P['ink_on_dark'])
        return frames_of(strip(4, 16, 16, draw), 4)

    well = kit.Canvas(32, 32)
    well.rounded((0, 0, 32, 32), 4, outline=P['accent'], width=1)
    default_icon = kit.Canvas(32, 32)
    default_icon.rounded((2, 6, 28, 22), 4, fill=[lighter(P['orange'], 0.2), P['orange']], outline=P['accent_dark'])
    default_icon.rect((14, 6, 4, 22), P['red'])
    default_icon.text_in((0, 6, 32, 22), '?', 14, P['ink_on_dark'], kind='latin_bold')
    return [('ItemView', [item_view()]), ('ButtonPrev', pager('left')), ('ButtonNext', pager('right')),
            ('ButtonUpdate', refresh()), ('ItemCase', [well]), ('ItemIcon', [default_icon])]


def bank_looks():
    pages = ['取款', '存款', '转账', '修改密码', '提示']

    def page(title, n):
        fields = [(120, 96 + 40 * k, 200, 24) for k in range(3)] if n < 4 else []
        return dialog(396, 340, '银行 - ' + title, fields, [])

    bank = [page(t, n) for n, t in enumerate(pages)]
    bank.append(plain(396, 340, rgba(0x0B2747, 140)))

    def tab(label):
        def draw(c, box, f):
            x, y, w, h = box
            selected = f == 2
            base = P['paper'] if selected else lighter(P['chrome'], 0.15 if f == 1 else 0.0)
            c.rounded((x + 1, y + 1, w - 2, h + 4), 5, fill=[lighter(base, 0.15), base], outline=P['chrome_edge'])
            ink = P['ink'] if selected else P['ink_on_dark']
            check_contrast(ink, base, 4.5, 'bank tab "%s"' % label)
            c.text_in(box, label, 12, ink, bold=selected)
        return frames_of(strip(3, 72, 22, draw), 3)

    def message_box():
        c = dialog(234, 95, '提示')
        return c
    return [
        ('BankBG', bank), ('TabFetch', tab('取款')), ('TabDeposit', tab('存款')), ('TabTransfer', tab('转账')),
        ('TabBtnChangePWD', tab('修改密码')), ('Obtain', frames_of(labelled_buttons(60, 22, P['toolbar'], '获取'), 4)),
        ('Fetch', frames_of(labelled_buttons(80, 24, P['toolbar'], '取款'), 4)),
        ('Deposit', frames_of(labelled_buttons(80, 24, P['toolbar_join'], '存款'), 4)),
        ('Transfer', frames_of(labelled_buttons(80, 24, P['toolbar_bank'], '转账'), 4)),
        ('MsgDlg', [message_box()]),
        ('ContinueOp', frames_of(labelled_buttons(80, 24, P['toolbar'], '继续操作'), 4)),
        ('SafeQuit', frames_of(labelled_buttons(80, 24, P['toolbar_exit'], '安全退出'), 4)),
    ]


class Atlas:
    """Frames packed in rows of one texture."""

    def __init__(self, texture, width):
        self.texture, self.width = texture, width
        self.x = self.y = self.row = 0
        self.items = []

    def add(self, name, frames):
        rects = []
        for frame in frames:
            w, h = frame.w, frame.h
            if self.x + w > self.width:
                self.x, self.y, self.row = 0, self.y + self.row, 0
            rects.append((self.x, self.y, w, h))
            self.x += w
            self.row = max(self.row, h)
        self.items.append((name, rects, frames))

    def save(self, folder, filename):
        c = kit.Canvas(self.width, max(1, self.y + self.row))
        for name, rects, frames in self.items:
            for (x, y, w, h), frame in zip(rects, frames):
                c.paste(frame, (x, y))
        c.save(os.path.join(folder, filename))
        for name, rects, _ in self.items:
            write(os.path.join(folder, name + '.xml'), animation(self.texture, rects))
        return [name for name, _, _ in self.items]


def packed(folder, texture, filename, looks, width=512, prefix=''):
    atlas = Atlas(texture, width)
    for name, frames in looks:
        atlas.add(prefix + name, frames)
    return atlas.save(folder, filename)


def lines(names, prefix=''):
    return ['  <animation filename="%s%s.xml" resname="%s"/>' % (prefix, n[len(prefix):], n[len(prefix):]) for n in names]


def extra_room_lines(folder):
    out = ['  <texture filename="RoomTex.png" resname="RoomTex_c"/>',
           '  <texture filename="DialogTex.png" resname="DialogTex"/>']
    out += lines(packed(folder, 'RoomRes.RoomTex_c', 'RoomTex.png', room_looks()))
    out += lines(packed(folder, 'RoomRes.DialogTex', 'DialogTex.png', dialog_looks(), 1024))
    return out


def extra_groups(folder):
    os.makedirs(folder, exist_ok=True)
    items = packed(folder, 'Items.ItemTex', 'ItemTex.png', item_looks(), 512, 'Item')
    bank = packed(folder, 'Bank.BankTex', 'BankTex.png', bank_looks(), 1024, 'Bank')
    out = ['<resources name="Items">', '  <texture filename="ItemTex.png" resname="ItemTex"/>']
    out += lines(items, 'Item') + ['</resources>', '<resources name="Bank">',
                                   '  <texture filename="BankTex.png" resname="BankTex"/>']
    out += lines(bank, 'Bank') + ['</resources>', '<resources name="Templet">',
                                  '  <texture filename="RoomTex.png" resname="RoomTex_c"/>',
                                  '  <texture filename="DialogTex.png" resname="DialogTex"/>',
                                  '  <texture filename="BankTex.png" resname="BankTex"/>', '</resources>']
    return out


def style_folders(theme):
    """style.ini and the three styles' indexes: the table view's background
    (stretched behind the desks)."""
    with open(os.path.join(theme, 'style.ini'), 'w') as f:
        f.write('[CONFIG]\r\nROOMSTYLE=0\r\n')
    for style, colour in enumerate([P['room_floor'], mix(P['room_floor'], P['felt_dark'], 0.5),
                                    mix(P['room_floor'], rgba(0x3A2450), 0.5)]):
        sinks = os.path.join(theme, str(style), 'sinks')
        os.makedirs(sinks, exist_ok=True)
        c = kit.Canvas(32, 32)
        c.rect((0, 0, 32, 32), colour)
        c.save(os.path.join(sinks, 'Background.png'))
        write(os.path.join(sinks, 'Background.xml'), animation('TableRoom.BackgroundTex', [(0, 0, 32, 32)]))
        write(os.path.join(sinks, 'index.xml'),
              '<?xml version="1.0"?>\n<resources name="TableRoom">\n'
              '  <texture filename="Background.png" resname="BackgroundTex"/>\n'
              '  <animation filename="Background.xml" resname="Background"/>\n</resources>\n')


def mics_lists(folder):
    """The skinned controls' image lists: the loading panel's parts and the tip frame."""
    os.makedirs(folder, exist_ok=True)
    c = kit.Canvas(272, 96)
    # Panel (269 x 60): whole, left, middle, right; white text at (30, 15).
    c.rounded((0, 0, 269, 60), 6, fill=[P['chrome'], P['chrome_bottom']], outline=P['chrome_edge'])
    c.gloss((1, 1, 267, 12), 5, 40)
    check_contrast_in(c, (30, 15, 200, 20), P['ink_on_dark'], 4.5, 'loading text')
    # Bar: track (left, middle, right) and fill.
    c.rounded((0, 60, 64, 10), 4, fill=[P['chrome_edge'], darker(P['chrome_edge'], 0.2)], outline=rgba(0x071A30))
    c.rounded((0, 70, 64, 10), 4, fill=[P['accent_light'], P['accent'], P['accent_dark']])
    # Tip frame parts (3 x 3 each).
    c.rounded((0, 80, 9, 9), 2, fill=rgba(0xFFFBE6), outline=rgba(0xB8A36A))
    c.save(os.path.join(folder, 'Load.png'))
    c.save(os.path.join(folder, 'TipBackground.png'))

    def write_list(name, images):
        body = ''.join('<Image Name="%s" XPos="%d" YPos="%d" Width="%d" Height="%d"/>' % i for i in images)
        write(os.path.join(folder, name + '.xml'), '<List Name="%s" Imagefile="%s.png" RelativePath="1">%s</List>\n' % (
            'LoadPanel' if name == 'Load' else name, name, body))

    write_list('Load', [('panelBG', 0, 0, 269, 60), ('panelBGL', 0, 0, 8, 60), ('panelBGM', 8, 0, 48, 60),
                        ('panelBGR', 261, 0, 8, 60), ('bgLeft', 0, 60, 4, 10), ('bgMid', 4, 60, 56, 10),
                        ('bgRight', 60, 60, 4, 10), ('bar', 0, 70, 64, 10)])
    parts = ['TopLeft', 'Top', 'TopRight', 'Left', 'Center', 'Right', 'BottomLeft', 'Bottom', 'BottomRight']
    write_list('TipBackground', [(p, 3 * (k % 3), 80 + 3 * (k // 3), 3, 3) for k, p in enumerate(parts)])

    # The status window: its background (left, middle, right; stretched to
    # the window's height, black text on it) and its close button's looks.
    c = kit.Canvas(184, 40)
    body = kit.Canvas(24, 40)
    body.rect((0, 0, 24, 40), [P['paper'], P['panel']])
    body.rect((0, 0, 24, 2), P['chrome'])
    body.rect((0, 38, 24, 2), P['chrome_edge'])
    body.rect((0, 0, 1, 40), P['chrome_edge'])
    body.rect((23, 0, 1, 40), P['chrome_edge'])
    c.paste(body, (0, 0))
    check_contrast(rgba(0x000000), P['panel'], 4.5, 'status window text')
    for f, state in enumerate(STATES4):
        button_face(c, (24 + 40 * f, 1, 40, 18), P['chrome_top'], state, radius=4, label='关闭', size=11)
    c.save(os.path.join(folder, 'MessageDlg.png'))
    write(os.path.join(folder, 'MessageDlg.xml'), '<List Name="MsgWnd" Imagefile="MessageDlg.png" RelativePath="1">%s</List>\n' % ''.join(
        '<Image Name="%s" XPos="%d" YPos="%d" Width="%d" Height="%d"/>' % i for i in
        [('DlgBGL', 0, 0, 8, 40), ('DlgBGM', 8, 0, 8, 40), ('DlgBGR', 16, 0, 8, 40), ('OkBtnNormal', 24, 1, 40, 18),
         ('OkBtnHover', 64, 1, 40, 18), ('OkBtnPress', 104, 1, 40, 18), ('OkBtnDisabe', 144, 1, 40, 18)]))

    # The player list's header (15 high, white text): the band, and each
    # column's left light edge and right separator.
    c = kit.Canvas(12, 15)
    c.rect((0, 0, 12, 15), [P['chrome_top'], P['chrome'], P['chrome_bottom']])
    c.rect((0, 14, 12, 1), P['chrome_edge'])
    c.rect((8, 0, 1, 15), lighter(P['chrome_top'], 0.3))
    c.rect((11, 0, 1, 15), P['chrome_edge'])
    check_contrast(P['ink_on_dark'], P['chrome'], 4.5, 'list header text')
    c.save(os.path.join(folder, 'ListCtrl.png'))
    write(os.path.join(folder, 'ListCtrl.xml'), '<List Name="ListCtrl" Imagefile="ListCtrl.png" RelativePath="1">'
          '<Image Name="HeadCtrl.SpanHover" XPos="0" YPos="0" Width="8" Height="15"/>'
          '<Image Name="HeadCtrl.StartHover" XPos="8" YPos="0" Width="2" Height="15"/>'
          '<Image Name="HeadCtrl.EndHover" XPos="10" YPos="0" Width="2" Height="15"/></List>\n')

    # The detailed player tip's default faces, drawn at (-2, -2) left of its
    # lines (which start at x 128).
    c = kit.Canvas(248, 167)
    for sex in (0, 1):
        c.paste(face_card(124, 167, sex), (124 * sex, 0))
    c.save(os.path.join(folder, 'TipDefaultFace.png'))
    write(os.path.join(folder, 'TipDefaultFace.xml'), '<List Name="TipDefaultFace" Imagefile="TipDefaultFace.png" '
          'RelativePath="1"><Image Name="FemaleFace" XPos="0" YPos="0" Width="124" Height="167"/>'
          '<Image Name="MaleFace" XPos="124" YPos="0" Width="124" Height="167"/></List>\n')


def props_icons(folder):
    """Icons of the demo's props: 5 score reset, 301 loudspeaker, 304 gift."""
    os.makedirs(folder, exist_ok=True)
    for pid, colour in [(5, P['green']), (301, P['orange']), (304, P['red'])]:
        c = kit.Canvas(32, 32)
        c.shadow((2, 2, 28, 28), 14, blur=1, offset=(0, 1))
        c.disc(16, 16, 14, [lighter(colour, 0.3), colour], outline=darker(colour, 0.45))
        c.gloss((4, 3, 24, 24), 12, 70)
        if pid == 5:
            symbols.reload(c, (8, 8, 16, 16), P['ink_on_dark'])
        elif pid == 301:
            symbols.speaker(c, (7, 8, 17, 17), P['ink_on_dark'])
        else:
            c.rounded((9, 13, 14, 11), 2, fill=P['ink_on_dark'])
            c.rect((8, 10, 16, 4), P['ink_on_dark'])
            c.rect((15, 10, 3, 14), P['accent'])
        c.save(os.path.join(folder, '%d.png' % pid))


def face_card(w, h, sex):
    """A card standing in for a player's photo: the avatar and "暂无照片"."""
    c = kit.Canvas(w, h)
    badge = P['avatar_badge_female'] if sex == 0 else P['avatar_badge_male']
    c.rounded((0, 0, w, h), 6, fill=[lighter(badge, 0.4), badge], outline=P['panel_edge'])
    size = min(w - 16, h - 60)
    c.paste(kit.avatar(size, sex, ring=rgba(0xFFFFFF), ring_width=3), ((w - size) // 2, 14))
    c.text_in((0, h - 37, w, 30), '暂无照片', 12, P['ink_soft'])
    check_contrast(P['ink_soft'], badge, 4.5, 'default face caption')
    return c


def default_faces(folder):
    """The player panel's default face (120 x 165): frame 0 female, frame 1 male."""
    c = kit.Canvas(240, 165)
    for sex in (0, 1):
        c.paste(face_card(120, 165, sex), (120 * sex, 0))
    c.save(os.path.join(folder, 'FaceB.png'))
    write(os.path.join(folder, 'FaceB.xml'), animation('Interface.FaceTex', [(0, 0, 120, 165), (120, 0, 120, 165)]))


def scroll_bar(folder):
    """The engine's vertical scroll bar (16 x 16 frames): up arrow 0 to 3,
    thumb 4 to 7, down arrow 8 to 11 (normal, hot, pressed, disabled) and
    the track 12, stretched."""
    c = kit.Canvas(208, 16)
    for f in range(12):
        x0, state = 16 * f, STATES4[f % 4]
        if f in range(4, 8):
            button_face(c, (x0 + 2, 1, 12, 14), P['chrome_light'], state, radius=5)
            for k in range(3):
                c.rect((x0 + 5, 5 + 2 * k, 6, 1), rgba(0xFFFFFF, 150 if state != 'disabled' else 60))
        else:
            button_face(c, (x0 + 1, 1, 14, 14), P['chrome'], state, radius=4)
            ink = P['ink_disabled'] if state == 'disabled' else P['ink_on_dark']
            symbols.arrow(c, (x0, 0, 16, 16), 'up' if f < 4 else 'down', ink)
    c.rect((192, 0, 16, 16), P['room_floor_dark'])
    c.rect((199, 0, 2, 16), P['room_floor_light'])
    c.save(os.path.join(folder, 'ScrollBarV.png'))
    write(os.path.join(folder, 'ScrollBarV.xml'), animation('Interface.ScrollBarTex', [(16 * i, 0, 16, 16) for i in range(13)]))


def chair_layouts(folder, width=210):
    """The desk layouts per chair count; a narrower desk (the video style's
    150) takes the same places pressed together horizontally."""
    os.makedirs(folder, exist_ok=True)
    # Chair centres around the desk (210 x 210, table at 65..145) and facings.
    seats = {
        2: [((105, 22), DOWN), ((105, 188), UP)],
        3: [((105, 22), DOWN), ((188, 140), LEFT), ((22, 140), RIGHT)],
        4: [((105, 22), DOWN), ((188, 105), LEFT), ((105, 188), UP), ((22, 105), RIGHT)],
    }
    for chairs, places in seats.items():
        ids = iter(range(1, 1000))
        out = ['<?xml version="1.0" encoding="gb2312"?>', '<Layout>']

        def ui(kind, name, x, y, w, h, props):
            p = ''.join('<Property Name="%s" Value="%s"/>' % kv for kv in props)
            x = x * width // 210
            if name == 'BoxSize':
                w = width
            out.append('  <UI Type="%s" Name="%s" ParentName="" ParentID="0" ID="%d" Position="%d,%d" Size="%d,%d">%s</UI>'
                       % (kind, name, next(ids), x, y, w, h, p))

        ui('GUI', 'BoxSize', 0, 0, 210, 210, [('Render', '0'), ('Capture', '0')])
        ui('GUI', 'Desk', 65, 65, 80, 80, [('Animation', 'RoomRes.Desk')])
        ui('TextCtrl', 'DeskNum', 80, 146, 50, 12, [('TextAlign', '0,0'), ('AutoSize', '0'), ('Capture', '0')])
        ui('GUI', 'DeskLock', 99, 99, 12, 12, [('Animation', 'RoomRes.DeskLock'), ('Render', '0'), ('Capture', '0')])
        ui('TextCtrl', 'BaseScore', 70, 90, 70, 12, [('TextAlign', '0,0'), ('AutoSize', '0'), ('Render', '0'), ('Capture', '0')])
        ui('TextCtrl', 'Charge', 70, 106, 70, 12, [('TextAlign', '0,0'), ('AutoSize', '0'), ('Render', '0'), ('Capture', '0')])
        ui('Button', 'StartBtn', 85, 160, 40, 14, [('Animation', 'RoomRes.StartBtn'), ('Render', '0')])
        for n, ((cx, cy), facing) in enumerate(places):
            ui('GUI', 'Chair%d' % n, cx - 16, cy - 16, 32, 32, [('Animation', 'RoomRes.Chair'), ('UserData', str(facing))])
            for part in ('NorFace', 'PropFace'):
                ui('GUI', '%s%d' % (part, n), cx - 14, cy - 14, 28, 28,
                   [('Animation', 'RoomRes.Face'), ('Render', '0'), ('Capture', '0')])
            # The name's box under the chair, kept inside the desk's (a chair
            # at the desk's side would push it past the room's edge).
            half = min(35, cx, 210 - cx)
            ui('TextCtrl', 'Name%d' % n, cx - half, cy + 16, 2 * half, 12,
               [('TextColor', '-1'), ('AutoSize', '0'), ('Render', '0'), ('Capture', '0')])
            for k, part in enumerate(('MemberFlag', 'VideoFlag', 'Mobile', 'Ready')):
                ui('GUI', '%s%d' % (part, n), cx + 16, cy - 16 + 12 * k, 12, 12,
                   [('Animation', 'RoomRes.%s' % part), ('Render', '0'), ('Capture', '0')])
        out.append('</Layout>')
        write(os.path.join(folder, 'chair%d.layout' % chairs), '\n'.join(out) + '\n')


if __name__ == '__main__':
    table_room('assets/skins/TableRoom', extra_groups('assets/skins/TableRoom'))
    scroll_bar('assets/skins/Interface')
    default_faces('assets/skins/Interface')
    for style in range(3):
        chair_layouts('assets/room/theme/default/%d' % style, 150 if style == 2 else 210)
    style_folders('assets/room/theme/default')
    mics_lists('assets/theme/Mics')
    props_icons('assets/theme/Props')
