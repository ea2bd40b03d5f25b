"""Finds a drawn element of a game window in the desktop tool's description
(`desktop describe WINDOW`, JSON on stdin) for the real-window road tests,
and prints its centre (or, with --rect, its rectangle) in the window's
coordinates; nothing, and exit 1, when it is not shown.

  view_element.py [--rect] NAME [NAME ...]

The first name is a child of the game view ("GameUI") and may end in #N
for its N-th twin of that name (the first shown one otherwise); each
further name is a shown element anywhere below the one before.
"""
import json
import sys


def find_below(element, name):
    for child in element.get('children', []):
        if not child.get('visible'):
            continue
        if child.get('name') == name:
            return child
        found = find_below(child, name)
        if found:
            return found
    return None


def find_named(element, name):
    if element.get('name') == name:
        return element
    for child in element.get('children', []):
        found = find_named(child, name)
        if found:
            return found
    return None


def main(argv):
    rect_wanted = argv[:1] == ['--rect']
    names = argv[1:] if rect_wanted else argv
    if not names:
        raise SystemExit(__doc__)
    described = json.load(sys.stdin)
    view = None
    for top in described.get('elements', []):
        view = find_named(top, 'GameUI')
        if view:
            break
    if view is None:
        return 1
    first, _, nth = names[0].partition('#')
    twins = [c for c in view.get('children', []) if c.get('name') == first]
    if nth:
        at = twins[int(nth)] if int(nth) < len(twins) else None
        at = at if at and at.get('visible') else None
    else:
        at = next((c for c in twins if c.get('visible')), None)
    for name in names[1:]:
        if at is None:
            break
        at = find_below(at, name)
    if at is None:
        return 1
    left, top, right, bottom = at['rect']
    print(left, top, right, bottom) if rect_wanted else print((left + right) // 2, (top + bottom) // 2)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
