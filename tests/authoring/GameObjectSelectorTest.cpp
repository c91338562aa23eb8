// The object selector: the search under its roots, its static helpers and the asset filters.
#include <gtest/gtest.h>

#include "authoring/GameObjectSelector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Sprite.h"
#include "tests/authoring/EditTree.h"
#include "tests/support/EngineFixture.h"

namespace {
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using Kind = GameObjectSelector::AssetType;

// Runs without the build list and preferences; each test gets an empty editing scene.
class GameObjectSelectorTest : public testing_support::EngineFixture {
protected:
    GameObjectSelectorTest() : EngineFixture(Options()) {}
    static testing_support::FixtureOptions Options() {
        testing_support::FixtureOptions o;
        o.loadBuildList = false;
        o.openPrefs = false;
        return o;
    }
    authoring_test::EditTree tree;

    static std::vector<std::string> ResultNames(const GameObjectSelector& s) {
        std::vector<std::string> out;
        // The results are components, so the name is taken from the object that each one sits on.
        for (auto& r : s.results) out.push_back(r ? r->gameObject().name : "<none>");
        return out;
    }
};

TEST_F(GameObjectSelectorTest, SearchListsTransformsUnderTheRootsInOrder) {
    SceneObject& root = tree.Add("Root");
    auto& selector = tree.AddTo<GameObjectSelector>(root);
    // An editing scene makes no lifecycle calls, so the reset is sent by hand. It enters the
    // selector's own transform as the first root.
    engine::NotifyReset(selector);
    ASSERT_EQ(selector.roots.size(), 1u);
    EXPECT_EQ(selector.roots[0].get(), &root.transform());
    tree.Add("First", &root);
    SceneObject& second = tree.Add("Second", &root);
    EXPECT_EQ(selector.targetTypeName, "Transform");

    selector.SearchType();
    // The root itself is part of the result, ahead of its children.
    EXPECT_EQ(ResultNames(selector), (std::vector<std::string>{"Root", "First", "Second"}));
    second.SetActive(false);
    selector.includeInactive = false;
    selector.SearchType();
    EXPECT_EQ(ResultNames(selector), (std::vector<std::string>{"Root", "First"}));

    // A second reset appends the root again: what lies under two roots is listed twice; a
    // missing root is logged with its index and passed over.
    engine::NotifyReset(selector);
    selector.roots.insert(selector.roots.begin() + 1, Ref<Transform>());
    // The roots are now Root, an empty entry and Root again, so the message names index 1.
    // "Second" is still inactive, so each pass gives just Root and First.
    ExpectLogLine("Null Root Item Elemnt At Index1");
    selector.SearchType();
    EXPECT_EQ(ResultNames(selector), (std::vector<std::string>{"Root", "First", "Root", "First"}));
}

TEST_F(GameObjectSelectorTest, AnEmptyTypeNameFindsNothing) {
    SceneObject& root = tree.Add("Root");
    auto& selector = tree.AddTo<GameObjectSelector>(root);
    engine::NotifyReset(selector);
    selector.targetTypeName = "";
    // An old result is put in first, so the empty list at the end shows that the search clears it
    // even when the type name is empty.
    selector.results.emplace_back(&root.transform());
    ExpectLogLine("is NUll");
    selector.SearchType();
    EXPECT_TRUE(selector.results.empty());
}

TEST_F(GameObjectSelectorTest, RenameWithChildCountReplacesOnlyACountSuffix) {
    struct Case {
        const char* before;
        const char* after;
    };
    SceneObject& lamp = tree.Add("Lamp");
    // Five children, hence the 5 at the end of each expected name.
    for (int i = 0; i < 5; ++i) tree.Add("Bulb", &lamp);
    // Only a whole number after the last colon is replaced; a sign and spaces around it are
    // accepted. "A:1:x" ends in text, "D:" has no digits and the number after "E:" is too large
    // for an int, so those keep their text and get ":5" appended.
    for (Case c : {Case{"Lamp:3", "Lamp:5"}, Case{"Lamp", "Lamp:5"}, Case{"A:1:x", "A:1:x:5"}, Case{"B: -7 ", "B:5"},
                   Case{"C:+2", "C:5"}, Case{"D:", "D::5"}, Case{"E:99999999999", "E:99999999999:5"}}) {
        SCOPED_TRACE(c.before);
        lamp.name = c.before;
        GameObjectSelector::RenameWithChildCount(lamp);
        EXPECT_EQ(lamp.name, c.after);
    }
    struct Index {
        const char* text;
        int at;
    };
    // The result is the position of the last colon, or -1 when no valid count follows it: "a:b:12"
    // gives 3. The largest int, 2147483647, still counts, and one more does not.
    for (Index c : {Index{"Lamp:3", 4}, Index{"a:b:12", 3}, Index{"x:2147483647", 1}, Index{"x:2147483648", -1},
                    Index{"x:-2147483648", 1}, Index{"x:1 2", -1}, Index{"x:+", -1}, Index{"none", -1}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameObjectSelector::indexOfCountId(c.text), c.at);
    }
}

TEST_F(GameObjectSelectorTest, HierarchyHelpers) {
    SceneObject& r = tree.Add("R");
    SceneObject& a = tree.Add("A", &r);
    SceneObject& b = tree.Add("B", &a);
    SceneObject& c = tree.Add("C", &r);
    SceneObject& lone = tree.Add("Lone");

    // The second argument limits the climb: from B it ends at A. C never meets B on its way up and
    // ends at R, while a root without a parent that is not the limit gives null. With a null limit
    // C itself comes back.
    EXPECT_EQ(GameObjectSelector::GetRootParent(&b.transform(), &a.transform()), &a.transform());
    EXPECT_EQ(GameObjectSelector::GetRootParent(&c.transform(), &b.transform()), &r.transform());
    EXPECT_EQ(GameObjectSelector::GetRootParent(&b.transform(), &b.transform()), &b.transform());
    EXPECT_EQ(GameObjectSelector::GetRootParent(&lone.transform(), &b.transform()), nullptr);
    EXPECT_EQ(GameObjectSelector::GetRootParent(&c.transform(), nullptr), &c.transform());

    std::vector<Ref<Transform>> list{Ref<Transform>(&a.transform())};
    EXPECT_TRUE(GameObjectSelector::IsParentContain(list, &b.transform()));
    // A transform counts as contained when it is in the list itself, not just when an ancestor is.
    EXPECT_TRUE(GameObjectSelector::IsParentContain(list, &a.transform()));
    EXPECT_FALSE(GameObjectSelector::IsParentContain(list, &c.transform()));

    // R has two children, A and C. An index past the end or below zero gives the last one, 0 gives
    // the first, and an object without children gives null.
    EXPECT_EQ(GameObjectSelector::FirstOrLastChildren(r.transform(), 3), &c.transform());
    EXPECT_EQ(GameObjectSelector::FirstOrLastChildren(r.transform(), -1), &c.transform());
    EXPECT_EQ(GameObjectSelector::FirstOrLastChildren(r.transform(), 0), &a.transform());
    EXPECT_EQ(GameObjectSelector::FirstOrLastChildren(lone.transform(), 1), nullptr);

    r.transform().SetPosition({10, 0, 0});
    // B sits at 10 + 1 = 11 in the world. Lone is at the origin, so keeping the local position
    // instead of the world position would leave B at 1.
    b.transform().SetLocalPosition({1, 0, 0});
    GameObjectSelector::SetParent(b, &lone.transform());
    EXPECT_EQ(b.transform().parent(), &lone.transform());
    EXPECT_EQ(b.transform().position(), engine::Vector3(11, 0, 0));

    // Works per component, so the result can be a point that is neither input: x and z come from
    // the first vector and y from the second.
    EXPECT_EQ(GameObjectSelector::CheckMinPosiiton({1, 5, -2}, {3, 4, -1}), engine::Vector3(1, 4, -2));
    EXPECT_EQ(GameObjectSelector::CheckMaxPosiiton({1, 5, -2}, {3, 4, -1}), engine::Vector3(3, 5, -1));
}

// A type that the filter helpers have no special case for.
struct Unlisted {};

// These helpers are static and need neither scene nor engine, so this is a plain test without the
// fixture.
TEST(GameObjectSelectorFilters, AssetSearchTextsAndSubAssetKinds) {
    EXPECT_EQ(GameObjectSelector::GetFilterStr(Kind::All), "t:object");
    EXPECT_EQ(GameObjectSelector::GetFilterStr(Kind::Texture), "t:Texture");
    EXPECT_EQ(GameObjectSelector::GetFilterStr(Kind::PhysicsMaterial), "t:PhysicsMaterial");
    struct Case {
        const char* fullName;
        const char* filter;
    };
    // The part up to the first dot is dropped, so "game.play.Car" keeps "play.Car". Component and
    // SceneObject map to their own words, Script and Template. These texts end in a space, unlike
    // those made from the enum.
    for (Case c : {Case{"engine.Material", "t:Material "}, Case{"engine.Component", "t:Script "},
                   Case{"engine.SceneObject", "t:Template "}, Case{"Sprite", "t:Sprite "},
                   Case{"game.play.Car", "t:play.Car "}, Case{"Unlisted", "t:Unlisted "}}) {
        SCOPED_TRACE(c.fullName);
        EXPECT_EQ(GameObjectSelector::GetFilterStr(std::string_view(c.fullName)), c.filter);
    }
    EXPECT_EQ(GameObjectSelector::GetFilterStr<engine::Material>(), "t:Material ");
    EXPECT_EQ(GameObjectSelector::GetFilterStr<engine::SceneObject>(), "t:Template ");
    // The C++ type is written with dots in place of "::", the form that the name lookup above
    // takes.
    EXPECT_EQ(GameObjectSelector::FullTypeName(typeid(engine::Material)), "engine.Material");

    // Runs through the values 0 to 16, so renumbering the kinds without adapting the helper shows
    // up here.
    for (int v = 0; v <= 16; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(GameObjectSelector::IsSubAssetType(static_cast<Kind>(v)), v == 7 || v == 11 || v == 14);
    }
    EXPECT_TRUE(GameObjectSelector::IsSubAssetType<engine::Mesh>());
    EXPECT_TRUE(GameObjectSelector::IsSubAssetType<engine::Sprite>());
    EXPECT_FALSE(GameObjectSelector::IsSubAssetType<engine::Material>());
    // An unknown type is answered with false, not with an error.
    EXPECT_FALSE(GameObjectSelector::IsSubAssetType<Unlisted>());
}

}  // namespace
