#!/usr/bin/env python3
"""Writes the town around the level area: a grid of intersections joined by one-way roads, with
lights, barrier poles and road surfaces, and wires it with the traffic manager's commands.

    python3 tools/assetgen/town_assets.py                          # writes the plan and City
    python3 tools/assetgen/town_assets.py --scene-tool BUILD/app/scene_tool/scene_tool
                                                                   # also wires the plan into Town
    python3 tools/assetgen/town_assets.py --check [--scene-tool PATH]
                                                                   # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/templates/Traffic/TownPlan.json   the town as laid out: roads with their end points only,
                                           intersections listing their road-end markers, nothing
                                           bound, linked or split
  assets/templates/Traffic/Town.json       the plan after WIRING below, run through scene_tool
  assets/scenes/City.json                  level_assets.py's City, with Town's objects in it

Layout: intersections at every (x, z) of COLUMNS x ROWS; each street between two neighbours
carries two one-way roads, driven on the right, 3 units off the street's middle; a road starts
and ends 6 units from an intersection's centre. The levels (all within x -13..7, z -12..51) sit in
the block x -30..30, z -30..75, clear of every road surface.

Names: a road-end marker is "<road>_out" where its road leaves the intersection and "<road>_in"
where it arrives. The manager marks a name holding "in" in any case as IN, so no road or
intersection name may hold those letters together ("Road07", "Cross12"; never "Main", "Line").
"""
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import level_assets as la  # noqa: E402  (shared writers)
import traffic_assets as ta  # noqa: E402  (lights, poles, surfaces, roads)
from level_assets import Ids, comp, obj, ref, template  # noqa: E402

COLUMNS = [-30, 30, 90]
ROWS = [-30, 75]
LANE = 3      # a road's offset from its street's middle
END = 6       # a road's end from an intersection's centre
MARKER = 1    # a road-end marker sits this far beyond its road's end, towards the centre
STREET = 12   # street surface width

PLAN = la.ASSETS / "templates" / "Traffic" / "TownPlan.json"
TOWN = la.ASSETS / "templates" / "Traffic" / "Town.json"

# The authoring commands that wire the plan, in order: list the roads and sort them, list the
# intersections, split long straights, then bind every road end.
WIRING = ["AddToRoadList", "RefreshRoadList", "AddToTrafficCubeList", "CheckMaxStraightDistance",
          "SetTrafficCubeRoads"]
MANAGER_PATH = "Town/Traffic"

# Which side of an intersection a road end meets, by the road's direction there (Up is +z).
SIDES = {(1, 0): "right", (-1, 0): "left", (0, 1): "up", (0, -1): "down"}


def cross_name(c, r):
    return f"Cross{c}{r}"


def streets():
    """Neighbouring intersections as ((c, r), (c2, r2)), rows first."""
    out = []
    for r in range(len(ROWS)):
        for c in range(len(COLUMNS) - 1):
            out.append(((c, r), (c + 1, r)))
    for c in range(len(COLUMNS)):
        for r in range(len(ROWS) - 1):
            out.append(((c, r), (c, r + 1)))
    return out


def centre(cr):
    return COLUMNS[cr[0]], ROWS[cr[1]]


def directed_roads():
    """(name, from intersection, to intersection, first point, last point) for every road."""
    roads = []
    for a, b in streets():
        for start, stop in ((a, b), (b, a)):
            (x0, z0), (x1, z1) = centre(start), centre(stop)
            dx = (x1 > x0) - (x1 < x0)
            dz = (z1 > z0) - (z1 < z0)
            # Driving on the right: the lane lies to the right of the direction of travel.
            off = (dz * LANE, -dx * LANE)
            first = (x0 + dx * END + off[0], 0, z0 + dz * END + off[1])
            last = (x1 - dx * END + off[0], 0, z1 - dz * END + off[1])
            roads.append({"name": f"Road{len(roads) + 1:02d}", "from": start, "to": stop, "dir": (dx, dz),
                          "first": first, "last": last})
    return roads


def town_plan():
    ids = Ids()
    roads = directed_roads()
    road_objs = []
    for rd in roads:
        o, _ = ta.road(ids, rd["name"], [rd["first"], rd["last"]])
        road_objs.append(o)

    crosses = {}
    for r in range(len(ROWS)):
        for c in range(len(COLUMNS)):
            crosses[(c, r)] = {"comp": comp(ids, "TrafficCube"), "kids": [],
                               "sides": {"up": [], "down": [], "right": [], "left": []}}

    def marker(cr, rd, kind):
        """A road-end marker under intersection cr, MARKER units beyond the road's end."""
        x, z = centre(cr)
        dx, dz = rd["dir"]
        if kind == "out":  # the road leaves towards dir
            px, _, pz = rd["first"]
            side = SIDES[(dx, dz)]
            at = (px - dx * MARKER, pz - dz * MARKER)
        else:              # the road arrives from the side opposite dir
            px, _, pz = rd["last"]
            side = SIDES[(-dx, -dz)]
            at = (px + dx * MARKER, pz + dz * MARKER)
        data = comp(ids, "RoadData")
        entry = crosses[cr]
        entry["kids"].append(obj(ids, f"{rd['name']}_{kind}", [data], position=[at[0] - x, 0, at[1] - z]))
        entry["sides"][side].append(ref(data["$id"]))

    for rd in roads:
        marker(rd["from"], rd, "out")
        marker(rd["to"], rd, "in")

    cross_objs = []
    for (c, r), entry in sorted(crosses.items(), key=lambda kv: (kv[0][1], kv[0][0])):
        entry["comp"].update(entry["sides"])
        x, z = centre((c, r))
        cross_objs.append(obj(ids, cross_name(c, r), [entry["comp"]], entry["kids"], position=[x, 0, z]))

    manager = comp(ids, "TrafficTest", makeCarPoint=template("Traffic/CarMakerPoint"),
                   car=[template("Traffic/NpcCar_Red"), template("Traffic/NpcCar_Blue"),
                        template("Traffic/NpcCar_Van")],
                   maxCars=6, chance=0.3)  # each car costs every level's physics step
    traffic = obj(ids, "Traffic", [manager], [*road_objs, *cross_objs])

    # One surface along each row and each column of intersections, from end to end: five
    # renderers for the whole grid, each drawn every frame. Where they cross they lie level and
    # look the same.
    x0, x1 = COLUMNS[0] - STREET / 2, COLUMNS[-1] + STREET / 2
    z0, z1 = ROWS[0] - STREET / 2, ROWS[-1] + STREET / 2
    surfaces = [ta.scaled_surface(ids, "Street_Straight", ((x0 + x1) / 2, z), (x1 - x0, STREET)) for z in ROWS]
    surfaces += [ta.scaled_surface(ids, "Rectangle001", (x, (z0 + z1) / 2), (STREET, z1 - z0)) for x in COLUMNS]
    # The ground's own collider carries the cars; a collider per surface would only add contact
    # and trigger pairs for every car and the camera's box to report each physics step.
    for surface in surfaces:
        surface["components"] = [c for c in surface["components"] if c["$type"] != "BoxCollider"]
    streets_obj = obj(ids, "Streets", [], surfaces)

    # A light on every road arriving at the middle column, its trigger 10 units before the end.
    lights = []
    middle = len(COLUMNS) // 2
    for rd in roads:
        if rd["to"][0] != middle:
            continue
        dx, dz = rd["dir"]
        lx, _, lz = rd["last"]
        trig = (lx - dx * 10, lz - dz * 10)
        # The post stands on the kerb, to the right of the lane.
        post = (trig[0] + dz * 4.5, 0, trig[1] - dx * 4.5)
        yaw = {(1, 0): 90, (-1, 0): 270, (0, 1): 0, (0, -1): 180}[(dx, dz)]
        light = ta.traffic_light(ids, post, trig, yaw)
        # Streets across each other show red at different times.
        light["components"][0]["initTimeOffset"] = 0 if dz == 0 else 4
        light["name"] = f"TrafficLight_{rd['name']}"
        lights.append(light)

    # Two barrier poles on the kerbs of the outer column's street.
    poles = [ta.barrier_pole(ids, (COLUMNS[-1] + 8, 0, ROWS[0] + 30)),
             ta.barrier_pole(ids, (COLUMNS[-1] - 8, 0, ROWS[-1] - 30))]
    for i, p in enumerate(poles):
        p["name"] = f"BarrierPole{i + 1}"

    # The camera rig's box reaches the streets on either side of the level block and the cross
    # street ahead; cars it leaves go back to the pool. Its target is the scene's chase camera,
    # found by its SmoothFollow, which rides a few units above the road: the box reaches 12
    # below it. Every collider inside is a pair reported each physics step, so it is no larger.
    rig = obj(ids, "CameraCtrl", [comp(ids, "BoxCollider", isTrigger=True, size=[80, 20, 120], center=[0, -2, 0]),
                                  comp(ids, "Rigidbody", isKinematic=True, useGravity=False),
                                  comp(ids, "CameraRigCollider", offset=[0, 0, 30])], layer=ta.QUIET)
    return {"objects": [obj(ids, "Town", [], [traffic, streets_obj, *lights, *poles, rig])]}


def wire(scene_tool, plan_text):
    """The plan's text wired by scene_tool's commands; returns the wired file's text."""
    with tempfile.TemporaryDirectory() as tmp:
        path = Path(tmp) / "Town.json"
        path.write_text(plan_text, encoding="utf-8")
        for command in WIRING:
            done = subprocess.run([scene_tool, str(path), "run", MANAGER_PATH, f"TrafficTest.{command}"],
                                  capture_output=True, text=True)
            if done.returncode != 0:
                sys.exit(f"scene_tool {command} failed:\n{done.stderr}")
        return path.read_text(encoding="utf-8")


def city_objects(ids):
    """Town's objects for the City scene, their ids renumbered from ids; none before wiring."""
    if not TOWN.exists():
        return []
    content = json.loads(TOWN.read_text(encoding="utf-8"))
    mapping = {}

    def number(node):
        if isinstance(node, dict):
            if "$id" in node:
                mapping[node["$id"]] = ids()
            for v in node.values():
                number(v)
        elif isinstance(node, list):
            for v in node:
                number(v)

    def rewrite(node):
        if isinstance(node, dict):
            out = {}
            for k, v in node.items():
                if k == "$id":
                    out[k] = mapping[v]
                elif k == "$ref" and v in mapping:
                    out[k] = mapping[v]
                else:
                    out[k] = rewrite(v)
            return out
        if isinstance(node, list):
            return [rewrite(v) for v in node]
        return node

    number(content["objects"])
    return rewrite(content["objects"])


def main(argv):
    check = "--check" in argv
    tool = argv[argv.index("--scene-tool") + 1] if "--scene-tool" in argv else None
    changed = []
    la.write(PLAN, town_plan(), check, changed)
    if tool:
        wired = wire(tool, la.dumps(town_plan()) + "\n")
        if not TOWN.exists() or TOWN.read_text(encoding="utf-8") != wired:
            changed.append(str(TOWN.relative_to(la.ROOT)))
            if not check:
                TOWN.write_text(wired, encoding="utf-8")
    la.write(la.ASSETS / "scenes" / "City.json", la.city_scene(), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
