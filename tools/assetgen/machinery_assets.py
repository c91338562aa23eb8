#!/usr/bin/env python3
"""Writes the loader vehicle (crane jib and shovel) and its on-screen sliders and buttons.

    python3 tools/assetgen/machinery_assets.py            # writes under assets/
    python3 tools/assetgen/machinery_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/templates/LoaderCar.json     the loader: the reference vehicle with a jib (tag "cranejib")
                                      raised and lowered about its local x, a shovel (tag
                                      "shovels") tilted about its local z, their rams, shafts
                                      and hose, and a swinging beacon
  assets/templates/LoaderYard.json    the loader with its screen controls (the two sliders and
                                      the collect and tip buttons) in one tree, as a level holds
                                      them
  assets/sprites/machinery_art.*      the sliders' track and thumb and the jib and shovel signs

Levels that carry the loader take loader_vehicle() and loader_hud() from here, in one tree so
that the buttons reach the vehicle's commands; the controls exist only in those levels.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import level_assets as la  # noqa: E402  (shared writers, the reference vehicle, the button)
from level_assets import Picture, circle, comp, listener, obj, polygon, ref, rrect  # noqa: E402

YELLOW = [0.95, 0.75, 0.1, 1]
STEEL = [0.55, 0.57, 0.6, 1]
DARK_STEEL = [0.3, 0.31, 0.34, 1]
HOSE = [0.12, 0.12, 0.12, 1]

# The jib's and the shovel's limits and rates. The sliders count from 6.3 and 100 (their
# constants), so the maxima here are those numbers: slider 0 is the jib down and the shovel flat.
JIB = {"speed": 12, "maxRotation_x": 6.3, "minRotation_x": -30}
SHOVEL = {"speed": 20, "maxRotation_z": 100, "minRotation_z": 55}
JIB_PIVOT = (0, 1.0, 1.2)        # on the vehicle, above the front bumper
SHOVEL_PIVOT = (0, -0.82, 1.3)   # on the jib; at the jib's lowest the bucket floor clears the ground by ~4 cm
SHOVEL_YAW = 90                  # the shovel's local y: its own z lies along the vehicle's x
# The bucket's parts are laid out with their own x up and y forward, which the shovel shows at an
# angle of 90; this turn makes the floor level at the shovel's maximum with the jib at its lowest.
BUCKET_ROLL = 90 - SHOVEL["maxRotation_z"] - JIB["maxRotation_x"]

# Where the in-level screen's camera looks once the screen has lifted itself (UI_Game starts at
# y 100 and rises 200); the controls sit in that plane.
HUD_ORIGIN = (0, 300, 0)


def mesh(ids, name, kind, color, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), extra=(), children=(),
         **more):
    return obj(ids, name, [comp(ids, "MeshRenderer", mesh=kind, material={"name": name, "color": color}), *extra],
               children, position=list(position), rotation=list(rotation), scale=list(scale), **more)


def solid(ids, name, color, position, scale, rotation=(0, 0, 0)):
    """A box that is drawn and collides: a part of the vehicle's body once it is under it."""
    return mesh(ids, name, "Box", color, position, scale, rotation, extra=[comp(ids, "BoxCollider", size=[1, 1, 1])])


def bucket(ids):
    """The bucket in its own frame (x up, y forward, z across), pivoting at its floor's back edge.
    Returns the tree and the point the link rod aims at."""
    link = obj(ids, "LinkPoint", [], position=[0.5, 0, 0])
    parts = [
        solid(ids, "BucketFloor", YELLOW, (0.03, 0.45, 0), (0.06, 0.9, 2.0)),
        solid(ids, "BucketBack", YELLOW, (0.25, 0.03, 0), (0.5, 0.06, 2.0)),
        solid(ids, "BucketSideL", YELLOW, (0.2, 0.42, -0.97), (0.4, 0.84, 0.06)),
        solid(ids, "BucketSideR", YELLOW, (0.2, 0.42, 0.97), (0.4, 0.84, 0.06)),
        mesh(ids, "BucketLip", "Box", DARK_STEEL, (0.03, 0.92, 0), (0.07, 0.06, 2.0)),
        link,
    ]
    tree = obj(ids, "Bucket", [comp(ids, "ShovelsCollectR")], parts, rotation=[0, 0, BUCKET_ROLL])
    return tree, link["$id"]


def loader_vehicle(ids, position, yaw):
    """The reference vehicle with the loader's jib and shovel. Returns the tree, its Arrow
    component and the ids others refer to: "commands" (CollectOrOutRubbish, what the screen's
    buttons call), "jib" (CraneJib) and "shovel" (Shovels)."""
    car, arrow = la.player_vehicle(ids, position, yaw)
    car["name"] = "LoaderCar"

    # The shovel and its bucket, at the end of the jib.
    bucket_tree, link_id = bucket(ids)
    shovel = comp(ids, "Shovels", dir=-1, isActive=False, **SHOVEL)
    shovel_obj = obj(ids, "Shovels", [shovel], [bucket_tree], tag="shovels", position=list(SHOVEL_PIVOT),
                     rotation=[0, SHOVEL_YAW, SHOVEL["maxRotation_z"]])

    # The rocker on the jib turns with the shovel; the link rod runs from its tip to the bucket.
    rocker_tip = obj(ids, "RockerTip", [], position=[0, 0.3, 0])
    rocker = obj(ids, "Rocker", [],
                 [mesh(ids, "RockerMesh", "Box", DARK_STEEL, (0, 0.12, 0), (0.3, 0.4, 0.08)), rocker_tip],
                 position=[0, -0.42, 0.95])
    link_rod = obj(ids, "ConnectingShaft_1", [],
                   [mesh(ids, "LinkRodMesh", "Cylinder", STEEL, (0, 0, 0.3), (0.07, 0.3, 0.07), (90, 0, 0))],
                   position=[0, -0.2, 1.3])
    shovel.update(connectingShaft_2=ref(rocker["$id"]), connectingShaft_1_Pos=ref(rocker_tip["$id"]),
                  connectingShaft_1=ref(link_rod["$id"]), connectingShaft_1_lookat=ref(link_id))

    # The jib: two beams from its pivot to the shovel's, with the anchors of the rams and the hose.
    beam_len = (SHOVEL_PIVOT[1] ** 2 + SHOVEL_PIVOT[2] ** 2) ** 0.5
    import math
    beam_pitch = round(math.degrees(math.atan2(-SHOVEL_PIVOT[1], SHOVEL_PIVOT[2])), 3)
    beams = [solid(ids, f"JibBeam{s}", YELLOW, (x, SHOVEL_PIVOT[1] / 2, SHOVEL_PIVOT[2] / 2),
                   (0.1, 0.14, round(beam_len, 4)), (beam_pitch, 0, 0)) for s, x in (("L", -0.9), ("R", 0.9))]
    cross = mesh(ids, "JibCrossBar", "Cylinder", DARK_STEEL, (0, SHOVEL_PIVOT[1] * 0.55, SHOVEL_PIVOT[2] * 0.55),
                 (0.1, 0.9, 0.1), (0, 0, 90))
    ram_point = obj(ids, "JibRamPoint", [], position=[0, -0.55, 0.9])
    bucket_ram_base = obj(ids, "BucketRamBase", [], position=[0, 0.1, 0.15])
    hose_anchor = obj(ids, "HoseAnchor", [], position=[0.35, -0.3, 0.5])
    jib = comp(ids, "CraneJib", dir=-1, isActive=False, **JIB)
    jib_obj = obj(ids, "CraneJib", [jib],
                  [*beams, cross, ram_point, bucket_ram_base, hose_anchor, rocker, link_rod, shovel_obj],
                  tag="cranejib", position=list(JIB_PIVOT), rotation=[0, 0, 0])

    # The jib's ram: the cylinder on the body and the rod on the jib aim at each other.
    ram_base = obj(ids, "RamBase", [], position=[0, 0.6, 1.62])
    cylinder = obj(ids, "HydraulicArm_1", [],
                   [mesh(ids, "RamCylinderMesh", "Cylinder", DARK_STEEL, (0, 0, 0.22), (0.14, 0.22, 0.14), (90, 0, 0))],
                   position=[0, 0.6, 1.62])
    rod = obj(ids, "TelescopicShaft_1", [],
              [mesh(ids, "RamRodMesh", "Cylinder", STEEL, (0, 0, 0.22), (0.08, 0.22, 0.08), (90, 0, 0))],
              position=[0, 0.45, 2.1])
    cylinder["components"].append(comp(ids, "HydraulicArm_1", hydraulicArm_1Pos=ref(ram_base["$id"])))
    rod["components"].append(comp(ids, "TelescopicShaft_1", hydraulicArm_1=ref(cylinder["$id"]),
                                  telescopicShaft_1Pos=ref(ram_point["$id"])))

    # The shovel's ram, from the jib's root to the rocker, a cylinder turned onto its aim.
    bucket_ram = mesh(ids, "TelescopicShaft_2", "Cylinder", STEEL, (0, 1.1, 1.35), (0.08, 0.3, 0.08))
    bucket_ram["components"].append(comp(ids, "TelescopicShaft_2", postion=ref(bucket_ram_base["$id"]),
                                         lookatTarget=ref(rocker["$id"]), offset=[90, 0, 0]))
    # A guard over the jib's root that turns with it, and a pin kept on the link point.
    guard = obj(ids, "JibGuard", [], [mesh(ids, "GuardMesh", "Box", DARK_STEEL, (0, 0.02, 0.1), (1.9, 0.08, 0.3))],
                position=list(JIB_PIVOT))
    guard["components"].append(comp(ids, "HydraulicArm_2", craneJib=ref(jib_obj["$id"])))
    pin = mesh(ids, "LinkPin", "Cylinder", DARK_STEEL, (0, 0.5, 2.3), (0.1, 1.05, 0.1), (0, 0, 90))
    pins = obj(ids, "LinkPins", [comp(ids, "ConnectingShaft_2", aa=ref(pin["$id"]), bb=ref(link_id))])

    # The hose from the body to the jib stretches as the jib moves.
    hose_end = obj(ids, "HoseEnd", [], position=[0.35, 0.7, 1.7])
    hose = obj(ids, "Hose", [], [mesh(ids, "HoseMesh", "Cylinder", HOSE, (0, 0, 0.408), (0.05, 0.408, 0.05),
                                      (90, 0, 0))], position=[0.35, 0.86, 0.9])
    hose["components"].append(comp(ids, "Pipeline01", petroleumPipeline=ref(hose_end["$id"]),
                                   petroleumPipelinePos=ref(hose_anchor["$id"])))

    beacon = obj(ids, "Beacon", [comp(ids, "AutoLan")],
                 [mesh(ids, "BeaconLamp", "Box", [1, 0.55, 0.05, 1], (0, 0, 0.08), (0.12, 0.1, 0.16))],
                 position=[0, 1.42, 0.3])

    car["children"].extend([jib_obj, ram_base, cylinder, rod, bucket_ram, guard, pin, pins, hose, hose_end, beacon])
    commands = comp(ids, "CollectOrOutRubbish", craneJib=ref(jib["$id"]), shovels=ref(shovel["$id"]))
    car["components"].append(commands)
    return car, arrow, {"commands": commands["$id"], "jib": jib["$id"], "shovel": shovel["$id"]}


# ---- the screen controls -----------------------------------------------------------------------
SLIDER_LENGTH = 3.4  # world units of the sprite kit between value 0 and 1


def machinery_pictures():
    track = [(rrect(0, 0, 28, 256, 14), (0.85, 0.88, 0.95, 1)), (rrect(4, 4, 24, 252, 10), (0.1, 0.12, 0.18, 1)),
             (rrect(11, 10, 17, 246, 3), (0.35, 0.38, 0.45, 1))]
    thumb = [(circle(32, 32, 31), (0.72, 0.74, 0.78, 1)), (circle(32, 32, 28), (1, 1, 1, 1)),
             (rrect(14, 29, 50, 35, 2), (0.72, 0.74, 0.78, 1))]
    sign = [(rrect(0, 0, 64, 64, 12), (1, 1, 1, 1)), (rrect(4, 4, 60, 60, 9), (0.92, 0.5, 0.1, 1))]
    # A boom from a low pivot up to the right, with a hook hanging off its end.
    jib = sign + [(polygon([(10, 14), (16, 10), (50, 46), (44, 50)]), (1, 0.92, 0.5, 1)),
                  (circle(13, 12, 5), (0.3, 0.2, 0.1, 1)), (rrect(46, 26, 49, 48, 1), (1, 1, 1, 1)),
                  (rrect(42, 22, 53, 27, 2), (1, 1, 1, 1))]
    # A bucket seen from the side, open to the right: a rounded back, a floor out to its teeth,
    # and the arm that holds it.
    shovel = sign + [(polygon([(30, 48), (36, 52), (56, 44), (52, 38)]), (0.3, 0.2, 0.1, 1)),
                     (polygon([(14, 50), (24, 50), (24, 26), (30, 22), (52, 22), (56, 14), (20, 12), (12, 20)]),
                      (1, 0.92, 0.5, 1)),
                     (polygon([(44, 12), (48, 8), (50, 12)]), (1, 1, 1, 1)),
                     (polygon([(50, 12), (54, 8), (56, 14)]), (1, 1, 1, 1))]
    return [Picture("sliderTrack", 28, 256, track), Picture("sliderThumb", 64, 64, thumb),
            Picture("signJib", 64, 64, jib), Picture("signShovel", 64, 64, shovel)]


MACHINERY_PICTURES = machinery_pictures()


def slider(ids, name, control, sign, x):
    """A vertical sprite-kit slider (value 0 at the bottom) with its control component; the
    thumb and the track hold off the camera orbit while a finger is on them."""
    def hold_item(part, sprite, size, position, scale):
        return obj(ids, part, [comp(ids, "SpriteRenderer", sprite=sprite, color=[1, 1, 1, 1]),
                               comp(ids, "UICollider", size=[size[0] / scale[0], size[1] / scale[1], 0.2]),
                               comp(ids, "UIItem", clickSound=""), comp(ids, "UIItemTool01")],
                   position=list(position), scale=scale, layer=la.UI_LAYER)

    track_scale = la.scale_for(MACHINERY_PICTURES, "sliderTrack", 0.36, SLIDER_LENGTH + 0.36)
    thumb_scale = la.scale_for(MACHINERY_PICTURES, "sliderThumb", 0.9, 0.9)
    track = hold_item("Track", "sliderTrack", (0.9, SLIDER_LENGTH + 0.6), (0, 0, 0), track_scale)
    thumb = hold_item("Thumb", "sliderThumb", (0.9, 0.9), (0, -SLIDER_LENGTH / 2, -0.1), thumb_scale)
    icon = obj(ids, "Sign", [comp(ids, "SpriteRenderer", sprite=sign, color=[1, 1, 1, 1])],
               position=[0, SLIDER_LENGTH / 2 + 0.75, 0], scale=la.scale_for(MACHINERY_PICTURES, sign, 0.8, 0.8),
               layer=la.UI_LAYER)
    item_of = lambda o: next(c["$id"] for c in o["components"] if c["$type"] == "UIItem")  # noqa: E731
    widget = comp(ids, "SpriteSlider", thumb=ref(item_of(thumb)), bar=ref(item_of(track)), axis="Vertical",
                  length=SLIDER_LENGTH, value=0)
    return obj(ids, name, [widget, comp(ids, control)], [track, thumb, icon], position=[x, -0.4, 0],
               layer=la.UI_LAYER)


def loader_hud(ids, commands_id):
    """The loader's controls: the jib and shovel sliders over the steering buttons on the left,
    the collect and tip buttons above the gears on the right. Every control lies inside the
    narrowest screen (4:3) and clear of the in-level screen's own buttons."""
    collect, _ = la.button(ids, "CollectButton", "Collect", (5.4, 0.1, 0), size=(2.2, 1.0), plate=la.GREEN,
                           events={"onClick": listener(commands_id, "CollectRubish")})
    out, _ = la.button(ids, "OutButton", "Tip", (5.4, 1.4, 0), size=(2.2, 1.0), plate=la.ORANGE,
                       events={"onClick": listener(commands_id, "OutRubish")})
    controls = [slider(ids, "CraneJibSlider", "CraneJibControlSlider", "signJib", -5.8),
                slider(ids, "ShovelsSlider", "ShovelsControlSlider", "signShovel", -4.5), collect, out]
    return obj(ids, "LoaderControls", [], controls, position=list(HUD_ORIGIN), layer=la.UI_LAYER)


def vehicle_template():
    ids = la.Ids()
    car, _, _ = loader_vehicle(ids, (0, 0.2, 0), 0)
    return {"objects": [car]}


def yard_template():
    ids = la.Ids()
    car, arrow, parts = loader_vehicle(ids, (0, 0.2, 0), 0)
    arrow["targets"] = []
    return {"objects": [obj(ids, "LoaderYard", [], [car, loader_hud(ids, parts["commands"])])]}


def main(argv):
    check = "--check" in argv
    changed = []
    la.write_atlas("machinery_art", MACHINERY_PICTURES, check, changed)
    la.write(la.ASSETS / "templates" / "LoaderCar.json", vehicle_template(), check, changed)
    la.write(la.ASSETS / "templates" / "LoaderYard.json", yard_template(), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
