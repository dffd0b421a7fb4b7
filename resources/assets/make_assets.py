#!/usr/bin/env python3
"""Draws and synthesises the program's icon, bitmaps and sounds.

Run from anywhere: writes the files beside this script. The outputs are
committed; rerun after changing a drawing or a tone.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 11025


# ---------------------------------------------------------------- sounds

def wave_file(name, frames, channels=1):
    """frames: list of floats (mono) or (left, right) tuples in -1..1."""
    data = bytearray()
    for f in frames:
        values = f if channels == 2 else (f,)
        for v in values:
            v = max(-1.0, min(1.0, v))
            data.append(int(round(128 + v * 120)))  # 8-bit PCM is unsigned
    if len(data) % 2:
        data.append(128)
    fmt = struct.pack('<HHIIHH', 1, channels, RATE, RATE * channels, channels, 8)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(data)) + data
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', len(body)) + body)


def envelope(i, n, attack=0.005, release=0.02):
    t = i / RATE
    total = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq, seconds, volume=0.8, attack=0.005, release=0.02):
    n = int(RATE * seconds)
    return [volume * envelope(i, n, attack, release) * math.sin(2 * math.pi * freq * i / RATE) for i in range(n)]


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def ring(seconds):
    # A bell-like warble: two partials switched twenty times a second.
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        f = 1040 if int(t * 20) % 2 == 0 else 1320
        gate = 1.0 if (t % 0.5) < 0.4 else 0.0
        out.append(0.7 * gate * envelope(i, n) * math.sin(2 * math.pi * f * t))
    return out


def sweep(f0, f1, seconds, volume=0.7):
    n = int(RATE * seconds)
    phase = 0.0
    out = []
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        out.append(volume * envelope(i, n) * math.sin(phase))
    return out


def stereo(left, right):
    n = max(len(left), len(right))
    left = left + [0.0] * (n - len(left))
    right = right + [0.0] * (n - len(right))
    return list(zip(left, right))


def make_sounds():
    # A short tick for each recorded reading: must not mask the next one.
    tick = tone(1800, 0.06, 0.6, 0.002, 0.04)
    wave_file('result.wav', tick)
    wave_file('ring.wav', ring(1.0))
    wave_file('ring_2s.wav', ring(2.0))
    wave_file('gps_warning.wav', tone(880, 0.15) + silence(0.05) + tone(660, 0.15) + silence(0.05) + tone(880, 0.15) + silence(0.05) + tone(660, 0.15))
    wave_file('ring_in.wav', sweep(700, 1400, 0.5) + sweep(700, 1400, 0.5) + sweep(700, 1400, 0.5))
    # Target side indications: the side is heard in the ear it lies on.
    pip_l = tone(600, 0.12) + silence(0.06) + tone(600, 0.12)
    pip_r = tone(900, 0.12) + silence(0.06) + tone(900, 0.12)
    wave_file('left.wav', stereo(pip_l, []), 2)
    wave_file('right.wav', stereo([], pip_r), 2)
    mid = tone(750, 0.25)
    wave_file('between.wav', stereo(mid, mid), 2)
    wave_file('left_right.wav', stereo(tone(600, 0.15) + silence(0.2), silence(0.2) + tone(900, 0.15)), 2)


# ---------------------------------------------------------------- images

PALETTE = [
    (255, 255, 255),  # 0 white
    (0, 0, 0),        # 1 black
    (128, 128, 128),  # 2 grey
    (192, 192, 192),  # 3 silver
    (200, 30, 30),    # 4 red
    (20, 110, 40),    # 5 green
    (30, 60, 170),    # 6 blue
    (230, 190, 30),   # 7 yellow
    (110, 70, 30),    # 8 brown
    (90, 160, 220),   # 9 light blue
]


class Canvas:
    def __init__(self, w, h, bg=0):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.dot(x, y, c)
                elif fill is not None:
                    self.dot(x, y, fill)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            y = y0 + (y1 - y0) * i / n
            for dx in range(width):
                for dy in range(width):
                    self.dot(int(round(x)) + dx - width // 2, int(round(y)) + dy - width // 2, c)

    def disc(self, cx, cy, r, c, ring=None):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = math.hypot(x - cx, y - cy)
                if d <= r:
                    self.dot(x, y, ring if ring is not None and d > r - 1.5 else c)

    def arrow(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y1, c)
        a = math.atan2(y1 - y0, x1 - x0)
        for s in (-1, 1):
            self.line(x1, y1, int(x1 - 6 * math.cos(a + s * 0.5)), int(y1 - 6 * math.sin(a + s * 0.5)), c)

    def antenna(self, x, y):
        self.disc(x, y, 6, 4, ring=1)
        self.dot(x, y, 7)


def write_bmp4(name, canvas):
    """4 bits per pixel, bottom-up, 16-entry palette."""
    pal = PALETTE + [(0, 0, 0)] * (16 - len(PALETTE))
    stride = ((canvas.w * 4 + 31) // 32) * 4
    rows = bytearray()
    for y in range(canvas.h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(canvas.w):
            v = canvas.px[y][x]
            row[x // 2] |= v << (4 if x % 2 == 0 else 0)
        rows += row
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in pal)
    info = struct.pack('<IiiHHIIiiII', 40, canvas.w, canvas.h, 1, 4, 0, len(rows), 2835, 2835, 16, 0)
    offset = 14 + len(info) + len(palette)
    header = b'BM' + struct.pack('<IHHI', offset + len(rows), 0, 0, offset)
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(header + info + palette + rows)


def sensor_and_antenna(w, h, coils, antenna_at, ref_at):
    """coils: rectangles (x0, y0, x1, y1); antenna and reference points."""
    c = Canvas(w, h)
    c.rect(0, 0, w - 1, h - 1, 2)
    # Direction of travel.
    c.arrow(10, h - 12, 40, h - 12, 6)
    for (x0, y0, x1, y1) in coils:
        c.rect(x0, y0, x1, y1, 1, fill=3)
    rx, ry = ref_at
    c.line(rx - 5, ry, rx + 5, ry, 5)
    c.line(rx, ry - 5, rx, ry + 5, 5)
    ax, ay = antenna_at
    # Offsets drawn from the reference point to the antenna.
    c.arrow(rx, ry, ax, ry, 6)
    c.arrow(ax, ry, ax, ay, 6)
    c.antenna(ax, ay)
    return c


def make_bitmaps():
    # RI61-RE2: two coils side by side, reference point between them.
    write_bmp4('arr_re2.bmp', sensor_and_antenna(180, 110, [(30, 40, 80, 70), (100, 40, 150, 70)], (130, 18), (90, 55)))
    # DI34-3: leading and trailing coils 200 units apart.
    c = sensor_and_antenna(180, 110, [(20, 45, 40, 65), (140, 45, 160, 65)], (90, 20), (90, 55))
    c.line(40, 55, 140, 55, 8, 2)
    write_bmp4('arr_di34_200.bmp', c)
    # MG601: two sensors on a staff, separation between them.
    c = sensor_and_antenna(180, 110, [(60, 30, 72, 42), (108, 30, 120, 42)], (90, 14), (90, 70))
    c.line(90, 42, 90, 90, 8, 2)
    c.line(66, 36, 114, 36, 8, 2)
    write_bmp4('arr601_240.bmp', c)
    # Numbered pictures of the geometry layouts.
    write_bmp4('geometry_ri61.bmp', sensor_and_antenna(180, 110, [(50, 35, 130, 75)], (120, 18), (90, 55)))
    write_bmp4('geometry_ra31.bmp', sensor_and_antenna(180, 110, [(25, 50, 155, 60)], (120, 22), (90, 55)))
    write_bmp4('geometry_ri38.bmp', sensor_and_antenna(180, 110, [(40, 50, 140, 60)], (115, 22), (90, 55)))
    c = sensor_and_antenna(180, 110, [(20, 50, 160, 60)], (115, 22), (90, 55))
    c.line(90, 60, 90, 95, 8, 2)  # height above the ground
    c.line(60, 96, 120, 96, 5, 2)
    write_bmp4('geometry_ri384.bmp', c)
    # Cursor-size pictures: the cross for sizes 1-6 (arms 3..9 pixels).
    for i in range(6):
        half = i + 3 if i < 5 else 9
        c = Canvas(21, 21)
        c.line(10 - half, 10, 10 + half, 10, 1)
        c.line(10, 10 - half, 10, 10 + half, 1)
        write_bmp4('cursor_%d.bmp' % (i + 1), c)


def write_ico(name, size, draw):
    """One 32-bit entry with alpha, plus the 1-bit mask the format requires."""
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
    draw(pixels, size)
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b, a = pixels[y][x]
            xor += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(size):
            if pixels[y][x][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + xor + mask
    header = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), 6 + 16)
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(header + image)


def draw_icon(px, size):
    # Green tile with a white survey coil and the red GPS fix in its centre.
    for y in range(size):
        for x in range(size):
            cx, cy = x - size / 2 + 0.5, y - size / 2 + 0.5
            corner = max(abs(cx), abs(cy)) > size / 2 - 1 and abs(cx) > size / 2 - 4 and abs(cy) > size / 2 - 4
            if corner:
                continue
            d = math.hypot(cx, cy)
            colour = (20, 110, 40, 255)
            if size * 0.28 <= d <= size * 0.38:
                colour = (255, 255, 255, 255)
            if d <= size * 0.12:
                colour = (210, 30, 30, 255)
            px[y][x] = colour


if __name__ == '__main__':
    make_sounds()
    make_bitmaps()
    write_ico('zozoz.ico', 32, draw_icon)
