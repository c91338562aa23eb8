#!/usr/bin/env python3
"""Writes the services' dialogs and the developer test scenes.

    python3 tools/assetgen/dialog_assets.py            # writes under assets/
    python3 tools/assetgen/dialog_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/sprites/dialog_art.png/.json         the rate-me stars, lit and unlit
  assets/templates/MessageBox.json            the dialog box over everything: a shade that takes the
                                              taps behind it, the message, ok / yes / no buttons and
                                              a cancel cross; the rate-me star part (hidden at
                                              first): its text, five stars, never and maybe later
  assets/templates/ExitGame.json              the exit dialog: Yes, No and More Games
  assets/testscenes/MessageBoxDemo.json       the message box console: tip, yes/no and options
  assets/testscenes/MedaiPlayerTestDemo.json  the video test screen on its own

The list of test scenes, assets/testscenes/list.json, is written by hand: one row a scene.
"""
import sys

from broadcast_assets import demo_template, label, picture, rect, stretch
from level_assets import (ASSETS, Ids, Picture, comp, obj, polygon, ref, star_points, template, write,
                          write_atlas)

UI = "UI"
WHITE = [1, 1, 1, 1]
SHADE = [0, 0, 0, 0.55]
PLATE = [0.12, 0.16, 0.27, 1]
GREEN = [0.15, 0.6, 0.25, 1]
BLUE = [0.14, 0.42, 0.86, 1]
RED = [0.78, 0.22, 0.2, 1]
SLATE = [0.32, 0.36, 0.46, 1]
GOLD_TEXT = [1, 0.85, 0.3, 1]


def dialog_pictures():
    outer = star_points(32, 31, 30, 12.5)
    inner = star_points(32, 31, 25, 10.5)
    return [
        Picture("dialogStarOn", 64, 64, [(polygon(outer), (0.85, 0.55, 0.05, 1)), (polygon(inner), (1, 0.82, 0.1, 1))]),
        Picture("dialogStarOff", 64, 64, [(polygon(outer), (0.62, 0.66, 0.74, 1)),
                                          (polygon(inner), (0.2, 0.24, 0.34, 1))]),
    ]


def canvas_root(ids, name, order, components, children):
    return obj(ids, name, [comp(ids, "RectTransform"),
                           comp(ids, "Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=order),
                           comp(ids, "CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                referenceResolution=[1280, 720], screenMatchMode="Expand"),
                           *components], children, layer=UI)


def button(ids, name, caption, transform, color, calls, font=28, active=True):
    """A canvas button; calls are (target id, method, argument or None); the argument "self"
    passes the button itself. Returns the object, the button's id and the caption's id."""
    face = comp(ids, "Image", sprite="promoButton", type="Sliced", color=list(color), raycastTarget=True)
    b = comp(ids, "Button", targetGraphic=ref(face["$id"]))
    b["onClick"] = []
    for target, method, argument in calls:
        call = {"target": ref(target), "method": method}
        if argument == "self":
            call["argument"] = ref(b["$id"])
        elif argument is not None:
            call["argument"] = argument
        b["onClick"].append(call)
    text, text_id = label(ids, "Label", caption, stretch(ids, 8, 0, 8, 0), font, WHITE, bold=True, wrap=False)
    extra = {} if active else {"active": False}
    return obj(ids, name, [transform, face, b], [text], layer=UI, **extra), b["$id"], text_id


# ---- the message box -----------------------------------------------------------------------------
def message_box_template():
    ids = Ids()
    box = ids()  # the MessageBox component, which every button calls
    message, message_id = label(ids, "Message", "", rect(ids, (580, 150), (0, 60)), 30, WHITE)
    ok, ok_id, ok_text = button(ids, "BoxOkButton", "OK", rect(ids, (240, 70), (0, -105)), GREEN,
                                [(box, "OnButtonClick", "self")])
    yes, yes_id, yes_text = button(ids, "BoxYesButton", "Yes", rect(ids, (220, 70), (-130, -105)), GREEN,
                                   [(box, "OnButtonClick", "self")])
    no, no_id, no_text = button(ids, "BoxNoButton", "No", rect(ids, (220, 70), (130, -105)), SLATE,
                                [(box, "OnButtonClick", "self")])
    question = obj(ids, "MessageBoxRoot", [stretch(ids)], [message, ok, yes, no], layer=UI)

    handler = ids()
    rate, rate_id = label(ids, "RateText", "", rect(ids, (580, 110), (0, 100)), 26, GOLD_TEXT)
    stars = []
    for k in range(5):
        star = comp(ids, "Image", sprite="dialogStarOff", color=WHITE, raycastTarget=True)
        stars.append(obj(ids, f"RateStar{k}", [rect(ids, (76, 76), (-172 + 86 * k, 0)), star, comp(ids, "StarButton")],
                         layer=UI))
    row = obj(ids, "StarRow", [rect(ids, (440, 80), (0, 8))], stars, layer=UI)
    never, _, _ = button(ids, "NeverButton", "Never", rect(ids, (220, 62), (-130, -118)), SLATE,
                         [(handler, "NeverClicked", None)], font=26)
    later, _, _ = button(ids, "MaybeLaterButton", "Maybe later", rect(ids, (220, 62), (130, -118)), BLUE,
                         [(handler, "MaybeClicked", None)], font=26)
    star_part = obj(ids, "StarRoot", [stretch(ids),
                                      {"$type": "StarHandler", "$id": handler, "menuAnalyticsName": "rating",
                                       "StarRoot": ref(row["$id"]), "SelectedSprite": "dialogStarOn",
                                       "UnselectedSprite": "dialogStarOff"}],
                    [rate, row, never, later], layer=UI, active=False)

    cancel_face = comp(ids, "Image", sprite="promoClose", color=WHITE, raycastTarget=True)
    cancel_b = comp(ids, "Button", targetGraphic=ref(cancel_face["$id"]))
    cancel_b["onClick"] = [{"target": ref(box), "method": "OnButtonClick", "argument": ref(cancel_b["$id"])}]
    cancel = obj(ids, "BoxCancelButton", [rect(ids, (52, 52), (-12, -12), (1, 1), (1, 1)), cancel_face, cancel_b],
                 layer=UI, active=False)

    panel, _ = picture(ids, "Panel", rect(ids, (640, 360)), "promoPlate", PLATE, sliced=True, raycast=True,
                       children=[question, star_part, cancel])
    shade, _ = picture(ids, "Shade", stretch(ids), color=SHADE, raycast=True)
    component = {"$type": "MessageBox", "$id": box,
                 "okButton": ref(ok_id), "okButtonText": ref(ok_text),
                 "yesButton": ref(yes_id), "yesButtonText": ref(yes_text),
                 "noButton": ref(no_id), "noButtonText": ref(no_text),
                 "cancelButton": ref(cancel_b["$id"]), "messageText": ref(message_id), "rateText": ref(rate_id),
                 "messageBoxRoot": ref(question["$id"]), "starRoot": ref(star_part["$id"])}
    return {"objects": [canvas_root(ids, "MessageBox", 40, [component], [shade, panel])]}


# ---- the exit dialog -----------------------------------------------------------------------------
def exit_dialog_template():
    ids = Ids()
    dialog = ids()
    title, _ = label(ids, "Title", "Leave the game?", rect(ids, (520, 60), (0, 95)), 34, WHITE, bold=True)
    line, _ = label(ids, "Message", "Your progress is saved.", rect(ids, (520, 50), (0, 35)), 24,
                    [0.75, 0.8, 0.9, 1])
    yes, _, _ = button(ids, "ExitYesButton", "Yes", rect(ids, (160, 66), (-180, -80)), RED, [(dialog, "Yes", None)])
    no, _, _ = button(ids, "ExitNoButton", "No", rect(ids, (160, 66), (0, -80)), GREEN, [(dialog, "No", None)])
    more, _, _ = button(ids, "ExitMoreGamesButton", "More Games", rect(ids, (180, 66), (190, -80)), BLUE,
                        [(dialog, "ShowMoreGame", None)], font=24)
    panel, _ = picture(ids, "Panel", rect(ids, (600, 300)), "promoPlate", PLATE, sliced=True, raycast=True,
                       children=[title, line, yes, no, more])
    shade, _ = picture(ids, "Shade", stretch(ids), color=SHADE, raycast=True)
    component = {"$type": "ExitGame", "$id": dialog, "menuAnalyticsName": "exit page",
                 "moreGamesPublisherPageFlag": False, "dialogType": "SplashMoreGameList"}
    return {"objects": [canvas_root(ids, "ExitGame", 45, [component], [shade, panel])]}


def exit_watch(ids):
    """The back-key watch of a screen: Escape opens the exit dialog."""
    return obj(ids, "CheckExitGame", [comp(ids, "CheckExitGame", showAdaBeforeDialog=True,
                                           exitGamePrefab=template("ExitGame"))])


# ---- test scenes ---------------------------------------------------------------------------------
def message_box_demo_scene():
    ids = Ids()
    demo = ids()
    title, _ = label(ids, "Title", "Message box", rect(ids, (800, 70), (0, 220)), 40, WHITE, bold=True)
    buttons = []
    for k, (name, caption, method) in enumerate((("ShowOkTipButton", "Tip", "ShowOkTip"),
                                                  ("ShowYesNoButton", "Yes / No", "ShowYesNo"),
                                                  ("ShowOptionButton", "Options", "ShowOption"))):
        b, _, _ = button(ids, name, caption, rect(ids, (300, 80), (0, 80 - 110 * k)), BLUE, [(demo, method, None)])
        buttons.append(b)
    backdrop, _ = picture(ids, "Backdrop", stretch(ids), color=[0.07, 0.08, 0.12, 1])
    root = canvas_root(ids, "MessageBoxDemo", 0, [{"$type": "MessageBoxDemo", "$id": demo}],
                       [backdrop, title, *buttons])
    return {"objects": [root]}


def video_test_scene():
    return demo_template()


def main(argv):
    check = "--check" in argv
    changed = []
    write_atlas("dialog_art", dialog_pictures(), check, changed, width=256)
    write(ASSETS / "templates" / "MessageBox.json", message_box_template(), check, changed)
    write(ASSETS / "templates" / "ExitGame.json", exit_dialog_template(), check, changed)
    write(ASSETS / "testscenes" / "MessageBoxDemo.json", message_box_demo_scene(), check, changed)
    write(ASSETS / "testscenes" / "MedaiPlayerTestDemo.json", video_test_scene(), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
