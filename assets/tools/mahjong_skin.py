#!/usr/bin/env python3
"""Draws the mahjong client's own skin (plain shapes and a small block font)
into assets/mahjong: the game resources in Game/ (pictures, animations,
short generated sounds and the Game.xml index, packed into Game.Dat by the
build), the tile skin file MahjongConfig.xml, and the framework's files in
Framework/ (Framework.xml with its pictures, packed into Framework.Dat)
beside Layout.ini, FrameworkConfig.xml and ChatView.html. Run from the
repository root; the files it writes are committed."""
import math
import os
import shutil
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import room_artwork  # noqa: E402

OUT = os.path.join('assets', 'mahjong')

# 5 x 7 block letters: each row a string of five cells.
FONT = {
    '0': ['01110', '10001', '10011', '10101', '11001', '10001', '01110'],
    '1': ['00100', '01100', '00100', '00100', '00100', '00100', '01110'],
    '2': ['01110', '10001', '00001', '00010', '00100', '01000', '11111'],
    '3': ['11110', '00001', '00001', '01110', '00001', '00001', '11110'],
    '4': ['00010', '00110', '01010', '10010', '11111', '00010', '00010'],
    '5': ['11111', '10000', '11110', '00001', '00001', '10001', '01110'],
    '6': ['00110', '01000', '10000', '11110', '10001', '10001', '01110'],
    '7': ['11111', '00001', '00010', '00100', '01000', '01000', '01000'],
    '8': ['01110', '10001', '10001', '01110', '10001', '10001', '01110'],
    '9': ['01110', '10001', '10001', '01111', '00001', '00010', '01100'],
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'B': ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
    'C': ['01110', '10001', '10000', '10000', '10000', '10001', '01110'],
    'D': ['11110', '10001', '10001', '10001', '10001', '10001', '11110'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'F': ['11111', '10000', '10000', '11110', '10000', '10000', '10000'],
    'G': ['01110', '10001', '10000', '10111', '10001', '10001', '01111'],
    'H': ['10001', '10001', '10001', '11111', '10001', '10001', '10001'],
    'I': ['01110', '00100', '00100', '00100', '00100', '00100', '01110'],
    'J': ['00111', '00010', '00010', '00010', '00010', '10010', '01100'],
    'K': ['10001', '10010', '10100', '11000', '10100', '10010', '10001'],
    'L': ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
    'M': ['10001', '11011', '10101', '10101', '10001', '10001', '10001'],
    'N': ['10001', '10001', '11001', '10101', '10011', '10001', '10001'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'P': ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
    'Q': ['01110', '10001', '10001', '10001', '10101', '10010', '01101'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'U': ['10001', '10001', '10001', '10001', '10001', '10001', '01110'],
    'V': ['10001', '10001', '10001', '10001', '10001', '01010', '00100'],
    'W': ['10001', '10001', '10001', '10101', '10101', '10101', '01010'],
    'X': ['10001', '10001', '01010', '00100', '01010', '10001', '10001'],
    'Y': ['10001', '10001', '01010', '00100', '00100', '00100', '00100'],
    'Z': ['11111', '00001', '00010', '00100', '01000', '10000', '11111'],
    ' ': ['00000'] * 7,
    '!': ['00100', '00100', '00100', '00100', '00100', '00000', '00100'],
    '-': ['00000', '00000', '00000', '11111', '00000', '00000', '00000'],
    ':': ['00000', '01100', '01100', '00000', '01100', '01100', '00000'],
    '?': ['01110', '10001', '00001', '00010', '00100', '00000', '00100'],
}

WHITE, BLACK = 0xFFFFFFFF, 0xFF000000
CLEAR = 0x00000000


class Canvas(room_artwork.Canvas):
    def __init__(self, w, h, fill=CLEAR):
        super().__init__(w, h)
        self.px = [[fill] * w for _ in range(h)]

    def text(self, x, y, s, c, scale=1):
        for n, ch in enumerate(s.upper()):
            glyph = FONT.get(ch, FONT['?'])
            for j, row in enumerate(glyph):
                for i, cell in enumerate(row):
                    if cell == '1':
                        self.rect(x + (n * 6 + i) * scale, y + j * scale, scale, scale, c)

    def centred(self, x, y, w, h, s, c, scale=1):
        tw, th = (len(s) * 6 - 1) * scale, 7 * scale
        self.text(x + (w - tw) // 2, y + (h - th) // 2, s, c, scale)

    def fitted(self, x, y, w, h, s, c, most=4):
        scale = max(1, min(most, (w - 2) // max(1, len(s) * 6 - 1), (h - 2) // 7))
        self.centred(x, y, w, h, s, c, scale)


def text_scale(w, h, s, most=4):
    return max(1, min(most, (w - 2) // max(1, len(s) * 6 - 1), (h - 2) // 7))


class Skin:
    """One resource group: PNG pictures, animations over them, sounds and
    the index lines."""

    def __init__(self, folder, group):
        self.folder, self.group = folder, group
        self.lines = []
        for sub in ('pics', 'anis', 'snd'):
            os.makedirs(os.path.join(folder, sub), exist_ok=True)

    def picture(self, name, canvas, frames=None, delay=0, effects=None, texture=True):
        """A texture of that name and an animation of its frames (equal
        cells side by side, or the rectangles given)."""
        canvas.save(os.path.join(self.folder, 'pics', name + '.png'))
        if texture:
            self.lines.append('  <texture filename="pics/%s.png" resname="%s"/>' % (name, name))
        else:
            self.lines.append('  <texture filename="pics/%s.png" resname="%s_pic"/>' % (name, name))
        frames = frames or [(0, 0, canvas.w, canvas.h)]
        w, h = frames[0][2], frames[0][3]
        tex = '%s.%s' % (self.group, name if texture else name + '_pic')
        body = ['<animation size="%d,%d">' % (w, h)]
        for n, r in enumerate(frames):
            extra = ''
            if delay:
                extra += ' delaytime="%d"' % delay
            if effects and effects[n]:
                extra += ' effect="%s"' % effects[n]
            body.append('  <aniframe texture="%s" rectangle="%d,%d,%d,%d" alpha="255"%s/>' % ((tex,) + tuple(r) + (extra,)))
        body.append('</animation>')
        with open(os.path.join(self.folder, 'anis', name + '.xml'), 'w') as f:
            f.write('\n'.join(body) + '\n')
        self.lines.append('  <animation filename="anis/%s.xml" resname="%s"/>' % (name, name))

    def strip(self, name, w, h, count, draw, **kw):
        """`count` frames of w x h side by side; draw(canvas, x0, frame)."""
        c = Canvas(w * count, h)
        for n in range(count):
            draw(c, n * w, n)
        self.picture(name, c, [(n * w, 0, w, h) for n in range(count)], **kw)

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


def button(label, w, h, base):
    """Four states: normal, hover, pressed, disabled."""
    looks = [base, lighter(base, 40), lighter(base, -40), 0xFF808080]

    def draw(c, x0, n):
        c.rect(x0, 0, w, h, looks[n])
        c.frame(x0, 0, w, h, BLACK)
        off = 1 if n == 2 else 0
        c.fitted(x0 + off, off, w, h, label, WHITE, 2)
    return draw


def lighter(c, d):
    parts = [max(0, min(255, ((c >> s) & 255) + d)) for s in (16, 8, 0)]
    return 0xFF000000 | (parts[0] << 16) | (parts[1] << 8) | parts[2]


def label(skin, name, w, h, text, fill, ink=WHITE):
    c = Canvas(w, h, fill)
    c.frame(0, 0, w, h, BLACK)
    c.fitted(0, 0, w, h, text, ink)
    skin.picture(name, c)


# Tile faces in frame order, with the suit colours.
def tile_faces():
    faces = []
    for suit, letter, colour in (('m', 'W', 0xFFC01010), ('s', 'T', 0xFF107010), ('p', 'O', 0xFF1030C0)):
        faces += [(str(n), letter, colour) for n in range(1, 10)]
    faces += [(w, '', 0xFF202020) for w in 'ESWN']
    faces += [('C', '', 0xFFC01010), ('F', '', 0xFF107010), ('B', '', 0xFF1030C0)]
    faces += [('F', str(n), 0xFF8020A0) for n in range(1, 9)]
    faces.append(('', '', 0))
    return faces


def draw_face(c, x0, y0, w, h, face):
    big, small, colour = face
    if not big:
        return
    if not small:
        s = text_scale(w, h, big, 4)
        c.centred(x0, y0, w, h, big, colour, s)
        return
    # The number large above, the suit letter below it.
    s2 = max(1, (h - 3) // 7 // 3)
    s1 = max(1, min((w - 2) // 6, (h - 3 - 7 * s2) // 7))
    c.centred(x0, y0 + 1, w, 7 * s1, big, colour, s1)
    c.centred(x0, y0 + h - 7 * s2 - 1, w, 7 * s2, small, colour, s2)


def tile_gather(skin, prefix, bw, bh, fw, fh, fx, fy):
    """Block (4 frames: up, down, up, down), faces (43 frames), joker mark."""
    def block(c, x0, n):
        up = n % 2 == 0
        c.rect(x0, 0, bw, bh, 0xFFF4EEDC if up else 0xFF2E7D4F)
        c.rect(x0, bh - 4, bw, 4, 0xFF2E7D4F if up else 0xFF1E5D35)
        c.frame(x0, 0, bw, bh, 0xFF404040)
    skin.strip(prefix + 'Block', bw, bh, 4, block)
    faces = tile_faces()
    skin.strip(prefix + 'Face', fw, fh, len(faces), lambda c, x0, n: draw_face(c, x0, 0, fw, fh, faces[n]))
    skin.strip(prefix + 'Joker', 10, 10, 2, lambda c, x0, n: c.disc(x0 + 5, 5, 4 - n, 0xFFE0A000))


def write_game(folder):
    skin = Skin(folder, 'game')
    # The table's cloth: corners, edges and the centre (large enough to cover a maximised window).
    felt, rim = 0xFF1E6B3A, 0xFF0F4020
    for name, w, h in (('TL', 24, 24), ('TC', 8, 24), ('TR', 24, 24), ('CL', 24, 8), ('CC', 64, 64), ('CR', 24, 8),
                       ('BL', 24, 24), ('BC', 8, 24), ('BR', 24, 24)):
        c = Canvas(w, h, felt if name == 'CC' else rim)
        skin.picture('GameBack_' + name, c)
    c = Canvas(220, 60, CLEAR)
    c.centred(0, 0, 220, 60, 'MAHJONG', 0x80FFFFFF, 4)
    skin.picture('GameLogo', c)
    label(skin, 'StartSign', 64, 24, 'READY', 0xFF2060C0)
    skin.strip('MenFeng', 28, 28, 4, lambda c, x0, n: (c.rect(x0, 0, 28, 28, 0xFF804000), c.centred(x0, 0, 28, 28, 'ESWN'[n], WHITE, 3)))
    label(skin, 'bankersign', 40, 20, 'DEAL', 0xFFC02020)
    label(skin, 'waitsign', 40, 20, 'TING', 0xFF2080C0)
    label(skin, 'waitorder', 40, 20, 'ORDR', 0xFF806020)
    label(skin, 'RemindSort', 180, 24, 'SORT YOUR TILES', 0xFF806020)
    label(skin, 'Trust', 60, 24, 'AUTO', 0xFF008060)
    label(skin, 'QuanFeng', 48, 48, 'WIND', 0xFF600000)
    label(skin, 'BaseBack', 80, 32, 'BASE', 0xFF006000)
    label(skin, 'LaoZhuangBack', 80, 32, 'DEALER', 0xFF000060)
    for name, text in (('buttonstart', 'START'), ('buttonstartorder', 'SORT'), ('buttonendorder', 'DONE'),
                       ('ButtonThrowChip', 'DICE'), ('buttonchangecard', 'SWAP'), ('buttonlaoyue', 'DRAW')):
        skin.strip(name, 80, 30, 4, button(text, 80, 30, 0xFF2060A0))
    for name, text in (('ButtonChow', 'CHOW'), ('ButtonPung', 'PUNG'), ('ButtonKong', 'KONG'), ('ButtonWait', 'TING'),
                       ('ButtonMahjong', 'WIN'), ('ButtonFlower', 'FLWR')):
        skin.strip(name, 48, 32, 4, button(text, 48, 32, 0xFF307030))
    skin.strip('ButtonCancel', 56, 24, 4, button('PASS', 56, 24, 0xFF803030))
    for name, w in (('ActionPanelBackLeft', 10), ('ActionPanelBackCenter', 4), ('ActionPanelBackRight', 10)):
        skin.picture(name, Canvas(w, 48, 0xC0202040))
    # The clock: case (4 frames, one per pointing direction), pointer, digits.
    skin.strip('ClockBack', 64, 52, 4, lambda c, x0, n: (c.disc(x0 + 32, 26, 24, 0xFF303060), c.disc(x0 + 32, 26, 20, 0xFFE0E0F0)))
    skin.strip('ClockAspect', 16, 16, 4, lambda c, x0, n: c.diamond(x0 + 8, 8, 7, 0xFFE0A000))
    skin.strip('ClockNumber', 12, 20, 10, lambda c, x0, n: c.text(x0 + 1, 3, str(n), 0xFF202020, 2))
    # Dice: a roll of three faces that ends on the value.
    for v in range(1, 7):
        seq = [((v + k) % 6) + 1 for k in (2, 4)] + [v]
        skin.strip('chip%d' % v, 32, 32, len(seq),
                   lambda c, x0, n, seq=seq: (c.rect(x0, 0, 32, 32, WHITE), c.frame(x0, 0, 32, 32, BLACK),
                                               c.centred(x0, 0, 32, 32, str(seq[n]), 0xFFC01010, 3)), delay=120)
    # Action pictures of both voices, with their sounds in the first frame.
    for action, text in (('chow', 'CHOW'), ('pung', 'PUNG'), ('kong', 'KONG'), ('wait', 'TING'), ('mahjong', 'WIN')):
        for voice, colour in (('w', 0xFFC04080), ('m', 0xFF4060C0)):
            skin.strip('%s_action%s' % (voice, action), 160, 60, 3,
                       lambda c, x0, n, text=text, colour=colour: c.centred(x0, 0, 160, 60, text + '!', lighter(colour, 30 * n), 5),
                       delay=200)
    # The cut pictures: the exchange and auto-play notes, the result panel's marks.
    others = Canvas(600, 340, CLEAR)
    others.rect(339, 298, 209, 23, 0xC0000000)
    others.centred(339, 298, 209, 23, 'WAITING FOR SWAP', WHITE, 2)
    others.rect(346, 274, 185, 23, 0xC0000000)
    others.centred(346, 274, 185, 23, 'AUTO PLAY', WHITE, 2)
    others.centred(473, 47, 40, 15, 'WHO:', WHITE, 1)
    others.rect(479, 19, 42, 21, 0xFF208020)
    others.centred(479, 19, 42, 21, 'SELF', WHITE, 1)
    others.rect(540, 19, 42, 21, 0xFFC02020)
    others.centred(540, 19, 42, 21, 'SHOT', WHITE, 1)
    skin.picture('Others', others)
    for name in ('wanjia', 'zimo', 'fanghu'):
        skin.lines.append('  <texture filename="pics/Others.png" resname="%s"/>' % name)
    c = Canvas(500, 360, 0xF0302818)
    c.frame(0, 0, 500, 360, 0xFFE0C080, 3)
    c.centred(0, 6, 500, 24, 'RESULT', 0xFFE0C080, 3)
    skin.picture('endback', c)
    skin.picture('endpanel', Canvas(120, 120, 0xFF4080FF))
    c = Canvas(459, 183, 0xF0203040)
    c.frame(0, 0, 459, 183, 0xFFE0C080, 2)
    c.text(10, 8, 'LAST TILE', 0xFFE0C080, 2)
    skin.picture('haidilaoyue', c)
    # Dialog pieces of the tip, message and settings panels.
    for name, w, h in (('TL', 16, 16), ('TC', 8, 16), ('TR', 16, 16), ('CL', 16, 8), ('CC', 8, 8), ('CR', 16, 8),
                       ('BL', 16, 16), ('BC', 8, 16), ('BR', 16, 16)):
        skin.picture('HelperBack_' + name, Canvas(w, h, 0xE0F0E0A0 if name == 'CC' else 0xE0806020))
    c = Canvas(260, 150, 0xF0283C5A)
    c.frame(0, 0, 260, 150, 0xFFE0E0E0, 2)
    skin.picture('MsgBoxBack', c)
    c = Canvas(260, 180, 0xF0284A3C)
    c.frame(0, 0, 260, 180, 0xFFE0E0E0, 2)
    c.text(10, 8, 'SETTINGS', WHITE, 2)
    skin.picture('SetUpPanelBack', c)
    skin.strip('SubPanelButtonOK', 56, 22, 4, button('OK', 56, 22, 0xFF307030))
    skin.strip('SubPanelButtonCancel', 56, 22, 4, button('NO', 56, 22, 0xFF803030))
    skin.strip('SubPanelButtonClose', 14, 14, 4, button('X', 14, 14, 0xFF803030))
    skin.strip('SetUpPanelPushButton', 16, 16, 2,
               lambda c, x0, n: (c.rect(x0, 0, 16, 16, WHITE), c.frame(x0, 0, 16, 16, BLACK),
                                 c.rect(x0 + 4, 4, 8, 8, 0xFF208020) if n else None))
    # Tiles: gathers 1 (the own standing hand) and 2 (laid open, the
    # opposite hand, melds, discards, flowers, the wall) of the large and
    # the small group.
    tile_gather(skin, 'L1', 40, 56, 36, 46, 2, 3)
    tile_gather(skin, 'L2', 30, 40, 26, 32, 2, 2)
    tile_gather(skin, 'S1', 32, 44, 28, 36, 2, 3)
    tile_gather(skin, 'S2', 24, 32, 20, 26, 2, 2)
    shade = 0x60000000
    skin.picture('ShadowHead', Canvas(4, 4, shade))
    skin.picture('ShadowBody', Canvas(4, 4, shade))
    skin.picture('ShadowTail', Canvas(4, 4, shade))
    skin.picture('SpaceLine', Canvas(4, 40, 0xFFE0C000))
    c = Canvas(48, 64, CLEAR)
    c.frame(0, 0, 48, 64, 0xFFFFE000, 3)
    skin.picture('ShowingShadow', c)
    for name, h in (('CombListTop', 12), ('CombListBack', 8), ('CombListBottom', 12)):
        skin.picture(name, Canvas(220, h, 0xE0402810))
    c = Canvas(36, 50, CLEAR)
    c.frame(0, 0, 36, 50, 0xFFFFE000, 2)
    skin.picture('CombListSelect', c)
    for name, w in (('CombListThreeMahCircle', 100), ('CombListFourMahCircle', 132)):
        c = Canvas(w, 52, CLEAR)
        c.frame(0, 0, w, 52, 0xFF40E0E0, 2)
        skin.picture(name, c)
    skin.strip('CombListClose', 14, 14, 4, button('X', 14, 14, 0xFF803030))
    skin.strip('CombFrom', 8, 8, 4, lambda c, x0, n: c.diamond(x0 + 4, 4, 3, [0xFFE04040, 0xFF40E040, 0xFF4040E0, 0xFFE0E040][n]))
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
      <GUI Type="Button" ID="508" Caption="充值" Keyword="TitleBarBtnPay" Res="FW.BtnPay" HorAlign="RIGHT" Offset="-212,2" Size="34,20"/>
      <GUI Type="Button" ID="507" Caption="商城" Keyword="TitleBarBtnShop" Res="FW.BtnShop" HorAlign="RIGHT" Offset="-176,2" Size="34,20"/>
      <GUI Type="Button" ID="506" Caption="帮助" Keyword="TitleBarBtnHelp" Res="FW.BtnHelp" HorAlign="RIGHT" Offset="-140,2" Size="34,20"/>
      <GUI Type="Button" ID="505" Caption="设置" Keyword="TitleBarBtnSetup" Res="FW.BtnSetup" HorAlign="RIGHT" Offset="-104,2" Size="34,20"/>
      <GUI Type="Button" ID="504" Caption="最小化" Keyword="KW_TITLE_BAR_BTN_MINIMIZE" Res="FW.BtnMin" HorAlign="RIGHT" Offset="-72,2" Size="22,20"/>
      <GUI Type="Button" ID="501" Caption="最大化" Keyword="KW_TITLE_BAR_BTN_MAXIMIZE" Res="FW.BtnMax" HorAlign="RIGHT" Offset="-48,2" Size="22,20"/>
      <GUI Type="Button" ID="503" Caption="还原" Keyword="KW_TITLE_BAR_BTN_RESTORE" Res="FW.BtnMax" HorAlign="RIGHT" Offset="-48,2" Size="22,20" Render="FALSE"/>
      <GUI Type="Button" ID="502" Caption="关闭" Keyword="KW_TITLE_BAR_BTN_CLOSE" Res="FW.BtnClose" HorAlign="RIGHT" Offset="-24,2" Size="22,20"/>
    </GUI>
    <GUI Type="GameArea" ID="9" Caption="游戏区" Offset="0,24" EndHorAlign="RIGHT" EndVerAlign="BOTTOM" EndOffset="-200,0"/>
    <GUI Type="UserList" ID="520" Caption="玩家列表" Keyword="KW_USER_LIST" HorAlign="RIGHT" Offset="-200,24" Size="200,180">
      <Header ResLeft="FW.Head" ResMiddle="FW.Head" ResRight="FW.Head" TextColor="0xFFFFFFFF"/>
      <ScrollBar ResHor="FW.Bar" ResVer="FW.Bar"/>
      <Item Color="0xFFFFFFFF" SelectColor="0xFFFFFF00" SelectBkColor="0xFF305080"/>
    </GUI>
    <GUI Type="RichView" ID="541" Caption="聊天" Keyword="KW_CHAT_PANEL_RICH_VIEW" HorAlign="RIGHT" Offset="-200,206" EndHorAlign="RIGHT" EndVerAlign="BOTTOM" EndOffset="0,-26"/>
    <GUI Type="TextCtrl" ID="544" Caption="对象" Keyword="KW_CHAT_PANEL_TEXT_CHAT_TO" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-200,-22" Size="40,20"/>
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

CHAT_VIEW = '<html><body style="background:#ffffff;font-size:12px">\n'


def write_framework(folder):
    skin = Skin(folder, 'FW')
    skin.strip('BtnMin', 22, 20, 4, button('-', 22, 20, 0xFF305080))
    skin.strip('BtnMax', 22, 20, 4, button('O', 22, 20, 0xFF305080))
    skin.strip('BtnClose', 22, 20, 4, button('X', 22, 20, 0xFF803030))
    # The game's own title bar buttons: settings, help, shop and pay.
    for name, label in (('BtnSetup', 'SET'), ('BtnHelp', 'HELP'), ('BtnShop', 'SHOP'), ('BtnPay', 'PAY')):
        skin.strip(name, 34, 20, 4, button(label, 34, 20, 0xFF305080))
    skin.strip('BtnSend', 42, 20, 4, button('SEND', 42, 20, 0xFF305080))
    skin.strip('Head', 8, 18, 9, lambda c, x0, n: (c.rect(x0, 0, 8, 18, 0xFF305080), c.rect(x0, 17, 8, 1, BLACK)))
    skin.strip('Bar', 16, 16, 13, lambda c, x0, n: (c.rect(x0, 0, 16, 16, 0xFF8090A0), c.frame(x0, 0, 16, 16, 0xFF405060)))
    skin.write_index('Framework.xml')
    # The video panels' looks (the voice and video window's buttons).
    video = Skin(folder, 'Video')
    for name in ('VideoBack', 'VideoButtonPhoto', 'VideoButtonZoom', 'VideoButtonClose', 'VideoButtonOpen',
                 'VideoButtonRose', 'VideoButtonDiamond', 'VideoLogo'):
        video.strip(name, 16, 16, 4, button(name[-1], 16, 16, 0xFF505050))
    with open(os.path.join(folder, 'Framework.xml')) as f:
        text = f.read()
    video_lines = '\n'.join(video.lines)
    with open(os.path.join(folder, 'Framework.xml'), 'w') as f:
        f.write(text + '<resources name="Video">\n' + video_lines + '\n</resources>\n')


def loading_bitmap(path):
    c = room_side_canvas(160, 60)
    c.save_bmp(path)


def room_side_canvas(w, h):
    import room_side_resources
    c = room_side_resources.Canvas(w, h, 0x1E6B3A)
    for j in range(20, 27):
        for i in range(20, 140):
            c.put(i, j + 10, 0xF0F0F0)
    return c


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
        f.write(CHAT_VIEW)
    os.makedirs(os.path.join(OUT, 'Res'))
    loading_bitmap(os.path.join(OUT, 'Res', 'Loading.bmp'))


if __name__ == '__main__':
    main()
