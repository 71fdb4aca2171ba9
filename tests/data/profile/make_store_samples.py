#!/usr/bin/env python3
"""Writes hand-built save-store files in the shapes the reader accepts (and a few it refuses).

An independent writer, so the C++ reader is checked against bytes it did not produce itself.
Usage: make_store_samples.py OUT_DIR
"""
import struct
import sys
import os

KEY = 0x5A


def lps(text):
    data = text.encode("utf-8")
    n = len(data)
    out = bytearray()
    while True:
        part = n & 0x7F
        n >>= 7
        if n:
            out.append(part | 0x80)
        else:
            out.append(part)
            break
    return bytes(out) + data


def scramble(text):
    units = text.encode("utf-16-le")
    mixed = bytearray(units)
    for i in range(0, len(mixed), 2):
        mixed[i] ^= KEY
    return mixed.decode("utf-16-le")


def i32(v):
    return struct.pack("<i", v)


def header(root=1):
    return b"\x00" + i32(root) + i32(-1) + i32(1) + i32(0)


def obj_string(oid, text):
    return b"\x06" + i32(oid) + lps(text)


def class_record(oid, name, members, lib=2, values=b""):
    out = b"\x05" + i32(oid) + lps(name) + i32(len(members))
    for m in members:
        out += lps(m)
    out += b"\x06" * len(members) + i32(lib) + values
    return out


def library(lid, name):
    return b"\x0c" + i32(lid) + lps(name)


def ref(oid):
    return b"\x09" + i32(oid)


def array(oid, elements, length=None):
    count = len(elements) if length is None else length
    return b"\x11" + i32(oid) + i32(count) + b"".join(elements)


def standard(pairs, class_name="Twinpath.SaveStore", members=("keys", "values")):
    out = header() + library(2, "Twinpath.Profile, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
    out += class_record(1, class_name, members, values=ref(3) + ref(4))
    nid = 5
    keys, values = [], []
    for k, _ in pairs:
        keys.append(obj_string(nid, k)); nid += 1
    for _, v in pairs:
        values.append(obj_string(nid, scramble(v))); nid += 1
    out += array(3, keys) + array(4, values) + b"\x0b"
    return out


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    samples = {}
    samples["standard.bin"] = standard([("USER_DATA", '{"VersionCode":3}'), ("OTHER", "Zürich ✓ 🐼")])
    samples["renamed.bin"] = standard([("A", "1")], class_name="Some.Other.Store", members=("k", "v"))
    # Arrays inline in the class record, a referenced string and runs of nulls.
    inline = header() + library(7, "Lib")
    inline += class_record(1, "S", ("a", "b"), lib=7,
                           values=array(3, [obj_string(10, "x"), b"\x0d\x01", ref(12)]) +
                           array(4, [obj_string(11, scramble("1")), b"\x0e" + i32(2)], length=3))
    inline += obj_string(12, "y") + b"\x0b"
    samples["inline.bin"] = inline
    samples["empty.bin"] = header() + library(2, "L") + class_record(1, "S", ("a", "b"), values=b"\x0a\x0a") + b"\x0b"
    # Refused shapes.
    samples["bad-truncated.bin"] = samples["standard.bin"][:-7]
    samples["bad-lengths.bin"] = (header() + library(2, "L") + class_record(1, "S", ("a", "b"), values=ref(3) + ref(4)) +
                                  array(3, [obj_string(5, "k")]) + array(4, []) + b"\x0b")
    samples["bad-record.bin"] = header() + b"\x15" + b"\x00" * 16
    for name, data in samples.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
