#!/usr/bin/env python3
"""Cuts the colour emoji font down to the emoji the game draws, for the web build's download.

Usage: emoji_subset.py FONT OUT SOURCE...
       emoji_subset.py --list SOURCE...

The emoji are read from the sources: every character outside ASCII in them, including those
written as UTF-8 escapes ("\\xF0\\x9F\\x9A\\x80") in C++ string literals. Sequences keep their
joiners and variation selectors, so the font's ligatures for them survive. Characters the font
has not got are simply left out.

--list prints what the scan of the sources finds, one character a line after its code point
("U+1F680" and the rocket), and needs no fontTools.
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


def scan(paths):
    found = set()
    for path in paths:
        with open(path, encoding='utf-8', errors='replace') as f:
            found |= characters(f.read())
    return found


def main(argv):
    usage = 'usage: emoji_subset.py FONT OUT SOURCE... | --list SOURCE...'
    if len(argv) >= 2 and argv[1] in ('-h', '--help'):
        print(__doc__.strip())
        return 0
    if len(argv) >= 2 and argv[1] == '--list':
        if len(argv) < 3:
            print(f'emoji_subset.py: --list needs a source ({usage})', file=sys.stderr)
            return 2
        try:
            found = scan(argv[2:])
        except OSError as e:
            print(f'emoji_subset.py: {e}', file=sys.stderr)
            return 1
        sys.stdout.reconfigure(encoding='utf-8')
        for ch in sorted(found):
            print(f'U+{ord(ch):04X} {ch}')
        return 0
    if len(argv) < 4 or argv[1].startswith('-'):
        print(usage, file=sys.stderr)
        return 2
    font_path, out_path, sources = argv[1], argv[2], argv[3:]
    wanted = scan(sources)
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
