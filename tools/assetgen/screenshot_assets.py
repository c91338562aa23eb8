#!/usr/bin/env python3
"""Writes the screenshot manager's template, its logo and the in-level screenshot controls.

    python3 tools/assetgen/screenshot_assets.py            # writes under assets/
    python3 tools/assetgen/screenshot_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/templates/MobileScreenshotManager.json   the manager with its keep-or-discard preview
  assets/textures/ScreenshotLogo.png              the logo stamped into each picture
  assets/sprites/screenshot_art.png, .json        the buttons, the badge dot, the picture frame, the
                                                  gallery's arrows and its loading mark
  tests/screenshot/data/                          a test scene of its own with the capture handlers
                                                  (MobileScreenshotDemo) and the gallery

The in-level screen (tools/assetgen/level_assets.py) takes the same manager tree and the capture
and gallery buttons from screenshot_objects().
"""
import sys

from level_assets import (ASSETS, ROOT, Ids, Picture, block_text, circle, comp, listener, obj, png_bytes, png_raw,
                          ref, ring, rrect, write, write_atlas)

UI = "UI"
WHITE = [1, 1, 1, 1]
GREEN = [0.15, 0.6, 0.25, 1]
RED = [0.8, 0.18, 0.15, 1]
PLATE = [0.1, 0.16, 0.3, 0.92]


# ---- art ---------------------------------------------------------------------------------------
def camera_icon(w, h):
    """A camera: body, lens ring and flash bump, in white on the plate's colour."""
    return [(rrect(0.22 * w, 0.26 * h, 0.78 * w, 0.66 * h, 5), (1, 1, 1, 1)),
            (rrect(0.32 * w, 0.62 * h, 0.46 * w, 0.72 * h, 2), (1, 1, 1, 1)),
            (circle(0.5 * w, 0.46 * h, 0.14 * h), (0.1, 0.16, 0.3, 1)),
            (circle(0.5 * w, 0.46 * h, 0.08 * h), (1, 1, 1, 1))]


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def triangle(a, b, c):
    """Inside test of a triangle given by its corners in pixels."""
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        d = [side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)]
        return all(v >= 0 for v in d) or all(v <= 0 for v in d)
    return inside


def pictures_icon(w, h):
    """Two stacked pictures with a hill and a sun."""
    return [(rrect(0.30 * w, 0.34 * h, 0.80 * w, 0.74 * h, 3), (0.75, 0.8, 0.9, 1)),
            (rrect(0.20 * w, 0.24 * h, 0.70 * w, 0.64 * h, 3), (1, 1, 1, 1)),
            (both(circle(0.32 * w, 0.28 * h, 0.16 * h), rrect(0.20 * w, 0.24 * h, 0.70 * w, 0.64 * h, 3)),
             (0.25, 0.6, 0.3, 1)),
            (circle(0.58 * w, 0.52 * h, 0.06 * h), (0.95, 0.7, 0.1, 1))]


def screenshot_pictures():
    w, h = 96, 72
    plate = (rrect(0, 0, w, h, 14), (0.1, 0.16, 0.3, 1))
    rim = (rrect(2, 2, w - 2, h - 2, 12), (0.16, 0.4, 0.8, 1))
    return [
        Picture("shotButton", w, h, [plate, rim, *camera_icon(w, h)]),
        Picture("galleryButton", w, h, [plate, rim, *pictures_icon(w, h)]),
        Picture("badgeDot", 32, 32, [(circle(16, 16, 16), (1, 1, 1, 1)), (circle(16, 16, 14), (0.85, 0.15, 0.12, 1))]),
        Picture("shotFrame", 64, 64, [(rrect(0, 0, 64, 64, 10), (1, 1, 1, 1))], border=(12, 12, 12, 12)),
        Picture("shotPlate", 64, 64, [(rrect(0, 0, 64, 64, 14), (1, 1, 1, 1))], border=(16, 16, 16, 16)),
        Picture("arrowLeft", 72, 120, [(rrect(0, 0, 72, 120, 14), (0.1, 0.16, 0.3, 0.85)),
                                       (triangle((50, 30), (50, 90), (20, 60)), (1, 1, 1, 1))]),
        Picture("arrowRight", 72, 120, [(rrect(0, 0, 72, 120, 14), (0.1, 0.16, 0.3, 0.85)),
                                        (triangle((22, 30), (22, 90), (52, 60)), (1, 1, 1, 1))]),
        # Three quarters of a ring, so that its turning shows.
        Picture("loadingMark", 64, 64, [(both(ring(32, 32, 20, 30), lambda x, y: not (x > 32 and y > 32)),
                                         (1, 1, 1, 1))]),
    ]


SCREENSHOT_PICTURES = screenshot_pictures()


def logo_picture():
    """"CITYWORKS" in the block font on a dark plate, for the lower-right corner of each picture."""
    cell = 3
    return Picture("ScreenshotLogo", 186, 40, [(rrect(0, 0, 186, 40, 8), (0.05, 0.08, 0.16, 0.6)),
                                               (block_text("CITYWORKS", 12, 9, cell), (1, 1, 1, 1))])


def write_logo(check, changed):
    p = logo_picture()
    data, raw = png_bytes(p.w, p.h, list(reversed(p.pixels())))
    path = ASSETS / "textures" / "ScreenshotLogo.png"
    if not (path.exists() and png_raw(path.read_bytes()) == raw):
        changed.append(str(path.relative_to(ROOT)))
        if not check:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)


# ---- canvas pieces -----------------------------------------------------------------------------
def rect(ids, size, position=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return comp(ids, "RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(pivot),
                sizeDelta=list(size), anchoredPosition=list(position))


def stretch(ids):
    return comp(ids, "RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])


def text(ids, name, value, size, position, font_size, color=WHITE):
    t = comp(ids, "Text", text=value, fontSize=font_size, alignment="MiddleCenter", color=list(color),
             fontStyle="Bold", raycastTarget=False)
    return obj(ids, name, [rect(ids, size, position), t], layer=UI), t["$id"]


def canvas(ids, name, order, children, components=()):
    return obj(ids, name, [comp(ids, "RectTransform"),
                           comp(ids, "Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=order),
                           comp(ids, "CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                referenceResolution=[1280, 720], screenMatchMode="Expand"),
                           *components], children, layer=UI)


def word_button(ids, name, label, position, color, target_id, method):
    image = comp(ids, "Image", sprite="shotPlate", type="Sliced", color=list(color))
    button = comp(ids, "Button", targetGraphic=ref(image["$id"]), onClick=listener(target_id, method))
    caption, _ = text(ids, "Label", label, (200, 60), (0, 0), 30)
    return obj(ids, name, [rect(ids, (200, 64), position), image, button], [caption], layer=UI)


def gallery_tree(ids, manager_id):
    """The gallery over a dark screen: a strip of pages that drags and snaps, the page buttons at
    its sides, Close and Clear all at the top, the index text below, a loading mark over the shown
    page and a tip for an empty folder. Pages are 936 x 432 (half a 1872 x 864 capture), 40 apart."""
    view = comp(ids, "MobileScreenshotScrollView", manager=ref(manager_id), preLoadCountInSidee=1,
                preLoadDataLimit=5, loop=True, pagesOffset=40, pageMoveDuration=0.35, loopClampCount=5,
                rotationSpeed=-240, elementEmptyColor=[0.25, 0.28, 0.35, 1])
    picture_image = comp(ids, "Image", color=[0.25, 0.28, 0.35, 1], preserveAspect=True)
    element = comp(ids, "MobileScreenshotElement", image=ref(picture_image["$id"]))
    template = obj(ids, "ElementTemplate", [rect(ids, (936, 432)), picture_image, element], layer=UI)
    pages_rect = rect(ids, (936, 432))
    pages = obj(ids, "PageRoot", [pages_rect], [template], layer=UI)
    strip_scroll = comp(ids, "MobileScreenshotScrollRect", content=ref(pages_rect["$id"]), horizontal=True,
                        vertical=False, movementType="Unrestricted", inertia=False,
                        onBeginDragEvent=listener(view["$id"], "OnBeginDrag"),
                        onDragEvent=listener(view["$id"], "OnDrag"),
                        onEndDragEvent=listener(view["$id"], "OnEndDrag"))
    strip = obj(ids, "Strip", [rect(ids, (1280, 470), (0, 10)), comp(ids, "Image", color=[0, 0, 0, 0]), strip_scroll],
                [pages], layer=UI)

    def arrow(name, sprite, x, step):
        image = comp(ids, "Image", sprite=sprite, color=WHITE)
        button = comp(ids, "Button", targetGraphic=ref(image["$id"]),
                      onClick=[{"target": ref(view["$id"]), "method": "PageStep", "argument": step}])
        return obj(ids, name, [rect(ids, (72, 120), (x, 10)), image, button], layer=UI), button["$id"]

    left, left_id = arrow("GalleryLeftButton", "arrowLeft", -596, -1)
    right, right_id = arrow("GalleryRightButton", "arrowRight", 596, 1)
    close = word_button(ids, "GalleryCloseButton", "Close", (520, 300), PLATE, manager_id, "Hide")
    clear = word_button(ids, "GalleryClearButton", "Clear all", (-520, 300), RED, manager_id, "ClearAllScreenshots")
    title, _ = text(ids, "Title", "Pictures", (400, 60), (0, 300), 36)
    mark = obj(ids, "Loading", [rect(ids, (64, 64), (0, 10)),
                                comp(ids, "Image", sprite="loadingMark", color=WHITE, raycastTarget=False)],
               layer=UI, scale=[0, 0, 1])
    tip, _ = text(ids, "EmptyTip", "No pictures yet: take one with the camera button", (1000, 60), (0, 10), 30)
    tip["active"] = False
    index, index_id = text(ids, "PageIndex", "0 / 0", (300, 50), (0, -276), 32)
    view.update(elementPrefab=ref(element["$id"]), pageRoot=ref(pages_rect["$id"]), loadingFlag=ref(mark["$id"]),
                leftButton=ref(left_id), rightButton=ref(right_id), emptyListTip=ref(tip["$id"]),
                pageIndexText=ref(index_id))
    return obj(ids, "MobileScreenshotScrollView",
               [stretch(ids), comp(ids, "Image", color=[0.03, 0.05, 0.1, 0.94]), comp(ids, "TimeFreezer"), view],
               [strip, left, right, close, clear, title, mark, tip, index], layer=UI)


def manager_tree(ids, logo=True):
    """The manager on a canvas of its own, with the preview: the picture in a white frame over a
    dimmed screen, with Keep and Discard below it. The preview starts hidden."""
    manager = comp(ids, "MobileScreenshotManager", screenshotLogoAlpha=1,
                   screenshotLogotAnchor="LowerRight", addLogo=logo, limitScreenshotSize=True,
                   screenshotTargetSize=[1920, 1080], pictureFormat="jpg")
    if logo:
        manager["screenshotLogo"] = "ScreenshotLogo"
    preview = comp(ids, "MobileScreenshotAutoShow")
    group = comp(ids, "CanvasGroup", alpha=0)
    mask_image = comp(ids, "Image", color=[0, 0, 0, 0.6])
    mask = obj(ids, "Mask", [stretch(ids), mask_image], layer=UI)
    picture_image = comp(ids, "Image", color=[0.5, 0.5, 0.5, 1], raycastTarget=False)
    element = comp(ids, "MobileScreenshotElement", image=ref(picture_image["$id"]))
    picture = obj(ids, "Picture", [rect(ids, (768, 432)), picture_image, element], layer=UI)
    frame_rect = rect(ids, (800, 464), (0, 40))
    root = obj(ids, "AnimationRoot", [frame_rect, comp(ids, "Image", sprite="shotFrame", type="Sliced",
                                                       color=WHITE, raycastTarget=False)], [picture], layer=UI)
    first_stop_rect = rect(ids, (10, 10), (0, 80))
    first_stop = obj(ids, "SaveInitPosition", [first_stop_rect], layer=UI)
    hide_rect = rect(ids, (10, 10), (0, -900))
    hide = obj(ids, "HidePosition", [hide_rect], layer=UI)
    keep = word_button(ids, "KeepButton", "Keep", (-130, -268), GREEN, preview["$id"], "SaveCurrentScreenshot")
    discard = word_button(ids, "DiscardButton", "Discard", (130, -268), RED, preview["$id"],
                          "DiscardCurrentScreenshot")
    preview.update(showElement=ref(element["$id"]), canvasGroup=ref(group["$id"]), animationRoot=ref(frame_rect["$id"]),
                   animationHidePosition=ref(hide_rect["$id"]), animationSaveInitPosition=ref(first_stop_rect["$id"]),
                   buttons=[ref(keep["$id"]), ref(discard["$id"])], bgMask=ref(mask_image["$id"]))
    preview_obj = obj(ids, "MobileScreenshotAutoShow",
                      [stretch(ids), group, comp(ids, "TimeFreezer"), preview],
                      [mask, root, first_stop, hide, keep, discard], layer=UI)
    manager["screenshotAutoShow"] = ref(preview["$id"])
    gallery = gallery_tree(ids, manager["$id"])
    manager["scrollViewCanvas"] = ref(gallery["$id"])
    return canvas(ids, "MobileScreenshotManager", 30, [gallery, preview_obj], [manager]), manager["$id"]


def gallery_button(ids):
    """The gallery button on the screen's top left, with its badge: a red dot with the number of
    pictures not looked at yet."""
    gallery_rect = rect(ids, (96, 72), (176, -50), (0, 1))
    gallery_image = comp(ids, "Image", sprite="galleryButton", color=WHITE)
    badge = comp(ids, "MobileScreenshotBrowerButton", rootTransform=ref(gallery_rect["$id"]))
    count_obj, count_id = text(ids, "Count", "0", (32, 32), (0, 0), 20)
    # The dot opens the gallery at the page of the unseen count; the rest of the button at the first.
    dot_rect = rect(ids, (32, 32), (40, 28))
    dot_image = comp(ids, "Image", sprite="badgeDot", color=WHITE)
    dot_button = comp(ids, "Button", targetGraphic=ref(dot_image["$id"]),
                      onClick=listener(badge["$id"], "ShowScreenshotBrowserWithIndex"))
    dot = obj(ids, "BadgeDot", [dot_rect, dot_image, dot_button], [count_obj], layer=UI, scale=[0, 0, 1])
    badge.update(dotFlag=ref(dot["$id"]), targetElementCountText=ref(count_id))
    gallery = obj(ids, "GalleryButton", [gallery_rect, gallery_image,
                                         comp(ids, "Button", targetGraphic=ref(gallery_image["$id"])), badge],
                  [dot], layer=UI)
    return gallery


def screenshot_objects(ids):
    """The manager tree and, on the in-level screen's top left, the capture button and the
    gallery button with its badge (a red dot with the number of pictures not looked at yet)."""
    tree, manager_id = manager_tree(ids)
    capture_image = comp(ids, "Image", sprite="shotButton", color=WHITE)
    capture_button = comp(ids, "Button", targetGraphic=ref(capture_image["$id"]))
    capture_button["onClick"] = [{"target": ref(manager_id), "method": "GetScreenshot",
                                  "argument": ref(capture_button["$id"])}]
    capture = obj(ids, "ScreenshotButton", [rect(ids, (96, 72), (68, -50), (0, 1)), capture_image, capture_button],
                  layer=UI)
    gallery = gallery_button(ids)
    buttons = canvas(ids, "ScreenshotButtons", 0, [capture, gallery])
    return [tree, buttons]


def demo_scene():
    """A test scene of its own: a small world under two cameras, the manager with its gallery and
    preview, the capture handlers (MobileScreenshotDemo) on buttons for each kind of capture and
    for clearing, the gallery button with its badge, and the local time with milliseconds."""
    ids = Ids()
    tree, manager_id = manager_tree(ids, logo=False)
    sky = comp(ids, "Camera", clearFlags="SolidColor", backgroundColor=[0.45, 0.65, 0.9, 1], fieldOfView=60,
               nearClipPlane=0.3, farClipPlane=100, depth=0)
    main_camera = obj(ids, "MainCamera", [sky], position=[0, 3, -8], rotation=[15, 0, 0])
    near = comp(ids, "Camera", clearFlags="Depth", fieldOfView=40, nearClipPlane=0.3, farClipPlane=30, depth=1)
    near_camera = obj(ids, "NearCamera", [near], position=[3, 2, -5], rotation=[10, -20, 0])

    def box(name, position, scale, color):
        return obj(ids, name, [comp(ids, "MeshRenderer", mesh="Box", material={"name": name, "color": color})],
                   position=position, scale=scale)

    world = [box("Ground", [0, -0.5, 0], [30, 1, 30], [0.36, 0.62, 0.3, 1]),
             box("RedBox", [-1.5, 0.75, 2], [1.5, 1.5, 1.5], [0.8, 0.2, 0.15, 1]),
             box("BlueBox", [1.8, 0.5, 0.5], [1, 1, 1], [0.2, 0.35, 0.85, 1]),
             obj(ids, "Sun", [comp(ids, "Light", type="Directional", color=[1, 0.97, 0.9, 1], intensity=1)],
                 rotation=[50, -30, 0])]
    demo = comp(ids, "MobileScreenshotDemo", cameraList=[ref(sky["$id"]), ref(near["$id"])])
    did = demo["$id"]
    screen = word_button(ids, "ScreenButton", "Screen", (-420, -300), PLATE, did, "GetScreenshot")
    single = word_button(ids, "SingleCameraButton", "Camera 1", (-200, -300), PLATE, did,
                         "GetScreenshotWithSingleCamera")
    single["components"][2]["onClick"][0]["argument"] = 0
    cameras = word_button(ids, "CameraListButton", "Cameras", (20, -300), PLATE, did, "GetScreenshotWithCameraList")
    clear = word_button(ids, "ClearAllButton", "Clear", (240, -300), RED, did, "ClearAllScreenshots")
    clock, clock_id = text(ids, "TimeText", "", (400, 50), (400, 320), 26)
    demo.update(screenshotUIButton=ref(screen["components"][2]["$id"]),
                screenshotSingleCameraButton=ref(single["components"][2]["$id"]),
                screenshotCameraListButton=ref(cameras["components"][2]["$id"]), timeText=ref(clock_id))
    gallery = gallery_button(ids)
    controls = canvas(ids, "DemoButtons", 0, [screen, single, cameras, clear, clock, gallery], [demo])
    return {"objects": [main_camera, near_camera, *world, tree, controls]}


def manager_template():
    tree, _ = manager_tree(Ids())
    return {"objects": [tree]}


def main(argv):
    check = "--check" in argv
    changed = []
    write_atlas("screenshot_art", SCREENSHOT_PICTURES, check, changed, width=256)
    write_logo(check, changed)
    write(ASSETS / "templates" / "MobileScreenshotManager.json", manager_template(), check, changed)
    data = ROOT / "tests" / "screenshot" / "data"
    write(data / "build.json", {"scenes": ["MobileScreenshotDemo"]}, check, changed)
    write(data / "scenes" / "MobileScreenshotDemo.json", demo_scene(), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
