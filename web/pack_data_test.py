#!/usr/bin/env python3
"""Checks of web/pack_data.py's pictures step on a small folder made here: a packed picture
reads back at its size and looks the same, a sound becomes Ogg Vorbis under the same name, a
sound that has an .ogg already keeps its WAV, and a file gone from the data goes from the copy.
Run by CTest as WebPackData (python3 with PIL and numpy)."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, 'pack_data.py')


def pack(data_dir, out_dir):
    return subprocess.run([sys.executable, SCRIPT, 'pictures', data_dir, out_dir],
                          capture_output=True, text=True)


class Pictures(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix='pack-data-')
        self.data = os.path.join(self.root, 'data')
        self.out = os.path.join(self.root, 'out')
        os.makedirs(os.path.join(self.data, 'Images'))
        os.makedirs(os.path.join(self.data, 'Sound'))
        # A soft gradient with a transparent corner: what quantizing gets wrong first.
        y, x = np.mgrid[0:96, 0:128]
        rgba = np.stack([x * 2, y * 2, 255 - x, np.where((x < 20) & (y < 20), 0, 255)], -1)
        Image.fromarray(rgba.astype(np.uint8), 'RGBA').save(
            os.path.join(self.data, 'Images', 'ramp.png'))
        for name in ('beep', 'kept'):
            with wave.open(os.path.join(self.data, 'Sound', name + '.wav'), 'wb') as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(22050)
                w.writeframes(b''.join(struct.pack('<h', int(8000 * np.sin(i / 5)))
                                       for i in range(4000)))
        shutil.copyfile(os.path.join(self.data, 'Sound', 'kept.wav'),
                        os.path.join(self.data, 'Sound', 'kept.ogg'))  # stands in for its own
        with open(os.path.join(self.data, 'Levels.txt'), 'w') as f:
            f.write('1 2 3\n')
        with open(os.path.join(self.data, 'README.md'), 'w') as f:
            f.write('# notes\n')

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_a_packed_folder_reads_the_same(self):
        result = pack(self.data, self.out)
        self.assertEqual(result.returncode, 0, result.stderr)
        before = np.asarray(Image.open(os.path.join(self.data, 'Images', 'ramp.png')).convert('RGBA'),
                            dtype=np.int16)
        after = np.asarray(Image.open(os.path.join(self.out, 'Images', 'ramp.png')).convert('RGBA'),
                           dtype=np.int16)
        self.assertEqual(before.shape, after.shape)
        self.assertLess(np.abs(before - after).mean(), 3.0)
        self.assertTrue((after[:20, :20, 3] == 0).all(), 'the transparent corner stays clear')
        with open(os.path.join(self.out, 'Levels.txt')) as f:
            self.assertEqual(f.read(), '1 2 3\n')
        self.assertFalse(os.path.exists(os.path.join(self.out, 'README.md')), 'notes stay out')
        if shutil.which('sox'):
            self.assertFalse(os.path.exists(os.path.join(self.out, 'Sound', 'beep.wav')))
            with open(os.path.join(self.out, 'Sound', 'beep.ogg'), 'rb') as f:
                self.assertEqual(f.read(4), b'OggS')
            self.assertTrue(os.path.exists(os.path.join(self.out, 'Sound', 'kept.wav')))

    def test_a_file_gone_from_the_data_goes_from_the_copy(self):
        self.assertEqual(pack(self.data, self.out).returncode, 0)
        os.remove(os.path.join(self.data, 'Levels.txt'))
        self.assertEqual(pack(self.data, self.out).returncode, 0)
        self.assertFalse(os.path.exists(os.path.join(self.out, 'Levels.txt')))

    def test_bad_usage_exits_2_with_one_line(self):
        result = subprocess.run([sys.executable, SCRIPT, 'pictures'], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(len(result.stderr.strip().splitlines()), 1)


if __name__ == '__main__':
    unittest.main()
