#!/usr/bin/env python3
"""Writes the street-sweeper vehicle and the sweeper levels.

    python3 tools/assetgen/sweeper_assets.py            # writes under assets/
    python3 tools/assetgen/sweeper_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/templates/SweeperCar.json          the sweeper: brush arms and plates, warning lights,
                                            water, dump body, the low "detection" collider, the
                                            guide arrow
  assets/templates/Level/Level<n>.json      for the level numbers of SWEEPER_LEVELS

The level numbers here replace parking levels of level_assets.py, which skips them.
"""
import copy
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import level_assets as la  # noqa: E402  (shared writers and the parking slot)
from level_assets import comp, obj, ref, template  # noqa: E402

# Level number -> kind. "sweep": dirt patches (the suffixes in `order`, listed by the arrow from
# 01 up), ending by the win panel or by a final parking slot; "work": one work position.
SWEEPER_LEVELS = {
    10: {"kind": "sweep", "order": ["01", "02", "03"], "end": "win"},
    14: {"kind": "sweep", "order": ["02", "01", "03"], "end": "slot"},
    18: {"kind": "work", "distance": 14, "workLength": 10},
}

YELLOW = [0.95, 0.75, 0.1, 1]
STEEL = [0.55, 0.57, 0.6, 1]
BRUSH = [0.2, 0.2, 0.22, 1]
DIRT = [0.35, 0.25, 0.15, 1]


def mesh(ids, name, kind, color, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), extra=(), children=()):
    return obj(ids, name, [comp(ids, "MeshRenderer", mesh=kind, material={"name": name, "color": color}), *extra],
               children, position=list(position), rotation=list(rotation), scale=list(scale))


def sweeper_vehicle(ids, position, yaw):
    """The reference vehicle with the sweeper's parts. Returns the tree and its Arrow component."""
    car, arrow = la.player_vehicle(ids, position, yaw)
    car["name"] = "SweeperCar"
    parts = {}

    def side(s, sign):
        plates = [mesh(ids, f"SweepPlate_{k}{s}", "Cylinder", BRUSH, (0, -0.25, 0.35 * (k * 2 - 3)), (0.5, 0.04, 0.5))
                  for k in (1, 2)]
        parts[f"sweepPlate_1{s}"], parts[f"sweepPlate_2{s}"] = plates[0]["$id"], plates[1]["$id"]
        # The plates hang under the arm but must not take its thin scale.
        shaft = obj(ids, f"Shaft_{s}", [], [mesh(ids, "ShaftMesh", "Box", STEEL, (0, 0, 0), (0.1, 0.3, 0.1)), *plates],
                    position=[0, 0, 0])
        parts[f"shaft_{s}"] = shaft["$id"]
        tele = obj(ids, f"TelescopicShaft_{s}", [], [mesh(ids, "TelescopeMesh", "Box", STEEL, (0, 0, 0), (0.6, 0.08, 0.08)),
                                                     shaft], position=[sign * 0.9, 0.35, 1.9])
        parts[f"telescopicShaft_{s}"] = tele["$id"]
        return tele

    arms = [side("L", -1), side("R", 1)]
    rear_plates = [mesh(ids, name, "Cylinder", BRUSH, (x, 0.05, -0.4), (0.45, 0.04, 0.45))
                   for name, x in (("Plate_l_003", -0.55), ("Plate_r_003", 0.55))]
    lights = [mesh(ids, f"WarningLight{s}", "Sphere", [0.5, 0.5, 0.5, 1], (x, 1.45, 0.6), (0.2, 0.2, 0.2))
              for s, x in (("L", -0.5), ("R", 0.5))]
    for l in lights:
        l["components"][0]["material"]["unlit"] = True
    water = mesh(ids, "Water", "Box", [0.4, 0.7, 1, 0.5], (0, 0.08, 2.2), (2.2, 0.05, 0.5))
    # Low enough to sweep the dirt patches on the road; a trigger, so it pushes nothing.
    detection = obj(ids, "Detection", [comp(ids, "BoxCollider", size=[2.4, 0.6, 1.0], center=[0, 0.2, 1.9],
                                            isTrigger=True)], tag="detection")
    cover = mesh(ids, "Cover", "Box", YELLOW, (0, 0.35, 0), (1.5, 0.05, 1.2))
    box_b = obj(ids, "Box_b", [], [mesh(ids, "DumpBodyMesh", "Box", YELLOW, (0, 0, 0), (1.5, 0.7, 1.2)), cover],
                position=[0, 1.1, -1.0])
    ram = mesh(ids, "HydraulicPressure", "Cylinder", STEEL, (0, 0.8, -0.3), (0.1, 0.3, 1), (90, 0, 0))
    exhaust = obj(ids, "Exhaust", [comp(ids, "ParticleSystem", emissionRate=0, startLifetime=1.5, startSpeed=0.8,
                                        startSize=0.15, endSize=0.5, startColor=[0.35, 0.35, 0.35, 0.7],
                                        endColor=[0.6, 0.6, 0.6, 0])], position=[0.7, 1.3, -1.5])
    yan = comp(ids, "Yan", yan=ref(exhaust["components"][0]["$id"]))
    car["children"].extend([*arms, *rear_plates, *lights, water, detection, box_b, ram, exhaust])

    wheel_meshes = [c["$id"] for c in car["children"] if c["name"].startswith("WheelMesh_")]
    sweep = comp(ids, "SweepCar", winObj=template("UI_Win"), wheels=[ref(i) for i in wheel_meshes],
                 plate_l_003=ref(rear_plates[0]["$id"]), plate_r_003=ref(rear_plates[1]["$id"]),
                 lights=[ref(l["components"][0]["$id"]) for l in lights], water=ref(water["$id"]),
                 outSpeed=1, downSpeed=1, rotateSpeed=0.2, **{k: ref(v) for k, v in parts.items()})
    dump = comp(ids, "OpenAndClose", coverMax_x=-60, box_bMin_x=-35, hydraulicPressureMax_x=60,
                hydraulicPressureMaxScale_z=1.8, animTime=1, box_b=ref(box_b["$id"]),
                hydraulicPressure=ref(ram["$id"]), cover=ref(cover["$id"]))
    car["components"].extend([sweep, dump, yan, comp(ids, "Test007_sweeper")])
    return car, arrow


def vehicle_template():
    ids = la.Ids()
    car, _ = sweeper_vehicle(ids, (0, 0.2, 0), 0)
    return {"objects": [car]}


def road(ids, length, x=0.0):
    return mesh(ids, "Road", "Box", [0.3, 0.31, 0.33, 1], (x, 0.004, length / 2 - 4), (5.5, 0.01, length + 10))


def dirt_patch(ids, suffix, position):
    """A patch tagged "dust" with its trigger child, tall enough to meet the sweeper's detection."""
    trigger = obj(ids, "Detect", [comp(ids, "BoxCollider", size=[1, 1, 1], isTrigger=True),
                                  comp(ids, "RubbishDetection")], scale=[1, 30, 1])
    return obj(ids, f"Dust{suffix}", [comp(ids, "MeshRenderer", mesh="Box", material={"name": "Dirt", "color": DIRT})],
               [trigger], tag="dust", position=list(position), scale=[2, 0.02, 2])


def road_marker(ids, name, z):
    return obj(ids, name, [comp(ids, "BoxCollider", size=[1, 1, 1], isTrigger=True),
                           comp(ids, "MeshRenderer", mesh="Box", material={"name": "Marker", "color": [1, 1, 1, 1],
                                                                           "unlit": True}),
                           comp(ids, "Land")], position=[2.2, 0.02, z], scale=[0.3, 0.4, 1.2])


def warning_post(ids, name, position):
    """A post with a blinking lamp, a frame-blinking reflector and the inert caution markers."""
    lamp = mesh(ids, "Lamp", "Sphere", [1, 0, 0, 1], (0, 0.7, 0), (0.25, 0.25, 0.25), extra=[comp(ids, "Shan")])
    reflector = mesh(ids, "Reflector", "Box", [1, 0.6, 0, 1], (0, 0.35, 0.13), (0.2, 0.1, 0.02),
                     extra=[comp(ids, "FlashControl"), comp(ids, "FlashControlScale")])
    post = obj(ids, name, [comp(ids, "Caution", light=ref(lamp["$id"]), dark=ref(reflector["$id"]))],
               [mesh(ids, "PostMesh", "Box", [0.9, 0.9, 0.9, 1], (0, 0.3, 0), (0.1, 0.6, 0.1)), lamp, reflector],
               position=list(position))
    return post


def start_text(ids):
    text = comp(ids, "TextMesh", text="", characterSize=0.4, color=[1, 0.9, 0.2, 1])
    return obj(ids, "StartText", [text, comp(ids, "Go")], position=[0, 2.5, 6])


def work_slot(ids, position, work_length):
    """A work position: the slot of the parking levels with the work slot's component."""
    slot, target_id = la.parking_slot(ids, position, 0)
    component = next(c for c in slot["components"] if c["$type"] == "TrueParkingSpace")
    slot["components"] = [comp(ids, "TrueParkingSpace02", cube1=component["cube1"], cube2=component["cube2"],
                               isShowCube=False, objs=component["objs"], workLength=work_length,
                               belongTargetIndex=1)]
    return slot, target_id


def sweep_level(n, layout):
    ids = la.Ids()
    car, arrow = sweeper_vehicle(ids, (0, 0.2, 0), 0)
    objects = [car, start_text(ids)]
    for k, suffix in enumerate(layout["order"]):
        objects.append(dirt_patch(ids, suffix, (0, 0.01, 10 * (k + 1))))
    end_z = 10 * len(layout["order"]) + 12
    if layout["end"] == "slot":
        slot, target_id = la.parking_slot(ids, (0, 0, end_z), 0)
        objects.append(slot)
        arrow["targets"] = [ref(target_id)]
    else:
        arrow["targets"] = []
    objects.append(road(ids, end_z + 8))
    objects.extend(road_marker(ids, f"Marker{k + 1:02d}", 5 + 10 * k) for k in range(len(layout["order"])))
    objects.append(warning_post(ids, "WarningPost", (-3.2, 0, 6)))
    objects.append(la.box(ids, "Barrier", (0, 0.6, end_z + 6), (8, 1.2, 0.6), [0.9, 0.3, 0.1, 1],
                          [comp(ids, "JingtaiBody")]))
    return {"objects": [obj(ids, f"Level{n}", [], objects)]}


def work_level(n, layout):
    ids = la.Ids()
    car, arrow = sweeper_vehicle(ids, (0, 0.2, 0), 0)
    distance, length = layout["distance"], layout["workLength"]
    slot, target_id = work_slot(ids, (0, 0, distance), length)
    arrow["targets"] = [ref(target_id)]
    strip_end = distance + length
    objects = [car, slot, start_text(ids), road(ids, strip_end + 10)]
    # The work position's side marker fades once the run has taken the controls there.
    objects.append(mesh(ids, "WorkMark", "Box", [1, 1, 1, 1], (2.2, 0.02, distance), (0.3, 0.02, 1.2),
                        extra=[comp(ids, "Ct", belongTargetIndex=1)]))
    objects.append(warning_post(ids, "WarningPost", (-3.2, 0, distance)))
    objects.append(la.box(ids, "Barrier", (0, 0.6, strip_end + 8), (8, 1.2, 0.6), [0.9, 0.3, 0.1, 1],
                          [comp(ids, "JingtaiBody")]))
    return {"objects": [obj(ids, f"Level{n}", [], objects)]}


def main(argv):
    check = "--check" in argv
    changed = []
    la.write(la.ASSETS / "templates" / "SweeperCar.json", vehicle_template(), check, changed)
    for n, layout in SWEEPER_LEVELS.items():
        content = sweep_level(n, layout) if layout["kind"] == "sweep" else work_level(n, layout)
        la.write(la.ASSETS / "templates" / "Level" / f"Level{n}.json", content, check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
