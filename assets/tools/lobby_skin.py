#!/usr/bin/python3
"""Draws the lobby window's default skin with skinkit:

  assets/skins/Lobby           the main window's chrome (group "Default", with
                               the tint templates of group "Templet")
  assets/skins/Interface       the window buttons (Parts.png), the message
                               box (Message.png, groups "MsgDlg"/"Templet")
                               and the lobby's dialogs' looks (LobbyUI.png)
  assets/lobby/area/ToolBar    the area's toolbar buttons and ToolBar.xml
  assets/lobby/area/LOGO       the area's title-bar logo
  assets/lobby/area/Splash     the start-up splash picture

Run from the repository root with /usr/bin/python3; the outputs are
committed and running it again gives the same bytes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skinkit import PALETTE, Canvas, button_strip, check_contrast, darker, lighter, mix, rgba, text_size  # noqa: E402
from skinkit.icons import glyph, glyph_button_strip  # noqa: E402
from skinkit.looks import ImageList, Sheet, animation_text, clear_folder, write_index, _write_text  # noqa: E402
from skinkit.widgets import STATES  # noqa: E402

LOBBY = 'assets/skins/Lobby'
INTERFACE = 'assets/skins/Interface'
AREA = 'assets/lobby/area'

P = PALETTE
WHITE = rgba(0xFFFFFF)
CLEAR = (0, 0, 0, 0)


def chrome_band(w, h, top, bottom, edge_light=True):
    c = Canvas(w, h)
    c.rect((0, 0, w, h), [top, bottom])
    if edge_light:
        c.rect((0, 0, w, 1), lighter(top, 0.35))
    return c


# --- the main window: group Default, texture LobbyFrame ---------------------------

def title_top(w=48, h=28):
    c = chrome_band(w, h, P['chrome_bottom'], P['chrome'])
    c.rect((0, h - 1, w, 1), P['chrome_edge'])
    return c


def title_body(w=48, h=74):
    c = Canvas(w, h)
    c.rect((0, 0, w, h), [(0.0, P['chrome']), (0.55, P['chrome_top']), (1.0, P['chrome'])])
    c.rect((0, 0, w, 1), lighter(P['chrome_top'], 0.3))
    c.rect((0, h - 3, w, 2), P['accent'])
    c.rect((0, h - 1, w, 1), P['accent_dark'])
    return c


def window_back(w=48, h=48):
    """Behind the content: the frame of the window below the title bar."""
    c = Canvas(w, h)
    c.rect((0, 0, w, h), P['chrome_bottom'])
    c.rect((3, 0, w - 6, h - 3), [P['panel'], P['panel_dark']])
    return c


def content_mask(w=32, h=32):
    """Over the backgrounds: a soft shade under the title bar."""
    c = Canvas(w, h)
    c.rect((0, 0, w, 8), [(0, 0, 0, 60), (0, 0, 0, 0)])
    return c


def web_frame(w=16, h=16):
    c = Canvas(w, h)
    c.rect((0, 0, w, h), P['panel_edge'])
    c.rect((1, 1, w - 2, h - 2), WHITE)
    return c


def status_band(w=32, h=30):
    c = Canvas(w, h)
    c.rect((0, 0, w, h), [P['panel'], P['panel_dark']])
    c.rect((0, 0, w, 1), P['panel_edge'])
    c.rect((0, 1, w, 1), WHITE)
    c.rect((0, h - 1, w, 1), P['chrome_bottom'])
    return c


def popup_panel(w, h):
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 5, fill=[WHITE, P['panel']], outline=P['panel_edge'])
    return c


def swatches(size=18):
    c = Canvas(size * 2, size)
    for i, colour in enumerate((P['tint_accent'], P['chrome_top'])):
        x = i * size
        c.rounded((x + 1, 1, size - 2, size - 2), 4, fill=[lighter(colour, 0.2), darker(colour, 0.1)],
                  outline=darker(colour, 0.4))
        c.gloss((x + 2, 2, size - 4, size - 4), 3, 80)
    return c


def split_button(kind):
    return glyph_button_strip(5, 40, kind, WHITE, base=P['chrome'], radius=2)


def lobby_frame_sheet():
    s = Sheet('LobbyFrame', width=256, prefix='Lobby')
    s.three('TitleBarTopBack', title_top(), 8, 8)
    s.three('TitleBarBodyBack', title_body(), 8, 8)
    s.nine('LobbyBGStyle', window_back(), (6, 6, 6, 6))
    s.nine('LobbyBGMaskStyle', content_mask(), (4, 10, 4, 4))
    s.nine('HtmlViewBack', web_frame(), (3, 3, 3, 3))
    s.nine('LobbyStatusBar', status_band(), (4, 4, 4, 4), size=(32, 30))
    s.animation('SkinButton', glyph_button_strip(22, 20, 'palette', WHITE, flat=True, hover_base=P['chrome_light']),
                frames=4)
    s.nine('SkinPanel', popup_panel(50, 30), (6, 6, 6, 6), size=(50, 30))
    s.animation('SkinIndex', swatches(), frames=2)
    s.animation('SplitBtnHorzL', split_button('left'), frames=4)
    s.animation('SplitBtnHorzR', split_button('right'), frames=4)
    return s


# --- the tabs: texture LabelBar ------------------------------------------------------

TAB_W, TAB_H = 100, 26


def tab_back(active):
    c = Canvas(TAB_W, TAB_H)
    if active:
        c.shadow((1, 2, TAB_W - 2, TAB_H - 3), 6, blur=1, offset=(0, 1))
        c.rounded((1, 1, TAB_W - 2, TAB_H - 3), 6, fill=[rgba(0xFFF6DC), P['accent_light']], outline=P['accent_dark'])
        c.gloss((2, 2, TAB_W - 4, TAB_H - 5), 5, 90)
        check_contrast(rgba(0x522900), rgba(0xFFEDB8), 4.5, 'active tab caption')
    else:
        c.rounded((1, 2, TAB_W - 2, TAB_H - 4), 6, fill=[WHITE, P['panel_dark']], outline=P['panel_edge'])
        check_contrast(rgba(0x534D35), P['panel'], 4.5, 'tab caption')
    return c


def label_bar_sheet():
    s = Sheet('LabelBar', width=256, prefix='Lobby')
    base = Canvas(12, 33)
    base.rect((0, 4, 12, 1), lighter(P['panel'], 0.5))
    s.three('LabelBaseLine', base, 4, 4)
    s.animation('LabelBarButton', Canvas(TAB_W * 2, TAB_H), frames=2)
    s.three('LabelBarNormal', tab_back(False), 10, 10)
    s.three('LabelBarActive', tab_back(True), 10, 10)
    s.animation('LabelBtnClose', glyph_button_strip(14, 14, 'close', P['ink_soft'], flat=True,
                                                    hover_base=P['red']), frames=4)
    return s


# --- the side panel: texture TreeView --------------------------------------------------

def tree_frame(w=40, h=60):
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 4, fill=WHITE, outline=P['panel_edge'])
    c.rect((1, 1, w - 2, 25), [P['chrome_top'], P['chrome']])
    c.rect((1, 26, w - 2, 1), P['chrome_edge'])
    return c


def card_back(w=281, h=90):
    c = Canvas(w, h)
    c.shadow((2, 2, w - 4, h - 6), 6, blur=2, offset=(0, 1))
    c.rounded((2, 2, w - 4, h - 6), 6, fill=[WHITE, P['panel']], outline=P['panel_edge'])
    c.rounded((7, 6, 52, 60), 4, fill=P['panel_dark'], outline=P['panel_edge'])
    for fg in (rgba(0x2F5F90), rgba(0x4C4D4D)):
        check_contrast(fg, P['panel'], 4.5, 'player card text')
    return c


def vip_badges(w=96, h=16):
    c = Canvas(w * 2, h)
    for i, (label, fill, ink) in enumerate((('开通会员', [WHITE, P['panel_dark']], P['ink_link']),
                                           ('尊贵会员', [P['accent_light'], P['accent']], rgba(0x5A3300)))):
        x = i * w
        c.rounded((x + 1, 0, w - 2, h), 7, fill=fill, outline=darker(fill[-1], 0.35))
        glyph(c, 'diamond', (x + 3, 1, 14, 14), P['accent_dark'] if i else P['chrome_light'])
        check_contrast(ink, mix(fill[0], fill[-1], 0.5), 4.5, 'member badge')
        c.text_in((x + 16, 0, w - 18, h), label, 11, ink)
    return c


def card_button(kind, colour, w=20, h=20):
    return glyph_button_strip(w, h, kind, colour, flat=True, hover_base=P['hover'])


def tree_view_sheet():
    s = Sheet('TreeView', width=512, prefix='Lobby')
    s.nine('TreeStyle', tree_frame(), (6, 28, 6, 6))
    s.animation('InforBarBack', card_back())
    s.animation('VipHint', vip_badges(), frames=2)
    s.animation('InfoBtnDimondG', card_button('diamond', P['chrome_light']), frames=4)
    s.animation('InfoBtnRose', card_button('rose', P['red']), frames=4)
    s.animation('InfoBtnEKey', card_button('key', P['accent_dark'], 24), frames=4)
    s.animation('InfoBtnLock', card_button('lock', P['ink_soft']), frames=4)
    s.animation('InfoBtnUnLock', card_button('unlock', P['green_dark']), frames=4)
    return s


# --- the computer binding dialog: group BinderDlg, texture Binder --------------------

def info_box(w, h, fill=None):
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 5, fill=fill or [WHITE, P['panel']], outline=P['panel_edge'])
    return c


def password_fields(w=300, h=56):
    """The account and password rows behind the two edits (at x 120 of the panel)."""
    c = Canvas(w, h)
    for i, label in enumerate(('帐  号：', '密  码：')):
        y = 4 + i * 25
        c.text((40, y + 9), label, 12, P['ink'], anchor='lm')
        c.rounded((96, y, 178, 19), 3, fill=WHITE, outline=P['panel_edge'])
    check_contrast(P['ink'], P['panel'], 4.5, 'binder field label')
    return c


def note_icon(kind, colour, size):
    c = Canvas(size, size)
    c.disc(size / 2.0, size / 2.0, size / 2.0 - 1, [lighter(colour, 0.25), darker(colour, 0.1)],
           outline=darker(colour, 0.35))
    glyph(c, kind, (0, 0, size, size), WHITE)
    return c


def binder_sheet():
    s = Sheet('Binder', width=512, prefix='Binder')
    s.nine('BGStyle', dialog_back(), (8, 34, 8, 8))
    s.animation('BGInfo', info_box(370, 110))
    s.nine('BGInfoPassword', info_box(40, 40, [rgba(0xFFFBEA), rgba(0xFFF1CC)]), (6, 6, 6, 6))
    s.animation('BGPassword', password_fields())
    s.animation('Tips', note_icon('info', P['chrome_top'], 28))
    s.animation('Warning', note_icon('warning', P['orange'], 24))
    s.animation('BtnClose', glyph_button_strip(26, 20, 'close', WHITE, flat=True, hover_base=P['red']), frames=4)
    for name, label, base in (('BtnBinder', '绑定电脑', P['green']), ('BtnUnBinder', '解除绑定', P['orange']),
                              ('BtnCancel', '取消', P['neutral']), ('BtnHelp', '帮助', P['chrome_top']),
                              ('BtnOK', '确定', P['chrome_top'])):
        s.animation(name, button_strip(80, 26, base, label, size=12), frames=4)
    return s


def write_lobby():
    clear_folder(LOBBY)
    groups = []
    lines = []
    templet = []
    for sheet in (lobby_frame_sheet(), label_bar_sheet(), tree_view_sheet()):
        written = sheet.write(LOBBY, 'Default', file='Lobby%s.png' % sheet.name)
        lines += written
        templet.append(written[0])
    groups.append(('Default', lines))
    binder = binder_sheet().write(LOBBY, 'BinderDlg', file='Binder.png')
    groups.append(('BinderDlg', binder))
    templet.append(binder[0])
    groups.append(('Templet', templet))
    write_index(LOBBY, groups)


# --- the Interface skin: window buttons, message box, dialogs ---------------------

def window_buttons():
    """Parts.png: close, restore, maximise, minimise rows of four 26 x 20 frames."""
    c = Canvas(104, 80)
    for row, kind in enumerate(('close', 'restore', 'maximise', 'minimise')):
        hover = P['red'] if kind == 'close' else P['chrome_light']
        strip = glyph_button_strip(26, 20, kind, WHITE, flat=True, hover_base=hover, radius=3)
        c.paste(strip, (0, row * 20))
    return c


MSG_W, MSG_H = 60, 60


def message_back(w=MSG_W, h=MSG_H):
    c = Canvas(w, h)
    c.rect((0, 0, w, h), P['chrome_edge'])
    c.rect((1, 1, w - 2, h - 2), [WHITE, P['panel']])
    c.rect((1, 1, w - 2, 29), [P['chrome_top'], P['chrome']])
    c.rect((1, 30, w - 2, 1), P['accent'])
    return c


def message_icons(size=40):
    c = Canvas(size * 3, size)
    for i, (kind, colour) in enumerate((('info', P['chrome_top']), ('question', P['green']), ('warning', P['orange']))):
        x = i * size
        c.shadow((x + 3, 3, size - 6, size - 6), size // 2, blur=2, offset=(0, 1))
        c.ellipse((x + 3, 2, size - 6, size - 6), fill=[lighter(colour, 0.25), darker(colour, 0.15)],
                  outline=darker(colour, 0.4))
        c.gloss((x + 6, 4, size - 12, size - 14), (size - 12) // 2, 90)
        glyph(c, kind, (x + 3, 2, size - 6, size - 6), WHITE)
    return c


def message_captions(w=80, h=18):
    c = Canvas(w * 3, h)
    for i, label in enumerate(('系统提示', '温馨提示', '重要提示')):
        check_contrast(WHITE, P['chrome'], 4.5, 'message caption')
        c.text((i * w + 2, h / 2.0), label, 13, WHITE, anchor='lm', shadow=P['chrome_edge'])
    return c


MESSAGE_BUTTONS = (('BtnOK', '确定', 70, P['chrome_top']), ('BtnCancel', '取消', 70, P['neutral']),
                   ('BtnYes', '是', 70, P['chrome_top']), ('BtnNo', '否', 70, P['neutral']),
                   ('BtnExitLobby', '退出大厅', 86, P['red']), ('BtnExitRoom', '退出房间', 86, P['orange']))


def message_sheet():
    s = Sheet('Message', width=512)
    s.nine('BGStyle', message_back(), (6, 32, 6, 6), file='MsgBGStyle.xml')
    s.animation('IconInf', message_icons(), frames=3, file='MsgIconInf.xml')
    s.animation('Btnclose', glyph_button_strip(24, 20, 'close', WHITE, flat=True, hover_base=P['red']), frames=4,
                file='MsgBtnclose.xml')
    for name, label, w, base in MESSAGE_BUTTONS:
        s.animation(name, button_strip(w, 26, base, label, size=12), frames=4, file='Msg%s.xml' % name)
    s.animation('Caption', message_captions(), frames=3, file='MsgCaption.xml')
    return s


def faces(w=44, h=52):
    c = Canvas(w * 3, h)
    for i, (hair, shirt) in enumerate(((rgba(0x5B2C1A), rgba(0xE0608A)), (rgba(0x2A2A33), P['chrome_top']),
                                       (rgba(0x8A93A0), rgba(0x9DB6D6)))):
        x = i * w
        c.rounded((x, 0, w, h), 5, fill=[rgba(0xDCEBFF), rgba(0xB8CFEA)])
        c.ellipse((x + 6, h - 18, w - 12, 30), fill=[lighter(shirt, 0.2), shirt])
        c.disc(x + w / 2.0, 21, 11, rgba(0xF6D3B3))
        if i == 0:
            c.ellipse((x + w / 2.0 - 13, 7, 26, 14), fill=hair)
            c.rect((x + w / 2.0 - 13, 14, 4, 16), hair)
            c.rect((x + w / 2.0 + 9, 14, 4, 16), hair)
        elif i == 1:
            c.ellipse((x + w / 2.0 - 12, 8, 24, 10), fill=hair)
        else:
            c.disc(x + w / 2.0, 21, 11, rgba(0xC9D3DE))
            glyph(c, 'question', (x, 10, w, 22), WHITE)
        if i < 2:
            c.disc(x + w / 2.0 - 4, 22, 1.3, P['ink'])
            c.disc(x + w / 2.0 + 4, 22, 1.3, P['ink'])
            c.line([(x + w / 2.0 - 3, 27), (x + w / 2.0, 28.5), (x + w / 2.0 + 3, 27)], rgba(0xB35454), 1)
        c.rounded((x, 0, w, h), 5, outline=P['panel_edge'])
    return c


def dialog_back(w=60, h=70):
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 6, fill=[WHITE, P['panel']], outline=P['chrome_edge'])
    c.rect((1, 1, w - 2, 30), [P['chrome_top'], P['chrome']])
    c.rect((1, 31, w - 2, 1), P['accent'])
    return c


def field_back(w=24, h=24):
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 3, fill=WHITE, outline=P['panel_edge'])
    return c


def radio_frames(w=16, h=14):
    c = Canvas(w * 2, h)
    for i in range(2):
        x = i * w
        c.ellipse((x + 1, 0, 13, 13), fill=[WHITE, P['panel']], outline=P['chrome'])
        if i:
            c.disc(x + 7.5, 6.5, 3.2, P['chrome_top'])
    return c


def glow_frame(w=24, h=24):
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 5, fill=(255, 217, 120, 70), outline=P['accent'], width=2)
    return c


def lobby_ui_sheet():
    s = Sheet('LobbyUI', width=512)
    s.animation('FaceM', faces(), frames=3)
    s.animation('BtnApply', button_strip(70, 26, P['green'], '应用', size=12), frames=4)
    s.nine('StyleView0', field_back(), (4, 4, 4, 4))
    s.nine('StyleView1', dialog_back(), (8, 34, 8, 8), size=(500, 250))
    s.animation('BtnRadio', radio_frames(), frames=2)
    s.nine('FaceLayer', field_back(), (4, 4, 4, 4))
    s.nine('SlowLayer', glow_frame(), (6, 6, 6, 6))
    return s


def write_interface():
    window_buttons().save(os.path.join(INTERFACE, 'Parts.png'))
    for name, row in (('BtnClose', 0), ('BtnRestore', 1), ('BtnMaximize', 2), ('BtnMinimize', 3)):
        _write_text(os.path.join(INTERFACE, name + '.xml'),
                    animation_text('Interface.Parts', [(i * 26, row * 20, 26, 20) for i in range(4)]))
    message_sheet().write(INTERFACE, 'MsgDlg')
    lobby_ui_sheet().write(INTERFACE, 'Interface')


# --- the area's toolbar, logo and splash ----------------------------------------------

TOOLBAR_BUTTONS = (  # name, look, command, shown, tips, glyph
    ('首页', 'BtnHome', 20001, 1, '大厅首页', 'home'),
    ('充值', 'BtnPay', 20002, 1, '充值中心', 'coin'),
    ('商城', 'BtnShop', 20003, 1, '道具商城', 'bag'),
    ('帮助', 'BtnHelp', 20004, 1, '游戏帮助', 'help'),
    ('好友', 'BtnFriends', 21000, 0, '好友与消息', 'friends'),
    ('切换帐号', 'BtnRelogin', 20000, 1, '重新登录', 'relogin'),
)


def tool_icon(c, kind, box):
    x, y, w, h = box
    cx, cy = x + w / 2.0, y + h / 2.0
    gold, white = P['accent'], WHITE
    if kind == 'home':
        c.polygon([(cx - 13, cy - 1), (cx, cy - 13), (cx + 13, cy - 1)], gold)
        c.rounded((cx - 9, cy - 2, 18, 13), 2, fill=white)
        c.rounded((cx - 3, cy + 3, 6, 8), 1, fill=P['chrome'])
    elif kind == 'coin':
        c.disc(cx, cy, 12, [P['accent_light'], P['accent_dark']], outline=darker(P['accent_dark'], 0.3))
        c.text((cx, cy), '¥', 15, rgba(0x7A4A00), kind='latin_bold', anchor='mm')
    elif kind == 'bag':
        c.line([(cx - 5, cy - 4), (cx - 5, cy - 9), (cx + 5, cy - 9), (cx + 5, cy - 4)], white, 2)
        c.rounded((cx - 11, cy - 5, 22, 17), 3, fill=[P['accent_light'], P['accent']])
    elif kind == 'help':
        c.disc(cx, cy, 12, [rgba(0x8FD36B), P['green']], outline=P['green_dark'])
        c.text((cx, cy + 1), '?', 17, white, kind='latin_bold', anchor='mm')
    elif kind == 'friends':
        for dx, colour in ((-5, P['chrome_light']), (5, white)):
            c.disc(cx + dx, cy - 5, 5, colour)
            c.ellipse((cx + dx - 8, cy + 1, 16, 12), fill=colour)
    elif kind == 'relogin':
        c.disc(cx, cy - 4, 6, white)
        c.ellipse((cx - 10, cy + 3, 20, 12), fill=white)
        c.disc(cx + 8, cy + 6, 6, P['accent'])
        c.text((cx + 8, cy + 6), '⇄', 9, rgba(0x5A3300), kind='latin_bold', anchor='mm')


def tool_button(label, kind, w=56, h=60):
    """Icon and caption in the lower part: the skin chooser opens over the
    top 16 pixels of the right-hand buttons (at the top of the title body)."""
    c = Canvas(w * 4, h)
    for i, state in enumerate(STATES):
        x = i * w
        if state in ('hover', 'pressed'):
            fill = [lighter(P['chrome_top'], 0.35), P['chrome_top']] if state == 'hover' else \
                [P['chrome_bottom'], P['chrome']]
            c.rounded((x + 1, 1, w - 2, h - 2), 6, fill=fill, outline=P['chrome_light'])
            if state == 'hover':
                c.gloss((x + 2, 2, w - 4, h - 4), 5, 70)
        dy = 1 if state == 'pressed' else 0
        icon = Canvas(w, 34)
        tool_icon(icon, kind, (0, 2, w, 32))
        if state == 'disabled':
            grey = icon.image.convert('LA').convert('RGBA')
            grey.putalpha(icon.image.getchannel('A').point(lambda a: a // 2))
            icon.image = grey
        c.paste(icon, (x, 12 + dy))
        ink = P['ink_disabled'] if state == 'disabled' else WHITE
        check_contrast(WHITE, P['chrome'], 4.5, 'toolbar caption')
        c.text((x + w / 2.0, 52 + dy), label, 12, ink, anchor='mm', shadow=P['chrome_edge'])
    return c


def number_badges(size=16):
    c = Canvas(size * 11, size)
    for n in range(11):
        c.text((n * size + size / 2.0, size / 2.0), str(n) if n < 10 else '9+', 10 if n < 10 else 8, WHITE,
               kind='latin_bold', anchor='mm')
    return c


def message_icon(w=22, h=18):
    c = Canvas(w * 2, h)
    for i in range(2):
        x = i * w
        c.rounded((x + 1, 2, w - 2, h - 4), 3, fill=[WHITE, P['panel_dark']], outline=P['chrome_edge'])
        c.line([(x + 2, 3), (x + w / 2.0, 10), (x + w - 2, 3)], P['chrome'], 1.3)
        if i:
            c.disc(x + w - 4, 4, 3.5, P['red'])
    return c


def write_toolbar():
    folder = os.path.join(AREA, 'ToolBar')
    clear_folder(folder)
    s = Sheet('ToolBar', width=512, prefix='Tool')
    for name, look, command, shown, tips, kind in TOOLBAR_BUTTONS:
        s.animation(look, tool_button(name, kind), frames=4)
    s.animation('ButtonMore', glyph_button_strip(20, 16, 'down', WHITE, flat=True, hover_base=P['chrome_light']),
                frames=4)
    s.animation('Message', message_icon(), frames=2)
    badge = Canvas(18, 18)
    badge.disc(9, 9, 8, [lighter(P['red'], 0.2), P['red_dark']], outline=WHITE)
    s.animation('NumberBack', badge)
    s.animation('Number', number_badges(), frames=11)
    write_index(folder, [('ToolBar', s.write(folder, 'ToolBar'))])
    entries = ''.join('  <Button Name="%s" Animation="ToolBar.%s" Command="%d" ReConfirm="%d" Tips="%s"/>\n'
                      % (name, look, command, shown, tips) for name, look, command, shown, tips, _ in TOOLBAR_BUTTONS)
    # The lobby reads the file in the system's code page.
    text = '<?xml version="1.0" encoding="GBK"?>\n<ToolBar>\n%s</ToolBar>\n' % entries
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'ToolBar.xml'), 'wb') as out:
        out.write(text.encode('gbk'))


def logo(w=210, h=64):
    c = Canvas(w, h)
    c.shadow((8, 8, 48, 48), 12, blur=3, offset=(0, 2))
    c.rounded((8, 8, 48, 48), 12, fill=[P['accent_light'], P['accent_dark']], outline=darker(P['accent_dark'], 0.3))
    c.gloss((10, 10, 44, 44), 10, 110)
    c.text((32, 33), '乐', 30, rgba(0x7A3A00), anchor='mm', bold=True)
    check_contrast(WHITE, P['chrome_top'], 3.0, 'logo title')
    c.text((66, 24), '游戏大厅', 24, WHITE, anchor='lm', bold=True, outline=P['chrome_edge'])
    c.text((68, 48), '棋牌 · 休闲 · 竞技', 12, P['accent_light'], anchor='lm', shadow=P['chrome_edge'])
    return c


def write_logo():
    folder = os.path.join(AREA, 'LOGO')
    picture = logo()
    picture.save(os.path.join(folder, 'LOGO_LobbyTopAd.png'))
    _write_text(os.path.join(folder, 'LOGO_LobbyTopAd.xml'),
                animation_text('LOGO_LobbyTopAd', [(0, 0, picture.w, picture.h)]))


def splash(w=200, h=50):
    c = Canvas(w, h)
    c.shadow((3, 3, w - 6, h - 6), 10, blur=2, offset=(0, 1))
    c.rounded((3, 2, w - 6, h - 6), 10, fill=[P['chrome_top'], P['chrome_bottom']], outline=P['chrome_edge'])
    c.gloss((4, 3, w - 8, h - 8), 9, 80)
    c.rounded((10, 8, 32, 32), 8, fill=[P['accent_light'], P['accent_dark']])
    c.text((26, 24), '乐', 20, rgba(0x7A3A00), anchor='mm', bold=True)
    c.text((50, 18), '游戏大厅', 16, WHITE, anchor='lm', bold=True, shadow=P['chrome_edge'])
    c.text((50, 35), '正在启动，请稍候…', 11, P['accent_light'], anchor='lm')
    return c


def write_splash():
    folder = os.path.join(AREA, 'Splash')
    images = ImageList('SplashScreen', width=200)
    images.add('QuorraLogo', splash())
    images.write(folder)


def main():
    write_lobby()
    write_interface()
    write_toolbar()
    write_logo()
    write_splash()


if __name__ == '__main__':
    main()
