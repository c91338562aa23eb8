#!/usr/bin/env python3
"""Writes the rubbish and dump levels and the dump truck.

    python3 tools/assetgen/rubbish_assets.py            # writes under assets/
    python3 tools/assetgen/rubbish_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/templates/DumpTruck.json           the dump truck: the reference vehicle with a tipping
                                            carriage, its door and two hydraulic supports
  assets/templates/Level/Level<n>.json      for the level numbers of RUBBISH_LEVELS

Kinds:
  "push"    the loader and loose pieces on a smooth yard; the box is a walled bay ahead, and the
            pieces are pushed into it with the lowered shovel
  "dump"    the dump truck with its load on the carriage, backed up to the box; the carriage
            tips the pieces out over its open door
  "loader"  the scripted loader run: a button starts the drive along a path to a load on a
            stand, the load is lifted and carried back, and the level ends in a parking slot

Every piece is one object tagged "Rubbish" with exactly one box collider (the box counts
colliders), a rigid body, the constant force its Rubbish component sets, and a mesh.
"""
import copy
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import level_assets as la  # noqa: E402  (shared writers, the reference vehicle, the button, the slot)
import machinery_assets as ma  # noqa: E402  (the loader and its controls)
from level_assets import comp, listener, obj, ref, template  # noqa: E402

# Level number -> kind; the pieces each level needs come from the box's own table.
RUBBISH_LEVELS = {
    2: {"kind": "push"},
    3: {"kind": "dump"},
    5: {"kind": "push"},
    6: {"kind": "dump"},
    8: {"kind": "loader"},
    11: {"kind": "dump"},
    13: {"kind": "push"},
    15: {"kind": "dump"},
    17: {"kind": "push"},
    19: {"kind": "dump"},
    21: {"kind": "push"},
    23: {"kind": "dump"},
    24: {"kind": "push"},
}


def pieces_needed(level):
    """The box's table: levels 1, 2-3, 4-6, 7-11, 12-16, 17-22, 23-29, 30."""
    for last, pieces in ((1, 1), (3, 2), (6, 3), (11, 4), (16, 5), (22, 6), (29, 7), (30, 10)):
        if level <= last:
            return pieces
    return 10


YELLOW = [0.95, 0.75, 0.1, 1]
STEEL = [0.55, 0.57, 0.6, 1]
DARK_STEEL = [0.3, 0.31, 0.34, 1]
CONCRETE = [0.62, 0.62, 0.6, 1]
SKIP_GREEN = [0.2, 0.45, 0.3, 1]
PIECE_COLOURS = [[0.55, 0.4, 0.25, 1], [0.35, 0.45, 0.6, 1], [0.6, 0.3, 0.3, 1], [0.45, 0.5, 0.35, 1]]
PIECE_SIZE = 0.4

# The work vehicles carry loads pressed down by 100 N each, so they are heavier than the parking
# vehicle: mass, springs, dampers, wheel inertia and torques grow by the same factor, which keeps
# the parking vehicle's accelerations and its ride height.
HEAVY = 20


def heavy(car, factor=HEAVY):
    for c in car["components"]:
        if c["$type"] == "Rigidbody":
            c["mass"] = c["mass"] * factor
        if c["$type"] == "Car":
            for key in ("maxMoto", "carBreakToque", "breakDownTargetToque"):
                c[key] = c[key] * factor
    for child in car.get("children", []):
        for c in child.get("components", []):
            if c["$type"] == "WheelCollider":
                c["mass"] = c["mass"] * factor
                c["suspensionSpring"] = dict(c["suspensionSpring"], spring=c["suspensionSpring"]["spring"] * factor,
                                             damper=c["suspensionSpring"]["damper"] * factor)
    return car


def level_root(ids, n, world, hud):
    """The level: its world turned by a quarter turn per level, as the parking levels are, and
    the vehicle's controls left unturned in the screen's plane."""
    layout = obj(ids, "Layout", [], world, rotation=[0, 90 * ((n - 1) % 4), 0])
    return {"objects": [obj(ids, f"Level{n}", [], [layout, hud])]}


def mesh(ids, name, kind, color, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), extra=(), children=(),
         **more):
    return obj(ids, name, [comp(ids, "MeshRenderer", mesh=kind, material={"name": name, "color": color}), *extra],
               children, position=list(position), rotation=list(rotation), scale=list(scale), **more)


def solid(ids, name, color, position, scale, rotation=(0, 0, 0), friction=None, tag=None):
    collider = comp(ids, "BoxCollider", size=[1, 1, 1])
    if friction is not None:
        collider["material"] = {"name": name, "dynamicFriction": friction, "staticFriction": friction}
    extra = {"tag": tag} if tag else {}
    return mesh(ids, name, "Box", color, position, scale, rotation, extra=[collider], **extra)


def piece(ids, index, position, friction):
    """One piece of rubbish: one tagged box collider, a body, the constant force and a mesh."""
    collider = comp(ids, "BoxCollider", size=[1, 1, 1],
                    material={"name": "Rubbish", "dynamicFriction": friction, "staticFriction": friction})
    return obj(ids, f"Rubbish{index + 1:02d}",
               [collider, comp(ids, "Rigidbody", mass=1, drag=0.1, angularDrag=0.5), comp(ids, "ConstantForce"),
                comp(ids, "MeshRenderer", mesh="Box",
                     material={"name": "Rubbish", "color": PIECE_COLOURS[index % len(PIECE_COLOURS)]}),
                comp(ids, "Rubbish")],
               tag="Rubbish", position=list(position), scale=[PIECE_SIZE] * 3)


def rubbish_box(ids, position, trigger_size, trigger_center, walls, yaw=0):
    """The box: a trigger with the RubbishBox and its win panel, a painted floor, low walls and
    the arrow's target. `walls` lists (name, center, size) in the box's frame."""
    trigger = obj(ids, "BoxTrigger", [comp(ids, "BoxCollider", size=[1, 1, 1], isTrigger=True),
                                      comp(ids, "RubbishBox", winObj=template("UI_Win"))],
                  position=list(trigger_center), scale=list(trigger_size))
    floor = obj(ids, "BoxFloor", [comp(ids, "MeshRenderer", mesh="Box",
                                       material={"name": "BoxFloor", "color": [0.85, 0.7, 0.15, 1], "unlit": True})],
                position=[trigger_center[0], 0.025, trigger_center[2]], scale=[trigger_size[0], 0.01, trigger_size[2]])
    parts = [solid(ids, name, SKIP_GREEN, center, size) for name, center, size in walls]
    target = obj(ids, "ConstructionPos01", [], position=[trigger_center[0], 0, trigger_center[2]])
    box = obj(ids, "RubbishBox", [], [trigger, floor, *parts, target], position=list(position),
              rotation=[0, yaw, 0])
    return box, target["$id"]


# ---- pushing levels ----------------------------------------------------------------------------
PUSH_ROWS_Z = (4.3, 4.8)   # m ahead of the loader's origin, just clear of its bucket
BOX_NEAR_Z = 7.0           # where the bay's trigger begins
BOX_DEPTH = 2.6
BOX_WIDTH = 4.0


def push_level(n):
    ids = la.Ids()
    car, arrow, parts = ma.loader_vehicle(ids, (0, 0.2, 0), 0)
    heavy(car)
    hud = ma.loader_hud(ids, parts["commands"])
    count = pieces_needed(n) + 1  # one spare: a piece may slip past the bay
    across = min(4, (count + 1) // 2)
    pieces = []
    for i in range(count):
        row, col = divmod(i, across)
        x = (col - (across - 1) / 2) * (PIECE_SIZE + 0.06)
        pieces.append(piece(ids, i, (round(x, 3), PIECE_SIZE / 2 + 0.03, PUSH_ROWS_Z[row % 2] + 0.5 * (row // 2)),
                            0.1))
    center = BOX_NEAR_Z + BOX_DEPTH / 2
    walls = [("WallBack", (0, 0.4, center + BOX_DEPTH / 2 + 0.15), (BOX_WIDTH + 0.6, 0.8, 0.3)),
             ("WallLeft", (-BOX_WIDTH / 2 - 0.15, 0.4, center), (0.3, 0.8, BOX_DEPTH)),
             ("WallRight", (BOX_WIDTH / 2 + 0.15, 0.4, center), (0.3, 0.8, BOX_DEPTH))]
    box, target_id = rubbish_box(ids, (0, 0, 0), (BOX_WIDTH, 1.2, BOX_DEPTH), (0, 0.6, center), walls)
    arrow["targets"] = [ref(target_id)]
    # Smooth concrete: pieces slide on it, while the wheels keep their own grip.
    yard = solid(ids, "Yard", CONCRETE, (0, 0.01, 3), (9, 0.02, 18), friction=0, tag="Ground")
    yard["layer"] = "Ground"
    return level_root(ids, n, [car, yard, *pieces, box], hud)


# ---- the dump truck ----------------------------------------------------------------------------
HINGE = (0, 0.85, -1.55)   # the carriage's pivot on the truck, at the rear of its floor
BED_LENGTH = 1.9
BED_WIDTH = 1.5
WALL_HEIGHT = 0.55
DOOR_LIMITS = [0, 80]      # local z of the door, closed and open


def supports(ids, x):
    """A hydraulic support under the carriage's front: a base that turns from lying forward to
    standing up, carrying the ram (element 1) and its rod (element 2), which stretch."""
    rod = obj(ids, "Rod", [], [mesh(ids, "RodMesh", "Cylinder", STEEL, (0, 0, 4), (0.5, 4, 0.5), (90, 0, 0))],
              position=[0, 0, 0.3], scale=[0.1032888, 0.1032888, 0.05])
    ram = obj(ids, "Ram", [], [mesh(ids, "RamMesh", "Cylinder", DARK_STEEL, (0, 0, 4), (0.6, 4, 0.6), (90, 0, 0))],
              scale=[0.12, 0.12, 0.1])
    base = obj(ids, "SupportBase", [], [ram, rod], rotation=[90, 0, 0])
    mount = obj(ids, f"SupportMount{x:+.1f}", [], [base], position=[x, 0.82, -0.2], rotation=[270, 0, 0])
    return mount, [base["$id"], ram["$id"], rod["$id"]]


def dump_truck(ids, position, yaw):
    """The reference vehicle made heavy, with the carriage (its bed in the truck's own frame two
    levels down, so the carriage itself carries the angles the tipping moves use) and its door.
    Returns the tree, its Arrow, the UnloadControl and the carriage's floor height."""
    car, arrow = la.player_vehicle(ids, position, yaw)
    heavy(car)
    car["name"] = "DumpTruck"
    for child in car["children"]:
        if child["name"] == "CabinMesh":
            child["position"], child["scale"] = [0, 1.15, 1.05], [1.5, 0.7, 1.0]
    t = 0.06
    bed_parts = [
        solid(ids, "BedFloor", YELLOW, (0, 0.05, BED_LENGTH / 2), (BED_WIDTH, 0.1, BED_LENGTH)),
        solid(ids, "BedLeft", YELLOW, (-BED_WIDTH / 2 + t / 2, 0.1 + WALL_HEIGHT / 2, BED_LENGTH / 2),
              (t, WALL_HEIGHT, BED_LENGTH)),
        solid(ids, "BedRight", YELLOW, (BED_WIDTH / 2 - t / 2, 0.1 + WALL_HEIGHT / 2, BED_LENGTH / 2),
              (t, WALL_HEIGHT, BED_LENGTH)),
        solid(ids, "BedFront", YELLOW, (0, 0.1 + WALL_HEIGHT / 2 + 0.1, BED_LENGTH - t / 2),
              (BED_WIDTH, WALL_HEIGHT + 0.2, t)),
    ]
    # The door hangs from the top of the rear opening and turns about the truck's x axis: its own
    # yaw of 90 puts its z there, and the panel below turns back into the truck's frame.
    panel = solid(ids, "DoorPanel", [0.85, 0.6, 0.1, 1], (t / 2, -WALL_HEIGHT / 2, 0),
                  (BED_WIDTH - 2 * t, WALL_HEIGHT + 0.05, t), rotation=(0, -90, 0))
    door = obj(ids, "Door", [], [panel], position=[0, 0.1 + WALL_HEIGHT, 0], rotation=[0, 90, 0])
    bed = obj(ids, "Bed", [], [*bed_parts, door], rotation=[0, 90, 0])
    frame = obj(ids, "CarriageFrame", [], [bed], rotation=[0, 0, 90])
    carriage = obj(ids, "Carriage", [], [frame], position=list(HINGE), rotation=[0, 270, 270])
    mount1, support1 = supports(ids, -0.45)
    mount2, support2 = supports(ids, 0.45)
    control = comp(ids, "UnloadControl", carriage=ref(carriage["$id"]), door=ref(door["$id"]),
                   doorRotationLimit=DOOR_LIMITS, rotationSpeed=0.5, animationTime=1.1,
                   support1=[ref(i) for i in support1], support2=[ref(i) for i in support2])
    car["components"].append(control)
    car["children"].extend([carriage, mount1, mount2])
    return car, arrow, control["$id"]


def truck_template():
    ids = la.Ids()
    car, _, _ = dump_truck(ids, (0, 0.2, 0), 0)
    return {"objects": [car]}


def unload_hud(ids, control_id):
    button, _ = la.button(ids, "UnloadButton", "Unload", (5.4, 0.1, 0), size=(2.2, 1.0), plate=la.ORANGE,
                          events={"onClick": listener(control_id, "OnOpenCarriage")})
    return obj(ids, "DumpControls", [], [button], position=list(ma.HUD_ORIGIN), layer=la.UI_LAYER)


def dump_level(n):
    ids = la.Ids()
    car, arrow, control_id = dump_truck(ids, (0, 0.2, 0), 0)
    count = pieces_needed(n) + 1
    floor_y = 0.2 + HINGE[1] + 0.1  # the truck drops onto its wheels; the pieces settle with it
    pieces = []
    for i in range(count):
        row, col = divmod(i, 2)
        pieces.append(piece(ids, i, (-0.32 + 0.64 * col, round(floor_y + PIECE_SIZE / 2 + 0.02 + 0.45 * (row // 4), 3),
                                     round(HINGE[2] + 0.35 + 0.45 * (row % 4), 3)), 0.6))
    depth, width = 2.8, 3.2
    center = -1.75 - depth / 2
    walls = [("WallBack", (0, 0.3, center - depth / 2 - 0.15), (width + 0.6, 0.6, 0.3)),
             ("WallLeft", (-width / 2 - 0.15, 0.3, center), (0.3, 0.6, depth)),
             ("WallRight", (width / 2 + 0.15, 0.3, center), (0.3, 0.6, depth))]
    box, target_id = rubbish_box(ids, (0, 0, 0), (width, 2.5, depth), (0, 1.25, center), walls)
    arrow["targets"] = [ref(target_id)]
    yard = mesh(ids, "Yard", "Box", CONCRETE, (0, 0.005, -1), (8, 0.01, 12))
    return level_root(ids, n, [car, yard, *pieces, box], unload_hud(ids, control_id))


# ---- the scripted loader run -------------------------------------------------------------------
PATH_Y = 0.05  # the loader's resting height on its wheels
PATH = [(0, PATH_Y, 0), (0, PATH_Y, 2), (3, PATH_Y, 5)]
STAND_AHEAD = 4.1  # m from the path's end to the stand's centre, along the last segment
SLOT_Z = 15


def loader_level(n):
    import math
    ids = la.Ids()
    car, arrow, parts = ma.loader_vehicle(ids, (0, 0.2, 0), 0)
    heavy(car)
    hud = ma.loader_hud(ids, parts["commands"])
    points = [obj(ids, f"Point{i + 1:02d}", [comp(ids, "SplineControlPoint")], position=list(p))
              for i, p in enumerate(PATH)]
    spline = comp(ids, "Spline")
    path = obj(ids, "LoaderPath", [spline], points)
    car["components"].append(comp(ids, "SplineFollower", spline=ref(spline["$id"]), speed=0, position=0,
                                  clamping="PingPong", active=True, orientToPath=True))

    # The load: a pallet on a stand just past the bucket at the path's end, with pieces on it.
    (x0, _, z0), (x1, _, z1) = PATH[-2], PATH[-1]
    length = math.hypot(x1 - x0, z1 - z0)
    dx, dz = (x1 - x0) / length, (z1 - z0) / length
    yaw = round(math.degrees(math.atan2(dx, dz)), 3)
    stand_at = (round(x1 + dx * STAND_AHEAD, 3), 0, round(z1 + dz * STAND_AHEAD, 3))
    count = pieces_needed(n)
    load_pieces = [piece(ids, i, (-0.25 + 0.5 * (i % 2), 0.64 + PIECE_SIZE / 2, -0.22 + 0.45 * (i // 2)), 0.6)
                   for i in range(count)]
    # The pallet floats 3 cm over its stand, and its rims keep the pieces on it when it jolts.
    wood = [0.6, 0.45, 0.25, 1]
    pallet = [solid(ids, "Pallet", wood, (0, 0.58, 0), (1.4, 0.1, 1.0)),
              *(solid(ids, f"PalletRim{name}", wood, center, size) for name, center, size in
                (("Front", (0, 0.71, 0.47), (1.4, 0.16, 0.06)), ("Back", (0, 0.71, -0.47), (1.4, 0.16, 0.06)),
                 ("Left", (-0.67, 0.71, 0), (0.06, 0.16, 0.88)), ("Right", (0.67, 0.71, 0), (0.06, 0.16, 0.88))))]
    load = obj(ids, "Load", [], [*pallet, *load_pieces], position=list(stand_at), rotation=[0, yaw, 0])
    # Tagged as ground: the pallet brushing it on the way out costs no time.
    stand = obj(ids, "Stand", [], [solid(ids, "StandTop", DARK_STEEL, (0, 0.25, 0), (1.2, 0.5, 0.8), tag="Ground")],
                position=list(stand_at), rotation=[0, yaw, 0])

    # The slot the load is brought to; hidden until the loader has backed out.
    slot, slot_target = la.parking_slot(ids, (0, 0, SLOT_Z), 0)
    slot["name"] = "TrueParkingSpace01"
    arrival = obj(ids, "ConstructionPos02", [], position=[0, 0, 0])
    slot["children"].append(arrival)
    arrow["targets"] = [ref(slot_target)]
    # The painted bay at the load, taken away once the load is out.
    bay = obj(ids, "TrueParkingSpace02", [],
              [mesh(ids, f"BayLine{i}", "Box", [1, 1, 1, 1], (x, 0.02, 0), (0.15, 0.02, 4.4)) for i, x in
               ((1, -1.4), (2, 1.4))], position=[x1 - dx * 1.0, 0, z1 - dz * 1.0], rotation=[0, yaw, 0])

    wheels = [c["$id"] for c in car["children"] if c["name"].startswith("WheelMesh_")]
    run = comp(ids, "XuanZuan", aa=ref(car["components"][-1]["$id"]), wheels=[ref(i) for i in wheels],
               shovel=ref(parts["shovel"]), rubbish=ref(load["$id"]), trueParkingSpace02=ref(bay["$id"]),
               trueParkingSpace01=ref(slot["$id"]), oldSpeed=0.2)
    start, _ = la.button(ids, "LoadButton", "Load", (5.4, 2.7, 0), size=(2.2, 1.0), plate=la.GREEN,
                         events={"onClick": listener(run["$id"], "ForwardCar")})
    runner = obj(ids, "LoaderRun", [run])
    hud["children"].append(start)
    road = mesh(ids, "Road", "Box", [0.3, 0.31, 0.33, 1], (0, 0.004, SLOT_Z / 2), (5.5, 0.01, SLOT_Z + 14))
    barrier = la.box(ids, "Barrier", (0, 0.6, SLOT_Z + 6), (8, 1.2, 0.6), [0.9, 0.3, 0.1, 1],
                     [comp(ids, "JingtaiBody")])
    return level_root(ids, n, [car, path, runner, load, stand, slot, bay, road, barrier], hud)


LEVEL_WRITERS = {"push": push_level, "dump": dump_level, "loader": loader_level}


def main(argv):
    check = "--check" in argv
    changed = []
    la.write(la.ASSETS / "templates" / "DumpTruck.json", truck_template(), check, changed)
    for n, level in RUBBISH_LEVELS.items():
        la.write(la.ASSETS / "templates" / "Level" / f"Level{n}.json", LEVEL_WRITERS[level["kind"]](n), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
