#!/usr/bin/env python3
"""Writes the scenes of the older screen set, its windows and its pictures.

    python3 tools/assetgen/older_assets.py            # writes the files
    python3 tools/assetgen/older_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/scenes/StartSurface.json   the start screen: five buttons, the opening box with its "Open"
                                    clip, the menu music on the main camera, the daily-bonus window
  assets/scenes/ChooseLevel.json    20 level buttons ("LevelBt" + number) on three swiped pages, page
                                    dots, back and more-games buttons, the swipe hint shown once
  assets/scenes/Setting.json        sound and music switches with volume steps, back button
  assets/templates/OlderLoading.json  the loading overlay of the level choice
  assets/templates/DailyBonus.json    the daily-bonus window with five days (canvas toolkit)
  assets/templates/SwipeHint.json     the overlay shown only until it has been shown once
  assets/sprites/older_art.*        "LightDot", "DarkDot", "LightStar", "DarkStar", the box, the coins,
                                    the level's steering wheel, pedals and gear faces
  tests/game/older/data/HelpPages.json  the older set's help screen (three pages), for its test

Sprite-kit screens are seen by one orthographic camera 12.8 x 7.2 units wide, tagged "MainCamera"
and carrying the menu music; the daily bonus is a canvas on a 1280 x 720 reference screen.
"""
import sys

from level_assets import (ASSETS, GREEN, ORANGE, PANEL, RED, ROOT, SLATE, Ids, Picture, button, circle, comp, obj,
                          plate_picture, polygon, ring, rrect, ref, star_points, template, write, write_atlas)
from menu_assets import art_scale, background, sprite, text

UI = "UI"
VIEW_HALF_HEIGHT = 3.6
PAGE_INTERVAL = 12.8  # one view width between pages
LEVELS = 20
LEVELS_PER_PAGE = 8
LEVEL_PREFIX = "LevelBt"  # seven characters before the number
GRID_X = (-3.45, -1.15, 1.15, 3.45)
GRID_Y = (1.0, -1.0)
WHITE = [1, 1, 1, 1]
GOLD = (1, 0.82, 0.1, 1)
MENU_MUSIC = "mainmenuBgm"
START_SOUND = "showStar"
COIN_SOUND = "showStar"
DAY_COINS = (100, 200, 300, 500, 800)


# ---- pictures ----------------------------------------------------------------------------------
def box_picture(name, lid):
    """A wooden crate seen from the front; lid 0 closed, 1 half open, 2 open."""
    wood, dark = (0.72, 0.45, 0.2, 1), (0.45, 0.26, 0.1, 1)
    layers = [(rrect(4, 0, 92, 56, 4), wood), (rrect(4, 26, 92, 30, 0), dark),
              (rrect(44, 34, 52, 48, 2), (0.95, 0.8, 0.3, 1))]
    if lid == 0:
        layers += [(rrect(0, 54, 96, 66, 4), dark)]
    elif lid == 1:
        layers += [(polygon([(0, 56), (96, 56), (90, 76), (6, 70)]), dark)]
    else:
        # The lid stands open behind the box, its inside towards us.
        layers = [(polygon([(8, 58), (88, 58), (80, 94), (16, 94)]), (0.55, 0.33, 0.14, 1))] + layers + \
            [(rrect(6, 52, 90, 58, 2), (0.2, 0.1, 0.05, 1))]
    return Picture(name, 96, 96, layers, pivot=(0.5, 0.3))


def older_pictures():
    star = star_points(32, 31, 30, 12.5)
    inner = star_points(32, 31, 24, 10)
    return [
        Picture("LightDot", 32, 32, [(circle(16, 16, 15), (1, 1, 1, 1)), (circle(16, 16, 10), GOLD)]),
        Picture("DarkDot", 32, 32, [(circle(16, 16, 15), (0.1, 0.12, 0.2, 0.9)), (circle(16, 16, 11), (0.5, 0.55, 0.65, 1))]),
        Picture("LightStar", 64, 64, [(polygon(star), (0.78, 0.55, 0.05, 1)), (polygon(inner), GOLD)]),
        Picture("DarkStar", 64, 64, [(polygon(star), (0.12, 0.14, 0.2, 1)), (polygon(inner), (0.35, 0.38, 0.46, 1))]),
        box_picture("boxClosed", 0), box_picture("boxHalf", 1), box_picture("boxOpen", 2),
        # A stack of coins seen from the side, the top one face up.
        Picture("coinPile", 96, 96, [layer for y in (14, 26, 38, 50)
                                     for layer in ((rrect(18, y, 78, y + 14, 7), (0.7, 0.48, 0.04, 1)),
                                                   (rrect(20, y + 3, 76, y + 11, 4), GOLD))] +
                [(circle(48, 70, 22), (0.7, 0.48, 0.04, 1)), (circle(48, 70, 17), GOLD),
                 (rrect(44, 60, 52, 80, 2), (0.7, 0.48, 0.04, 1))]),
        Picture("coinCheck", 96, 96, [(circle(48, 48, 40), (0.2, 0.65, 0.3, 1)),
                                      (polygon([(26, 50), (34, 58), (44, 46), (66, 70), (74, 62), (44, 32)]),
                                       (1, 1, 1, 1))]),
        # The level's steering wheel, drawn light so the released look can dim it; the top mark
        # shows how far it is turned.
        Picture("steeringWheel", 128, 128, [(ring(64, 64, 46, 60), (0.85, 0.87, 0.9, 1)),
                                            (rrect(12, 58, 116, 70, 4), (0.7, 0.72, 0.76, 1)),
                                            (rrect(58, 14, 70, 64, 4), (0.7, 0.72, 0.76, 1)),
                                            (circle(64, 64, 16), (0.95, 0.95, 0.97, 1)),
                                            (rrect(58, 106, 70, 124, 3), (0.95, 0.3, 0.2, 1))]),
        # The level's pedals and gear faces, in their own colours: the driver tints them white,
        # clear (released) or opaque (pressed).
        *[Picture(name, 96, 96, [(rrect(2, 2, 94, 94, 14), rim), (rrect(8, 8, 88, 88, 10), fill),
                                 (rrect(14, 14, 82, 30, 6), rim)])
          for name, fill, rim in (("gasPedal", (0.15, 0.62, 0.25, 1), (0.08, 0.36, 0.14, 1)),
                                  ("brakePedal", (0.82, 0.2, 0.16, 1), (0.48, 0.1, 0.08, 1)))],
        *[Picture(name, 80, 64, [(rrect(2, 2, 78, 62, 10), rim), (rrect(7, 7, 73, 57, 7), fill)])
          for name, fill, rim in (("gearD", (0.3, 0.36, 0.48, 1), (0.14, 0.17, 0.24, 1)),
                                  ("gearR", (0.9, 0.5, 0.1, 1), (0.5, 0.26, 0.04, 1)))],
        # Drawn sliced on the canvas: the corners keep their shape at any size.
        Picture("olderPlate", 96, 96, plate_picture("olderPlate", 96, 96, 16, 3).layers, border=(20, 20, 20, 20)),
    ]


OLDER_PICTURES = older_pictures()


# ---- shared pieces -----------------------------------------------------------------------------
def listener(target_id, method, argument=None):
    entry = {"target": ref(target_id), "method": method}
    if argument is not None:
        entry["argument"] = argument
    return entry


def main_camera(ids):
    """The sprite camera tagged "MainCamera", carrying the menu music."""
    return obj(ids, "Main Camera", [comp(ids, "SpriteCamera", orthographicSize=VIEW_HALF_HEIGHT, nearClipPlane=0.3,
                                         farClipPlane=50, depth=0),
                                    comp(ids, "AudioSource", clip=MENU_MUSIC, loop=True, playOnAwake=True)],
               position=[0, 0, -10], layer=UI, tag="MainCamera")


def blocker(ids, name, z, **more):
    """A screen-wide box in front of the buttons that swallows taps."""
    return obj(ids, name, [comp(ids, "UICollider", size=[17, 8, 0.1])], position=[0, 0, z], layer=UI, **more)


def plate(ids, name, position, w, h, color=PANEL):
    return sprite(ids, name, "pagePlate", position, scale=art_scale("pagePlate", w, h), color=list(color))


def menu_button(ids, name, caption, position, size=(2.4, 0.8), plate_color=None, extra=(), events=None,
                text_size=0.5):
    b, item = button(ids, name, caption, position, size=size, plate=plate_color or [0.16, 0.4, 0.8, 1],
                     extra=extra, events=events, text_size=text_size)
    return b, item


def item_of(button_object):
    for c in button_object["components"]:
        if c["$type"] == "UIItem":
            return c["$id"]
    raise KeyError(button_object["name"])


# ---- loading overlay ---------------------------------------------------------------------------
def loading_template():
    ids = Ids()
    shade = sprite(ids, "Shade", "buttonFace", (0, 0, 0.05), scale=(17, 8, 1), color=[0.03, 0.05, 0.1, 0.88])
    words = text(ids, "LoadingText", "Loading...", (0, 0, 0), size=0.6)
    root = obj(ids, "OlderLoading", [comp(ids, "UICollider", size=[17, 8, 0.1])], [shade, words],
               position=[0, 0, -4], layer=UI)
    return {"objects": [root]}


# ---- show-once overlay -------------------------------------------------------------------------
def swipe_hint(ids):
    ok, ok_item = menu_button(ids, "HintOkButton", "OK", (0, -0.9, -0.1), size=(1.6, 0.7), plate_color=list(GREEN))
    control = comp(ids, "DisplayWidgetsControl", buttons=[ref(ok_item)])
    return obj(ids, "SwipeHint", [comp(ids, "UICollider", size=[17, 8, 0.1]), control],
               [sprite(ids, "Shade", "buttonFace", (0, 0, 0.2), scale=(17, 8, 1), color=[0, 0, 0, 0.55]),
                plate(ids, "Plate", (0, 0, 0.1), 6.8, 3.2, color=[0.1, 0.16, 0.3, 1]),
                text(ids, "HintTitle", "Welcome!", (0, 0.95, -0.05), size=0.5),
                text(ids, "HintLine1", "Swipe the pages left or right", (0, 0.3, -0.05), size=0.4),
                text(ids, "HintLine2", "to see all 20 levels.", (0, -0.15, -0.05), size=0.4),
                ok],
               position=[0, 0, -2], layer=UI)


def swipe_hint_template():
    return {"objects": [swipe_hint(Ids())]}


# ---- daily bonus (canvas toolkit) --------------------------------------------------------------
def rect(ids, size, position=(0, 0), anchor=(0.5, 0.5), **more):
    return comp(ids, "RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), sizeDelta=list(size),
                anchoredPosition=list(position), **more)


def ui_text(ids, name, value, size, position, font_size, color=WHITE, style="Bold"):
    t = comp(ids, "Text", text=value, fontSize=font_size, alignment="MiddleCenter", color=list(color),
             fontStyle=style, raycastTarget=False)
    return obj(ids, name, [rect(ids, size, position), t], layer=UI), t["$id"]


def ui_image(ids, name, sprite_name, size, position, color=WHITE, active=True, raycast=False):
    i = comp(ids, "Image", sprite=sprite_name, color=list(color), raycastTarget=raycast)
    extra = {} if active else {"active": False}
    return obj(ids, name, [rect(ids, size, position), i], layer=UI, **extra), i["$id"]


def day_item(ids, n, x):
    day, day_id = ui_text(ids, "Day", f"DAY {n + 1}", (140, 40), (0, 80), 24)
    unclaimed, unclaimed_id = ui_image(ids, "Unclaimed", "coinPile", (96, 96), (0, 5))
    claimed, claimed_id = ui_image(ids, "Claimed", "coinCheck", (96, 96), (0, 5), active=False)
    money, money_id = ui_text(ids, "Money", "", (140, 40), (0, -75), 26, color=list(GOLD))
    # The coins jump when they are claimed.
    animator = comp(ids, "Animator", clips=[{"trigger": "GetCoins", "duration": 0.45,
                                             "scale": [[0, 1, 0, 0], [0.15, 1.25, 0, 0], [0.45, 1, 0, 0]]}])
    item = comp(ids, "DayItem", day=ref(day_id), image=ref(unclaimed_id), money=ref(money_id),
                hasImage=ref(claimed_id), coins=DAY_COINS[n], hideMoney=False, showAnimator=ref(animator["$id"]),
                sound=COIN_SOUND)
    plate_image = comp(ids, "Image", sprite="olderPlate", type="Sliced", color=[0.2, 0.28, 0.45, 1],
                       raycastTarget=False)
    o = obj(ids, f"Day{n + 1}", [rect(ids, (150, 220), (x, -10)), plate_image, animator, item],
            [day, unclaimed, claimed, money], layer=UI)
    return o, item["$id"]


def daily_bonus_canvas(ids, blocker_id=None):
    """The canvas with the dialog; the window is the dialog's child, so Close takes the dialog."""
    days = [day_item(ids, n, -340 + 170 * n) for n in range(5)]
    close_text, _ = ui_text(ids, "Label", "Collect", (200, 56), (0, 0), 28)
    close_image = comp(ids, "Image", sprite="olderPlate", type="Sliced", color=list(GREEN))
    close_button = comp(ids, "Button", targetGraphic=ref(close_image["$id"]))
    window = comp(ids, "DailyBonusCtrl", list=[ref(i) for _, i in days], days=5)
    close_events = [listener(window["$id"], "Close")]
    if blocker_id is not None:
        close_events.append(listener(blocker_id, "SetActive", False))
    close_button["onClick"] = close_events
    close = obj(ids, "DailyBonusClose", [rect(ids, (220, 64), (0, -175)), close_image, close_button], [close_text],
                layer=UI)
    window["closeButton"] = ref(close["$id"])
    title, _ = ui_text(ids, "Title", "Daily Bonus", (500, 60), (0, 170), 40)
    panel_image = comp(ids, "Image", sprite="olderPlate", type="Sliced", color=[0.08, 0.12, 0.25, 1])
    window_obj = obj(ids, "DailyBonusWindow", [rect(ids, (920, 460), (0, 0)), panel_image, window],
                     [title, *[d for d, _ in days], close], layer=UI)
    dim = comp(ids, "Image", color=[0, 0, 0, 0.55])
    dialog = obj(ids, "DailyBonusDialog", [comp(ids, "RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                                                sizeDelta=[0, 0]), dim], [window_obj], layer=UI)
    return obj(ids, "DailyBonus", [comp(ids, "RectTransform"), comp(ids, "Canvas", renderMode="ScreenSpaceOverlay",
                                                                    sortingOrder=10),
                                   comp(ids, "CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                        referenceResolution=[1280, 720], screenMatchMode="Expand")],
               [dialog], layer=UI)


def daily_bonus_template():
    return {"objects": [daily_bonus_canvas(Ids())]}


# ---- start screen ------------------------------------------------------------------------------
def opening_box(ids):
    picture = sprite(ids, "BoxPicture", "vehicle1", (0, 1.45, -0.05), scale=(1.3, 1.3, 1))
    words = text(ids, "BoxText", "Let's get to work!", (0, 2.1, -0.05), size=0.42, color=list(GOLD))
    animator = comp(ids, "SpriteAnimator", clips=[{"name": "Open", "frames": ["boxClosed", "boxHalf", "boxOpen"],
                                                   "fps": 6, "wrapMode": "Once"}])
    control = comp(ids, "StartSurfaceButtonControl", t_Pic=ref(picture["components"][0]["$id"]),
                   t_txt=ref(words["components"][0]["$id"]), animator=ref(animator["$id"]), deltaTime=1)
    # A tap on the box opens it again.
    item = comp(ids, "UIItem", onClick=[listener(control["$id"], "OpenBox", 1.0)])
    box = obj(ids, "OpeningBox", [comp(ids, "SpriteRenderer", sprite="boxClosed"), animator,
                                  comp(ids, "UICollider", center=[0, 0.4, 0], size=[1.6, 1.2, 0.2]), item, control],
              [picture, words], position=[3.3, -1.6, 0], scale=[1.4, 1.4, 1], layer=UI)
    # The box opens by itself 0.8 s in: a one-frame clip whose end starts OpenBox. Drawn clear.
    starter = obj(ids, "BoxStarter", [comp(ids, "SpriteRenderer", sprite="boxClosed", color=[1, 1, 1, 0]),
                                      comp(ids, "SpriteAnimator", playAutomatically=True, defaultClip="start",
                                           clips=[{"name": "start", "frames": ["boxClosed"], "fps": 1.25,
                                                   "wrapMode": "Once"}],
                                           onCompleted=[listener(control["$id"], "OpenBox", 1.0)])],
                  position=[0, 0, 2], layer=UI)
    return box, starter


def start_scene():
    ids = Ids()
    screen = comp(ids, "StartSurfaceControl", loadingPlayerPrefs=template("OlderLoading"))
    start_sound = comp(ids, "AudioSource", clip=START_SOUND, loop=False, playOnAwake=False)
    start, _ = menu_button(ids, "StartButton", "Start", (-0.2, -0.4, 0), size=(2.8, 1.1),
                           plate_color=list(GREEN), extra=[start_sound])
    help_b, _ = menu_button(ids, "HelpButton", "Help", (-4.0, 0.9, 0))
    setting, _ = menu_button(ids, "SettingButton", "Settings", (-4.0, -0.3, 0), plate_color=list(ORANGE))
    more, _ = menu_button(ids, "MoreGameButton", "More Games", (-4.0, -1.5, 0), plate_color=list(SLATE))
    quit_b, _ = menu_button(ids, "QuitButton", "Quit", (4.4, 3.0, 0), size=(1.5, 0.65), plate_color=list(RED))
    screen.update(b_StartGame=ref(item_of(start)), b_MoreGame=ref(item_of(more)), b_Setting=ref(item_of(setting)),
                  b_Help=ref(item_of(help_b)), b_Quit=ref(item_of(quit_b)))
    box, starter = opening_box(ids)
    bonus_blocker = blocker(ids, "DailyBonusBlocker", -3)
    root = obj(ids, "StartSurface", [screen],
               [background(ids, "coverBackground"),
                text(ids, "Title", "City Works", (0, 2.5, 0), size=0.8),
                text(ids, "Subtitle", "Classic Edition", (0, 1.75, 0), size=0.5, color=list(GOLD)),
                start, help_b, setting, more, quit_b, box, starter], layer=UI)
    bonus = daily_bonus_canvas(ids, blocker_id=bonus_blocker["$id"])
    return {"objects": [main_camera(ids), root, bonus_blocker, bonus]}


# ---- settings ----------------------------------------------------------------------------------
def setting_scene():
    ids = Ids()
    screen = comp(ids, "SettingControl")
    sid = screen["$id"]

    def row(label, y, on_name, off_name, down, up):
        on, on_item = menu_button(ids, on_name, f"{label}: On", (0, y, -0.1), size=(3.0, 0.85),
                                  plate_color=list(GREEN))
        off, off_item = menu_button(ids, off_name, f"{label}: Off", (0, y, -0.1), size=(3.0, 0.85),
                                    plate_color=list(RED))
        minus, _ = menu_button(ids, f"{label}Down", "-", (-2.35, y, -0.1), size=(0.95, 0.85), plate_color=list(SLATE),
                               events={"onClick": [listener(sid, down)]}, text_size=0.9)
        plus, _ = menu_button(ids, f"{label}Up", "+", (2.35, y, -0.1), size=(0.95, 0.85), plate_color=list(SLATE),
                              events={"onClick": [listener(sid, up)]}, text_size=0.9)
        return [minus, on, off, plus], on_item, off_item

    sound, sound_on, sound_off = row("Sound", 0.55, "SoundOnButton", "SoundOffButton", "DecreaseSound",
                                     "IncreaseSound")
    music, music_on, music_off = row("Music", -0.75, "MusicOnButton", "MusicOffButton", "DecreaseBGM", "IncreaseBGM")
    back, back_item = menu_button(ids, "BackButton", "Back", (-4.6, 3.0, 0), size=(1.5, 0.65))
    screen.update(soundOn=ref(sound_on), soundOff=ref(sound_off), BgmOn=ref(music_on), BgmOff=ref(music_off),
                  b_Goback=ref(back_item))
    root = obj(ids, "Setting", [screen],
               [background(ids, "helpBackground"), text(ids, "Title", "Settings", (0, 2.4, 0), size=0.7),
                plate(ids, "Panel", (0, -0.1, 0.3), 7.2, 3.4),
                text(ids, "Hint", "Tap a switch to turn it on or off; - and + change the volume.",
                     (0, -2.45, 0), size=0.42),
                *sound, *music, back], layer=UI)
    return {"objects": [main_camera(ids), root]}


# ---- level choice ------------------------------------------------------------------------------
def level_button(ids, n, position):
    stars = [sprite(ids, f"Star{i + 1}", "DarkStar", (-0.5 + 0.5 * i, -0.45, -0.05), scale=(0.42, 0.42, 1))
             for i in range(3)]
    lock = sprite(ids, "Lock", "lock", (0, 0.15, -0.1), scale=(0.8, 0.8, 1))
    item = comp(ids, "UIItem")
    control = comp(ids, "LevelButtonControl", button=ref(item["$id"]), lockLevel=ref(lock["components"][0]["$id"]),
                   star1=ref(stars[0]["components"][0]["$id"]), star2=ref(stars[1]["components"][0]["$id"]),
                   star3=ref(stars[2]["components"][0]["$id"]))
    return obj(ids, f"{LEVEL_PREFIX}{n}", [comp(ids, "SpriteRenderer", sprite="levelButton",
                                                color=[0.2, 0.5, 0.85, 1]),
                                           comp(ids, "UICollider", size=[2.0, 1.6, 0.2]), item, control],
               [text(ids, "Number", str(n), (0, 0.2, -0.05), size=0.8), *stars, lock],
               position=list(position), layer=UI)


def choose_level_scene():
    ids = Ids()
    pages = []
    for p in range((LEVELS + LEVELS_PER_PAGE - 1) // LEVELS_PER_PAGE):
        buttons = [level_button(ids, n, (GRID_X[k % 4], GRID_Y[k // 4], 0))
                   for k, n in enumerate(range(p * LEVELS_PER_PAGE + 1, min(LEVELS, (p + 1) * LEVELS_PER_PAGE) + 1))]
        pages.append(obj(ids, f"Page{p + 1}", [], [plate(ids, "PagePlate", (0, 0, 0.5), 9.6, 4.5), *buttons],
                         position=[PAGE_INTERVAL * p, 0, 0], layer=UI))
    parent = obj(ids, "Pages", [], pages, layer=UI)
    dots = [sprite(ids, f"Dot{p + 1}", "LightDot" if p == 0 else "DarkDot", (-0.6 + 0.6 * p, -2.75, 0),
                   scale=(0.7, 0.7, 1)) for p in range(len(pages))]
    back, back_item = menu_button(ids, "BackButton", "Back", (-4.6, 3.0, 0), size=(1.5, 0.65))
    more, more_item = menu_button(ids, "MoreGameButton", "More Games", (4.2, 3.0, 0), size=(2.2, 0.65),
                                  plate_color=list(SLATE))
    control = comp(ids, "ChooseLevelControl", pageInterval=PAGE_INTERVAL, dots=[ref(d["components"][0]["$id"])
                                                                             for d in dots],
                   pages=[ref(p["$id"]) for p in pages], pagesParent=ref(parent["$id"]), b_Goback=ref(back_item),
                   b_MoreGame=ref(more_item), loadingPlayerPrefs=template("OlderLoading"))
    root = obj(ids, "ChooseLevel", [control],
               [background(ids, "levelSelectBackground"), text(ids, "Title", "Choose Level", (0, 3.0, 0), size=0.6),
                back, more, *dots, text(ids, "SwipeText", "< swipe >", (0, -3.25, 0), size=0.3)], layer=UI)
    return {"objects": [main_camera(ids), root, parent, swipe_hint(ids)]}


# ---- help pages (for the test of the older help screen) ----------------------------------------
HELP_PAGES = (
    ("Driving", ("Hold the pedals to drive,", "the wheel to steer.")),
    ("Parking", ("Stop between the lines", "before the time runs out.")),
    ("Stars", ("The more time is left,", "the more stars you earn.")),
)


def help_pages_scene():
    ids = Ids()
    pages = []
    for p, (title, lines) in enumerate(HELP_PAGES):
        pages.append(obj(ids, f"HelpPage{p + 1}", [],
                         [plate(ids, "Plate", (0, 0, 0.5), 8.0, 3.6),
                          text(ids, "PageTitle", title, (0, 1.0, 0), size=0.7),
                          *[text(ids, f"Line{i + 1}", line, (0, 0.05 - 0.7 * i, 0), size=0.55)
                            for i, line in enumerate(lines)]],
                         position=[PAGE_INTERVAL * p, 0, 0], layer=UI))
    parent = obj(ids, "HelpPages", [], pages, layer=UI)
    dots = [sprite(ids, f"Dot{p + 1}", "LightDot" if p == 0 else "DarkDot", (-0.6 + 0.6 * p, -2.75, 0),
                   scale=(0.7, 0.7, 1)) for p in range(len(pages))]
    back, back_item = menu_button(ids, "BackButton", "Back", (-4.6, 3.0, 0), size=(1.5, 0.65))
    control = comp(ids, "HelpControl", pageInterval=PAGE_INTERVAL, dots=[ref(d["components"][0]["$id"]) for d in dots],
                   helpPages=[ref(p["$id"]) for p in pages], pagesParent=ref(parent["$id"]), b_Goback=ref(back_item))
    root = obj(ids, "Help", [control], [background(ids, "helpBackground"),
                                        text(ids, "Title", "How to play", (0, 3.0, 0), size=0.6), back, *dots],
               layer=UI)
    return {"objects": [main_camera(ids), root, parent]}


def main(argv):
    check = "--check" in argv
    changed = []
    write_atlas("older_art", OLDER_PICTURES, check, changed)
    for name, scene in (("StartSurface", start_scene), ("ChooseLevel", choose_level_scene),
                        ("Setting", setting_scene)):
        write(ASSETS / "scenes" / f"{name}.json", scene(), check, changed)
    for name, content in (("OlderLoading", loading_template), ("DailyBonus", daily_bonus_template),
                          ("SwipeHint", swipe_hint_template)):
        write(ASSETS / "templates" / f"{name}.json", content(), check, changed)
    write(ROOT / "tests" / "game" / "older" / "data" / "HelpPages.json", help_pages_scene(), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
