// The drop-down list: value and event rules, element reuse, layout per direction, fold tweens,
// lifting to the top of the canvas, enumerations and the array forms.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"
#include "ui/DropDownItem.h"

using namespace engine;

namespace {

// Declared out of value order on purpose: the list comes back in declaration order.
enum class Weather { Foggy = 2, Sunny = 0, Stormy = 3, Rainy = 1 };

}  // namespace

// Each string is both the item text shown in the list and the text parsed back to a value, and the
// order written here is the order of the list. Reordering the entries breaks the enumeration test.
ENGINE_ENUM(Weather, {"Foggy", Weather::Foggy}, {"Sunny", Weather::Sunny}, {"Stormy", Weather::Stormy},
            {"Rainy", Weather::Rainy})

namespace {

// MakeDropDown builds and wires a list but does not call Init, so a test can still change
// direction, alignment or menu root before the first layout. The listener it adds feeds events and
// lastSender, which all lists of one test share.
class DropDownItemTest : public uitest_support::UIFixture {
protected:
    // A drop-down of a 100 x 30 selection box with 80 x 20 template elements, wired as a scene
    // would wire it: a mask and the item root below the list, the item root as the menu root,
    // each element's toggle event calling OnElementToggle with that element.
    Ref<DropDownItem> MakeDropDown(const char* name = "Weather", bool withGroup = false) {
        // Stands between Root() and the drop-down, so that a lifted list has a parent of its own
        // to come back to.
        auto holder = Rect("Holder", Root(), {0, 0}, {400, 400});
        auto rect = Rect(name, *holder, {0, 0}, {100, 30});
        auto dd = rect->gameObject().AddComponent<DropDownItem>();
        dd->selectValue = Element("Selection", *rect, {100, 30});
        auto mask = Rect("Mask", *rect, {0, 0}, {10, 10});
        // Starts with no height; Init gives it the span of its elements, 90 for three of them in a
        // vertical list.
        auto root = Rect("ItemRoot", *rect, {0, 0}, {100, 0});
        // Only the fade tests ask for a group; the others run the fold without one.
        if (withGroup) root->gameObject().AddComponent<CanvasGroup>();
        auto prefab = Element("Template", *root, {80, 20});
        // The argument here is the template itself. The clicking test relies on each clone passing
        // itself instead, because a toggle that names the template empties the value.
        prefab->toggleEvent.persistent.push_back({Ref<Object>(dd.get()), "OnElementToggle", Ref<Object>(prefab.get())});
        auto arrow = Rect("Arrow", *rect, {40, 0}, {10, 10});
        // 90 degrees is the folded angle; opening turns the arrow to 0.
        arrow->transform().SetLocalEulerAngles({0, 0, 90});
        dd->itemPrefab = prefab;
        dd->itemButtonRoot = root;
        dd->menuBgMask = mask;
        dd->_menuRoot = Ref<Transform>(&root->transform());
        dd->foldArrowFlag = arrow;
        dd->alignElementWithContent = false;  // keep the template's own width for the layout cases
        // Counting starts afresh with each list made, as some tests make several.
        events = 0;
        dd->ValueChangeEvent.AddListener([this](Ref<DropDownItem> d) {
            ++events;
            lastSender = d;
        });
        return dd;
    }
    // Builds the parts an element needs: a text on its own object and a check image on a child.
    // The selection box and the template are made the same way.
    Ref<DropDownItemElement> Element(const char* name, RectTransform& parent, Vector2 size) {
        auto r = Rect(name, parent, {0, 0}, size);
        auto e = r->gameObject().AddComponent<DropDownItemElement>();
        e->elementText = r->gameObject().AddComponent<Text>();
        auto check = Rect("Check", *r, {0, 0}, {10, 10});
        e->checkImage = check->gameObject().AddComponent<Image>();
        return e;
    }
    static std::vector<std::string> Items(std::initializer_list<const char*> names) {
        return std::vector<std::string>(names.begin(), names.end());
    }
    // Counts matching lines at Error level only. Tests compare the count with 1, so a message
    // logged twice fails as surely as one that never came.
    int ErrorsWith(const std::string& text) const {
        int n = 0;
        for (auto& l : log.lines())
            if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) ++n;
        return n;
    }

    int events = 0;
    Ref<DropDownItem> lastSender;
};

// Init with a value that is in the list raises nothing, even though the value changes. A value
// that is not in the list is logged as an error and replaced by the empty string, which counts as
// a change.
TEST_F(DropDownItemTest, InitSelectsAnItemSilentlyAndANonItemBecomesEmptyWithOneEvent) {
    auto dd = MakeDropDown();
    dd->Init(Items({"Sunny", "Rainy", "Foggy"}), "Rainy");
    EXPECT_EQ(dd->Value(), "Rainy");
    EXPECT_EQ(events, 0);
    EXPECT_EQ(dd->selectValue->text(), "Rainy");
    EXPECT_EQ(dd->selectValue->gameObject().name, "Rainy") << "the selection box is renamed with its text";
    ASSERT_EQ(dd->itemButtons.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(dd->itemButtons[i]->gameObject().name, dd->itemList[i]);
        EXPECT_EQ(dd->itemButtons[i]->isOn(), i == 1);
        EXPECT_EQ(dd->itemButtons[i]->checkImage->enabled(), i == 1);
    }
    EXPECT_FALSE(dd->itemPrefab->gameObject().activeSelf());
    EXPECT_TRUE(dd->foldFlag);

    // The value goes from "Rainy" to "", hence one event. The logged text starts with the name
    // MakeDropDown gave the list.
    dd->Init(Items({"Sunny", "Rainy", "Foggy"}), "Hail");
    EXPECT_EQ(dd->Value(), "");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(lastSender, dd);
    EXPECT_EQ(ErrorsWith("Weather didn't have a selection of Value(Hail)"), 1);
}

TEST_F(DropDownItemTest, InitWithAListKeepsAnItemValueElseTakesTheFirstSilently) {
    auto dd = MakeDropDown();
    // Written straight to the field, past SetValue, to stand for a value left over from elsewhere.
    // It is not in the list, so the first item replaces it, and without the error that an explicit
    // unknown value causes.
    dd->_value = "Stormy";
    dd->Init(Items({"Sunny", "Rainy"}));
    EXPECT_EQ(dd->Value(), "Sunny");
    dd->SetValue("Rainy");
    // SetValue has just raised an event, so the count is cleared to measure the next Init alone.
    events = 0;
    dd->Init(Items({"Foggy", "Rainy"}));
    // "Rainy" is second in the new list; falling back to the first item would give "Foggy".
    EXPECT_EQ(dd->Value(), "Rainy");
    EXPECT_EQ(events, 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

// An event follows a change of the stored value, not each write. An unknown item is first turned
// into "", and that result is what gets compared with the current value.
TEST_F(DropDownItemTest, WritingTheValueRaisesOnlyOnRealChanges) {
    auto dd = MakeDropDown();
    dd->Init(Items({"Sunny", "Rainy", "Foggy"}), "Sunny");
    dd->SetValue("Sunny");
    EXPECT_EQ(events, 0) << "the current value again";
    dd->SetValue("Foggy");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(dd->selectValue->text(), "Foggy");
    EXPECT_TRUE(dd->itemButtons[2]->isOn());
    EXPECT_FALSE(dd->itemButtons[0]->isOn());

    dd->SetValue("Hail");  // no item: becomes "" and that is a change
    EXPECT_EQ(dd->Value(), "");
    EXPECT_EQ(events, 2);
    dd->SetValue("Snow");  // no item while already "": logged, nothing raised
    EXPECT_EQ(events, 2);
    EXPECT_EQ(ErrorsWith("didn't have a selection of Value(Snow)"), 1);
    for (auto& e : dd->itemButtons) EXPECT_FALSE(e->isOn());
}

TEST_F(DropDownItemTest, ReInitialisingReusesElementsClonesTheMissingAndDestroysTheSurplus) {
    auto dd = MakeDropDown();
    dd->Init(Items({"a", "b", "c", "d"}), "a");
    // References taken before the second Init show which objects survive it: the first is kept,
    // the fourth is surplus.
    auto first = dd->itemButtons[0], fourth = dd->itemButtons[3];
    dd->Init(Items({"x", "y"}), "y");
    ASSERT_EQ(dd->itemButtons.size(), 2u);
    EXPECT_EQ(dd->itemButtons[0], first) << "kept by index";
    // The list drops the element at once, but the object only goes at the next frame; until then
    // the reference is still valid and reports IsDestroying.
    EXPECT_TRUE(fourth->IsDestroying());
    EXPECT_EQ(dd->itemButtons[0]->text(), "x");
    StepFrames(1);
    EXPECT_FALSE(fourth);

    // Growing from two to five keeps the first two elements and clones three more.
    dd->Init(Items({"p", "q", "r", "s", "t"}), "t");
    ASSERT_EQ(dd->itemButtons.size(), 5u);
    EXPECT_EQ(dd->itemButtons[0], first);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(dd->itemButtons[i]->text(), dd->itemList[i]);
        EXPECT_EQ(&dd->itemButtons[i]->transform().parent()->gameObject(), &dd->itemButtonRoot->gameObject());
        // The template was switched off by the earlier Init, so its clones have to be switched on.
        EXPECT_TRUE(dd->itemButtons[i]->gameObject().activeSelf());
    }
    EXPECT_EQ(dd->Value(), "t");
}

// The first element lies one box size away and each further one an element size beyond it. Down
// gives -30, -50, -70 and Right gives 100, 180, 260. The root spans the box and its elements, 30 +
// 3 x 20 = 90 or 100 + 3 x 80 = 340, and folding takes the scale to 0 along that axis only.
TEST_F(DropDownItemTest, LayoutPlacesElementsNextToTheBoxOnTheUnfoldSide) {
    struct Case {
        DropDownDirction direction;
        float elementW, elementH;
        std::vector<Vector3> positions;
        float rootSpan;
        Vector2 anchor;
        Vector3 foldScale;
    };
    const Case cases[] = {
        {DropDownDirction::Down, 80, 20, {{0, -30, 0}, {0, -50, 0}, {0, -70, 0}}, 90, {0.5f, 1}, {1, 0, 1}},
        {DropDownDirction::Up, 80, 20, {{0, 30, 0}, {0, 50, 0}, {0, 70, 0}}, 90, {0.5f, 0}, {1, 0, 1}},
        {DropDownDirction::Right, 80, 20, {{100, 0, 0}, {180, 0, 0}, {260, 0, 0}}, 340, {0, 0.5f}, {0, 1, 1}},
        {DropDownDirction::Left, 80, 20, {{-100, 0, 0}, {-180, 0, 0}, {-260, 0, 0}}, 340, {1, 0.5f}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.direction));
        auto dd = MakeDropDown();
        // Set before Init, which does the layout; a list already laid out is turned with
        // UpdateSizeInfo.
        dd->direction = c.direction;
        dd->Init(Items({"a", "b", "c"}), "a");
        for (size_t i = 0; i < 3; ++i) {
            auto rect = dd->itemButtons[i]->elementRect();
            EXPECT_EQ(rect->anchoredPosition3D(), c.positions[i]) << i;
            EXPECT_EQ(rect->anchorMin(), c.anchor);
            EXPECT_EQ(rect->pivot(), c.anchor);
        }
        // Qualified because plain Rect here is the helper function that creates rects, not the
        // type.
        const engine::Rect root = dd->itemButtonRoot->rect();
        const bool vertical = c.direction == DropDownDirction::Up || c.direction == DropDownDirction::Down;
        EXPECT_FLOAT_EQ(vertical ? root.height : root.width, c.rootSpan);
        EXPECT_EQ(dd->itemButtonRoot->anchorMax(), c.anchor);
        EXPECT_EQ(dd->foldScale, c.foldScale);
        EXPECT_EQ(dd->itemButtonRoot->transform().localScale(), c.foldScale) << "initialised folded";
    }
}

TEST_F(DropDownItemTest, SwitchingFromDownToLeftChangesTheFoldScaleAndAnchors) {
    auto dd = MakeDropDown();
    dd->Init(Items({"a", "b"}), "a");
    EXPECT_EQ(dd->foldScale, Vector3(1, 0, 1));
    // Lays out the existing elements again without another Init. The second one lands at -(100 +
    // 80) = -180.
    dd->UpdateSizeInfo(DropDownDirction::Left);
    EXPECT_EQ(dd->direction, DropDownDirction::Left);
    EXPECT_EQ(dd->foldScale, Vector3(0, 1, 1));
    EXPECT_EQ(dd->itemButtonRoot->pivot(), Vector2(1, 0.5f));
    EXPECT_EQ(dd->itemButtons[1]->elementRect()->anchoredPosition3D(), Vector3(-180, 0, 0));
}

TEST_F(DropDownItemTest, AlignedElementsTakeTheBoxWidthForVerticalLists) {
    auto dd = MakeDropDown();
    // Turns on what MakeDropDown switches off: the elements now take the box's 100 instead of the
    // template's 80, and the template itself is resized with them.
    dd->alignElementWithContent = true;
    dd->Init(Items({"a", "b"}), "a");
    EXPECT_FLOAT_EQ(dd->itemButtons[0]->size().x, 100);
    EXPECT_FLOAT_EQ(dd->itemPrefab->size().x, 100);
    EXPECT_FLOAT_EQ(dd->preAlignSizeValue, 100);
    EXPECT_FLOAT_EQ(dd->itemButtons[0]->size().y, 20) << "only the width follows";
}

TEST_F(DropDownItemTest, OpeningTweensScaleAndArrowOverHalfASecondAndAHalfWayReversalTakesHalf) {
    auto dd = MakeDropDown("Weather", true);
    dd->Init(Items({"a", "b", "c"}), "a");
    auto& root = dd->itemButtonRoot->transform();
    auto group = dd->itemButtonRoot->GetComponent<CanvasGroup>();
    auto& arrow = dd->foldArrowFlag->transform();
    StepFrames(10, 0.05f);  // Init snaps the scale; the group fades out over 0.5 s
    EXPECT_EQ(root.localScale(), Vector3(1, 0, 1));
    EXPECT_NEAR(group->alpha, 0, 1e-4);
    EXPECT_NEAR(arrow.localEulerAngles().z, 90, 1e-3);

    dd->ToggleFold(false);
    EXPECT_FALSE(dd->foldFlag);
    StepFrames(10, 0.05f);  // 0.5 s
    EXPECT_NEAR(root.localScale().y, 1, 1e-4);
    EXPECT_NEAR(group->alpha, 1, 1e-4);
    // Compared through DeltaAngle because an angle near 0 may read as almost 360.
    EXPECT_NEAR(Mathf::DeltaAngle(arrow.localEulerAngles().z, 0), 0, 1e-3);

    dd->ToggleFold(true);
    // Only the middle region is checked, so the test does not depend on the easing curve.
    StepFrames(5, 0.05f);  // half-way back
    const float half = root.localScale().y;
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    dd->ToggleFold(false);  // reverse: 0.5 x the distance left
    // Steps just the time the remaining distance should take: from 0.5 it is 0.25 s, or 5 frames.
    // A reversal that took the full 0.5 s would not have arrived by then.
    StepFrames(static_cast<int>(std::ceil((1 - half) * 0.5f / 0.05f)), 0.05f);
    EXPECT_NEAR(root.localScale().y, 1, 1e-3);
}

TEST_F(DropDownItemTest, FoldTweensRunOnGameTimeAndStandStillWhilePaused) {
    auto dd = MakeDropDown("Weather", true);
    dd->Init(Items({"a", "b", "c"}), "a");
    auto& root = dd->itemButtonRoot->transform();
    auto group = dd->itemButtonRoot->GetComponent<CanvasGroup>();
    auto& arrow = dd->foldArrowFlag->transform();
    // Lets the fade that Init started finish, so that the checks during the pause begin from a
    // settled alpha of 0.
    StepFrames(10, 0.05f);
    ASSERT_NEAR(group->alpha, 0, 1e-4);

    Time::SetTimeScale(0);
    dd->ToggleFold(false);
    StepFrames(20, 0.05f);  // a second of real time
    // The tweens have been started but must not move. They go on from here once time runs again,
    // with no second ToggleFold.
    EXPECT_EQ(root.localScale(), Vector3(1, 0, 1));
    EXPECT_NEAR(group->alpha, 0, 1e-4);
    EXPECT_NEAR(arrow.localEulerAngles().z, 90, 1e-3);

    Time::SetTimeScale(0.5f);
    StepFrames(10, 0.05f);  // 0.25 s of game time: on the way
    // All three are brought to a share from 0 to 1. The arrow runs backwards from 90 to 0, so 45
    // degrees counts as 1 - 45 / 90 = 0.5.
    for (float done : {root.localScale().y, group->alpha, 1 - arrow.localEulerAngles().z / 90}) {
        EXPECT_GT(done, 0.1f);
        EXPECT_LT(done, 0.9f);
    }
    StepFrames(10, 0.05f);  // 0.5 s of game time
    EXPECT_NEAR(root.localScale().y, 1, 1e-4);
    EXPECT_NEAR(group->alpha, 1, 1e-4);
    EXPECT_NEAR(Mathf::DeltaAngle(arrow.localEulerAngles().z, 0), 0, 1e-3);
}

TEST_F(DropDownItemTest, OpeningLiftsMaskAndMenuToTheTopOfTheCanvasAndFoldingPutsThemBack) {
    auto dd = MakeDropDown();
    // Created after the holder, so it comes later in the order and would be drawn over an open
    // menu that stayed in place.
    auto other = Rect("DrawnLater", Root(), {0, 0}, {10, 10});
    dd->Init(Items({"a", "b"}), "a");
    // The references stay good through the test because lifting moves the same objects to another
    // parent instead of making new ones.
    auto& menu = dd->itemButtonRoot->transform();
    auto& mask = dd->menuBgMask->transform();
    EXPECT_FALSE(mask.gameObject().activeSelf());

    dd->ToggleFold(false);
    auto& top = canvas->transform();
    ASSERT_EQ(menu.parent(), &top);
    ASSERT_EQ(mask.parent(), &top);
    // The menu has to be last among the canvas's children and the mask just before it, so the mask
    // covers everything except the menu.
    EXPECT_EQ(menu.GetSiblingIndex(), top.childCount() - 1);
    EXPECT_EQ(mask.GetSiblingIndex(), top.childCount() - 2) << "the mask lies right beneath the menu";
    EXPECT_TRUE(mask.gameObject().activeSelf());
    EXPECT_EQ(dd->menuBgMask->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(dd->menuBgMask->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(dd->menuBgMask->rect().width, 1280) << "covers the whole canvas";

    dd->ToggleFold(true);
    EXPECT_EQ(menu.parent(), &dd->transform());
    EXPECT_EQ(menu.GetSiblingIndex(), dd->oldSiblingIndex) << "the index recorded on the first lift";
    EXPECT_EQ(mask.parent(), &dd->transform());
    EXPECT_FALSE(mask.gameObject().activeSelf());
    EXPECT_TRUE(other);
}

TEST_F(DropDownItemTest, WithoutAMenuRootTheListItselfIsLiftedAndComesBackToItsParent) {
    auto dd = MakeDropDown();
    // With no menu root set, menuRoot() falls back to the list's own transform, so the whole list
    // is lifted, selection box included.
    dd->_menuRoot.Reset();
    // Recorded before opening, since the lift changes both the parent and the index.
    Transform* parent = dd->transform().parent();
    const int index = dd->transform().GetSiblingIndex();
    dd->Init(Items({"a"}), "a");
    dd->ToggleFold(false);
    EXPECT_EQ(dd->transform().parent(), &canvas->transform());
    dd->ToggleFold(true);
    EXPECT_EQ(dd->transform().parent(), parent);
    EXPECT_EQ(dd->transform().GetSiblingIndex(), index);
    EXPECT_EQ(&dd->menuRoot(), &dd->transform());
}

TEST_F(DropDownItemTest, ClickingAnElementSelectsItsItemThroughItsOwnToggleEvent) {
    auto dd = MakeDropDown();
    dd->Init(Items({"Sunny", "Rainy", "Foggy"}), "Sunny");
    // Goes through the persistent event that was copied from the template, so it also proves that
    // a clone reports itself and not the template.
    dd->itemButtons[2]->Toggle();  // as its button's click would
    EXPECT_EQ(dd->Value(), "Foggy");
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(dd->itemButtons[2]->isOn());
    EXPECT_FALSE(dd->itemButtons[0]->isOn());

    // An element outside the list has no item, so the value is emptied. It was "Foggy", which
    // makes this a second event, and the error names an empty value.
    dd->OnElementToggle(dd->itemPrefab);  // not one of the list's elements
    EXPECT_EQ(dd->Value(), "");
    EXPECT_EQ(events, 2);
    EXPECT_EQ(ErrorsWith("didn't have a selection of Value()"), 1);
}

TEST_F(DropDownItemTest, EnumerationNamesInDeclarationOrderAndGuardedParsing) {
    EXPECT_EQ(DropDownItem::GetEnumStringList<Weather>(), Items({"Foggy", "Sunny", "Stormy", "Rainy"}));
    auto dd = MakeDropDown();
    // Initialising from an enumerator fills the list with all the names and selects the one given.
    dd->Init(Weather::Foggy);
    EXPECT_EQ(dd->Value(), "Foggy");
    EXPECT_EQ(dd->GetEnumValue<Weather>(), Weather::Foggy);

    dd->SetValue("");
    // Not the enumerator with value 0, so a failed parse that wrote a zero would be noticed.
    Weather target = Weather::Rainy;
    EXPECT_FALSE(dd->TryGetEnumValue(target));
    EXPECT_EQ(target, Weather::Rainy);
    // Matched literally, including the two spaces after "to". It is checked before GetEnumValue,
    // so the one line comes from TryGetEnumValue.
    EXPECT_EQ(ErrorsWith("Parse Value() to  EnumType(Weather) Exception :"), 1);
    // The same failure without the guard: GetEnumValue throws where TryGetEnumValue logs and
    // returns false.
    EXPECT_THROW(dd->GetEnumValue<Weather>(), std::invalid_argument);
    dd->SetValue("Stormy");
    EXPECT_TRUE(dd->TryGetEnumValue(target));
    EXPECT_EQ(target, Weather::Stormy);
}

TEST_F(DropDownItemTest, ArrayFormsSkipAMissingListWithOneLineEach) {
    auto a = MakeDropDown("A"), c = MakeDropDown("C");
    auto gone = MakeDropDown("B");
    std::vector<Ref<DropDownItem>> items{a, gone, c};
    Destroy(&gone->gameObject());
    // After this frame the middle reference is empty but keeps its place, so the errors name index
    // 1 and the list after it must still be handled.
    StepFrames(1);
    DropDownItem::Init(items, Weather::Rainy);
    EXPECT_EQ(a->Value(), "Rainy");
    EXPECT_EQ(c->Value(), "Rainy");
    EXPECT_EQ(a->itemButtons.size(), 4u);
    EXPECT_EQ(ErrorsWith("Init items Null Element Item At Index 1 -> "), 1);

    int heard = 0;
    DropDownItem::AddListener([&](Ref<DropDownItem>) { ++heard; }, items);
    EXPECT_EQ(ErrorsWith("AddListener items Null Element Item At Index 1 -> "), 1);
    a->SetValue("Sunny");
    c->SetValue("Foggy");
    // One change on each surviving list, both from "Rainy", so the listener reached the two of
    // them.
    EXPECT_EQ(heard, 2);

    // This form takes its own list of values, so the items follow the order given here and leave
    // out the other names.
    DropDownItem::Init(items, std::vector<Weather>{Weather::Stormy, Weather::Sunny}, Weather::Sunny);
    EXPECT_EQ(a->itemList, Items({"Stormy", "Sunny"}));
    EXPECT_EQ(c->Value(), "Sunny");
}

TEST_F(DropDownItemTest, AutoInitRunsAfterItsDelayOnUnscaledTime) {
    auto dd = MakeDropDown();
    dd->itemList = Items({"one", "two"});
    dd->AutoInit = true;
    dd->autoInitDelayTime = 0.5f;
    // Scaled time stands still from here on, so only unscaled time can bring the delay to its end.
    Time::SetTimeScale(0);
    StepFrames(5, 0.05f);
    EXPECT_TRUE(dd->itemButtons.empty());
    // The first five frames make 0.25 s, short of the delay, and these bring the total to 0.6 s.
    // The two frames to spare keep rounding from deciding the result.
    StepFrames(7, 0.05f);
    EXPECT_EQ(dd->itemButtons.size(), 2u);
    EXPECT_EQ(dd->Value(), "one");
}

}  // namespace
