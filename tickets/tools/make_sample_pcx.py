#!/usr/bin/env python3
"""Writes sample_image.pcx: a 1-bit monochrome PCX test picture (RLE, one plane).

A set bit is a printed dot; the palette maps 0 to white and 1 to black so viewers that honour
it show the picture as it prints. Run from anywhere: python3 make_sample_pcx.py [OUTPUT]
"""
import os
import struct
import sys

WIDTH, HEIGHT = 384, 192
BYTES_PER_LINE = (WIDTH + 15) // 16 * 2  # PCX scan lines are an even number of bytes


def dot(x, y):
    """The test pattern: a frame, a checkerboard, a fan of diagonals and bars of rising width."""
    if x < 4 or y < 4 or x >= WIDTH - 4 or y >= HEIGHT - 4:
        return True
    if 16 <= x < 112 and 16 <= y < 176:
        return ((x - 16) // 16 + (y - 16) // 16) % 2 == 0
    if 128 <= x < 240 and 16 <= y < 176:
        dx, dy = x - 128, y - 16
        return dx == dy or dx == 2 * dy or 2 * dx == dy or dx + dy == 111
    if 256 <= x < 368 and 16 <= y < 176:
        bar = (x - 256) // 16
        return (x - 256) % 16 < bar + 1
    return False


def scan_line(y):
    line = bytearray(BYTES_PER_LINE)
    for x in range(WIDTH):
        if dot(x, y):
            line[x // 8] |= 0x80 >> (x % 8)
    return bytes(line)


def rle(line):
    """PCX run-length encoding of one scan line; runs never cross lines."""
    out = bytearray()
    i = 0
    while i < len(line):
        value, run = line[i], 1
        while i + run < len(line) and line[i + run] == value and run < 63:
            run += 1
        if run > 1 or value >= 0xC0:
            out.append(0xC0 | run)
        out.append(value)
        i += run
    return bytes(out)


def header():
    palette = bytes([255, 255, 255, 0, 0, 0]) + bytes(42)
    head = struct.pack(
        "<BBBBHHHHHH48sBBHHHH",
        0x0A,  # manufacturer: ZSoft
        5,  # version 3.0
        1,  # RLE encoding
        1,  # bits per pixel per plane
        0, 0, WIDTH - 1, HEIGHT - 1,
        200, 200,  # dots per inch
        palette,
        0,  # reserved
        1,  # planes
        BYTES_PER_LINE,
        1,  # palette info: monochrome
        0, 0)
    return head + bytes(128 - len(head))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "sample_image.pcx")
    body = b"".join(rle(scan_line(y)) for y in range(HEIGHT))
    with open(target, "wb") as f:
        f.write(header() + body)


if __name__ == "__main__":
    main()
