#!/usr/bin/env python3
"""Writes the level scene of the older screen set, its level layouts and the templates they name.

    python3 tools/assetgen/older_level_assets.py            # writes the files
    python3 tools/assetgen/older_level_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/streaming/Level1.txt .. Level20.txt  the level layouts: objects by template name with
                                    position, rotation and scale, every number written as text;
                                    "Main" carries the countdown ("Time") and the grade
                                    thresholds ("j", "y", "t")
  assets/scenes/LoadLevelScene.json the level scene: the layout loader and the sun
  assets/templates/Prefab/Main.json the level driver with its controls, cameras, music, steering
                                    wheel and the pause and game-over menus
  assets/templates/Prefab/WinMenu.json  the win menu: three stars and four buttons
  assets/templates/Prefab/Car.json, StopStage.json, Ground.json, Cone.json, Wall.json
                                    the vehicle, the parking stage and the level's ground and
                                    obstacles

Every level is winnable by driving straight ahead: the vehicle starts at the layout's origin
heading +z and the parking stage lies ahead of it, lined up with it (from level 5 on a little to
the side); cones line the approach from level 5 on, walls flank the stage from level 12 on and a
wall stands past it.
The level's controls are a sprite-kit screen seen by an orthographic camera 12.8 x 7.2 units wide
at the world origin, tagged "UIManager" (the win menu is put under it); the 3D cameras leave the
UI layer out.
"""
import json
import sys

from level_assets import (ASSETS, DARK, GREEN, LEVEL_PICTURES, ORANGE, RED, SLATE, Ids, button, comp, obj, ref,
                          scale_for, template, write)
import level_assets
from older_assets import OLDER_PICTURES

UI = "UI"
UI_LAYER_BIT = 1 << 5
LEVELS = 20
RELEASED = [1, 1, 1, 0.6]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.82, 0.1, 1]
VIEW_HALF_HEIGHT = 3.6

# Level tuning: the countdown and the seconds left needed for three, two and one stars.
def level_times(n):
    time = 60 - n
    return time, time - 15, time - 25, time - 35


def level_distance(n):
    """Metres from the vehicle's start to the stage centre."""
    return 12 + 2 * ((n - 1) % 5)


# ---- layout files ------------------------------------------------------------------------------
def number(v):
    v = round(float(v), 4)
    if v == int(v):
        return str(int(v))
    return repr(v)


def triple(v):
    return [{"x": number(v[0]), "y": number(v[1]), "z": number(v[2])}]


def placed(name, position, rotation=(0, 0, 0), scale=(1, 1, 1), **more):
    entry = {"name": name, "position": triple(position), "rotation": triple(rotation), "scale": triple(scale)}
    entry.update(more)
    return entry


def stage_offset(n):
    """Metres the stage lies to the side of the vehicle's line; within what both boxes still
    catch of a body driven straight ahead."""
    return (0, 0.3, -0.3, 0.5, -0.5)[((n - 1) // 4) % 5]


def layout(n):
    d = level_distance(n)
    x = stage_offset(n)
    objects = [placed("Ground", (0, -0.5, 0))]
    objects.append(placed("StopStage", (x, 0, d)))
    objects.append(placed("Wall", (x, 0.6, d + 5), scale=(8, 1.2, 0.5)))
    if n >= 5:
        for z in range(4, d - 3, 3):
            for side in (-1, 1):
                objects.append(placed("Cone", (side * 2.6, 0.35, z), scale=(0.45, 0.7, 0.45)))
    if n >= 12:  # walls either side of the stage
        for side in (-1, 1):
            objects.append(placed("Wall", (x + side * 2.4, 0.6, d), scale=(0.5, 1.2, 5)))
    objects.append(placed("Car", (0, 0.2, 0)))
    time, gold, silver, copper = level_times(n)
    objects.append(placed("Main", (0, 0, 0), Time=str(time), j=str(gold), y=str(silver), t=str(copper)))
    return {"GameObjects": [{"scenes": [{"name": "LoadLevelScene", "gameObject": objects}]}]}


def write_text(path, content, check, changed):
    """A layout file: compact JSON text."""
    text = json.dumps(content, ensure_ascii=False, separators=(",", ":")) + "\n"
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    changed.append(str(path.relative_to(level_assets.ROOT)))
    if not check:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


# ---- sprite-kit pieces -------------------------------------------------------------------------
def sprite(ids, name, sprite_name, position, scale=(1, 1, 1), color=None, extra=(), children=(), **more):
    return obj(ids, name, [comp(ids, "SpriteRenderer", sprite=sprite_name, color=color or WHITE), *extra],
               list(children), position=list(position), scale=list(scale), layer=UI, **more)


def text(ids, name, value, position, size=0.4, color=None):
    return obj(ids, name, [comp(ids, "TextMesh", text=value, characterSize=size, color=color or WHITE)],
               position=list(position), layer=UI)


def art(name, w, h):
    for pictures in (LEVEL_PICTURES, OLDER_PICTURES):
        if any(p.name == name for p in pictures):
            return scale_for(pictures, name, w, h)
    raise KeyError(name)


def item_of(o):
    return next(c["$id"] for c in o["components"] if c["$type"] == "UIItem")


def menu_button(ids, name, caption, position, plate, size=(2.6, 0.75)):
    b, _ = button(ids, name, caption, position, size=size, plate=plate, text_size=0.38)
    return b


def blocker(ids):
    """Swallows taps on the controls behind a shown menu."""
    return comp(ids, "UICollider", center=[0, 0, 0.3], size=[17, 8, 0.1])


def toggle(ids, name, position, on_caption, off_caption, on_plate, off_plate, size=(1.3, 0.9), faces=None):
    """A toggle of the sprite kit: one item, an on look and an off look. With faces, each look is
    a picture of its own (which the level driver tints); else a coloured plate."""
    def state(state_name, caption, plate, face):
        if face:
            return obj(ids, state_name, [comp(ids, "SpriteRenderer", sprite=face, color=WHITE)],
                       [text(ids, "Label", caption, (0, 0, -0.05), size=0.5)], layer=UI)
        return obj(ids, state_name, [],
                   [obj(ids, "Plate", [comp(ids, "SpriteRenderer", sprite="buttonFace", color=list(plate))],
                        position=[0, 0, -0.01], scale=[size[0], size[1], 1], layer=UI),
                    text(ids, "Label", caption, (0, 0, -0.05), size=0.36)],
                   layer=UI)
    on = state("On", on_caption, on_plate, faces and faces[0])
    off = state("Off", off_caption, off_plate, faces and faces[1])
    item = comp(ids, "UIItem")
    t = comp(ids, "ToggleButton", uiItem=ref(item["$id"]), onStateObject=ref(on["$id"]),
             offStateObject=ref(off["$id"]), isOn=True)
    o = obj(ids, name, [comp(ids, "UICollider", size=[size[0], size[1], 0.2]), item, t], [on, off],
            position=list(position), layer=UI)
    return o, t["$id"]


def pedal(ids, name, caption, position, picture):
    """A pedal: its own picture is what the driver dims to the released look (1.5 units wide)."""
    item = comp(ids, "UIItem", clickSound="")
    size = (1.5, 1.5)
    o = obj(ids, name, [comp(ids, "SpriteRenderer", sprite=picture, color=RELEASED),
                        comp(ids, "UICollider", size=[size[0], size[1], 0.2]), item],
            [text(ids, "Label", caption, (0, 0.1, -0.05), size=0.45)],
            position=list(position), scale=[1, 1, 1], layer=UI)
    return o, item["$id"]


def steering_wheel(ids, ui_camera_id):
    wheel = comp(ids, "PanCtrl", maxSteer=180, backSpeed=360, UIcamera=ref(ui_camera_id))
    return obj(ids, "SteeringWheel", [comp(ids, "SpriteRenderer", sprite="steeringWheel", color=RELEASED),
                                      comp(ids, "UICollider", size=[2.4, 2.4, 0.2]), wheel],
               position=[-4.7, -1.9, 0], scale=art("steeringWheel", 2.4, 2.4), layer=UI), wheel["$id"]


# ---- menus -------------------------------------------------------------------------------------
def stop_menu(ids, stop_toggle_id):
    cont = menu_button(ids, "PauseContinueButton", "Continue", (0, 0.75, -0.1), GREEN)
    retry = menu_button(ids, "PauseRetryButton", "Retry", (0, -0.1, -0.1), ORANGE)
    choose = menu_button(ids, "PauseChooseButton", "Choose Level", (0, -0.95, -0.1), level_assets.BLUE)
    back = menu_button(ids, "PauseBackButton", "Main Menu", (0, -1.8, -0.1), SLATE)
    menu = comp(ids, "StopMenu", continueButton=ref(item_of(cont)), retryButton=ref(item_of(retry)),
                chooseButton=ref(item_of(choose)), backButton=ref(item_of(back)), stopButton=ref(stop_toggle_id))
    panel = sprite(ids, "Panel", "pausePanel", (0, -0.3, 0.1), scale=art("pausePanel", 4.4, 5.0),
                   color=[0.12, 0.17, 0.3, 0.95])
    return obj(ids, "StopMenu", [blocker(ids), menu],
               [panel, text(ids, "Title", "Paused", (0, 1.7, -0.05), size=0.6), cont, retry, choose, back],
               position=[0, 0, -1], layer=UI), menu["$id"]


def game_over_menu(ids):
    retry = menu_button(ids, "OverRetryButton", "Retry", (0, 0.05, -0.1), ORANGE)
    choose = menu_button(ids, "OverChooseButton", "Choose Level", (0, -0.8, -0.1), level_assets.BLUE)
    back = menu_button(ids, "OverBackButton", "Main Menu", (0, -1.65, -0.1), SLATE)
    sound = comp(ids, "AudioSource", clip="lose", loop=False, playOnAwake=False)
    menu = comp(ids, "GameOverMenu", retryButton=ref(item_of(retry)), chooseButton=ref(item_of(choose)),
                backButton=ref(item_of(back)), gameOverSound=ref(sound["$id"]))
    panel = sprite(ids, "Panel", "losePanel", (0, -0.2, 0.1), scale=art("losePanel", 4.4, 4.6),
                   color=[0.35, 0.1, 0.1, 0.95])
    return obj(ids, "GameOverMenu", [blocker(ids), sound, menu],
               [panel, text(ids, "Title", "Time's up!", (0, 1.45, -0.05), size=0.6, color=[1, 0.85, 0.8, 1]),
                text(ids, "Line", "The countdown ran out.", (0, 0.85, -0.05), size=0.36), retry, choose, back],
               position=[0, 0, -1], scale=[0, 0, 1], layer=UI)


def win_menu():
    ids = Ids()
    stars = []
    for i, x in enumerate((-1.3, 0, 1.3)):
        lit = sprite(ids, "Star", "LightStar", (0, 0, -0.01), scale=art("LightStar", 1.1, 1.1))
        stars.append(lit)
    backs = [sprite(ids, f"StarPlace{i + 1}", "DarkStar", (x, 0.75, -0.05), scale=art("DarkStar", 1.1, 1.1),
                    children=[stars[i]]) for i, x in enumerate((-1.3, 0, 1.3))]
    # The lit star is a child of its dark place, so each pops in front of it.
    for i, s in enumerate(stars):
        s["name"] = f"Star{i + 1}"
    nxt = menu_button(ids, "WinNextButton", "Next Level", (1.45, -0.6, -0.1), GREEN, size=(2.6, 0.75))
    retry = menu_button(ids, "WinRetryButton", "Retry", (-1.45, -0.6, -0.1), ORANGE, size=(2.6, 0.75))
    choose = menu_button(ids, "WinChooseButton", "Choose Level", (1.45, -1.5, -0.1), level_assets.BLUE,
                         size=(2.6, 0.75))
    back = menu_button(ids, "WinBackButton", "Main Menu", (-1.45, -1.5, -0.1), SLATE, size=(2.6, 0.75))
    star_sound = comp(ids, "AudioSource", clip="showStar", loop=False, playOnAwake=False)
    win_sound = comp(ids, "AudioSource", clip="win", loop=False, playOnAwake=False)
    menu = comp(ids, "GameWinMenu", s1=ref(stars[0]["$id"]), s2=ref(stars[1]["$id"]), s3=ref(stars[2]["$id"]),
                nextButton=ref(item_of(nxt)), resetButton=ref(item_of(retry)), chooseButton=ref(item_of(choose)),
                backButton=ref(item_of(back)), starSound=ref(star_sound["$id"]), winSound=ref(win_sound["$id"]))
    panel = sprite(ids, "Panel", "winPanel", (0, 0, 0.1), scale=art("winPanel", 6.6, 5.2),
                   color=[0.1, 0.2, 0.38, 0.95])
    root = obj(ids, "WinMenu", [blocker(ids), star_sound, win_sound, menu],
               [panel, text(ids, "Title", "Parked!", (0, 1.95, -0.05), size=0.6, color=GOLD), *backs,
                nxt, retry, choose, back],
               position=[0, 0, -2], layer=UI)
    return {"objects": [root]}


# ---- the level driver --------------------------------------------------------------------------
def main_template():
    ids = Ids()
    ui_sprite_camera = comp(ids, "SpriteCamera", orthographicSize=VIEW_HALF_HEIGHT, nearClipPlane=0.3,
                            farClipPlane=50, depth=10, cullingMask=UI_LAYER_BIT)
    ui_camera = obj(ids, "UICamera", [ui_sprite_camera,
                                      comp(ids, "Camera", orthographic=True, orthographicSize=VIEW_HALF_HEIGHT,
                                           nearClipPlane=0.3, farClipPlane=50, depth=10, cullingMask=UI_LAYER_BIT,
                                           clearFlags="Depth")],
                    position=[0, 0, -10], layer=UI)
    gas, gas_item = pedal(ids, "GasButton", "Gas", (5.3, -2.35, 0), "gasPedal")
    brake, brake_item = pedal(ids, "BrakeButton", "Brake", (3.55, -2.35, 0), "brakePedal")
    gear, gear_id = toggle(ids, "GearButton", (5.3, -0.8, 0), "D", "R", SLATE, ORANGE, size=(1.25, 1.0),
                           faces=("gearD", "gearR"))
    view, view_id = toggle(ids, "ViewButton", (4.05, 3.05, 0), "View", "View", ORANGE, ORANGE)
    pause, pause_id = toggle(ids, "PauseButton", (5.45, 3.05, 0), "Pause", "Paused", ORANGE, RED)
    time_text = comp(ids, "TextMesh", text="Time:0s", characterSize=0.5)
    countdown = obj(ids, "TimeText", [time_text],
                    [sprite(ids, "Plate", "countdownPlate", (0, 0, 0.05), scale=art("countdownPlate", 2.6, 0.8),
                            color=level_assets.PANEL)],
                    position=[0, 3.05, 0], layer=UI)
    wheel, wheel_id = steering_wheel(ids, ui_sprite_camera["$id"])
    stop, stop_id = stop_menu(ids, pause_id)
    over = game_over_menu(ids)
    ui_root = obj(ids, "UIRoot", [], [ui_camera, countdown, gas, brake, gear, view, pause, wheel, over, stop],
                  tag="UIManager", layer=UI)

    god_point = obj(ids, "GodPoint", [], position=[0, 11, -11])
    god_follow = comp(ids, "CameraFollow", godPoint=ref(god_point["$id"]), changeValue=5, isGod=True)
    god = obj(ids, "GodCamera", [comp(ids, "Camera", fieldOfView=60, nearClipPlane=0.3, farClipPlane=500, depth=0,
                                      cullingMask=~UI_LAYER_BIT), god_follow],
              position=[0, 11, -11], rotation=[35, 0, 0])
    first = comp(ids, "Camera", fieldOfView=60, nearClipPlane=0.3, farClipPlane=500, depth=0,
                 cullingMask=~UI_LAYER_BIT)
    first_camera = obj(ids, "FirstCamera", [first], position=[0, 3.5, -7], rotation=[18, 0, 0])
    music = comp(ids, "AudioSource", clip="gameBgm", loop=True, playOnAwake=False)
    driver = comp(ids, "GameMain", Timetext=ref(time_text["$id"]), gasButton=ref(gas_item),
                  breakeButton=ref(brake_item), TierodButton=ref(gear_id), changeViewButton=ref(view_id),
                  stopButton=ref(pause_id), stopMenu=ref(stop_id), fistCamera=ref(first["$id"]),
                  godCamera=ref(god_follow["$id"]), bgmSound=ref(music["$id"]), time=100, pan=ref(wheel_id),
                  winGold=20, winGilver=10, winCopper=5, loadingPlayerPrefs=template("OlderLoading"))
    root = obj(ids, "Main", [music, driver], [ui_root, god_point, god, first_camera])
    return {"objects": [root]}


# ---- the level's objects -----------------------------------------------------------------------
def car_template():
    ids = Ids()
    car, _ = level_assets.player_vehicle(ids, (0, 0, 0), 0)
    # The main set's penalty and guide arrow stay out; the older set's halt freezes the body.
    car["components"] = [c for c in car["components"] if c["$type"] != "HitOther02"]
    car["children"] = [c for c in car["children"] if c["name"] != "Arrow"]
    car["components"].append(comp(ids, "physicStop"))
    car["name"] = "Car"
    car["position"] = [0, 0, 0]
    car["rotation"] = [0, 0, 0]
    return {"objects": [car]}


def stop_stage_template():
    ids = Ids()
    depth = level_assets.slot_cube_depth() / level_assets.STOP_CUBE_SCALE[2]

    def cube(name, z):
        stop = comp(ids, "StopCube")
        o = obj(ids, name, [stop, comp(ids, "BoxCollider", size=[150, 1, round(depth, 4)], isTrigger=True),
                            comp(ids, "MeshRenderer", mesh="Box", material={"name": "StageBox",
                                                                            "color": [0.2, 0.9, 0.3, 0.5]})],
                position=[0, 0.5, z])
        return o, stop["$id"]

    cube1, cube1_id = cube("Cube1", level_assets.SLOT_CUBE_Z)
    cube2, cube2_id = cube("Cube2", -level_assets.SLOT_CUBE_Z)
    paint = {"name": "Paint", "color": [1, 1, 1, 1], "unlit": True}
    lines = [obj(ids, f"Line{i + 1}", [comp(ids, "MeshRenderer", mesh="Box", material=paint)],
                 position=[x, 0.02, 0], scale=[0.15, 0.02, level_assets.SLOT_LINE_LENGTH])
             for i, x in enumerate((-level_assets.SLOT_LINE_X, level_assets.SLOT_LINE_X))]
    end = obj(ids, "EndLine", [comp(ids, "MeshRenderer", mesh="Box", material=paint)],
              position=[0, 0.02, level_assets.SLOT_LINE_LENGTH / 2], scale=[2.65, 0.02, 0.15])
    pad = obj(ids, "Pad", [comp(ids, "MeshRenderer", mesh="Box",
                                material={"name": "StagePad", "color": [0.25, 0.45, 0.85, 1]})],
              position=[0, 0.01, 0], scale=[2.5, 0.01, level_assets.SLOT_LINE_LENGTH])
    stage = comp(ids, "StopStage", cube1=ref(cube1_id), cube2=ref(cube2_id), isShowCube=False)
    return {"objects": [obj(ids, "StopStage", [stage], [cube1, cube2, pad, *lines, end])]}


def ground_template():
    ids = Ids()
    grass = obj(ids, "Grass", [comp(ids, "MeshRenderer", mesh="Box",
                                    material={"name": "Grass", "color": [0.36, 0.62, 0.3, 1]})],
                scale=[200, 1, 200])
    road = obj(ids, "Yard", [comp(ids, "MeshRenderer", mesh="Box",
                                  material={"name": "Asphalt", "color": [0.3, 0.31, 0.33, 1]})],
               position=[0, 0.505, 0], scale=[60, 0.01, 60])
    return {"objects": [obj(ids, "Ground", [comp(ids, "BoxCollider", size=[200, 1, 200])], [grass, road],
                            tag="Ground", layer="Ground")]}


def obstacle_template(name, color, mesh="Box"):
    ids = Ids()
    return {"objects": [obj(ids, name, [comp(ids, "BoxCollider", size=[1, 1, 1]),
                                        comp(ids, "MeshRenderer", mesh=mesh,
                                             material={"name": name, "color": color})],
                            scale=[0.45, 0.7, 0.45] if name == "Cone" else [1, 1, 1])]}


def level_scene():
    ids = Ids()
    loader = obj(ids, "JSON", [comp(ids, "JSON")])
    sun = obj(ids, "Sun", [comp(ids, "Light", type="Directional", color=[1, 0.97, 0.9, 1], intensity=1)],
              rotation=[50, -30, 0])
    return {"objects": [loader, sun]}


def main(argv):
    check = "--check" in argv
    changed = []
    for n in range(1, LEVELS + 1):
        write_text(ASSETS / "streaming" / f"Level{n}.txt", layout(n), check, changed)
    write(ASSETS / "scenes" / "LoadLevelScene.json", level_scene(), check, changed)
    prefab = ASSETS / "templates" / "Prefab"
    for name, content in (("Main", main_template), ("WinMenu", win_menu), ("Car", car_template),
                          ("StopStage", stop_stage_template), ("Ground", ground_template),
                          ("Cone", lambda: obstacle_template("Cone", [1, 0.5, 0, 1])),
                          ("Wall", lambda: obstacle_template("Wall", [0.85, 0.3, 0.15, 1]))):
        write(prefab / f"{name}.json", content(), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
