#!/usr/bin/env python3
"""Cuts the colour emoji font down to the emoji the game draws, for the web build's download.

Usage: emoji_subset.py FONT OUT SOURCE...

The emoji are read from the sources: every character outside ASCII in them, including those
written as UTF-8 escapes ("\\xF0\\x9F\\x9A\\x80") in C++ string literals. Sequences keep their
joiners and variation selectors, so the font's ligatures for them survive. Characters the font
has not got are simply left out.
"""
import re
import sys


def characters(text):
    found = set(ch for ch in text if ord(ch) > 0x7F)
    # Runs of \xNN escapes inside string literals, decoded as UTF-8.
    for run in re.findall(r'(?:\\x[0-9A-Fa-f]{2})+', text):
        raw = bytes(int(h, 16) for h in re.findall(r'\\x([0-9A-Fa-f]{2})', run))
        found.update(ch for ch in raw.decode('utf-8', errors='ignore') if ord(ch) > 0x7F)
    return found


def main(argv):
    if len(argv) >= 2 and argv[1] in ('-h', '--help'):
        print(__doc__.strip())
        return 0
    if len(argv) < 4:
        print('usage: emoji_subset.py FONT OUT SOURCE...', file=sys.stderr)
        return 2
    font_path, out_path, sources = argv[1], argv[2], argv[3:]
    wanted = set()
    for path in sources:
        with open(path, encoding='utf-8', errors='replace') as f:
            wanted |= characters(f.read())
    wanted |= {'\u200d', '\ufe0f', '\u20e3'}  # joiner, emoji presentation, keycap
    from fontTools import subset
    from fontTools.ttLib import TTFont
    font = TTFont(font_path)
    cmap = font.getBestCmap()
    codepoints = sorted(ord(ch) for ch in wanted if ord(ch) in cmap)
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)
    font.save(out_path)
    print(f'emoji_subset: {len(codepoints)} characters kept in {out_path}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
