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


def table_room(folder):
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
    index += ['</resources>']
    with open(os.path.join(folder, 'Index.xml'), 'w') as f:
        f.write('\n'.join(index) + '\n')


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


def chair_layouts(folder):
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
    table_room('assets/skins/TableRoom')
    scroll_bar('assets/skins/Interface')
    chair_layouts('assets/room/theme/default/0')
