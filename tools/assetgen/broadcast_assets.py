#!/usr/bin/env python3
"""Builds the broadcast panels and the promotion video views, and writes the video test screen.

    python3 tools/assetgen/broadcast_assets.py            # writes under assets/
    python3 tools/assetgen/broadcast_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/templates/MedaiPlayerTestDemo.json   the video test screen: a folder line, eight numbered
                                              file buttons, the view, play, pause, stop, loop,
                                              speed and mute controls and the status lines

Used by the other generators:
  broadcast_canvas(ids)   the cover's broadcast panels on a canvas of their own: a text strip along
                          the top (text-only broadcasts), a picture panel upper left (text and
                          media) and a video panel upper right (media only). Each panel hides while
                          it holds nothing; its close button appears after the delay, a countdown
                          meanwhile, and a tap on the panel follows the broadcast's link.
  video_view(ids, ...)    a promotion video view: the video player with its sound on an audio
                          source, the raw-image frame sized inside the view by FitInside, and the
                          two looks (the frame while a video is set, the placeholder while none is).
                          Returns the view and the id of its QuelixVideoPlayer, whose
                          SetVideoFilePath a video slot's event calls.
"""
import sys

from level_assets import ASSETS, Ids, comp, obj, ref, write

UI = "UI"
WHITE = [1, 1, 1, 1]
INK = [0.08, 0.1, 0.16, 1]
PLATE = [0.1, 0.13, 0.2, 0.92]
DIM = [0.6, 0.65, 0.75, 1]
BADGE = [0.86, 0.2, 0.2, 1]
BLUE = [0.14, 0.42, 0.86, 1]
GREEN = [0.13, 0.62, 0.3, 1]


def rect(ids, size, position=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return comp(ids, "RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(pivot),
                sizeDelta=list(size), anchoredPosition=list(position))


def stretch(ids, left=0, bottom=0, right=0, top=0):
    """Fills the parent, less the given margins."""
    return comp(ids, "RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
                sizeDelta=[-(left + right), -(bottom + top)], anchoredPosition=[(left - right) / 2, (bottom - top) / 2])


def label(ids, name, value, transform, font_size, color=WHITE, align="MiddleCenter", bold=False, wrap=True):
    t = comp(ids, "Text", text=value, fontSize=font_size, alignment=align, color=list(color),
             fontStyle="Bold" if bold else "Normal", raycastTarget=False,
             horizontalOverflow="Wrap" if wrap else "Overflow")
    return obj(ids, name, [transform, t], layer=UI), t["$id"]


def picture(ids, name, transform, sprite=None, color=WHITE, sliced=False, raycast=False, children=(), **extra):
    fields = {"color": list(color), "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = "Sliced"
    fields.update(extra)
    img = comp(ids, "Image", **fields)
    return obj(ids, name, [transform, img], list(children), layer=UI), img["$id"]


# ---- the video view ------------------------------------------------------------------------------
def video_view(ids, name, transform, placeholder_text="Video"):
    """The view and its QuelixVideoPlayer's id. Without placeholder_text the unavailable look is
    empty, so whatever lies under the view (a card's picture) shows while there is no video."""
    area_rect = transform
    backdrop, _ = picture(ids, "Backdrop", stretch(ids), color=[0, 0, 0, 1])
    raw = comp(ids, "RawImage", color=WHITE, raycastTarget=False)
    frame = obj(ids, "Frame", [rect(ids, (100, 100)), raw], layer=UI)
    available = obj(ids, "VideoShown", [stretch(ids)], [backdrop, frame], layer=UI)
    unavailable = []
    if placeholder_text:
        caption, _ = label(ids, "Label", placeholder_text, stretch(ids), 22, DIM)
        holder, _ = picture(ids, "Placeholder", stretch(ids), color=[0.05, 0.06, 0.1, 1], children=[caption])
        unavailable.append(holder)
    player = comp(ids, "VideoPlayer", source="Url", playOnAwake=False, waitForFirstFrame=True, isLooping=True,
                  renderMode="APIOnly", audioOutputMode="AudioSource", controlledAudioTrackCount=1)
    sound = comp(ids, "AudioSource", playOnAwake=False)
    states = comp(ids, "QuelixVideoPlayerStates", availableItems=[ref(available["$id"])],
                  unAvailableItems=[ref(o["$id"]) for o in unavailable])
    view = comp(ids, "QuelixVideoPlayer", videoRawImage=ref(raw["$id"]), videoCtrl=ref(player["$id"]),
                playerState=[ref(states["$id"])])
    fit = comp(ids, "QuelixVideoAspectAdjust", adjustType="FitInside", limitAreaRect=ref(area_rect["$id"]),
               videoPlayer=ref(player["$id"]), videoImage=ref(raw["$id"]))
    o = obj(ids, name, [area_rect, player, sound, view, states, fit], [*unavailable, available], layer=UI)
    return o, view["$id"]


def video_slot(resource_type, player_id):
    """A card's or panel's video slot whose path goes to the view's SetVideoFilePath."""
    return {"resourceType": resource_type,
            "stateChangeEvent": [{"target": ref(player_id), "method": "SetVideoFilePath"}]}


# ---- broadcast panels ----------------------------------------------------------------------------
def close_parts(ids):
    """The close button and, in its place until it shows, the countdown."""
    img = comp(ids, "Image", sprite="promoClose", color=WHITE)
    close = obj(ids, "CloseButton", [rect(ids, (40, 40), (-6, -6), (1, 1), (1, 1)), img,
                                     comp(ids, "Button", targetGraphic=ref(img["$id"]))], layer=UI)
    seconds, seconds_id = label(ids, "Seconds", "", stretch(ids), 18, WHITE, bold=True, wrap=False)
    delay, _ = picture(ids, "CloseDelay", rect(ids, (44, 30), (-6, -6), (1, 1), (1, 1)), "promoRibbon",
                       [0.2, 0.22, 0.3, 0.95], sliced=True, children=[seconds])
    return close, delay, seconds_id


def panel(ids, name, kinds, transform, body, text_transform, text_font, image_slots=(), video_slots=()):
    """A broadcast panel: its root (the panel's object), the visible item with the plate that
    follows the link on a tap, the body (picture or video), the text and the close controls."""
    pid = ids()  # the panel's component, which the plate's tap calls
    plate = comp(ids, "Image", sprite="promoPlate", type="Sliced", color=PLATE, raycastTarget=True)
    tap = comp(ids, "Button", targetGraphic=ref(plate["$id"]),
               onClick=[{"target": ref(pid), "method": "OnClickBroadcast"}])
    text, text_id = label(ids, "Text", "", stretch(ids, 8, 0, 8, 0), text_font, WHITE,
                          align="MiddleLeft" if not body else "MiddleCenter")
    text_root = obj(ids, "TextRoot", [text_transform], [text], layer=UI)
    close, delay, seconds_id = close_parts(ids)
    item = obj(ids, "Item", [stretch(ids), plate, tap], [*body, text_root, close, delay], layer=UI)
    broadcast = {"$type": "QuelixBroadcast", "$id": pid, "requireTypes": list(kinds),
                 "closeButton": ref(close["components"][2]["$id"]), "closeDelayRoot": ref(delay["$id"]),
                 "m_txtCloseDelayLeft": ref(seconds_id), "itemRoot": ref(item["$id"]),
                 "textInfoRoot": ref(text_root["$id"]), "m_textInfo": ref(text_id),
                 "imageInfos": list(image_slots), "videoInfos": list(video_slots)}
    return obj(ids, name, [transform, broadcast], [item], layer=UI)


def broadcast_canvas(ids):
    # The text strip along the top edge, above the cover's title.
    strip = panel(ids, "BroadcastText", ["TextOnly"], rect(ids, (760, 52), (0, -12), (0.5, 1), (0.5, 1)), [],
                  stretch(ids, 12, 0, 56, 0), 22)
    # Upper left: a picture with its caption below it.
    pic, pic_img = picture(ids, "Picture", stretch(ids, 8, 40, 8, 8), preserveAspect=True)
    pictures = panel(ids, "BroadcastPicture", ["TextAndMedia"], rect(ids, (300, 190), (24, -80), (0, 1), (0, 1)),
                     [pic], stretch(ids, 8, 4, 48, 154), 18,
                     image_slots=[{"resourceType": "BroadcastImage", "image": ref(pic_img)}])
    # Upper right: the video, fitted inside its area; it ends above the cover's settings panel.
    view, player_id = video_view(ids, "VideoView", stretch(ids, 8, 8, 8, 8), placeholder_text="")
    videos = panel(ids, "BroadcastVideo", ["MediaOnly"], rect(ids, (260, 140), (-24, -76), (1, 1), (1, 1)),
                   [view], stretch(ids, 8, 4, 48, 104), 18,
                   video_slots=[video_slot("BroadcastVideo", player_id)])
    return obj(ids, "BroadcastCanvas", [comp(ids, "RectTransform"),
                                        comp(ids, "Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=30),
                                        comp(ids, "CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                             referenceResolution=[1280, 720], screenMatchMode="Expand")],
               [strip, pictures, videos], layer=UI)


# ---- the video test screen -----------------------------------------------------------------------
def control(ids, name, caption, transform, color, target_id, method, argument=None):
    face = comp(ids, "Image", sprite="promoButton", type="Sliced", color=list(color), raycastTarget=True)
    call = {"target": ref(target_id), "method": method}
    if argument is not None:
        call["argument"] = argument
    text, _ = label(ids, "Label", caption, stretch(ids), 20, WHITE, bold=True, wrap=False)
    return obj(ids, name, [transform, face, comp(ids, "Button", targetGraphic=ref(face["$id"]), onClick=[call])],
               [text], layer=UI)


def demo_template():
    ids = Ids()
    did = ids()
    folder, folder_id = label(ids, "Folder", "", rect(ids, (1000, 36), (0, -30), (0.5, 1)), 20, WHITE,
                              "MiddleLeft", wrap=False)
    files = []
    for i in range(8):
        face = comp(ids, "Image", sprite="promoButton", type="Sliced", color=list(BLUE), raycastTarget=True)
        caption, _ = label(ids, "Label", str(i), stretch(ids, 6, 0, 6, 0), 16, WHITE, wrap=False)
        files.append(obj(ids, f"File{i}", [rect(ids, (300, 40), (170, -80 - 48 * i), (0, 1)), face,
                                           comp(ids, "Button", targetGraphic=ref(face["$id"]))], [caption], layer=UI))
    view, player_id = video_view(ids, "VideoView", rect(ids, (480, 270), (120, 40)), "No video")
    file_line, file_id = label(ids, "File", "", rect(ids, (640, 30), (120, 200)), 18, WHITE, wrap=False)
    buttons = []
    for k, (name, caption, method, color) in enumerate((
            ("PlayButton", "Play", "Play", GREEN), ("PauseButton", "Pause", "Pause", BLUE),
            ("StopButton", "Stop", "Stop", BADGE), ("LoopButton", "Loop", "ToggleInverseLoop", BLUE),
            ("SpeedButton", "Speed", "NextSpeed", BLUE), ("NormalSpeedButton", "x1", "NormalSpeed", BLUE),
            ("CacheFolderButton", "Cache", "ChangeToCacheDir", BLUE),
            ("StreamFolderButton", "Stream", "ChangeToStreamFolder", BLUE))):
        buttons.append(control(ids, name, caption, rect(ids, (110, 44), (-170 + 120 * (k % 4), -150 - 54 * (k // 4))),
                               color, did, method))
    mark = comp(ids, "Image", sprite="promoButton", type="Sliced", color=[0.3, 0.32, 0.4, 1], raycastTarget=True)
    mute_caption, _ = label(ids, "Label", "Mute", stretch(ids), 20, WHITE, bold=True, wrap=False)
    mute = comp(ids, "Toggle", targetGraphic=ref(mark["$id"]), isOn=False)
    mute_obj = obj(ids, "MuteToggle", [rect(ids, (110, 44), (310, -150)), mark, mute], [mute_caption], layer=UI)
    info, info_id = label(ids, "Info", "", rect(ids, (240, 30), (500, -150)), 18, DIM, "MiddleLeft", wrap=False)
    state, state_id = label(ids, "State", "", rect(ids, (1200, 60), (0, 40), (0.5, 0)), 16, DIM)
    backdrop, _ = picture(ids, "Backdrop", stretch(ids), color=[0.07, 0.08, 0.12, 1], raycast=True)
    demo = {"$type": "MedaiPlayerTestDemo", "$id": did, "folderInputField": ref(folder_id),
            "buttons": [ref(f["components"][2]["$id"]) for f in files], "infoText": ref(info_id),
            "videoSoundMute": ref(mute["$id"]), "videoFileInputField": ref(file_id), "videoPlayer": ref(player_id),
            "scrMedia": ref(view["components"][1]["$id"]), "stateInfoText": ref(state_id)}
    root = obj(ids, "MedaiPlayerTestDemo", [comp(ids, "RectTransform"),
                                            comp(ids, "Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=10),
                                            comp(ids, "CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                                 referenceResolution=[1280, 720], screenMatchMode="Expand"),
                                            demo],
               [backdrop, folder, *files, view, file_line, *buttons, mute_obj, info, state], layer=UI)
    return {"objects": [root]}


def main(argv):
    check = "--check" in argv
    changed = []
    write(ASSETS / "templates" / "MedaiPlayerTestDemo.json", demo_template(), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
