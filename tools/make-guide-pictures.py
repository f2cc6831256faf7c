#!/usr/bin/env python3
"""Draws the banner's three guide pictures into resources/: guide0.jpeg, guide1.jpeg, guide2.jpeg.

Each is a road under a sky, morning, day and evening, in flat colours with soft edges: clean
enough to stand in the banner when it shows the pictures that ship with the app. Pure Python (a
small baseline JPEG writer with Huffman tables fitted to each picture), so it runs anywhere; run it
again after changing a colour or the size.
"""
import heapq
import math
import struct
from pathlib import Path

WIDTH, HEIGHT = 640, 284   # pixels: the banner's 320 x 142 points at twice the resolution
QUALITY = 90
RESOURCES = Path(__file__).resolve().parent.parent / "resources"

# sky top, sky bottom, sun
SCENES = [
    ((126, 200, 227), (216, 241, 250), (255, 236, 150)),
    ((52, 120, 206), (176, 214, 245), (255, 255, 255)),
    ((245, 158, 66), (253, 227, 181), (255, 248, 225)),
]
HORIZON, ROAD_TOP, ROAD_LINE = 180, 190, 236
GRASS, ASPHALT, MARKING = (96, 168, 72), (90, 95, 102), (245, 245, 245)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smooth(edge_distance):
    """Coverage of a pixel whose centre lies edge_distance pixels inside a shape (negative: outside)."""
    return max(0.0, min(1.0, edge_distance + 0.5))


def pixel(scene, x, y):
    sky_top, sky_bottom, sun = scene
    cx, cy = x + 0.5, y + 0.5
    if cy < HORIZON:
        colour = mix(sky_top, sky_bottom, cy / HORIZON)
        return mix(colour, sun, 0.85 * smooth(44 - math.hypot(cx - 500, cy - 78)))
    if cy < ROAD_TOP:
        return GRASS
    colour = mix(MARKING, ASPHALT, smooth(cy - ROAD_TOP - 4))  # the road's edge line
    dash = (cx % 80) < 48
    return mix(colour, MARKING, smooth(4 - abs(cy - ROAD_LINE)) if dash else 0.0)


# --- a baseline JPEG writer: 4:4:4 YCbCr, quality-scaled standard tables, fitted Huffman codes ---

LUMA_QUANT = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
              14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
              18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
              49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_QUANT = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32


def zigzag_order():
    order = []
    for s in range(15):
        rows = range(max(0, s - 7), min(s, 7) + 1)
        for r in (reversed(rows) if s % 2 == 0 else rows):
            order.append(r * 8 + (s - r))
    return order


ZIGZAG = zigzag_order()
COS = [[(math.sqrt(0.5) if u == 0 else 1.0) / 2 * math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)]
       for u in range(8)]


def scaled(table):
    scale = 5000 / QUALITY if QUALITY < 50 else 200 - 2 * QUALITY
    return [max(1, min(255, (q * scale + 50) // 100)) for q in table]


def dct(block):
    rows = [[sum(COS[u][x] * line[x] for x in range(8)) for u in range(8)] for line in block]
    return [[sum(COS[v][y] * rows[y][u] for y in range(8)) for u in range(8)] for v in range(8)]


def quantised(block, quant):
    coefficients = dct(block)
    flat = [coefficients[i // 8][i % 8] for i in range(64)]
    return [round(flat[i] / quant[i]) for i in ZIGZAG]


def category(value):
    return abs(value).bit_length()


def block_symbols(coefficients, previous_dc):
    """The (table, symbol, extra bits, extra length) of one block, DC difference first."""
    diff = coefficients[0] - previous_dc
    size = category(diff)
    out = [("dc", size, diff if diff >= 0 else diff + (1 << size) - 1, size)]
    run = 0
    last = max((i for i in range(1, 64) if coefficients[i]), default=0)
    for value in coefficients[1:last + 1]:
        if value == 0:
            run += 1
            continue
        while run > 15:
            out.append(("ac", 0xF0, 0, 0))
            run -= 16
        size = category(value)
        out.append(("ac", (run << 4) | size, value if value >= 0 else value + (1 << size) - 1, size))
        run = 0
    if last < 63:
        out.append(("ac", 0x00, 0, 0))
    return out


def huffman_table(frequencies):
    """BITS and HUFFVAL for the symbols' frequencies: code lengths at most 16, none all ones."""
    reserved = 256  # keeps the all-ones code free; popped first, so it is among the longest
    heap = [(1, -1, [reserved])] + [(count, symbol, [symbol]) for symbol, count in frequencies.items()]
    heapq.heapify(heap)
    sizes = {symbol: 0 for _, _, (symbol,) in heap}
    while len(heap) > 1:
        f1, t1, s1 = heapq.heappop(heap)
        f2, t2, s2 = heapq.heappop(heap)
        for symbol in s1 + s2:
            sizes[symbol] += 1
        heapq.heappush(heap, (f1 + f2, min(t1, t2), s1 + s2))
    bits = [0] * 33
    for size in sizes.values():
        bits[size] += 1
    for i in range(32, 16, -1):  # shorten codes longer than 16 bits
        while bits[i] > 0:
            j = i - 2
            while bits[j] == 0:
                j -= 1
            bits[i] -= 2
            bits[i - 1] += 1
            bits[j + 1] += 2
            bits[j] -= 1
    longest = max(i for i in range(17) if bits[i])
    bits[longest] -= 1  # the reserved code goes
    values = sorted((s for s in sizes if s != reserved), key=lambda s: (sizes[s], s))
    return bits[1:17], values


def huffman_codes(bits, values):
    codes, code, index = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[index]] = (code, length)
            code += 1
            index += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out, self.accumulator, self.count = bytearray(), 0, 0

    def write(self, value, length):
        self.accumulator = (self.accumulator << length) | (value & ((1 << length) - 1))
        self.count += length
        while self.count >= 8:
            self.count -= 8
            byte = (self.accumulator >> self.count) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)  # byte stuffing
        self.accumulator &= (1 << self.count) - 1

    def flush(self):
        if self.count:
            self.write((1 << (8 - self.count)) - 1, 8 - self.count)
        return bytes(self.out)


def segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def jpeg(width, height, rgb):
    quants = [scaled(LUMA_QUANT), scaled(CHROMA_QUANT)]
    planes = [[], [], []]
    for r, g, b in rgb:
        planes[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128)
        planes[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
        planes[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)

    symbols = []  # per MCU and component: (component, symbols of the block)
    previous = [0, 0, 0]
    for top in range(0, height, 8):
        for left in range(0, width, 8):
            for c, plane in enumerate(planes):
                # Blocks past the edge repeat the last row and column.
                block = [[plane[min(top + y, height - 1) * width + min(left + x, width - 1)] for x in range(8)]
                         for y in range(8)]
                coefficients = quantised(block, quants[0 if c == 0 else 1])
                symbols.append((c, block_symbols(coefficients, previous[c])))
                previous[c] = coefficients[0]

    frequencies = {(kind, t): {} for kind in ("dc", "ac") for t in (0, 1)}
    for c, block in symbols:
        for kind, symbol, _, _ in block:
            table = frequencies[(kind, 0 if c == 0 else 1)]
            table[symbol] = table.get(symbol, 0) + 1
    tables = {key: huffman_table(freq) for key, freq in frequencies.items()}
    codes = {key: huffman_codes(*table) for key, table in tables.items()}

    writer = BitWriter()
    for c, block in symbols:
        for kind, symbol, extra, length in block:
            code, code_length = codes[(kind, 0 if c == 0 else 1)][symbol]
            writer.write(code, code_length)
            if length:
                writer.write(extra, length)
    data = writer.flush()

    dht = b""
    for (kind, t), (bits, values) in tables.items():
        dht += bytes([(0x10 if kind == "ac" else 0x00) | t]) + bytes(bits) + bytes(values)
    return (b"\xff\xd8"
            + segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
            + segment(0xDB, b"\x00" + bytes(quants[0][i] for i in ZIGZAG) + b"\x01" + bytes(quants[1][i] for i in ZIGZAG))
            + segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + b"\x01\x11\x00\x02\x11\x01\x03\x11\x01")
            + segment(0xC4, dht)
            + segment(0xDA, b"\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00")
            + data + b"\xff\xd9")


def picture(scene):
    rgb = [tuple(round(v) for v in pixel(scene, x, y)) for y in range(HEIGHT) for x in range(WIDTH)]
    return jpeg(WIDTH, HEIGHT, rgb)


if __name__ == "__main__":
    for number, scene in enumerate(SCENES):
        (RESOURCES / f"guide{number}.jpeg").write_bytes(picture(scene))
