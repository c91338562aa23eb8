#!/usr/bin/env python3
"""Writes the house-ad templates and their placeholder art.

    python3 tools/assetgen/promotion_assets.py            # writes under assets/
    python3 tools/assetgen/promotion_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/templates/QuelixBanner.json                the house banner: one card on a canvas with its
                                                    scaler, size presets for both banner types in
                                                    landscape and portrait
  assets/templates/QuelixInterstital.json           a card with a wide picture over a dimmed screen
  assets/templates/QuelixFullScreenInterstital.json a full-screen picture with the game's bar below
  assets/sprites/promotion_art.png, .json           plates, stars, buttons, ribbons, the close mark

Every card carries an impression gate whose check points sit just inside its corners (a point on
the screen's edge counts as off screen, and the banner lies flush against an edge), and is one
button: a tap reports the click, opens the store page and raises the card's click event. The
interstitials' close control deactivates the widget's object.
"""
import copy
import json
import sys

from level_assets import (ASSETS, ROOT, Ids, Picture, circle, comp, obj, polygon, ref, rrect, star_points, write,
                          write_atlas)

UI = "UI"
WHITE = [1, 1, 1, 1]
INK = [0.08, 0.1, 0.16, 1]
MUTED = [0.35, 0.38, 0.45, 1]
GREEN = [0.13, 0.62, 0.3, 1]
BLUE = [0.14, 0.42, 0.86, 1]
GOLD = [0.98, 0.72, 0.1, 1]
RIBBONS = [("RibbonNew", "NEW", [0.86, 0.2, 0.2, 1]), ("RibbonHot", "HOT", [0.95, 0.48, 0.08, 1]),
           ("RibbonTop", "TOP", [0.45, 0.25, 0.8, 1])]


# ---- art ---------------------------------------------------------------------------------------
def stars_row(w, h, color):
    layers = []
    for i in range(5):
        cx = h / 2 + i * (w - h) / 4
        layers.append((polygon(star_points(cx, h / 2, h / 2 - 1, h / 4.5)), color))
    return layers


def cross(cx, cy, r, t):
    def inside(x, y):
        dx, dy = x - cx, y - cy
        if abs(dx) > r or abs(dy) > r:
            return False
        return abs(dx - dy) < t or abs(dx + dy) < t
    return inside


def promotion_pictures():
    return [
        # A white card with a thin grey rim and a warm top edge, tinted by nobody: it reads as an ad.
        Picture("promoPlate", 64, 64, [(rrect(0, 0, 64, 64, 14), (0.78, 0.8, 0.85, 1)),
                                       (rrect(2, 2, 62, 62, 12), (1, 1, 1, 1))], border=(16, 16, 16, 16)),
        Picture("promoButton", 64, 64, [(rrect(0, 0, 64, 64, 18), (1, 1, 1, 1))], border=(20, 20, 20, 20)),
        Picture("promoIconFrame", 64, 64, [(rrect(0, 0, 64, 64, 16), (0.85, 0.87, 0.9, 1))], border=(18, 18, 18, 18)),
        Picture("promoStarsEmpty", 120, 24, stars_row(120, 24, (0.8, 0.82, 0.86, 1))),
        Picture("promoStarsFull", 120, 24, stars_row(120, 24, (0.98, 0.72, 0.1, 1))),
        Picture("promoRibbon", 48, 24, [(rrect(0, 0, 48, 24, 8), (1, 1, 1, 1))], border=(10, 10, 10, 10)),
        Picture("promoClose", 56, 56, [(circle(28, 28, 28), (0.05, 0.06, 0.1, 0.8)),
                                       (circle(28, 28, 25), (1, 1, 1, 1)),
                                       (cross(28, 28, 11, 3.2), (0.1, 0.12, 0.18, 1))]),
        Picture("promoDim", 8, 8, [(rrect(0, 0, 8, 8), (1, 1, 1, 1))], border=(2, 2, 2, 2)),
    ]


PROMOTION_PICTURES = promotion_pictures()


# ---- canvas pieces -----------------------------------------------------------------------------
def rect(ids, size, position=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return comp(ids, "RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(pivot),
                sizeDelta=list(size), anchoredPosition=list(position))


def stretch(ids, inset=0):
    return comp(ids, "RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-2 * inset, -2 * inset])


def text(ids, name, value, size, position, font_size, color=INK, anchor=(0.5, 0.5), align="MiddleCenter",
         bold=True, active=True):
    t = comp(ids, "Text", text=value, fontSize=font_size, alignment=align, color=list(color),
             fontStyle="Bold" if bold else "Normal", raycastTarget=False)
    o = obj(ids, name, [rect(ids, size, position, anchor), t], layer=UI)
    if not active:
        o["active"] = False
    return o, t["$id"]


def image(ids, name, size, position, sprite=None, color=WHITE, anchor=(0.5, 0.5), sliced=False, children=(),
          active=True, **extra):
    fields = {"color": list(color), "raycastTarget": False}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = "Sliced"
    fields.update(extra)
    img = comp(ids, "Image", **fields)
    o = obj(ids, name, [rect(ids, size, position, anchor), img], children, layer=UI)
    if not active:
        o["active"] = False
    return o, img["$id"]


def pill(ids, name, label, size, position, color, anchor=(0.5, 0.5), active=True, font=26, label_id=None):
    caption, caption_id = text(ids, "Label", label, size, (0, 0), font, WHITE)
    o, _ = image(ids, name, size, position, "promoButton", color, anchor, sliced=True, children=[caption],
                 active=active)
    return o, caption_id


def canvas_root(ids, name, order, widget, children):
    return obj(ids, name, [comp(ids, "RectTransform"),
                           comp(ids, "Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=order),
                           comp(ids, "CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                referenceResolution=[1280, 720], screenMatchMode="Expand"),
                           widget], children, layer=UI)


def check_points(ids, inset=4):
    """Four points just inside the card's corners."""
    points = []
    for name, ax, ay in (("CheckPointLB", 0, 0), ("CheckPointLT", 0, 1), ("CheckPointRT", 1, 1),
                         ("CheckPointRB", 1, 0)):
        r = rect(ids, (0, 0), (inset if ax == 0 else -inset, inset if ay == 0 else -inset), (ax, ay))
        points.append((obj(ids, name, [r], layer=UI), r["$id"]))
    return points


def card_parts(ids, icon_size, icon_pos, info_x, info_y, button_pos, button_size, anchor):
    """The shared body of a card: icon, name, stars, rating, installs, the download buttons, the
    free badge, the "AD" mark and the three ribbons. Returns (children, card fields)."""
    frame, _ = image(ids, "IconFrame", (icon_size + 8, icon_size + 8), icon_pos, "promoIconFrame", anchor=anchor,
                     sliced=True)
    icon, icon_img = image(ids, "Icon", (icon_size, icon_size), icon_pos, None, WHITE, anchor=anchor,
                           preserveAspect=True)
    name, name_id = text(ids, "GameName", "", (420, 40), (info_x + 210, info_y + 22), 28, INK, anchor,
                         "MiddleLeft")
    stars_fill, fill_id = image(ids, "StarsFill", (120, 24), (0, 0), "promoStarsFull", type="Filled",
                                fillMethod="Horizontal", fillOrigin=0, fillAmount=0)
    stars, _ = image(ids, "Stars", (120, 24), (info_x + 60, info_y - 14), "promoStarsEmpty", anchor=anchor,
                     children=[stars_fill])
    # Left-aligned texts side by side: rating, rating count, installs.
    rating, rating_id = text(ids, "RatingValue", "", (70, 30), (info_x + 165, info_y - 14), 22, MUTED, anchor,
                             "MiddleLeft", bold=False)
    count, count_id = text(ids, "RatingCount", "", (110, 30), (info_x + 260, info_y - 14), 22, MUTED, anchor,
                           "MiddleLeft", bold=False)
    installs, install_id = text(ids, "Installs", "", (160, 30), (info_x + 400, info_y - 14), 22, MUTED, anchor,
                                "MiddleLeft", bold=False)
    free_badge, _ = text(ids, "FreeBadge", "FREE", (90, 24), (button_pos[0], button_pos[1] + button_size[1] / 2 + 14),
                         18, GREEN, anchor, active=False)
    install_btn, _ = pill(ids, "FreeInstallButton", "INSTALL", button_size, button_pos, GREEN, anchor, active=False)
    play_btn, _ = pill(ids, "FreePlayButton", "PLAY FREE", button_size, button_pos, BLUE, anchor, active=False)
    price_obj, price_id = text(ids, "Price", "", button_size, (0, 0), 24, WHITE)
    paid_btn, _ = image(ids, "PaidButton", button_size, button_pos, "promoButton", GOLD, anchor, sliced=True,
                        children=[price_obj], active=False)
    ad_label, _ = text(ids, "Label", "AD", (40, 22), (0, 0), 16, WHITE)
    ad, _ = image(ids, "AdMark", (40, 22), (26, -15), "promoRibbon", [0.2, 0.22, 0.3, 0.9], (0, 1), sliced=True,
                  children=[ad_label])
    ribbons = []
    for rname, label, color in RIBBONS:
        cap, _ = text(ids, "Label", label, (64, 24), (0, 0), 16, WHITE)
        o, _ = image(ids, rname, (64, 24), (-38, -16), "promoRibbon", color, (1, 1), sliced=True, children=[cap])
        ribbons.append(o)
    children = [frame, icon, name, stars, rating, count, installs, free_badge, install_btn, play_btn, paid_btn, ad,
                *ribbons]
    fields = dict(
        randomShowItems=[ref(o["$id"]) for o in ribbons],
        imageInfos=[{"resourceType": "Icon", "image": ref(icon_img)}],
        rating_value=ref(fill_id), gameName=ref(name_id), rating_ValueText=ref(rating_id), rating_Count=ref(count_id),
        install=ref(install_id), price=ref(price_id),
        payforDownLoadButtons=[ref(paid_btn["$id"])], freeFlags=[ref(free_badge["$id"])],
        freeDownLoadButtons=[ref(install_btn["$id"]), ref(play_btn["$id"])])
    return children, fields


def card(ids, name, size, position, anchor, children, fields, extra_slots=()):
    """A card object: the plate, the card component, its gate and the button that runs the click."""
    points = check_points(ids)
    checker = comp(ids, "QuelixInScreenChecker", requireInScreenDuration=2,
                   checkPointList=[ref(r) for _, r in points])
    fields = dict(fields)
    fields["imageInfos"] = list(extra_slots) + fields["imageInfos"]
    detail = comp(ids, "QuelixDetailFillItem", inScreenChecker=ref(checker["$id"]), **fields)
    plate = comp(ids, "Image", sprite="promoPlate", type="Sliced", color=WHITE)
    button = comp(ids, "Button", targetGraphic=ref(plate["$id"]),
                  onClick=[{"target": ref(detail["$id"]), "method": m}
                           for m in ("SendClickQuelixEvent", "OpenQuelixItem", "InvokeClickEvent")])
    o = obj(ids, name, [rect(ids, size, position, anchor), plate, button, detail, checker],
            [*children, *(p for p, _ in points)], layer=UI)
    return o, detail["$id"]


def presets(banner, smart):
    return [{"type": "Banner", "lengthRation": banner[0], "heightPreset": banner[1]},
            {"type": "SmartBanner", "lengthRation": smart[0], "heightPreset": smart[1]}]


def banner_template():
    ids = Ids()
    children, fields = card_parts(ids, 80, (52, 0), 104, 8, (-100, -10), (164, 52), (0, 0.5))
    # The buttons sit at the right end of the card, under the ribbon, the free badge above them.
    for c in children:
        if c["name"] in ("FreeInstallButton", "FreePlayButton", "PaidButton", "FreeBadge"):
            c["components"][0].update(anchorMin=[1, 0.5], anchorMax=[1, 0.5])
        if c["name"] == "FreeBadge":
            c["components"][0]["anchoredPosition"] = [-150, 32]
    body, detail_id = card(ids, "BannerCard", (768, 100), (0, -50), (0.5, 1), children, fields)
    root = obj(ids, "Root", [stretch(ids)], [body], layer=UI)
    widget = comp(ids, "QuelixBanner", itemRoot=ref(root["$id"]), detailItem=ref(detail_id), updateTimeInterval=20,
                  bannerSizeLandscapePreset=presets((0.6, 100), (1.0, 90)),
                  bannerSizePortraitPreset=presets((0.9, 150), (1.0, 130)))
    return {"objects": [canvas_root(ids, "QuelixBanner", 40, widget, [root])]}


def close_button(ids, widget_object_id, position, anchor):
    img = comp(ids, "Image", sprite="promoClose", color=WHITE)
    button = comp(ids, "Button", targetGraphic=ref(img["$id"]),
                  onClick=[{"target": ref(widget_object_id), "method": "SetActive", "argument": False}])
    return obj(ids, "CloseButton", [rect(ids, (56, 56), position, anchor), img, button], layer=UI)


def interstitial_template(kind, full_screen):
    ids = Ids()
    root_object_id = ids()  # the widget's own object, which the close control deactivates
    if full_screen:
        picture, picture_img = image(ids, "Picture", (1280, 560), (0, 80), None, WHITE, (0.5, 0.5),
                                     preserveAspect=True)
        children, fields = card_parts(ids, 96, (76, 0), 140, 14, (-110, 0), (180, 64), (0, 0.5))
        for c in children:
            if c["name"] in ("FreeInstallButton", "FreePlayButton", "PaidButton", "FreeBadge"):
                c["components"][0].update(anchorMin=[1, 0.5], anchorMax=[1, 0.5])
        bar, detail_id = card(ids, "GameBar", (1200, 130), (0, 76), (0.5, 0), children, fields,
                              extra_slots=[{"resourceType": "FullScreenHouseAd", "image": ref(picture_img)}])
        content = [picture, bar]
        close_pos, close_anchor = (-44, -44), (1, 1)
        backdrop_color = [0.04, 0.05, 0.08, 1]
    else:
        picture, picture_img = image(ids, "Picture", (840, 360), (0, 80), None, WHITE, (0.5, 0.5),
                                     preserveAspect=True)
        children, fields = card_parts(ids, 96, (70, 70), 134, 84, (-110, 70), (180, 64), (0, 0))
        for c in children:
            if c["name"] in ("FreeInstallButton", "FreePlayButton", "PaidButton", "FreeBadge"):
                c["components"][0].update(anchorMin=[1, 0], anchorMax=[1, 0])
        body, detail_id = card(ids, "InterstitialCard", (880, 560), (0, 0), (0.5, 0.5), [picture, *children], fields,
                               extra_slots=[{"resourceType": "InterstitialHouseAd", "image": ref(picture_img)}])
        content = [body]
        close_pos, close_anchor = (472, 272), (0.5, 0.5)
        backdrop_color = [0.02, 0.03, 0.06, 0.78]
    backdrop, _ = image(ids, "Backdrop", (0, 0), (0, 0), None, backdrop_color, raycastTarget=True)
    backdrop["components"][0] = stretch(ids)
    backdrop["components"][1]["raycastTarget"] = True
    root = obj(ids, "Root", [stretch(ids)], [backdrop, *content, close_button(ids, root_object_id, close_pos,
                                                                                close_anchor)], layer=UI)
    widget = comp(ids, kind, itemRoot=ref(root["$id"]), detailItem=ref(detail_id), updateTimeInterval=20)
    tree = canvas_root(ids, kind, 60, widget, [root])
    tree["$id"] = root_object_id
    # keep the object id first in the file, as every other template does
    tree = {"$id": tree.pop("$id"), **tree}
    return {"objects": [tree]}


def main(argv):
    check = "--check" in argv
    changed = []
    write_atlas("promotion_art", PROMOTION_PICTURES, check, changed, width=256)
    write(ASSETS / "templates" / "QuelixBanner.json", banner_template(), check, changed)
    write(ASSETS / "templates" / "QuelixInterstital.json", interstitial_template("QuelixInterstital", False), check,
          changed)
    write(ASSETS / "templates" / "QuelixFullScreenInterstital.json",
          interstitial_template("QuelixFullScreenInterstital", True), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
