#!/usr/bin/env python3
"""Writes the visual dressing of the shipped levels: the "City" object of each scene (ground, roads
with markings, kerbs and sidewalks, crossings, the bridge, buildings and trees) and the light.

Everything it writes is drawing only: MeshRenderers, SplineRibbons (straight ones with their own
two-point Spline, never a Path) and the light; no colliders, no tags, no layers, so that the
simulation plays the same with or without it. Run it again after a change to the layout below:
    python3 tools/dress_levels.py
"""
import json
import math
import random
from pathlib import Path

SCENES = Path(__file__).resolve().parent.parent / "content" / "scenes"

GRASS = "#86c06a"
ASPHALT = "#3d4148"
MARKING = "#f2f0e6"
KERB = "#b9b7ae"
SIDEWALK = "#d6d0c4"
TRUNK = "#7a5a3c"
CANOPIES = ["#4f9a45", "#5eab4e", "#3f8a3f"]
GLASS = "#5d7388"
# The bridge's deck lets what passes under it show through; its shade on the ground is drawn.
DECK_PANE = "#4a4e55c8"
DECK_SHADE = "#1a1d2366"

ROAD_TOP = 0.0
KERB_WIDTH = 0.014
SIDEWALK_WIDTH = 0.07
# Roads run on past the lanes' starts and ends; the ground is wide enough that a landscape window
# sees lawn to its corners.
ROAD_LENGTH = 14
GROUND_SIZE = 30
WIDTH = 120  # columns of the scene files

# The main camera of every level looks down at PITCH degrees with a vertical field of view of FOV on
# a 9:16 screen (CameraResize widens it on narrower ones). Each level names the ground point at the
# screen's centre and how wide the view is there, in world units: a car (0.1 long) is at least 6 % of
# the screen's width when the view is at most 1.66 wide.
PITCH = 65.0
FOV = 50.0
TARGET_ASPECT = 9.0 / 16.0
# The screens the levels are played on (width / height): the phone they are framed for, a tall phone,
# a tablet and a landscape window. Lanes start this far past the last of their points any of them shows.
SCREEN_ASPECTS = (9 / 16, 1170 / 2532, 1536 / 2048, 16 / 9)
START_MARGIN = 0.1

# Straight roads: name, centre (x, z), axis of travel, length, width. Two-way roads get a dashed
# centre line, one-way roads edge lines.
LEVELS = {
    "Level1": {
        # Turned so that both lanes come down the screen to the crossing in its middle.
        "camera": ((-0.26, -0.32), 1.55, 205),
        "lanes": {"Lanes/North": (0.85, [0.35, 0.8]), "Lanes/East": (0.47, [1.0, 2.2])},
        "openings": [("Lanes/East", "Lanes/North")],
        "roads": [("AvenueNorth", (0, 0), "z", ROAD_LENGTH, 0.2, False), ("StreetEast", (0, 0), "x", ROAD_LENGTH, 0.2, False)],
        "buildings": [
            ("Warehouse", (-0.75, -1.1), (0.7, 0.35, 1.0), "#c98b5a"),
            ("Tower", (0.8, 1.2), (0.6, 0.9, 0.8), "#8aa6c1"),
            ("Shop", (0.7, -1.3), (0.5, 0.25, 0.6), "#e0c36a"),
            ("Flats", (-0.8, 1.1), (0.6, 0.6, 0.9), "#b9a3c9"),
        ],
    },
    "Level2": {
        "camera": ((0.1, 0.0), 1.5, 45),
        "lanes": {"Lanes/EastBound": (0.26, [2.0, 3.4]), "Lanes/WestBound": (0.51, [2.4, 4.0]),
                  "Lanes/Avenues/NorthA": (0.45, [1, 2]), "Lanes/Avenues/SouthB": (0.58, [1, 2]),
                  "Lanes/Avenues": (0.45, [0.8, 1.6])},
        "openings": [("Lanes/EastBound", "Lanes/Avenues/NorthA"), ("Lanes/WestBound", "Lanes/Avenues/SouthB")],
        "roads": [
            ("AvenueWest", (-0.35, 0), "z", ROAD_LENGTH, 0.2, False),
            ("AvenueEast", (0.35, 0), "z", ROAD_LENGTH, 0.2, False),
            ("Boulevard", (0, 0), "x", ROAD_LENGTH, 0.34, True),
        ],
        "buildings": [
            ("Library", (0, -1.2), (0.38, 0.4, 1.2), "#d8b48a"),
            ("Hotel", (0, 1.25), (0.38, 0.8, 1.1), "#9fb7d6"),
            ("Garage", (-1.05, -1.0), (0.5, 0.3, 0.9), "#c7c7c7"),
            ("Bakery", (1.05, 1.0), (0.5, 0.35, 0.9), "#e7a97c"),
        ],
    },
    "Level3": {
        "camera": ((-0.05, 0.3), 1.6, 170),
        "lanes": {"Lanes/SouthBound": (0.5, [1.3, 2.5]), "Lanes/NorthBound": (0.74, [1.5, 2.8])},
        "openings": [("Lanes/NorthBound", "Lanes/TurnInner"), ("Lanes/SouthBound", "Lanes/TurnOuter")],
        "roads": [("Street", (0.4, 0), "z", ROAD_LENGTH, 0.3, True)],
        # The two turning lanes share one road, swept along each lane's spline.
        "spline_roads": ["Lanes/TurnOuter", "Lanes/TurnInner"],
        # Where the turning road crosses others: an x-road for the cuts in the street's kerbs.
        "crossings_x": [(0.6, 0.27)],
        "buildings": [
            ("Museum", (-0.5, 1.4), (1.0, 0.5, 0.8), "#d9c7a0"),
            ("Offices", (1.0, -1.2), (0.6, 1.0, 1.2), "#8fa3b8"),
            ("Kiosk", (-0.05, -0.5), (0.3, 0.2, 0.4), "#e3a34f"),
            ("Arcade", (1.0, 1.5), (0.6, 0.45, 0.8), "#c48fb0"),
        ],
    },
    "Level4": {
        "camera": ((-0.2, -0.5), 1.6, 165),
        # Both avenues run north and both of the boulevard's lanes east, so that every lane comes into
        # view from the same side of its crossings, a long way before them. The avenues stand close and
        # the boulevard near the lights, so that a black car soon clears both avenues and a white car
        # soon reaches the boulevard: the slow black lanes leave a careful player safe moments.
        "turns": {
            "Lanes/NorthUnder": ("NorthUnder", (-0.25, 0.0), (0, 1), {"NearEnd": 2.95, "RoadEndFinish": 3.25}),
            "Lanes/NorthUnderEast": ("SouthUnder", (0.25, 0.0), (0, 1), {"NearEnd": 2.95, "RoadEndFinish": 3.25}),
            "Lanes/StreetEast": ("StreetEast", (0.0, 0.38), (1, 0), {"RoadEndFinish": 4.5}),
            "Lanes/StreetEastOuter": ("StreetWest", (0.0, 0.52), (1, 0), {"RoadEndFinish": 4.5}),
        },
        "lights": {"TrafficLights/LightNorthUnder": ("LightNorthUnder", (-0.25, -0.27), 0.0),
                   "TrafficLights/LightNorthUnderEast": ("LightSouthUnder", (0.25, -0.27), 0.0)},
        "lanes": {"Lanes/NorthUnder": (0.76, [1.0, 2.0]), "Lanes/NorthUnderEast": (0.66, [1.0, 2.0]),
                  "Lanes/MarketStreet": (0.35, [4.0, 6.0]), "Lanes/StreetEast": (0.38, [4.0, 6.0]),
                  "Lanes/StreetEastOuter": (0.38, [4.0, 6.0])},
        "openings": [("Lanes/MarketStreet", "Lanes/NorthUnder")],
        "roads": [
            ("AvenueWest", (-0.25, 0), "z", ROAD_LENGTH, 0.2, False),
            ("AvenueEast", (0.25, 0), "z", ROAD_LENGTH, 0.2, False),
            ("MarketStreet", (0, -0.05), "x", ROAD_LENGTH, 0.2, False),
            ("Boulevard", (0, 0.45), "x", ROAD_LENGTH, 0.34, True),
        ],
        "bridge": {"z": -1.0, "width": 0.34, "deck": 0.25, "half_span": 2.1, "ramp": 0.9,
                   "pillars": [-0.8, 0.0, 0.8]},
        "buildings": [
            ("Depot", (-1.0, -0.5), (0.6, 0.3, 0.5), "#a7b3a0"),
            ("Cinema", (1.0, -0.5), (0.6, 0.5, 0.5), "#d38c8c"),
        ],
    },
}


def r(v):
    return round(v, 4)


def box(name, pos, scale, colour, shadows=False, rotation=None):
    obj = {"name": name, "position": [r(p) for p in pos], "scale": [r(s) for s in scale],
           "components": [{"type": "MeshRenderer", "meshName": "cube", "sharedMaterials": [{"color": colour}],
                           "castShadows": shadows, "isStatic": True}]}
    if rotation:
        obj["rotation"] = rotation
    return obj


def cut(start, end, holes):
    """The parts of [start, end] outside the holes (each a (low, high) pair)."""
    parts, at = [], start
    for low, high in sorted(holes):
        if high <= at or low >= end:
            continue
        if low > at:
            parts.append((at, low))
        at = max(at, high)
    if at < end:
        parts.append((at, end))
    return parts


def strip(name, a, b, y, profile, colour, dash=None):
    """A straight sweep from a to b (x, z points) at height y: one object for a whole kerb, sidewalk
    or dashed line, where boxes would take one object per piece."""
    spline = {"type": "Spline", "points": [[r(a[0]), y, r(a[1])], [r(b[0]), y, r(b[1])]]}
    ribbon = {"type": "SplineRibbon", "profile": [[r(px), r(py)] for px, py in profile], "spacing": 0.25}
    if dash:
        ribbon["dashLength"], ribbon["gapLength"] = r(dash[0]), r(dash[1])
    return {"name": name, "components": [
        spline, {"type": "MeshRenderer", "sharedMaterials": [{"color": colour}], "castShadows": False,
                 "isStatic": True}, ribbon]}


def flat(lo, hi, y):
    return [(lo, y), (hi, y)]


def block(lo, hi, height):
    """A closed section, counter-clockwise, from the road surface up."""
    return [(lo, 0.0), (hi, 0.0), (hi, height), (lo, height), (lo, 0.0)]


def ends(axis, centre, a, b):
    cx, cz = centre
    return ((cx, a), (cx, b)) if axis == "z" else ((a, cz), (b, cz))


def straight_road(road, crossings):
    name, centre, axis, length, width, two_way = road
    cx, cz = centre
    mid = cz if axis == "z" else cx
    start, end = mid - length / 2, mid + length / 2
    out = [box(name, (cx, -0.005, cz), (width, 0.01, length) if axis == "z" else (length, 0.01, width), ASPHALT)]
    # Crossing roads open the kerbs and sidewalks, and break the markings.
    holes = [(c - w / 2 - SIDEWALK_WIDTH - KERB_WIDTH, c + w / 2 + SIDEWALK_WIDTH + KERB_WIDTH) for c, w in crossings]
    marking_holes = [(c - w / 2 - 0.02, c + w / 2 + 0.02) for c, w in crossings]
    edge = width / 2
    for i, (a, b) in enumerate(cut(start, end, holes)):
        p, q = ends(axis, centre, a, b)
        for side in (-1, 1):
            k = sorted((side * edge, side * (edge + KERB_WIDTH)))
            kerb = block(k[0], k[1], 0.012)
            w = sorted((side * (edge + KERB_WIDTH), side * (edge + KERB_WIDTH + SIDEWALK_WIDTH)))
            out.append(strip(f"{name}Kerb{side:+d}_{i}", p, q, 0.0, kerb, KERB))
            out.append(strip(f"{name}Walk{side:+d}_{i}", p, q, 0.0, flat(w[0], w[1], 0.008), SIDEWALK))
    lines = [0.0] if two_way else [-edge + 0.012, edge - 0.012]
    for li, off in enumerate(lines):
        for i, (a, b) in enumerate(cut(start, end, marking_holes)):
            p, q = ends(axis, centre, a, b)
            dash = (0.06, 0.06) if two_way else None
            half = 0.004 if two_way else 0.003
            out.append(strip(f"{name}Line{li}_{i}", p, q, 0.0, flat(off - half, off + half, 0.0012), MARKING, dash))
    return out


def arc_strip(name, centre, radius, start, end, profile, colour):
    """A sweep along a quarter circle round centre (x, z) from angle start to end (radians), its
    profile's offsets measured towards the centre."""
    cx, cz = centre
    points = [(cx + radius * math.cos(start + (end - start) * i / 8), cz + radius * math.sin(start + (end - start) * i / 8))
              for i in range(9)]
    (ax, az), (bx, bz) = points[0], points[1]
    # Right of travel (+x right, +z forward) must point at the centre: go the other way round if not.
    if (bz - az) * (cx - ax) - (bx - ax) * (cz - az) < 0:
        points.reverse()
    spline = {"type": "Spline", "points": [[r(x), 0.0, r(z)] for x, z in points]}
    ribbon = {"type": "SplineRibbon", "profile": [[r(px), r(py)] for px, py in profile], "spacing": 0.02}
    return {"name": name, "components": [
        spline, {"type": "MeshRenderer", "sharedMaterials": [{"color": colour}], "castShadows": False,
                 "isStatic": True}, ribbon]}


def kerb_corners(name, along_z, along_x):
    """The four corners where a road along z meets one along x: the kerbs of the two roads joined by a
    rounded kerb, the sidewalk filling the corner behind it and asphalt in front."""
    (zx, _), zw = along_z[1], along_z[4]
    (_, xz), xw = along_x[1], along_x[4]
    reach = KERB_WIDTH + SIDEWALK_WIDTH
    out = []
    for sx in (-1, 1):
        for sz in (-1, 1):
            # The corner's square between the two roads' edges and the ends of their sidewalks.
            inner = (zx + sx * zw / 2, xz + sz * xw / 2)
            centre = (zx + sx * (zw / 2 + reach), xz + sz * (xw / 2 + reach))
            tag = f"{name}{'E' if sx > 0 else 'W'}{'N' if sz > 0 else 'S'}"
            out.append(box(f"{tag}Asphalt", ((inner[0] + centre[0]) / 2, -0.005, (inner[1] + centre[1]) / 2),
                           (reach, 0.01, reach), ASPHALT))
            # From the end of the z-road's kerb to the end of the x-road's, the short way round the centre.
            begin = math.pi if sx > 0 else 0.0
            finish = math.pi / 2 if sz < 0 else (1.5 * math.pi if sx > 0 else -math.pi / 2)
            out.append(arc_strip(f"{tag}Kerb", centre, reach, begin, finish, block(0.0, KERB_WIDTH, 0.012), KERB))
            out.append(arc_strip(f"{tag}Walk", centre, reach - KERB_WIDTH / 2, begin, finish,
                                 flat(KERB_WIDTH / 2, reach - KERB_WIDTH / 2, 0.008), SIDEWALK))
    return out


def zebra(name, road, crossing_at, crossing_width):
    """Stripes across a road on both sides of where another road crosses it: one dashed sweep
    across the road each."""
    _, (cx, cz), axis, _, width, _ = road
    out = []
    for side in (-1, 1):
        a = crossing_at + side * (crossing_width / 2 + 0.045)
        if axis == "z":
            p, q = (cx - width / 2 + 0.01, a), (cx + width / 2, a)
        else:
            p, q = (a, cz - width / 2 + 0.01), (a, cz + width / 2)
        out.append(strip(f"{name}{side:+d}", p, q, 0.0, flat(-0.03, 0.03, 0.0014), MARKING, dash=(0.018, 0.022)))
    return out


def spline_ribbon(name, lane, profile, colour, dash=None, start=0.0, end=1.0):
    ribbon = {"type": "SplineRibbon", "spline": lane, "profile": profile, "spacing": 0.03}
    if dash:
        ribbon["dashLength"], ribbon["gapLength"] = dash
    if start > 0.0:
        ribbon["startFraction"] = r(start)
    if end < 1.0:
        ribbon["endFraction"] = r(end)
    return {"name": name, "components": [
        {"type": "MeshRenderer", "sharedMaterials": [{"color": colour}], "castShadows": False, "isStatic": True},
        ribbon]}


def polyline_fraction(points, origin, predicate):
    """Fractions of a lane's polyline length where predicate(world x, z) turns on and off."""
    world = [(origin[0] + p[0], origin[2] + p[2]) for p in points]
    lengths = [0.0]
    for (ax, az), (bx, bz) in zip(world, world[1:]):
        lengths.append(lengths[-1] + math.hypot(bx - ax, bz - az))
    total, spans, inside, began = lengths[-1], [], False, 0.0
    steps = 2000
    for i in range(steps + 1):
        d = total * i / steps
        k = max(j for j in range(len(lengths)) if lengths[j] <= d) if d < total else len(lengths) - 2
        k = min(k, len(world) - 2)
        t = (d - lengths[k]) / max(lengths[k + 1] - lengths[k], 1e-9)
        x = world[k][0] + (world[k + 1][0] - world[k][0]) * t
        z = world[k][1] + (world[k + 1][1] - world[k][1]) * t
        now = predicate(x, z)
        if now and not inside:
            began = i / steps
        if inside and not now:
            spans.append((began, i / steps))
        inside = now
    if inside:
        spans.append((began, 1.0))
    return spans


def find(objects, path):
    parts = path.split("/")
    for o in objects:
        if o["name"] == parts[0]:
            return o if len(parts) == 1 else find(o.get("children", []), "/".join(parts[1:]))
    return None


def spline_roads(scene, lanes, roads):
    """The turning road: asphalt swept along both lanes, kerbs on its outer sides, a dashed line
    between the lanes; kerbs open where a straight road crosses."""
    out = []
    half = 0.075
    for i, path in enumerate(lanes):
        out.append(spline_ribbon(f"Turn{i}", path, [[-half, ROAD_TOP - 0.001], [half, ROAD_TOP - 0.001]], ASPHALT))
    # Kerbs: the outer lane's left edge and the inner lane's right edge (x is to the right of travel).
    for i, (path, side) in enumerate(((lanes[0], -1), (lanes[1], 1))):
        lane = find(scene["objects"], path)
        points = next(c for c in lane["components"] if c["type"] == "Spline")["points"]
        pos = lane["position"]

        def off_road(x, z):
            return all(abs(x - rc[0]) > w / 2 + SIDEWALK_WIDTH + KERB_WIDTH for _, rc, axis, _, w, _ in roads
                       if axis == "z")

        inner = side * half
        outer_k = inner + side * KERB_WIDTH
        outer_w = outer_k + side * SIDEWALK_WIDTH
        for k, (a, b) in enumerate(polyline_fraction(points, pos, off_road)):
            kerb = [[inner, 0.0], [outer_k, 0.0], [outer_k, 0.012], [inner, 0.012], [inner, 0.0]]
            walk = [[outer_k, 0.008], [outer_w, 0.008]]
            if side < 0:
                kerb = [[p[0], p[1]] for p in reversed(kerb)]
                walk = list(reversed(walk))
            out.append(spline_ribbon(f"TurnKerb{i}_{k}", path, kerb, KERB, start=a, end=b))
            out.append(spline_ribbon(f"TurnWalk{i}_{k}", path, walk, SIDEWALK, start=a, end=b))
    gap = 0.06
    out.append(spline_ribbon("TurnDashes", lanes[0], [[gap - 0.004, 0.0006], [gap + 0.004, 0.0006]], MARKING,
                             dash=(0.06, 0.06)))
    return out


def bridge(plan, sun):
    """The bridge over the avenues. Its deck is a tinted pane, so that a white car passing under it
    stays in sight; its edges, rails and pillars are solid, and a shade on the ground where the deck's
    shadow falls (a blended deck casts none) shows how high it stands. sun: the light's pitch and yaw."""
    z, width, deck, half, ramp = plan["z"], plan["width"], plan["deck"], plan["half_span"], plan["ramp"]
    out = [box("BridgeDeck", (0, deck - 0.015, z), (2 * half, 0.03, width), DECK_PANE)]
    pitch, yaw = (math.radians(a) for a in sun)
    fall = deck / math.tan(pitch)
    # Above the kerbs and under the cars' bodies: the road and its sidewalks darken, the cars do not.
    out.append(box("DeckShade", (fall * math.sin(yaw), 0.0135, z + fall * math.cos(yaw)), (2 * half, 0.001, width),
                   DECK_SHADE))
    slope = math.degrees(math.atan2(deck, ramp))
    ramp_len = math.hypot(deck, ramp)
    for side, tag in ((-1, "West"), (1, "East")):
        cx = side * (half + ramp / 2)
        # Tilted down towards the ground; the rotation about z leans the ramp's far end down.
        out.append(box(f"Ramp{tag}", (cx, deck / 2 - 0.015, z), (ramp_len, 0.03, width), "#4a4e55", shadows=True,
                       rotation=[0, 0, r(side * -slope)]))
    for side, tag in ((-1, "South"), (1, "North")):
        edge = z + side * (width / 2 - 0.006)
        # A light kerb along the deck's edge, a rail on posts over it: from above the deck reads as a
        # bridge with its sides, not as a slab.
        out.append(box(f"DeckEdge{tag}", (0, deck + 0.004, z + side * (width / 2 - 0.016)), (2 * half, 0.008, 0.02),
                       KERB))
        out.append(box(f"Railing{tag}", (0, deck + 0.034, edge), (2 * half, 0.008, 0.012), "#e2e2e2", shadows=True))
        posts = int(2 * half / 0.12)
        for i in range(posts + 1):
            x = -half + i * 2 * half / posts
            out.append(box(f"Post{tag}{i}", (x, deck + 0.016, edge), (0.008, 0.032, 0.008), "#b8bcc2"))
    for side, tag in ((-1, "South"), (1, "North")):
        out.append(box(f"Fascia{tag}", (0, deck - 0.03, z + side * (width / 2 + 0.004)), (2 * half, 0.06, 0.008),
                       "#c9c4ba", shadows=True))
    for i, x in enumerate(plan["pillars"]):
        out.append(box(f"Pillar{i}", (x, (deck - 0.03) / 2, z), (0.08, deck - 0.03, 0.2), "#9a9a9a", shadows=True))
    out.append(strip("BridgeLine", (-half, z), (half, z), deck, flat(-0.004, 0.004, 0.0012), MARKING,
                     dash=(0.06, 0.06)))
    return out


def building(name, centre, size, colour):
    x, z = centre
    sx, sy, sz = size
    out = [box(name, (x, sy / 2, z), (sx, sy, sz), colour, shadows=True)]
    # Window bands round every floor, a roof slab on top.
    floors = max(1, int((sy - 0.05) / 0.1))
    for f in range(floors):
        y = 0.06 + f * 0.1
        out.append(box(f"{name}Windows{f}", (x, y, z), (sx + 0.004, 0.032, sz + 0.004), GLASS))
    out.append(box(f"{name}Roof", (x, sy + 0.006, z), (sx - 0.04, 0.012, sz - 0.04), "#6b6660"))
    return out


def trees(level, roads, buildings, bridge_spec, spline_clear):
    rng = random.Random(level)
    out = []

    def clear(x, z):
        for _, (cx, cz), axis, _, w, _ in roads:
            d = abs(x - cx) if axis == "z" else abs(z - cz)
            if d < w / 2 + KERB_WIDTH + SIDEWALK_WIDTH + 0.06:
                return False
        for _, (bx, bz), (sx, _, sz), _ in buildings:
            if abs(x - bx) < sx / 2 + 0.07 and abs(z - bz) < sz / 2 + 0.07:
                return False
        if bridge_spec and abs(z - bridge_spec["z"]) < bridge_spec["width"] / 2 + 0.08:
            return False
        return spline_clear(x, z)

    for gx in range(-13, 14):
        for gz in range(-20, 31):
            x = gx * 0.1 + rng.uniform(-0.03, 0.03)
            z = gz * 0.1 + rng.uniform(-0.03, 0.03)
            if rng.random() > 0.2 or not clear(x, z):
                continue
            size = rng.uniform(1.0, 1.4)
            out.append({"name": f"Tree{len(out)}", "position": [r(x), 0, r(z)], "scale": [r(size)] * 3,
                        "components": [{"type": "MeshRenderer", "meshName": "tree", "castShadows": True,
                                        "isStatic": True, "sharedMaterials": [{"color": TRUNK},
                                                                              {"color": rng.choice(CANOPIES)}]}]})
    return out


def camera_placement(target, width, yaw=0.0):
    """Where frame_camera puts the camera, and its forward, right and up axes."""
    (tx, tz), across = target, width
    distance = across / 2 / (math.tan(math.radians(FOV / 2)) * TARGET_ASPECT)
    pitch, turn = math.radians(PITCH), math.radians(yaw)
    forward = (math.sin(turn) * math.cos(pitch), -math.sin(pitch), math.cos(turn) * math.cos(pitch))
    up = (math.sin(turn) * math.sin(pitch), math.cos(pitch), math.cos(turn) * math.sin(pitch))
    right = (math.cos(turn), 0.0, -math.sin(turn))
    position = (tx - distance * forward[0], -distance * forward[1], tz - distance * forward[2])
    return position, forward, right, up


def frame_camera(camera, target, width, yaw=0.0):
    """Places the main camera so that the ground point target is at the screen's centre with width
    world units across the screen there, looking down the compass direction yaw (degrees, 0 along +z)."""
    position, _, _, _ = camera_placement(target, width, yaw)
    camera["position"] = [r(v) for v in position]
    camera["rotation"] = [PITCH, r(yaw), 0]
    for component in camera["components"]:
        if component["type"] == "Camera":
            component["fieldOfView"] = FOV
        if component["type"] == "CameraResize":
            component["targetAspect"] = r(TARGET_ASPECT)
    if not any(component["type"] == "CameraShake" for component in camera["components"]):
        camera["components"].append({"type": "CameraShake"})


def seen(camera, point):
    """Whether a world point is on any of the screens the levels are played on, as the camera framed
    by `camera` (target, width, yaw) shows it there: CameraResize widens the view on narrower screens."""
    position, forward, right, up = camera_placement(*camera)
    offset = [p - c for p, c in zip(point, position)]
    depth = sum(a * b for a, b in zip(offset, forward))
    if depth <= 0:
        return False
    for aspect in SCREEN_ASPECTS:
        fov = FOV / min(aspect / TARGET_ASPECT, 1.0)
        half_height = depth * math.tan(math.radians(fov / 2))
        if (abs(sum(a * b for a, b in zip(offset, right))) <= half_height * aspect and
                abs(sum(a * b for a, b in zip(offset, up))) <= half_height):
            return True
    return False


def lane_start(camera, through, direction, y):
    """Where a straight lane at height y through the point `through` along the unit `direction`
    starts: some way before the last of its points (a car's, to its roof) that any screen shows, counted
    back from the framed point."""
    (tx, tz), (px, pz), (dx, dz) = camera[0], through, direction
    along = (tx - px) * dx + (tz - pz) * dz
    cx, cz = px + along * dx, pz + along * dz
    back = next((i * 0.02 for i in range(500, -1, -1)
                 if any(seen(camera, (cx - i * 0.02 * dx, y + height, cz - i * 0.02 * dz)) for height in (-0.02, 0.08))),
                0.0)
    return r(cx - (back + START_MARGIN) * dx), r(cz - (back + START_MARGIN) * dz)


def turn(scene, plan):
    """Lanes and lights the plan turns: a lane (found by its new name or the one it had) runs through
    a point in a direction, its named children at those distances along its axis from the point; a
    light stands at a point, turned to a compass direction."""
    for path, (was, through, direction, ends) in plan.get("turns", {}).items():
        lane = find(scene["objects"], path) or find(scene["objects"], path.rsplit("/", 1)[0] + "/" + was)
        lane["name"] = path.rsplit("/", 1)[1]
        (px, pz), (dx, dz) = through, direction
        yaw = r(math.degrees(math.atan2(dx, dz)))
        lane["position"] = [px, lane["position"][1], pz]
        for child in lane["children"]:
            if child["name"] == "Heading":
                child["position"] = [dx, 0.0, dz]
                continue
            child["rotation"] = [0, yaw, 0]
            along = ends.get(child["name"], {"RoadEndStart": 0.0, "LaneCheck": 0.1}.get(child["name"]))
            if child["name"] in ends:
                along -= px * dx + pz * dz
            child["position"] = [r(dx * along), 0.0, r(dz * along)]
    for path, (was, (x, z), yaw) in plan.get("lights", {}).items():
        light = find(scene["objects"], path) or find(scene["objects"], path.rsplit("/", 1)[0] + "/" + was)
        light["name"] = path.rsplit("/", 1)[1]
        light["position"] = [x, light["position"][1], z]
        light["rotation"] = [0, yaw, 0]


def tune_lanes(scene, plan):
    """The level's lanes as the framing needs them: each lane named in the plan drives at its share of
    the level's speed, spawning that much less often (its cars as far apart on the road as before);
    every lane starts off screen; the openings' first cars meet."""
    for path, (speed, delay) in plan.get("lanes", {}).items():
        obj = find(scene["objects"], path)
        component = next(c for c in obj["components"] if c["type"] in ("Path", "PathGroup"))
        component["SpawnDelay"] = [r(d / speed) for d in delay]
        if component["type"] == "Path":
            component["m_fSpeedFactor"] = speed
    for lane in find(scene["objects"], "Lanes")["children"]:
        for obj in [lane] + lane.get("children", []):
            path = next((c for c in obj.get("components", []) if c["type"] == "Path"), None)
            if path is not None:
                start_off_screen(obj, plan["camera"])
    open_together(scene, plan.get("openings", []))


def start_off_screen(lane, camera):
    """Moves a lane's start along its first stretch to lane_start: back, or forward on a straight lane
    that starts further out."""
    x, _, z = lane["position"]
    dx, dz = first_direction(lane)
    sx, sz = lane_start(camera, (x, z), (dx, dz), lane["position"][1])
    back = (x - sx) * dx + (z - sz) * dz
    if back > 0.001 or not lane_spline(lane):
        move_start_back(lane, back)


def lane_spline(lane):
    return next((c for c in lane["components"] if c["type"] == "Spline"), None)


def first_direction(lane):
    spline = lane_spline(lane)
    first = spline["points"][1] if spline else lane["children"][0]["position"]
    length = math.hypot(first[0], first[2])
    return first[0] / length, first[2] / length


def move_start_back(lane, back):
    """Moves a lane's start back by `back` along its first stretch; its course from there on and its
    far children stay where they are. A spline lane keeps its length, its old start an anchor and its
    last stretch that much shorter, and moves by whole hundredths of its length, so that the lights
    find it at the same points (they look at 101 points along it)."""
    spline = lane_spline(lane)
    x, y, z = lane["position"]
    dx, dz = first_direction(lane)
    if spline:
        points = spline["points"]
        hundredth = sum(math.dist(a, b) for a, b in zip(points, points[1:])) / 100
        back = math.ceil(back / hundredth) * hundredth
        (ax, _, az), (bx, _, bz) = points[-2], points[-1]
        last = math.hypot(bx - ax, bz - az)
        end_shift = [-(bx - ax) / last * back, 0.0, -(bz - az) / last * back]
        points[-1] = [r(bx + end_shift[0]), 0.0, r(bz + end_shift[2])]
    shift = [r(back * dx), 0.0, r(back * dz)]
    lane["position"] = [r(x - shift[0]), y, r(z - shift[2])]
    moved = lane["children"] if spline else lane["children"][1:]
    for child in moved:
        if child["name"] not in ("RoadEndStart", "LaneCheck"):
            child["position"] = [r(a + b) for a, b in zip(child["position"], shift)]
        if spline and child["name"] == "RoadEndFinish":
            # The spline's end came nearer: its cars leave the level there.
            child["position"] = [r(a + b) for a, b in zip(child["position"], end_shift)]
    if spline:
        spline["points"] = [[0.0, 0.0, 0.0]] + [[r(a + b) for a, b in zip(p, shift)] for p in spline["points"]]


def course(lane, parent=(0.0, 0.0)):
    """A lane's way in world x, z points a hundredth apart: along its spline's anchors, or straight
    from its start."""
    x, z = lane["position"][0] + parent[0], lane["position"][2] + parent[1]
    spline = lane_spline(lane)
    if not spline:
        dx, dz = first_direction(lane)
        return [(x + dx * i * 0.01, z + dz * i * 0.01) for i in range(3000)]
    out = []
    for a, b in zip(spline["points"], spline["points"][1:]):
        steps = max(1, int(math.dist(a, b) / 0.01))
        out += [(x + a[0] + (b[0] - a[0]) * i / steps, z + a[2] + (b[2] - a[2]) * i / steps) for i in range(steps)]
    return out


def to_crossing(lane, other):
    """How far a lane runs from its start before it meets the other lane's way."""
    theirs = course(other)
    for i, (x, z) in enumerate(course(lane)):
        if any(abs(x - ox) < 0.05 and abs(z - oz) < 0.05 for ox, oz in theirs[::2]):
            return i * 0.01
    raise ValueError(f"{lane['name']} never meets {other['name']}")


def speed_of(lane):
    return next(c for c in lane["components"] if c["type"] == "Path").get("m_fSpeedFactor", 1.0)


def open_together(scene, openings):
    """Each pair of openings, a black lane and the counting lane it meets first: the one whose first
    car would get to their crossing first starts further back, so that the two first cars get there
    together and a player who holds from the start crashes there."""
    for black_path, white_path in openings:
        black, white = find(scene["objects"], black_path), find(scene["objects"], white_path)

        def late():
            return to_crossing(black, white) / speed_of(black) - to_crossing(white, black) / speed_of(white)

        if late() > 0:
            move_start_back(white, late() * speed_of(white))
        # A spline lane moves by whole hundredths of its length: the black lane makes up the rest.
        if late() < 0:
            move_start_back(black, -late() * speed_of(black))


def streets(roads, crossings_x, openings_x=(), zebras=True):
    """The straight roads with their kerbs, sidewalks and markings, and the rounded kerb corners
    where a road along z meets one along x. crossings_x are other roads along x at (z, width) that
    cross the z-roads (with corners); openings_x are (z, width) gaps in the z-roads' kerbs for what
    crosses them without kerbs of its own (a railway, a taxiway). zebras marks a crossing on the
    z-roads at every junction."""
    out = []
    for road in roads:
        axis = road[2]
        # Where each crossing road meets this one, along this one's axis.
        others = [(o[1][1] if axis == "z" else o[1][0], o[4]) for o in roads if o[2] != axis]
        if axis == "z":
            others += list(crossings_x)
        out += straight_road(road, others + (list(openings_x) if axis == "z" else []))
        if axis == "z" and zebras:
            for c, w in others:
                out += zebra(f"{road[0]}Zebra{len(out) + 1}", road, c, w)
    # A road crossing along x meets the z-roads as a straight road would: its corners are one's.
    turns = [(f"Turn{i}", (0.0, z), "x", 0.0, w, True) for i, (z, w) in enumerate(crossings_x)]
    for along_z in (road for road in roads if road[2] == "z"):
        for along_x in [road for road in roads if road[2] == "x"] + turns:
            out += kerb_corners(f"{along_z[0]}{along_x[0]}Corner", along_z, along_x)
    return out


def dress(level, plan):
    file = SCENES / f"{level}.json"
    scene = json.loads(file.read_text())
    # The lanes first: the turning road is swept along them.
    turn(scene, plan)
    tune_lanes(scene, plan)
    roads = plan["roads"]
    city = [box("Ground", (0, -0.02, 0), (GROUND_SIZE, 0.02, GROUND_SIZE), GRASS)]
    city += streets(roads, plan.get("crossings_x", []))
    spline_clear = lambda x, z: True
    if "spline_roads" in plan:
        city += spline_roads(scene, plan["spline_roads"], roads)
        lanes = [find(scene["objects"], p) for p in plan["spline_roads"]]
        samples = []
        for lane in lanes:
            pts = next(c for c in lane["components"] if c["type"] == "Spline")["points"]
            for a, b in zip(pts, pts[1:]):
                for t in range(11):
                    samples.append((lane["position"][0] + a[0] + (b[0] - a[0]) * t / 10,
                                    lane["position"][2] + a[2] + (b[2] - a[2]) * t / 10))
        spline_clear = lambda x, z: all(math.hypot(x - sx, z - sz) > 0.25 for sx, sz in samples)
    if "bridge" in plan:
        sun = next(obj["rotation"] for obj in scene["objects"] if obj["name"] == "Directional Light")
        city += bridge(plan["bridge"], sun[:2])
    for b in plan["buildings"]:
        city += building(*b)
    city += trees(level, roads, plan["buildings"], plan.get("bridge"), spline_clear)
    for obj in scene["objects"]:
        if obj["name"] == "City":
            obj["children"] = city
        if obj["name"] == "Main Camera":
            frame_camera(obj, *plan["camera"])
        if obj["name"] == "Directional Light":
            obj["components"] = [{"type": "DirectionalLight", "color": "#fff3df", "intensity": 1.0,
                                  "ambientColor": "#8d99ab", "shadowStrength": 0.55}]
    file.write_text(write_scene(scene, city))


def layout(value, indent=0):
    """JSON as the hand-written scene files are laid out: a value on one line when it fits."""
    flat = json.dumps(value)
    if not isinstance(value, (dict, list)) or not value or len(flat) + indent <= WIDTH:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {layout(v, indent + 2)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + layout(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write_scene(scene, city):
    """The scene with the city's many small objects one to a line, whatever their length."""
    marker = "city objects" + " " * WIDTH  # too long for one line, so that City opens on its own
    for obj in scene["objects"]:
        if obj["name"] == "City":
            obj["children"] = marker
    lines = ",\n".join("        " + json.dumps(child) for child in city)
    return layout(scene).replace(json.dumps(marker), "[\n" + lines + "\n      ]", 1) + "\n"


if __name__ == "__main__":
    for level, plan in LEVELS.items():
        dress(level, plan)
