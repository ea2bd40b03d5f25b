"""The files a skin folder is made of: a texture sheet that pictures are
packed into, the animation files that cut frames out of it, the folder's
resource index, and the image lists of the skinned controls.

    sheet = Sheet('Parts', width=512)
    sheet.animation('BtnOK', button_strip(64, 24, ...), frames=4)
    sheet.nine('Panel', panel(90, 60), insets=(8, 8, 8, 8))
    sheet.write('assets/skins/Lobby', group='Default')

Every file is written byte for byte the same on every run."""
import os

from .canvas import Canvas


def _write_text(path, text):
    os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as out:
        out.write(text)


def nine_rects(x, y, w, h, insets):
    """The nine pieces (corners, edges, centre) of a picture at (x, y, w, h)
    with insets (left, top, right, bottom), in frame order: top row, middle
    row, bottom row, each left to right."""
    l, t, r, b = insets
    cols = [(x, l), (x + l, w - l - r), (x + w - r, r)]
    rows = [(y, t), (y + t, h - t - b), (y + h - b, b)]
    return [(cx, cy, cw, ch) for cy, ch in rows for cx, cw in cols]


def three_rects(x, y, w, h, first, last, vertical=False):
    """Three pieces: two caps of `first` and `last` pixels and the middle."""
    if vertical:
        return [(x, y, w, first), (x, y + first, w, h - first - last), (x, y + h - last, w, last)]
    return [(x, y, first, h), (x + first, y, w - first - last, h), (x + w - last, y, last, h)]


def animation_text(texture, rects, size=None):
    """An animation file: one frame per rectangle of the texture."""
    head = '<animation size="%d,%d">' % size if size else '<animation>'
    lines = [head]
    for rx, ry, rw, rh in rects:
        lines.append('  <aniframe texture="%s" rectangle="%d,%d,%d,%d" alpha="255"/>' % (texture, rx, ry, rw, rh))
    lines.append('</animation>')
    return '\n'.join(lines) + '\n'


class Sheet:
    """One texture of a skin folder and the animations cut from it.

    Pictures are placed in rows (a new row when the width is used up) in
    the order they are added, so the layout depends only on that order."""

    def __init__(self, name, width=512, gap=2, prefix=''):
        """`prefix` starts the animation files' names: the programs find a
        skin's files by their bare names across the folders they load, so
        every folder's names must differ from the others'."""
        self.name, self.width, self.gap, self.prefix = name, width, gap, prefix
        self.pictures = []       # (x, y, Canvas)
        self.animations = []     # (resource name, file name, rects, size)
        self._x = self._y = self._row = 0

    def place(self, picture):
        """Puts a picture on the sheet; its (x, y)."""
        w, h = picture.w, picture.h
        if w > self.width:
            raise SystemExit('skinkit: %s is wider than the sheet %s' % (w, self.name))
        if self._x + w > self.width:
            self._x, self._y, self._row = 0, self._y + self._row + self.gap, 0
        at = (self._x, self._y)
        self.pictures.append((at[0], at[1], picture))
        self._x += w + self.gap
        self._row = max(self._row, h)
        return at

    def animation(self, resname, picture, frames=1, vertical=False, size=None, file=None):
        """`frames` equal frames side by side (or stacked) in the picture."""
        x, y = self.place(picture)
        fw = picture.w if vertical else picture.w // frames
        fh = picture.h // frames if vertical else picture.h
        rects = [(x, y + i * fh, fw, fh) if vertical else (x + i * fw, y, fw, fh) for i in range(frames)]
        self.animations.append((resname, file or self.prefix + resname + '.xml', rects, size))
        return rects

    def nine(self, resname, picture, insets, size=None, file=None):
        """A nine-piece frame look of the picture."""
        x, y = self.place(picture)
        rects = nine_rects(x, y, picture.w, picture.h, insets)
        self.animations.append((resname, file or self.prefix + resname + '.xml', rects, size))
        return rects

    def three(self, resname, picture, first, last, vertical=False, size=None, file=None):
        x, y = self.place(picture)
        rects = three_rects(x, y, picture.w, picture.h, first, last, vertical)
        self.animations.append((resname, file or self.prefix + resname + '.xml', rects, size))
        return rects

    def image(self):
        height = max([y + p.h for x, y, p in self.pictures] or [1])
        c = Canvas(self.width, height)
        for x, y, p in self.pictures:
            c.paste(p, (x, y))
        return c

    def write(self, folder, group, file=None):
        """The texture (`<name>.png`) and the animation files into folder;
        the index lines of the group's texture and animations."""
        png = file or self.name + '.png'
        self.image().save(os.path.join(folder, png))
        lines = ['  <texture filename="%s" resname="%s"/>' % (png, self.name)]
        for resname, xml, rects, size in self.animations:
            _write_text(os.path.join(folder, xml), animation_text('%s.%s' % (group, self.name), rects, size))
            lines.append('  <animation filename="%s" resname="%s"/>' % (xml, resname))
        return lines


def clear_folder(folder):
    """Removes the files of a folder that a generator writes whole."""
    if os.path.isdir(folder):
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if os.path.isfile(path):
                os.remove(path)


def write_index(folder, groups):
    """Index.xml of a skin folder: groups is a list of (group, index lines)."""
    text = '<?xml version="1.0"?>\n'
    for group, lines in groups:
        text += '<resources name="%s">\n%s\n</resources>\n' % (group, '\n'.join(lines))
    _write_text(os.path.join(folder, 'Index.xml'), text)


class ImageList:
    """An image list of the skinned controls: one picture file and named
    rectangles of it (`<List Name=... Imagefile=...><Image .../></List>`)."""

    def __init__(self, name, width=256, gap=1):
        self.sheet = Sheet(name, width, gap)
        self.name = name
        self.images = []  # (image name, x, y, w, h)

    def add(self, image_name, picture):
        x, y = self.sheet.place(picture)
        self.images.append((image_name, x, y, picture.w, picture.h))

    def add_frames(self, names, picture, vertical=False):
        """A strip of equal frames, one image name per frame."""
        x, y = self.sheet.place(picture)
        n = len(names)
        fw = picture.w if vertical else picture.w // n
        fh = picture.h // n if vertical else picture.h
        for i, image_name in enumerate(names):
            self.images.append((image_name, x if vertical else x + i * fw, y + i * fh if vertical else y, fw, fh))

    def write(self, folder, file=None):
        png = file or self.name + '.png'
        self.sheet.image().save(os.path.join(folder, png))
        items = ''.join('<Image Name="%s" XPos="%d" YPos="%d" Width="%d" Height="%d"/>' % i for i in self.images)
        _write_text(os.path.join(folder, self.name + '.xml'),
                    '<List Name="%s" Imagefile="%s" RelativePath="1">%s</List>\n' % (self.name, png, items))
