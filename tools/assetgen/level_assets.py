#!/usr/bin/env python3
"""Writes the level scene "City", the in-level panels and the parking levels.

    python3 tools/assetgen/level_assets.py            # writes under assets/
    python3 tools/assetgen/level_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/scenes/City.json                   the in-level screen, chase camera, ground and light, and
                                            the town (town_assets.py)
  assets/templates/UI_Win.json, UI_Lose.json, UI_Pause.json, DecreaseTime.json
  assets/templates/Level/Level1.json ... Level24.json

The levels not written by sweeper_assets.py (SWEEPER_LEVELS) or rubbish_assets.py
(RUBBISH_LEVELS) are parking levels: the player vehicle (a copy of the reference vehicle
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
PANEL_SOLID = PANEL[:3] + [1]  # the win, lose and pause plates: nothing of the level shows through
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
           children=(), plate=BLUE, text_color=None, text_size=None):
    """A sprite-kit press-and-release item with its sprite, coloured plate, hit box and text label."""
    item = comp(ids, "UIItem", **(events or {}))
    components = [comp(ids, "SpriteRenderer", sprite=sprite, color=list(color)),
                  comp(ids, "UICollider", size=[size[0], size[1], 0.2]), item, *extra]
    o = obj(ids, name, components, [face(ids, size, plate),
                                    label(ids, text, size=text_size or min(0.9, 0.45 * size[1] + 0.2),
                                          color=text_color),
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


# ---- placeholder art ---------------------------------------------------------------------------
# Pictures are drawn here from flat shapes (2x2 samples a pixel) and packed into one picture per
# generator with its sprite sheet beside it under assets/sprites/. Art that a scene tints is drawn
# in white and greys; art that carries its own colours is drawn in them and shown untinted.
PPU = 64  # picture pixels per world unit of the sprite kit


def rrect(x0, y0, x1, y1, r=0.0):
    """Inside test of a rounded rectangle, in the cell's 0..1 coordinates scaled to pixels."""
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def polygon(points):
    """Even-odd inside test of a polygon."""
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def star_points(cx, cy, outer, inner, count=5):
    import math
    pts = []
    for i in range(count * 2):
        a = math.pi / 2 + i * math.pi / count
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# A 5x7 block font for the few words drawn into pictures (rows from the top).
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    " ": ["00000"] * 7,
}


def block_text(word, x0, y0, cell):
    """Inside test of a word in the block font, its lower-left corner at (x0, y0)."""
    def inside(x, y):
        col = int((x - x0) // cell)
        row = 6 - int((y - y0) // cell)
        if row < 0 or row > 6 or col < 0:
            return False
        letter, c = divmod(col, 6)
        if letter >= len(word) or c == 5:
            return False
        return GLYPHS[word[letter]][row][c] == "1"
    return inside


class Picture:
    """One sprite's pixels: layers of (inside test, colour) painted in order, y up."""

    def __init__(self, name, w, h, layers, pivot=(0.5, 0.5), border=None):
        self.name, self.w, self.h, self.layers, self.pivot, self.border = name, w, h, layers, pivot, border

    def pixels(self):
        out = []
        samples = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))
        for y in range(self.h):
            row = []
            for x in range(self.w):
                r = g = b = a = 0.0
                for sx, sy in samples:
                    px, py = x + sx, y + sy
                    sr = sg = sb = sa = 0.0
                    for inside, (cr, cg, cb, ca) in self.layers:
                        if inside(px, py):
                            sr, sg, sb = sr * (1 - ca) + cr * ca, sg * (1 - ca) + cg * ca, sb * (1 - ca) + cb * ca
                            sa = sa * (1 - ca) + ca
                    # premultiplied while summing so edges blend towards the shape's colour
                    r, g, b, a = r + sr, g + sg, b + sb, a + sa
                if a > 0:
                    row.append((round(255 * r / a), round(255 * g / a), round(255 * b / a), round(255 * a / 4)))
                else:
                    row.append((0, 0, 0, 0))
            out.append(row)
        return out  # rows from the bottom


def png_bytes(width, height, rows_top_first):
    import struct
    import zlib
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows_top_first)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")), raw


def png_raw(data):
    """The filtered scanlines of a PNG this module wrote (for --check, independent of zlib)."""
    import struct
    import zlib
    pos, idat = 8, b""
    while pos < len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        if data[pos + 4:pos + 8] == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return zlib.decompress(idat)


def write_atlas(stem, pictures, check, changed, width=512):
    """Packs the pictures in shelves into assets/sprites/<stem>.png and writes <stem>.json."""
    placed, x, y, shelf = [], 1, 1, 0
    for p in pictures:
        if x + p.w + 1 > width:
            x, y, shelf = 1, y + shelf + 2, 0
        placed.append((p, x, y))
        x += p.w + 2
        shelf = max(shelf, p.h)
    height = y + shelf + 1
    grid = [[(0, 0, 0, 0)] * width for _ in range(height)]
    sprites = []
    for p, px, py in placed:
        for j, row in enumerate(p.pixels()):
            grid[py + j][px:px + p.w] = row
        entry = {"name": p.name, "rect": [px, py, p.w, p.h], "pivot": list(p.pivot)}
        if p.border:
            entry["border"] = list(p.border)
        sprites.append(entry)
    data, raw = png_bytes(width, height, list(reversed(grid)))
    path = ASSETS / "sprites" / f"{stem}.png"
    if not (path.exists() and png_raw(path.read_bytes()) == raw):
        changed.append(str(path.relative_to(ROOT)))
        if not check:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    write(ASSETS / "sprites" / f"{stem}.json", {"texture": f"{stem}.png", "pixelsPerUnit": PPU, "sprites": sprites},
          check, changed)


def scale_for(pictures, name, w, h):
    """The scale that shows a picture `w` x `h` world units large."""
    p = next(p for p in pictures if p.name == name)
    return [round(w * PPU / p.w, 4), round(h * PPU / p.h, 4), 1]


GREY = (0.72, 0.74, 0.78, 1)
INK = (0.06, 0.08, 0.14, 1)


def plate_picture(name, w=64, h=64, radius=12, rim=2):
    """A white rounded plate with a grey rim, for the scene's tint to colour."""
    return Picture(name, w, h, [(rrect(0, 0, w, h, radius), GREY),
                                (rrect(rim, rim, w - rim, h - rim, radius - rim), (1, 1, 1, 1))])


def star_picture(name="star"):
    pts = star_points(32, 31, 30, 12.5)
    inner = star_points(32, 31, 24, 10)
    return Picture(name, 64, 64, [(polygon(pts), (0.78, 0.62, 0.2, 1)), (polygon(inner), (1, 1, 1, 1))])


def bar_picture(name, color, w=256, h=24):
    light = tuple(min(1, c + 0.25) for c in color[:3]) + (1,)
    return Picture(name, w, h, [(rrect(0, 0, w, h, h / 2), color), (rrect(4, h * 0.55, w - 4, h - 4, h / 4), light)])


def track_picture(name, w=256, h=24):
    return Picture(name, w, h, [(rrect(0, 0, w, h, h / 2), (0.85, 0.88, 0.95, 1)),
                                (rrect(3, 3, w - 3, h - 3, h / 2 - 3), (0.1, 0.12, 0.18, 1))])


def level_pictures():
    parking_sign = [(rrect(0, 0, 64, 64, 12), (1, 1, 1, 1)), (rrect(4, 4, 60, 60, 9), (0.13, 0.38, 0.85, 1)),
                    (block_text("P", 18, 11, 6), (1, 1, 1, 1))]
    broom = [(rrect(0, 0, 64, 64, 12), (1, 1, 1, 1)), (rrect(4, 4, 60, 60, 9), (0.92, 0.5, 0.1, 1)),
             (polygon([(40, 52), (45, 48), (30, 28), (25, 32)]), (0.45, 0.28, 0.12, 1)),
             (polygon([(14, 22), (30, 36), (36, 28), (22, 10)]), (1, 0.92, 0.5, 1)),
             (rrect(10, 8, 54, 11, 1), (1, 1, 1, 0.8))]
    return [
        plate_picture("buttonFace", radius=8, rim=1),
        plate_picture("countdownPlate", 96, 32, 10),
        plate_picture("winPanel", 200, 160, 14, 2),
        plate_picture("losePanel", 200, 140, 14, 2),
        plate_picture("pausePanel", 92, 192, 14, 2),
        star_picture(),
        bar_picture("bar", (0.2, 0.75, 0.3, 1)),
        bar_picture("rubbishBar", (0.55, 0.42, 0.2, 1)),
        track_picture("barTrack"),
        Picture("hintPanel", 256, 72, [(rrect(0, 0, 256, 72, 14), (0.9, 0.92, 1, 1)),
                                       (rrect(3, 3, 253, 69, 11), (0.07, 0.1, 0.22, 0.94))]),
        Picture("hintParking", 64, 64, parking_sign),
        Picture("hintWork", 64, 64, broom),
    ]


LEVEL_PICTURES = level_pictures()


# ---- the in-level screen -----------------------------------------------------------------------
def city_scene():
    ids = Ids()
    screen = comp(ids, "UI_Game")
    sid = screen["$id"]

    # Every control lies inside the narrowest screen (4:3), whose half width is 6.67 units here.
    gas, gas_item = button(ids, "GasButton", "Gas", (5.7, -3.7, 0), color=RELEASED, plate=GREEN)
    brake, brake_item = button(ids, "BrakeButton", "Brake", (3.9, -3.7, 0), color=RELEASED, plate=RED)
    left, left_item = button(ids, "LeftButton", "Left", (-5.7, -3.7, 0), color=RELEASED)
    right, right_item = button(ids, "RightButton", "Right", (-3.9, -3.7, 0), color=RELEASED)
    gear_d, d_item = button(ids, "DButton", "D", (5.7, -1.8, 0), size=(1.2, 1.2), plate=SLATE,
                            text_color=DARK)
    gear_r, r_item = button(ids, "RButton", "R", (3.9, -1.8, 0), size=(1.2, 1.2), plate=SLATE,
                            text_color=DARK)
    pause, _ = button(ids, "PauseButton", "Pause", (5.8, 4.3, 0), size=(1.2, 1.0), plate=ORANGE,
                      events={"onClick": listener(sid, "PressPauseBtn")})
    view, _ = button(ids, "ViewButton", "View", (4.4, 4.3, 0), size=(1.2, 1.0), plate=ORANGE,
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
            position=[0, 0, 0.05], scale=scale_for(LEVEL_PICTURES, "countdownPlate", 2.4, 0.8), layer=UI_LAYER),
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

    # The hint panels and their alignment bars: canvas images high on the screen, clear of the
    # slot and the barrier ahead. A panel holds its sign, its words and the bar's track; the bar
    # (a filled image over the track) shows the alignment timer.
    hint_anchor = [0.5, 0.82]

    def image(name, at, size, fill=None, sprite=None, color=WHITE, children=()):
        img = comp(ids, "Image", sprite=sprite or name, color=color)
        if fill is not None:
            img.update(type="Filled", fillMethod="Horizontal", fillAmount=fill)
        o = obj(ids, name, [comp(ids, "RectTransform", anchorMin=hint_anchor, anchorMax=hint_anchor,
                                 pivot=[0.5, 0.5], sizeDelta=size, anchoredPosition=at), img],
                list(children), layer=UI_LAYER)
        return o, img["$id"]

    def words(value):
        return obj(ids, "HintText", [comp(ids, "RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5],
                                          pivot=[0.5, 0.5], sizeDelta=[320, 40], anchoredPosition=[44, 16]),
                                     comp(ids, "Text", text=value, fontSize=24, alignment=4, color=WHITE)],
                   layer=UI_LAYER)

    def track():
        return obj(ids, "BarTrack", [comp(ids, "RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5],
                                          pivot=[0.5, 0.5], sizeDelta=[320, 24], anchoredPosition=[44, -24]),
                                     comp(ids, "Image", sprite="barTrack", color=WHITE)], layer=UI_LAYER)

    parking_hint, parking_hint_id = image("ParkingHint", [0, 0], [440, 110], sprite="hintPanel",
                                          children=[words("Park between the lines"), track()])
    parking_pic, parking_pic_id = image("ParkingHintPicture", [-170, 0], [80, 80], sprite="hintParking")
    parking_bar, parking_bar_id = image("ParkingBar", [44, -24], [320, 24], fill=0, sprite="bar")
    work_hint, work_hint_id = image("WorkHint", [0, 0], [440, 110], sprite="hintPanel",
                                    children=[words("Drive over the work area"), track()])
    work_pic, work_pic_id = image("WorkHintPicture", [-170, 0], [80, 80], sprite="hintWork")
    work_bar, work_bar_id = image("WorkBar", [44, -24], [320, 24], fill=0, sprite="bar")
    canvas = obj(ids, "HUDCanvas", [comp(ids, "RectTransform"), comp(ids, "Canvas", renderMode="ScreenSpaceOverlay"),
                                    comp(ids, "CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                         referenceResolution=[1280, 720], screenMatchMode="Expand")],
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
    from screenshot_assets import screenshot_objects  # the capture and gallery buttons and the preview
    from town_assets import city_objects  # the wired town and its traffic, around the level block
    return {"objects": [ui_root, canvas, chase, ground, sun, *screenshot_objects(ids), *city_objects(ids)]}


# ---- panels ------------------------------------------------------------------------------------
# The win and lose panels sit this far in front of the in-level controls (at depth 0), as the pause
# panel's items do, so the controls draw under them; their blockers stay behind the controls.
PANEL_DEPTH = -0.5


def blocker(ids, z=0.5):
    collider = comp(ids, "UICollider", center=[0, 0, z], size=[20, 12, 0.1])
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


def panel_buttons(ids, panel_id, buttons, y, group=None):
    out = []
    for name, text, method, x in buttons:
        extra = [group_tween(ids, group)] if group else []
        b, _ = button(ids, name, text, (x, y, -0.1), size=(1.8, 0.9),
                      events={"onClick": listener(panel_id, method)}, extra=extra)
        out.append(b)
    return out


def background(ids, sprite, size, y=0):
    return obj(ids, "Background", [comp(ids, "SpriteRenderer", sprite=sprite, color=PANEL_SOLID)],
               position=[0, y, 0.2], scale=scale_for(LEVEL_PICTURES, sprite, *size), layer=UI_LAYER)


def title(ids, text, y):
    return obj(ids, "Title", [comp(ids, "TextMesh", text=text, characterSize=0.9)], position=[0, y, -0.1],
               layer=UI_LAYER)


def win_panel():
    ids = Ids()
    panel = comp(ids, "UI_Win")
    pid = panel["$id"]
    block, block_id = blocker(ids, 0.5 - PANEL_DEPTH)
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
               position=[0, 0, PANEL_DEPTH], layer=UI_LAYER)
    return {"objects": [root]}


def lose_panel():
    ids = Ids()
    panel = comp(ids, "UI_Lose")
    pid = panel["$id"]
    block, block_id = blocker(ids, 0.5 - PANEL_DEPTH)
    panel.update(bg=ref(block_id))
    buttons = panel_buttons(ids, pid, (("RestartButton", "Restart", "PressReStartBtn", 2.2),
                                       ("LevelSelectButton", "Levels", "PressSelectLevelBtn", 0),
                                       ("MenuButton", "Menu", "PressMainmenuBtn", -2.2)), -0.7)
    buttons += social_buttons(ids, pid, -2.5)
    root = obj(ids, "UI_Lose", [panel],
               [block, background(ids, "losePanel", (10, 5.6), y=-0.9), title(ids, "Level Failed", 1.1), *buttons],
               position=[0, 0, PANEL_DEPTH], layer=UI_LAYER)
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
               position=[-2.3, 4.1, -0.6], layer=UI_LAYER)  # a badge on the panel's corner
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


# Tuning of the level vehicle (the reference template keeps its own): a 0.3 s tap of Gas creeps
# about 0.4 m (the light coasting brake lets it roll out), and the brake slows the 20 kg body at
# about 3.4 m/s^2 (4 wheels x 6 N·m / 0.35 m) instead of locking the wheels at once.
VEHICLE_TUNING = {
    "maxMoto": 10,                # N·m per front wheel at full gas
    "carBreakToque": 3,           # N·m per wheel while coasting
    "breakDownTargetToque": 6,    # N·m per wheel while braking
}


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
    assert body["size"][2] == CAR_BODY_LENGTH, "the slots are sized for the reference body box"
    driver = next(c for c in car["components"] if c["$type"] == "Car")
    driver.update(VEHICLE_TUNING)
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


# The slot's painted lines and the zone it accepts come from these numbers. The slot moves its
# two trigger boxes to SLOT_CUBE_Z ahead of and behind its centre and gives them a local scale
# of STOP_CUBE_SCALE; the vehicle's body box must touch both. Each box reaches from just past
# the end of the lines inwards, so a body box anywhere between the lines touches both.
SLOT_LINE_LENGTH = 4.4   # m, the painted lines
SLOT_LINE_X = 1.25       # m, the lines either side of the centre
SLOT_CUBE_Z = 1.5        # m, where the slot puts its boxes
STOP_CUBE_SCALE = (0.01, 0.56, 0.2)
CAR_BODY_LENGTH = 3.2    # m, the body box of the reference vehicle
SLOT_SLACK = 0.05        # m past a line end that still counts


def slot_cube_depth():
    """World depth of an end box: from SLOT_CUBE_Z in to where a body box's front lies when its
    rear is at the far line end, and as far out again."""
    inner = CAR_BODY_LENGTH - (SLOT_LINE_LENGTH / 2 + SLOT_SLACK)
    return 2 * (SLOT_CUBE_Z - inner)


def parking_slot(ids, position, yaw):
    """A slot: two thin trigger boxes at its ends (their own scale is set by StopCube), two
    painted lines, and the point the arrow aims at."""
    depth = slot_cube_depth() / STOP_CUBE_SCALE[2]

    def cube(name):
        stop = comp(ids, "StopCube")
        o = obj(ids, name, [stop, comp(ids, "BoxCollider", size=[150, 1, round(depth, 4)], isTrigger=True),
                            comp(ids, "MeshRenderer", mesh="Box", material={"name": "SlotBox",
                                                                            "color": [0.2, 0.9, 0.3, 0.5]})],
                position=[0, 0.5, 0])
        return o, stop["$id"]

    cube1, cube1_id = cube("Cube1")
    cube2, cube2_id = cube("Cube2")
    lines = [obj(ids, f"Marking0{i + 1}", [comp(ids, "MeshRenderer", mesh="Box",
                                                material={"name": "Paint", "color": [1, 1, 1, 1], "unlit": True})],
                 position=[x, 0.02, 0], scale=[0.15, 0.02, SLOT_LINE_LENGTH])
             for i, x in enumerate((-SLOT_LINE_X, SLOT_LINE_X))]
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
    write_atlas("level_art", LEVEL_PICTURES, check, changed)
    write(ASSETS / "scenes" / "City.json", city_scene(), check, changed)
    write(ASSETS / "templates" / "UI_Win.json", win_panel(), check, changed)
    write(ASSETS / "templates" / "UI_Lose.json", lose_panel(), check, changed)
    write(ASSETS / "templates" / "UI_Pause.json", pause_panel(), check, changed)
    write(ASSETS / "templates" / "DecreaseTime.json", penalty_popup(), check, changed)
    # Those numbers are sweeper, rubbish and dump levels, written by their own generators.
    from sweeper_assets import SWEEPER_LEVELS
    from rubbish_assets import RUBBISH_LEVELS
    for n in range(1, LEVEL_COUNT + 1):
        if n not in SWEEPER_LEVELS and n not in RUBBISH_LEVELS:
            write(ASSETS / "templates" / "Level" / f"Level{n}.json", level(n), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
