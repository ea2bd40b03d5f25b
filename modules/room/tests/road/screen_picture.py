"""The X server's screen dump (Xvfb -fbdir, XWD) for the real-window road test.

  screen_picture.py DUMP --save FILE.png
  screen_picture.py DUMP --matches WINDOW.png LEFT TOP RIGHT BOTTOM
  screen_picture.py DUMP --changed EARLIER.png LEFT TOP RIGHT BOTTOM

--matches exits 0 when the screen at the rectangle shows the window's
picture: nine pixels in ten the same (the window's black region corners
and what is drawn meanwhile may differ), else 1. --changed exits 0 when
the screen at the rectangle differs from an earlier saved screen in more
than 20 pixels (more than a caret), else 1.
"""
import struct
import sys

from PIL import Image


def load(path):
    with open(path, 'rb') as f:
        data = f.read()
    word = lambda at: struct.unpack('>I', data[at:at + 4])[0]
    if len(data) < 100 or word(44) != 32:
        raise SystemExit('screen_picture: %s is no 32-bit XWD dump' % path)
    width, height, stride = word(16), word(20), word(48)
    offset = word(0) + word(76) * 12
    mode = 'BGRX' if word(28) == 0 else 'XRGB'
    return Image.frombuffer('RGBX', (width, height), data[offset:offset + stride * height], 'raw', mode, stride, 1).convert('RGB')


def main(argv):
    if len(argv) == 4 and argv[2] == '--save':
        load(argv[1]).save(argv[3])
        return 0
    if len(argv) == 8 and argv[2] == '--matches':
        left, top, right, bottom = (int(v) for v in argv[4:8])
        shown = load(argv[1]).crop((left, top, right, bottom))
        window = Image.open(argv[3]).convert('RGB')
        if window.size != shown.size:
            return 1
        a, b = shown.tobytes(), window.tobytes()
        pixels = len(a) // 3
        same = sum(1 for i in range(0, len(a), 3) if a[i:i + 3] == b[i:i + 3])
        return 0 if same * 10 >= pixels * 9 else 1
    if len(argv) == 8 and argv[2] == '--changed':
        box = tuple(int(v) for v in argv[4:8])
        a = load(argv[1]).crop(box).tobytes()
        b = Image.open(argv[3]).convert('RGB').crop(box).tobytes()
        changed = sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
        return 0 if changed > 20 else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
