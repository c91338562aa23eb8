#!/usr/bin/env python3
"""Writes the level scene "City", the in-level panels and the parking levels.

    python3 tools/assetgen/level_assets.py            # writes under assets/
    python3 tools/assetgen/level_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/scenes/City.json                   the in-level screen, chase camera, ground and light
  assets/templates/UI_Win.json, UI_Lose.json, UI_Pause.json, DecreaseTime.json
  assets/templates/Level/Level1.json ... Level24.json

Every level is a parking level: the player vehicle (a copy of the reference vehicle
template with its body box on a child tagged "CarBox", the hit penalty and the guide arrow), a
slot ahead of it, obstacles and, on some levels, a river zone.
"""
import copy
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
LEVEL_COUNT = 24

UI_LAYER = "UI"
WHITE = [1, 1, 1, 1]
RELEASED = [1, 1, 1, 0.6]
# Placeholder art: flat colours that tell the controls and the things in a level apart.
BLUE = [0.16, 0.4, 0.8, 1]
GREEN = [0.15, 0.6, 0.25, 1]
RED = [0.8, 0.18, 0.15, 1]
ORANGE = [0.9, 0.5, 0.1, 1]
SLATE = [0.3, 0.35, 0.45, 1]
PANEL = [0.1, 0.16, 0.3, 0.92]
DARK = [0.08, 0.08, 0.1, 1]


class Ids:
    """File-local ids for objects and components."""

    def __init__(self, start=1):
        self.next = start

    def __call__(self):
        value = self.next
        self.next += 1
        return value


def ref(i):
    return {"$ref": i}


def template(name):
    return {"$template": name}


def obj(ids, name, components=(), children=(), **extra):
    o = {"$id": ids(), "name": name}
    o.update(extra)
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(ids, type_name, **fields):
    c = {"$type": type_name, "$id": ids()}
    c.update(fields)
    return c


def listener(target_id, method):
    return [{"target": ref(target_id), "method": method}]


def label(ids, text, size=0.35, z=-0.05, color=None):
    return obj(ids, "Label", [comp(ids, "TextMesh", text=text, characterSize=size, color=color or [1, 1, 1, 1])],
               position=[0, 0, z], layer=UI_LAYER)


def face(ids, size, color):
    """The coloured plate of a button, as large as its hit box; pressed looks tint it too."""
    return obj(ids, "Face", [comp(ids, "SpriteRenderer", sprite="buttonFace", color=list(color))],
               position=[0, 0, -0.02], scale=[size[0], size[1], 1], layer=UI_LAYER)


def button(ids, name, text, position, size=(1.6, 1.6), sprite="button", color=(1, 1, 1, 0), events=None, extra=(),
           children=(), plate=BLUE, text_color=None):
    """A sprite-kit press-and-release item with its sprite, coloured plate, hit box and text label."""
    item = comp(ids, "UIItem", **(events or {}))
    components = [comp(ids, "SpriteRenderer", sprite=sprite, color=list(color)),
                  comp(ids, "UICollider", size=[size[0], size[1], 0.2]), item, *extra]
    o = obj(ids, name, components, [face(ids, size, plate),
                                    label(ids, text, size=min(0.9, 0.45 * size[1] + 0.2), color=text_color),
                                    *children], position=list(position), layer=UI_LAYER)
    return o, item["$id"]


def dumps(content):
    """Indented JSON with short arrays of numbers (vectors, colours) kept on one line."""
    text = json.dumps(content, indent=1, ensure_ascii=False)
    return re.sub(r"\[\s*(-?[\d.eE+-]+(?:,\s*-?[\d.eE+-]+)*)\s*\]",
                  lambda m: "[" + ", ".join(part.strip() for part in m.group(1).split(",")) + "]", text)


def write(path, content, check, changed):
    text = dumps(content) + "\n"
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    changed.append(str(path.relative_to(ROOT)))
    if not check:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


# ---- the in-level screen -----------------------------------------------------------------------
def city_scene():
    ids = Ids()
    screen = comp(ids, "UI_Game")
    sid = screen["$id"]

    gas, gas_item = button(ids, "GasButton", "Gas", (7.6, -3.6, 0), color=RELEASED, plate=GREEN)
    brake, brake_item = button(ids, "BrakeButton", "Brake", (5.6, -3.6, 0), color=RELEASED, plate=RED)
    left, left_item = button(ids, "LeftButton", "Left", (-7.6, -3.6, 0), color=RELEASED)
    right, right_item = button(ids, "RightButton", "Right", (-5.6, -3.6, 0), color=RELEASED)
    gear_d, d_item = button(ids, "DButton", "D", (7.6, -1.4, 0), size=(1.2, 1.2), plate=SLATE,
                            text_color=DARK)
    gear_r, r_item = button(ids, "RButton", "R", (5.6, -1.4, 0), size=(1.2, 1.2), plate=SLATE,
                            text_color=DARK)
    pause, _ = button(ids, "PauseButton", "Pause", (8.0, 4.2, 0), size=(1.2, 1.0), plate=ORANGE,
                      events={"onClick": listener(sid, "PressPauseBtn")})
    view, _ = button(ids, "ViewButton", "View", (6.4, 4.2, 0), size=(1.2, 1.0), plate=ORANGE,
                     events={"onClick": listener(sid, "PressChangeViewBtn")})
    # Behind every control: the drag area of the camera orbit.
    touch = obj(ids, "TouchArea", [comp(ids, "UICollider", size=[18, 10, 0.2]),
                                   comp(ids, "UIItem", onDown=listener(sid, "OnTouchDown"),
                                        onUp=listener(sid, "OnTouchUp"))],
                position=[0, 0, 1], layer=UI_LAYER)

    minutes = comp(ids, "TextMesh", text="03", characterSize=0.8)
    seconds = comp(ids, "TextMesh", text="20", characterSize=0.8)
    game_time = comp(ids, "GameTime", hitItemDecreaseTime=True, timeText_min=ref(minutes["$id"]),
                     timeText_sec=ref(seconds["$id"]), decreaseTimeObj=template("DecreaseTime"))
    countdown = obj(ids, "Countdown", [game_time], [
        obj(ids, "Minutes", [minutes], position=[-0.6, 0, 0], layer=UI_LAYER),
        obj(ids, "Colon", [comp(ids, "TextMesh", text=":", characterSize=0.8)], position=[0, 0, 0], layer=UI_LAYER),
        obj(ids, "Seconds", [seconds], position=[0.6, 0, 0], layer=UI_LAYER),
        obj(ids, "CountdownPlate", [comp(ids, "SpriteRenderer", sprite="countdownPlate", color=PANEL)],
            position=[0, 0, 0.05], scale=[2.4, 0.8, 1], layer=UI_LAYER),
    ], position=[0, 4.3, 0], layer=UI_LAYER)

    # The rubbish bar belongs to rubbish levels, which this set has none of; parked inactive here.
    rubbish_clip = comp(ids, "ClippedSprite", sprite="rubbishBar", clipRect=[0, 0, 1, 0])
    rubbish = obj(ids, "RubbishBar", [rubbish_clip, comp(ids, "Process", cs=ref(rubbish_clip["$id"]))],
                  position=[-7.6, 2.5, 0], layer=UI_LAYER, active=False)

    cam = obj(ids, "Camera", [
        comp(ids, "SpriteCamera", orthographicSize=5, nearClipPlane=0.3, farClipPlane=50, depth=10,
             cullingMask=1 << 5),
        comp(ids, "Camera", orthographic=True, orthographicSize=5, nearClipPlane=0.3, farClipPlane=50, depth=10,
             cullingMask=1 << 5, clearFlags="Depth"),
    ], position=[0, 200, -10], layer=UI_LAYER)

    # The alignment bars and their hint panels: canvas images with a fill amount.
    def image(name, anchor, size, fill=None, sprite=None, color=WHITE):
        img = comp(ids, "Image", sprite=sprite or name, color=color)
        if fill is not None:
            img.update(type="Filled", fillMethod="Horizontal", fillAmount=fill)
        o = obj(ids, name, [comp(ids, "RectTransform", anchorMin=anchor, anchorMax=anchor, pivot=[0.5, 0.5],
                                 sizeDelta=size, anchoredPosition=[0, 0]), img], layer=UI_LAYER)
        return o, img["$id"]

    parking_bar, parking_bar_id = image("ParkingBar", [0.5, 0.78], [320, 28], fill=0, sprite="bar")
    parking_hint, parking_hint_id = image("ParkingHint", [0.5, 0.68], [360, 90], sprite="hintPanel")
    parking_pic, parking_pic_id = image("ParkingHintPicture", [0.5, 0.68], [80, 80], sprite="hintParking")
    work_bar, work_bar_id = image("WorkBar", [0.5, 0.78], [320, 28], fill=0, sprite="bar")
    work_hint, work_hint_id = image("WorkHint", [0.5, 0.68], [360, 90], sprite="hintPanel")
    work_pic, work_pic_id = image("WorkHintPicture", [0.5, 0.68], [80, 80], sprite="hintWork")
    canvas = obj(ids, "HUDCanvas", [comp(ids, "RectTransform"), comp(ids, "Canvas", renderMode="ScreenSpaceOverlay"),
                                    comp(ids, "CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                         referenceResolution=[1280, 720])],
                 [parking_hint, parking_pic, parking_bar, work_hint, work_pic, work_bar], layer=UI_LAYER)

    anchor = obj(ids, "AnchorPoint", [comp(ids, "Camera", fieldOfView=60, nearClipPlane=0.3, farClipPlane=500,
                                           depth=0, cullingMask=~(1 << 5))])
    follow = comp(ids, "SmoothFollow", cameraName="Camera1", AnchorPoint=ref(anchor["$id"]), cameraList=[
        {"name": "Camera1", "distance": 7, "height": 3.5, "rotationDamping": 3, "heightDamping": 2,
         "distanceScale": 1, "angleOffset": 0, "positionOffset": [0, 0, 0], "rotationOffset": [0, 0, 0],
         "isDetectWall": False},
        {"name": "Camera2", "distance": 9, "height": 6, "rotationDamping": 3, "heightDamping": 2,
         "distanceScale": 1, "angleOffset": 0, "positionOffset": [0, 0, 0], "rotationOffset": [0, 0, 0],
         "isDetectWall": False},
        {"name": "Camera3", "distance": 4.5, "height": 2, "rotationDamping": 4, "heightDamping": 3,
         "distanceScale": 1, "angleOffset": 0, "positionOffset": [0, 0, 0], "rotationOffset": [0, 0, 0],
         "isDetectWall": False},
    ])
    chase = obj(ids, "ChaseCamera", [follow], [anchor], position=[0, 5, -25])

    screen.update(
        gasButton=ref(gas_item), breakeButton=ref(brake_item), leftBtn=ref(left_item), rightBtn=ref(right_item),
        DBtn=ref(d_item), RBtn=ref(r_item), sf=ref(follow["$id"]), gameTime=ref(game_time["$id"]),
        progressBar=ref(work_bar_id), p_bg=ref(work_hint_id), p_img=ref(work_pic_id),
        progressBar02=ref(parking_bar_id), p_bg02=ref(parking_hint_id), p_img02=ref(parking_pic_id),
        ui_pause=template("UI_Pause"), winObj=template("UI_Win"))
    ui_root = obj(ids, "UI_Game", [screen],
                  [cam, touch, gas, brake, left, right, gear_d, gear_r, pause, view, countdown, rubbish],
                  position=[0, 100, 0], layer=UI_LAYER)

    # The surface mesh is a child so the box collider keeps its own size.
    ground = obj(ids, "Ground", [comp(ids, "BoxCollider", size=[400, 1, 400])],
                 [obj(ids, "Grass", [comp(ids, "MeshRenderer", mesh="Box",
                                          material={"name": "Grass", "color": [0.36, 0.62, 0.3, 1]})],
                      scale=[400, 1, 400])],
                 tag="Ground", layer="Ground", position=[0, -0.5, 0], scale=[1, 1, 1])
    sun = obj(ids, "Sun", [comp(ids, "Light", type="Directional", color=[1, 0.97, 0.9, 1], intensity=1)],
              rotation=[50, -30, 0])
    return {"objects": [ui_root, canvas, chase, ground, sun]}


# ---- panels ------------------------------------------------------------------------------------
def blocker(ids):
    collider = comp(ids, "UICollider", center=[0, 0, 0.5], size=[20, 12, 0.1])
    return obj(ids, "Blocker", [collider], layer=UI_LAYER), collider["$id"]


def social_buttons(ids, panel_id, y, group=None):
    out = []
    for name, text, method, x in (("MoreGamesButton", "More Games", "PressMoreGamesBtn", -2.2),
                                  ("FacebookButton", "Facebook", "PressFbBtn", 0),
                                  ("TwitterButton", "Twitter", "PressTtBtn", 2.2)):
        extra = [group_tween(ids, group)] if group else []
        b, _ = button(ids, name, text, (x, y, -0.1), size=(2.0, 0.8),
                      events={"onClick": listener(panel_id, method)}, extra=extra)
        out.append(b)
    return out


def group_tween(ids, name):
    return comp(ids, "UITween", tweenType="uiScale", tweenName=name, showTime=0.3, hideTime=0.3,
                showStartScale=[0, 0, 0], showTargetScale=[1, 1, 1], hideScale=[0, 0, 0])


def panel_buttons(ids, panel_id, specs, y, group=None):
    out = []
    for name, text, method, x in specs:
        extra = [group_tween(ids, group)] if group else []
        b, _ = button(ids, name, text, (x, y, -0.1), size=(1.8, 0.9),
                      events={"onClick": listener(panel_id, method)}, extra=extra)
        out.append(b)
    return out


def background(ids, sprite, size):
    return obj(ids, "Background", [comp(ids, "SpriteRenderer", sprite=sprite, color=PANEL)],
               position=[0, 0, 0.2], scale=[size[0], size[1], 1], layer=UI_LAYER)


def title(ids, text, y):
    return obj(ids, "Title", [comp(ids, "TextMesh", text=text, characterSize=0.6)], position=[0, y, -0.1],
               layer=UI_LAYER)


def win_panel():
    ids = Ids()
    panel = comp(ids, "UI_Win")
    pid = panel["$id"]
    block, block_id = blocker(ids)
    stars = [obj(ids, f"Star{i + 1}", [comp(ids, "SpriteRenderer", sprite="star", color=[1, 0.82, 0.1, 1])],
                 position=[x, y, -0.1], scale=[0, 0, 0], layer=UI_LAYER)
             for i, (x, y) in enumerate(((-1.6, 1.2), (0, 1.6), (1.6, 1.2)))]
    panel.update(bg=ref(block_id), stars=[ref(s["$id"]) for s in stars])
    group = "winOverButton"
    buttons = panel_buttons(ids, pid, (("NextButton", "Next", "PressNextLevelBtn", 3.3),
                                       ("RestartButton", "Restart", "PressReStartBtn", 1.1),
                                       ("LevelSelectButton", "Levels", "PressSelectLevelBtn", -1.1),
                                       ("MenuButton", "Menu", "PressMainmenuBtn", -3.3)), -1.4, group)
    buttons += social_buttons(ids, pid, -3.0, group)
    root = obj(ids, "UI_Win", [panel],
               [block, background(ids, "winPanel", (10, 8)), title(ids, "Level Complete!", 3.0), *stars, *buttons],
               layer=UI_LAYER)
    return {"objects": [root]}


def lose_panel():
    ids = Ids()
    panel = comp(ids, "UI_Lose")
    pid = panel["$id"]
    block, block_id = blocker(ids)
    panel.update(bg=ref(block_id))
    buttons = panel_buttons(ids, pid, (("RestartButton", "Restart", "PressReStartBtn", 2.2),
                                       ("LevelSelectButton", "Levels", "PressSelectLevelBtn", 0),
                                       ("MenuButton", "Menu", "PressMainmenuBtn", -2.2)), -0.6)
    buttons += social_buttons(ids, pid, -2.4)
    root = obj(ids, "UI_Lose", [panel],
               [block, background(ids, "losePanel", (10, 7)), title(ids, "Level Failed", 2.2), *buttons],
               layer=UI_LAYER)
    return {"objects": [root]}


def pause_panel():
    ids = Ids()
    panel = comp(ids, "UI_Pause")
    pid = panel["$id"]
    block, block_id = blocker(ids)
    items = panel_buttons(ids, pid, (("ContinueButton", "Continue", "PressContinueBtn", 0),), 2.0)
    items += panel_buttons(ids, pid, (("RestartButton", "Restart", "PressReStartBtn", 0),), 0.9)
    items += panel_buttons(ids, pid, (("LevelSelectButton", "Levels", "PressSelectLevelBtn", 0),), -0.2)
    items += panel_buttons(ids, pid, (("MenuButton", "Menu", "PressMainmenuBtn", 0),), -1.3)
    items += panel_buttons(ids, pid, (("CloseButton", "Close", "Hide", 0),), -2.4)
    for name, text, method, y in (("MoreGamesButton", "More Games", "PressMoreGamesBtn", -3.4),):
        b, _ = button(ids, name, text, (0, y, -0.1), size=(2.0, 0.7), events={"onClick": listener(pid, method)})
        items.append(b)
    social_row = []
    for name, text, method, x in (("FacebookButton", "Facebook", "PressFbBtn", -1.0),
                                  ("TwitterButton", "Twitter", "PressTtBtn", 1.0)):
        b, _ = button(ids, name, text, (x, -4.2, -0.1), size=(1.8, 0.6), events={"onClick": listener(pid, method)})
        social_row.append(b)
    item = obj(ids, "Item", [], [background(ids, "pausePanel", (4.6, 9.6)), title(ids, "Paused", 3.6),
                                 *items, *social_row], position=[-4.3, 0, -0.5], layer=UI_LAYER)
    # The star starts its pulse and spin on its first frame: a one-picture clip, over as soon as it
    # plays, calls ShowStar (the game stands still behind the panel, so no game-time clip).
    star = obj(ids, "Star", [comp(ids, "SpriteRenderer", sprite="star", color=[1, 0.82, 0.1, 1]),
                             comp(ids, "SpriteAnimator", playAutomatically=True, defaultClip="appear",
                                  clips=[{"name": "appear", "frames": ["star"], "wrapMode": "Single"}],
                                  onCompleted=listener(pid, "ShowStar"))],
               position=[3.5, 2.5, -0.2], layer=UI_LAYER)
    panel.update(itemObj=ref(item["$id"]), star=ref(star["$id"]), bg=ref(block_id))
    root = obj(ids, "UI_Pause", [panel], [block, item, star], layer=UI_LAYER)
    return {"objects": [root]}


def penalty_popup():
    ids = Ids()
    root = obj(ids, "DecreaseTime", [comp(ids, "DecreaseTime"),
                                     comp(ids, "TextMesh", text="-3s", characterSize=0.6, color=[1, 0.2, 0.2, 1])],
               layer=UI_LAYER)
    return {"objects": [root]}


# ---- levels ------------------------------------------------------------------------------------
def renumber(tree, offset):
    """Moves every $id and $ref of a copied tree by offset."""
    if isinstance(tree, dict):
        out = {}
        for k, v in tree.items():
            if k in ("$id", "$ref") and isinstance(v, int):
                out[k] = v + offset
            else:
                out[k] = renumber(v, offset)
        return out
    if isinstance(tree, list):
        return [renumber(v, offset) for v in tree]
    return tree


def player_vehicle(ids, position, yaw):
    """The reference vehicle, with its body box on a child tagged "CarBox" (what the slots and the
    river look for), the hit penalty on its body and the guide arrow above it."""
    reference = json.loads((ASSETS / "templates" / "PlayerCar.json").read_text(encoding="utf-8"))["objects"][0]
    offset = ids.next - 1
    car = renumber(copy.deepcopy(reference), offset)
    used = [offset]

    def scan(t):
        if isinstance(t, dict):
            if isinstance(t.get("$id"), int):
                used[0] = max(used[0], t["$id"])
            for v in t.values():
                scan(v)
        elif isinstance(t, list):
            for v in t:
                scan(v)

    scan(car)
    ids.next = used[0] + 1

    body = next(c for c in car["components"] if c["$type"] == "BoxCollider")
    car["components"].remove(body)
    car["components"].append(comp(ids, "HitOther02"))
    car["name"] = "PlayerCar"
    car["position"] = list(position)
    car["rotation"] = [0, yaw, 0]
    arrow_mesh = obj(ids, "ArrowMesh", [comp(ids, "MeshRenderer", mesh="Capsule",
                                             material={"name": "Arrow", "color": [1, 0.85, 0.1, 1], "unlit": True})],
                     rotation=[90, 0, 0], scale=[0.3, 0.6, 0.3])
    arrow = comp(ids, "Arrow", isShow=True)
    def mesh(name, kind, color, position, scale, rotation=(0, 0, 0)):
        return obj(ids, name, [comp(ids, "MeshRenderer", mesh=kind, material={"name": name, "color": color})],
                   position=list(position), rotation=list(rotation), scale=list(scale))

    for child in car.get("children", []):
        if child["name"].startswith("WheelMesh_"):
            child["children"] = [mesh("Tyre", "Cylinder", [0.1, 0.1, 0.1, 1], (0, 0, 0), (0.7, 0.13, 0.7), (0, 0, 90))]
    car["children"] = [obj(ids, "CarBox", [body], tag="CarBox", layer="PlayerCar"),
                       mesh("BodyMesh", "Box", [0.95, 0.75, 0.1, 1], (0, 0.55, 0), (1.6, 0.6, 3.2)),
                       mesh("CabinMesh", "Box", [0.85, 0.9, 0.95, 1], (0, 1.1, 0.5), (1.4, 0.55, 1.3)),
                       mesh("TailLights", "Box", [0.9, 0.1, 0.1, 1], (0, 0.6, -1.61), (1.4, 0.15, 0.02)),
                       *car.get("children", []),
                       obj(ids, "Arrow", [arrow], [arrow_mesh], position=[0, 3.118, 3.984], scale=[0.8, 0.8, 0.8])]
    return car, arrow


def box(ids, name, position, size, color, components=(), yaw=0, tag=None, layer=None, trigger=False, render=True):
    collider = comp(ids, "BoxCollider", size=[1, 1, 1], isTrigger=trigger)
    parts = [collider, *components]
    if render:
        parts.append(comp(ids, "MeshRenderer", mesh="Box", material={"name": name, "color": color}))
    extra = {"position": list(position), "scale": list(size)}
    if yaw:
        extra["rotation"] = [0, yaw, 0]
    if tag:
        extra["tag"] = tag
    if layer:
        extra["layer"] = layer
    return obj(ids, name, parts, **extra)


def parking_slot(ids, position, yaw):
    """A slot: two thin trigger boxes at its ends (their own scale is set by StopCube), two
    painted lines, and the point the arrow aims at."""
    def cube(name):
        stop = comp(ids, "StopCube")
        o = obj(ids, name, [stop, comp(ids, "BoxCollider", size=[150, 1, 4], isTrigger=True),
                            comp(ids, "MeshRenderer", mesh="Box", material={"name": "SlotBox",
                                                                            "color": [0.2, 0.9, 0.3, 0.5]})],
                position=[0, 0.5, 0])
        return o, stop["$id"]

    cube1, cube1_id = cube("Cube1")
    cube2, cube2_id = cube("Cube2")
    lines = [obj(ids, f"Marking0{i + 1}", [comp(ids, "MeshRenderer", mesh="Box",
                                                material={"name": "Paint", "color": [1, 1, 1, 1], "unlit": True})],
                 position=[x, 0.02, 0], scale=[0.15, 0.02, 4.4])
             for i, x in enumerate((-1.25, 1.25))]
    target = obj(ids, "ConstructionPos01", [], position=[0, 0, 0])
    slot = comp(ids, "TrueParkingSpace", cube1=ref(cube1_id), cube2=ref(cube2_id), isShowCube=False,
                winObj=template("UI_Win"), objs=[ref(l["$id"]) for l in lines])
    o = obj(ids, "TrueParkingSpace", [slot], [cube1, cube2, *lines, target], position=list(position),
            rotation=[0, yaw, 0])
    return o, target["$id"]


def level(n):
    """Level n, in the level's own frame: the vehicle starts at the origin heading +z and the slot
    lies `distance` ahead of it; the whole layout is turned by a quarter turn per level."""
    ids = Ids()
    layout_yaw = 90 * ((n - 1) % 4)
    distance = 14 + 3 * ((n - 1) % 3)
    sideways = (0, 0, 0.5, -0.5)[((n - 1) // 4) % 4]

    car, arrow = player_vehicle(ids, (0, 0.2, 0), 0)
    slot, target_id = parking_slot(ids, (sideways, 0, distance), 0)
    arrow["targets"] = [ref(target_id)]

    road = obj(ids, "Road", [comp(ids, "MeshRenderer", mesh="Box",
                                  material={"name": "Asphalt", "color": [0.3, 0.31, 0.33, 1]})],
               position=[sideways / 2, 0.004, distance / 2], scale=[5.5, 0.01, distance + 18])
    objects = [car, slot, road]
    # A barrier past the slot: overshooting the slot ends the level.
    objects.append(box(ids, "Barrier", (0, 0.6, distance + 6), (8, 1.2, 0.6), [0.9, 0.3, 0.1, 1],
                       [comp(ids, "JingtaiBody")]))
    # Cones lining the approach from level 5 on; touching one ends the level too.
    if n >= 5:
        for i, z in enumerate(range(4, distance - 2, 4)):
            for side in (-1, 1):
                objects.append(box(ids, f"Cone{i + 1:02d}{'L' if side < 0 else 'R'}", (side * 3.0, 0.4, z),
                                   (0.5, 0.8, 0.5), [1, 0.5, 0, 1], [comp(ids, "JingtaiBody")]))
    # Water behind the start on odd levels, beside the approach on the others.
    if n % 2 == 1:
        river_pos, river_size = (0, 0.75, -9), (14, 1.5, 6)
    else:
        river_pos, river_size = (-10, 0.75, distance / 2), (6, 1.5, distance + 12)
    objects.append(box(ids, "River", river_pos, river_size, [0.15, 0.35, 0.8, 0.8], [comp(ids, "River")],
                       layer="Water", trigger=True))

    root = obj(ids, f"Level{n}", [], objects, rotation=[0, layout_yaw, 0])
    return {"objects": [root]}


def main(argv):
    check = "--check" in argv
    changed = []
    write(ASSETS / "scenes" / "City.json", city_scene(), check, changed)
    write(ASSETS / "templates" / "UI_Win.json", win_panel(), check, changed)
    write(ASSETS / "templates" / "UI_Lose.json", lose_panel(), check, changed)
    write(ASSETS / "templates" / "UI_Pause.json", pause_panel(), check, changed)
    write(ASSETS / "templates" / "DecreaseTime.json", penalty_popup(), check, changed)
    from sweeper_assets import SWEEPER_LEVELS  # those numbers are sweeper levels, written there
    for n in range(1, LEVEL_COUNT + 1):
        if n not in SWEEPER_LEVELS:
            write(ASSETS / "templates" / "Level" / f"Level{n}.json", level(n), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
