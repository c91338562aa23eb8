#!/usr/bin/env python3
"""Writes the scenes of the main screen set around the levels.

    python3 tools/assetgen/menu_assets.py            # writes under assets/
    python3 tools/assetgen/menu_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/scenes/Splash.json       the start-up splash: one logo picture, the more-games list on later
                                  starts, an interstitial request when entering
  assets/scenes/Conver.json       the cover with its settings panel, the broadcast panels, the
                                  offer wall's entry and the animated more-games icon
  assets/scenes/LevelSelect.json  24 level buttons on three swiped pages, stars, locks, page dots
                                  and five vehicle windows (the first holds the vehicle pictures)
  assets/scenes/Help.json         the main set's help page
  assets/scenes/Loading.json      spinner, progress bar, cycling dots and the small-car widget

Every screen is a sprite-kit screen seen by one orthographic camera 12.8 x 7.2 units wide (the
level select's page step); buttons carry a readable object name and a text label. The cover, the
help page and the level select watch the back key: it opens the exit dialog.
"""
import sys

from broadcast_assets import broadcast_canvas
from promotion_assets import offer_wall_entry_canvas
from dialog_assets import exit_watch
from level_assets import (ASSETS, GREEN, ORANGE, PANEL, SLATE, Ids, Picture, block_text, button, circle, comp,
                          listener, obj, plate_picture, polygon, ref, ring, rrect, scale_for, star_picture,
                          track_picture, write, write_atlas)

UI = "UI"
VIEW_HALF_HEIGHT = 3.6  # 12.8 x 7.2 units on a 16:9 screen
PAGE_WIDTH = 12.8
LEVELS = 24
LEVELS_PER_PAGE = 8
WHITE = [1, 1, 1, 1]
SKY = [0.16, 0.32, 0.55, 1]
GOLD = [1, 0.82, 0.1, 1]
# Every button lies inside the narrowest screen (4:3): half a view is 4.8 units wide there.
BACKGROUND_WIDTH = 17.0  # wide enough for a 19.5:9 screen (15.6 units)


# ---- placeholder art ---------------------------------------------------------------------------
def vehicle_picture(name, body, kind):
    """A side view of a work vehicle, 80 x 48 pixels, facing right."""
    layers = [(rrect(0, 0, 80, 48, 8), (0.93, 0.95, 1, 1))]
    if kind == "truck":
        layers += [(rrect(6, 12, 50, 34, 2), body), (rrect(50, 12, 72, 30, 3), body),
                   (rrect(56, 22, 68, 28, 1), (0.7, 0.85, 1, 1))]
    elif kind == "sweeper":
        layers += [(rrect(8, 12, 60, 32, 4), body), (rrect(48, 12, 70, 36, 3), body),
                   (rrect(54, 26, 66, 33, 1), (0.7, 0.85, 1, 1)), (rrect(10, 6, 30, 10, 1), (0.4, 0.4, 0.4, 1))]
    elif kind == "crane":
        layers += [(rrect(6, 12, 66, 24, 2), body), (rrect(52, 12, 70, 32, 3), body),
                   (polygon([(14, 24), (18, 24), (44, 44), (40, 44)]), (0.95, 0.75, 0.1, 1)),
                   (rrect(56, 24, 66, 30, 1), (0.7, 0.85, 1, 1))]
    elif kind == "loader":
        layers += [(rrect(20, 12, 56, 30, 3), body), (rrect(36, 26, 52, 40, 2), body),
                   (rrect(40, 30, 50, 37, 1), (0.7, 0.85, 1, 1)),
                   (polygon([(56, 22), (70, 26), (74, 12), (62, 12)]), (0.35, 0.35, 0.38, 1))]
    else:
        layers += [(rrect(8, 12, 72, 26, 5), body), (rrect(22, 24, 56, 36, 5), body),
                   (rrect(26, 27, 52, 33, 2), (0.7, 0.85, 1, 1))]
    for x in (18, 58) if kind != "loader" else (26, 50):
        layers += [(circle(x, 12, 7), (0.1, 0.1, 0.12, 1)), (circle(x, 12, 3), (0.7, 0.7, 0.72, 1))]
    return Picture(name, 80, 48, layers)


def skyline_picture(name):
    """A pale city skyline under an open sky, for the scene's tint."""
    layers = [(rrect(0, 0, 128, 54, 0), (1, 1, 1, 1))]
    x = 0
    for w, h in ((10, 14), (8, 22), (12, 10), (9, 26), (14, 16), (7, 30), (12, 12), (10, 20), (16, 8), (9, 24),
                 (12, 15), (9, 18)):
        layers.append((rrect(x, 0, x + w - 1, h, 0), (0.78, 0.8, 0.86, 1)))
        x += w + 1
    layers.append((rrect(0, 0, 128, 4, 0), (0.6, 0.62, 0.68, 1)))
    return Picture(name, 128, 54, layers)


def lock_picture():
    return Picture("lock", 90, 70, [(rrect(0, 0, 90, 70, 10), (0.06, 0.07, 0.1, 0.82)),
                                    (ring(45, 46, 6, 10), (0.9, 0.9, 0.95, 1)),
                                    (rrect(33, 26, 57, 46, 3), (0.9, 0.9, 0.95, 1)),
                                    (circle(45, 37, 3), (0.06, 0.07, 0.1, 1))])


def spinner_picture():
    import math
    layers = []
    for i in range(8):
        a = math.pi / 2 - i * math.pi / 4
        layers.append((circle(32 + 22 * math.cos(a), 32 + 22 * math.sin(a), 6), (1, 1, 1, 1 - i * 0.11)))
    return Picture("spinner", 64, 64, layers)


def dots_picture(name, count):
    return Picture(name, 64, 16, [(circle(10 + 22 * i, 8, 6), (1, 1, 1, 1)) for i in range(count)])


def logo_picture():
    return Picture("logo", 256, 128, [
        (rrect(0, 0, 256, 128, 20), (1, 0.82, 0.1, 1)), (rrect(6, 6, 250, 122, 15), (0.1, 0.16, 0.32, 1)),
        (rrect(40, 20, 150, 56, 4), (1, 0.82, 0.1, 1)), (rrect(150, 20, 206, 50, 6), (1, 0.82, 0.1, 1)),
        (rrect(164, 34, 196, 46, 2), (0.6, 0.8, 1, 1)),
        (circle(70, 20, 10), (0.05, 0.05, 0.08, 1)), (circle(180, 20, 10), (0.05, 0.05, 0.08, 1)),
        (block_text("CITY WORKS", 38, 70, 3), (1, 1, 1, 1)),
    ])


def more_games_picture(name, lit):
    """The more-games icon: four game tiles on a plate; tile `lit` (0..3) hops up, None: all grey."""
    layers = [(rrect(0, 0, 64, 64, 14), (0.98, 0.82, 0.12, 1) if lit is not None else (0.55, 0.57, 0.62, 1)),
              (rrect(4, 4, 60, 60, 11), (0.12, 0.2, 0.42, 1) if lit is not None else (0.3, 0.32, 0.36, 1))]
    tiles = ((0.9, 0.3, 0.25, 1), (0.25, 0.75, 0.35, 1), (0.25, 0.55, 0.95, 1), (0.95, 0.6, 0.15, 1))
    for i, colour in enumerate(tiles):
        x, y = 10 + 24 * (i % 2), 34 - 24 * (i // 2)
        hop = 3 if i == lit else 0
        if lit is None:
            colour = (0.62, 0.64, 0.68, 1)
        layers.append((rrect(x, y + hop, x + 20, y + 20 + hop, 4), colour))
        if i == lit:
            layers.append((rrect(x + 4, y + 12 + hop, x + 9, y + 16 + hop, 1), (1, 1, 1, 0.85)))
    return Picture(name, 64, 64, layers)


def more_games_pictures():
    return [*[more_games_picture(f"moreGames{i + 1}", i) for i in range(4)], more_games_picture("moreGamesIdle", None)]


def menu_pictures():
    colours = ((0.95, 0.6, 0.1, 1), (0.2, 0.65, 0.3, 1), (0.85, 0.25, 0.2, 1), (0.9, 0.75, 0.1, 1),
               (0.2, 0.45, 0.85, 1))
    kinds = ("truck", "sweeper", "crane", "loader", "car")
    return [
        logo_picture(),
        *[skyline_picture(n) for n in ("coverBackground", "helpBackground", "levelSelectBackground",
                                       "loadingBackground")],
        plate_picture("settingsPanel", 102, 83, 12, 2),
        plate_picture("pagePlate", 188, 86, 12, 2),
        plate_picture("levelButton", 128, 102, 16, 4),
        Picture("vehicleWindow", 108, 70, [(rrect(0, 0, 108, 70, 10), (0.85, 0.88, 0.95, 1)),
                                           (rrect(3, 3, 105, 67, 8), (0.2, 0.26, 0.4, 1))]),
        *[vehicle_picture(f"vehicle{i + 1}", c, k) for i, (c, k) in enumerate(zip(colours, kinds))],
        lock_picture(),
        star_picture(),
        Picture("pageDot", 32, 32, [(circle(16, 16, 15), (1, 1, 1, 1))]),
        Picture("pageDotOn", 32, 32, [(circle(16, 16, 15), (1, 1, 1, 1)), (circle(16, 16, 9), (1, 0.82, 0.1, 1))]),
        spinner_picture(),
        track_picture("progressFrame", 400, 24),
        Picture("progressBar", 384, 16, [(rrect(0, 0, 384, 16, 8), (0.25, 0.8, 0.35, 1)),
                                         (rrect(4, 9, 380, 13, 2), (0.55, 0.95, 0.6, 1))], pivot=(0, 0.5)),
        Picture("loadingStripe", 154, 12, [(rrect(0, 0, 154, 12, 3), (0.3, 0.31, 0.34, 1))] +
                [(rrect(6 + 20 * i, 5, 16 + 20 * i, 7, 0), (1, 1, 1, 1)) for i in range(7)]),
        Picture("loadingCar", 56, 32, [(rrect(2, 8, 54, 20, 4), (1, 0.82, 0.1, 1)),
                                       (rrect(14, 18, 40, 28, 4), (1, 0.82, 0.1, 1)),
                                       (rrect(18, 20, 36, 26, 2), (0.6, 0.8, 1, 1)),
                                       (circle(14, 8, 6), (0.1, 0.1, 0.12, 1)),
                                       (circle(42, 8, 6), (0.1, 0.1, 0.12, 1))]),
        dots_picture("dot1", 1), dots_picture("dot2", 2), dots_picture("dot3", 3),
        *more_games_pictures(),
    ]


MENU_PICTURES = menu_pictures()


def art_scale(name, w, h):
    return scale_for(MENU_PICTURES, name, w, h)


def camera(ids):
    return obj(ids, "Camera", [comp(ids, "SpriteCamera", orthographicSize=VIEW_HALF_HEIGHT, nearClipPlane=0.3,
                                    farClipPlane=50, depth=0)], position=[0, 0, -10], layer=UI)


def text(ids, name, value, position, size=0.4, color=None):
    return obj(ids, name, [comp(ids, "TextMesh", text=value, characterSize=size, color=color or WHITE)],
               position=list(position), layer=UI)


def sprite(ids, name, sprite_name, position, scale=(1, 1, 1), color=None, extra=(), children=(), **more):
    return obj(ids, name, [comp(ids, "SpriteRenderer", sprite=sprite_name, color=color or WHITE), *extra],
               list(children), position=list(position), scale=list(scale), layer=UI, **more)


def blocker(ids, name, z, **more):
    """A screen-wide box in front of the buttons that swallows taps while enabled."""
    collider = comp(ids, "UICollider", size=[14, 8, 0.1])
    return obj(ids, name, [collider], position=[0, 0, z], layer=UI, **more), collider["$id"]


def background(ids, sprite_name):
    # A little taller than the view, so no edge of the picture shows.
    return sprite(ids, "Background", sprite_name, (0, 0, 1), scale=art_scale(sprite_name, BACKGROUND_WIDTH, 7.6),
                  color=SKY)


def social_row(ids, target_id, y, xs=(-1.7, 0, 1.7), size=(1.6, 0.55)):
    out = []
    for (name, caption, method), x in zip((("MoreGamesButton", "More Games", "PressMoreGamesBtn"),
                                           ("FacebookButton", "Facebook", "PressFbBtn"),
                                           ("TwitterButton", "Twitter", "PressTtBtn")), xs):
        b, _ = button(ids, name, caption, (x, y, 0), size=size, events={"onClick": listener(target_id, method)},
                      text_size=0.38)
        out.append(b)
    return out


# ---- splash ------------------------------------------------------------------------------------
def splash_scene():
    ids = Ids()
    image = comp(ids, "Image", color=[0, 0, 0, 0])
    template = obj(ids, "SplashImage", [comp(ids, "RectTransform", sizeDelta=[640, 320]), image], layer=UI,
                   active=False)
    canvas = obj(ids, "SplashCanvas", [comp(ids, "RectTransform"), comp(ids, "Canvas", renderMode="ScreenSpaceOverlay"),
                                       comp(ids, "CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                            referenceResolution=[1280, 720], screenMatchMode="Expand")],
                 [template], layer=UI)
    splash = comp(ids, "SplashScreen", menuAnalyticsName="splashscreen", showQuelixMoreGameList=True,
                  showSplashLoadingAd=True, additionPreloadSceneDelay=1, preloadScene="", firstStartUpScene="",
                  prefsKey_hasStartUpBefore="hasStartUpBefore", splashImage=ref(image["$id"]),
                  splashAnims=[{"splashSprite": "logo", "initColor": [0, 0, 0, 0], "showColor": [1, 1, 1, 1],
                                "showDuration": 0.5, "keepDuration": 0.5, "hideDuration": 0.5,
                                "hideColor": [0, 0, 0, 0], "useScale": True}])
    root = obj(ids, "SplashScreen", [splash], layer=UI)
    sleep = obj(ids, "ScreenSleepManager", [comp(ids, "ScreenSleepManager")])
    # The scene switcher: a corner button into the older screen set, there while the logo shows.
    switcher = comp(ids, "SceneLoading")
    face_image = comp(ids, "Image", sprite="buttonFace", color=list(SLATE))
    caption = obj(ids, "Label", [comp(ids, "RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                                 comp(ids, "Text", text="Classic screens", fontSize=26, fontStyle="Bold",
                                      alignment="MiddleCenter", color=WHITE, raycastTarget=False)], layer=UI)
    canvas["children"].append(obj(ids, "ClassicScreensButton", [
        comp(ids, "RectTransform", anchorMin=[1, 0], anchorMax=[1, 0], sizeDelta=[260, 60],
             anchoredPosition=[-150, 50]),
        face_image, comp(ids, "Button", targetGraphic=ref(face_image["$id"]),
                         onClick=[{"target": ref(switcher["$id"]), "method": "LoadScene", "argument": "StartSurface"}])],
        [caption], layer=UI))
    return {"objects": [camera(ids), canvas, root, sleep, obj(ids, "SceneSwitcher", [switcher])]}


# ---- cover -------------------------------------------------------------------------------------
def toggle(ids, name, caption, position, setting_id, method):
    """A sprite-kit toggle with "On" and "Off" state labels; its toggle event reaches the panel."""
    on = text(ids, "On", "On", (0.75, 0, -0.05), size=0.38, color=[0.4, 1, 0.4, 1])
    off = text(ids, "Off", "Off", (0.75, 0, -0.05), size=0.38, color=[1, 0.45, 0.4, 1])
    t = comp(ids, "ToggleButton", onStateObject=ref(on["$id"]), offStateObject=ref(off["$id"]),
             onToggle=listener(setting_id, method))
    b, _ = button(ids, name, caption, position, size=(2.4, 0.8), extra=[t], children=[on, off], plate=SLATE,
                  text_size=0.38)
    b["children"][1]["position"] = [-0.35, 0, -0.05]  # the caption left of the state word
    return b


def cover_scene():
    ids = Ids()
    screen = comp(ids, "UI_Conver")
    sid = screen["$id"]
    block, block_id = blocker(ids, "Blocker", -2)

    setting = comp(ids, "UI_Setting")
    sound = toggle(ids, "SoundToggle", "Sound", (0, 0.5, -0.1), setting["$id"], "PressSoundBtn")
    music = toggle(ids, "MusicToggle", "Music", (0, -0.5, -0.1), setting["$id"], "PressMusicBtn")
    setting.update(soundBtn=ref(sound["components"][-1]["$id"]), musicBtn=ref(music["components"][-1]["$id"]))
    panel = obj(ids, "SettingsPanel", [setting],
                [sprite(ids, "PanelBackground", "settingsPanel", (0, 0, 0.1),
                        scale=art_scale("settingsPanel", 3.2, 2.6), color=PANEL),
                 text(ids, "Title", "Settings", (0, 1.0, -0.05), size=0.38), sound, music],
                position=[3.0, 0.1, -1], layer=UI)

    play, _ = button(ids, "PlayButton", "Play", (0, -0.2, 0), size=(2.6, 1.0), plate=GREEN,
                     events={"onClick": listener(sid, "PressStartBtn")})
    help_b, _ = button(ids, "HelpButton", "Help", (-3.2, -2.4, 0), size=(1.8, 0.8),
                       events={"onClick": listener(sid, "PressHelpBtn")})
    settings_b, _ = button(ids, "SettingsButton", "Settings", (3.2, -2.4, 0), size=(1.8, 0.8), plate=ORANGE,
                           events={"onClick": listener(sid, "PressSetBtn")})
    screen.update(uiSet=ref(panel["$id"]), bg=ref(block_id))
    root = obj(ids, "UI_Conver", [screen],
               [background(ids, "coverBackground"), text(ids, "Title", "City Works", (0, 2.2, 0), size=0.8),
                play, help_b, settings_b, *social_row(ids, sid, -3.25), panel, block], layer=UI)
    # The promotion server's broadcasts over the cover, on a canvas of their own; so is the offer
    # wall's entry with its reward register.
    return {"objects": [camera(ids), root, broadcast_canvas(ids), offer_wall_entry_canvas(ids), exit_watch(ids),
                        more_games_icon_canvas(ids)]}


def more_games_icon_canvas(ids):
    """The cover's animated more-games icon, sitting on the more-games button: a canvas matched to
    the screen's height as the sprite camera is, so the icon stays over the button on every
    screen shape. Drawn only: taps go through to the button."""
    frames = [f"moreGames{i + 1}" for i in range(4)]

    def rt(size):
        return comp(ids, "RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], sizeDelta=list(size),
                    anchoredPosition=[0, 0])

    sequence = comp(ids, "UiAnimation", lSprites=frames, fSep=0.12, aotoPlay=False, loop=0, SetNativeSize=False,
                    hideWhenStop=False)
    shake = comp(ids, "UITween", tweenType="uiScale", tweenName="woboShake", showTime=0.15, showEase="OutQuad",
                 showLoopType="Yoyo", showLoopTime=2, showStartScale=[1, 1, 1], showTargetScale=[1.3, 1.3, 1])
    icon = obj(ids, "MoreGamesIcon", [rt((56, 56)), comp(ids, "Image", sprite=frames[0], raycastTarget=False),
                                      sequence, shake], layer=UI)
    idle = obj(ids, "MoreGamesIdleIcon", [rt((56, 56)), comp(ids, "Image", sprite="moreGamesIdle",
                                                                   raycastTarget=False)], layer=UI)
    # Above the button's top edge; the button is 1.6 x 0.55 units at (-1.7, -3.25), 100 px a unit.
    holder = obj(ids, "MoreGamesIconHolder",
                 [comp(ids, "RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], sizeDelta=[56, 56],
                       anchoredPosition=[-170, -266]),
                  comp(ids, "MoreGameAnimation", hasObject=ref(icon["$id"]), noObject=ref(idle["$id"]),
                       timeDuration=5, uiAnimation=ref(sequence["$id"]))],
                 [icon, idle], layer=UI)
    return obj(ids, "MoreGamesIconCanvas",
               [comp(ids, "RectTransform"), comp(ids, "Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=20),
                comp(ids, "CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
                     screenMatchMode="MatchWidthOrHeight", matchWidthOrHeight=1)],
               [holder], layer=UI)


# ---- help --------------------------------------------------------------------------------------
HELP_LINES = (
    "Drive the work vehicle with the pedals",
    "and the steering buttons.",
    "Park in the marked slot, sweep the dust",
    "or load the rubbish before the countdown",
    "ends. Obstacles cost time or end the level;",
    "the river ends it too.",
    "A better parking earns more stars.",
)


def help_scene():
    ids = Ids()
    screen = comp(ids, "UI_Help")
    sid = screen["$id"]
    block, block_id = blocker(ids, "Blocker", -2)
    close, _ = button(ids, "CloseButton", "Close", (-3.9, 3.0, 0), size=(1.5, 0.7),
                      events={"onClick": listener(sid, "CloseBtn")})
    # Body text with capitals about 14 pixels high on a 720-pixel-high screen.
    lines = [text(ids, f"HelpLine{i + 1}", line, (0, 1.6 - 0.56 * i, 0), size=0.5)
             for i, line in enumerate(HELP_LINES)]
    screen.update(bg=ref(block_id))
    root = obj(ids, "UI_Help", [screen],
               [background(ids, "helpBackground"), text(ids, "Title", "How to play", (0, 2.4, 0), size=0.6), *lines,
                close, *social_row(ids, sid, -3.1), block], layer=UI)
    return {"objects": [camera(ids), root, exit_watch(ids)]}


# ---- loading -----------------------------------------------------------------------------------
def loading_scene():
    ids = Ids()
    screen = comp(ids, "UI_Load")
    sid = screen["$id"]
    spinner = sprite(ids, "Spinner", "spinner", (0, 0.6, 0), scale=(1.2, 1.2, 1))
    # The bar's picture is its full length with its pivot at the left end; the screen scales x.
    bar = sprite(ids, "ProgressBar", "progressBar", (-3, -1.2, 0), scale=(0, 1, 1))
    bar_frame = sprite(ids, "ProgressFrame", "progressFrame", (0, -1.2, 0.05), scale=(1, 1, 1))
    dots = [text(ids, f"Dot{i + 1}", ".", (1.05 + 0.25 * i, -2.0, 0), size=0.5) for i in range(3)]
    # Starts the dot cycle half a second in: a one-frame clip whose end calls the first step.
    # Only a timer: drawn clear so it hides no word.
    starter = obj(ids, "DotStarter", [comp(ids, "SpriteRenderer", sprite="loadingText", color=[1, 1, 1, 0]),
                                      comp(ids, "SpriteAnimator", playAutomatically=True, defaultClip="start",
                                           clips=[{"name": "start", "frames": ["loadingText"], "fps": 2,
                                                   "wrapMode": "Once"}],
                                           onCompleted=listener(sid, "ShowOneDot"))],
                  position=[0, -2.0, 0], layer=UI)
    car = comp(ids, "SpriteRenderer", sprite="loadingCar")
    stripe = comp(ids, "SpriteRenderer", sprite="loadingStripe")
    widget_dots = comp(ids, "SpriteAnimator", clips=[{"name": "Dot", "frames": ["dot1", "dot2", "dot3"], "fps": 4,
                                                       "wrapMode": "Loop"}])
    widget = obj(ids, "LoadingWidget",
                 [comp(ids, "LoadingWidgetControl", car=ref(car["$id"]), LoadingStripe=ref(stripe["$id"]),
                       animation1=ref(widget_dots["$id"]), scaleX=0.05)],
                 [obj(ids, "Stripe", [stripe], position=[-1.18, 0, 0.02], scale=[0.05, 1, 1], layer=UI),
                  obj(ids, "Car", [car], position=[-1.2, 0.2, 0], layer=UI),
                  obj(ids, "WidgetDots", [comp(ids, "SpriteRenderer", sprite="dot1"), widget_dots],
                      position=[1.4, 0, 0], layer=UI)],
                 position=[0, -2.9, 0], layer=UI)
    screen.update(dots=[ref(d["$id"]) for d in dots], obj=ref(spinner["$id"]), process=ref(bar["$id"]))
    root = obj(ids, "UI_Load", [screen],
               [background(ids, "loadingBackground"), spinner, bar_frame, bar,
                text(ids, "LoadingText", "Loading", (0, -2.0, 0), size=0.4), *dots, starter, widget], layer=UI)
    return {"objects": [camera(ids), root]}


# ---- level select ------------------------------------------------------------------------------
GRID_X = (-3.45, -1.15, 1.15, 3.45)
GRID_Y = (1.3, -0.7)


def level_button(ids, n, position):
    number = comp(ids, "TextMesh", text=str(n), characterSize=0.9)
    stars = [sprite(ids, f"Star{i + 1}", "star", (-0.5 + 0.5 * i, -0.5, -0.05), scale=(0.4, 0.4, 1), color=GOLD)
             for i in range(3)]
    lock = sprite(ids, "Lock", "lock", (0, 0, -0.1), children=[text(ids, "LockText", "Locked", (0, -0.36, -0.01),
                                                                    size=0.3)])
    level = comp(ids, "Level", levelIndexText=ref(number["$id"]), stars=[ref(s["$id"]) for s in stars],
                 lockSp=ref(lock["$id"]))
    item = comp(ids, "UIItem")
    return obj(ids, f"Level{n:02d}", [comp(ids, "SpriteRenderer", sprite="levelButton", color=[0.2, 0.5, 0.85, 1]),
                                       comp(ids, "UICollider", size=[2.0, 1.6, 0.2]), item, level],
               [text(ids, "Caption", f"Level {n}", (0, 0.62, -0.05), size=0.34),
                obj(ids, "Number", [number], position=[0, 0.05, -0.05], layer=UI), *stars, lock],
               position=list(position), layer=UI)


def level_select_scene():
    ids = Ids()
    screen = comp(ids, "UI_LevelSelect_new01")
    sid = screen["$id"]
    block, block_id = blocker(ids, "Blocker", -2)
    not_touch, _ = blocker(ids, "NotTouch", -3, tag="notTouch", scale=[0, 0, 0])

    pages = []
    for p in range(LEVELS // LEVELS_PER_PAGE):
        buttons = []
        for k in range(LEVELS_PER_PAGE):
            n = p * LEVELS_PER_PAGE + k + 1
            buttons.append(level_button(ids, n, (GRID_X[k % 4], GRID_Y[k // 4], 0)))
        pages.append(obj(ids, f"Page{p + 1}", [], buttons, position=[PAGE_WIDTH * p, 0, 0], layer=UI))
    dots = [sprite(ids, f"PageDot{p + 1}", "pageDot", (-0.6 + 0.6 * p, -1.85, 0), scale=(0.25, 0.25, 1),
                   color=[1, 1, 1, 0.5]) for p in range(len(pages))]
    # Each page's plate behind its buttons; the plates ride along with their pages.
    for page in pages:
        page["children"].insert(0, sprite(ids, "PagePlate", "pagePlate", (0, 0.3, 0.5),
                                          scale=art_scale("pagePlate", 9.4, 4.3),
                                          color=PANEL))
    current = sprite(ids, "CurrentPageDot", "pageDotOn", (-0.6, -1.85, -0.05), scale=(0.3, 0.3, 1))
    scroller = obj(ids, "SelectCars", [comp(ids, "SelectCars", levelWindows=[ref(p["$id"]) for p in pages],
                                            dots=[ref(d["$id"]) for d in dots], dot=ref(current["$id"]))],
                   pages, layer=UI)

    pictures = [sprite(ids, f"Vehicle{i + 1}", f"vehicle{i + 1}", (0, 0.12, -0.05), scale=(0.85, 0.85, 1))
                for i in range(5)]
    windows = []
    for w in range(5):
        children = [text(ids, "Caption", f"Vehicle {w + 1}", (0, -0.38, -0.1), size=0.26)]
        if w == 0:
            children += pictures
        else:
            children.append(sprite(ids, "Picture", f"vehicle{w + 1}", (0, 0.12, -0.05), scale=(0.85, 0.85, 1)))
        select = comp(ids, "Select", fiveCars=[ref(p["$id"]) for p in pictures] if w == 0 else [])
        windows.append(sprite(ids, f"Window{w + 1:02d}", "vehicleWindow", (-4 + 2 * w, -2.85, 0), extra=[select],
                              color=[0.25, 0.3, 0.42, 1],
                              children=children))

    back, _ = button(ids, "BackButton", "Back", (-4.05, 3.15, 0), size=(1.2, 0.55),
                     events={"onClick": listener(sid, "PressBackBtn")}, text_size=0.38)
    help_b, _ = button(ids, "HelpButton", "Help", (-2.75, 3.15, 0), size=(1.2, 0.55),
                       events={"onClick": listener(sid, "PressHelpBtn")}, text_size=0.38)
    screen.update(bg=ref(block_id))
    root = obj(ids, "UI_LevelSelect", [screen],
               [background(ids, "levelSelectBackground"), text(ids, "Title", "Select Level", (-0.3, 3.15, 0), size=0.4),
                back, help_b, *social_row(ids, sid, 3.15, xs=(1.75, 2.95, 4.15), size=(1.1, 0.5)), *dots, current,
                *windows, block, not_touch], layer=UI)
    return {"objects": [camera(ids), root, scroller, exit_watch(ids)]}


def main(argv):
    check = "--check" in argv
    changed = []
    write_atlas("menu_art", MENU_PICTURES, check, changed)
    for name, scene in (("Splash", splash_scene), ("Conver", cover_scene), ("Help", help_scene),
                        ("Loading", loading_scene), ("LevelSelect", level_select_scene)):
        write(ASSETS / "scenes" / f"{name}.json", scene(), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
