#!/usr/bin/env python3
"""Writes the scenes of the main screen set around the levels.

    python3 tools/assetgen/menu_assets.py            # writes under assets/
    python3 tools/assetgen/menu_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/scenes/Splash.json       the start-up splash: one logo picture, the more-games list on later
                                  starts, an interstitial request when entering
  assets/scenes/Conver.json       the cover with its settings panel
  assets/scenes/LevelSelect.json  24 level buttons on three swiped pages, stars, locks, page dots
                                  and five vehicle windows (the first holds the vehicle pictures)
  assets/scenes/Help.json         the main set's help page
  assets/scenes/Loading.json      spinner, progress bar, cycling dots and the small-car widget

Every screen is a sprite-kit screen seen by one orthographic camera 12.8 x 7.2 units wide (the
level select's page step); buttons carry a readable object name and a text label.
"""
import sys

from level_assets import ASSETS, GREEN, ORANGE, PANEL, SLATE, Ids, button, comp, listener, obj, ref, write

UI = "UI"
VIEW_HALF_HEIGHT = 3.6  # 12.8 x 7.2 units on a 16:9 screen
PAGE_WIDTH = 12.8
LEVELS = 24
LEVELS_PER_PAGE = 8
WHITE = [1, 1, 1, 1]
SKY = [0.16, 0.32, 0.55, 1]
GOLD = [1, 0.82, 0.1, 1]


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
    return sprite(ids, "Background", sprite_name, (0, 0, 1), scale=(12.8, 7.2, 1), color=SKY)


def social_row(ids, target_id, y, xs=(3.0, 4.5, 6.0), size=(1.4, 0.6)):
    out = []
    for (name, caption, method), x in zip((("MoreGamesButton", "More Games", "PressMoreGamesBtn"),
                                           ("FacebookButton", "Facebook", "PressFbBtn"),
                                           ("TwitterButton", "Twitter", "PressTtBtn")), xs):
        b, _ = button(ids, name, caption, (x, y, 0), size=size, events={"onClick": listener(target_id, method)})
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
                                            referenceResolution=[1280, 720])], [template], layer=UI)
    splash = comp(ids, "SplashScreen", menuAnalyticsName="splashscreen", showQuelixMoreGameList=True,
                  showSplashLoadingAd=True, additionPreloadSceneDelay=1, preloadScene="", firstStartUpScene="",
                  prefsKey_hasStartUpBefore="hasStartUpBefore", splashImage=ref(image["$id"]),
                  splashAnims=[{"splashSprite": "logo", "initColor": [0, 0, 0, 0], "showColor": [1, 1, 1, 1],
                                "showDuration": 0.5, "keepDuration": 0.5, "hideDuration": 0.5,
                                "hideColor": [0, 0, 0, 0], "useScale": True}])
    root = obj(ids, "SplashScreen", [splash], layer=UI)
    sleep = obj(ids, "ScreenSleepManager", [comp(ids, "ScreenSleepManager")])
    return {"objects": [camera(ids), canvas, root, sleep]}


# ---- cover -------------------------------------------------------------------------------------
def toggle(ids, name, caption, position, setting_id, method):
    """A sprite-kit toggle with "On" and "Off" state labels; its toggle event reaches the panel."""
    on = text(ids, "On", "On", (0.5, 0, -0.05), size=0.3, color=[0.4, 1, 0.4, 1])
    off = text(ids, "Off", "Off", (0.5, 0, -0.05), size=0.3, color=[1, 0.4, 0.4, 1])
    t = comp(ids, "ToggleButton", onStateObject=ref(on["$id"]), offStateObject=ref(off["$id"]),
             onToggle=listener(setting_id, method))
    b, _ = button(ids, name, caption, position, size=(2.4, 0.8), extra=[t], children=[on, off], plate=SLATE)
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
                [sprite(ids, "PanelBackground", "settingsPanel", (0, 0, 0.1), scale=(3.2, 2.4, 1), color=PANEL),
                 text(ids, "Title", "Settings", (0, 1.0, -0.05), size=0.35), sound, music],
                position=[4.2, -0.2, -1], layer=UI)

    play, _ = button(ids, "PlayButton", "Play", (0, -0.2, 0), size=(2.6, 1.0), plate=GREEN,
                     events={"onClick": listener(sid, "PressStartBtn")})
    help_b, _ = button(ids, "HelpButton", "Help", (-3.2, -2.4, 0), size=(1.8, 0.8),
                       events={"onClick": listener(sid, "PressHelpBtn")})
    settings_b, _ = button(ids, "SettingsButton", "Settings", (3.2, -2.4, 0), size=(1.8, 0.8), plate=ORANGE,
                           events={"onClick": listener(sid, "PressSetBtn")})
    screen.update(uiSet=ref(panel["$id"]), bg=ref(block_id))
    root = obj(ids, "UI_Conver", [screen],
               [background(ids, "coverBackground"), text(ids, "Title", "City Works", (0, 2.2, 0), size=0.8),
                play, help_b, settings_b, *social_row(ids, sid, 3.1), panel, block], layer=UI)
    return {"objects": [camera(ids), root]}


# ---- help --------------------------------------------------------------------------------------
HELP_LINES = (
    "Drive the work vehicle with the pedals and the steering buttons.",
    "Park in the marked slot, sweep the dust or load the rubbish",
    "before the countdown ends. Obstacles cost time or end the level;",
    "the river ends it too. A better parking earns more stars.",
)


def help_scene():
    ids = Ids()
    screen = comp(ids, "UI_Help")
    sid = screen["$id"]
    block, block_id = blocker(ids, "Blocker", -2)
    close, _ = button(ids, "CloseButton", "Close", (-5.4, 3.0, 0), size=(1.6, 0.7),
                      events={"onClick": listener(sid, "CloseBtn")})
    lines = [text(ids, f"HelpLine{i + 1}", line, (0, 1.2 - 0.6 * i, 0), size=0.25) for i, line in enumerate(HELP_LINES)]
    screen.update(bg=ref(block_id))
    root = obj(ids, "UI_Help", [screen],
               [background(ids, "helpBackground"), text(ids, "Title", "How to play", (0, 2.4, 0), size=0.6), *lines,
                close, *social_row(ids, sid, -3.0, xs=(-1.6, 0, 1.6)), block], layer=UI)
    return {"objects": [camera(ids), root]}


# ---- loading -----------------------------------------------------------------------------------
def loading_scene():
    ids = Ids()
    screen = comp(ids, "UI_Load")
    sid = screen["$id"]
    spinner = sprite(ids, "Spinner", "spinner", (0, 0.6, 0), scale=(0.8, 0.8, 1))
    bar = sprite(ids, "ProgressBar", "progressBar", (-3, -1.2, 0), scale=(0, 1, 1))
    bar_frame = sprite(ids, "ProgressFrame", "progressFrame", (0, -1.2, 0.05), scale=(6.2, 0.4, 1))
    dots = [text(ids, f"Dot{i + 1}", ".", (1.1 + 0.25 * i, -2.0, 0), size=0.5) for i in range(3)]
    # Starts the dot cycle half a second in: a one-frame clip whose end calls the first step.
    starter = obj(ids, "DotStarter", [comp(ids, "SpriteRenderer", sprite="loadingText"),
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
GRID_X = (-4.2, -1.4, 1.4, 4.2)
GRID_Y = (1.3, -0.7)


def level_button(ids, n, position):
    number = comp(ids, "TextMesh", text=str(n), characterSize=0.9)
    stars = [sprite(ids, f"Star{i + 1}", "star", (-0.5 + 0.5 * i, -0.5, -0.05), scale=(0.4, 0.4, 1), color=GOLD)
             for i in range(3)]
    lock = sprite(ids, "Lock", "lock", (0, 0, -0.1), scale=(1.2, 1.0, 1), color=[0.12, 0.12, 0.15, 0.9],
                  children=[text(ids, "LockText", "Locked", (0, 0, -0.01), size=0.34)])
    level = comp(ids, "Level", levelIndexText=ref(number["$id"]), stars=[ref(s["$id"]) for s in stars],
                 lockSp=ref(lock["$id"]))
    item = comp(ids, "UIItem")
    return obj(ids, f"Level{n:02d}", [comp(ids, "SpriteRenderer", sprite="levelButton", color=[0.2, 0.5, 0.85, 1]),
                                       comp(ids, "UICollider", size=[2.2, 1.7, 0.2]), item, level],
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
        page["children"].insert(0, sprite(ids, "PagePlate", "pagePlate", (0, 0.3, 0.5), scale=(11.6, 4.4, 1),
                                          color=PANEL))
    current = sprite(ids, "CurrentPageDot", "pageDotOn", (-0.6, -1.85, -0.05), scale=(0.3, 0.3, 1))
    scroller = obj(ids, "SelectCars", [comp(ids, "SelectCars", levelWindows=[ref(p["$id"]) for p in pages],
                                            dots=[ref(d["$id"]) for d in dots], dot=ref(current["$id"]))],
                   pages, layer=UI)

    pictures = [sprite(ids, f"Vehicle{i + 1}", f"vehicle{i + 1}", (0, 0, -0.05), scale=(0.9, 0.7, 1))
                for i in range(5)]
    windows = []
    for w in range(5):
        children = [text(ids, "Caption", f"Vehicle {w + 1}", (0, -0.4, -0.1), size=0.28)]
        if w == 0:
            children += pictures
        select = comp(ids, "Select", fiveCars=[ref(p["$id"]) for p in pictures] if w == 0 else [])
        windows.append(sprite(ids, f"Window{w + 1:02d}", "vehicleWindow", (-4 + 2 * w, -2.85, 0), extra=[select],
                              color=[0.25, 0.3, 0.42, 1],
                              children=children))

    back, _ = button(ids, "BackButton", "Back", (-5.6, 3.1, 0), size=(1.4, 0.6),
                     events={"onClick": listener(sid, "PressBackBtn")})
    help_b, _ = button(ids, "HelpButton", "Help", (-4.0, 3.1, 0), size=(1.4, 0.6),
                       events={"onClick": listener(sid, "PressHelpBtn")})
    screen.update(bg=ref(block_id))
    root = obj(ids, "UI_LevelSelect", [screen],
               [background(ids, "levelSelectBackground"), text(ids, "Title", "Select Level", (0, 3.1, 0), size=0.45),
                back, help_b, *social_row(ids, sid, 3.1), *dots, current, *windows, block, not_touch], layer=UI)
    return {"objects": [camera(ids), root, scroller]}


def main(argv):
    check = "--check" in argv
    changed = []
    for name, scene in (("Splash", splash_scene), ("Conver", cover_scene), ("Help", help_scene),
                        ("Loading", loading_scene), ("LevelSelect", level_select_scene)):
        write(ASSETS / "scenes" / f"{name}.json", scene(), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
