/*
 * Drives the sprite UI with simulated fingers and the mouse and checks who receives which events.
 * A press goes from a screen point through a camera to the nearest collider under it, then to the
 * UIItem on that object, whose listeners write into a Recorded log that the tests compare.
 * Blockers, canvases, further cameras and disabled parts are put in the way to show who takes the
 * press. Other tests cover the toggle, slider and scene-bound methods built on those events, as
 * well as clip playback, clip rects, colour fades and camera order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/InputSystem.h"
#include "engine/sprite2d/SpriteAnimator.h"
#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/SpriteRenderer.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/sprite2d/SpriteTweens.h"
#include "engine/sprite2d/SpriteUISystem.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A sprite camera at z = -10 with 100 pixels per unit on the 1280 x 720 screen: world (0, 0)
// is the screen centre (640, 360).
class SpriteKitTest : public testing_support::EngineFixture {
protected:
    SpriteKitTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        App::SetScreenSize(1280, 720);
        auto cam = SceneObject::Create("UICamera");
        cam->transform().SetPosition(Vector3(0, 0, -10));
        camera = cam->AddComponent<SpriteCamera>();
        // Half the screen height, 360 pixels, covers 3.6 units, which gives the 100 pixels per
        // unit that the expected coordinates in the tests rest on.
        camera->orthographicSize = 3.6f;
    }

    // Log of one or more items' events, in the order they were raised. The listeners hold a
    // reference to it, so it must outlive the raising of events by the items that write to it.
    struct Recorded {
        std::vector<std::string> events;
        std::vector<UIItem*> items;
    };
    // Makes a complete pressable object: a collider to be hit, a sprite, and the item that raises
    // the events. The default box is 1 unit, or 100 pixels, wide and high.
    Ref<UIItem> Item(const char* name, Vector3 pos, Recorded& rec, Vector3 size = {1, 1, 0.2f}) {
        auto o = SceneObject::Create(name);
        o->transform().SetPosition(pos);
        o->AddComponent<UICollider>()->size = size;
        o->AddComponent<SpriteRenderer>();
        auto item = o->AddComponent<UIItem>();
        // Builds one listener per event name. The name is captured by value because the parameter
        // is gone once this returns, while rec is captured by reference so that all four listeners
        // fill the caller's log.
        auto note = [&rec](const char* what) {
            return [&rec, what](Ref<UIItem> i) {
                rec.events.emplace_back(what);
                rec.items.push_back(i.get());
            };
        };
        item->onDown.AddListener(note("down"));
        item->onUp.AddListener(note("up"));
        item->onClick.AddListener(note("click"));
        item->onRelease.AddListener(note("release"));
        return item;
    }
    // A collider with no UIItem: it takes hits but raises nothing. At 20 x 20 units it covers the
    // whole view of 12.8 x 7.2. The camera looks from z = -10, so a lower z puts the blocker in
    // front of items at z = 0.
    Ref<UICollider> Blocker(float z) {
        auto o = SceneObject::Create("bg");
        o->transform().SetPosition(Vector3(0, 0, z));
        auto c = o->AddComponent<UICollider>();
        c->size = Vector3(20, 20, 0.1f);
        return c;
    }
    using Events = std::vector<std::string>;
    Ref<SpriteCamera> camera;
};

TEST_F(SpriteKitTest, CameraMapsScreenAndWorldBothWays) {
    EXPECT_EQ(camera->ScreenToWorldPoint({640, 360}).xy(), Vector2(0, 0));
    // 100 pixels right of the centre is x = 1, and 200 below it is y = -2: screen y grows upwards,
    // as world y does.
    EXPECT_EQ(camera->ScreenToWorldPoint({740, 160}).xy(), Vector2(1, -2));
    // The z of 5 plays no part in the result: x = -3 gives 640 - 300 and y = 1 gives 360 + 100.
    EXPECT_EQ(camera->WorldToScreenPoint(Vector3(-3, 1, 5)), Vector2(340, 460));
}

TEST_F(SpriteKitTest, TapRaisesDownUpClickReleaseWithTheItemToEveryListener) {
    Recorded rec;
    auto item = Item("Gas", {1, 0, 0}, rec);
    int second = 0;
    item->onClick.AddListener([&second](Ref<UIItem>) { ++second; });
    EXPECT_EQ(spritetest::ScreenPointOf(item->gameObject()), Vector2(740, 360));
    ASSERT_TRUE(spritetest::Press("Gas"));
    EXPECT_TRUE(item->isPressed());
    EXPECT_EQ(rec.events, (Events{"down"}));
    spritetest::Release();
    // Letting go over the item gives the full sequence, with the click between up and release.
    // Other tests count a complete tap as these 4 events.
    EXPECT_EQ(rec.events, (Events{"down", "up", "click", "release"}));
    for (UIItem* i : rec.items) EXPECT_EQ(i, item.get());
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(item->isTracked());
}

TEST_F(SpriteKitTest, ScreenWideBlockerInFrontSwallowsTaps) {
    Recorded rec;
    auto item = Item("Next", {0, 0, 0}, rec);
    auto bg = Blocker(-1);
    spritetest::Tap("Next");
    EXPECT_TRUE(rec.events.empty());
    // The hit test names the blocker itself, so the tap was taken by it and did not simply miss
    // the item.
    EXPECT_EQ(SpriteUISystem::Get().HitTest({640, 360}).collider, bg);
    bg->SetEnabled(false);
    spritetest::Tap("Next");
    EXPECT_EQ(rec.events, (Events{"down", "up", "click", "release"}));
    bg->SetEnabled(true);
    bg->transform().SetPosition(Vector3(0, 0, 2));  // behind the button: the button is nearer
    spritetest::Tap("Next");
    // The log is not cleared between taps, so a second complete tap brings it from 4 to 8.
    EXPECT_EQ(rec.events.size(), 8u);
}

// Canvases are drawn over the sprite kit, so a press on a canvas's target (a card over a button
// of the screen below) is the canvas's alone; a graphic that takes no hits lets it through.
TEST_F(SpriteKitTest, APressOnACanvasTargetNeverReachesTheSpriteKitBelow) {
    Recorded rec;
    Item("Play", {0, 0, 0}, rec);
    auto canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto card = SceneObject::Create("Card");
    card->transform().SetParent(&canvasObject->transform(), false);
    auto rect = card->AddComponent<RectTransform>();
    rect->SetSizeDelta({300, 300});
    auto image = card->AddComponent<Image>();
    StepFrames(1);
    spritetest::Tap("Play");
    EXPECT_TRUE(rec.events.empty()) << "the card took the press";
    image->raycastTarget = false;
    StepFrames(1);
    spritetest::Tap("Play");
    EXPECT_EQ(rec.events, (Events{"down", "up", "click", "release"}));
    image->raycastTarget = true;
    // The card is 300 wide and moves by 400, so it can no longer cover the point it covered
    // before. It takes hits again, which shows that its place matters and not just the flag.
    rect->SetAnchoredPosition({400, 0});  // moved off the button
    StepFrames(1);
    spritetest::Tap("Play");
    EXPECT_EQ(rec.events.size(), 8u);
}

TEST_F(SpriteKitTest, CollidersThatAreOffTakeNoHits) {
    Recorded rec;
    auto item = Item("Item", {0, 0, 0}, rec);
    auto bg = Blocker(-1);
    // The blocker is put out of action in two ways, an inactive object and then a zero scale, and
    // each time the item behind it gets its 4 events.
    bg->gameObject().SetActive(false);
    spritetest::Tap("Item");
    EXPECT_EQ(rec.events.size(), 4u);
    bg->gameObject().SetActive(true);
    bg->transform().SetLocalScale(Vector3(0, 0, 0));  // a zero-scale blocker is out
    spritetest::Tap("Item");
    EXPECT_EQ(rec.events.size(), 8u);
    item->SetEnabled(false);  // a disabled item still blocks but reacts to nothing
    spritetest::Tap(item->gameObject());
    EXPECT_EQ(rec.events.size(), 8u);
}

TEST_F(SpriteKitTest, SlidingOffAndBackWhileHeld) {
    Recorded rec;
    Item("Brake", {0, 0, 0}, rec);
    spritetest::Press("Brake");
    // The item spans x from 590 to 690 on the screen, so 900 is outside it and 645 is inside.
    spritetest::MoveTo({900, 360});  // off the item
    EXPECT_EQ(rec.events, (Events{"down", "up"}));
    spritetest::MoveTo({645, 365});  // back on
    EXPECT_EQ(rec.events, (Events{"down", "up", "down"}));
    spritetest::MoveTo({100, 100});
    spritetest::Release();
    // The finger is lifted away from the item, so the hold ends with a release but no click. The
    // up was already raised on sliding off and is not repeated.
    EXPECT_EQ(rec.events, (Events{"down", "up", "down", "up", "release"}));
}

TEST_F(SpriteKitTest, TwoFingersHoldTwoItems) {
    Recorded gas, left;
    auto g = Item("Gas", {3, -2, 0}, gas);
    auto l = Item("Left", {-3, -2, 0}, left);
    spritetest::Press("Gas", 0);
    spritetest::Press("Left", 1);
    EXPECT_TRUE(g->isPressed());
    EXPECT_TRUE(l->isPressed());
    // Each finger holds its own item: lifting finger 1 completes Left's tap while Gas stays
    // pressed under finger 0.
    spritetest::Release(1);
    EXPECT_TRUE(g->isPressed());
    EXPECT_EQ(left.events, (Events{"down", "up", "click", "release"}));
    spritetest::Release(0);
    EXPECT_EQ(gas.events.size(), 4u);
}

TEST_F(SpriteKitTest, DisablingAHeldItemLetsGoWithoutAClick) {
    Recorded rec;
    auto item = Item("Gas", {0, 0, 0}, rec);
    spritetest::Press("Gas");
    item->SetEnabled(false);
    // The events are there as soon as SetEnabled returns. The finger is still down at this point,
    // and lifting it later adds nothing, as the item no longer belongs to it.
    EXPECT_EQ(rec.events, (Events{"down", "up", "release"}));
    spritetest::Release();
    EXPECT_EQ(rec.events.size(), 3u);
}

TEST_F(SpriteKitTest, TheMousePressesItemsToo) {
    Recorded rec;
    Item("Gas", {0, 0, 0}, rec);
    auto& in = InputSystem::Get();
    // Goes to the input system directly instead of through the spritetest helpers. A frame is run
    // after the press and another after the release, so that each state is seen by a frame of its
    // own.
    in.MoveMouse({640, 360});
    in.PressMouse(0);
    StepFrames(1);
    in.ReleaseMouse(0);
    StepFrames(1);
    EXPECT_EQ(rec.events, (Events{"down", "up", "click", "release"}));
}

TEST_F(SpriteKitTest, AFrontCameraHidesTheOnesBehind) {
    Recorded back, front;
    Item("Back", {0, 0, 0}, back);
    auto overlay = SceneObject::Create("OverlayCamera");
    // This camera looks at x = 100, so both items appear at the same screen point, (640, 360),
    // each through its own camera. The higher depth, 5 against the fixture camera's 0, decides
    // that Front gets the press.
    overlay->transform().SetPosition(Vector3(100, 0, -10));
    auto cam = overlay->AddComponent<SpriteCamera>();
    cam->orthographicSize = 3.6f;
    cam->depth = 5;
    Item("Front", {100, 0, 0}, front);
    spritetest::PressAt({640, 360});
    spritetest::Release();
    EXPECT_TRUE(back.events.empty());
    EXPECT_EQ(front.events.size(), 4u);
}

TEST_F(SpriteKitTest, ToggleButtonFlipsOnClickAndShowsItsState) {
    Recorded rec;
    auto item = Item("Sound", {0, 0, 0}, rec);
    auto on = SceneObject::Create("On");
    auto off = SceneObject::Create("Off");
    auto toggle = item->gameObject().AddComponent<ToggleButton>();
    toggle->onStateObject = on;
    toggle->offStateObject = off;
    // The two state objects were assigned after the component was added, so it is switched off and
    // on again to make it show its state on them. After that the off object is hidden.
    toggle->SetEnabled(false);
    toggle->SetEnabled(true);
    int toggles = 0;
    toggle->onToggle.AddListener([&](Ref<ToggleButton> t) {
        ++toggles;
        EXPECT_EQ(t, toggle);
    });
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(off->activeSelf());
    spritetest::Tap("Sound");
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_FALSE(on->activeSelf());
    spritetest::Tap("Sound");
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(toggles, 2);
    // The button is already on after two taps, so setting it on again is no change and raises no
    // toggle.
    toggle->SetIsOn(true);
    EXPECT_EQ(toggles, 2);
}

TEST_F(SpriteKitTest, SliderFollowsTheDraggedThumbWithinZeroToOne) {
    auto root = SceneObject::Create("JibSlider");
    root->transform().SetPosition(Vector3(0, -2, 0));
    auto slider = root->AddComponent<SpriteSlider>();
    // The track is centred on the root, so value = (x + 2) / 4. A value of 0.25 puts the thumb at
    // x = -1, and dragging it to x = 1 gives 0.75.
    slider->length = 4;  // from x = -2 (0) to x = 2 (1)
    Recorded rec;
    auto thumb = Item("Thumb", {0, -2, 0}, rec, {0.5f, 0.5f, 0.2f});
    // Keeps the world position, so the thumb stays at (0, -2, 0) and does not shift by the root's
    // own offset.
    thumb->transform().SetParent(&root->transform(), true);
    slider->thumb = thumb;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider->SetValue(0.25f);
    EXPECT_NEAR(thumb->transform().position().x, -1, 1e-5);
    spritetest::Press("Thumb");
    spritetest::MoveTo(camera->WorldToScreenPoint(Vector3(1, -2, 0)));
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    EXPECT_NEAR(thumb->transform().position().x, 1, 1e-4);
    // x = 5 lies past the end of the track and would give 1.75; the value stops at 1.
    spritetest::MoveTo(camera->WorldToScreenPoint(Vector3(5, -2, 0)));
    EXPECT_FLOAT_EQ(slider->value(), 1);
    spritetest::Release();
    // The thumb has been let go, so this move to the far corner must not drag the value down.
    spritetest::MoveTo({0, 0});
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // At least three changes are expected: 0.25 from SetValue, then 0.75 and 1 from the drag. The
    // first entry shows that setting the value from code notifies listeners too.
    ASSERT_GE(values.size(), 3u);
    EXPECT_FLOAT_EQ(values.front(), 0.25f);
}

TEST_F(SpriteKitTest, AnimatorPlaysNamedClipsByFrameRate) {
    auto o = SceneObject::Create("Loading");
    auto sprite = o->AddComponent<SpriteRenderer>();
    auto anim = o->AddComponent<SpriteAnimator>();
    anim->clips = {{"Dot", {"dot1", "dot2", "dot3"}, 10, SpriteWrapMode::Loop},
                   {"Open", {"box1", "box2"}, 4, SpriteWrapMode::Once}};
    int completed = 0;
    anim->onCompleted.AddListener([&](Ref<SpriteAnimator>) { ++completed; });
    ASSERT_TRUE(anim->Play("Dot"));
    EXPECT_EQ(sprite->spriteName(), "dot1");
    std::vector<std::string> shown;
    for (int i = 0; i < 8; ++i) {
        StepFrames(1, 0.05f);
        shown.push_back(sprite->spriteName());
    }
    // At 10 frames a second each picture lasts 0.1 s, which is two steps of 0.05 s. The first step
    // ends at 0.05 s and still shows dot1, the second reaches 0.10 s and shows dot2, and the sixth
    // reaches 0.30 s, where the loop begins again.
    EXPECT_EQ(shown, (std::vector<std::string>{"dot1", "dot2", "dot2", "dot3", "dot3", "dot1", "dot1", "dot2"}));
    anim->Play("Open");
    // Two pictures at 4 a second last 0.5 s, and three steps of 0.2 s go past that. The Once clip
    // stays on its last picture, stops playing and reports completion one time; the looping clip
    // before it reported none.
    StepFrames(3, 0.2f);
    EXPECT_EQ(sprite->spriteName(), "box2");
    EXPECT_FALSE(anim->Playing());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(log.Contains("has no clip \"Missing\""));
    Time::SetTimeScale(0);
    anim->Play("Dot");
    StepFrames(5, 0.1f);
    EXPECT_EQ(sprite->spriteName(), "dot1");  // scaled time stands still
}

TEST_F(SpriteKitTest, ClipRectStaysInsideTheSpriteAndColoursTween) {
    auto o = SceneObject::Create("Bar");
    auto clipped = o->AddComponent<ClippedSprite>();
    clipped->SetClipRect(Rect(0, 0, 1, 1.4f));
    EXPECT_EQ(clipped->clipRect, Rect(0, 0, 1, 1));
    clipped->SetClipRect(Rect(-0.5f, 0.5f, 1, 0.2f));
    // The left edge moves from -0.5 to 0 and the width stays 1: the rect is shifted into range,
    // not cut down to the half that overlapped.
    EXPECT_EQ(clipped->clipRect, Rect(0, 0.5f, 1, 0.2f));
    // The fade takes 0.5 s each way without end. Five steps of 0.1 s bring alpha from 1 to 0, and
    // two more on the way back bring it to 0.2 / 0.5 = 0.4. The linear ease is what makes that
    // number exact enough to check.
    tw::Fade(*clipped, 0, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    StepFrames(5, 0.1f);
    EXPECT_NEAR(clipped->color.a, 0, 1e-4);
    StepFrames(2, 0.1f);
    EXPECT_NEAR(clipped->color.a, 0.4f, 1e-4);
    // An endless tween is still running here, so there is one to stop.
    EXPECT_EQ(tw::Kill(*clipped), 1);
}

// Receives the pressed item, as the panels' press handlers do.
class PanelButtons : public Component {
    ENGINE_COMPONENT(PanelButtons, Component)
public:
    std::vector<std::string> pressed;
    // An empty item is written down as "none", so a call that lost its argument would show up in
    // the comparison and not crash the test.
    void PressNextBtn(Ref<UIItem> item) { pressed.push_back(item ? item->gameObject().name : "none"); }
};
// Makes the method reachable by name: the "method" text in the scene data below must match this
// string.
ENGINE_REGISTER(PanelButtons) { t.Method("PressNextBtn", &PanelButtons::PressNextBtn); }

TEST_F(SpriteKitTest, ItemEventsBoundInTheSceneHandTheItemToTheMethod) {
    // The item's onClick entry points at the panel component through "$ref": 2, which matches the
    // "$id" given to PanelButtons on the root. The root has no position of its own, so the button
    // at (2, -1) appears at 640 + 200 and 360 - 100.
    const Json file = Json::parse(R"({"objects": [{"$id": 1, "name": "UI_Win",
        "components": [{"$type": "PanelButtons", "$id": 2}],
        "children": [{"$id": 3, "name": "NextBtn", "position": [2, -1, 0],
            "components": [{"$type": "UICollider", "size": [1, 0.5, 0.2]}, {"$type": "SpriteRenderer", "sprite": "next"},
                {"$type": "UIItem", "onClick": [{"target": {"$ref": 2}, "method": "PressNextBtn"}]}]}]}]})");
    // The trees go into the camera's scene, and the button is then found and tapped by name like
    // one made in code.
    auto roots = assets::ReadTrees(file, *camera->gameObject().scene(), nullptr, "win", true);
    ASSERT_EQ(roots.size(), 1u);
    auto buttons = roots[0]->GetComponent<PanelButtons>();
    EXPECT_EQ(spritetest::ScreenPointOf(*SceneObject::Find("NextBtn")), Vector2(840, 260));
    ASSERT_TRUE(spritetest::Tap("NextBtn"));
    EXPECT_EQ(buttons->pressed, (std::vector<std::string>{"NextBtn"}));
}

}  // namespace

namespace {

// A collider two levels below moved, turned and unevenly scaled parents is hit exactly over its
// own box: points just inside each edge hit it, points just outside miss, and the one in front
// of it (nearer the camera) wins where both are under the point.
TEST_F(SpriteKitTest, ACollidersBoxUnderTurnedAndScaledParentsTakesTheHits) {
    auto grand = SceneObject::Create("grand");
    grand->transform().SetLocalPosition(Vector3(-1, 0.2f, 0));
    grand->transform().SetLocalScale(Vector3(1.5f, 1.5f, 0.5f));
    auto parent = SceneObject::Create("parent");
    parent->transform().SetParent(&grand->transform(), false);
    parent->transform().SetLocalPosition(Vector3(1, 0.5f, 0));
    parent->transform().SetLocalEulerAngles(Vector3(0, 0, 30));
    parent->transform().SetLocalScale(Vector3(2, 1, 1));
    auto boxObject = SceneObject::Create("box");
    boxObject->transform().SetParent(&parent->transform(), false);
    boxObject->transform().SetLocalPosition(Vector3(0.25f, -0.25f, 0));
    auto box = boxObject->AddComponent<UICollider>();
    box->size = Vector3(1, 0.6f, 0.2f);
    auto& system = SpriteUISystem::Get();
    struct Case {
        Vector2 local;  // in the box's own space
        bool hit;
    };
    // The box reaches 0.5 to each side and 0.3 up and down in its own space, and the cases lie
    // 0.02 inside or outside those edges. The parents' scales of 2 and 1.5 make 0.02 along x into
    // 0.06 world units, or 6 pixels, and along y into 3 pixels.
    for (auto c : {Case{{0, 0}, true}, Case{{0.48f, 0.28f}, true}, Case{{-0.48f, -0.28f}, true},
                   Case{{0.52f, 0}, false}, Case{{-0.52f, 0}, false}, Case{{0, 0.32f}, false},
                   Case{{0, -0.32f}, false}}) {
        SCOPED_TRACE(testing::Message() << c.local.x << ", " << c.local.y);
        // Carries the point through the whole parent chain to the world and then to the screen, so
        // the hit test has to undo the same turn and scales to agree.
        const Vector3 world = boxObject->transform().TransformPoint(Vector3(c.local.x, c.local.y, 0));
        const auto hit = system.HitTest(camera->WorldToScreenPoint(world));
        EXPECT_EQ(hit.collider.get() == box.get(), c.hit);
    }
    // A small box nearer the camera, under the same parents, wins over its middle.
    auto frontObject = SceneObject::Create("front");
    frontObject->transform().SetParent(&parent->transform(), false);
    // Same x and y as the box, so the two middles coincide on the screen. The local z of -1
    // becomes -0.5 in the world through the grandparent's z scale of 0.5, which is nearer the
    // camera.
    frontObject->transform().SetLocalPosition(Vector3(0.25f, -0.25f, -1));
    auto front = frontObject->AddComponent<UICollider>();
    front->size = Vector3(0.2f, 0.2f, 0.2f);
    const Vector3 middle = boxObject->transform().TransformPoint(Vector3::zero());
    EXPECT_EQ(system.HitTest(camera->WorldToScreenPoint(middle)).collider.get(), front.get());
}

// A finger held still over an item: whatever changes under it (the item's own pose or box, a
// parent's, the camera, a box put in front) lets go of the item in that frame, and putting it
// back presses it again, without the finger moving.
TEST_F(SpriteKitTest, AHeldStillFingerFollowsWhatChangesUnderIt) {
    struct Scene {
        Ref<SceneObject> grand, parent, item;
        Ref<UICollider> box;
    };
    // Each case has a change that takes the item away from under the finger and an undo that
    // restores the starting state exactly.
    struct Case {
        const char* what;
        std::function<void(Scene&)> change, undo;
    };
    const Vector3 kCamera(0, 0, -10);
    // The finger points at world (0.3, 0), and each change makes the box miss it or be covered.
    // Half the scale leaves a half-width of 0.25, and a box 0.4 wide leaves 0.2, both short of
    // 0.3. Tripling the grandparent's x scale moves the item to -1.5 + 4.5 = 3, where it spans 1.5
    // to 4.5. Without a parent the item sits at its local x of 1.5, and with the camera raised by
    // 3 the finger points at y = 3.
    const Case cases[] = {
        {"own position", [](Scene& s) { s.item->transform().SetLocalPosition({4.5f, 0, 0}); },
         [](Scene& s) { s.item->transform().SetLocalPosition({1.5f, 0, 0}); }},
        {"own scale", [](Scene& s) { s.item->transform().SetLocalScale({0.5f, 1, 1}); },
         [](Scene& s) { s.item->transform().SetLocalScale({1, 1, 1}); }},
        {"parent position", [](Scene& s) { s.parent->transform().SetLocalPosition({0, 2, 0}); },
         [](Scene& s) { s.parent->transform().SetLocalPosition({0, 0, 0}); }},
        {"grandparent turn", [](Scene& s) { s.grand->transform().SetLocalEulerAngles({0, 0, 90}); },
         [](Scene& s) { s.grand->transform().SetLocalEulerAngles({0, 0, 0}); }},
        {"grandparent scale", [](Scene& s) { s.grand->transform().SetLocalScale({3, 1, 1}); },
         [](Scene& s) { s.grand->transform().SetLocalScale({1, 1, 1}); }},
        {"box size", [](Scene& s) { s.box->size = {0.4f, 1, 0.2f}; }, [](Scene& s) { s.box->size = {1, 1, 0.2f}; }},
        {"box centre", [](Scene& s) { s.box->center = {2, 0, 0}; }, [](Scene& s) { s.box->center = {0, 0, 0}; }},
        {"new parent", [](Scene& s) { s.item->transform().SetParent(nullptr, false); },
         [](Scene& s) { s.item->transform().SetParent(&s.parent->transform(), false); }},
        {"camera", [this](Scene&) { camera->transform().SetPosition({0, 3, -10}); },
         [this, kCamera](Scene&) { camera->transform().SetPosition(kCamera); }},
        {"box in front", [this](Scene&) { Blocker(-1); }, [](Scene&) { Destroy(SceneObject::Find("bg").get()); }},
    };
    // Each case uses a new finger index, so no press state carries over from the case before.
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorded rec;
        // The item's box is 1 wide at world (0, 0); the finger is 0.3 right of its middle.
        Scene s;
        s.grand = SceneObject::Create("grand");
        s.grand->transform().SetPosition({-1.5f, 0, 0});
        s.parent = SceneObject::Create("parent");
        s.parent->transform().SetParent(&s.grand->transform(), false);
        s.item = Ref<SceneObject>(&Item("Gas", {0, 0, 0}, rec)->gameObject());
        s.item->transform().SetParent(&s.parent->transform(), false);
        // The item was made at the origin and keeps that as its local position under the new
        // parent, which puts it at world x = -1.5. The local 1.5 brings it back to 0, and leaves
        // it an offset that the parents' turns and scales can act on.
        s.item->transform().SetLocalPosition({1.5f, 0, 0});
        s.box = s.item->GetComponent<UICollider>();
        spritetest::PressAt({670, 360}, finger);
        StepFrames(2);
        // Two more frames with the finger held still must not repeat the down.
        EXPECT_EQ(rec.events, (Events{"down"}));
        c.change(s);
        StepFrames(1);
        EXPECT_EQ(rec.events, (Events{"down", "up"}));
        // A second frame after the change checks that the up is raised once and not again while
        // the finger stays off.
        StepFrames(1);
        EXPECT_EQ(rec.events, (Events{"down", "up"}));
        c.undo(s);
        StepFrames(2);  // a destroyed box goes at the end of its frame
        EXPECT_EQ(rec.events, (Events{"down", "up", "down"}));
        spritetest::Release(finger);
        // The finger is over the item again when it lifts, so this hold does end in a click,
        // although it was interrupted.
        EXPECT_EQ(rec.events, (Events{"down", "up", "down", "up", "click", "release"}));
        // Clears away the whole tree, item included, and lets a frame pass while rec still exists,
        // so the next case can reuse the same names and its finger meets one item.
        Destroy(s.grand.get());
        StepFrames(1);
        ++finger;
    }
}

TEST_F(SpriteKitTest, CamerasAreListedHighestDepthFirstAndEqualDepthsInTheOrderTheyWereMade) {
    struct Cam {
        const char* name;
        float depth;
        bool enabled;
    };
    // Two pairs share a depth: s0 and s2 at 2, and UICamera and s1 at 0, to show how ties are
    // ordered. The disabled camera has the highest depth, 9, and would head the list if it were
    // counted.
    for (const Cam& c : {Cam{"s0", 2, true}, Cam{"s1", 0, true}, Cam{"off", 9, false}, Cam{"s2", 2, true},
                         Cam{"s3", 1, true}, Cam{"s4", -1, true}}) {
        auto o = SceneObject::Create(c.name);
        auto cam = o->AddComponent<SpriteCamera>();
        // The depth is set after the component was added, so the listing has to go by the current
        // value and not by the one the camera started with.
        cam->depth = c.depth;
        cam->SetEnabled(c.enabled);
    }
    std::vector<std::string> names;
    for (const Ref<SpriteCamera>& c : SpriteCamera::All()) names.push_back(c->gameObject().name);
    // The fixture's camera, at depth 0, was made first.
    EXPECT_EQ(names, (std::vector<std::string>{"s0", "s2", "s3", "UICamera", "s1", "s4"}));
}

}  // namespace
