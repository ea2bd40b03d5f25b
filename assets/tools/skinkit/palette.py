"""The family's colours. Values are (r, g, b, a) tuples; names say the role."""


def rgba(value, alpha=255):
    """0xRRGGBB (or an (r, g, b[, a]) tuple) as an (r, g, b, a) tuple."""
    if isinstance(value, tuple):
        return value if len(value) == 4 else value + (alpha,)
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255, alpha)


PALETTE = {
    # Chrome: a deep lacquer blue with warm gold accents.
    'chrome_top': rgba(0x2E6FB8),
    'chrome': rgba(0x1F5597),
    'chrome_bottom': rgba(0x143C70),
    'chrome_edge': rgba(0x0B2747),
    'chrome_light': rgba(0x6FA8E8),
    'accent': rgba(0xF2B33D),
    'accent_dark': rgba(0xB7791A),
    'accent_light': rgba(0xFFE08A),
    # Surfaces: panels, lists and pages.
    'paper': rgba(0xF7F4EC),
    'panel': rgba(0xEAF1FA),
    'panel_edge': rgba(0x9DB6D6),
    'panel_dark': rgba(0xC9D8EC),
    'select': rgba(0xFFD978),
    'hover': rgba(0xDCEBFF),
    # Texts.
    'ink': rgba(0x1E2633),
    'ink_soft': rgba(0x4A5668),
    'ink_on_dark': rgba(0xFFFFFF),
    'ink_disabled': rgba(0x8A93A0),
    'ink_link': rgba(0x1B5FB4),
    # Game tables.
    'felt': rgba(0x1F6B45),
    'felt_dark': rgba(0x124A2F),
    'felt_light': rgba(0x2E8A5C),
    'wood': rgba(0x8A5A32),
    'wood_dark': rgba(0x5A3819),
    'wood_light': rgba(0xB9834F),
    # Mahjong tiles: ivory faces on a lacquer-blue back, the suits' inks.
    'tile_face': rgba(0xFBF6E6),
    'tile_face_shade': rgba(0xE6DCC0),
    'tile_edge': rgba(0x8C7E5E),
    'tile_back': rgba(0x2F7FC1),
    'tile_back_dark': rgba(0x1A4F86),
    'tile_red': rgba(0xC8231B),
    'tile_green': rgba(0x1C7A3A),
    'tile_blue': rgba(0x1D4F9C),
    'tile_ink': rgba(0x1A1D24),
    # Signals.
    'red': rgba(0xD23A2F),
    'red_dark': rgba(0x8E1F18),
    'green': rgba(0x2E9D4F),
    'green_dark': rgba(0x1B6432),
    'orange': rgba(0xE9822D),
    'shadow': rgba(0x000000, 110),
    # The quiet button (cancel, no) and the accent of the tinted skin set.
    'neutral': rgba(0x7D8896),
    'tint_accent': rgba(0xC2466E),
}


# The room's colours (looks-room): the room floor, avatars and table marks.
PALETTE.update({
    'room_floor': rgba(0x17324D),
    'room_floor_dark': rgba(0x0F2238),
    'room_floor_light': rgba(0x24496E),
    'avatar_skin': rgba(0xF6D2B2),
    'avatar_eye': rgba(0x2B2118),
    'avatar_hair_male': rgba(0x3B2A1E),
    'avatar_hair_female': rgba(0x6B3A22),
    'avatar_shirt_male': rgba(0x2F6FC0),
    'avatar_shirt_female': rgba(0xD9507A),
    'avatar_badge_male': rgba(0xCFE3FA),
    'avatar_badge_female': rgba(0xFCDDE6),
    'member_red': rgba(0xE23B3B),
    'member_blue': rgba(0x2F86E8),
    'ready': rgba(0x3DBB4E),
    'label_orange': rgba(0xFFC835),
    'chair': rgba(0x9A6A3C),
    'cushion': rgba(0xC8503C),
    'toolbar': rgba(0x1F5597),
    'toolbar_join': rgba(0x1D6A33),
    'toolbar_bank': rgba(0x7A500C),
    'toolbar_exit': rgba(0xA12D24),
    'start_button': rgba(0x175A2A),
})


def mix(a, b, t):
    """a blended toward b by t (0..1), alpha included."""
    a, b = rgba(a), rgba(b)
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def lighter(c, t=0.25):
    c = rgba(c)
    return mix(c, (255, 255, 255, c[3]), t)


def darker(c, t=0.25):
    c = rgba(c)
    return mix(c, (0, 0, 0, c[3]), t)


def _luminance(c):
    def channel(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgba(c)[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast_ratio(fg, bg):
    """The WCAG contrast ratio of two opaque colours (1 to 21)."""
    hi, lo = sorted((_luminance(fg), _luminance(bg)), reverse=True)
    return (hi + 0.05) / (lo + 0.05)


def readable_ink(bg):
    """Dark or white ink, whichever reads better on bg."""
    dark, light = PALETTE['ink'], PALETTE['ink_on_dark']
    return dark if contrast_ratio(dark, bg) >= contrast_ratio(light, bg) else light


def state_shades(base, state, hover, pressed, disabled, disabled_grey, top, bottom, edge):
    """(top, bottom, edge) colours of a face in a state (normal, hover,
    pressed, disabled): the base shifted by the state's amount, a gradient
    from lighter to darker (turned over when pressed) and a darker edge."""
    base = rgba(base)
    if state == 'hover':
        base = lighter(base, hover)
    elif state == 'pressed':
        base = darker(base, pressed)
    elif state == 'disabled':
        base = mix(base, disabled_grey, disabled)
    hi, lo = lighter(base, top), darker(base, bottom)
    if state == 'pressed':
        hi, lo = lo, hi
    return hi, lo, darker(base, edge)
