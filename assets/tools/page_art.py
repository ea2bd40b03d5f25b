#!/usr/bin/python3
"""Draws the pictures of the demo area's local pages (peers/road/web: the
lobby's start page, the room's notice page, the games' pages: the mahjong
client's advertisement, the doudizhu client's advertisement window, the
guandan table's banner, side page, end-of-hand page and player page, the
chess client's title-bar and side advertisements) with skinkit.

Run from the repository root with /usr/bin/python3; the outputs are
committed and running it again gives the same bytes."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skinkit import PALETTE, Canvas, check_contrast, darker, lighter, rgba  # noqa: E402
from skinkit.icons import glyph  # noqa: E402
from skinkit.figures import avatar  # noqa: E402
import chess_skin  # noqa: E402
import guandan_cards  # noqa: E402
from PIL import Image  # noqa: E402

WEB = 'peers/road/web'
P = PALETTE
WHITE = rgba(0xFFFFFF)


def tile(c, x, y, w, h, face, ink):
    """A standing mahjong tile with a face text."""
    c.shadow((x, y, w, h), 5, blur=3, offset=(2, 3))
    c.rounded((x, y, w, h), 5, fill=[rgba(0x2E8A5C), rgba(0x1F6B45)])
    c.rounded((x, y, w, h - 5), 5, fill=[WHITE, rgba(0xF1EBDD)], outline=rgba(0xC9BFA8))
    c.text((x + w / 2.0, y + (h - 5) / 2.0), face, int(h * 0.42), ink, anchor='mm', bold=True)


def banner(w, h, title, line, faces):
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 10, fill=[P['chrome_top'], P['chrome_bottom']])
    for i in range(7):
        ang = i / 7.0 * math.pi
        c.disc(w * 0.75 + math.cos(ang) * w * 0.2, h * 0.5 + math.sin(ang) * h * 0.35, h * 0.22, (255, 255, 255, 14))
    c.gloss((1, 1, w - 2, h - 2), 9, 50)
    check_contrast(WHITE, P['chrome'], 4.5, 'banner title')
    c.text((32, h * 0.36), title, 30, WHITE, anchor='lm', bold=True, shadow=P['chrome_edge'])
    c.text((34, h * 0.66), line, 15, P['accent_light'], anchor='lm', shadow=P['chrome_edge'])
    tw, th = 46, 62
    x0 = w - 32 - len(faces) * (tw + 6)
    for i, (face, ink) in enumerate(faces):
        tile(c, x0 + i * (tw + 6), (h - th) // 2 + (8 if i % 2 else 0), tw, th, face, ink)
    return c


def notice_icon(size=32):
    c = Canvas(size, size)
    c.shadow((3, 3, size - 6, size - 6), size // 2, blur=2, offset=(0, 1))
    c.disc(size / 2.0, size / 2.0 - 1, size / 2.0 - 3, [lighter(P['orange'], 0.25), darker(P['orange'], 0.1)],
           outline=darker(P['orange'], 0.35))
    glyph(c, 'warning', (0, -1, size, size), WHITE)
    return c


def game_ad(w, h):
    """The mahjong client's advertisement area: the game's name and three
    tiles on the felt in a wooden rim."""
    c = Canvas(w, h)
    c.rect((0, 0, w, h), [P['wood_light'], P['wood_dark']])
    c.rounded((3, 3, w - 6, h - 6), 6, fill=[P['felt_light'], P['felt_dark']])
    c.gloss((3, 3, w - 6, h - 6), 6, 36)
    check_contrast(WHITE, P['felt'], 4.5, 'game page title')
    c.text((12, h * 0.38), '二人麻将', 20, WHITE, anchor='lm', bold=True, shadow=P['felt_dark'])
    c.text((13, h * 0.70), '两人对局 · 快节奏', 11, P['accent_light'], anchor='lm', shadow=P['felt_dark'])
    tw, th = 24, 34
    for i, (face, ink) in enumerate((('中', P['red']), ('發', P['green_dark']), ('東', P['ink']))):
        tile(c, w - 12 - (3 - i) * (tw + 3), (h - th) // 2 - 2 + (4 if i == 1 else 0), tw, th, face, ink)
    return c


def card(code, height):
    """A guandan card face (the skin's own drawing) at the given height."""
    if code >= 53:
        face = guandan_cards.joker(code == 54, guandan_cards.BIG)
    else:
        face = guandan_cards.big_face((code - 1) // 13 + 1, (code - 1) % 13 + 2)
    w = int(round(height * guandan_cards.BIG[0] / float(guandan_cards.BIG[1])))
    small = Canvas(w, height)
    small.image = face.image.resize((w, height), Image.LANCZOS)
    return small


def fan(c, codes, x, y, height, step):
    """Cards overlapping left to right, each with its shadow."""
    for i, code in enumerate(codes):
        face = card(code, height)
        c.shadow((x + i * step, y, face.image.width, height), 3, blur=2, offset=(1, 2))
        c.paste(face, (x + i * step, y))


def felt_panel(w, h, radius):
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), radius, fill=[P['wood_light'], P['wood_dark']])
    c.rounded((3, 3, w - 6, h - 6), max(2, radius - 2), fill=[P['felt_light'], P['felt_dark']])
    c.gloss((3, 3, w - 6, h - 6), max(2, radius - 2), 36)
    check_contrast(WHITE, P['felt'], 4.5, 'guandan page title')
    return c


def guandan_bar(w, h):
    """The guandan table's top-right banner: the game's name and a bomb of
    four kings."""
    c = felt_panel(w, h, 4)
    c.text((10, h / 2.0 - 1), '掼蛋', 17, WHITE, anchor='lm', bold=True, shadow=P['felt_dark'])
    c.text((56, h / 2.0), '四人升级 · 好友对局', 11, P['accent_light'], anchor='lm', shadow=P['felt_dark'])
    return c


def guandan_down(w, h):
    """The guandan table's side page under the player list: a pair of
    jokers beside the room's line."""
    c = felt_panel(w, h, 6)
    fan(c, [53, 54], 10, 9, h - 18, 20)
    x = 10 + 20 + int((h - 18) * 71 / 96.0) + 10
    c.text((x, h * 0.36), '掼蛋房', 16, WHITE, anchor='lm', bold=True, shadow=P['felt_dark'])
    c.text((x + 1, h * 0.66), '两副牌 · 打到A', 11, P['accent_light'], anchor='lm', shadow=P['felt_dark'])
    return c


def guandan_end(w, h):
    """The end-of-hand page: a bomb fanned on the felt beside the line that
    asks for the next hand."""
    c = felt_panel(w, h, 8)
    fan(c, [12, 25, 38, 51, 54], 18, 14, h - 28, 22)
    x = 18 + 4 * 22 + int((h - 28) * 71 / 96.0) + 22
    c.text((x, h * 0.34), '本局已结束', 24, WHITE, anchor='lm', bold=True, shadow=P['felt_dark'])
    c.text((x + 1, h * 0.64), '点击“开始”进入下一局，过A即胜！', 14, P['accent_light'], anchor='lm', shadow=P['felt_dark'])
    return c


def guandan_face(w, h, sex):
    """A seat's face page: the player's figure in a lacquered frame."""
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 8, fill=[P['chrome_top'], P['chrome_bottom']], outline=P['chrome_edge'])
    c.gloss((1, 1, w - 2, h - 2), 7, 50)
    size = w - 24
    c.paste(avatar(size, sex), (12, 12))
    check_contrast(WHITE, P['chrome'], 4.5, 'face page caption')
    c.text((w / 2.0, h - 18), '掼蛋玩家', 13, WHITE, anchor='mm', bold=True, shadow=P['chrome_edge'])
    return c


def playing_card(c, x, y, w, h, angle, word, suit, ink):
    """A card of the doudizhu page, turned by angle degrees about its foot."""
    card = Canvas(w + 8, h + 8)
    card.shadow((4, 4, w, h), 5, blur=2, offset=(1, 2))
    card.rounded((4, 4, w, h), 5, fill=[WHITE, rgba(0xF1EBDD)], outline=rgba(0xB9AF98))
    card.text((11, 8), word, 15, ink, kind='latin_bold', anchor='lt')
    card.text((11, 26), suit, 13, ink, kind='latin', anchor='lt')
    card.text((4 + w / 2.0 + 3, 4 + h / 2.0 + 6), suit, 30, ink, kind='latin', anchor='mm')
    turned = card.image.rotate(angle, resample=3, expand=True, center=(4 + w / 2.0, 4 + h))
    c.paste(turned, (x - turned.width // 2, y - turned.height + 10))


def doudizhu_ad(w, h):
    """The doudizhu client's advertisement window: the game's name over a
    fan of three cards on the felt in a wooden rim."""
    c = Canvas(w, h)
    c.rect((0, 0, w, h), [P['wood_light'], P['wood_dark']])
    c.rounded((4, 4, w - 8, h - 8), 8, fill=[P['felt_light'], P['felt_dark']])
    c.gloss((4, 4, w - 8, h - 8), 8, 36)
    check_contrast(WHITE, P['felt'], 4.5, 'doudizhu page title')
    c.text((w / 2.0, 34), '斗地主', 30, P['accent_light'], anchor='mm', bold=True, shadow=P['felt_dark'])
    for angle, dx, word, suit, ink in ((18, -34, '2', '♥', P['red']), (0, 0, 'A', '♠', P['ink']),
                                       (-18, 34, 'K', '♦', P['red'])):
        playing_card(c, w // 2 + dx, 168, 52, 74, angle, word, suit, ink)
    c.text((w / 2.0, 194), '三人对局 · 叫分抢地主', 13, WHITE, anchor='mm', shadow=P['felt_dark'])
    return c


def chess_title(w, h):
    """The chess title bar's advertisement: a red general on the board's
    wood beside the game's line."""
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 3, fill=[lighter(chess_skin.WOOD, 0.2), chess_skin.WOOD_DARK],
              outline=darker(chess_skin.WOOD_DARK, 0.35))
    c.gloss((1, 1, w - 2, h - 2), 2, 40)
    c.paste(chess_skin.chessman(h - 2, h - 2, '帥', chess_skin.RED, 4), (2, 1))
    check_contrast(chess_skin.LINE, chess_skin.WOOD, 4.5, 'chess title page')
    c.text((h + 4, h / 2.0), '楚河汉界 · 以棋会友', 12, chess_skin.LINE, anchor='lm')
    return c


def chess_side(w, h):
    """The chess side advertisement: the two generals face each other over
    the river on the board's wood."""
    c = Canvas(w, h)
    c.rounded((0, 0, w, h), 5, fill=[lighter(chess_skin.WOOD, 0.15), chess_skin.WOOD_DARK],
              outline=darker(chess_skin.WOOD_DARK, 0.35))
    c.gloss((1, 1, w - 2, h - 2), 4, 36)
    size = h - 12
    c.paste(chess_skin.chessman(size, size, '帥', chess_skin.RED, 4), (8, 6))
    c.paste(chess_skin.chessman(size, size, '將', chess_skin.BLACK, 4), (8 + size - 8, 6))
    x = 8 + 2 * size - 8 + 10
    check_contrast(chess_skin.LINE, chess_skin.WOOD, 4.5, 'chess side page')
    c.text((x, h * 0.36), '中国象棋', 16, chess_skin.RED, anchor='lm', bold=True)
    c.text((x + 1, h * 0.70), '对弈 · 残局 · 棋谱', 11, chess_skin.LINE, anchor='lm')
    return c


def main():
    red, green, ink = P['red'], P['green_dark'], P['ink']
    banner(700, 170, '演示大区欢迎您', '新手房已开放，登录即可入座对局', [('東', ink), ('中', red), ('發', green), ('五', red)]) \
        .save(os.path.join(WEB, 'lobby_banner.png'))
    banner(700, 150, '二人麻将', '东南西北，和牌为王：两人对局，节奏明快', [('一', red), ('九', red), ('白', ink)]) \
        .save(os.path.join(WEB, 'mahjong_banner.png'))
    notice_icon().save(os.path.join(WEB, 'notice_icon.png'))
    game_ad(198, 72).save(os.path.join(WEB, 'game_ad.png'))
    guandan_bar(198, 38).save(os.path.join(WEB, 'guandan_bar.png'))
    guandan_down(198, 78).save(os.path.join(WEB, 'guandan_down.png'))
    guandan_end(465, 112).save(os.path.join(WEB, 'guandan_end.png'))
    guandan_face(118, 148, 1).save(os.path.join(WEB, 'guandan_face.png'))
    doudizhu_ad(210, 210).save(os.path.join(WEB, 'doudizhu_ad.png'))
    # The chess views keep the browser's sunken edge: 2 pixels inside each side.
    chess_title(156, 18).save(os.path.join(WEB, 'chess_title.png'))
    chess_side(196, 52).save(os.path.join(WEB, 'chess_side.png'))


if __name__ == '__main__':
    main()
