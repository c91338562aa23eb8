// The shared authoring helpers: list clean-up and sorting by name, lookups by type name through
// a subtree, the layer-mask test and object paths.
#include <gtest/gtest.h>

#include <climits>

#include "authoring/CalvorineMethod.h"
#include "tests/authoring/EditTree.h"
#include "tests/support/EngineFixture.h"

namespace {
using authoring_test::Probe;
using authoring_test::SubProbe;
using engine::Ref;
using engine::SceneObject;

// Leaves out the build list and the preferences, which these helpers don't need; objects live in
// the tree's own editing scene.
class CalvorineMethodTest : public testing_support::EngineFixture {
protected:
    CalvorineMethodTest() : EngineFixture(Options()) {}
    static testing_support::FixtureOptions Options() {
        testing_support::FixtureOptions o;
        o.loadBuildList = false;
        o.openPrefs = false;
        return o;
    }
    authoring_test::EditTree tree;

    static std::vector<std::string> Names(const std::vector<Ref<SceneObject>>& list) {
        std::vector<std::string> out;
        for (auto& r : list) out.push_back(r ? r->name : "<none>");
        return out;
    }
};

TEST_F(CalvorineMethodTest, ClearNullItemKeepsTheLiveEntriesInOrder) {
    std::vector<Ref<SceneObject>> list;
    for (const char* n : {"first", "second", "third", "fourth"}) list.emplace_back(&tree.Add(n));
    // The list is now first, empty, second, third, fourth, so indexes 2 and 3 below are "second"
    // and "third". It then holds one reference that was never set and two whose objects are gone.
    list.insert(list.begin() + 1, Ref<SceneObject>());
    engine::DestroyImmediate(engine::Ref<engine::Object>(list[2].get()));
    engine::DestroyImmediate(engine::Ref<engine::Object>(list[3].get()));
    // The three dead entries stand side by side, so a clean-up that skipped the entry after each
    // removal would leave one behind.
    CalvorineMethod::ClearNullItem(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"first", "fourth"}));
}

TEST_F(CalvorineMethodTest, SortByNameBothWaysByTheFixedRule) {
    struct Case {
        std::vector<std::string> names;
        bool decrease;
        std::vector<std::string> sorted;
    };
    // Digits are compared as characters, not as numbers, which puts "lamp10" before "Lamp2": '1'
    // comes before '2', and the capital L plays no part.
    const Case cases[] = {
        {{"Bus", "Ambulance", "Car"}, false, {"Ambulance", "Bus", "Car"}},
        {{"Bus", "Ambulance", "Car"}, true, {"Car", "Bus", "Ambulance"}},
        // Case is looked at only between names that are otherwise equal: upper before lower.
        {{"car", "Bus", "Car", "ambulance"}, false, {"ambulance", "Bus", "Car", "car"}},
        {{"lamp10", "Lamp2", "lamp1"}, false, {"lamp1", "lamp10", "Lamp2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.names));
        std::vector<Ref<SceneObject>> list;
        for (auto& n : c.names) list.emplace_back(&tree.Add(n));
        CalvorineMethod::SortByName(list, c.decrease);
        EXPECT_EQ(Names(list), c.sorted);
    }
    EXPECT_LT(CalvorineMethod::CompareNames("Car", "car"), 0);
    // By plain character codes 'C' would come before 'b'; ignoring case puts "bus" first.
    EXPECT_LT(CalvorineMethod::CompareNames("bus", "Car"), 0);
    EXPECT_EQ(CalvorineMethod::CompareNames("Car", "Car"), 0);
    // When one name begins with the other, the shorter comes first.
    EXPECT_LT(CalvorineMethod::CompareNames("Car", "Cars"), 0);
}

TEST_F(CalvorineMethodTest, ComponentsByTypeNameDepthFirstOnePerObject) {
    // Root(Probe 1, Probe 2) > A(SubProbe 3) > A1(Probe 4); Root > B (inactive, Probe 5) > B1(Probe 6); Root > C
    SceneObject& root = tree.Add("Root");
    SceneObject& a = tree.Add("A", &root);
    SceneObject& a1 = tree.Add("A1", &a);
    SceneObject& b = tree.Add("B", &root);
    SceneObject& b1 = tree.Add("B1", &b);
    tree.Add("C", &root);
    tree.AddTo<Probe>(root).id = 1;
    // A second Probe on the same object: its id 2 must never show up in the lists below, which
    // take one component per object.
    tree.AddTo<Probe>(root).id = 2;
    // A SubProbe is also found when "Probe" is asked for, while asking for "SubProbe" leaves the
    // plain ones out.
    tree.AddTo<SubProbe>(a).id = 3;
    tree.AddTo<Probe>(a1).id = 4;
    tree.AddTo<Probe>(b).id = 5;
    tree.AddTo<Probe>(b1).id = 6;
    // Switching off B takes B1 out of the active search as well, though B1 itself is still on.
    b.SetActive(false);

    auto ids = [](const std::vector<Ref<engine::Component>>& list) {
        std::vector<int> out;
        // Casting to a reference throws on a component that is not a Probe, so a wrong match can't
        // pass unnoticed.
        for (auto& c : list) out.push_back(dynamic_cast<Probe&>(*c).id);
        return out;
    };
    EXPECT_EQ(ids(CalvorineMethod::GetComponentsInChildren(&root, "Probe", false)), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(ids(CalvorineMethod::GetComponentsInChildren(&root, "Probe", true)), (std::vector<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(ids(CalvorineMethod::GetComponentsInChildren(&root, "SubProbe", true)), (std::vector<int>{3}));
    EXPECT_TRUE(CalvorineMethod::GetComponentsInChildren(&root, "NoSuchType", true).empty());
    EXPECT_FALSE(CalvorineMethod::GetComponentInChildren(&root, "NoSuchType", true));
    // One line from the list lookup and one from the single lookup.
    EXPECT_EQ(log.Count("no component type is named \"NoSuchType\""), 2);
    // An inactive root gives nothing when inactive objects are left out, even though it is the
    // starting point.
    EXPECT_TRUE(CalvorineMethod::GetComponentsInChildren(&b, "Probe", false).empty());
    EXPECT_EQ(ids(CalvorineMethod::GetComponentsInChildren(&b, "Probe", true)), (std::vector<int>{5, 6}));

    // 0 stands for nothing found, which works because the ids start at 1.
    auto first = [](Ref<engine::Component> c) { return c ? dynamic_cast<Probe&>(*c).id : 0; };
    EXPECT_EQ(first(CalvorineMethod::GetComponentInChildren(&root, "Probe", false)), 1);
    EXPECT_EQ(first(CalvorineMethod::GetComponentInChildren(&root, "SubProbe", false)), 3);
    EXPECT_EQ(first(CalvorineMethod::GetComponentInChildren(&b1, "Probe", false)), 0);
    EXPECT_EQ(first(CalvorineMethod::GetComponentInChildren(&b1, "Probe", true)), 6);
    // A whole subtree before the next child: A's grandchild comes before B.
    engine::DestroyImmediate(engine::Ref<engine::Object>(root.GetComponents<Probe>()[0].get()));
    // Index 0 again: the first Probe is already gone, so the second has moved to the front.
    engine::DestroyImmediate(engine::Ref<engine::Object>(root.GetComponents<Probe>()[0].get()));
    engine::DestroyImmediate(engine::Ref<engine::Object>(a.GetComponent<Probe>().get()));
    // Probes 4, 5 and 6 are left. A search level by level would meet B's 5 first, as B is a direct
    // child of the root.
    EXPECT_EQ(first(CalvorineMethod::GetComponentInChildren(&root, "Probe", true)), 4);
}

TEST_F(CalvorineMethodTest, AnEmptyTypeNameLogsUnlessTheRootIsInactiveForTheSingleLookup) {
    SceneObject& root = tree.Add("Root");
    tree.AddTo<Probe>(root);
    EXPECT_TRUE(CalvorineMethod::GetComponentsInChildren(&root, "", true).empty());
    // The counts are running totals over the whole test, so an unchanged number means that the
    // call logged nothing.
    EXPECT_EQ(log.Count("is NUll"), 1);
    EXPECT_FALSE(CalvorineMethod::GetComponentInChildren(&root, "", false));
    EXPECT_EQ(log.Count("is NUll"), 2);
    root.SetActive(false);
    // The single lookup gives up on an inactive root before it looks at the type name, so the
    // total stays at 2. The list lookup below still complains.
    EXPECT_FALSE(CalvorineMethod::GetComponentInChildren(&root, "", false));
    EXPECT_EQ(log.Count("is NUll"), 2);
    EXPECT_TRUE(CalvorineMethod::GetComponentsInChildren(&root, "", false).empty());
    EXPECT_EQ(log.Count("is NUll"), 3);
    EXPECT_TRUE(log.Contains("is NUll"));
}

TEST_F(CalvorineMethodTest, LayerMasksIncludingLayer31) {
    struct Case {
        int layer;
        int32_t mask;
        bool in;
    };
    // Layer 31 is the sign bit of the mask. INT32_MIN has just that bit, -1 has every bit and
    // INT32_MAX has all but that one, so a test such as "greater than 0" would go wrong here.
    const Case cases[] = {
        {3, 1 << 3, true},      {3, 0, false},        {3, 1 << 4, false}, {0, 1, true},
        {31, INT32_MIN, true},  {31, -1, true},       {31, INT32_MAX, false}, {30, INT32_MIN, false},
    };
    SceneObject& o = tree.Add("Thing");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "layer " << c.layer << " mask " << c.mask);
        o.layer = c.layer;
        EXPECT_EQ(CalvorineMethod::IsInLayerMask(o, c.mask), c.in);
    }
}

TEST_F(CalvorineMethodTest, PathsWithAndWithoutTheRoot) {
    SceneObject& r = tree.Add("R");
    SceneObject& a = tree.Add("A", &r);
    SceneObject& b = tree.Add("B", &a);
    struct Case {
        SceneObject* o;
        bool containRoot;
        const char* path;
    };
    // Without the root, "R/A/B" becomes "A/B". The root asked for by itself still gives "R", not
    // an empty path.
    for (Case c : {Case{&b, true, "R/A/B"}, Case{&b, false, "A/B"}, Case{&a, true, "R/A"}, Case{&a, false, "A"},
                   Case{&r, true, "R"}, Case{&r, false, "R"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CalvorineMethod::GetPath(&c.o->transform(), c.containRoot), c.path);
    }
}

}  // namespace
