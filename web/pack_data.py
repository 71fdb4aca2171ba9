#!/usr/bin/env python3
"""Makes the web build's data lighter to download, in formats both builds read.

Usage: pack_data.py pictures DATA_DIR OUT_DIR
       pack_data.py png IN OUT
       pack_data.py text-font FONT OUT SOURCE...

pictures: copies DATA_DIR to OUT_DIR (only files that changed since the last run), with every
PNG stored as small as it goes without a visible change: as a 128- or 256-colour palette PNG
when that copy stays within a small error of the original on the pixels that show, else the
original pixels packed again at zlib's best; the smallest file wins and the original is kept
when nothing beats it. A PNG is still a PNG: the native build reads the same files. A sound in
WAV becomes Ogg Vorbis (sox, quality 4) unless an .ogg of its name is there already: the game
finds a sound by its name whatever the extension, and reads both in either build. README.md
files (notes for the data's authors) are left out.

png: one picture packed as the pictures step packs each (the page's icons).

text-font: cuts the text font down to what the game's texts can hold (Latin with its accented
letters, punctuation, currency, arrows, shapes) and every character the sources write.
Hinting stays, so text draws as it does with the full font.
"""
import io
import os
import shutil
import subprocess
import sys

# Per channel, 0..255, over the pixels that show: the mean error, and the error that all but
# one pixel in a thousand stay within (dithering leaves a few single pixels further off).
MEAN_ERROR = 2.0
RARE_ERROR = 24


def pack_png(data):
    from PIL import Image
    import numpy as np
    img = Image.open(io.BytesIO(data))
    img.load()
    rgba = img.convert('RGBA')
    original = np.asarray(rgba, dtype=np.int16)
    best = data
    lossless = io.BytesIO()
    (rgba if img.mode not in ('RGB', 'L', 'P', 'LA') else img).save(lossless, 'PNG', optimize=True)
    if len(lossless.getvalue()) < len(best):
        best = lossless.getvalue()
    from PIL import features
    method = (Image.Quantize.LIBIMAGEQUANT if features.check('libimagequant')
              else Image.Quantize.FASTOCTREE)
    # Fewer colours pack smaller when the picture allows it; the closest fit that passes wins
    # only by size.
    for colours in (128, 256):
        quant = rgba.quantize(colors=colours, method=method, dither=Image.Dither.FLOYDSTEINBERG)
        back = np.asarray(quant.convert('RGBA'), dtype=np.int16)
        alpha = original[..., 3:4].astype(np.float32) / 255
        # Colour errors count as much as the pixel shows; alpha errors always count.
        diff = np.abs(back - original).astype(np.float32)
        diff[..., :3] *= np.maximum(alpha, back[..., 3:4].astype(np.float32) / 255)
        shown = (original[..., 3] > 0) | (back[..., 3] > 0)
        if not shown.any():
            continue
        mean = float(diff[shown].mean())
        rare = float(np.percentile(diff[shown], 99.9))
        if mean <= MEAN_ERROR and rare <= RARE_ERROR:
            packed = io.BytesIO()
            quant.save(packed, 'PNG', optimize=True)
            if len(packed.getvalue()) < len(best):
                best = packed.getvalue()
    return best


def pictures(data_dir, out_dir):
    before = after = 0
    wanted = set()
    for root, _dirs, files in os.walk(data_dir):
        for name in files:
            if name == 'README.md':
                continue  # the data's notes for its authors: the game reads none
            src = os.path.join(root, name)
            rel = os.path.relpath(src, data_dir)
            base, ext = os.path.splitext(rel)
            to_ogg = (ext.lower() == '.wav' and shutil.which('sox') is not None and
                      not os.path.exists(os.path.join(data_dir, base + '.ogg')))
            if to_ogg:
                rel = base + '.ogg'
            dst = os.path.join(out_dir, rel)
            wanted.add(rel)
            size = os.path.getsize(src)
            before += size
            if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
                after += os.path.getsize(dst)
                continue
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            tmp = dst + '.tmp'
            if to_ogg:
                # sox picks the format by the name's extension: the temporary name keeps it.
                tmp = dst[:-4] + '.tmp.ogg'
                subprocess.run(['sox', src, '-C', '4', tmp], check=True)
            elif name.lower().endswith('.png'):
                with open(src, 'rb') as f:
                    data = f.read()
                try:
                    data = pack_png(data)
                except Exception as e:  # a picture PIL cannot read goes as it is
                    print(f'pack_data.py: {rel}: kept as it is ({e})', file=sys.stderr)
                with open(tmp, 'wb') as f:
                    f.write(data)
            else:
                shutil.copyfile(src, tmp)
            os.replace(tmp, dst)
            after += os.path.getsize(dst)
    # Files gone from the data go from the copy too.
    for root, _dirs, files in os.walk(out_dir):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), out_dir)
            if rel not in wanted:
                os.remove(os.path.join(root, name))
    print(f'pack_data.py: data {before} bytes -> {after}')


TEXT_RANGES = [
    (0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x214F),
    (0x2190, 0x21FF), (0x2212, 0x2212), (0x25A0, 0x25FF), (0xFFFD, 0xFFFD),
]


def text_font(font_path, out_path, sources):
    from fontTools import subset
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    import emoji_subset
    wanted = set()
    for lo, hi in TEXT_RANGES:
        wanted.update(range(lo, hi + 1))
    for text in emoji_subset.scan(sources):
        wanted.update(ord(c) for c in text)
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    options.hinting = True
    font = subset.load_font(font_path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted))
    subsetter.subset(font)
    tmp = out_path + '.tmp'
    subset.save_font(font, tmp, options)
    os.replace(tmp, out_path)
    print(f'pack_data.py: text font {os.path.getsize(font_path)} bytes -> {os.path.getsize(out_path)}')


def main(argv):
    usage = ('usage: pack_data.py pictures DATA_DIR OUT_DIR | png IN OUT | '
             'text-font FONT OUT SOURCE...')
    if len(argv) >= 2 and argv[1] in ('-h', '--help'):
        print(__doc__.strip())
        return 0
    if len(argv) == 4 and argv[1] == 'pictures':
        pictures(argv[2], argv[3])
        return 0
    if len(argv) == 4 and argv[1] == 'png':
        with open(argv[2], 'rb') as f:
            data = pack_png(f.read())
        with open(argv[3] + '.tmp', 'wb') as f:
            f.write(data)
        os.replace(argv[3] + '.tmp', argv[3])
        return 0
    if len(argv) >= 5 and argv[1] == 'text-font':
        text_font(argv[2], argv[3], argv[4:])
        return 0
    print(f'pack_data.py: bad usage ({usage})', file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
