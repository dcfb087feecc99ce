#!/usr/bin/env python3
"""Draws the game's sprites into content/sprites/ (standard library only; shapes anti-aliased by
supersampling):

- car_status.png: the marker over a car, a tick in a green disc with a white rim (a car that scored);
- car_status_crash.png: the same disc in red with a cross, for the crash state;
- pulse.png: a white ring with soft edges; the effect templates tint it green or red.
- lamp.png: a traffic light's lit lamp, a white disc with a bright centre; the light tints it.
- glow.png: a soft white blob fading out to the edge: the halo round a lit lamp, a spark, a puff of smoke.
- lamp_bar.png and lamp_arrow.png: the colour-blind lamps' shapes, a bar for stop and an arrow for go.

Run: python3 tools/make_sprites.py
"""
import math
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "content" / "sprites"
SIZE = 128
SAMPLES = 4


def write_png(path, pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                     + chunk(b"IEND", b""))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def render(shade):
    """shade(x, y) -> (r, g, b, a) in 0..1 for a point of the unit square centred on 0."""
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(SAMPLES):
                for si in range(SAMPLES):
                    x = (i + (si + 0.5) / SAMPLES) / SIZE - 0.5
                    y = 0.5 - (j + (sj + 0.5) / SAMPLES) / SIZE
                    r, g, b, a = shade(x, y)
                    acc = [acc[0] + r * a, acc[1] + g * a, acc[2] + b * a, acc[3] + a]
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            # Colour unpremultiplied, so that blending over the scene keeps the edges clean.
            colour = [c / acc[3] if acc[3] > 0 else 0.0 for c in acc[:3]]
            row.append(tuple(round(255 * v) for v in (*colour, alpha)))
        rows.append(row)
    return rows


def badge(fill, strokes):
    def shade(x, y):
        d = math.hypot(x, y)
        if d > 0.48:
            return (0, 0, 0, 0)
        if any(segment_distance(x, y, *s) < 0.055 for s in strokes) or d > 0.42:
            return (1, 1, 1, 1)
        return (*fill, 1)

    return shade


def ring(x, y):
    d = math.hypot(x, y)
    # Brightest at the rim, fading inwards: reads as a wave when the effect scales it up.
    if d > 0.48:
        return (1, 1, 1, 0)
    if d > 0.42:
        return (1, 1, 1, 1)
    return (1, 1, 1, max(0.0, (d - 0.2) / 0.22) * 0.45)


def lamp(x, y):
    d = math.hypot(x, y)
    if d > 0.48:
        return (1, 1, 1, 0)
    # A touch darker to the rim, so that the lamp reads as a lens and not a flat dot.
    v = 1.0 - 0.25 * max(0.0, (d - 0.25) / 0.23)
    return (v, v, v, 1)


def glow(x, y):
    d = math.hypot(x, y) / 0.5
    return (1, 1, 1, max(0.0, 1.0 - d) ** 1.5)


def shape(strokes, width):
    def shade(x, y):
        if any(segment_distance(x, y, *s) < width for s in strokes):
            return (1, 1, 1, 1)
        return (1, 1, 1, 0)

    return shade


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    tick = [(-0.2, 0.0, -0.06, -0.15), (-0.06, -0.15, 0.22, 0.16)]
    cross = [(-0.16, -0.16, 0.16, 0.16), (-0.16, 0.16, 0.16, -0.16)]
    write_png(OUT / "car_status.png", render(badge((0.20, 0.74, 0.35), tick)))
    write_png(OUT / "car_status_crash.png", render(badge((0.90, 0.25, 0.21), cross)))
    write_png(OUT / "pulse.png", render(ring))
    write_png(OUT / "lamp.png", render(lamp))
    write_png(OUT / "glow.png", render(glow))
    write_png(OUT / "lamp_bar.png", render(shape([(-0.3, 0.0, 0.3, 0.0)], 0.13)))
    arrow = [(0.0, -0.32, 0.0, 0.3), (0.0, 0.32, -0.24, 0.08), (0.0, 0.32, 0.24, 0.08)]
    write_png(OUT / "lamp_arrow.png", render(shape(arrow, 0.09)))


if __name__ == "__main__":
    main()
