#!/usr/bin/env python3
"""Writes the developer consoles of the promotion library and the services layer as test scenes.

    python3 tools/assetgen/demo_assets.py            # writes under assets/
    python3 tools/assetgen/demo_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this):
  assets/testscenes/QuelixSystemDemo.json  the promotion console: platform and application id lists,
                                           the culling toggle, the more-games list buttons, a house
                                           interstitial, the test banner's size and place, a mail link
  assets/testscenes/QuelixCacheTest.json   the media cache tool: the folders, copying streaming assets
                                           into the cache, opening the cache folder, reload and quit
  assets/testscenes/AdsTestDemo.json       the ads console: three toggles, every banner, interstitial
                                           and rewarded-video call, and the wrapper's numbered log
  assets/testscenes/SDKDemoScene.json      the services console: interstitials by position, scene
                                           loads, rate-me, analytics, the time scale, wiping the store
                                           and the offer wall's reward
  assets/testscenes/SDKBannarTest.json     the banner console: size, position and forcing lists

These scenes are rows of assets/testscenes/list.json; the game's build list never holds them.
"""
import sys

from broadcast_assets import label, picture, rect, stretch
from level_assets import ASSETS, Ids, comp, obj, ref, write

UI = "UI"
WHITE = [1, 1, 1, 1]
DIM = [0.62, 0.67, 0.78, 1]
BACK = [0.07, 0.08, 0.12, 1]
FIELD = [0.16, 0.19, 0.27, 1]
SLATE = [0.3, 0.34, 0.45, 1]
BLUE = [0.14, 0.42, 0.86, 1]
GREEN = [0.15, 0.6, 0.25, 1]
RED = [0.78, 0.22, 0.2, 1]
AMBER = [0.85, 0.55, 0.1, 1]


def canvas_root(ids, name, components, children):
    return obj(ids, name, [comp(ids, "RectTransform"),
                           comp(ids, "Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=0),
                           comp(ids, "CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                referenceResolution=[1280, 720], screenMatchMode="Expand"),
                           *components], children, layer=UI)


def call(target, method, argument=None):
    c = {"target": ref(target), "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(ids, name, caption, transform, color, calls, font=20):
    face = comp(ids, "Image", sprite="promoButton", type="Sliced", color=list(color), raycastTarget=True)
    b = comp(ids, "Button", targetGraphic=ref(face["$id"]), onClick=list(calls))
    text, _ = label(ids, "Label", caption, stretch(ids, 6, 0, 6, 0), font, WHITE, bold=True, wrap=False)
    return obj(ids, name, [transform, face, b], [text], layer=UI)


def heading(ids, text, position, width=360):
    o, _ = label(ids, "Heading", text, rect(ids, (width, 30), position), 22, DIM, bold=True, wrap=False)
    return o


def input_field(ids, name, transform, text="", hint="", font=18, align="MiddleLeft", wrap=False, on_end=None):
    """A text box; returns the object and the InputField's id."""
    shown, shown_id = label(ids, "Text", text, stretch(ids, 10, 4, 10, 4), font, WHITE, align, wrap=wrap)
    placeholder, hint_id = label(ids, "Placeholder", hint, stretch(ids, 10, 4, 10, 4), font, DIM, align, wrap=wrap)
    face = comp(ids, "Image", sprite="promoButton", type="Sliced", color=list(FIELD), raycastTarget=True)
    fields = {"targetGraphic": ref(face["$id"]), "textComponent": ref(shown_id), "placeholder": ref(hint_id),
              "text": text}
    if on_end:
        fields["onEndEdit"] = on_end
    field = comp(ids, "InputField", **fields)
    return obj(ids, name, [transform, face, field], [placeholder, shown], layer=UI), field["$id"]


def toggle(ids, name, caption, transform, is_on, on_change):
    """A switch: a box with its mark and a caption; returns the object and the Toggle's id."""
    mark, mark_id = picture(ids, "Mark", rect(ids, (22, 22), (18, 0), (0, 0.5)), sprite="promoButton", sliced=True,
                            color=GREEN)
    box, _ = picture(ids, "Box", rect(ids, (32, 32), (18, 0), (0, 0.5)), sprite="promoButton", sliced=True,
                     color=FIELD, raycast=True)
    text, _ = label(ids, "Label", caption, stretch(ids, 44, 0, 0, 0), 18, WHITE, "MiddleLeft", wrap=False)
    hit = comp(ids, "Image", color=[0, 0, 0, 0], raycastTarget=True)
    t = comp(ids, "Toggle", graphic=ref(mark_id), isOn=is_on, onValueChanged=list(on_change))
    return obj(ids, name, [transform, hit, t], [box, mark, text], layer=UI), t["$id"]


def drop_down(ids, name, transform, items=(), width=280):
    """A drop-down wired as the list expects: a selection box that unfolds it, a backdrop mask that
    folds it, and an inactive template element under the item root whose click turns it on (its
    toggle event hands the element to the list) and folds the list. Returns the object and the
    DropDownItem's id."""
    dd = ids()
    sel_text, sel_text_id = label(ids, "Label", "", stretch(ids, 12, 0, 30, 0), 18, WHITE, "MiddleLeft", wrap=False)
    arrow, _ = label(ids, "Arrow", "v", rect(ids, (24, 24), (-16, 0), (1, 0.5)), 18, DIM, wrap=False)
    sel_face = comp(ids, "Image", sprite="promoButton", type="Sliced", color=list(SLATE), raycastTarget=True)
    sel_elem = comp(ids, "DropDownItemElement", elementText=ref(sel_text_id))
    sel_button = comp(ids, "Button", targetGraphic=ref(sel_face["$id"]), onClick=[call(dd, "ToggleFold", False)])
    selection = obj(ids, "Selection", [stretch(ids), sel_face, sel_elem, sel_button], [sel_text, arrow], layer=UI)

    mask_face = comp(ids, "Image", color=[0, 0, 0, 0.35], raycastTarget=True)
    mask_button = comp(ids, "Button", targetGraphic=ref(mask_face["$id"]), onClick=[call(dd, "ToggleFold", True)])
    mask = obj(ids, "Mask", [stretch(ids), mask_face, mask_button], active=False, layer=UI)

    tpl_text, tpl_text_id = label(ids, "Label", "", stretch(ids, 12, 0, 12, 0), 18, WHITE, "MiddleLeft", wrap=False)
    check, check_id = picture(ids, "Check", rect(ids, (10, 24), (-12, 0), (1, 0.5)), sprite="promoButton",
                              sliced=True, color=GREEN)
    tpl_face = comp(ids, "Image", sprite="promoButton", type="Sliced", color=list(FIELD), raycastTarget=True)
    tpl_elem_id = ids()
    tpl_elem = {"$type": "DropDownItemElement", "$id": tpl_elem_id, "elementText": ref(tpl_text_id),
                "checkImage": ref(check_id), "toggleEvent": [call(dd, "OnElementToggle", ref(tpl_elem_id))]}
    tpl_button = comp(ids, "Button", targetGraphic=ref(tpl_face["$id"]), onClick=[call(tpl_elem_id, "SetIsOn", True), call(dd, "ToggleFold", True)])
    template = obj(ids, "Template", [rect(ids, (width, 38), (0, 0), (0.5, 1), (0.5, 1)), tpl_face, tpl_elem,
                                     tpl_button], [tpl_text, check], active=False, layer=UI)
    root = obj(ids, "ItemRoot", [rect(ids, (width, 0), (0, 0), (0.5, 1), (0.5, 1))], [template], layer=UI)

    fields = {"$type": "DropDownItem", "$id": dd, "selectValue": ref(sel_elem["$id"]),
              "itemPrefab": ref(tpl_elem_id), "itemButtonRoot": ref(root["components"][0]["$id"]),
              "menuBgMask": ref(mask["components"][0]["$id"]), "foldArrowFlag": ref(arrow["components"][0]["$id"]),
              "itemList": list(items)}
    return obj(ids, name, [transform, fields], [mask, selection, root], layer=UI), dd


def backdrop(ids):
    o, _ = picture(ids, "Backdrop", stretch(ids), color=BACK)
    return o


def title(ids, text):
    o, _ = label(ids, "Title", text, rect(ids, (900, 50), (0, -34), (0.5, 1)), 32, WHITE, bold=True, wrap=False)
    return o


def column(x, top=210, step=56):
    """Positions down a column, centred on x."""
    return [(x, top - step * k) for k in range(12)]


# ---- the promotion console -------------------------------------------------------------------------
def quelix_system_demo_scene():
    ids = Ids()
    demo = ids()
    left, mid, right = column(-420), column(0), column(420)

    platform, platform_id = drop_down(ids, "Platform", rect(ids, (280, 40), left[1]))
    bundles, bundles_id = drop_down(ids, "Bundles", rect(ids, (280, 40), left[2]),
                                    ["com.cityworks.game", "com.cityworks.other"])
    bundle_input, bundle_input_id = input_field(ids, "BundleInput", rect(ids, (280, 40), left[3]),
                                                hint="application id to add")
    cull, cull_id = toggle(ids, "CullInstalledToggle", "Cull installed games", rect(ids, (280, 40), left[6]), True,
                           [])
    left_column = [heading(ids, "Manager", left[0]), bundle_input,
                   button(ids, "AddBundleButton", "Add id", rect(ids, (280, 44), left[4]), BLUE,
                          [call(demo, "AddBundle")]),
                   button(ids, "InitButton", "Init again", rect(ids, (280, 44), left[5]), AMBER, [call(demo, "Init")]),
                   cull]

    more = [heading(ids, "More games", mid[0])]
    for k, (name, caption, method, argument) in enumerate((
            ("WaitButton", "Wait for the list", "MoreGamesList_InitWithCheckTimeout", None),
            ("ShowWithDelayButton", "Wait, then show", "MoreGameList_ShowWithDelay", None),
            ("ShowForcedButton", "Show, time-out forced", "MoreGameList_ShowAndCheck", True),
            ("ShowButton", "Show when ready", "MoreGameList_ShowAndCheck", False),
            ("InterstitialButton", "House interstitial", "ShowInterstitialAds", None),
            ("TipButton", "Tip", "ShowTip", "A tip from the promotion console"))):
        more.append(button(ids, name, caption, rect(ids, (300, 44), mid[k + 1]), BLUE, [call(demo, method, argument)]))

    banner_type, banner_type_id = drop_down(ids, "BannerType", rect(ids, (280, 40), right[1]))
    banner_position, banner_position_id = drop_down(ids, "BannerPosition", rect(ids, (280, 40), right[2]))
    right_column = [heading(ids, "Test banner", right[0]),
                    button(ids, "ShowBannerButton", "Show banner", rect(ids, (280, 44), right[3]), GREEN,
                           [call(demo, "ShowBannerAd")]),
                    button(ids, "HideBannerButton", "Hide banner", rect(ids, (280, 44), right[4]), RED,
                           [call(demo, "HideBannerAd")])]

    head, head_id = input_field(ids, "MailHead", rect(ids, (200, 40), (-340, -250)), "mailto:")
    mail, mail_id = input_field(ids, "MailAddress", rect(ids, (360, 40), (-50, -250)), "support@example.org")
    mail_row = [heading(ids, "Mail link", (-340, -200), 200), head, mail,
                button(ids, "SendEmailButton", "Send mail", rect(ids, (200, 44), (240, -250)), BLUE,
                       [call(demo, "SendEmail")])]

    banner = obj(ids, "TestBanner", [comp(ids, "SDKBannerAdComponent",
                                          ShowOption={"Position": "BOTTOM", "Size": "Banner"})])
    component = {"$type": "QuelixSystemDemo", "$id": demo, "startHead": ref(head_id), "targetEmail": ref(mail_id),
                 "bundleDrowDown": ref(bundles_id), "bundleInput": ref(bundle_input_id),
                 "platform": ref(platform_id), "bannerType": ref(banner_type_id),
                 "bannerPosition": ref(banner_position_id), "bannerAdItem": ref(banner["components"][0]["$id"]),
                 "CullInstallFlagToggle": ref(cull_id)}
    # Lower rows first, so an unfolded list lies over the rows below it.
    root = canvas_root(ids, "QuelixSystemDemo", [component],
                       [backdrop(ids), title(ids, "Promotion console"), *mail_row, *left_column, *more,
                        *right_column, banner_position, banner_type, bundles, platform])
    return {"objects": [root, banner]}


# ---- the cache tool ----------------------------------------------------------------------------------
def quelix_cache_test_scene():
    ids = Ids()
    tool = ids()
    clock, clock_id = label(ids, "Clock", "", rect(ids, (300, 30), (-20, -34), (1, 1), (1, 0.5)), 20, DIM,
                            "MiddleRight", wrap=False)
    info, info_id = input_field(ids, "Info", rect(ids, (1180, 500), (0, -5)), hint="the panel's log", font=14,
                                align="UpperLeft", wrap=True)
    buttons = []
    for k, (name, caption, method, color) in enumerate((
            ("FoldersButton", "Folders", "LogApplicationPathInfo", BLUE),
            ("CacheButton", "Copy to cache", "TryToCacheItem", GREEN),
            ("OpenFolderButton", "Open cache folder", "OpenCacheFolder", BLUE),
            ("ReloadButton", "Reload", "Reload", AMBER), ("QuitButton", "Quit", "Quit", RED))):
        buttons.append(button(ids, name, caption, rect(ids, (220, 50), (-480 + 240 * k, -300)), color,
                              [call(tool, method)]))
    component = {"$type": "LogApplicationPath", "$id": tool, "timeFormat": "Running {0} s", "timeText": ref(clock_id),
                 "infoText": ref(info_id), "ItemPaths": ["Level1.txt", "Missing.png", "Level2.txt"]}
    root = canvas_root(ids, "QuelixCacheTest", [component],
                       [backdrop(ids), title(ids, "Promotion cache"), clock, info, *buttons])
    return {"objects": [root]}


# ---- the ads console -------------------------------------------------------------------------------
def ads_test_demo_scene():
    ids = Ids()
    demo = ids()
    left = column(-460, 230, 52)
    debug, debug_id = toggle(ids, "DebugLogToggle", "Debug log", rect(ids, (300, 40), left[1]), True,
                             [call(demo, "ToggleIronSourceDebug")])
    refetch, refetch_id = toggle(ids, "AutoRefetchToggle", "Refetch after a failure", rect(ids, (300, 40), left[2]),
                                 True, [call(demo, "ToggleAutoFetch")])
    house, house_id = toggle(ids, "HouseAdToggle", "House ad when no ad", rect(ids, (300, 40), left[3]), False,
                             [call(demo, "ToggleShowHouseAdsWhileNoInterstitialAd")])
    buttons = []
    for k, (name, caption, method, argument, color) in enumerate((
            ("ValidateButton", "Validate", "ValidateIntegration", None, BLUE),
            ("FetchButton", "Fetch ads", "FetchAds", None, BLUE),
            ("LoadBannerButton", "Load banner", "LoadBannerAd", False, GREEN),
            ("ShowBannerButton", "Show banner", "ShowBannerAd", None, GREEN),
            ("DisplayBannerButton", "Display, no load", "DisplayBanenrWithoutLoad", None, GREEN),
            ("HideBannerButton", "Hide banner", "HideBannerAd", None, AMBER),
            ("DestroyBannerButton", "Destroy banner", "DestoryBanner", None, RED),
            ("InterstitialButton", "Interstitial", "ShowInterstitialAd", None, BLUE),
            ("HouseInterstitialButton", "House interstitial", "ShowInterstitialHouseAd", None, BLUE),
            ("RewardButton", "Reward video", "ShowRewardVideo", None, GREEN))):
        x, y = -530 + 150 * (k % 2), 20 - 54 * (k // 2)
        buttons.append(button(ids, name, caption, rect(ids, (140, 46), (x + 70, y)), color,
                              [call(demo, method, argument)], font=16))

    log_text, log_text_id = label(ids, "Lines", "", rect(ids, (720, 520), (0, 0), (0, 1), (0, 1)), 16, WHITE,
                                  "UpperLeft")
    # Character width and line height per font size as the text draws them, so lines are cut where
    # the view ends.
    console = comp(ids, "ScrollableText", textCompoment=ref(log_text_id), pageCount=24, fontSizeScale=[0.6, 1.2])
    content = obj(ids, "Content", [rect(ids, (720, 520), (0, 0), (0, 1), (0, 1)), console], [log_text], layer=UI)
    view_face = comp(ids, "Image", sprite="promoButton", type="Sliced", color=list(FIELD), raycastTarget=True)
    scroll = comp(ids, "ScrollRect", content=ref(content["components"][0]["$id"]), horizontal=False, vertical=True)
    viewport = obj(ids, "Console", [rect(ids, (740, 560), (230, -20)), view_face, comp(ids, "Mask"), scroll],
                   [content], layer=UI)
    component = {"$type": "AdsTestDemo", "$id": demo, "console": ref(console["$id"]),
                 "ironsourceDebugLog": ref(debug_id), "autoRefetch": ref(refetch_id),
                 "showHouseadWhileNoAds": ref(house_id)}
    root = canvas_root(ids, "AdsTestDemo", [component],
                       [backdrop(ids), title(ids, "Ads console"), heading(ids, "Switches", left[0]), debug, refetch,
                        house, *buttons, viewport])
    return {"objects": [root]}


# ---- the services console ----------------------------------------------------------------------------
def sdk_demo_scene():
    ids = Ids()
    demo = ids()
    left, mid, right = column(-430, 210, 54), column(-10, 210, 54), column(420, 210, 54)
    position, position_id = drop_down(ids, "AdPosition", rect(ids, (300, 40), left[1]))
    ads = [heading(ids, "Interstitials", left[0]),
           button(ids, "ShowAdByPositionButton", "At this position", rect(ids, (300, 44), left[2]), BLUE,
                  [call(demo, "ShowAdByPosition")]),
           button(ids, "ShowAdButton", "Without a position", rect(ids, (300, 44), left[3]), BLUE,
                  [call(demo, "ShowAd")]),
           heading(ids, "Time scale", left[5]),
           button(ids, "FreezeButton", "Freeze", rect(ids, (145, 44), (left[6][0] - 78, left[6][1])), AMBER,
                  [call(demo, "SetTimeScaleFreeze")]),
           button(ids, "NormalButton", "Normal", rect(ids, (145, 44), (left[6][0] + 78, left[6][1])), GREEN,
                  [call(demo, "SetTimeScaleNormal")])]
    scale, scale_id = label(ids, "TimeScale", "", rect(ids, (300, 30), left[7]), 20, WHITE, wrap=False)
    ads.append(scale)

    level, level_id = input_field(ids, "LevelInput", rect(ids, (300, 40), mid[1]), "1", "level id or event")
    index, index_id = input_field(ids, "CountInput", rect(ids, (300, 40), mid[5]), "", "count",
                                  on_end=[call(demo, "LevelIndexChange")])
    flows = [heading(ids, "Rate-me and analytics", mid[0]), level,
             button(ids, "CompleteButton", "Complete the level", rect(ids, (300, 44), mid[2]), GREEN,
                    [call(demo, "TriggerComplete")]),
             button(ids, "RatemeButton", "Rate-me now", rect(ids, (145, 44), (mid[3][0] - 78, mid[3][1])), BLUE,
                    [call(demo, "ShowRateme")]),
             button(ids, "ResetRatemeButton", "Reset rate-me", rect(ids, (145, 44), (mid[3][0] + 78, mid[3][1])),
                    AMBER, [call(demo, "ResetShowRateme")], font=16),
             button(ids, "AnalyticsButton", "Send test event", rect(ids, (300, 44), mid[4]), BLUE,
                    [call(demo, "TestAnalytics")]),
             index]

    scenes = [heading(ids, "Scenes and store", right[0]),
              button(ids, "CoverButton", "Cover scene", rect(ids, (300, 44), right[1]), BLUE,
                     [call(demo, "LoadCoverScene")]),
              button(ids, "LevelSelectButton", "Level select", rect(ids, (300, 44), right[2]), BLUE,
                     [call(demo, "LoadLevel", "LevelSelect")]),
              button(ids, "ReloadButton", "Reload", rect(ids, (300, 44), right[3]), AMBER, [call(demo, "Reload")]),
              button(ids, "WipeButton", "Delete all stored data", rect(ids, (300, 44), right[4]), RED,
                     [call(demo, "DeleteAllPlayerPrefs")]),
              button(ids, "QuitButton", "Quit", rect(ids, (300, 44), right[5]), RED, [call(demo, "QuitGame")])]

    hint, _ = label(ids, "Hint", "Click anywhere: the dot follows", rect(ids, (600, 30), (0, 40), (0.5, 0)), 18,
                    DIM, wrap=False)
    dot, _ = picture(ids, "Dot", rect(ids, (26, 26), (0, -250)), sprite="promoButton", sliced=True, color=AMBER)
    # The dot is moved by its rectangle.
    component = {"$type": "SDKDemoScene", "$id": demo, "dot": ref(dot["components"][0]["$id"]),
                 "coverSceneName": "Conver",
                 "gameScenName": "", "levelInputField": ref(level_id), "timeScaleText": ref(scale_id),
                 "levelIndexInputField": ref(index_id), "adPosition": "SplashScreen",
                 "adPositionDownItem": ref(position_id)}
    # The offer wall's reward reaches the console through the register bound here.
    reward = comp(ids, "QuelixOfferWallRewardRegister", OnOfferWallRewardEvent=[call(demo, "OnOfferWallReward")])
    root = canvas_root(ids, "SDKDemoScene", [component, reward],
                       [backdrop(ids), title(ids, "Services console"), hint, *ads, *flows, *scenes, position, dot])
    return {"objects": [root]}


# ---- the banner console -------------------------------------------------------------------------------
def sdk_bannar_test_scene():
    ids = Ids()
    console = ids()
    size, size_id = drop_down(ids, "SizeList", rect(ids, (300, 40), (-360, 120)))
    place, place_id = drop_down(ids, "PositionList", rect(ids, (300, 40), (0, 120)))
    option, option_id = drop_down(ids, "OptionList", rect(ids, (300, 40), (360, 120)))
    headings = [heading(ids, "Size", (-360, 175)), heading(ids, "Position", (0, 175)),
                heading(ids, "House banner", (360, 175))]
    buttons = [button(ids, "ShowBannerButton", "Show banner", rect(ids, (260, 50), (-140, -180)), GREEN,
                      [call(console, "ShowBannerAd")]),
               button(ids, "CloseBannerButton", "Close banner", rect(ids, (260, 50), (140, -180)), RED,
                      [call(console, "CloseBannerAd")])]
    banner = obj(ids, "TestBanner", [comp(ids, "SDKBannerAdComponent",
                                          ShowOption={"Position": "TOP", "Size": "SmartBanner"})])
    component = {"$type": "SDKBannarTest", "$id": console, "admobBannerLoader": ref(banner["components"][0]["$id"]),
                 "bannerSizeTypeItemList": [ref(size_id)], "positionTypeItemList": [ref(place_id)],
                 "bannerQuelixOptionTypeItemList": [ref(option_id)]}
    root = canvas_root(ids, "SDKBannarTest", [component],
                       [backdrop(ids), title(ids, "Banner console"), *headings, *buttons, size, place, option])
    return {"objects": [root, banner]}


def main(argv):
    check = "--check" in argv
    changed = []
    for name, scene in (("QuelixSystemDemo", quelix_system_demo_scene), ("QuelixCacheTest", quelix_cache_test_scene),
                        ("AdsTestDemo", ads_test_demo_scene), ("SDKDemoScene", sdk_demo_scene),
                        ("SDKBannarTest", sdk_bannar_test_scene)):
        write(ASSETS / "testscenes" / (name + ".json"), scene(), check, changed)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
