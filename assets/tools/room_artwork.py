#!/usr/bin/env python3
"""Draws the room's table-view and desk artwork (plain shapes) into
assets/skins/TableRoom and the vertical scroll bar into assets/skins/Interface.
Run from the repository root; the PNG files it writes are committed."""
import math
import os
import struct
import zlib


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0] * w for _ in range(h)]  # 0xAARRGGBB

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


def table_room(folder, extra_index):
    os.makedirs(folder, exist_ok=True)
    c = Canvas(256, 256)
    # Desk: idle (wood) and playing (green cloth).
    for n, (top, edge) in enumerate([(0xFF9A6B3F, 0xFF5C3A1E), (0xFF2F7A3A, 0xFF1C4A22)]):
        c.disc(40 + 80 * n, 40, 36, edge)
        c.disc(40 + 80 * n, 40, 32, top)
    # Chairs: the back on the side the chair faces away from (0 up, 1 right, 2 down, 3 left).
    for d in range(4):
        x0 = 32 * d
        c.rect(x0 + 6, 86, 20, 20, 0xFF7A5230)
        back = [(x0 + 6, 80, 20, 5), (x0 + 27, 86, 5, 20), (x0 + 6, 107, 20, 5), (x0 + 0, 86, 5, 20)][d]
        c.rect(*back, 0xFF4A2E18)
    # Faces: per level 16 frames (female, male; seated, playing; four directions).
    for f in range(32):
        x0, y0 = (f % 8) * 28, 112 + (f // 8) * 28
        d, posture, sex, level = f % 4, (f // 4) % 2, (f // 8) % 2, f // 16
        skin = [0xFFF2A0B8, 0xFF8CB4F0][sex]
        if posture:
            skin = (skin & 0xFF000000) | ((skin >> 1) & 0x7F7F7F) + 0x202020
        c.disc(x0 + 14, y0 + 14, 11, 0xFF303030)
        c.disc(x0 + 14, y0 + 14, 10, skin)
        if level:
            c.frame(x0 + 2, y0 + 2, 24, 24, 0xFFFFD700)
        dx, dy = [(0, -6), (6, 0), (0, 6), (-6, 0)][d]
        c.disc(x0 + 14 + dx, y0 + 14 + dy, 2, 0xFF202020)
    # Marks at y 224: member (9 frames, 0 red and 8 blue), camera, mobile (2), ready, lock.
    for f in range(9):
        colour = {0: 0xFFE02020, 8: 0xFF2060E0}.get(f, 0xFF808080)
        c.diamond(6 + 12 * f, 230, 5, colour)
    c.rect(109, 226, 8, 6, 0xFF303030)
    c.disc(113, 229, 2, 0xFF60C0FF)
    for f in range(2):
        c.rect(123 + 12 * f, 225, 6, 10, 0xFF202020)
        c.rect(124 + 12 * f, 226, 4, 7, [0xFF40C040, 0xFF40A0E0][f])
    c.rect(146, 226, 8, 8, 0xFF20C020)
    c.rect(158, 229, 8, 6, 0xFFD0A020)
    c.frame(159, 225, 6, 5, 0xFFD0A020)
    # Start button: normal, hover, pressed, disabled.
    for f, colour in enumerate([0xFF3070C0, 0xFF4090E0, 0xFF20508A, 0xFF808080]):
        c.rect(40 * f, 240, 40, 14, colour)
        c.frame(40 * f, 240, 40, 14, 0xFF102030)
    c.rect(200, 240, 8, 8, 0xFF1E3448)  # container background
    c.save(os.path.join(folder, 'DeskTex.png'))

    cases = Canvas(200, 100)
    cases.frame(0, 0, 100, 100, 0xFFFFD040, 3)
    cases.frame(100, 0, 100, 100, 0xFFFFFFFF, 3)
    cases.save(os.path.join(folder, 'CaseTex.png'))

    looks = {
        'ContainerBG': animation('RoomRes.DeskTex', [(200, 240, 8, 8)]),
        'DeskCase': animation('RoomRes.CaseTex', [(0, 0, 100, 100)]),
        'SeatCase': animation('RoomRes.CaseTex', [(100, 0, 100, 100)]),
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
        with open(os.path.join(folder, name + '.xml'), 'w') as f:
            f.write(text)
    index = ['<?xml version="1.0"?>', '<resources name="RoomRes">',
             '  <texture filename="DeskTex.png" resname="DeskTex"/>',
             '  <texture filename="CaseTex.png" resname="CaseTex"/>']
    index += ['  <animation filename="%s.xml" resname="%s"/>' % (n, n) for n in looks]
    index += extra_room_lines(folder)
    index += ['</resources>']
    index += extra_index
    with open(os.path.join(folder, 'Index.xml'), 'w') as f:
        f.write('\n'.join(index) + '\n')


# --- the room window's own looks: frame, toolbar, side panel, dialogs, bank ---

def shade(c, f):
    """Frame f of a button: 0 normal, 1 hot, 2 pressed, 3 disabled."""
    r, g, b = (c >> 16) & 255, (c >> 8) & 255, c & 255
    if f == 1:
        r, g, b = [min(255, v + 40) for v in (r, g, b)]
    elif f == 2:
        r, g, b = [v * 3 // 4 for v in (r, g, b)]
    elif f >= 3:
        r = g = b = (r + g + b) // 3
    return 0xFF000000 | r << 16 | g << 8 | b


class Atlas:
    """Frames packed in rows of one texture."""

    def __init__(self, texture, width):
        self.texture, self.width = texture, width
        self.x = self.y = self.row = 0
        self.items = []

    def add(self, name, w, h, frames, colour, kind):
        rects = []
        for f in range(frames):
            if self.x + w > self.width:
                self.x, self.y, self.row = 0, self.y + self.row, 0
            rects.append((self.x, self.y, w, h))
            self.x += w
            self.row = max(self.row, h)
        self.items.append((name, rects, colour, kind))

    def save(self, folder, filename):
        height = self.y + self.row
        c = Canvas(self.width, max(1, height))
        for name, rects, colour, kind in self.items:
            for f, (x, y, w, h) in enumerate(rects):
                body = shade(colour, f) if len(rects) > 1 else colour
                c.rect(x, y, w, h, body)
                if kind == 'panel':
                    c.rect(x, y, w, min(24, h), shade(colour, 2))
                    c.frame(x, y, w, h, 0xFF0E2236)
                elif kind == 'button':
                    c.frame(x, y, w, h, 0xFF102030)
                elif kind == 'check':
                    c.frame(x + 2, y + 2, w - 4, h - 4, 0xFF202020)
                    if f == 1:
                        c.rect(x + 5, y + 5, w - 10, h - 10, 0xFF20A020)
        c.save(os.path.join(folder, filename))
        for name, rects, colour, kind in self.items:
            with open(os.path.join(folder, name + '.xml'), 'w') as f:
                f.write(animation(self.texture, rects))
        return [name for name, _, _, _ in self.items]


# (name, width, height, frames, colour, kind)
ROOM_LOOKS = [
    ('RoomBG', 64, 64, 1, 0xFF1B3A57, 'plain'), ('RoomBGMask', 64, 64, 1, 0x30000000, 'plain'),
    ('RoomPanelStyle', 24, 24, 1, 0xFF24466A, 'button'), ('ChatStyle', 16, 16, 1, 0xFFFFFFFF, 'button'),
    ('NoteBG', 64, 26, 1, 0xFF34597D, 'plain'),
    ('ToolBarBtnJoin', 60, 24, 4, 0xFF3C78B4, 'button'), ('ToolBarBtnRelink', 56, 24, 4, 0xFF3C8CB4, 'button'),
    ('ToolBarBtnFind', 56, 24, 4, 0xFF3CA0B4, 'button'), ('ToolBarBtnSite', 56, 24, 4, 0xFF3CB4A0, 'button'),
    ('ToolBarBtnSetup', 56, 24, 4, 0xFF3CB48C, 'button'), ('ToolBarBtnHelp', 56, 24, 4, 0xFF5AA03C, 'button'),
    ('ToolBarBtnBank', 56, 24, 4, 0xFFB4963C, 'button'), ('ToolBarBtnTools', 56, 24, 4, 0xFF8C64B4, 'button'),
    ('ToolBarBtnFastPay', 56, 24, 4, 0xFFB4643C, 'button'), ('ToolBarBtnExit', 40, 24, 4, 0xFFB43C3C, 'button'),
    ('InfoBack', 16, 16, 1, 0xFFDCE6F0, 'plain'), ('ChatView', 16, 16, 1, 0xFFFFFFFF, 'button'),
    ('TabBtnLeft', 64, 24, 4, 0xFF5A82AA, 'button'), ('TabBtnMid', 64, 24, 4, 0xFF5A82AA, 'button'),
    ('TabBtnRight', 64, 24, 4, 0xFF5A82AA, 'button'), ('TabBtnPersonal', 64, 24, 4, 0xFF6E96BE, 'button'),
    ('TabBtnPlayer', 64, 24, 4, 0xFF6E96BE, 'button'), ('TabBtnRoom', 64, 24, 4, 0xFF6E96BE, 'button'),
    ('OwnerStyle', 16, 16, 1, 0xFFC8D7E6, 'plain'), ('SelfInfo', 16, 16, 1, 0xFFE6EEF6, 'plain'),
    ('SelfInfoRecord', 16, 16, 1, 0xFFF0F4F8, 'plain'), ('SelfInfoWidget', 16, 16, 1, 0xFFF0F4F8, 'plain'),
    ('ButtonVip', 40, 16, 4, 0xFFD23C3C, 'button'), ('ChatBarBack', 16, 28, 1, 0xFFC8D7E6, 'plain'),
    ('ChatBtnSpeaker', 24, 22, 4, 0xFFE6A03C, 'button'), ('ChatBtnSend', 48, 22, 4, 0xFF3C8CD2, 'button'),
    ('SplitBtnHorzL', 7, 40, 4, 0xFF7896B4, 'button'), ('SplitBtnHorzR', 7, 40, 4, 0xFF7896B4, 'button'),
]
DIALOG_LOOKS = [
    ('SpeakPanel', 380, 165, 1, 0xFFE8EEF4, 'panel'), ('DeskRulePanel', 320, 340, 1, 0xFFE8EEF4, 'panel'),
    ('FindPanel', 200, 160, 1, 0xFFE8EEF4, 'panel'), ('UnlockBox', 210, 125, 1, 0xFFE8EEF4, 'panel'),
    ('DeskRulePanelBtnVip', 60, 22, 4, 0xFFD23C3C, 'button'), ('RadioButton', 16, 16, 2, 0xFFFFFFFF, 'check'),
]
ITEM_LOOKS = [
    ('ItemView', 272, 76, 1, 0xFFF0F4F8, 'plain'), ('ButtonPrev', 16, 16, 4, 0xFF5A82AA, 'button'),
    ('ButtonNext', 16, 16, 4, 0xFF5A82AA, 'button'), ('ButtonUpdate', 16, 16, 4, 0xFF5AAA82, 'button'),
    ('ItemCase', 44, 44, 1, 0xFFFFD040, 'check'), ('ItemIcon', 32, 32, 1, 0xFF3CA0D2, 'button'),
]
BANK_LOOKS = [
    ('BankBG', 396, 340, 6, 0xFFD8E4F0, 'panel'), ('TabFetch', 72, 22, 3, 0xFF4070C0, 'button'),
    ('TabDeposit', 72, 22, 3, 0xFF40A070, 'button'), ('TabTransfer', 72, 22, 3, 0xFFA07040, 'button'),
    ('TabBtnChangePWD', 72, 22, 3, 0xFF8040A0, 'button'), ('Obtain', 60, 22, 4, 0xFF808080, 'button'),
    ('Fetch', 80, 24, 4, 0xFF3060A0, 'button'), ('Deposit', 80, 24, 4, 0xFF30A060, 'button'),
    ('Transfer', 80, 24, 4, 0xFFA06030, 'button'), ('MsgDlg', 234, 95, 1, 0xFFF0F0C0, 'panel'),
    ('ContinueOp', 80, 24, 4, 0xFF30A0A0, 'button'), ('SafeQuit', 80, 24, 4, 0xFFA03060, 'button'),
]


def packed(folder, texture, filename, looks, width=512, prefix=''):
    atlas = Atlas(texture, width)
    for name, w, h, frames, colour, kind in looks:
        atlas.add(prefix + name, w, h, frames, colour, kind)
    return atlas.save(folder, filename)


def lines(names, prefix=''):
    return ['  <animation filename="%s%s.xml" resname="%s"/>' % (prefix, n[len(prefix):], n[len(prefix):]) for n in names]


def extra_room_lines(folder):
    out = ['  <texture filename="RoomTex.png" resname="RoomTex_c"/>',
           '  <texture filename="DialogTex.png" resname="DialogTex"/>']
    out += lines(packed(folder, 'RoomRes.RoomTex_c', 'RoomTex.png', ROOM_LOOKS))
    out += lines(packed(folder, 'RoomRes.DialogTex', 'DialogTex.png', DIALOG_LOOKS))
    return out


def extra_groups(folder):
    os.makedirs(folder, exist_ok=True)
    items = packed(folder, 'Items.ItemTex', 'ItemTex.png', ITEM_LOOKS, 512, 'Item')
    bank = packed(folder, 'Bank.BankTex', 'BankTex.png', BANK_LOOKS, 1024, 'Bank')
    out = ['<resources name="Items">', '  <texture filename="ItemTex.png" resname="ItemTex"/>']
    out += lines(items, 'Item') + ['</resources>', '<resources name="Bank">',
                                   '  <texture filename="BankTex.png" resname="BankTex"/>']
    out += lines(bank, 'Bank') + ['</resources>', '<resources name="Templet">',
                                  '  <texture filename="RoomTex.png" resname="RoomTex_c"/>',
                                  '  <texture filename="DialogTex.png" resname="DialogTex"/>',
                                  '  <texture filename="BankTex.png" resname="BankTex"/>', '</resources>']
    return out


def style_folders(theme):
    """style.ini and the three styles' indexes: the table view's background."""
    with open(os.path.join(theme, 'style.ini'), 'w') as f:
        f.write('[CONFIG]\r\nROOMSTYLE=0\r\n')
    for style, colour in enumerate([0xFF16324C, 0xFF1E3A2C, 0xFF2C1E3A]):
        sinks = os.path.join(theme, str(style), 'sinks')
        os.makedirs(sinks, exist_ok=True)
        c = Canvas(32, 32)
        c.rect(0, 0, 32, 32, colour)
        c.frame(0, 0, 32, 32, shade(colour, 1))
        c.save(os.path.join(sinks, 'Background.png'))
        with open(os.path.join(sinks, 'Background.xml'), 'w') as f:
            f.write(animation('TableRoom.BackgroundTex', [(0, 0, 32, 32)]))
        with open(os.path.join(sinks, 'index.xml'), 'w') as f:
            f.write('<?xml version="1.0"?>\n<resources name="TableRoom">\n'
                    '  <texture filename="Background.png" resname="BackgroundTex"/>\n'
                    '  <animation filename="Background.xml" resname="Background"/>\n</resources>\n')


def mics_lists(folder):
    """The skinned controls' image lists: the loading panel's parts and the tip frame."""
    os.makedirs(folder, exist_ok=True)
    c = Canvas(272, 96)
    c.rect(0, 0, 269, 60, 0xFF24466A)      # panel (269 x 60, the panel's size): whole, left, middle, right
    c.frame(0, 0, 269, 60, 0xFF6E96BE)
    c.rect(0, 60, 64, 10, 0xFF0E2236)      # bar: left, middle, right
    c.rect(0, 70, 64, 10, 0xFF40A0FF)      # bar fill
    c.rect(0, 80, 9, 9, 0xFFFFFFE0)        # tip frame parts
    c.frame(0, 80, 9, 9, 0xFF606060)
    c.save(os.path.join(folder, 'Load.png'))
    c.save(os.path.join(folder, 'TipBackground.png'))

    def write(name, images):
        body = ''.join('<Image Name="%s" XPos="%d" YPos="%d" Width="%d" Height="%d"/>' % i for i in images)
        with open(os.path.join(folder, name + '.xml'), 'w') as f:
            f.write('<List Name="%s" Imagefile="%s.png" RelativePath="1">%s</List>\n' % (
                'LoadPanel' if name == 'Load' else name, name, body))

    write('Load', [('panelBG', 0, 0, 269, 60), ('panelBGL', 0, 0, 8, 60), ('panelBGM', 8, 0, 48, 60),
                   ('panelBGR', 261, 0, 8, 60), ('bgLeft', 0, 60, 4, 10), ('bgMid', 4, 60, 56, 10),
                   ('bgRight', 60, 60, 4, 10), ('bar', 0, 70, 64, 10)])
    parts = ['TopLeft', 'Top', 'TopRight', 'Left', 'Center', 'Right', 'BottomLeft', 'Bottom', 'BottomRight']
    write('TipBackground', [(p, 3 * (k % 3), 80 + 3 * (k // 3), 3, 3) for k, p in enumerate(parts)])


def props_icons(folder):
    os.makedirs(folder, exist_ok=True)
    for pid, colour in [(5, 0xFF40A040), (301, 0xFFE0A030), (304, 0xFFE05030)]:
        c = Canvas(32, 32)
        c.disc(16, 16, 14, 0xFF303030)
        c.disc(16, 16, 12, colour)
        c.save(os.path.join(folder, '%d.png' % pid))


def default_faces(folder):
    """The player panel's default face: frame 0 female, frame 1 male."""
    c = Canvas(240, 165)
    for f, colour in enumerate([0xFFF2A0B8, 0xFF8CB4F0]):
        x0 = 120 * f
        c.rect(x0, 0, 120, 165, 0xFFE6EEF6)
        c.disc(x0 + 60, 60, 34, 0xFF303030)
        c.disc(x0 + 60, 60, 32, colour)
        c.rect(x0 + 22, 104, 76, 61, colour)
    c.save(os.path.join(folder, 'FaceB.png'))
    with open(os.path.join(folder, 'FaceB.xml'), 'w') as f:
        f.write(animation('Interface.FaceTex', [(0, 0, 120, 165), (120, 0, 120, 165)]))


def scroll_bar(folder):
    c = Canvas(208, 16)
    for f in range(13):
        x0 = 16 * f
        shade = [0xFF4A6A8A, 0xFF5A7A9A, 0xFF3A5A7A, 0xFF707070][f % 4]
        if f == 12:
            c.rect(x0, 0, 16, 16, 0xFF20303C)
            continue
        c.rect(x0 + 1, 1, 14, 14, shade)
        if f < 4:
            for j in range(5):
                c.rect(x0 + 8 - j, 5 + j, 2 * j + 1, 1, 0xFFFFFFFF)
        elif f >= 8:
            for j in range(5):
                c.rect(x0 + 8 - j, 10 - j, 2 * j + 1, 1, 0xFFFFFFFF)
    c.save(os.path.join(folder, 'ScrollBarV.png'))
    with open(os.path.join(folder, 'ScrollBarV.xml'), 'w') as f:
        f.write(animation('Interface.ScrollBarTex', [(16 * i, 0, 16, 16) for i in range(13)]))


def chair_layouts(folder, width=210):
    """The desk layouts per chair count; a narrower desk (the video style's
    150) takes the same places pressed together horizontally."""
    os.makedirs(folder, exist_ok=True)
    # Chair centres around the desk (210 x 210, table at 65..145) and facings.
    seats = {
        2: [((105, 22), 2), ((105, 188), 0)],
        3: [((105, 22), 2), ((188, 140), 3), ((22, 140), 1)],
        4: [((105, 22), 2), ((188, 105), 3), ((105, 188), 0), ((22, 105), 1)],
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
            ui('TextCtrl', 'Name%d' % n, cx - 35, cy + 16, 70, 12,
               [('TextColor', '-1'), ('AutoSize', '0'), ('Render', '0'), ('Capture', '0')])
            for k, part in enumerate(('MemberFlag', 'VideoFlag', 'Mobile', 'Ready')):
                ui('GUI', '%s%d' % (part, n), cx + 16, cy - 16 + 12 * k, 12, 12,
                   [('Animation', 'RoomRes.%s' % part), ('Render', '0'), ('Capture', '0')])
        out.append('</Layout>')
        with open(os.path.join(folder, 'chair%d.layout' % chairs), 'w') as f:
            f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    table_room('assets/skins/TableRoom', extra_groups('assets/skins/TableRoom'))
    scroll_bar('assets/skins/Interface')
    default_faces('assets/skins/Interface')
    for style in range(3):
        chair_layouts('assets/room/theme/default/%d' % style, 150 if style == 2 else 210)
    style_folders('assets/room/theme/default')
    mics_lists('assets/theme/Mics')
    props_icons('assets/theme/Props')
