#!/usr/bin/python3
"""Draws the login module's default skin with skinkit:

  assets/skins/SignInPanel     the login dialog's looks (group "SignInPanel",
                               texture GfxBack, its tint template in "Templet")
  assets/theme/Mics/dt*.xml    the account and server boxes' image lists
                               (dt, and dt_1 of the tinted scheme)
  assets/lobby/area/LOGO       the dialog's top picture (LOGO_LoginTopAd)

Run from the repository root with /usr/bin/python3; the outputs are
committed and running it again gives the same bytes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skinkit import PALETTE, Canvas, button_strip, check_contrast, darker, lighter, rgba  # noqa: E402
from skinkit.canvas import gradient  # noqa: E402
from skinkit.icons import glyph, glyph_button_strip  # noqa: E402
from skinkit.looks import ImageList, Sheet, animation_text, clear_folder, write_index, _write_text  # noqa: E402

SKIN = 'assets/skins/SignInPanel'
MICS = 'assets/theme/Mics'
LOGO = 'assets/lobby/area/LOGO'

P = PALETTE
WHITE = rgba(0xFFFFFF)
BLACK_TEXT = rgba(0x000000)
TITLE_TEXT = rgba(0x7B3D00)


def dialog_back(w=60, h=80):
    """Nine pieces: a light header with the area title, the body below."""
    c = Canvas(w, h)
    c.rect((0, 0, w, h), P['chrome_edge'])
    c.rect((1, 1, w - 2, h - 2), [P['paper'], P['panel']])
    c.rect((1, 1, w - 2, 31), [WHITE, P['hover']])
    c.rect((1, 32, w - 2, 2), P['chrome_top'])
    check_contrast(TITLE_TEXT, P['hover'], 4.5, 'login area title')
    check_contrast(BLACK_TEXT, P['panel'], 4.5, 'login status line')
    return c


def form_back(w=380, h=110):
    c = Canvas(w, h)
    c.shadow((2, 2, w - 4, h - 4), 6, blur=2, offset=(0, 1))
    c.rounded((2, 1, w - 4, h - 4), 6, fill=[WHITE, lighter(P['panel'], 0.4)], outline=P['panel_edge'])
    return c


def item_part(w, kind):
    """Frames of a row piece (enabled, disabled): a field edge."""
    c = Canvas(w * 2, 26)
    for i, (fill, edge) in enumerate((([WHITE, WHITE], P['panel_edge']), ([rgba(0xE4E8EE), rgba(0xDADFE6)],
                                                                          rgba(0xB8C0CB)))):
        x = i * w
        box = Canvas(24, 26)
        box.rounded((0, 1, 24, 24), 4, fill=fill, outline=edge)
        part = {'head': box.crop((0, 0, w, 26)), 'body': box.crop((10, 0, w, 26)), 'tail': box.crop((24 - w, 0, w, 26))}
        c.paste(part[kind], (x, 0))
    return c


def progress(w=385, h=4):
    c = Canvas(w, h)
    c.paste(gradient((w, h), [(0.0, P['chrome_top'][:3] + (0,)), (0.5, P['chrome_top']), (0.8, P['accent']),
                              (1.0, P['accent'][:3] + (0,))], vertical=False), (0, 0))
    return c


def check_strip(w, h, label):
    """A check button's four frames: unchecked, checked, and both hovered."""
    c = Canvas(w * 4, h)
    for i, (checked, hover) in enumerate(((False, False), (True, False), (False, True), (True, True))):
        x = i * w
        box = (x + 1, (h - 13) // 2, 13, 13)
        c.rounded(box, 3, fill=[WHITE, P['panel']], outline=P['chrome_top'] if hover else P['panel_edge'])
        if checked:
            glyph(c, 'check', box, P['chrome'])
        check_contrast(P['ink'], P['panel'], 4.5, 'check label')
        c.text((x + 18, h / 2.0), label, 12, P['ink_link'] if hover else P['ink'], anchor='lm')
    return c


def radio_strip(w, h, label):
    c = Canvas(w * 2, h)
    for i in range(2):
        x = i * w
        c.ellipse((x + 1, (h - 13) // 2, 13, 13), fill=[WHITE, P['panel']], outline=P['chrome_top'])
        if i:
            c.disc(x + 7.5, h / 2.0, 3.2, P['chrome_top'])
        c.text((x + 18, h / 2.0), label, 12, P['ink'], anchor='lm')
    return c


def link_strip(w, h, label):
    """A text link's four frames."""
    c = Canvas(w * 4, h)
    for i, ink in enumerate((P['ink_link'], lighter(P['ink_link'], 0.15), darker(P['ink_link'], 0.2),
                             P['ink_disabled'])):
        x = i * w
        c.text_in((x, 0, w, h), label, 12, ink)
        if i in (1, 2):
            tw = min(w - 4, 12 * len(label))
            c.rect((x + (w - tw) / 2.0, h - 3, tw, 1), ink)
    check_contrast(P['ink_link'], WHITE, 4.5, 'login link')
    return c


def toggle_strip(w, h, label, kind):
    """A settings toggle (check button frames): a small button with an icon."""
    c = Canvas(w * 4, h)
    for i, (checked, hover) in enumerate(((False, False), (True, False), (False, True), (True, True))):
        x = i * w
        base = P['chrome_light'] if checked else rgba(0xE6EDF6)
        if hover:
            base = lighter(base, 0.2)
        c.rounded((x, 0, w, h), 4, fill=[lighter(base, 0.3), base], outline=P['panel_edge'])
        glyph(c, kind, (x + 2, 2, h - 4, h - 4), P['chrome'])
        c.text((x + h, h / 2.0), label, 12, P['ink'], anchor='lm')
    return c


def keyboard(w=360, h=140):
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 6, fill=[WHITE, P['panel']], outline=P['panel_edge'])
    chars = "~!@#$%^&*()_+|\\`1234567890-=qwertyuiop{}/asdfghjkl:\";'[]zxcvbnm<>?,."
    x = y = 8
    keys = []
    for ch in chars:
        keys.append((x, y, 22, 24))
        if ch in '\\=/':
            x, y = 8, y + 25
        elif ch in '].':
            x, y = 77, y + 25
        else:
            x += 23
    keys += [(307, 33, 45, 24), (307, 58, 45, 24), (8, 108, 68, 24)]
    for kx, ky, kw, kh in keys:
        c.rounded((kx, ky, kw, kh), 3, fill=[WHITE, P['panel_dark']], outline=P['panel_edge'])
    check_contrast(rgba(0x075BC3), P['panel'], 4.5, 'soft key caption')
    return c


def group_frame(w=40, h=40):
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 5, fill=[WHITE, P['panel']], outline=P['panel_edge'])
    return c


def gfx_sheet():
    s = Sheet('GfxBack', width=512, prefix='Login')
    s.nine('DlgLogin', dialog_back(), (8, 36, 8, 8))
    s.animation('RemindPass', Canvas(10, 10))
    s.animation('TabBack', form_back())
    s.animation('AniLoading', progress())
    title = Canvas(120, 20)
    title.text((0, 10), '用户登录', 14, TITLE_TEXT, anchor='lm', bold=True)
    s.animation('TitleInfo', title)
    s.animation('BtnClose', glyph_button_strip(20, 20, 'close', P['ink'], flat=True, hover_base=P['red']),
                frames=4)
    for part, w in (('Head', 6), ('Body', 4), ('Tail', 6)):
        s.animation('ItemBack' + part, item_part(w, part.lower()), frames=2)
    s.animation('BtnLogin', button_strip(80, 30, P['orange'], '登  录', size=14), frames=4)
    for name, label, w in (('BtnRegister', '注册帐号', 60), ('BtnBackPass', '忘记密码', 60),
                           ('BtnDownLoadLobby', '下载', 50), ('BtnQuestion', '帮助', 50)):
        s.animation(name, link_strip(w, 18, label), frames=4)
    for name, label in (('PushBtnSavePass', '记住密码'), ('PushBtnAutoJoin', '自动登录'),
                        ('PushBtnAnonJoin', '游客登录')):
        s.animation(name, check_strip(70, 16, label), frames=4)
    s.animation('BtnSetup', toggle_strip(70, 24, '网络设置', 'more'), frames=4)
    s.animation('BtnVirtualKeyboard', toggle_strip(70, 24, '软键盘', 'plus'), frames=4)
    s.animation('VirtualKeyboard', keyboard())
    s.nine('ProxyGroupStyle', group_frame(), (6, 6, 6, 6))
    for name, label, w in (('ProxyBtnNouse', '不使用代理', 80), ('ProxyBtnSocks5', 'SOCKS5', 70),
                           ('ProxyBtnHttp11', 'HTTP1.1', 70)):
        s.animation(name, radio_strip(w, 16, label), frames=2)
    for name, label in (('ProxyBtnTest', '测试'), ('ProxyBtnSave', '保存'), ('ProxyBtnExit', '返回')):
        s.animation(name, button_strip(60, 22, P['chrome_top'], label, size=12), frames=4)
    return s


def write_skin():
    clear_folder(SKIN)
    lines = gfx_sheet().write(SKIN, 'SignInPanel', file='LoginGfxBack.png')
    write_index(SKIN, [('SignInPanel', lines), ('Templet', [lines[0]])])


# --- the account and server boxes (image lists dt and dt_1) ---------------------------

def combo_images(name, accent):
    images = ImageList(name, width=128)
    body = Canvas(12, 26)
    body.rounded((0, 0, 12, 26), 4, fill=WHITE, outline=P['panel_edge'])
    images.add('BGLeft', body.crop((0, 0, 5, 26)))
    images.add('BGMiddle', body.crop((5, 0, 2, 26)))
    images.add('BGRight', body.crop((7, 0, 5, 26)))
    drops = Canvas(23 * 4, 24)
    for i, state in enumerate(('normal', 'hover', 'pressed', 'disabled')):
        x = i * 23
        base = {'normal': lighter(accent, 0.55), 'hover': lighter(accent, 0.35), 'pressed': lighter(accent, 0.15),
                'disabled': rgba(0xDEE6E2)}[state]
        drops.rounded((x + 1, 1, 21, 22), 3, fill=[lighter(base, 0.3), base])
        glyph(drops, 'down', (x + 1, 1, 21, 22), P['ink_disabled'] if state == 'disabled' else darker(accent, 0.3))
    images.add_frames(['BGDrop1', 'BGDrop2', 'BGDrop3', 'BGDrop4'], drops)
    frame = Canvas(24, 32)
    frame.rounded((0, 1, 24, 30), 4, fill=lighter(accent, 0.8), outline=lighter(accent, 0.4))
    images.add('BGFrame', frame)
    head = Canvas(32, 32)
    head.rounded((4, 4, 24, 24), 5, fill=[lighter(accent, 0.5), accent])
    head.disc(16, 13, 5, WHITE)
    head.ellipse((8, 19, 16, 12), fill=WHITE)
    images.add('BGHead1', head)
    closes = Canvas(16 * 3, 16)
    for i in range(3):
        closes.disc(i * 16 + 8, 8, 7, P['red'] if i == 2 else rgba(0xC4CBD4))
        glyph(closes, 'close', (i * 16, 0, 16, 16), WHITE)
    images.add_frames(['BGClose1', 'BGClose2', 'BGClose3'], closes)
    images.write(MICS)


def write_combo_lists():
    combo_images('dt', P['chrome_top'])
    combo_images('dt_1', P['tint_accent'])


def top_banner(w=385, h=60):
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 6, fill=[P['chrome_top'], P['chrome_bottom']])
    for i, (x, r) in enumerate(((300, 46), (350, 30), (40, 22))):
        c.disc(x, 12 + i * 14, r, (255, 255, 255, 24))
    c.gloss((1, 1, w - 2, h - 2), 5, 60)
    c.rounded((12, 8, 44, 44), 11, fill=[P['accent_light'], P['accent_dark']], outline=darker(P['accent_dark'], 0.3))
    c.text((34, 31), '乐', 26, rgba(0x7A3A00), anchor='mm', bold=True)
    check_contrast(WHITE, P['chrome'], 4.5, 'login banner')
    c.text((68, 22), '欢迎来到游戏大厅', 20, WHITE, anchor='lm', bold=True, shadow=P['chrome_edge'])
    c.text((70, 45), '登录后即可进入房间，与好友同桌游戏', 12, P['accent_light'], anchor='lm', shadow=P['chrome_edge'])
    return c


def write_banner():
    picture = top_banner()
    picture.save(os.path.join(LOGO, 'LOGO_LoginTopAd.png'))
    _write_text(os.path.join(LOGO, 'LOGO_LoginTopAd.xml'),
                animation_text('LOGO_LoginTopAd', [(0, 0, picture.w, picture.h)]))


def main():
    write_skin()
    write_combo_lists()
    write_banner()


if __name__ == '__main__':
    main()
