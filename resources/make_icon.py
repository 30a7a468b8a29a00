#!/usr/bin/env python3
"""Draws the program's icon: 32 x 32 pixels in 16 colours, a "K" on a map-like tile, as PNG; with a size,
the same design scaled to that many pixels (nearest neighbour, so it stays crisp). A name ending in .ico
gives the Windows icon file: the sizes 16, 32, 48 and 256 in one file (PNG images, as Windows Vista and
later read them)."""
import struct
import sys
import zlib

# The 16 colours of the classic Windows palette.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
GREEN, DARK_GREEN, BLUE, WHITE, BLACK, YELLOW = 10, 2, 4, 15, 0, 11


def pixel(x, y):
    if x in (0, 31) or y in (0, 31):
        return BLACK
    # A "K", three pixels thick.
    if 8 <= x <= 10 and 6 <= y <= 25:
        return WHITE
    d = abs((y - 16) + (x - 11)) if y < 16 else abs((y - 16) - (x - 11))
    if x >= 11 and d <= 1 and 6 <= y <= 25 and x <= 22:
        return YELLOW
    return BLUE if (x // 8 + y // 8) % 2 == 0 else DARK_GREEN


def png_bytes(size):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        row = [pixel(x * 32 // size, y * 32 // size) for x in range(size)]
        for x in range(0, size, 2):
            raw.append((row[x] << 4) | row[x + 1])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0))
           + chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE)) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
           + chunk(b"IEND", b""))
    return png


def ico_bytes(sizes=(16, 32, 48, 256)):
    images = [png_bytes(size) for size in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        # Width and height 0 stand for 256; 16 colours, one plane, four bits per pixel.
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    return out + b"".join(images)


def main(out, size=32):
    open(out, "wb").write(ico_bytes() if out.endswith(".ico") else png_bytes(size))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "keldrin2000.png", int(sys.argv[2]) if len(sys.argv) > 2 else 32)
