#!/usr/bin/env python3
"""Cuts the colour emoji font down to the emoji the game draws, for the web build's download.

Usage: emoji_subset.py FONT OUT SOURCE...
       emoji_subset.py --list SOURCE...

The emoji are read from the sources: every character outside ASCII in them, and every one they
write with escapes, as C++ string and character literals (any prefix) and JSON strings do:
runs of UTF-8 byte escapes ("\\xF0\\x9F\\x9A\\x80", or octal "\\360\\237\\232\\200"), code points
("\\u23F0", "\\U0001F680") and JSON's surrogate pairs ("\\ud83d\\ude80"). An escaped backslash
writes text ("\\\\u23F0" is no clock). A character the game builds from a number at run time is
not seen: write it as a literal. Sequences keep their joiners and variation selectors, so the
font's ligatures for them survive. Characters the font has not got are simply left out.

Lines from one holding "emoji_subset: skip" to one holding "emoji_subset: end" are not read:
characters the game never draws from the font there (the tiles that have a packaged picture).
A skip with no end is an error (exit 1).

--list prints what the scan of the sources finds, one character a line after its code point
("U+1F680" and the rocket), and needs no fontTools.
"""
import re
import sys


# One escape: a byte (\xNN, or octal up to three digits), a code point (\uXXXX, \UXXXXXXXX), or
# any other character after the backslash, an escaped backslash included, which writes no emoji.
ESCAPE = re.compile(r'\\(?:x([0-9A-Fa-f]{2})|([0-7]{1,3})|u([0-9A-Fa-f]{4})|U([0-9A-Fa-f]{8})|.)',
                    re.DOTALL)


def characters(text):
    found = set(ch for ch in text if ord(ch) > 0x7F)
    run = bytearray()  # adjacent byte escapes, decoded as UTF-8 together

    def end_run():
        found.update(ch for ch in run.decode('utf-8', errors='ignore') if ord(ch) > 0x7F)
        run.clear()

    high = None  # a UTF-16 high surrogate waiting for its low half right after it
    end = None
    for m in ESCAPE.finditer(text):
        byte, octal, short, wide = m.groups()
        adjacent = m.start() == end
        end = m.end()
        pending, high = (high if adjacent else None), None
        if not adjacent or not (byte or octal):
            end_run()
        if byte or octal:
            run.append(int(byte, 16) if byte else int(octal, 8) & 0xFF)
        elif short or wide:
            code = int(short or wide, 16)
            if 0xD800 <= code <= 0xDBFF:
                high = code
            elif 0xDC00 <= code <= 0xDFFF:
                if pending is not None:
                    found.add(chr(0x10000 + ((pending - 0xD800) << 10) + (code - 0xDC00)))
            elif 0x7F < code <= 0x10FFFF:
                found.add(chr(code))
    end_run()
    return found


SKIP = re.compile(r'emoji_subset: skip.*?emoji_subset: end', re.DOTALL)


def scan(paths):
    found = set()
    for path in paths:
        with open(path, encoding='utf-8', errors='replace') as f:
            text = SKIP.sub('', f.read())
        if 'emoji_subset: skip' in text:
            raise OSError(f'{path}: "emoji_subset: skip" without "emoji_subset: end"')
        found |= characters(text)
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
    try:
        wanted = scan(sources)
    except OSError as e:
        print(f'emoji_subset.py: {e}', file=sys.stderr)
        return 1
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
