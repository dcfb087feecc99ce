#!/usr/bin/env python3
"""Writes the levels that bring in the other road users (trains first), their models and animators:
content/scenes/<Level>.json, content/models/<model>.json and content/assets/animators/<name>.json.

Each level is written whole, gameplay and dressing, from the layout below; the four first levels are
dressed by tools/dress_levels.py and not touched here. Run it again after a change:
    python3 tools/make_road_user_levels.py
"""
import json
import random
from pathlib import Path

from dress_levels import GROUND_SIZE, ROAD_LENGTH, frame_camera, open_together, start_off_screen, streets

CONTENT = Path(__file__).resolve().parent.parent / "content"

GRASS = "#86c06a"
ASPHALT = "#3d4148"
MARKING = "#f2f0e6"
GRAVEL = "#8f8a80"
RAIL = "#6b7078"
SLEEPER = "#6e5641"
TRUNK = "#7a5a3c"
CANOPIES = ["#4f9a45", "#5eab4e", "#3f8a3f"]
WHITE = "#ffffff"

# --- models ------------------------------------------------------------------------------------------


def part(mesh, position, scale, tint=None, rotation=None):
    p = {"mesh": mesh, "position": position}
    if rotation:
        p["rotation"] = rotation
    p["scale"] = scale
    if tint:
        p["tint"] = tint
    return p


def wheels(xs, zs, y, size):
    return [part("cylinder", [x, y, z], [size, 0.006, size], "#2a2f36", [0, 0, 90]) for x in xs for z in zs]


def train_engine():
    # Length along z, the front at +z; 0.085 wide, the roof at 0.1.
    red, dark = "#c0392b", "#2a2f36"
    return [
        part("cube", [0, 0.012, 0], [0.07, 0.012, 0.36], dark),
        part("cube", [0, 0.05, -0.02], [0.085, 0.066, 0.3], red),
        part("cube", [0, 0.088, -0.02], [0.075, 0.012, 0.28], "#8e2a20"),
        part("cube", [0, 0.05, 0.15], [0.085, 0.05, 0.06], red),
        part("cube", [0, 0.066, 0.12], [0.086, 0.022, 0.04], "#7d8fa3"),
        part("cube", [0, 0.05, 0.181], [0.06, 0.012, 0.002], "#f2d16b"),
        part("cube", [0, 0.03, 0.181], [0.086, 0.008, 0.003], "#f2f0e6"),
    ] + wheels([-0.036, 0.036], [-0.13, -0.07, 0.07, 0.13], 0.012, 0.022)


def train_coach():
    body, stripe = "#dfe3e6", "#2e6db4"
    windows = [part("cube", [side, 0.062, z], [0.087, 0.018, 0.04], "#5d7388")
               for side in (0.0,) for z in (-0.14, -0.07, 0.0, 0.07, 0.14)]
    return [
        part("cube", [0, 0.012, 0], [0.07, 0.012, 0.38], "#2a2f36"),
        part("cube", [0, 0.052, 0], [0.085, 0.07, 0.38], body),
        part("cube", [0, 0.034, 0], [0.086, 0.01, 0.38], stripe),
        part("cube", [0, 0.09, 0], [0.07, 0.008, 0.36], "#b9bec4"),
    ] + windows + wheels([-0.036, 0.036], [-0.15, 0.15], 0.012, 0.022)


def crossing_light():
    # A post with a crossbuck and two lamp housings facing -z; the lit lamps are separate objects.
    return [
        part("cylinder", [0, 0.09, 0], [0.008, 0.18, 0.008], "#e8e6e0"),
        part("cube", [0, 0.17, 0], [0.09, 0.012, 0.004], WHITE, [0, 0, 35]),
        part("cube", [0, 0.17, 0], [0.09, 0.012, 0.004], WHITE, [0, 0, -35]),
        part("cube", [0, 0.12, -0.004], [0.07, 0.014, 0.008], "#2a2f36"),
        part("cylinder", [-0.026, 0.12, -0.01], [0.018, 0.004, 0.018], "#4d2221", [90, 0, 0]),
        part("cylinder", [0.026, 0.12, -0.01], [0.018, 0.004, 0.018], "#4d2221", [90, 0, 0]),
    ]


def lamp():
    return [part("cylinder", [0, 0, 0], [0.02, 0.004, 0.02], "#ff3b2f", [90, 0, 0])]


def pedestrian(shirt):
    """A walker about 0.065 tall, facing +x (the way pedestrians are turned to walk)."""
    skin, trousers = "#e9c29f", "#34495e"
    return [
        part("cube", [0, 0.012, -0.006], [0.008, 0.024, 0.008], trousers),
        part("cube", [0, 0.012, 0.006], [0.008, 0.024, 0.008], trousers),
        part("cube", [0, 0.037, 0], [0.012, 0.028, 0.024], shirt),
        part("cube", [0, 0.036, -0.016], [0.007, 0.024, 0.006], shirt),
        part("cube", [0, 0.036, 0.016], [0.007, 0.024, 0.006], shirt),
        part("sphere", [0, 0.058, 0], [0.015, 0.015, 0.015], skin),
        part("cube", [0.006, 0.06, 0], [0.004, 0.004, 0.012], "#3b2a20"),
    ]


def tram_car(cab):
    """A cart 0.3 long along z, 0.085 wide; the cab has a windscreen at +z."""
    body, band = "#e8e4d8", "#1f6fb2"
    parts = [
        part("cube", [0, 0.01, 0], [0.07, 0.012, 0.3], "#2a2f36"),
        part("cube", [0, 0.052, 0], [0.085, 0.072, 0.3], body),
        part("cube", [0, 0.03, 0], [0.086, 0.016, 0.3], band),
        part("cube", [0, 0.065, 0], [0.087, 0.022, 0.26], "#5d7388"),
        part("cube", [0, 0.09, 0], [0.075, 0.006, 0.28], "#c9c5b9"),
        part("cube", [0, 0.1, 0], [0.04, 0.004, 0.004], "#2a2f36", [0, 0, 0]),
        part("cube", [0, 0.11, 0], [0.003, 0.02, 0.003], "#2a2f36", [0, 0, 20]),
    ] + wheels([-0.034, 0.034], [-0.1, 0.1], 0.01, 0.02)
    if cab:
        parts += [part("cube", [0, 0.062, 0.151], [0.07, 0.03, 0.003], "#3d5266"),
                  part("cube", [0, 0.036, 0.152], [0.05, 0.006, 0.002], "#f2d16b")]
    return parts


def tram_post():
    """An overhead-line post between the tracks with its two arms."""
    grey = "#6b7078"
    return [
        part("cylinder", [0, 0.075, 0], [0.008, 0.15, 0.008], grey),
        part("cube", [0, 0.145, 0], [0.006, 0.006, 0.26], grey),
    ]


def airplane():
    """An airliner 0.5 long with its nose at -x (the way a plane on a spline is turned), wings 0.5
    across along z, standing on its wheels."""
    body, trim = "#f4f4f0", "#2e6db4"
    return [
        part("cylinder", [0, 0.05, 0], [0.055, 0.42, 0.055], body, [0, 0, 90]),
        part("sphere", [-0.21, 0.05, 0], [0.06, 0.055, 0.055], body),
        part("cone", [0.25, 0.055, 0], [0.05, 0.1, 0.05], body, [0, 0, -90]),
        part("cube", [-0.225, 0.062, 0], [0.02, 0.014, 0.04], "#3d5266"),
        part("cube", [0, 0.035, 0], [0.11, 0.008, 0.5], body),
        part("cube", [0.03, 0.04, 0], [0.05, 0.006, 0.46], trim),
        part("cylinder", [-0.02, 0.02, -0.11], [0.022, 0.05, 0.022], "#9aa3ab", [0, 0, 90]),
        part("cylinder", [-0.02, 0.02, 0.11], [0.022, 0.05, 0.022], "#9aa3ab", [0, 0, 90]),
        part("cube", [0.25, 0.11, 0], [0.06, 0.09, 0.006], trim, [0, 0, 15]),
        part("cube", [0.255, 0.065, 0], [0.04, 0.005, 0.17], body),
        part("cylinder", [-0.17, 0.01, 0], [0.012, 0.006, 0.012], "#2a2f36", [90, 0, 0]),
        part("cylinder", [0.02, 0.01, -0.03], [0.014, 0.008, 0.014], "#2a2f36", [90, 0, 0]),
        part("cylinder", [0.02, 0.01, 0.03], [0.014, 0.008, 0.014], "#2a2f36", [90, 0, 0]),
    ]


def forklift():
    """A harbour forklift with its forks at +x, the way it drives, carrying a container: 0.23 long."""
    orange, dark = "#e67e22", "#2a2f36"
    return [
        part("cube", [-0.01, 0.025, 0], [0.085, 0.03, 0.06], orange),
        part("cube", [-0.045, 0.05, 0], [0.025, 0.03, 0.058], orange),
        part("cube", [-0.012, 0.078, 0], [0.05, 0.004, 0.056], dark),
        part("cube", [-0.035, 0.058, 0.026], [0.003, 0.04, 0.003], dark),
        part("cube", [-0.035, 0.058, -0.026], [0.003, 0.04, 0.003], dark),
        part("cube", [0.012, 0.058, 0.026], [0.003, 0.04, 0.003], dark),
        part("cube", [0.012, 0.058, -0.026], [0.003, 0.04, 0.003], dark),
        part("cube", [0.036, 0.05, 0.018], [0.006, 0.09, 0.006], "#6b7078"),
        part("cube", [0.036, 0.05, -0.018], [0.006, 0.09, 0.006], "#6b7078"),
        part("cube", [0.06, 0.008, 0.014], [0.05, 0.004, 0.008], "#6b7078"),
        part("cube", [0.06, 0.008, -0.014], [0.05, 0.004, 0.008], "#6b7078"),
        part("cube", [0.1, 0.042, 0], [0.13, 0.06, 0.08], "#2e6db4"),
        part("cube", [0.1, 0.073, 0], [0.125, 0.003, 0.075], "#3f7fbf"),
    ] + [part("cylinder", [x, 0.01, z], [0.02, 0.006, 0.02], "#2a2f36", [90, 0, 0])
         for x in (-0.035, 0.02) for z in (-0.031, 0.031)]


SHIRTS = {"pedestrian_red": "#d9534f", "pedestrian_blue": "#3f7fbf", "pedestrian_yellow": "#f0ad4e"}

MODELS = {
    "train_engine": train_engine,
    "train_coach": train_coach,
    "crossing_light": crossing_light,
    "crossing_lamp": lamp,
    "tram_cab": lambda: tram_car(True),
    "tram_car": lambda: tram_car(False),
    "tram_post": tram_post,
    "airplane": airplane,
    "forklift": forklift,
}
MODELS.update({name: (lambda shirt: lambda: pedestrian(shirt))(shirt) for name, shirt in SHIRTS.items()})

# The crossing lights flash while on: the two lamps take turns. A pedestrian's marker pops when it is
# shown again.
ANIMATORS = {
    "PedestrianStatus": {
        "states": [{"name": "Idle", "loop": True}, {"name": "Pop", "length": 0.3, "next": "Idle"}],
        "transitions": [{"from": "Any", "trigger": "toggle", "to": "Pop"}],
        "defaultState": "Idle",
    },
    "CrossingLights": {
        "states": [
            {"name": "Off", "loop": True},
            {"name": "OnLeft", "length": 0.35, "next": "OnRight"},
            {"name": "OnRight", "length": 0.35, "next": "OnLeft"},
        ],
        "transitions": [
            {"from": "Off", "trigger": "Toggle", "to": "OnLeft"},
            {"from": "OnLeft", "trigger": "Toggle", "to": "Off"},
            {"from": "OnRight", "trigger": "Toggle", "to": "Off"},
        ],
        "defaultState": "Off",
    }
}

# --- templates ---------------------------------------------------------------------------------------


def pedestrian_template(name, model):
    """A walker: a body without gravity, a trigger box (pedestrians step through trigger volumes and
    never crash a car) and its status marker, the green tick shown once it has crossed."""
    return {
        "name": name,
        "layer": "Pedestrian",
        "scale": [1.4, 1.4, 1.4],
        "components": [
            {"type": "RigidBody", "mass": 0.2, "useGravity": False, "freezeRotationX": True, "freezeRotationY": True,
             "freezeRotationZ": True},
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.03, 0], "size": [0.03, 0.06, 0.03]},
            {"type": "MeshRenderer", "meshName": model, "sharedMaterials": [{"color": WHITE}]},
            {"type": "Pedestrian", "m_status": f"{name}/Status"},
        ],
        "children": [
            {"name": "Status", "position": [0, 0.1, 0], "rotation": [90, 0, 0], "scale": [0.06, 0.06, 0.06],
             "components": [{"type": "Animator", "controller": "assets/animators/PedestrianStatus.json"},
                            {"type": "SpriteRenderer", "spriteName": "car_status", "sortingOrder": 7}]},
        ],
    }


TEMPLATES = {f"pedestrians/{model.split('_')[1].capitalize()}Walker": pedestrian_template(
    f"{model.split('_')[1].capitalize()}Walker", model) for model in SHIRTS}

# --- scene pieces ------------------------------------------------------------------------------------


def renderer(mesh, color, shadows=True, static=True):
    r = {"type": "MeshRenderer", "meshName": mesh, "sharedMaterials": [{"color": color}]}
    if not shadows:
        r["castShadows"] = False
    if static:
        r["isStatic"] = True
    return r


def box(name, position, scale, color, shadows=True, rotation=None):
    o = {"name": name, "position": position}
    if rotation:
        o["rotation"] = rotation
    o["scale"] = scale
    o["components"] = [renderer("cube", color, shadows)]
    return o


def level_base(level):
    """The objects every level has. The camera is framed like the first levels': CAMERAS names the
    ground point at the screen's centre and the view's width there."""
    camera = {"name": "Main Camera", "position": None, "rotation": None, "components": [
        {"type": "Camera", "nearClipPlane": 0.1, "farClipPlane": 50, "isMainCamera": True},
        {"type": "CameraResize", "m_bResize": True}]}
    frame_camera(camera, *CAMERAS[level])
    return [
        camera,
        {
            "name": "Directional Light",
            "rotation": [50, -30, 0],
            "components": [{"type": "DirectionalLight", "color": "#fff3df", "intensity": 1.0,
                            "ambientColor": "#8d99ab", "shadowStrength": 0.55}],
        },
        {"template": "templates/GameManager.json", "name": "GameManager",
         "overrides": {".": {"GameManager": {"levelData": f"assets/levels/{level}.json"}}}},
        {"template": "templates/SoundManager.json", "name": "SoundManager"},
        {"template": "templates/ui/HUD.json", "name": "HUD"},
        {"template": "templates/ui/GoalScreen.json", "name": "GoalScreenLayer"},
        {"template": "templates/ui/WindowLayer.json", "name": "WindowLayer"},
    ]


def heading_of(direction):
    return {(0, 1): 0.0, (1, 0): 90.0, (0, -1): 180.0, (-1, 0): -90.0}[direction]


def lane(name, start, direction, length, delay, max_cars, counting, near_end=None, crosswalks=False, speed=1.0):
    """A straight lane from start (x, z) along direction (a unit step on x or z), `length` long, whose
    cars drive at `speed` of the level's speed and spawn that much less often (as far apart on the road).
    The level moves its start off screen (start_off_screen)."""
    dx, dz = direction
    yaw = heading_of(direction)

    def at(distance):
        return [round(dx * distance, 4), 0.0, round(dz * distance, 4)]

    children = [
        {"name": "Heading", "position": at(1.0)},
        {"template": "templates/RoadEnd.json", "name": "RoadEndStart", "position": [0, 0, 0], "rotation": [0, yaw, 0]},
        {"template": "templates/LaneFullChecker.json", "name": "LaneCheck", "position": at(0.1), "rotation": [0, yaw, 0]},
    ]
    if counting:
        children.append({"template": "templates/NearEnd.json", "name": "NearEnd", "position": at(near_end),
                         "rotation": [0, yaw, 0]})
    children.append({"template": "templates/RoadEnd.json", "name": "RoadEndFinish", "position": at(length),
                     "rotation": [0, yaw, 0]})
    path = {"type": "Path", "Mode": "Child", "SpawnDelay": [round(d / speed, 4) for d in delay], "CountPoint": counting,
            "m_nMaxCarsSpawned": max_cars}
    if speed != 1.0:
        path["m_fSpeedFactor"] = speed
    if crosswalks:
        path["CheckCrossWalk"] = True
    return {"name": name, "layer": "CarCollisionLayer1", "position": [start[0], 0.02, start[1]],
            "components": [path], "children": children}


def traffic_light(name, position, yaw):
    return {"template": "templates/TrafficLight.json", "name": name, "position": [position[0], 0.02, position[1]],
            "rotation": [0, yaw, 0]}


def one_way(name, center, axis, length, width):
    """A one-way road as the first levels' dressing draws it: kerbs, sidewalks and edge lines."""
    return (name, center, axis, length, width, False)


def railway(name, z, length):
    """A track along x at z: gravel bed, sleepers and two rails, over any road it crosses."""
    parts = [box(f"{name}Bed", [0, 0.0005, z], [length, 0.003, 0.14], GRAVEL, shadows=False)]
    x = -length / 2
    i = 0
    while x <= length / 2:
        parts.append(box(f"{name}Sleeper{i}", [round(x, 3), 0.003, z], [0.018, 0.004, 0.11], SLEEPER, False))
        x += 0.06
        i += 1
    for side in (-1, 1):
        parts.append(box(f"{name}Rail{side:+d}", [0, 0.007, z + side * 0.032], [length, 0.006, 0.006], RAIL))
    return parts


def building(name, position, size, color):
    x, z = position
    w, h, d = size
    return [box(name, [x, h / 2, z], [w, h, d], color),
            box(f"{name}Roof", [x, h + 0.005, z], [w * 0.92, 0.01, d * 0.92], "#8b8f94")]


def trees(name, count, seed, keep_out):
    rng = random.Random(seed)
    out = []
    placed = 0
    while placed < count:
        x, z = rng.uniform(-1.6, 1.6), rng.uniform(-1.9, 3.4)
        if any(x0 <= x <= x1 and z0 <= z <= z1 for x0, x1, z0, z1 in keep_out):
            continue
        s = round(rng.uniform(0.85, 1.15), 3)
        tree = renderer("tree", TRUNK)
        tree["sharedMaterials"].append({"color": rng.choice(CANOPIES)})
        out.append({"name": f"{name}{placed}", "position": [round(x, 3), 0, round(z, 3)], "scale": [s, s, s],
                    "components": [tree]})
        placed += 1
    return out


# --- the road users ----------------------------------------------------------------------------------


def warning_lights(path, posts):
    """Crossing lights on posts at (x, z, yaw) under one animator at `path`; they flash while on."""
    lights = []
    for i, (x, z, yaw) in enumerate(posts):
        lights.append({
            "name": f"Lights{i}", "position": [x, 0, z], "rotation": [0, yaw, 0], "scale": [1.5, 1.5, 1.5],
            "components": [renderer("crossing_light", WHITE, static=False)],
            "children": [
                {"name": "LampLeft", "position": [-0.026, 0.12, -0.013], "components": [renderer("crossing_lamp", WHITE, False, False)]},
                {"name": "LampRight", "position": [0.026, 0.12, -0.013], "components": [renderer("crossing_lamp", WHITE, False, False)]},
            ],
        })
    states, objects = [], []
    for side in ("Left", "Right"):
        for i in range(len(posts)):
            states.append(f"On{side}")
            objects.append(f"{path}/Lights{i}/Lamp{side}")
    return {
        "name": path.split("/")[-1],
        "components": [
            {"type": "Animator", "controller": "assets/animators/CrossingLights.json"},
            {"type": "StateObjects", "states": states, "objects": objects},
        ],
        "children": lights,
    }


def tram_line(parent, name, tracks, length, delay, posts_x, light_posts):
    """A tram of five carts on tracks along x: each (z, eastbound) is a route from one end to the other;
    the routes' objects stand at their starts, so the lights' time counts from there. The carts rest
    at the far end of the first route until the first run."""
    here = f"{parent}/{name}"
    carts = []
    for i in range(5):
        cab = i in (0, 4)
        carts.append({
            "name": f"Cart{i + 1}", "tag": "ExtraVehicle", "layer": "ExtraVehicle",
            "position": [round(length / 2 + 0.4 + i * 0.35, 3), 0, tracks[0][0]], "rotation": [0, 90, 0],
            "components": [
                {"type": "RigidBody", "mass": 30, "useGravity": False, "isKinematic": True},
                {"type": "BoxCollider", "center": [0, 0.05, 0], "size": [0.085, 0.1, 0.3]},
                renderer("tram_cab" if cab else "tram_car", WHITE, static=False),
            ],
        })
    routes = []
    for i, (z, eastbound) in enumerate(tracks):
        start = -length / 2 if eastbound else length / 2
        routes.append({"name": f"Route{i}", "position": [start, 0, z], "rotation": [0, 0 if eastbound else 180, 0],
                       "components": [{"type": "Spline", "points": [[0, 0, 0], [length, 0, 0]]}]})
    dressing = []
    for i, x in enumerate(posts_x):
        mid = sum(z for z, _ in tracks) / len(tracks)
        dressing.append({"name": f"Post{i}", "position": [x, 0, mid],
                         "components": [renderer("tram_post", WHITE)]})
    for i, (z, _) in enumerate(tracks):
        dressing.append(box(f"Wire{i}", [0, 0.215, z], [length, 0.002, 0.002], "#2a2f36", shadows=False))
    return {
        "name": name,
        "children": [
            {"name": "Tram",
             "components": [{"type": "Tram", "paths": [f"{here}/Routes/Route{i}" for i in range(len(tracks))],
                             "TramSpawnDelay": delay, "m_trainLights": f"{here}/TramLights"}],
             "children": carts},
            {"name": "Routes", "children": routes},
            warning_lights(f"{here}/TramLights", light_posts),
            {"name": "OverheadLine", "children": dressing},
        ],
    }


def tracks(name, zs, length):
    """Tram tracks along x set into the road surface."""
    parts = []
    for i, z in enumerate(zs):
        parts.append(box(f"{name}Bed{i}", [0, 0.0006, z], [length, 0.002, 0.1], "#555a60", shadows=False))
        for side in (-1, 1):
            parts.append(box(f"{name}Rail{i}{side:+d}", [0, 0.002, z + side * 0.03], [length, 0.003, 0.005], RAIL, False))
    return parts


def plane_body(yaw=0):
    """The plane's object: a kinematic body with two boxes, the fuselage and the wings."""
    return {
        "name": "Plane", "tag": "ExtraVehicle", "layer": "ExtraVehicle", "rotation": [0, yaw, 0],
        "components": [
            {"type": "RigidBody", "mass": 80, "useGravity": False, "isKinematic": True},
            {"type": "BoxCollider", "center": [0, 0.05, 0], "size": [0.5, 0.1, 0.07]},
            {"type": "BoxCollider", "center": [0, 0.035, 0], "size": [0.11, 0.05, 0.5]},
            renderer("airplane", WHITE, static=False),
        ],
    }


def airplane_on_spline(parent, name, points, delay):
    """A plane that taxis along a spline; its object stands at the origin, where the spline's points
    are world positions as well as the plane's local ones."""
    here = f"{parent}/{name}"
    return {
        "name": name,
        "components": [
            {"type": "Spline", "points": points},
            {"type": "Airplane", "Plane": f"{here}/Plane", "RandomTime": delay, "m_mode": "Spline",
             "m_spline": here},
        ],
        "children": [plane_body()],
    }


def airplane_straight(parent, name, z, start_x, end_x, delay):
    """A plane that rolls straight along x at z, its nose (-x) towards its end."""
    here = f"{parent}/{name}"
    return {
        "name": name,
        "position": [0, 0, z],
        "components": [{"type": "Airplane", "Plane": f"{here}/Plane", "StartPoint": f"{here}/StartPoint",
                        "EndPoint": f"{here}/EndPoint", "RandomTime": delay, "m_mode": "Child"}],
        "children": [plane_body(0 if end_x < start_x else 180),
                     {"name": "StartPoint", "position": [start_x, 0, 0]},
                     {"name": "EndPoint", "position": [end_x, 0, 0]}],
    }


def taxiway(name, points, width):
    """Concrete along a polyline with a yellow centre line; drawing only."""
    return [
        {"name": name, "components": [
            {"type": "Spline", "points": points},
            {"type": "MeshRenderer", "sharedMaterials": [{"color": "#7b8087"}], "castShadows": False, "isStatic": True},
            {"type": "SplineRibbon", "profile": [[-width / 2, 0.0008], [width / 2, 0.0008]], "spacing": 0.1}]},
        {"name": f"{name}Line", "components": [
            {"type": "Spline", "points": points},
            {"type": "MeshRenderer", "sharedMaterials": [{"color": "#f2c94c"}], "castShadows": False, "isStatic": True},
            {"type": "SplineRibbon", "profile": [[-0.005, 0.0016], [0.005, 0.0016]], "spacing": 0.1}]},
    ]


def straight_mover(parent, name, z, start_x, end_x, seconds, delay):
    """A forklift that crosses along x at z from start_x to end_x in `seconds`, with its sounds."""
    here = f"{parent}/{name}"
    return {
        "name": name,
        "position": [0, 0, z],
        "components": [
            {"type": "StraightMovingVehicles", "Vehicle": f"{here}/Vehicle", "StartPos": [start_x, 0, 0],
             "EndPos": [end_x, 0, 0], "CompleteInSeconds": seconds, "TimeDelayRange": delay},
            {"type": "MoverSounds", "m_vehicle": here, "OnStartMovingClip": "sounds/forklift.ogg",
             "OnHitClip": "sounds/forklift_hit.ogg"},
        ],
        "children": [{
            "name": "Vehicle", "tag": "ExtraVehicle", "layer": "ExtraVehicle", "position": [start_x, 0, 0],
            "rotation": [0, 0 if end_x > start_x else 180, 0], "scale": [1.3, 1.3, 1.3],
            "components": [
                {"type": "RigidBody", "mass": 20, "useGravity": False, "isKinematic": True},
                {"type": "BoxCollider", "center": [0.05, 0.04, 0], "size": [0.23, 0.08, 0.08]},
                renderer("forklift", WHITE, static=False),
            ],
        }],
    }


def train_crossing(parent, name, z, start_x, end_x, random_time, coaches, light_side=0.16):
    """A TrainSystem along x at z, under the top object `parent`: the train (engine and coaches, one
    box collider), its two ends and the crossing lights beside the road at x = 0, on both sides of the
    track."""
    here = f"{parent}/{name}"
    length = 0.36 + coaches * 0.4
    train_parts = [{"name": "Engine", "position": [0, 0, length / 2 - 0.18],
                    "components": [renderer("train_engine", WHITE, static=False)]}]
    for i in range(coaches):
        train_parts.append({"name": f"Coach{i + 1}", "position": [0, 0, round(length / 2 - 0.38 - 0.4 * i - 0.2, 3)],
                            "components": [renderer("train_coach", WHITE, static=False)]})
    train = {
        "name": "Train",
        "tag": "ExtraVehicle",
        "layer": "ExtraVehicle",
        "rotation": [0, 90 if end_x > start_x else -90, 0],
        "components": [
            {"type": "RigidBody", "mass": 50, "useGravity": False, "isKinematic": True},
            {"type": "BoxCollider", "center": [0, 0.05, 0], "size": [0.085, 0.1, round(length, 3)]},
        ],
        "children": train_parts,
    }
    lights_object = warning_lights(f"{here}/CrossingLights", [(light_side, -0.1, 0), (-light_side, 0.1, 180)])
    return {
        "name": name,
        "position": [0, 0, z],
        "components": [{"type": "TrainSystem", "Train": f"{here}/Train", "StartPoint": f"{here}/StartPoint",
                        "EndPoint": f"{here}/EndPoint", "m_trainLights": f"{here}/CrossingLights",
                        "RandomTime": random_time}],
        "children": [train, {"name": "StartPoint", "position": [start_x, 0, 0]},
                     {"name": "EndPoint", "position": [end_x, 0, 0]}, lights_object],
    }


def crosswalk(parent, name, center, axis, road_width, stop, delay, bunch, between, spacing):
    """A zebra crossing over a road that runs along `axis` ("z" or "x") through `center`, with its
    pedestrian route (a spline 3 units long, so that a walker's waypoint keeps ahead of it; it walks on
    past the far kerb, out of the end volume, back to the pool), the crossing and leave volumes on the
    road and the end volume past the far kerb. `stop` is where the road's cars stop before it."""
    here = f"{parent}/{name}"
    cx, cz = center
    half = road_width / 2
    if axis == "z":  # the road runs along z: pedestrians walk along +x
        start, far = [cx - half - 0.1, 0, cz], [cx - half - 0.1 + 3.0, 0, cz]
        across, end_at = [road_width, 0.06, 0.1], [cx + half + 0.06, 0.02, cz]
        leave_size, end_size = [road_width, 0.1, 0.12], [0.05, 0.1, 0.14]
    else:  # the road runs along x: pedestrians walk along +z
        start, far = [cx, 0, cz - half - 0.1], [cx, 0, cz - half - 0.1 + 3.0]
        across, end_at = [0.1, 0.06, road_width], [cx, 0.02, cz + half + 0.06]
        leave_size, end_size = [0.12, 0.1, road_width], [0.14, 0.1, 0.05]
    stripes = []
    for i in range(5):
        t = -half + 0.02 + i * (road_width - 0.04) / 4
        at = [cx + t, 0.0012, cz] if axis == "z" else [cx, 0.0012, cz + t]
        scale = [0.022, 0.002, 0.09] if axis == "z" else [0.09, 0.002, 0.022]
        stripes.append(box(f"Stripe{i}", at, scale, MARKING, shadows=False))
    return {
        "name": name,
        "children": [
            {"name": "Path",
             "components": [
                 {"type": "Spline", "points": [start, far]},
                 {"type": "SphereCollider", "isTrigger": True, "center": [cx, 0.02, cz], "radius": 0.05},
                 {"type": "PedestrianPath", "SpawnDelay": delay, "SpawnDelayBetweenIndividuals": between,
                  "SpawnBunch": bunch, "SpawnDistance": spacing, "StopPositions": [f"{here}/Path/Stop"]}],
             "children": [{"name": "Stop", "position": [stop[0], 0.02, stop[1]]}]},
            {"name": "CrossWalk", "tag": "CrossWalk", "layer": "CrossWalk", "position": [cx, 0.02, cz],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": across},
                            {"type": "CrossWalk", "m_path": f"{here}/Path"}]},
            {"name": "Leave", "tag": "CrossWalkLeave", "layer": "Trigger", "position": [cx, 0.02, cz],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": leave_size},
                            {"type": "CrossWalkLeave", "m_crossWalk": f"{here}/CrossWalk"}]},
            {"name": "End", "tag": "CrossWalkEnd", "layer": "Trigger", "position": end_at,
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": end_size}]},
            {"name": "Zebra", "children": stripes},
        ],
    }


# --- the levels --------------------------------------------------------------------------------------

# Each level's framing: the lights' crossings and the level's own road user (the railway, both
# crosswalks, the tram line, the taxiway and runway, the forklifts' lanes) in view below the HUD.
# The views turn where that gives the lanes a longer way on screen before their crossings.
CAMERAS = {
    "Level5": ((-0.5, -0.3), 1.55, 180),
    "Level6": ((-0.4, -0.6), 1.5, -15),
    "Level7": ((-0.2, 0.0), 1.55, 0),
    "Level8": ((0.0, 0.4), 1.6, -30),
    "Level9": ((-0.1, 0.0), 1.6, -150),
}


def level5():
    """Railway: a white avenue crosses a railway and then a black street; one light before both."""
    city = [box("Ground", [0, -0.02, 0], [GROUND_SIZE, 0.02, GROUND_SIZE], GRASS, shadows=False)]
    city += streets([one_way("AvenueNorth", (0, 0), "z", ROAD_LENGTH, 0.2), one_way("StreetEast", (0, 0.8), "x", ROAD_LENGTH, 0.2)], [],
                    openings_x=[(0.25, 0.14)], zebras=False)
    city += railway("Railway", 0.25, ROAD_LENGTH)
    city += building("Station", (-0.7, 1.3), (0.8, 0.18, 0.3), "#c98b5a")
    city += building("Depot", (0.75, -0.9), (0.6, 0.3, 0.7), "#8aa6c1")
    city += building("Flats", (-0.75, 2.1), (0.6, 0.6, 0.8), "#b9a3c9")
    city += building("Tower", (0.8, 2.2), (0.5, 0.9, 0.6), "#e0c36a")
    city += trees("Tree", 36, 5, [(-0.25, 0.25, -4, 4), (-4, 4, 0.1, 0.4), (-4, 4, 0.65, 0.95),
                                 (-1.1, -0.3, 1.1, 1.5), (0.45, 1.05, -1.25, -0.55),
                                 (-1.05, -0.45, 1.7, 2.5), (0.55, 1.05, 1.9, 2.5)])
    lanes = [
        lane("North", (0, -2.2), (0, 1), 5.45, [0.35, 0.8], 8, True, near_end=5.15, speed=0.72),
        lane("East", (-3.3, 0.8), (1, 0), 5.35, [2.0, 3.6], 4, False, speed=0.58),
    ]
    return level_base("Level5") + [
        {"name": "City", "children": city},
        {"name": "Lanes", "children": lanes},
        {"name": "TrafficLights", "children": [traffic_light("LightNorth", (0, -0.05), 0)]},
        {"name": "Railways", "children": [train_crossing("Railways", "Railway", 0.25, -4.6, 4.6, [3.0, 6.0], 3)]},
    ]


def level6():
    """Crosswalks: walkers cross the white avenue before its light and the black street before the
    crossing; cars wait for them, and a waiting black car sets off again when they are across."""
    city = [box("Ground", [0, -0.02, 0], [GROUND_SIZE, 0.02, GROUND_SIZE], GRASS, shadows=False)]
    # The crosswalks draw their own stripes: no zebras at the junction.
    city += streets([one_way("AvenueNorth", (0, 0), "z", ROAD_LENGTH, 0.2), one_way("StreetEast", (0, 0.3), "x", ROAD_LENGTH, 0.2)], [],
                    zebras=False)
    city += building("Cafe", (-0.7, -0.7), (0.6, 0.22, 0.6), "#e0c36a")
    city += building("Library", (0.75, -1.0), (0.6, 0.35, 0.8), "#c98b5a")
    city += building("Flats", (-0.75, 1.3), (0.6, 0.6, 0.9), "#b9a3c9")
    city += building("Offices", (0.8, 1.4), (0.6, 0.8, 0.8), "#8aa6c1")
    city += trees("Tree", 30, 6, [(-0.25, 0.25, -4, 4), (-4, 4, 0.05, 0.55), (-1.05, -0.35, -1.05, -0.35),
                                 (0.4, 1.1, -1.45, -0.55), (-1.1, -0.4, 0.8, 1.8), (0.45, 1.15, 0.95, 1.85)])
    lanes = [
        lane("North", (0, -2.2), (0, 1), 5.45, [0.35, 0.8], 8, True, near_end=5.15, crosswalks=True, speed=0.81),
        lane("East", (-2.5, 0.3), (1, 0), 4.55, [1.0, 1.9], 7, False, crosswalks=True, speed=0.77),
    ]
    crossings = [
        crosswalk("Crossings", "AvenueCrossing", (0, -1.0), "z", 0.2, (0, -1.14), [3.0, 6.0], 3, 0.5, [1.5, 2.5]),
        crosswalk("Crossings", "StreetCrossing", (-0.8, 0.3), "x", 0.2, (-0.94, 0.3), [2.5, 5.0], 2, 0.6, [1.5, 2.5]),
    ]
    return level_base("Level6") + [
        {"name": "City", "children": city},
        {"name": "Lanes", "children": lanes},
        {"name": "TrafficLights", "children": [traffic_light("LightNorth", (0, 0.0), 0)]},
        {"name": "Crossings", "children": crossings},
    ]


def level7():
    """Trams: two white avenues cross a two-track tram line, then a black street; a five-cart tram
    comes along either track, slowly, and the avenues' lights must hold while it passes."""
    city = [box("Ground", [0, -0.02, 0], [GROUND_SIZE, 0.02, GROUND_SIZE], GRASS, shadows=False)]
    city += streets([one_way("AvenueWest", (-0.35, 0), "z", ROAD_LENGTH, 0.2), one_way("AvenueEast", (0.35, 0), "z", ROAD_LENGTH, 0.2),
                     one_way("TramStreet", (0, 0.61), "x", ROAD_LENGTH, 0.42), one_way("StreetEast", (0, 1.1), "x", ROAD_LENGTH, 0.2)],
                    [], zebras=False)
    city += tracks("Tracks", [0.5, 0.72], ROAD_LENGTH)
    city += building("Hall", (-0.95, -0.8), (0.6, 0.3, 0.8), "#c98b5a")
    city += building("Bank", (0.95, -0.9), (0.55, 0.45, 0.7), "#8aa6c1")
    city += building("Flats", (-0.95, 2.3), (0.6, 0.6, 0.8), "#b9a3c9")
    city += building("Hotel", (0.95, 2.3), (0.55, 0.8, 0.7), "#e0c36a")
    city += trees("Tree", 30, 7, [(-0.6, 0.6, -4, 4), (-4, 4, 0.3, 0.95), (-4, 4, 0.95, 1.25),
                                 (-1.3, -0.6, -1.25, -0.35), (0.6, 1.3, -1.3, -0.5), (-1.3, -0.6, 1.85, 2.75),
                                 (0.6, 1.3, 1.9, 2.7)])
    lanes = [
        lane("NorthWest", (-0.35, -2.2), (0, 1), 5.45, [0.5, 1.1], 6, True, near_end=5.15, speed=0.66),
        lane("NorthEast", (0.35, -2.3), (0, 1), 5.55, [0.5, 1.1], 6, True, near_end=5.25, speed=0.66),
        # Far enough apart that a black car and the slow tram seldom follow each other without a gap.
        lane("East", (-4.1, 1.1), (1, 0), 6.15, [2.8, 4.2], 5, False, speed=0.36),
    ]
    lights = [traffic_light("LightWest", (-0.35, 0.3), 0), traffic_light("LightEast", (0.35, 0.3), 0)]
    return level_base("Level7") + [
        {"name": "City", "children": city},
        {"name": "Lanes", "children": lanes},
        {"name": "TrafficLights", "children": lights},
        {"name": "TramLines", "children": [tram_line("TramLines", "Line", [(0.5, True), (0.72, False)], 8.4,
                                                      [3.5, 6.0], [-1.6, -0.95, 0.0, 0.95, 1.6],
                                                      [(-0.56, 0.3, 0), (0.56, 0.3, 0)])]},
    ]


def level8():
    """An airfield: the white avenue crosses a taxiway, where a plane turns across it, and then the
    runway, where another rolls along; both are slow and wide."""
    taxi = [[-4.5, 0, 1.6], [-1.6, 0, 0.6], [0, 0, 0.55], [1.6, 0, 0.6], [4.5, 0, 1.7]]
    city = [box("Ground", [0, -0.02, 0], [GROUND_SIZE, 0.02, GROUND_SIZE], "#9cc97a", shadows=False)]
    city += streets([one_way("AvenueNorth", (0, 0), "z", ROAD_LENGTH, 0.2)], [], openings_x=[(0.56, 0.32), (1.7, 0.42)],
                    zebras=False)
    city += taxiway("Taxiway", taxi, 0.3)
    city += taxiway("Runway", [[-4.5, 0, 1.7], [4.5, 0, 1.7]], 0.42)
    city += building("Terminal", (-0.85, -0.9), (0.8, 0.28, 0.6), "#d7dde3")
    city += building("Hangar", (0.85, -0.95), (0.7, 0.3, 0.7), "#8aa6c1")
    city += building("Tower", (0.8, 2.6), (0.2, 0.7, 0.2), "#e8e6e0")
    city += trees("Tree", 16, 8, [(-0.25, 0.25, -4, 4), (-4, 4, 0.2, 2.1), (-1.35, -0.35, -1.3, -0.5),
                                 (0.4, 1.3, -1.4, -0.5), (0.6, 1.0, 2.4, 2.8)])
    lanes = [lane("North", (0, -2.2), (0, 1), 5.45, [0.35, 0.8], 8, True, near_end=5.15, speed=0.55)]
    planes = [
        airplane_on_spline("Airfield", "Taxiing", taxi, [1.5, 3.5]),
        airplane_straight("Airfield", "Rolling", 1.7, 4.6, -4.6, [2.0, 4.0]),
    ]
    return level_base("Level8") + [
        {"name": "City", "children": city},
        {"name": "Lanes", "children": lanes},
        {"name": "TrafficLights", "children": [traffic_light("LightNorth", (0, 0.3), 0)]},
        {"name": "Airfield", "children": planes},
    ]


def level9():
    """A harbour: the white avenue runs between container stacks, where two forklifts cross it at
    random, quicker than anything before."""
    city = [box("Ground", [0, -0.02, 0], [GROUND_SIZE, 0.02, GROUND_SIZE], "#b8b2a6", shadows=False)]
    city.append(box("Water", [0, -0.015, 3.3], [GROUND_SIZE, 0.02, 1.6], "#3b7fb8", shadows=False))
    city += streets([one_way("AvenueNorth", (0, -1.6), "z", 8.8, 0.2)], [], openings_x=[(0.45, 0.12), (1.15, 0.12)],
                    zebras=False)
    for i, z in enumerate((0.45, 1.15)):
        city.append(box(f"Lane{i}", [0, 0.0008, z], [ROAD_LENGTH, 0.002, 0.12], "#c9a227", shadows=False))
    rng = random.Random(9)
    colours = ["#c0392b", "#2e6db4", "#27ae60", "#e67e22", "#8e44ad", "#7f8c8d"]
    for i, (x0, z0) in enumerate([(-0.7, -0.8), (0.7, -0.9), (-0.75, 0.8), (0.75, 0.8), (-0.8, 1.5), (0.8, 1.5)]):
        for j in range(6):
            x = x0 + (j % 3 - 1) * 0.17
            zz = z0 + (j // 3) * 0.11 - 0.05
            h = rng.choice([1, 1, 2, 3])
            for k in range(h):
                city.append(box(f"Container{i}_{j}_{k}", [round(x, 3), 0.025 + k * 0.05, round(zz, 3)],
                                [0.16, 0.05, 0.1], rng.choice(colours)))
    lanes = [
        lane("North", (0, -2.2), (0, 1), 5.45, [0.2, 0.5], 10, True, near_end=5.15, speed=0.83),
    ]
    movers = [
        straight_mover("Forklifts", "Forklift1", 0.45, -3.0, 3.0, 4.4, [1.0, 2.4]),
        straight_mover("Forklifts", "Forklift2", 1.15, 3.0, -3.0, 4.0, [1.2, 2.8]),
    ]
    return level_base("Level9") + [
        {"name": "City", "children": city},
        {"name": "Lanes", "children": lanes},
        {"name": "TrafficLights", "children": [traffic_light("LightNorth", (0, 0.2), 0)]},
        {"name": "Forklifts", "children": movers},
    ]


# The black lanes whose first car meets the first white car (dress_levels.open_together).
OPENINGS = {
    "Level5": [("Lanes/East", "Lanes/North")],
    "Level6": [("Lanes/East", "Lanes/North")],
    "Level7": [("Lanes/East", "Lanes/NorthWest")],
}

LEVELS = {"Level5": level5, "Level6": level6, "Level7": level7, "Level8": level8, "Level9": level9}


def write_json(path, value):
    path.write_text(json.dumps(value, indent=None, separators=(", ", ": ")) + "\n")


def main():
    (CONTENT / "templates" / "pedestrians").mkdir(exist_ok=True)
    for name, build in MODELS.items():
        (CONTENT / "models" / f"{name}.json").write_text(json.dumps({"parts": build()}, indent=2) + "\n")
    for name, controller in ANIMATORS.items():
        (CONTENT / "assets" / "animators" / f"{name}.json").write_text(
            json.dumps({"type": "AnimatorController", "fields": controller}, indent=2) + "\n")
    for name, template in TEMPLATES.items():
        (CONTENT / "templates" / f"{name}.json").write_text(json.dumps(template, indent=2) + "\n")
    for name, build in LEVELS.items():
        objects = build()
        for lane_object in next(o for o in objects if o["name"] == "Lanes")["children"]:
            start_off_screen(lane_object, CAMERAS[name])
        open_together({"objects": objects}, OPENINGS.get(name, []))
        text = "{\n  \"objects\": [\n" + ",\n".join("    " + json.dumps(o) for o in objects) + "\n  ]\n}\n"
        (CONTENT / "scenes" / f"{name}.json").write_text(text)


if __name__ == "__main__":
    main()
