#!/usr/bin/env python3
"""Draws the guandan client's default skin with skinkit into assets/guandan
(the card faces come from guandan_cards.py, the emotion faces from
emotion_faces.py): the game resources in Game/ (every "MainGame.*" look and
sound of the table, indexed by Game.xml and packed into Game.Dat), the
framework's looks in Framework/ (drawn by mahjong_skin.py, each also under
its "_New" name for the panel's skin flag) packed into Framework.Dat, the
emotion panel's looks in Emotion/ (Emotion.Dat), the chat faces in Faces/
(Emotion.Ani, "%d.gif" entries), and beside them FrameworkConfig.xml,
Layout.ini, ChatView.html, Res/Loading.bmp and the Emotion folder of
pictures named by their one- and two-digit codes.
Run from the repository root with /usr/bin/python3; drawing again gives the
same bytes."""
import os
import shutil
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skinkit import PALETTE, Canvas, button_strip, check_contrast, darker, lighter, rgba  # noqa: E402
from skinkit.widgets import STATES  # noqa: E402
from skinkit.canvas import strip_of  # noqa: E402
from skinkit.looks import nine_rects  # noqa: E402
import mahjong_skin  # noqa: E402
from mahjong_skin import GOLD_INK, PANEL_EDGE, Skin, dark_panel, felt_tile  # noqa: E402

OUT = os.path.join('assets', 'guandan')
CARDS = os.path.join(OUT, 'cards')
EMOTION_FACES = os.path.join('assets', 'frame', 'emotion')
GOLD = PALETTE['accent']
VALUES = ['', '', '2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K', 'A']


def load(path):
    image = Image.open(path).convert('RGBA')
    c = Canvas(*image.size)
    c.image.alpha_composite(image)
    return c


def badge(w, h, text, base, size=13, ink=None):
    c = Canvas(w, h)
    c.shadow((1, 1, w - 2, h - 2), 5, blur=2, offset=(0, 1))
    c.rounded((0, 0, w - 1, h - 1), 5, fill=[lighter(base, 0.2), darker(base, 0.15)], outline=darker(base, 0.45))
    c.gloss((1, 1, w - 3, h - 3), 4, 60)
    if text:
        c.text_in((0, 0, w - 1, h - 1), text, size, ink or PALETTE['ink_on_dark'], bold=True,
                  shadow=darker(base, 0.5))
    return c


def word_frames(w, h, words, base, size=13):
    return strip_of([badge(w, h, word, base, size) if word else Canvas(w, h) for word in words])


def button(skin, name, label, base=PALETTE['chrome'], w=70, h=26, size=13):
    skin.strip(name, button_strip(w, h, base, label, size=size), 4)


def table_button(skin, name, label, base, w, h, size=13):
    """A button of the table: as button(), its disabled frame a slate face
    whose label stays readable on the felt (the play and pass buttons wait
    disabled through the others' turns)."""
    strip = button_strip(w, h, base, label, size=size)
    x = STATES.index('disabled') * w
    slate = rgba(0x4E5864)
    ink = rgba(0xE4E8EC)
    check_contrast(ink, slate, 4.5, 'disabled label "%s"' % label)
    face = Canvas(w, h)
    face.rounded((0, 0, w, h), 4, fill=[lighter(slate, 0.12), darker(slate, 0.12)], outline=darker(slate, 0.4))
    face.text_in((0, 0, w, h), label, size, ink)
    strip.image.paste(face.image, (x, 0))
    skin.strip(name, strip, 4)


def icon_button(skin, name, draw, w=22, h=22, base=PALETTE['chrome']):
    strip = button_strip(w, h, base)
    for i in range(4):
        draw(strip, (i * w, 0, w, h))
    skin.strip(name, strip, 4)


def digits(w, h, ink, back=None):
    frames = []
    for n in range(10):
        c = Canvas(w, h)
        if back:
            c.rounded((0, 0, w - 1, h - 1), 3, fill=back)
        c.text_in((0, 0, w, h), str(n), h - 4, ink, bold=True, kind='latin', shadow=rgba(0, 160))
        frames.append(c)
    return strip_of(frames)


def level_frames():
    """Frame n shows level n (2 to 14 as 2 to A); frames 0 and 1 are blank."""
    frames = []
    for n in range(15):
        c = Canvas(30, 30)
        if VALUES[n]:
            c.disc(15, 15, 14, [PALETTE['accent_light'], PALETTE['accent_dark']], outline=darker(GOLD, 0.5))
            c.text_in((0, 0, 30, 30), VALUES[n], 15, PALETTE['ink'], bold=True, kind='latin')
        frames.append(c)
    return strip_of(frames)


def player_panel():
    c = Canvas(154, 36)
    c.shadow((1, 2, 152, 32), 8, blur=3)
    c.rounded((0, 0, 153, 33), 8, fill=[rgba(0x274B74, 235), rgba(0x14273F, 235)], outline=darker(GOLD, 0.2))
    c.gloss((1, 1, 151, 14), 7, 40)
    return c


def sex_frames():
    frames = []
    for symbol, colour in (('♀', rgba(0xE8508A)), ('♂', rgba(0x3C8CE6))):
        c = Canvas(20, 20)
        c.disc(10, 10, 9, rgba(0xFFFFFF, 230), outline=colour, width=1.5)
        c.text_in((0, 0, 20, 20), symbol, 13, colour, bold=True)
        frames.append(c)
    return strip_of(frames)


def gift_icon(c, box):
    x, y, w, h = box
    c.rounded((x + 5, y + 9, w - 10, h - 13), 2, fill=[PALETTE['red'], PALETTE['red_dark']])
    c.rect((x + w // 2 - 1, y + 9, 3, h - 13), GOLD)
    c.rounded((x + 4, y + 6, w - 8, 5), 2, fill=GOLD)


def bell_frames():
    frames = []
    for tilt in (0, 1):
        c = Canvas(30, 30)
        dx = 2 if tilt else -2
        c.polygon([(9 + dx, 22), (15, 5), (21 + dx, 22)], rgba(0xF2C230))
        c.rounded((7 + dx, 20, 16, 5), 2, fill=rgba(0xD29A12))
        c.disc(15 + dx, 26, 3, rgba(0x8E5A06))
        frames.append(c)
    return strip_of(frames)


def waiting_frames():
    frames = []
    for n in range(4):
        c = Canvas(90, 22)
        c.rounded((0, 0, 89, 21), 10, fill=rgba(0x000000, 120))
        c.text((10, 11), '等待中' + '.' * n, 12, PALETTE['ink_on_dark'], anchor='lm')
        frames.append(c)
    return strip_of(frames)


def logo(w, h):
    c = Canvas(w, h)
    c.ellipse((4, 4, w - 8, h - 8), fill=rgba(0x000000, 40), outline=rgba(0xFFFFFF, 60), width=2)
    c.text_in((0, 0, w, h - 18), '掼蛋', h // 3, rgba(0xFFFFFF, 110), bold=True)
    c.text_in((0, h // 2, w, h // 2 - 8), '两副牌 · 四人对家', 13, rgba(0xFFFFFF, 90))
    return c


def banner(w, h, text, base):
    c = Canvas(w, h)
    c.rounded((0, 0, w - 1, h - 1), h // 2, fill=[rgba(0x000000, 170), rgba(0x000000, 140)], outline=base)
    c.text_in((0, 0, w, h), text, 16, PALETTE['ink_on_dark'], bold=True)
    return c


def prop_frames(kind):
    frames = []
    for n in range(4):
        c = Canvas(48, 48)
        grow = 14 + n * 2
        cx, cy = 24, 24
        if kind == 'Rose':
            for dx, dy in ((-5, -3), (5, -3), (0, 4), (0, -7)):
                c.disc(cx + dx * grow // 20, cy + dy * grow // 20, grow // 3, [rgba(0xF0506E), rgba(0xA01030)])
            c.line([(cx, cy + 8), (cx, cy + 22)], rgba(0x2E9D4F), 3)
        elif kind == 'Diamond':
            c.polygon([(cx, cy - grow), (cx + grow, cy - 3), (cx, cy + grow), (cx - grow, cy - 3)],
                      [rgba(0xBFEFFF), rgba(0x3AA0E8)])
            c.line([(cx - grow, cy - 3), (cx + grow, cy - 3)], rgba(0xFFFFFF, 180), 1)
        elif kind == 'Brick':
            c.rounded((cx - grow, cy - grow // 2, grow * 2, grow), 2, fill=[rgba(0xC8643C), rgba(0x8E3A1C)])
            c.line([(cx - grow, cy), (cx + grow, cy)], rgba(0x5A2410), 1)
        else:
            c.ellipse((cx - grow * 3 // 4, cy - grow, grow * 3 // 2, grow * 2), fill=[rgba(0xFFF8E6), rgba(0xE6D8B0)],
                      outline=rgba(0xB8A070))
        frames.append(c)
    return strip_of(frames)


def card_sheet():
    """The big faces in 80 x 106 cells (ten a row) with the selection
    overlay in the cell at (720, 424)."""
    c = Canvas(800, 530)
    for n in range(55):
        face = load(os.path.join(CARDS, 'face_%02d.png' % n))
        c.paste(face, ((n % 10) * 80 + 4, (n // 10) * 106 + 5))
    c.rounded((720, 424, 79, 105), 6, fill=rgba(0x2878FF, 100), outline=rgba(0x2878FF, 200), width=2)
    return c


def write_game(folder):
    skin = Skin(folder, 'MainGame')
    # The table's ground, its logo and the background picture.
    skin.picture('AniGameLogo', logo(320, 160))
    ground = Canvas(64, 64)
    ground.paste(felt_tile(64), (0, 0))
    skin.picture('TexGameLogo', ground)
    # Per seat.
    skin.picture('AniReady_New', badge(56, 26, '准备', PALETTE['green']))
    skin.picture('AniUserInfoBack_New', player_panel())
    skin.strip('AniSex_New', sex_frames(), 2)
    icon_button(skin, 'AniButtonProp_New', gift_icon)
    skin.strip('AniUserRank_New', word_frames(40, 20, ['', '头游', '二游', '三游', '末游'], PALETTE['orange'], 12), 5)
    skin.picture('AniKang_New', badge(22, 22, '抗', PALETTE['red'], 13))
    # Frames by role and side: returning (0 near, 1 far), paying (2 near, 3 far).
    skin.strip('AniState_New', word_frames(40, 20, ['还贡', '还贡', '进贡', '进贡'], PALETTE['tint_accent'], 12), 4)
    skin.strip('AniWarning_New', bell_frames(), 2, delay=250)
    # Narrow digits: two of them end before the props button beside the count.
    skin.strip('AniCardNumber_New', digits(9, 16, PALETTE['accent_light']), 10)
    skin.strip('AniWaitPlayer', waiting_frames(), 4, delay=300)
    # The information line, levels and hints.
    info = Canvas(280, 30)
    info.rounded((0, 0, 279, 29), 6, fill=[rgba(0x000000, 150), rgba(0x000000, 110)], outline=darker(GOLD, 0.2))
    info.text((8, 15), '我方', 12, PALETTE['ink_on_dark'], anchor='lm')
    info.text((92, 15), '对方', 12, PALETTE['ink_on_dark'], anchor='lm')
    info.text((168, 15), '当前', 12, PALETTE['ink_on_dark'], anchor='lm')
    skin.picture('AniGameInfoBack_New', info)
    skin.strip('AniGameLevel_New', level_frames(), 15)
    finger = Canvas(20, 20)
    finger.polygon([(10, 18), (2, 6), (18, 6)], [PALETTE['accent_light'], PALETTE['accent_dark']])
    skin.picture('LevelFinger_New', finger)
    skin.picture('AniTrustHint_New', banner(260, 40, '托管中，点击托管按钮取消', GOLD))
    skin.picture('AniConfigHint_New', banner(260, 40, '等待玩家设置本局配置…', GOLD))
    skin.picture('AniTaskBack_New', banner(240, 30, '', GOLD))
    # The table's buttons.
    for name, label, base in (
            ('AniButtonContribution_New', '进贡', PALETTE['orange']), ('AniButtonReContribution_New', '还贡', PALETTE['orange']),
            ('AniButtonStart_New', '开始', PALETTE['green']), ('ButtonOutCard_New', '出牌', PALETTE['green']),
            ('AniButtonPass_New', '不出', PALETTE['red']), ('AniButtonOrderHelp_New', '理牌', PALETTE['chrome']),
            ('AniButtonRequestLookCard_New', '看牌', PALETTE['chrome']),
            ('AniButtonRefusalLookCard_New', '拒看', PALETTE['chrome']),
            ('AniButtonLastTurn_New', '上轮', PALETTE['chrome']), ('AniButtonOrderBySize_New', '大小', PALETTE['chrome']),
            ('AniButtonOrderByCount_New', '张数', PALETTE['chrome']),
            ('AniButtonOrderByColor_New', '花色', PALETTE['chrome']), ('AniButtonTrust_New', '托管', PALETTE['chrome']),
            ('AniButtonHistoryShow_New', '历史', PALETTE['chrome']), ('AniButtonHistoryHide_New', '收起', PALETTE['chrome']),
            ('AniButtonCloseSound_New', '静音', PALETTE['chrome']), ('AniButtonOpenSound_New', '声音', PALETTE['chrome'])):
        table_button(skin, name, label, base, 64, 26)
    for kind in ('Rose', 'Diamond', 'Brick', 'Egg'):
        skin.strip(kind + 'PropAni', prop_frames(kind), 4, delay=120)
    # The dialogs, clock, panels and their buttons.
    skin.picture('AniDlgBack_New', paper_dialog(240, 150))
    for name, label, base in (('AniButtonOK_New', '确定', PALETTE['green']), ('AniButtonAccept_New', '同意', PALETTE['green']),
                              ('AniButtonScan_New', '浏览', PALETTE['chrome']),
                              ('AniButtonCancel_New', '取消', PALETTE['red']),
                              ('AniButtonRefusal_New', '拒绝', PALETTE['red']),
                              ('btnSongmeigui_New', '送玫瑰', PALETTE['tint_accent']),
                              ('btnSongzhuanshi_New', '送钻石', PALETTE['tint_accent']),
                              ('btnSongjidan_New', '扔鸡蛋', PALETTE['orange']),
                              ('btnSongzhuantou_New', '扔板砖', PALETTE['orange'])):
        button(skin, name, label, base, 60, 24, 12)
    skin.picture('AniDlgSetBack_New', paper_dialog(260, 180, '游戏设置'))
    skin.picture('AniDlgHistoryBack_New', history_back())
    skin.picture('AniConfigBack_New', paper_dialog(250, 300, '本局配置'))
    skin.strip('AniGameEndUIBack_New', strip_of([end_back(False), end_back(True)]), 2)
    check = []
    for on in (False, True):
        c = Canvas(16, 15)
        c.rounded((0, 0, 15, 14), 3, fill=PALETTE['paper'], outline=PALETTE['panel_edge'])
        if on:
            c.line([(3, 7), (6, 11), (12, 3)], PALETTE['green_dark'], 2)
        check.append(c)
    skin.strip('AniPushButton_New', strip_of(check), 2)
    # The configuration's choices: 13 wide, so the label 15 to the right of
    # each box starts clear of it.
    small = []
    for on in (False, True):
        c = Canvas(13, 13)
        c.rounded((0, 0, 12, 12), 3, fill=PALETTE['paper'], outline=PALETTE['panel_edge'])
        if on:
            c.line([(3, 6), (5, 9), (10, 3)], PALETTE['green_dark'], 2)
        small.append(c)
    skin.strip('AniPushButtonPlayerConfig_New', strip_of(small), 2)
    # The level list's field: 18 high, so the text the list's edit writes
    # 4 below its top stays inside it.
    edit = Canvas(50, 18)
    edit.rounded((0, 0, 49, 17), 2, fill=PALETTE['paper'], outline=PALETTE['panel_edge'])
    skin.picture('AniEditCtrlBack_New', edit)
    down = button_strip(15, 18, PALETTE['chrome'])
    for i in range(4):
        down.polygon([(i * 15 + 4, 7), (i * 15 + 11, 7), (i * 15 + 7.5, 11)], PALETTE['ink_on_dark'])
    skin.strip('AniButtonListDwon_New', down, 4)
    close = button_strip(22, 22, PALETTE['red'], '×', size=14)
    skin.strip('AniButtonGameEndUIClose_New', close, 4)
    star = Canvas(20, 20)
    star.polygon([(10, 1), (12.5, 7.5), (19, 7.5), (14, 11.5), (16, 18.5), (10, 14.5), (4, 18.5), (6, 11.5), (1, 7.5),
                  (7.5, 7.5)], [PALETTE['accent_light'], PALETTE['accent_dark']])
    skin.picture('AniGameEndUITaskUi_New', star)
    skin.strip('ImagesNew_btn', strip_of([badge(8, 8, '', b, 6) for b in (
        PALETTE['chrome'], PALETTE['chrome_light'], PALETTE['chrome_bottom'], PALETTE['green'], PALETTE['green_dark'],
        PALETTE['red'], PALETTE['red_dark'], PALETTE['orange'], PALETTE['neutral'])]), 9)
    clock = []
    for n in range(4):
        c = Canvas(60, 50)
        c.disc(30, 27, 21, [rgba(0xFFFFFF), rgba(0xDDE6F0)], outline=PALETTE['chrome_edge'], width=2)
        c.rect((24, 2, 12, 5), PALETTE['chrome_edge'])
        c.disc(30, 27, 18, None, outline=[PALETTE['red'], PALETTE['orange'], PALETTE['chrome'], PALETTE['green']][n],
               width=2)
        clock.append(c)
    skin.strip('AniTimeBack_New', strip_of(clock), 4)
    skin.strip('AniTimeNumber_New', digits(12, 18, PALETTE['red_dark']), 10)
    # The cards.
    skin.frames('AniCardFace', [load(os.path.join(CARDS, 'face_%02d.png' % n)) for n in range(55)])
    skin.frames('cardfaces', [load(os.path.join(CARDS, 'small_%02d.png' % n)) for n in range(55)])
    skin.picture('TexCardFace', card_sheet())
    # Sounds: the table's, and the calls by voice.
    for name, freq in (('SndBomb', 110), ('SndOut', 520), ('SndPass', 300), ('SndButton', 880), ('SndClock', 1200),
                       ('SndHitCard', 700), ('SndStart', 660), ('SndWin', 990)):
        skin.sound(name, freq)
    for voice, base in (('Boy', 180), ('Girl', 320)):
        for d in range(2, 18):
            skin.sound('Snd%s_S%d' % (voice, d), base + d * 12)
            skin.sound('Snd%s_D%d' % (voice, d), base + d * 12 + 6, 140)
        for n, kind in enumerate(('S', 'SZ', 'ES', 'SS', 'SDE')):
            skin.sound('Snd%s_%s' % (voice, kind), base + 40 * n, 160)
    skin.write_index('Game.xml')


def add_new_names(index):
    """Every look of the framework's index also under its "_New" name."""
    with open(index) as f:
        text = f.read()
    out = []
    for line in text.split('\n'):
        out.append(line)
        if 'resname="' in line:
            out.append(line.replace('resname="', 'resname="').replace('"/>', '_New"/>'))
    with open(index, 'w') as f:
        f.write('\n'.join(out))


def write_emotion(folder, faces):
    """The emotion panel's looks (Emotion.Dat) and the chat faces (Emotion.Ani)."""
    os.makedirs(folder)
    panel = os.path.join(EMOTION_FACES, 'panel')
    lines = []
    # Each cell's look "Emotion.eN": an animation of one frame over its picture.
    for n in range(96):
        shutil.copy(os.path.join(panel, 'e%d.png' % n), os.path.join(folder, 'e%d.png' % n))
        size = Image.open(os.path.join(panel, 'e%d.png' % n)).size
        lines.append('  <texture filename="e%d.png" resname="e%d_tex"/>' % (n, n))
        with open(os.path.join(folder, 'e%d.xml' % n), 'w') as f:
            f.write('<animation size="%d,%d">\n  <aniframe texture="Emotion.e%d_tex" rectangle="0,0,%d,%d" '
                    'alpha="255"/>\n</animation>\n' % (size[0], size[1], n, size[0], size[1]))
        lines.append('  <animation filename="e%d.xml" resname="e%d"/>' % (n, n))
    for name in ('back', 'target'):
        shutil.copy(os.path.join(panel, name + '.png'), os.path.join(folder, name + '.png'))
        lines.append('  <texture filename="%s.png" resname="%s_tex"/>' % (name, name))
    pieces = ['Back_TL', 'Back_TC', 'Back_TR', 'Back_ML', 'Back_MC', 'Back_MR', 'Back_BL', 'Back_BC', 'Back_BR']
    for name, r in zip(pieces, nine_rects(0, 0, 212, 212, (8, 8, 8, 8))):
        with open(os.path.join(folder, name + '.xml'), 'w') as f:
            f.write('<animation size="%d,%d">\n  <aniframe texture="Emotion.back_tex" rectangle="%d,%d,%d,%d" '
                    'alpha="255"/>\n</animation>\n' % ((r[2], r[3]) + tuple(r)))
        lines.append('  <animation filename="%s.xml" resname="%s"/>' % (name, name))
    with open(os.path.join(folder, 'Target.xml'), 'w') as f:
        f.write('<animation size="20,20">\n  <aniframe texture="Emotion.target_tex" rectangle="0,0,20,20" '
                'alpha="255"/>\n</animation>\n')
    lines.append('  <animation filename="Target.xml" resname="Target"/>')
    with open(os.path.join(folder, 'Emotion.xml'), 'w') as f:
        f.write('<?xml version="1.0" encoding="GBK"?>\n<resources name="Emotion">\n%s\n</resources>\n'
                % '\n'.join(lines))
    os.makedirs(faces)
    lines = []
    for n in range(96):
        shutil.copy(os.path.join(EMOTION_FACES, '%d.gif' % n), os.path.join(faces, '%d.gif' % n))
        lines.append('  <resource filename="%d.gif" resname="f%d"/>' % (n, n))
    with open(os.path.join(faces, 'Faces.xml'), 'w') as f:
        f.write('<?xml version="1.0" encoding="GBK"?>\n<resources name="Faces">\n%s\n</resources>\n'
                % '\n'.join(lines))


def paper_dialog(w, h, title=None):
    """The table's dialogs whose texts are black (questions, notices, look
    requests, gifts, the level configuration and the settings): opaque
    paper in the gold edge, a title in the chrome's blue."""
    c = Canvas(w, h)
    c.shadow((3, 2, w - 6, h - 6), 8, blur=2, offset=(0, 2))
    c.rounded((2, 1, w - 4, h - 5), 8, fill=[PALETTE['paper'], rgba(0xE8DFC8)], outline=PANEL_EDGE, width=2)
    c.rounded((5, 4, w - 10, h - 11), 5, outline=rgba(0xFFFFFF, 170))
    check_contrast(rgba(0x000000), PALETTE['paper'], 7, 'dialog text')
    if title:
        check_contrast(PALETTE['chrome'], PALETTE['paper'], 4.5, 'dialog title')
        c.text((w / 2.0, 18), title, 15, PALETTE['chrome'], anchor='mm', bold=True)
        c.rect((24, 31, w - 48, 2), [lighter(PANEL_EDGE, 0.35), PANEL_EDGE])
    else:
        c.rect((24, 14, w - 48, 2), [lighter(PANEL_EDGE, 0.35), PANEL_EDGE])
    return c


def history_back():
    """The score history: the column captions in the top band over the four
    rows the panel writes from y 20 on (names from x 13, the hand's and the
    total scores centred on x 123 and 218); folded away, only its bottom
    edge shows under the table's top."""
    c = dark_panel(260, 110)
    for x, caption, anchor in ((13, '玩家', 'lm'), (123, '上局', 'mm'), (218, '总分', 'mm')):
        c.text((x, 11), caption, 12, GOLD_INK, anchor=anchor)
    c.rect((10, 19, 240, 1), rgba(0xFFFFFF, 60))
    for i in range(4):
        if i % 2:
            c.rect((8, 20 + i * 20, 244, 20), rgba(0xFFFFFF, 14))
    return c


def end_back(lost):
    """The end of a hand: the title, the page's recess at (18, 88), 467 x
    114, and the paper score table whose rows the panel writes in black at
    x 110, 240 and 340 from y 258, 33 apart, above its close button."""
    c = dark_panel(500, 420)
    title_ink = rgba(0xC9D3DE) if lost else GOLD_INK
    c.text((250, 22), '本局结束', 18, title_ink, anchor='mm', bold=True)
    c.text((250, 54), '再接再厉' if lost else '恭喜过关', 13, lighter(title_ink, 0.2), anchor='mm')
    c.rect((24, 76, 452, 1), rgba(0xFFFFFF, 50))
    c.rounded((15, 85, 473, 120), 4, fill=rgba(0x0B1A2A), outline=PANEL_EDGE)
    table = (40, 220, 420, 164)
    c.rounded(table, 6, fill=[PALETTE['paper'], darker(PALETTE['paper'], 0.06)], outline=PANEL_EDGE, width=2)
    c.rect((44, 224, 412, 24), [darker(PALETTE['paper'], 0.12), darker(PALETTE['paper'], 0.18)])
    ink = PALETTE['ink']
    for x, caption in ((110, '玩家'), (240, '本局'), (340, '总分')):
        c.text((x, 236), caption, 13, ink, anchor='lm')
    for i in range(4):
        if i % 2:
            c.rect((44, 252 + 33 * i, 412, min(33, 380 - 252 - 33 * i)), darker(PALETTE['paper'], 0.05))
    return c


FRAMEWORK_CONFIG = '''<?xml version="1.0" encoding="GBK"?>
<Framework>
  <GUI Type="CfgFramework" ID="0">
    <GUI Type="CfgTitleBar" ID="500" Caption="标题栏" Keyword="KW_TITLE_BAR" Offset="0,0" EndHorAlign="RIGHT" EndVerAlign="TOP" EndOffset="0,24">
      <GUI Type="Gui" ID="509" Caption="标题栏背景" Res="FW.TitleBack" Filling="TRUE" Capture="FALSE" Offset="0,0" EndHorAlign="RIGHT" EndVerAlign="TOP" EndOffset="0,24"/>
      <GUI Type="TextCtrl" ID="510" Caption="标题" Text="掼蛋" Color="0xFFFFFFFF" Capture="FALSE" Offset="10,5" Size="120,16"/>
      <GUI Type="Button" ID="508" Caption="充值" Keyword="TitleBarBtnChongZhi" Res="FW.BtnPay" HorAlign="RIGHT" Offset="-212,2" Size="34,20"/>
      <GUI Type="Button" ID="507" Caption="换肤" Keyword="TitleBarBtnSkin" Res="FW.BtnShop" HorAlign="RIGHT" Offset="-176,2" Size="34,20"/>
      <GUI Type="Button" ID="506" Caption="帮助" Keyword="TitleBarBtnHelp" Res="FW.BtnHelp" HorAlign="RIGHT" Offset="-140,2" Size="34,20"/>
      <GUI Type="Button" ID="505" Caption="设置" Keyword="TitleBarBtnSetup" Res="FW.BtnSetup" HorAlign="RIGHT" Offset="-104,2" Size="34,20"/>
      <GUI Type="Button" ID="504" Caption="最小化" Keyword="KW_TITLE_BAR_BTN_MINIMIZE" Res="FW.BtnMin" HorAlign="RIGHT" Offset="-72,2" Size="22,20"/>
      <GUI Type="Button" ID="501" Caption="最大化" Keyword="KW_TITLE_BAR_BTN_MAXIMIZE" Res="FW.BtnMax" HorAlign="RIGHT" Offset="-48,2" Size="22,20"/>
      <GUI Type="Button" ID="503" Caption="还原" Keyword="KW_TITLE_BAR_BTN_RESTORE" Res="FW.BtnMax" HorAlign="RIGHT" Offset="-48,2" Size="22,20" Render="FALSE"/>
      <GUI Type="Button" ID="502" Caption="关闭" Keyword="KW_TITLE_BAR_BTN_CLOSE" Res="FW.BtnClose" HorAlign="RIGHT" Offset="-24,2" Size="22,20"/>
    </GUI>
    <GUI Type="Gui" ID="530" Caption="侧栏背景" Res="FW.SideBack" Filling="TRUE" Capture="FALSE" HorAlign="RIGHT" Offset="-200,24" EndHorAlign="RIGHT" EndVerAlign="BOTTOM" EndOffset="0,0"/>
    <GUI Type="HtmlView" ID="561" Caption="左栏广告" Keyword="LeftBarAd" Offset="0,24" Size="1,1"/>
    <GUI Type="Gui" ID="531" Caption="桌面" Res="Table.Felt" Filling="TRUE" Capture="FALSE" Offset="0,24" EndHorAlign="RIGHT" EndVerAlign="BOTTOM" EndOffset="-200,0"/>
    <GUI Type="GameArea" ID="9" Caption="游戏区" Offset="0,24" EndHorAlign="RIGHT" EndVerAlign="BOTTOM" EndOffset="-200,0"/>
    <GUI Type="HtmlView" ID="562" Caption="顶部广告" Keyword="AdBar" HorAlign="RIGHT" Offset="-200,24" Size="200,40"/>
    <GUI Type="UserList" ID="520" Caption="玩家列表" Keyword="KW_USER_LIST" HorAlign="RIGHT" Offset="-200,66" Size="200,170">
      <Header ResLeft="FW.Head" ResMiddle="FW.Head" ResRight="FW.Head" TextColor="0xFFFFFFFF"/>
      <ScrollBar ResHor="FW.BarHor" ResVer="FW.BarVer"/>
      <Item Color="0xFFFFFFFF" SelectColor="0xFFFFFF00" SelectBkColor="0xFF305080"/>
    </GUI>
    <GUI Type="HtmlView" ID="560" Caption="广告" Keyword="AdDown" HorAlign="RIGHT" Offset="-200,238" Size="200,80"/>
    <GUI Type="RichView" ID="541" Caption="聊天" Keyword="KW_CHAT_PANEL_RICH_VIEW" HorAlign="RIGHT" Offset="-200,320" EndHorAlign="RIGHT" EndVerAlign="BOTTOM" EndOffset="0,-48"/>
    <GUI Type="Gui" ID="549" Caption="聊天对象框" Res="Chat.TargetField" Capture="FALSE" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-198,-44" Size="86,20"/>
    <GUI Type="EditCtrl" ID="6" Caption="聊天对象" Keyword="KW_CHAT_PLAYERLIST" ChatColor="0xFF000000" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-196,-42" Size="82,16"/>
    <GUI Type="Button" ID="548" Caption="玩家" Keyword="KW_PLATER_LIST" Res="Chat.BtnTarget" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-110,-44" Size="34,20"/>
    <GUI Type="Button" ID="546" Caption="聊天记录" Keyword="KW_CHAT_LIST" Res="Chat.BtnPhrases" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-74,-44" Size="34,20"/>
    <GUI Type="Button" ID="547" Caption="截图" Keyword="KW_GET_PICTURE" Res="Chat.BtnShot" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-38,-44" Size="34,20"/>
    <GUI Type="Button" ID="545" Caption="表情" Keyword="KW_CHAT_PANEL_BTN_FACE" Res="Chat.BtnFace" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-198,-22" Size="34,20"/>
    <GUI Type="Gui" ID="550" Caption="聊天输入框" Res="Chat.LineField" Capture="FALSE" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-162,-22" Size="116,20"/>
    <GUI Type="EditCtrl" ID="542" Caption="聊天输入" Keyword="KW_CHAT_PANEL_EDIT_CTRL" ChatColor="0xFF000000" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-160,-20" Size="112,16"/>
    <GUI Type="Button" ID="543" Caption="发送" Keyword="KW_CHAT_PANEL_BTN_SEND" Res="FW.BtnSend" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-44,-22" Size="42,20"/>
  </GUI>
</Framework>
'''

LAYOUT_INI = mahjong_skin.LAYOUT_INI


def loading_bitmap(path):
    c = Canvas(160, 60)
    c.rect((0, 0, 160, 60), [PALETTE['felt_light'], PALETTE['felt_dark']])
    c.text_in((0, 0, 160, 44), '掼蛋', 20, PALETTE['ink_on_dark'], bold=True, shadow=rgba(0, 140))
    c.rounded((20, 44, 120, 6), 3, fill=rgba(0xFFFFFF, 60))
    c.rounded((20, 44, 48, 6), 3, fill=[PALETTE['accent_light'], PALETTE['accent']])
    c.save_bmp(path)


def main():
    for sub in ('Game', 'Framework', 'EmotionPack', 'Faces', 'Res', 'Emotion'):
        if os.path.isdir(os.path.join(OUT, sub)):
            shutil.rmtree(os.path.join(OUT, sub))
    write_game(os.path.join(OUT, 'Game'))
    mahjong_skin.write_framework(os.path.join(OUT, 'Framework'))
    table = Skin(os.path.join(OUT, 'Framework'), 'Table')
    felt = Canvas(64, 64)
    felt.paste(felt_tile(64), (0, 0))
    table.picture('Felt', felt)
    # The chat band's buttons under their own labels and the fields of its
    # two edits (the chat target and the line typed).
    chat = Skin(os.path.join(OUT, 'Framework'), 'Chat')
    for name, label in (('BtnFace', '表情'), ('BtnTarget', '对象'), ('BtnPhrases', '短语'), ('BtnShot', '截图')):
        chat.strip(name, button_strip(34, 20, PALETTE['chrome'], label, size=12), 4)
    # The target's name is written white, the typed line black.
    for name, w, fill in (('TargetField', 86, PALETTE['chrome_bottom']), ('LineField', 116, PALETTE['paper'])):
        field = Canvas(w, 20)
        field.rounded((0, 0, w - 1, 19), 3, fill=fill, outline=PALETTE['panel_edge'])
        chat.picture(name, field)
    check_contrast(PALETTE['ink_on_dark'], PALETTE['chrome_bottom'], 4.5, 'the chat target field')
    with open(os.path.join(OUT, 'Framework', 'Framework.xml'), 'a') as f:
        f.write('<resources name="Table">\n' + '\n'.join(table.lines) + '\n</resources>\n')
        f.write('<resources name="Chat">\n' + '\n'.join(chat.lines) + '\n</resources>\n')
    add_new_names(os.path.join(OUT, 'Framework', 'Framework.xml'))
    write_emotion(os.path.join(OUT, 'EmotionPack'), os.path.join(OUT, 'Faces'))
    # The pictures of the one- and two-digit codes the chat lines carry.
    os.makedirs(os.path.join(OUT, 'Emotion'))
    for n in range(96):
        for name in {'%d.gif' % n, '%02d.gif' % n}:
            shutil.copy(os.path.join(EMOTION_FACES, '%d.gif' % n), os.path.join(OUT, 'Emotion', name))
    with open(os.path.join(OUT, 'FrameworkConfig.xml'), 'w', encoding='gbk') as f:
        f.write(FRAMEWORK_CONFIG)
    with open(os.path.join(OUT, 'Layout.ini'), 'w', newline='\r\n') as f:
        f.write(LAYOUT_INI)
    with open(os.path.join(OUT, 'ChatView.html'), 'w') as f:
        f.write(mahjong_skin.chat_view())
    os.makedirs(os.path.join(OUT, 'Res'))
    loading_bitmap(os.path.join(OUT, 'Res', 'Loading.bmp'))


if __name__ == '__main__':
    main()
