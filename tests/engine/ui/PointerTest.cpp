/*
 * Sends taps, drags, single presses and mouse input through the UI and checks which object gets
 * the event and what it does with it. Points are screen pixels with y upwards, and the root's
 * centre lies at {640, 360}, so a panel placed at {300, 0} is hit at {940, 360}. After
 * PointerDown, PointerMove and PointerUp a test steps a frame so that the input is handled, while
 * Tap and Drag are checked straight away. TopmostAt asks what lies under a point without pressing.
 * Outcomes are read from click counters, PointerRecorder counts and the widgets' own state.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// Counts every pointer event it gets; sits beside other handlers.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
    ENGINE_COMPONENT(PointerRecorder, Component)
public:
    int down = 0, up = 0, click = 0, begin = 0, drag = 0, end = 0;
    // Sum of the deltas of all drag events, so a test can compare the whole distance reported with
    // the distance the pointer went.
    Vector2 dragDelta;
    void OnPointerDown(PointerEventData&) override { ++down; }
    void OnPointerUp(PointerEventData&) override { ++up; }
    void OnPointerClick(PointerEventData&) override { ++click; }
    void OnBeginDrag(PointerEventData&) override { ++begin; }
    void OnDrag(PointerEventData& e) override {
        ++drag;
        dragDelta += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { ++end; }
};
ENGINE_REGISTER(PointerRecorder) {}

class PointerTest : public uitest_support::UIFixture {
protected:
    // The listener keeps a reference to the caller's counter, so that variable has to outlive
    // every click the button can still get.
    Ref<Button> MakeButton(const char* name, RectTransform& parent, Vector2 pos, int& clicks) {
        auto r = Panel(name, parent, pos, {200, 80});
        auto b = r->gameObject().AddComponent<Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(PointerTest, TapOnAButtonClicksItOnce) {
    int clicks = 0;
    auto b = MakeButton("Play", Root(), {0, 0}, clicks);
    EXPECT_TRUE(uitest::Tap("Play"));
    EXPECT_EQ(clicks, 1);
    // The button is 200 x 80 about the centre, so it covers x 540 to 740 and y 320 to 400; this
    // point is well outside.
    uitest::Tap({100, 100});  // elsewhere
    EXPECT_EQ(clicks, 1);
}

// Three separate ways to let the tap through are tried in turn: the canvas group's flag, the
// graphic's raycastTarget and the sibling order. Each is put back before the next is tried, so
// every added click is owed to one of them.
TEST_F(PointerTest, ScreenWideBlockerSwallowsTheTapUntilItStopsBlocking) {
    int clicks = 0;
    MakeButton("Play", Root(), {0, 0}, clicks);
    auto blocker = Panel("bg", Root(), {0, 0}, {0, 0});
    // A zero size with anchors at opposite corners fills the whole parent. Created after the
    // button, the blocker is also drawn above it.
    blocker->SetAnchorMin({0, 0});
    blocker->SetAnchorMax({1, 1});
    blocker->gameObject().GetComponent<Image>()->color = Color::clear();  // invisible still blocks
    uitest::Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(uitest::TopmostAt({640, 360}).get(), &blocker->gameObject());

    blocker->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    uitest::Tap({640, 360});
    EXPECT_EQ(clicks, 1);
    blocker->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = true;
    blocker->gameObject().GetComponent<Image>()->raycastTarget = false;
    uitest::Tap({640, 360});
    EXPECT_EQ(clicks, 2);
    blocker->gameObject().GetComponent<Image>()->raycastTarget = true;
    blocker->transform().SetAsFirstSibling();  // drawn below the button now
    uitest::Tap({640, 360});
    EXPECT_EQ(clicks, 3);
}

// The label is the topmost hit but handles no clicks itself, so the event has to travel up to the
// nearest parent that does.
TEST_F(PointerTest, ChildGraphicPassesThePressToItsButton) {
    int clicks = 0;
    auto b = MakeButton("Play", Root(), {0, 0}, clicks);
    auto label = Panel("Label", b->gameObject().GetComponent<RectTransform>().operator*(), {0, 0}, {50, 20});
    EXPECT_EQ(uitest::TopmostAt({640, 360}).get(), &label->gameObject());
    uitest::Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

// A tap is refused for any one of three reasons: the button's own flag, a canvas group that is not
// interactable, or a disabled component. At each tap just one of them applies, so each is proved
// by itself.
TEST_F(PointerTest, NotInteractableButtonsIgnoreTaps) {
    int clicks = 0;
    auto b = MakeButton("Play", Root(), {0, 0}, clicks);
    b->interactable = false;
    uitest::Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    // The selection state and tint are read after a frame has run, once the button has had a
    // chance to react to the flag.
    StepFrames(1);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(b->targetGraphic->tint, b->colors.disabledColor);
    b->interactable = true;
    b->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    uitest::Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    // Disabled before the group is opened again, so the button is not usable at any moment in
    // between.
    b->SetEnabled(false);
    b->gameObject().GetComponent<CanvasGroup>()->interactable = true;
    uitest::Tap({640, 360});
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, PressTintsTheButtonWhileHeld) {
    int clicks = 0;
    auto b = MakeButton("Play", Root(), {0, 0}, clicks);
    // Down and up are sent separately here because Tap would already have released the pointer by
    // the time the tint is read.
    uitest::PointerDown({640, 360});
    StepFrames(1);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(b->targetGraphic->tint, b->colors.pressedColor);
    uitest::PointerUp();
    StepFrames(1);
    EXPECT_EQ(b->targetGraphic->tint, b->colors.normalColor);
}

TEST_F(PointerTest, ReleaseOutsideThePressedButtonIsNoClick) {
    int clicks = 0;
    MakeButton("Play", Root(), {0, 0}, clicks);
    uitest::PointerDown({640, 360});
    StepFrames(1);
    // The press began on the button, but the pointer is off it when released. A click needs both
    // ends on the same object.
    uitest::PointerMove({100, 100});
    StepFrames(1);
    uitest::PointerUp();
    StepFrames(1);
    EXPECT_EQ(clicks, 0);
}

// The second argument is the finger's id. Each finger keeps its own pressed object, so lifting
// finger 1 must finish the right panel's click and leave the left panel's press as it is until
// finger 0 goes up.
TEST_F(PointerTest, TwoFingersPressTwoButtonsAtOnce) {
    auto left = Panel("Left", Root(), {-300, 0}, {100, 100});
    auto right = Panel("Right", Root(), {300, 0}, {100, 100});
    auto l = left->gameObject().AddComponent<PointerRecorder>();
    auto r = right->gameObject().AddComponent<PointerRecorder>();
    uitest::PointerDown({340, 360}, 0);
    uitest::PointerDown({940, 360}, 1);
    StepFrames(1);
    EXPECT_EQ(l->down, 1);
    EXPECT_EQ(r->down, 1);
    uitest::PointerUp(1);
    StepFrames(1);
    EXPECT_EQ(r->up, 1);
    EXPECT_EQ(r->click, 1);
    EXPECT_EQ(l->up, 0);
    uitest::PointerUp(0);
    StepFrames(1);
    EXPECT_EQ(l->click, 1);
}

TEST_F(PointerTest, TheMouseIsAPointerToo) {
    int clicks = 0;
    MakeButton("Play", Root(), {0, 0}, clicks);
    in().MoveMouse({640, 360});
    // Press and release each get a frame of their own, so the UI sees the button held before it
    // sees it let go.
    in().PressMouse(0);
    StepFrames(1);
    in().ReleaseMouse(0);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

// Sorting order decides before creation order does. The fixture's canvas has to sort between -1
// and 5 for both halves to hold, and the switch to -1 must count at once, as no frame is stepped
// before the second query.
TEST_F(PointerTest, HigherSortingOrderCanvasWinsOverOneMadeLater) {
    auto popupObject = SceneObject::Create("Popup");
    auto popup = popupObject->AddComponent<Canvas>();
    popup->sortingOrder = 5;
    Canvas::ForceUpdateCanvases();
    auto top = Panel("OnTop", *popupObject->GetComponent<RectTransform>(), {0, 0}, {300, 300});
    auto below = Panel("Below", Root(), {0, 0}, {300, 300});  // later in creation, lower order
    EXPECT_EQ(uitest::TopmostAt({640, 360}).get(), &top->gameObject());
    popup->sortingOrder = -1;
    EXPECT_EQ(uitest::TopmostAt({640, 360}).get(), &below->gameObject());
}

// The view covers x 540 to 740, and the second panel is centred at 940, fully beyond it, so a hit
// there must find nothing while the mask is on. The view has no graphic of its own and cannot be
// the hit itself.
TEST_F(PointerTest, MaskClipsHitsOnItsChildren) {
    auto view = Rect("View", Root(), {0, 0}, {200, 200});
    view->gameObject().AddComponent<RectMask2D>();
    auto inside = Panel("Inside", *view, {0, 0}, {100, 100});
    auto outside = Panel("Outside", *view, {300, 0}, {100, 100});
    EXPECT_EQ(uitest::TopmostAt({640, 360}).get(), &inside->gameObject());
    EXPECT_FALSE(uitest::TopmostAt({940, 360}));
    view->gameObject().GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(uitest::TopmostAt({940, 360}).get(), &outside->gameObject());
}

TEST_F(PointerTest, SmallMoveStillClicksAndABigOneDrags) {
    auto area = Panel("Area", Root(), {0, 0}, {600, 400});
    auto rec = area->gameObject().AddComponent<PointerRecorder>();
    // Six pixels in all stay under the drag threshold, so this remains a click and no drag begins.
    uitest::Drag({640, 360}, {646, 360}, 3);
    EXPECT_EQ(rec->click, 1);
    EXPECT_EQ(rec->begin, 0);
    // A hundred pixels in five steps is 20 a step, and the first step already starts the drag.
    // That step is reported as well, hence five drag events and a delta sum of the full 100.
    uitest::Drag({640, 360}, {740, 360}, 5);
    EXPECT_EQ(rec->begin, 1);
    EXPECT_EQ(rec->end, 1);
    EXPECT_EQ(rec->drag, 5);
    EXPECT_EQ(rec->dragDelta, Vector2(100, 0));
    // An object that handles both its drag and its click still gets the click when released
    // over itself; such handlers look at `dragging`.
    EXPECT_EQ(rec->click, 2);
}

// Both components on the view handle drags, and each must get the whole sequence; neither may use
// the event up. With inertia off the content stays where the pointer left it, so its position can
// be checked exactly. It can scroll 1000 - 400 = 600, so the expected 180 is not cut short by the
// end of the content.
TEST_F(PointerTest, DragReachesTheScrollViewAndASecondHandlerOnItsObject) {
    auto view = Panel("ScrollView", Root(), {0, 0}, {400, 400});
    auto content = Rect("Content", *view, {0, 0}, {400, 1000}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->inertia = false;
    auto pager = view->gameObject().AddComponent<PointerRecorder>();
    uitest::Drag({640, 300}, {640, 500}, 10);  // upwards: the content follows
    EXPECT_EQ(pager->begin, 1);
    EXPECT_EQ(pager->drag, 10);
    EXPECT_EQ(pager->end, 1);
    // The drag begins after the first 20-pixel step; the rest moves the content.
    EXPECT_NEAR(content->anchoredPosition().y, 180, 1e-3);
}

// The button handles no drag, so the drag goes to the scroll view above it and the button loses
// its press. That differs from an object that handles both its click and its drag, which still
// gets the click.
TEST_F(PointerTest, DraggingFromAButtonInAScrollViewScrollsAndDoesNotClick) {
    auto view = Panel("ScrollView", Root(), {0, 0}, {400, 400});
    auto content = Rect("Content", *view, {0, 0}, {400, 1000}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->inertia = false;
    int clicks = 0;
    auto b = MakeButton("Item", *content, {0, -100}, clicks);
    const Vector2 at = uitest::ScreenPointOf(b->gameObject());
    uitest::Drag(at, at + Vector2(0, 150), 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->isPointerDown());
    // Steps are 150 / 5 = 30 pixels and the first one goes to starting the drag, which leaves
    // about 120 for the content.
    EXPECT_GT(content->anchoredPosition().y, 100);
    // The button has moved with the content, so its screen point is worked out anew instead of
    // using `at`. The tap shows that the earlier drag left the button usable.
    uitest::Tap(uitest::ScreenPointOf(b->gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TogglesFlipAndAGroupKeepsOneOn) {
    auto group = Rect("Group", Root(), {0, 0}, {10, 10})->gameObject().AddComponent<ToggleGroup>();
    std::vector<Ref<Toggle>> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto r = Panel(std::string("T").append(std::to_string(i)).c_str(), Root(),
                       {-300.0f + 300.0f * static_cast<float>(i), 0}, {100, 100});
        auto check = Panel("Check", *r, {0, 0}, {20, 20});
        check->gameObject().GetComponent<Image>()->raycastTarget = false;
        auto t = r->gameObject().AddComponent<Toggle>();
        t->graphic = check->gameObject().GetComponent<Image>();
        // The starting state is set silently and before the toggle has a group or a listener, so
        // `changes` counts just what the taps cause.
        t->SetIsOnWithoutNotify(i == 0);
        t->group = group;
        group->RegisterToggle(*t);
        // `i` is copied for each listener, while `changes` is shared by reference and already has
        // its three slots.
        t->onValueChanged.AddListener([&changes, i](bool) { ++changes[static_cast<size_t>(i)]; });
        toggles.push_back(t);
    }
    StepFrames(1);
    uitest::Tap({940, 360});  // the third
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // Switching the third on makes the group switch the first off, and each tells its listener
    // once. The second was off already, so it hears nothing.
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
    EXPECT_FLOAT_EQ(toggles[0]->graphic->fadeAlpha, 0);
    EXPECT_FLOAT_EQ(toggles[2]->graphic->fadeAlpha, 1);
    uitest::Tap({940, 360});  // the only one on cannot switch off
    EXPECT_TRUE(toggles[2]->isOn());
    // With this set the group may end up with none on, so the same tap that was refused above now
    // switches the toggle off.
    group->allowSwitchOff = true;
    uitest::Tap({940, 360});
    EXPECT_FALSE(toggles[2]->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(PointerTest, FailingHandlerIsLoggedAndOthersStillRun) {
    int clicks = 0;
    auto b = MakeButton("Play", Root(), {0, 0}, clicks);
    // Added after the counting listener, which has therefore already run when this one throws.
    b->onClick.AddListener([] { throw std::runtime_error("listener broke"); });
    auto rec = b->gameObject().AddComponent<PointerRecorder>();
    uitest::Tap({640, 360});
    EXPECT_EQ(clicks, 1);
    // The recorder was added to the object after the button, so its click shows that the exception
    // did not stop the event from reaching the other handlers there.
    EXPECT_EQ(rec->click, 1);
    EXPECT_TRUE(log.Contains("listener broke"));
}

}  // namespace
