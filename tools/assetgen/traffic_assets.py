#!/usr/bin/env python3
"""Writes the traffic templates, their shared materials and the small traffic test network.

    python3 tools/assetgen/traffic_assets.py            # writes the files below
    python3 tools/assetgen/traffic_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/materials/TrafficCar*.json                  shared car materials, each with "_Alpha" = 1
  assets/templates/Traffic/CarMakerPoint.json        the spawn marker: a small trigger box
  assets/templates/Traffic/NpcCar_*.json             three traffic cars
  assets/templates/Traffic/ParkingNpcCar.json        a parking car with its one road and trigger
  assets/templates/Traffic/SceneRules.md             the rules scenes with traffic keep
  tests/game/play/traffic/data/TrafficNetwork.json   four one-way roads, two intersections, one
                                                     light, one barrier pole, a camera rig on a loop
                                                     and a fixed camera on the light
  tests/game/play/traffic/data/SceneRules.md         the same rules, beside the network
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import level_assets as la  # noqa: E402  (shared writers)
from level_assets import Ids, comp, obj, ref, template  # noqa: E402

TEST_DATA = la.ROOT / "tests" / "game" / "play" / "traffic" / "data"
RAY_LAYERS = ["Default", "NPC", "PlayerCar"]
# Triggers that must never stop a car sit on this layer, which no car ray sees.
QUIET = "Ignore Raycast"

MATERIALS = {
    "TrafficCarRed": [0.78, 0.16, 0.14, 1],
    "TrafficCarBlue": [0.18, 0.36, 0.78, 1],
    "TrafficCarWhite": [0.9, 0.9, 0.86, 1],
    "TrafficCarGlass": [0.3, 0.42, 0.5, 1],
    "TrafficCarTyre": [0.12, 0.12, 0.12, 1],
}

SCENE_RULES = """# Traffic scene rules

- Drivable roads stay below height 2: a car at height 2 or more fades out and is removed once it
  is back down, and after 5 s up there it stops for good.
- Spawn markers are only placed where the road is below height 0.5.
- The spawn markers, the cars' surroundings triggers, the parking triggers and the camera rig's
  collider ("CameraCtrl") sit on the layer "Ignore Raycast", which is not on the cars' ray layers
  (`raycastLayers`: Default, NPC, PlayerCar); otherwise a car would brake for its own trigger or
  for any marker ahead.
- Road surfaces are on the layer "Ground" (touching them never pauses a car) and are named
  "Street_Straight" or "Rectangle001"; road-start triggers are named
  "Street_Straight_EnterTrigger". Rays ignore all three names, and a ray's first hit on one
  hides whatever lies behind it.
- A traffic light's trigger is named "TrafficLightTrigger", is a child of the object carrying the
  TrafficLightControl, and faces the way the cars it stops drive (within 45 degrees).
- Every road end a car can reach has its control point linked to an intersection
  (TrafficControlPoint.trafficCube); the road-end markers (RoadData) are children of that
  intersection and listed in its side lists. Up is +z on the map, Right is +x.
- The scene holds exactly one TrafficTest.
"""


def material_file(name, color):
    return {"name": name, "color": color, "floats": [{"name": "_Alpha", "value": 1}]}


def shape(ids, name, kind, mat, position, scale, rotation=(0, 0, 0)):
    return obj(ids, name, [comp(ids, "MeshRenderer", mesh=kind, sharedMaterial=mat)],
               position=list(position), rotation=list(rotation), scale=list(scale))


def car_tree(ids, name, paint, length=4.0, width=1.8, height=1.3, parking=False, road=None):
    """A traffic car: body box and rigid body on the root (layer NPC), a larger surroundings
    trigger, the ray start ahead of the bumper, and painted, glass and tyre renderers."""
    half = length / 2
    ray = obj(ids, "RayOrigin", [], position=[0, 0.6, half + 0.3])
    surroundings = obj(ids, "Surroundings", [comp(ids, "BoxCollider", isTrigger=True, size=[width + 2.2, 3, length + 6],
                                                  center=[0, 1.5, 1.5])], layer=QUIET)
    parts = [
        shape(ids, "Body", "Box", paint, (0, height * 0.42, 0), (width, height * 0.55, length)),
        shape(ids, "Cabin", "Box", "TrafficCarGlass", (0, height * 0.86, -length * 0.08),
              (width * 0.88, height * 0.38, length * 0.5)),
    ]
    for wx in (-1, 1):
        for wz in (-1, 1):
            parts.append(shape(ids, f"Wheel{'L' if wx < 0 else 'R'}{'F' if wz > 0 else 'B'}", "Cylinder",
                               "TrafficCarTyre", (wx * (width / 2 - 0.05), 0.34, wz * (half - 0.7)),
                               (0.68, 0.12, 0.68), (0, 0, 90)))
    ai_fields = dict(raycastLayers=RAY_LAYERS, rayOrignPosition=ref(ray["$id"]))
    if road is not None:
        ai_fields["trafficWay"] = ref(road)
    ai = comp(ids, "NpcCarAI", **ai_fields)
    root = obj(ids, name, [ai, comp(ids, "Rigidbody", mass=1200, angularDrag=0.5),
                           comp(ids, "BoxCollider", size=[width, height, length], center=[0, height / 2, 0])],
               [ray, surroundings, *parts], layer="NPC")
    return root, ai


def car_template(name, paint, **size):
    ids = Ids()
    root, _ = car_tree(ids, name, paint, **size)
    return {"objects": [root]}


def marker_template():
    ids = Ids()
    return {"objects": [obj(ids, "CarMakerPoint", [comp(ids, "BoxCollider", isTrigger=True, size=[1.5, 1.5, 1.5],
                                                        center=[0, 0.75, 0]),
                                                   comp(ids, "CarMakerPoint")], layer=QUIET)]}


def road(ids, name, points, links=None):
    """A road spline under the manager; `links` maps a point index to an intersection comp id."""
    links = links or {}
    children = []
    for i, p in enumerate(points):
        fields = {"trafficCube": ref(links[i])} if i in links else {}
        children.append(obj(ids, f"Point{i}", [comp(ids, "TrafficControlPoint", **fields)], position=list(p)))
    spline = comp(ids, "Spline")
    return obj(ids, name, [spline], children), spline["$id"]


def parking_template():
    ids = Ids()
    road_obj, road_id = road(ids, "ParkingRoad", [(0, 0, 0), (0, 0, 14), (10, 0, 26)])
    car, ai = car_tree(ids, "ParkingCar", "TrafficCarWhite", parking=True, road=road_id)
    car["position"] = [0, 0, -3]
    trigger = obj(ids, "NpcCarParkingTrigger", [comp(ids, "BoxCollider", isTrigger=True, size=[6, 3, 6]),
                                                comp(ids, "NpcCarParkingTrigger", npcCar=ref(ai["$id"]))],
                  position=[-5, 1.5, 4], layer=QUIET)
    return {"objects": [obj(ids, "ParkingNpcCar", [], [road_obj, car, trigger])]}


def ground(ids):
    grass = obj(ids, "Grass", [comp(ids, "MeshRenderer", mesh="Box",
                                    material={"name": "Grass", "color": [0.36, 0.6, 0.3, 1]})], scale=[400, 1, 400])
    return obj(ids, "Ground", [comp(ids, "BoxCollider", size=[400, 1, 400])], [grass],
               tag="Ground", layer="Ground", position=[50, -0.5, 0])


def scaled_surface(ids, name, center, size):
    # The collider keeps its size; the look is a scaled child.
    look = obj(ids, "Look", [comp(ids, "MeshRenderer", mesh="Box",
                                  material={"name": "Asphalt", "color": [0.25, 0.25, 0.27, 1]})],
               scale=[size[0], 0.1, size[1]])
    return obj(ids, name, [comp(ids, "BoxCollider", size=[size[0], 0.1, size[1]])], [look],
               position=[center[0], -0.045, center[1]], layer="Ground", tag="Ground")


def enter_trigger(ids, at, yaw):
    return obj(ids, "Street_Straight_EnterTrigger", [comp(ids, "BoxCollider", isTrigger=True, size=[6, 2, 0.5])],
               position=[at[0], 1, at[1]], rotation=[0, yaw, 0])


def lamp(ids, name, color, y):
    return obj(ids, name, [comp(ids, "MeshRenderer", mesh="Sphere", material={"name": name, "color": color,
                                                                              "unlit": True})],
               position=[0, y, 0], scale=[0.6, 0.6, 0.6])


def traffic_light(ids, position, trigger_at, trigger_yaw):
    red = lamp(ids, "LampRed", [1, 0.1, 0.1, 1], 4.2)
    green = lamp(ids, "LampGreen", [0.1, 0.95, 0.2, 1], 3.0)
    amber = lamp(ids, "LampAmber", [1, 0.75, 0.1, 1], 3.6)
    post = obj(ids, "Post", [comp(ids, "MeshRenderer", mesh="Box", material={"name": "Post",
                                                                           "color": [0.2, 0.2, 0.2, 1]})],
               position=[0, 2, 0], scale=[0.3, 4, 0.3])
    local = [trigger_at[0] - position[0], 1.5, trigger_at[1] - position[2]]
    trig = obj(ids, "TrafficLightTrigger", [comp(ids, "BoxCollider", isTrigger=True, size=[6, 3, 1])],
               position=local, rotation=[0, trigger_yaw, 0])
    # Lamp 1 (green) starts, then lamp 2 (amber), then lamp 0 (red).
    control = comp(ids, "TrafficLightControl", lights=[ref(red["$id"]), ref(green["$id"]), ref(amber["$id"])],
                   lightTimes=[4, 3, 1], initTimeOffset=0)
    return obj(ids, "TrafficLight", [control], [post, red, green, amber, trig], position=list(position))


def barrier_pole(ids, position):
    arm = obj(ids, "ArmLook", [comp(ids, "MeshRenderer", mesh="Box", material={"name": "Arm",
                                                                             "color": [0.95, 0.2, 0.2, 1]})],
              position=[3, 0, 0], scale=[6, 0.2, 0.2])
    # The hinge turns about its own up axis, which the base lays along the road.
    hinge = obj(ids, "Arm", [comp(ids, "StopPole")], [arm])
    base = obj(ids, "Hinge", [], [hinge], position=[0, 1.1, 0], rotation=[-90, 0, 0])
    post = obj(ids, "Post", [comp(ids, "MeshRenderer", mesh="Box", material={"name": "Post",
                                                                           "color": [0.85, 0.85, 0.85, 1]})],
               position=[0, 0.6, 0], scale=[0.4, 1.2, 0.4])
    return obj(ids, "BarrierPole", [], [post, base], position=list(position))


def network_scene():
    """Intersections A (x = 0) and B (x = 100). Road01 runs east A->B, Road02 west B->A, Road03
    from B north around to A, Road04 from A south around to B. Up is +z."""
    ids = Ids()
    cross_a = comp(ids, "TrafficCube")
    cross_b = comp(ids, "TrafficCube")
    r1, r1_id = road(ids, "Road01", [(6, 0, -3), (94, 0, -3)], {1: cross_b["$id"]})
    r2, r2_id = road(ids, "Road02", [(94, 0, 3), (6, 0, 3)], {1: cross_a["$id"]})
    r3, r3_id = road(ids, "Road03", [(103, 0, 6), (103, 0, 60), (-3, 0, 60), (-3, 0, 6)], {3: cross_a["$id"]})
    r4, r4_id = road(ids, "Road04", [(-3, 0, -6), (-3, 0, -60), (103, 0, -60), (103, 0, -6)], {3: cross_b["$id"]})

    def end(name, road_id, kind, at):
        c = comp(ids, "RoadData", road=ref(road_id), roadType=kind)
        return obj(ids, name, [c], position=list(at)), c["$id"]

    a_ends = {"right": [end("Road01_out", r1_id, "OUT", (6, 0, -3)), end("Road02_in", r2_id, "IN", (6, 0, 3))],
              "up": [end("Road03_in", r3_id, "IN", (-3, 0, 6))],
              "down": [end("Road04_out", r4_id, "OUT", (-3, 0, -6))]}
    b_ends = {"left": [end("Road01_in", r1_id, "IN", (94, 0, -3)), end("Road02_out", r2_id, "OUT", (94, 0, 3))],
              "up": [end("Road03_out", r3_id, "OUT", (103, 0, 6))],
              "down": [end("Road04_in", r4_id, "IN", (103, 0, -6))]}

    def cross(name, c, ends, at):
        for side, entries in ends.items():
            c[side] = [ref(i) for _, i in entries]
        # Road-end markers keep world positions; the intersection sits at its centre.
        kids = []
        for entries in ends.values():
            for o, _ in entries:
                o["position"] = [o["position"][0] - at[0], o["position"][1], o["position"][2] - at[2]]
                kids.append(o)
        return obj(ids, name, [c], kids, position=list(at))

    a = cross("CrossA", cross_a, a_ends, (0, 0, 0))
    b = cross("CrossB", cross_b, b_ends, (100, 0, 0))
    manager = comp(ids, "TrafficTest", makeCarPoint=template("Traffic/CarMakerPoint"),
                   roads=[ref(r1_id), ref(r2_id), ref(r3_id), ref(r4_id)],
                   trafficCubes=[ref(cross_a["$id"]), ref(cross_b["$id"])],
                   car=[template("Traffic/NpcCar_Red"), template("Traffic/NpcCar_Blue"),
                        template("Traffic/NpcCar_Van")],
                   maxCars=4, chance=0.6)
    traffic = obj(ids, "Traffic", [manager], [r1, r2, r3, r4, a, b])

    surfaces = [scaled_surface(ids, "Street_Straight", (50, 0), (112, 12)),
                scaled_surface(ids, "Street_Straight", (50, 60), (112, 8)),
                scaled_surface(ids, "Street_Straight", (50, -60), (112, 8)),
                scaled_surface(ids, "Rectangle001", (-3, 33), (8, 60)),
                scaled_surface(ids, "Rectangle001", (103, 33), (8, 60)),
                scaled_surface(ids, "Rectangle001", (-3, -33), (8, 60)),
                scaled_surface(ids, "Rectangle001", (103, -33), (8, 60))]
    enters = [enter_trigger(ids, (8, -3), 90), enter_trigger(ids, (92, 3), -90),
              enter_trigger(ids, (103, 8), 0), enter_trigger(ids, (-3, -8), 180)]
    # Road03 comes down to A heading -z; its light stands on the way in.
    light = traffic_light(ids, (-7.5, 0, 16), (-3, 16), 180)
    pole = barrier_pole(ids, (108, 0, -20))

    path_points = [(-3, 0, -60), (103, 0, -60), (103, 0, 60), (-3, 0, 60), (-3, 0, -60)]
    path = obj(ids, "CameraPath", [comp(ids, "Spline")],
               [obj(ids, f"Point{i}", [comp(ids, "SplineControlPoint")], position=list(p))
                for i, p in enumerate(path_points)])
    path_id = path["components"][0]["$id"]
    length = sum(((b[0] - a[0]) ** 2 + (b[2] - a[2]) ** 2) ** 0.5 for a, b in zip(path_points, path_points[1:]))
    camera = obj(ids, "AnchorPoint", [comp(ids, "Camera", fieldOfView=60, nearClipPlane=0.3, farClipPlane=500,
                                           depth=0)], position=[0, 9, -14], rotation=[25, 0, 0])
    chase = obj(ids, "ChaseCamera", [comp(ids, "SplineFollower", spline=ref(path_id), speed=round(12 / length, 6),
                                          clamping="Loop")], [camera])
    rig = obj(ids, "CameraCtrl", [comp(ids, "BoxCollider", isTrigger=True, size=[70, 10, 70], center=[0, 5, 0]),
                                  comp(ids, "Rigidbody", isKinematic=True, useGravity=False),
                                  comp(ids, "CameraRigCollider", target=ref(chase["$id"]))], layer=QUIET)
    # A fixed view of the light from beside Road03, drawn over the chase camera (pictures).
    side_view = obj(ids, "LightCamera", [comp(ids, "Camera", fieldOfView=60, nearClipPlane=0.3, farClipPlane=500,
                                              depth=1)], position=[22, 10, 27], rotation=[20, 270, 0])
    sun = obj(ids, "Sun", [comp(ids, "Light", type="Directional", color=[1, 0.97, 0.9, 1], intensity=1)],
              rotation=[50, -30, 0])
    return {"objects": [ground(ids), *surfaces, *enters, traffic, light, pole, path, chase, rig, side_view, sun]}


def main(argv):
    check = "--check" in argv
    changed = []
    for name, color in MATERIALS.items():
        la.write(la.ASSETS / "materials" / f"{name}.json", material_file(name, color), check, changed)
    t = la.ASSETS / "templates" / "Traffic"
    la.write(t / "CarMakerPoint.json", marker_template(), check, changed)
    la.write(t / "NpcCar_Red.json", car_template("NpcCar_Red", "TrafficCarRed"), check, changed)
    la.write(t / "NpcCar_Blue.json", car_template("NpcCar_Blue", "TrafficCarBlue"), check, changed)
    la.write(t / "NpcCar_Van.json", car_template("NpcCar_Van", "TrafficCarWhite", length=5.2, width=2.0, height=1.9),
             check, changed)
    la.write(t / "ParkingNpcCar.json", parking_template(), check, changed)
    la.write(TEST_DATA / "TrafficNetwork.json", network_scene(), check, changed)
    for folder in (t, TEST_DATA):
        path = folder / "SceneRules.md"
        if not path.exists() or path.read_text(encoding="utf-8") != SCENE_RULES:
            changed.append(str(path.relative_to(la.ROOT)))
            if not check:
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(SCENE_RULES, encoding="utf-8")
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
