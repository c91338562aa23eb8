#!/usr/bin/env python3
"""Writes the house-ad templates and their placeholder art.

    python3 tools/assetgen/promotion_assets.py            # writes under assets/
    python3 tools/assetgen/promotion_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/templates/QuelixBanner.json                the house banner: one card on a canvas with its
                                                    scaler, size presets for both banner types in
                                                    landscape and portrait
  assets/templates/QuelixInterstital.json           a card with a wide picture over a dimmed screen, the
                                                    game's short video over the picture when it has one
  assets/templates/QuelixFullScreenInterstital.json a full-screen picture with the game's bar below
  assets/templates/QuelixMoreGamesList.json         the more-games list: the promoted games in a
                                                    scrolling grid of cards, its freeze lock under
                                                    the shown root
  assets/templates/QuelixMoregames.json             the more-games window: a promoted-games tab and
                                                    an other-games tab that loads page by page (also
                                                    when pulled past its end); the promoted tab turns
                                                    two rows a page, by itself while left alone, with
                                                    its page dots under it
  assets/templates/QuelixOfferWallList.json         the offer wall: offer-wall cards of the promoted
                                                    games with their rewards, a close control
  assets/sprites/promotion_art.png, .json           plates, stars, buttons, ribbons, the close mark

Every card carries an impression gate whose check points sit just inside its corners (a point on
the screen's edge counts as off screen, and the banner lies flush against an edge), and is one
button: a tap reports the click, opens the store page and raises the card's click event. The
interstitials' close control deactivates the widget's object.
"""
import copy
import json
import sys

from broadcast_assets import video_slot, video_view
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
        # The more-games window's tab buttons: the shown tab filled blue, the others a light grey.
        Picture("promoTabOn", 64, 64, [(rrect(0, 0, 64, 64, 18), (0.14, 0.42, 0.86, 1))], border=(20, 20, 20, 20)),
        Picture("promoTabOff", 64, 64, [(rrect(0, 0, 64, 64, 18), (0.86, 0.88, 0.92, 1))], border=(20, 20, 20, 20)),
        # Page dots: the current page a larger blue dot, the others small grey ones.
        Picture("promoDotOn", 18, 18, [(circle(9, 9, 9), (0.14, 0.42, 0.86, 1))]),
        Picture("promoDotOff", 12, 12, [(circle(6, 6, 6), (0.7, 0.73, 0.8, 1))]),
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
        # The game's short video over the picture while it has one; the picture shows otherwise.
        video, video_player = video_view(ids, "Video", rect(ids, (840, 360), (0, 80)), placeholder_text="")
        children, fields = card_parts(ids, 96, (70, 70), 134, 84, (-110, 70), (180, 64), (0, 0))
        fields["videoInfos"] = [video_slot("ShortVideo", video_player)]
        for c in children:
            if c["name"] in ("FreeInstallButton", "FreePlayButton", "PaidButton", "FreeBadge"):
                c["components"][0].update(anchorMin=[1, 0], anchorMax=[1, 0])
        body, detail_id = card(ids, "InterstitialCard", (880, 560), (0, 0), (0.5, 0.5), [picture, video, *children],
                               fields,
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


# ---- more-games screens ------------------------------------------------------------------------
def list_card(ids, name, size):
    """A compact card for the scrolling lists: icon and name on top, stars and installs under them,
    the download button along the bottom. Its layout element gives the list its cell size."""
    w, h = size
    frame, _ = image(ids, "IconFrame", (104, 104), (62, -62), "promoIconFrame", anchor=(0, 1), sliced=True)
    icon, icon_img = image(ids, "Icon", (96, 96), (62, -62), None, WHITE, anchor=(0, 1), preserveAspect=True)
    info_w = w - 138
    name_o, name_id = text(ids, "GameName", "", (info_w, 34), (124 + info_w / 2, -34), 24, INK, (0, 1), "MiddleLeft")
    stars_fill, fill_id = image(ids, "StarsFill", (100, 20), (0, 0), "promoStarsFull", type="Filled",
                                fillMethod="Horizontal", fillOrigin=0, fillAmount=0)
    stars, _ = image(ids, "Stars", (100, 20), (174, -70), "promoStarsEmpty", anchor=(0, 1), children=[stars_fill])
    rating, rating_id = text(ids, "RatingValue", "", (60, 26), (262, -70), 18, MUTED, (0, 1), "MiddleLeft",
                             bold=False)
    installs, install_id = text(ids, "Installs", "", (info_w, 26), (124 + info_w / 2, -98), 18, MUTED, (0, 1),
                                "MiddleLeft", bold=False)
    count, count_id = text(ids, "RatingCount", "", (80, 26), (-44, -70), 18, MUTED, (1, 1), "MiddleRight",
                           bold=False)
    button_size = (w - 32, 48)
    button_pos = (0, 36)
    free_badge, _ = text(ids, "FreeBadge", "FREE", (60, 22), (-40, 74), 16, GREEN, (1, 0), active=False)
    install_btn, _ = pill(ids, "FreeInstallButton", "INSTALL", button_size, button_pos, GREEN, (0.5, 0), active=False,
                          font=22)
    play_btn, _ = pill(ids, "FreePlayButton", "PLAY FREE", button_size, button_pos, BLUE, (0.5, 0), active=False,
                       font=22)
    price_obj, price_id = text(ids, "Price", "", button_size, (0, 0), 22, WHITE)
    paid_btn, _ = image(ids, "PaidButton", button_size, button_pos, "promoButton", GOLD, (0.5, 0), sliced=True,
                        children=[price_obj], active=False)
    ribbons = []
    for rname, label, color in RIBBONS:
        cap, _ = text(ids, "Label", label, (56, 22), (0, 0), 14, WHITE)
        o, _ = image(ids, rname, (56, 22), (-32, -14), "promoRibbon", color, (1, 1), sliced=True, children=[cap])
        ribbons.append(o)
    children = [frame, icon, name_o, stars, rating, count, installs, free_badge, install_btn, play_btn, paid_btn,
                *ribbons]
    fields = dict(
        randomShowItems=[ref(o["$id"]) for o in ribbons],
        imageInfos=[{"resourceType": "Icon", "image": ref(icon_img)}],
        rating_value=ref(fill_id), gameName=ref(name_id), rating_ValueText=ref(rating_id), rating_Count=ref(count_id),
        install=ref(install_id), price=ref(price_id),
        payforDownLoadButtons=[ref(paid_btn["$id"])], freeFlags=[ref(free_badge["$id"])],
        freeDownLoadButtons=[ref(install_btn["$id"]), ref(play_btn["$id"])])
    body, detail_id = card(ids, name, size, (0, 0), (0, 1), children, fields)
    body["components"].append(comp(ids, "LayoutElement", minWidth=w, minHeight=h))
    body["active"] = False
    return body, detail_id


def filler_cell(ids, size):
    o, _ = image(ids, "EmptyCell", size, (0, 0), "promoPlate", [1, 1, 1, 0.35], (0, 1), sliced=True)
    o["active"] = False
    return o


def component(o, kind):
    """The first component of that type on an object of the tree."""
    return next(c for c in o["components"] if c["$type"] == kind)


def scroll_list(ids, kind, name, view_size, view_pos, card_size, horizontal, spacing=16, pad=8, flags=None,
                fields=None):
    """A scroll view with a grid content, the hidden card template and filler cell inside it, and the
    list component on the view. Returns (view object, list component id)."""
    card_o, card_id = list_card(ids, "CardTemplate", card_size)
    filler = filler_cell(ids, card_size)
    grid = comp(ids, "GridLayoutGroup", cellSize=list(card_size), spacing=[spacing, spacing],
                padding={"left": pad, "right": pad, "top": pad, "bottom": pad},
                startAxis="Vertical" if horizontal else "Horizontal",
                childAlignment="UpperCenter" if not horizontal else "MiddleLeft")
    if horizontal:
        content_rect = comp(ids, "RectTransform", anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5],
                            sizeDelta=[view_size[0], 0])
    else:
        content_rect = comp(ids, "RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                            sizeDelta=[0, view_size[1]])
    content = obj(ids, "Content", [content_rect, grid], [card_o, filler], layer=UI)
    view_rect = rect(ids, view_size, view_pos)
    view_img = comp(ids, "Image", color=[1, 1, 1, 0.01], raycastTarget=True)
    scroll = comp(ids, "ScrollRect", content=ref(content_rect["$id"]), horizontal=horizontal,
                  vertical=not horizontal, movementType="Elastic")
    lst = comp(ids, kind, scrollRect=ref(scroll["$id"]), itemParent=ref(content_rect["$id"]),
               layoutGroup=ref(grid["$id"]), itemPrefab=ref(card_id), minAreaEmptySpaceItemPrefab=ref(filler["$id"]),
               limitMinShowAreaSize=True, scrollbarValueType="OneToZero" if not horizontal else "ZeroToOne",
               **(flags or {}), **(fields or {}))
    view = obj(ids, name, [view_rect, view_img, comp(ids, "RectMask2D"), scroll, lst], [content], layer=UI)
    return view, lst["$id"]


def more_games_list_template():
    """The more-games list screen: a panel of the promoted games over a dimmed screen. Everything
    visible sits under Root (the list's rootItem), and so does the freeze lock: time stops only
    while the list is shown, never while it only waits for its games."""
    ids = Ids()
    list_object_id = ids()
    list_comp_id = ids()
    freezer = comp(ids, "TimeFreezer", alwaysFreeze=True, alwaysUnFreeze=False)
    backdrop, _ = image(ids, "Backdrop", (0, 0), (0, 0), None, [0.02, 0.03, 0.06, 0.82])
    backdrop["components"][0] = stretch(ids)
    backdrop["components"][1]["raycastTarget"] = True
    heading, _ = text(ids, "Heading", "MORE GAMES", (600, 56), (0, -44), 40, INK, (0.5, 1))
    title, title_id = text(ids, "GameTitle", "", (600, 30), (0, -86), 22, MUTED, (0.5, 1), bold=False)
    view, _ = scroll_list(ids, "QuelixScrollList_QuelixGames", "GameList", (1080, 500), (0, -45), (340, 220),
                          horizontal=True)
    close = comp(ids, "Button", onClick=[{"target": ref(list_comp_id), "method": "CloseGameList"}])
    close_img = comp(ids, "Image", sprite="promoClose", color=WHITE)
    close["targetGraphic"] = ref(close_img["$id"])
    close_o = obj(ids, "CloseButton", [rect(ids, (64, 64), (-14, -14), (1, 1)), close_img, close], layer=UI)
    panel, _ = image(ids, "Panel", (1140, 640), (0, 0), "promoPlate", sliced=True,
                     children=[heading, title, view, close_o], raycastTarget=True)
    root = obj(ids, "Root", [stretch(ids), freezer], [backdrop, panel], layer=UI, active=False)
    orientation = comp(ids, "QuelixCanvasOrientation", detectCanvasOrientation=True)
    widget = {"$type": "QuelixMoreGamesList", "$id": list_comp_id, "gameTitles": [ref(title_id)],
              "allowEscapeToClose": True, "destroyToClose": True, "hideItemDelay": 0.5, "defaultMaxTimeout": 10,
              "requireResourceReady": True, "rootItem": ref(root["$id"]), "timeFreezer": ref(freezer["$id"]),
              "canvasOrientation": ref(orientation["$id"]),
              "landscapeResourceReadyConfig": [{"gameCount": 4, "resourceTypes": ["Icon"]}],
              "portraitResourceReadyConfig": [{"gameCount": 3, "resourceTypes": ["Icon"]}]}
    tree = canvas_root(ids, "QuelixMoreGamesList", 90, widget, [root])
    tree["components"].insert(3, orientation)
    tree["$id"] = list_object_id
    tree = {"$id": tree.pop("$id"), **tree}
    return {"objects": [tree]}


def tap_button(ids, name, label, position, window_comp_id):
    plate = comp(ids, "Image", sprite="promoTabOff", type="Sliced", color=WHITE)
    caption, caption_id = text(ids, "Label", label, (220, 50), (0, 0), 24, INK)
    tab = comp(ids, "QuelixMoregameTapButton", stateImage=ref(plate["$id"]), stateLable=ref(caption_id),
               onStateSprite="promoTabOn", offStateSprite="promoTabOff",
               onStateLableColor=WHITE, offStateLableColor=INK,
               onClickEvent=[{"target": ref(window_comp_id), "method": "OnTapClick"}])
    button = comp(ids, "Button", targetGraphic=ref(plate["$id"]),
                  onClick=[{"target": ref(tab["$id"]), "method": "InvokeClickEvent"}])
    o = obj(ids, name, [rect(ids, (240, 56), position, (0.5, 1)), plate, button, tab], [caption], layer=UI)
    return o, tab["$id"]


def moregames_template():
    """The tabbed more-games window: a promoted-games tab and an other-games tab that fills page by
    page (its button asks for the next page; the flags show loading and the end of the list)."""
    ids = Ids()
    window_comp_id = ids()
    backdrop, _ = image(ids, "Backdrop", (0, 0), (0, 0), None, [0.02, 0.03, 0.06, 0.82])
    backdrop["components"][0] = stretch(ids)
    backdrop["components"][1]["raycastTarget"] = True
    heading, _ = text(ids, "Heading", "MORE GAMES", (420, 56), (-330, -44), 36, INK, (0.5, 1))
    tab_a, tab_a_id = tap_button(ids, "TapFeatured", "FEATURED", (150, -44), window_comp_id)
    tab_b, tab_b_id = tap_button(ids, "TapAllGames", "ALL GAMES", (400, -44), window_comp_id)

    # The promoted tab pages two rows (six games) at a time: the view shows exactly one page, the
    # dots under it follow the page, and while nobody touches the screen it turns every 3 s.
    view_a, list_a = scroll_list(ids, "QuelixScrollList_QuelixGames", "GameList", (1080, 440), (0, 30), (340, 200),
                                 horizontal=False)
    scroll_a = component(view_a, "ScrollRect")
    scroll_a.update(inertia=False, movementType="Unrestricted")
    dots_comp_id = ids()
    pager = comp(ids, "QuelixScrollListPageSelect", scrollList=ref(list_a), pageElementCount=6, _maxPage=1,
                 pageOffset=216 * 2, smoothTime=0.25,
                 pageChangeEvent=[{"target": ref(dots_comp_id), "method": "FreshPointIndex"}])
    view_a["components"].append(pager)
    dot, dot_img = image(ids, "Dot", (12, 12), (0, 0), "promoDotOff", active=False)
    dots = {"$type": "QuelixScrollListPagePoint", "$id": dots_comp_id, "scrollPageSelect": ref(pager["$id"]),
            "spriteOn": "promoDotOn", "spriteOff": "promoDotOff", "useNativeSize": True,
            "pointOffset": [30, 0], "pointPrefab": ref(dot_img)}
    dots_o = obj(ids, "PageDots", [rect(ids, (600, 24), (0, -222)), dots], [dot], layer=UI)
    idle = comp(ids, "EmptyTouchAutoActionDeal", pageSelect=ref(pager["$id"]), moveLoopType="Restart",
                actionIntervalAfterPointUp=3, actionIntervalAfterPreAction=3)
    window_a = obj(ids, "FeaturedWindow", [rect(ids, (1100, 520), (0, 0)), idle], [view_a, dots_o], layer=UI)

    loading, _ = text(ids, "LoadingFlag", "Loading more games...", (400, 36), (0, 24), 22, MUTED, (0.5, 0),
                      bold=False, active=False)
    more_btn, _ = pill(ids, "LoadMoreButton", "MORE GAMES", (260, 48), (0, 28), BLUE, (0.5, 0), active=False, font=22)
    end_flag, _ = text(ids, "AllLoadedFlag", "That's every game for now", (420, 36), (0, 24), 22, MUTED, (0.5, 0),
                       bold=False, active=False)
    empty_flag, _ = text(ids, "EmptyFlag", "Looking for games...", (420, 36), (0, 0), 24, MUTED, active=True,
                         bold=False)
    view_b, list_b = scroll_list(ids, "QuelixScrollList_UnQuelixGames", "GameList", (1080, 436), (0, 32),
                                 (340, 200), horizontal=False,
                                 flags={"loadingMoreContentFlags": [ref(loading["$id"])],
                                        "dragToLoadMoreContentFlags": [ref(more_btn["$id"])],
                                        "hasLoadAllContentFlags": [ref(end_flag["$id"])],
                                        "emptyItemFlags": [ref(empty_flag["$id"])]})
    more_btn["components"].append(comp(ids, "Button", onClick=[{"target": ref(list_b), "method": "LoadNextPage"}]))
    # Pulling the list past its last games for half a second asks for the next page too.
    scroll_b = component(view_b, "ScrollRect")
    view_b["components"].append(
        comp(ids, "ScrollRectAdjust", scrollRect=ref(scroll_b["$id"]),
             scrollRectRectTransform=ref(component(view_b, "RectTransform")["$id"]),
             contentRectTransform=scroll_b["content"],
             requestMoreContensEvent=[{"target": ref(list_b), "method": "LoadNextPage"}]))
    window_b = obj(ids, "AllGamesWindow", [rect(ids, (1100, 520), (0, 0))],
                   [view_b, loading, more_btn, end_flag, empty_flag], layer=UI, active=False)

    markers = []
    for mname, x in (("LeftSideHide", -1160), ("CenterShow", 0), ("RightSideHide", 1160)):
        r = rect(ids, (10, 10), (x, 0))
        markers.append((obj(ids, mname, [r], layer=UI), r["$id"]))
    windows = obj(ids, "Windows", [rect(ids, (1100, 520), (0, -50)), comp(ids, "RectMask2D")],
                  [*(o for o, _ in markers), window_a, window_b], layer=UI)
    close = comp(ids, "Button", onClick=[{"target": ref(window_comp_id), "method": "Close"}])
    close_img = comp(ids, "Image", sprite="promoClose", color=WHITE)
    close["targetGraphic"] = ref(close_img["$id"])
    close_o = obj(ids, "CloseButton", [rect(ids, (64, 64), (-14, -14), (1, 1)), close_img, close], layer=UI)
    panel, _ = image(ids, "Panel", (1160, 660), (0, 0), "promoPlate", sliced=True,
                     children=[heading, tab_a, tab_b, windows, close_o], raycastTarget=True)
    root = obj(ids, "Root", [stretch(ids)], [backdrop, panel], layer=UI)

    def win_rect(o):
        return o["components"][0]["$id"]

    widget = {"$type": "QuelixMoregames", "$id": window_comp_id, "destroyToClose": True,
              "hideTweenType": "InCubic", "showTweenType": "OutCubic", "tweenDuration": 0.35,
              "leftSideHideTransform": ref(markers[0][1]), "centerShowTransform": ref(markers[1][1]),
              "rightSideHideTransform": ref(markers[2][1]),
              "currentTap": {"tapButton": ref(tab_a_id)},
              "taps": [{"tapIndex": 0, "disactiveInHide": True, "tapButton": ref(tab_a_id),
                        "tapWindow": ref(win_rect(window_a)), "scrollList": ref(list_a)},
                       {"tapIndex": 1, "disactiveInHide": True, "tapButton": ref(tab_b_id),
                        "tapWindow": ref(win_rect(window_b)), "scrollList": ref(list_b)}]}
    return {"objects": [canvas_root(ids, "QuelixMoregames", 80, widget, [root])]}


# ---- offer wall --------------------------------------------------------------------------------
def offer_wall_scroll_list(ids, name, view_size, view_pos, card_size):
    """A promoted-games list of offer-wall cards: only games with a reward, each card flagged as an
    offer-wall card, its reward on a gold badge and the reward's description beside it."""
    view, list_id = scroll_list(ids, "QuelixScrollList_QuelixGames", name, view_size, view_pos, card_size,
                                horizontal=False,
                                fields={"isOfferWallRewardItem": True, "cullEmptyOfferWallReward": True})
    card_o = view["children"][0]["children"][0]
    detail = next(c for c in card_o["components"] if c["$type"] == "QuelixDetailFillItem")
    amount, amount_id = text(ids, "RewardValue", "", (96, 34), (0, 0), 24, INK)
    coin, _ = image(ids, "RewardBadge", (112, 38), (72, -146), "promoButton", GOLD, (0, 1), sliced=True,
                    children=[amount])
    desc_w = card_size[0] - 152
    desc, desc_id = text(ids, "RewardDescription", "", (desc_w, 34), (140 + desc_w / 2, -146), 18, MUTED, (0, 1),
                         "MiddleLeft", bold=False)
    card_o["children"][len(card_o["children"]) - 4:len(card_o["children"]) - 4] = [coin, desc]
    detail.update(isOfferWallRewardItem=True, offerWallReward=ref(amount_id), offerWallDescription=ref(desc_id))
    return view, list_id


def offer_wall_template():
    """The offer wall: offer-wall cards of the promoted games over a dimmed screen, and a close
    control. Everything visible sits under Root (the wall's rootItem)."""
    ids = Ids()
    wall_object_id = ids()
    wall_comp_id = ids()
    backdrop, _ = image(ids, "Backdrop", (0, 0), (0, 0), None, [0.02, 0.03, 0.06, 0.82])
    backdrop["components"][0] = stretch(ids)
    backdrop["components"][1]["raycastTarget"] = True
    heading, _ = text(ids, "Heading", "OFFER WALL", (600, 56), (0, -44), 40, INK, (0.5, 1))
    hint, _ = text(ids, "Hint", "Install a game, come back and claim its reward", (900, 30), (0, -86), 22, MUTED,
                   (0.5, 1), bold=False)
    view, _ = offer_wall_scroll_list(ids, "GameList", (1080, 500), (0, -45), (340, 240))
    close = comp(ids, "Button", onClick=[{"target": ref(wall_comp_id), "method": "Close"}])
    close_img = comp(ids, "Image", sprite="promoClose", color=WHITE)
    close["targetGraphic"] = ref(close_img["$id"])
    close_o = obj(ids, "CloseButton", [rect(ids, (64, 64), (-14, -14), (1, 1)), close_img, close], layer=UI)
    panel, _ = image(ids, "Panel", (1140, 640), (0, 0), "promoPlate", sliced=True,
                     children=[heading, hint, view, close_o], raycastTarget=True)
    root = obj(ids, "Root", [stretch(ids)], [backdrop, panel], layer=UI, active=False)
    widget = {"$type": "QuelixOfferWallList", "$id": wall_comp_id, "allowEscapeToClose": True,
              "destroyToClose": True, "rootItem": ref(root["$id"])}
    tree = canvas_root(ids, "QuelixOfferWallList", 85, widget, [root])
    tree["$id"] = wall_object_id
    tree = {"$id": tree.pop("$id"), **tree}
    return {"objects": [tree]}


def offer_wall_entry_canvas(ids):
    """The offer wall's entry for a scene: the wall button, a claim button while a reward waits and
    a hint while none does; the reward register and the panel that announces the reward."""
    button_id = ids()
    wall_btn, _ = pill(ids, "OfferWallButton", "OFFER WALL", (240, 72), (0, -36), BLUE, (0.5, 1), font=26)
    wall_btn["components"][1]["raycastTarget"] = True
    wall_btn["components"].append(comp(ids, "Button", onClick=[{"target": ref(button_id),
                                                                "method": "ShowOfferWall"}]))
    claim_btn, _ = pill(ids, "ClaimButton", "CLAIM REWARD", (240, 56), (0, -108), GOLD, (0.5, 1), font=22)
    claim_btn["components"][1]["raycastTarget"] = True
    claim_btn["components"].append(comp(ids, "Button", onClick=[{"target": ref(button_id),
                                                                 "method": "TryClaimOfferWallReward"}]))
    hint, _ = text(ids, "EarnHint", "Install games, earn rewards", (260, 30), (0, -96), 18, WHITE, (0.5, 1),
                   bold=False)
    body = obj(ids, "Body", [stretch(ids)], [wall_btn, claim_btn, hint], layer=UI)
    entry = comp(ids, "QuelixOfferWallButton", childRootItem=ref(body["$id"]),
                 waitCliamRewardStateItems=[ref(claim_btn["$id"])],
                 notWaitClaimRewardStateItems=[ref(hint["$id"])])
    entry["$id"] = button_id
    entry_o = obj(ids, "OfferWallEntry", [rect(ids, (260, 170), (154, 20), (0, 0.5)), entry], [body], layer=UI)

    panel_comp_id = ids()
    message, message_id = text(ids, "Message", "", (520, 60), (0, 40), 30, INK)
    ok_btn, _ = pill(ids, "OkButton", "OK", (180, 60), (0, -60), GREEN, font=26)
    ok_btn["components"][1]["raycastTarget"] = True
    ok_btn["components"].append(comp(ids, "Button", onClick=[{"target": ref(panel_comp_id), "method": "Close"}]))
    # Above the cover's play button: a tap on the canvas also reaches the sprite-kit buttons under it.
    plate, _ = image(ids, "Plate", (600, 260), (0, 150), "promoPlate", sliced=True, children=[message, ok_btn],
                     raycastTarget=True)
    backdrop, _ = image(ids, "Backdrop", (0, 0), (0, 0), None, [0.02, 0.03, 0.06, 0.6], raycastTarget=True)
    backdrop["components"][0] = stretch(ids)
    reward_root = obj(ids, "RewardPanel", [stretch(ids)], [backdrop, plate], layer=UI, active=False)
    panel = comp(ids, "QuelixOfferWallRewardPanel", rootItem=ref(reward_root["$id"]), rewardText=ref(message_id))
    panel["$id"] = panel_comp_id
    register = comp(ids, "QuelixOfferWallRewardRegister",
                    OnOfferWallRewardEvent=[{"target": ref(panel_comp_id), "method": "ShowReward"}])
    return obj(ids, "OfferWallCanvas", [comp(ids, "RectTransform"),
                                        comp(ids, "Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=35),
                                        comp(ids, "CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                             referenceResolution=[1280, 720], screenMatchMode="Expand"),
                                        register, panel],
               [entry_o, reward_root], layer=UI)


def main(argv):
    check = "--check" in argv
    changed = []
    write_atlas("promotion_art", PROMOTION_PICTURES, check, changed, width=256)
    write(ASSETS / "templates" / "QuelixBanner.json", banner_template(), check, changed)
    write(ASSETS / "templates" / "QuelixInterstital.json", interstitial_template("QuelixInterstital", False), check,
          changed)
    write(ASSETS / "templates" / "QuelixFullScreenInterstital.json",
          interstitial_template("QuelixFullScreenInterstital", True), check, changed)
    write(ASSETS / "templates" / "QuelixMoreGamesList.json", more_games_list_template(), check, changed)
    write(ASSETS / "templates" / "QuelixMoregames.json", moregames_template(), check, changed)
    write(ASSETS / "templates" / "QuelixOfferWallList.json", offer_wall_template(), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
