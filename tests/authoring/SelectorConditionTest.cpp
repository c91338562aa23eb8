// The selector's conditions, one table each, and the material replacement. Each case fills the
// selector's results directly and checks which names a cull leaves, in order.
#include <gtest/gtest.h>

#include <memory>

#include "authoring/MaterialReplace.h"
#include "authoring/SelectorCondition.h"
#include "engine/media/Textures.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/authoring/EditTree.h"
#include "tests/support/EngineFixture.h"

namespace {
using engine::MaterialPtr;
using engine::Ref;
using engine::SceneObject;
using Names = std::vector<std::string>;

// The material is not registered under its name, so the tests compare materials by pointer and a
// name is only a label.
MaterialPtr NewMaterial(const std::string& name, const std::string& shader = "Standard") {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->shader = shader;
    return m;
}

class SelectorConditionTest : public testing_support::EngineFixture {
public:
    SelectorConditionTest() : EngineFixture(Options()) {}
    static testing_support::FixtureOptions Options() {
        testing_support::FixtureOptions o;
        o.loadBuildList = false;
        o.openPrefs = false;
        return o;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        tool = &tree.Add("Tool");
        selector = &tree.AddTo<GameObjectSelector>(*tool);
    }

    // A condition of type C on the tool, reset as the tool adds it.
    template <class C>
    C& Condition() {
        // Each call adds one more component to the same tool, so a test may hold several
        // conditions. The reset sets the link to the selector, and for some types the kind to
        // gather, but leaves the results alone; tests therefore fill them before calling this.
        C& c = tree.AddTo<C>(*tool);
        engine::NotifyReset(c);
        return c;
    }
    SceneObject& Item(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = tree.Add(name, parent);
        // Each item enters the results as its Transform, in the order of the calls, and Left()
        // gives the names in that order.
        selector->results.emplace_back(&o.transform());
        return o;
    }
    // The results as the component of type T on each object.
    template <class T>
    void ResultsAs() {
        // Every result must refer to a live object here. An object without a T ends as an empty
        // entry, so items meant to lack the component have to be added after this call.
        for (auto& r : selector->results) r = Ref<engine::Component>(r->gameObject().GetComponent<T>().get());
    }
    Names Left() const {
        Names out;
        for (auto& r : selector->results) out.push_back(r ? r->gameObject().name : "<none>");
        return out;
    }
    // A cull shortens the results in place, so the table tests save a full copy first and put it
    // back before each case.
    void Restore(const std::vector<Ref<engine::Component>>& saved) { selector->results = saved; }

    authoring_test::EditTree tree;
    SceneObject* tool = nullptr;
    GameObjectSelector* selector = nullptr;
};

TEST_F(SelectorConditionTest, ResetsFindTheSelectorAndSetTheKindToGather) {
    struct Case {
        // Each entry returns its condition as the base type, so one loop can check all of them.
        std::function<SelectorCondition&(SelectorConditionTest&)> add;
        const char* typeName;
    };
    const Case cases[] = {
        {[](SelectorConditionTest& t) -> SelectorCondition& { return t.Condition<SelectorImageCondition>(); }, "Image"},
        {[](SelectorConditionTest& t) -> SelectorCondition& { return t.Condition<SelectorMeshFilterCondition>(); }, "MeshFilter"},
        {[](SelectorConditionTest& t) -> SelectorCondition& { return t.Condition<SelectorRendererCondition>(); }, "MeshRenderer"},
        {[](SelectorConditionTest& t) -> SelectorCondition& { return t.Condition<SelectorComponentCondition>(); }, "Transform"},
        {[](SelectorConditionTest& t) -> SelectorCondition& { return t.Condition<SelectorTextCondition>(); }, "Text"},
        // The base reset only: the kind stays as the last one set it.
        {[](SelectorConditionTest& t) -> SelectorCondition& { return t.Condition<SelectorNameCondition>(); }, "Text"},
    };
    // The conditions pile up on one tool and share its selector. The order of the table therefore
    // matters, since each reset finds the kind left by the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        SelectorCondition& cond = c.add(*this);
        EXPECT_EQ(cond.targetSelector.get(), selector);
        EXPECT_EQ(selector->targetTypeName, c.typeName);
        EXPECT_TRUE(engine::Registry::Find(selector->targetTypeName)) << "a registered type";
    }
}

TEST_F(SelectorConditionTest, WithoutASelectorAResetLogsAndCullingDoesNothing) {
    SceneObject& bare = tree.Add("Bare");
    // The component is added without the helper, since this object has no selector and the reset
    // must not run before its log line is expected.
    auto& cond = tree.AddTo<SelectorImageCondition>(bare);
    ExpectLogLine("SelectorImageCondition on Bare has no GameObjectSelector beside it");
    engine::NotifyReset(cond);
    EXPECT_FALSE(cond.targetSelector);
    // A plain cull without a selector returns quietly; only the command that has to search reports
    // that it cannot.
    cond.CullResult();
    ExpectLogLine("has no selector to search with");
    cond.CullResultWithResearch();
}

TEST_F(SelectorConditionTest, CullWithResearchSearchesAgainFirst) {
    engine::NotifyReset(*selector);
    tree.Add("Door_01", tool);
    tree.Add("Window", tool);
    auto& names = Condition<SelectorNameCondition>();
    names.selfExceptWords = {"door"};
    // With the results emptied, whatever is left after the cull must come from the new search.
    selector->results.clear();
    names.CullResultWithResearch();
    // The search takes in the tool itself, not only its children, and lists the parent first.
    EXPECT_EQ(Left(), (Names{"Tool", "Window"}));
}

TEST_F(SelectorConditionTest, NameWordsIgnoreCase) {
    // Garage and Street are not in the results themselves; they are only there as parents whose
    // names the parent words are matched against.
    SceneObject& garage = tree.Add("Garage");
    SceneObject& street = tree.Add("Street");
    for (const char* n : {"Door_01", "BackDoor", "CarPark", "bus_stop", "Lamp"}) Item(n, &garage);
    Item("BusShelter", &street);
    Item("Top");
    auto& names = Condition<SelectorNameCondition>();
    // This is a copy, not a reference, so the culls below cannot shorten it.
    const auto all = selector->results;
    struct Case {
        const char* what;
        Names parents, except, expect;
        Names left;
    };
    // The last case shows the steps together. "GAR" keeps Garage's children and the parentless Top
    // and drops BusShelter, "door" drops Door_01 and BackDoor, and "p" is found in all four names
    // that remain.
    const Case cases[] = {
        {"except door", {}, {"door"}, {}, {"CarPark", "bus_stop", "Lamp", "BusShelter", "Top"}},
        {"expect car or bus", {}, {}, {"car", "BUS"}, {"CarPark", "bus_stop", "BusShelter"}},
        {"an empty except word removes nothing", {}, {""}, {}, {"Door_01", "BackDoor", "CarPark", "bus_stop", "Lamp", "BusShelter", "Top"}},
        {"an empty expect word keeps all", {}, {}, {"", "zzz"}, {"Door_01", "BackDoor", "CarPark", "bus_stop", "Lamp", "BusShelter", "Top"}},
        {"parent words; no parent stays", {"street"}, {}, {}, {"BusShelter", "Top"}},
        {"parent and self", {"GAR"}, {"door"}, {"p"}, {"CarPark", "bus_stop", "Lamp", "Top"}},
    };
    // All three lists are set in each case, because the condition is shared and a list left from
    // the case before would go on filtering.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restore(all);
        names.parentKeyWords = c.parents;
        names.selfExceptWords = c.except;
        names.selfExpectWords = c.expect;
        names.CullResult();
        EXPECT_EQ(Left(), c.left);
    }
}

TEST_F(SelectorConditionTest, DestroyedResultsGoBeforeAnyStep) {
    Item("Keep");
    SceneObject& gone = Item("Gone");
    Item("Also");
    engine::DestroyImmediate(Ref<engine::Object>(&gone));
    // An entry that was never set joins the one whose object was destroyed. Both must be gone
    // before a step asks a result for its object.
    selector->results.insert(selector->results.begin(), Ref<engine::Component>());
    // Both ways into a cull are tried, CullResult and the transform command, as each has to clear
    // the dead entries for itself.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "editor flag" : "transform command");
        auto saved = selector->results;
        if (pass == 0) {
            Condition<SelectorEditorFlagCondition>().CullResult();
        } else {
            auto& t = Condition<SelectorTransformCondition>();
            // Flag 0 keeps values equal to the target. Both living objects stand at x = 0, so only
            // the dead entries can leave.
            t.flag = 0;
            t.CullTranform(SelectorTransformCondition::Value::PositionX);
        }
        EXPECT_EQ(selector->results.size(), 2u);
        EXPECT_EQ(Left(), (Names{"Keep", "Also"}));
        selector->results = saved;
    }
}

TEST_F(SelectorConditionTest, TagsAndLayers) {
    struct Obj {
        const char* name;
        const char* tag;
        int layer;
    };
    // Tag "CarBox" contains "Car", so it shows that tags match by part. Layer 31 uses the top bit
    // of the mask.
    for (Obj o : {Obj{"a", "Car", 0}, Obj{"b", "CarBox", 3}, Obj{"c", "Rubbish", 31}, Obj{"d", "Untagged", 8}}) {
        SceneObject& x = Item(o.name);
        x.tag = o.tag;
        x.layer = o.layer;
    }
    auto& cond = Condition<SelectorTagAndLayerCondition>();
    const auto all = selector->results;
    struct Case {
        const char* what;
        Names exceptTags, expectTags;
        // Bit n of a mask stands for layer n, and a mask of 0 switches its test off. Layers 0 and
        // 8 give 1 + 256 = 257. For layer 31 the shift is done unsigned and then cast, as the bit
        // is the sign bit of an int32_t.
        int32_t exceptLayers, expectLayers;
        Names left;
    };
    const Case cases[] = {
        {"except Car (substring)", {"Car"}, {}, 0, 0, {"c", "d"}},
        {"tags are case-sensitive", {"car"}, {}, 0, 0, {"a", "b", "c", "d"}},
        {"expect Box or Rub", {}, {"Box", "Rub"}, 0, 0, {"b", "c"}},
        {"except layers 3 and 31", {}, {}, static_cast<int32_t>((1u << 3) | (1u << 31)), 0, {"a", "d"}},
        {"expect layer 31", {}, {}, 0, static_cast<int32_t>(1u << 31), {"c"}},
        {"expect layers 0 and 8", {}, {}, 0, (1 << 0) | (1 << 8), {"a", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restore(all);
        cond.exceptTags = c.exceptTags;
        cond.expectTags = c.expectTags;
        cond.exceptLayers = c.exceptLayers;
        cond.expectLayers = c.expectLayers;
        cond.CullResult();
        EXPECT_EQ(Left(), c.left);
    }
}

TEST_F(SelectorConditionTest, AttachedComponents) {
    tree.AddTo<engine::BoxCollider>(Item("boxed"));
    Item("plain");
    // SubProbe is found under the name Probe and BoxCollider under Collider, so a base type
    // matches the types derived from it.
    tree.AddTo<authoring_test::SubProbe>(Item("probed"));
    auto& cond = Condition<SelectorComponentCondition>();
    const auto all = selector->results;
    struct Case {
        const char* type;
        bool expect;
        Names left;
    };
    // No object can have a type that does not exist. Requiring it therefore empties the results,
    // and requiring its absence keeps them all.
    for (Case c : {Case{"Collider", true, {"boxed"}}, Case{"Collider", false, {"plain", "probed"}},
                   Case{"Probe", true, {"probed"}}, Case{"NoSuchType", true, {}}, Case{"NoSuchType", false, {"boxed", "plain", "probed"}}}) {
        SCOPED_TRACE(::testing::Message() << c.type << " expect " << c.expect);
        Restore(all);
        cond.targetComponentName = c.type;
        cond.expectComponent = c.expect;
        cond.CullResult();
        EXPECT_EQ(Left(), c.left);
    }
}

TEST_F(SelectorConditionTest, TransformValuesAgainstTheTarget) {
    SceneObject& parent = tree.Add("Parent");
    // The parent is turned by 30 and raised by 100 so that local and world values differ. In world
    // terms "down" stands at y = 98, which would fail the "local y below" case.
    parent.transform().SetEulerAngles({0, 30, 0});
    parent.transform().SetLocalPosition({0, 100, 0});
    struct Obj {
        const char* name;
        engine::Vector3 position, euler, scale;
    };
    // With the parent's turn the world yaws are 30, 90, 120 and 330. "level" at 90 is neither over
    // 100 nor under 60, so it is missing from both yaw cases.
    for (Obj o : {Obj{"up", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}}, Obj{"level", {0, 0, 0}, {0, 60, 0}, {2, 1, 1}},
                  Obj{"down", {-1, -2, 0}, {0, 90, 0}, {1, 1, 3}}, Obj{"tilted", {0, 2, 0}, {0, -60, 0}, {1, 1, 1}}}) {
        SceneObject& x = Item(o.name, &parent);
        x.transform().SetLocalPosition(o.position);
        x.transform().SetLocalEulerAngles(o.euler);
        x.transform().SetLocalScale(o.scale);
    }
    auto& cond = Condition<SelectorTransformCondition>();
    const auto all = selector->results;
    using V = SelectorTransformCondition::Value;
    struct Case {
        const char* what;
        V value;
        float target;
        // A flag of 1 keeps values above the target, -1 those below and 0 those equal. Any other
        // flag keeps nothing.
        int flag;
        Names left;
    };
    const Case cases[] = {
        {"local y above the parent's origin", V::PositionY, 0, 1, {"up", "tilted"}},
        {"local y below", V::PositionY, 0, -1, {"down"}},
        {"local y equal to 2", V::PositionY, 2, 0, {"up", "tilted"}},
        {"flag 2 removes all", V::PositionY, 0, 2, {}},
        {"local x", V::PositionX, 0, 0, {"level", "tilted"}},
        {"local z", V::PositionZ, 2, 1, {"up"}},
        // World yaw: the parent's 30 added; -60 + 30 reads back as 330.
        {"world yaw over 100", V::RotationY, 100, 1, {"down", "tilted"}},
        {"world yaw under 60", V::RotationY, 60, -1, {"up"}},
        {"scale x", V::ScaleX, 1, 1, {"level"}},
        {"scale z", V::ScaleZ, 3, 0, {"down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restore(all);
        cond.targetValue = c.target;
        cond.flag = c.flag;
        // The value to compare is passed with the command itself, so no field has to be set for
        // it, only the target and the flag.
        cond.CullTranform(c.value);
        EXPECT_EQ(Left(), c.left);
    }
    EXPECT_TRUE(SelectorTransformCondition::CompareFloat(1, 1, 0));
    // Above and below are strict, so a value equal to its target passes with flag 0 only. The
    // first argument is the value and the second the target: 2 is not below 1.
    EXPECT_FALSE(SelectorTransformCondition::CompareFloat(1, 1, 1));
    EXPECT_FALSE(SelectorTransformCondition::CompareFloat(2, 1, -1));
    EXPECT_FALSE(SelectorTransformCondition::CompareFloat(1, 1, 5));
}

TEST_F(SelectorConditionTest, RendererMaterialsTexturesAndShaders) {
    auto m1 = NewMaterial("m1"), m2 = NewMaterial("m2", "Unlit"), m3 = NewMaterial("m3");
    auto brick = std::make_shared<engine::Texture2D>(2, 2), stone = std::make_shared<engine::Texture2D>(2, 2);
    m1->mainTexture = brick;
    // The same stone texture sits under "_Detail" in m2 and under "_MainTex" in m3, so which
    // objects match depends on the property name set in the condition.
    m2->SetTexture("_Detail", stone);
    m3->SetTexture("_MainTex", stone);
    struct Obj {
        const char* name;
        std::vector<MaterialPtr> slots;
    };
    // "own" is given no materials but behaves as a renderer with one empty slot: it counts as
    // single, and an empty entry in the except list removes it.
    for (const Obj& o : {Obj{"two-a", {m1, m2}}, Obj{"two-b", {m2, m3}}, Obj{"one", {m1}}, Obj{"own", {}}}) {
        SceneObject& x = Item(o.name);
        tree.AddTo<engine::MeshRenderer>(x).SetSharedMaterials(o.slots);
    }
    // The renderer condition works on MeshRenderer results, so the Transforms that Item() stored
    // are swapped for the renderers first.
    ResultsAs<engine::MeshRenderer>();
    auto& cond = Condition<SelectorRendererCondition>();
    EXPECT_EQ(cond.texturePropertyName, "_MainTex");
    const auto all = selector->results;
    struct Case {
        const char* what;
        std::function<void(SelectorRendererCondition&)> set;
        Names left;
    };
    // One matching slot decides for the whole object: an except entry removes it and an expect
    // entry keeps it. "two-a" holds m1 and m2, so it goes with "except m1" and stays with "expect
    // m3 or m2". With both count flags set neither filters.
    const Case cases[] = {
        {"single material over 2, 2, 1 slots", [](auto& c) { c.requireSingleMatetrial = true; }, {"one", "own"}},
        {"multi material", [](auto& c) { c.requireMultiMatetrial = true; }, {"two-a", "two-b"}},
        {"both flags: nothing", [](auto& c) { c.requireSingleMatetrial = c.requireMultiMatetrial = true; },
         {"two-a", "two-b", "one", "own"}},
        {"except m1", [&](auto& c) { c.exceptMaterials = {m1}; }, {"two-b", "own"}},
        {"except m1 then m3", [&](auto& c) { c.exceptMaterials = {m1, m3}; }, {"own"}},
        {"except an empty entry matches the empty slot", [](auto& c) { c.exceptMaterials = {nullptr}; },
         {"two-a", "two-b", "one"}},
        {"expect m3 or m2", [&](auto& c) { c.expectMaterials = {m3, m2}; }, {"two-a", "two-b"}},
        {"except the brick main texture", [&](auto& c) { c.exceptTextures = {brick}; }, {"two-b", "own"}},
        {"expect stone as main texture", [&](auto& c) { c.expectTextures = {stone}; }, {"two-b"}},
        {"expect stone as detail", [&](auto& c) {
             // m2 carries stone as its detail texture and is in a slot of both "two" objects, so
             // both stay; under the main texture only m3 in "two-b" matches.
             c.texturePropertyName = "_Detail";
             c.expectTextures = {stone};
         }, {"two-a", "two-b"}},
        {"except the Unlit shader", [](auto& c) { c.exceptShaders = {"Unlit"}; }, {"one", "own"}},
        {"expect Standard", [](auto& c) { c.expectShaders = {"Standard"}; }, {"two-a", "two-b", "one"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restore(all);
        // Each case sets only the fields it needs, so all the others must return to neutral first:
        // flags off, lists empty and the main texture as the property.
        cond.requireSingleMatetrial = cond.requireMultiMatetrial = false;
        cond.exceptMaterials = cond.expectMaterials = {};
        cond.exceptTextures = cond.expectTextures = {};
        cond.exceptShaders = cond.expectShaders = {};
        cond.texturePropertyName = engine::Material::kMainTextureProperty;
        c.set(cond);
        cond.CullResult();
        EXPECT_EQ(Left(), c.left);
    }
}

TEST_F(SelectorConditionTest, MeshesBySubMeshCountIdentityAndName) {
    auto road = std::make_shared<engine::Mesh>();
    road->name = "RoadStraight";
    // Two sub-meshes make this the multi case. The corner mesh keeps the default count and passes
    // as single.
    road->subMeshCount = 2;
    auto corner = std::make_shared<engine::Mesh>();
    corner->name = "road_corner";
    struct Obj {
        const char* name;
        engine::MeshPtr mesh;
    };
    // Meshes are compared by identity, so the case that expects the box relies on Builtin giving
    // the same mesh there as here. The object without a mesh shows how each test treats a missing
    // one.
    for (const Obj& o : {Obj{"straight", road}, Obj{"corner", corner}, Obj{"cube", engine::Meshes::Builtin(engine::MeshKind::Box)},
                         Obj{"empty", nullptr}}) {
        SceneObject& x = Item(o.name);
        tree.AddTo<engine::MeshFilter>(x).sharedMesh = o.mesh;
    }
    ResultsAs<engine::MeshFilter>();
    auto& cond = Condition<SelectorMeshFilterCondition>();
    const auto all = selector->results;
    struct Case {
        const char* what;
        std::function<void(SelectorMeshFilterCondition&)> set;
        Names left;
    };
    // An object without a mesh is not multi and has no name to match. It passes the single test
    // and the except words, but falls to any expect list it does not match. The words are matched
    // by case: "Road" finds RoadStraight and "road" finds road_corner.
    const Case cases[] = {
        {"single sub-mesh", [](auto& c) { c.requireSingleSubMesh = true; }, {"corner", "cube", "empty"}},
        {"multi sub-mesh", [](auto& c) { c.requireMultiSubMesh = true; }, {"straight"}},
        {"except the road mesh", [&](auto& c) { c.exceptMeshs = {road}; }, {"corner", "cube", "empty"}},
        {"except none matches the empty one", [](auto& c) { c.exceptMeshs = {nullptr}; }, {"straight", "corner", "cube"}},
        {"expect corner or the box", [&](auto& c) { c.expectMeshs = {corner, engine::Meshes::Builtin(engine::MeshKind::Box)}; },
         {"corner", "cube"}},
        {"except the word Road (case-sensitive)", [](auto& c) { c.selfExceptWords = {"Road"}; }, {"corner", "cube", "empty"}},
        {"expect road or Cube", [](auto& c) { c.selfExpectWords = {"road", "Cube"}; }, {"corner", "cube"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restore(all);
        // As the condition is shared by all cases, its fields are cleared before the case sets its
        // own.
        cond.requireSingleSubMesh = cond.requireMultiSubMesh = false;
        cond.exceptMeshs = cond.expectMeshs = {};
        cond.selfExceptWords = cond.selfExpectWords = {};
        c.set(cond);
        cond.CullResult();
        EXPECT_EQ(Left(), c.left);
    }
}

TEST_F(SelectorConditionTest, ImagesBySprite) {
    engine::Sprite star = engine::Sprites::Find("Star"), dot = engine::Sprites::Find("Dot");
    struct Obj {
        const char* name;
        engine::Sprite sprite;
    };
    // A default sprite stands for no sprite, and the lists can name it just like a real one.
    for (const Obj& o : {Obj{"a", star}, Obj{"b", dot}, Obj{"c", {}}}) {
        SceneObject& x = Item(o.name);
        tree.AddTo<engine::Image>(x).sprite = o.sprite;
    }
    ResultsAs<engine::Image>();
    auto& cond = Condition<SelectorImageCondition>();
    const auto all = selector->results;
    struct Case {
        const char* what;
        std::vector<engine::Sprite> except, expect;
        Names left;
    };
    // The last case gives the same sprite to both lists: the except list removes "a", and the
    // expect list removes "b" and "c", which lack it, so nothing is left.
    const Case cases[] = {
        {"except star", {star}, {}, {"b", "c"}},
        {"except none", {engine::Sprite{}}, {}, {"a", "b"}},
        {"expect dot or none", {}, {dot, engine::Sprite{}}, {"b", "c"}},
        {"except star, expect star", {star}, {star}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restore(all);
        // Both lists are replaced in every case, so nothing carries over from the one before.
        cond.exceptSprites = c.except;
        cond.expectSprites = c.expect;
        cond.CullResult();
        EXPECT_EQ(Left(), c.left);
    }
}

TEST_F(SelectorConditionTest, TextsByFontAndStyle) {
    using engine::FontStyle;
    struct Obj {
        const char* name;
        const char* font;
        FontStyle style;
    };
    for (Obj o : {Obj{"title", "Heavy", FontStyle::Bold}, Obj{"body", "Arial", FontStyle::Normal},
                  Obj{"note", "Arial", FontStyle::Italic}}) {
        SceneObject& x = Item(o.name);
        auto& t = tree.AddTo<engine::Text>(x);
        t.font = o.font;
        t.fontStyle = o.style;
    }
    // This has to run before the next item is added. That object has no Text, so its entry would
    // turn into an empty one and be removed as dead.
    ResultsAs<engine::Text>();
    // This result stays a Transform. The text condition passes over results that are not texts, so
    // it survives the expect lists as well as the except lists.
    Item("not-a-text");
    auto& cond = Condition<SelectorTextCondition>();
    const auto all = selector->results;
    struct Case {
        const char* what;
        Names exceptFonts, expectFonts;
        std::vector<FontStyle> exceptStyles, expectStyles;
        Names left;
    };
    // Fonts match by name and styles by value, and one match in a list is enough: "Arial" takes
    // out both "body" and "note", while normal or italic keeps the same two.
    const Case cases[] = {
        {"except Arial", {"Arial"}, {}, {}, {}, {"title", "not-a-text"}},
        {"expect Heavy", {}, {"Heavy"}, {}, {}, {"title", "not-a-text"}},
        {"except bold", {}, {}, {FontStyle::Bold}, {}, {"body", "note", "not-a-text"}},
        {"expect normal or italic; not a text stays", {}, {}, {}, {FontStyle::Normal, FontStyle::Italic},
         {"body", "note", "not-a-text"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restore(all);
        cond.exceptFonts = c.exceptFonts;
        cond.expectFonts = c.expectFonts;
        cond.exceptFontsStyle = c.exceptStyles;
        cond.expectFontsStyle = c.expectStyles;
        cond.CullResult();
        EXPECT_EQ(Left(), c.left);
    }
}

TEST_F(SelectorConditionTest, CullDuplicateItemsKeepsTheLastOfEach) {
    SceneObject &a = tree.Add("a"), &b = tree.Add("b"), &c = tree.Add("c"), &gone = tree.Add("gone");
    std::vector<Ref<SceneObject>> list{Ref<SceneObject>(&a), Ref<SceneObject>(&b), Ref<SceneObject>(&gone),
                                       Ref<SceneObject>(&a), Ref<SceneObject>(&c), Ref<SceneObject>()};
    // Destroying the object after the list is built leaves an entry that refers to nothing, beside
    // the one that was empty from the start.
    engine::DestroyImmediate(Ref<engine::Object>(&gone));
    // Both dead entries go, and the first "a" gives way to the later one. So a, b, gone, a, c,
    // empty becomes b, a, c, in the order of the last occurrences.
    SelectorCondition::CullDuplicateItems(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].get(), &b);
    EXPECT_EQ(list[1].get(), &a);
    EXPECT_EQ(list[2].get(), &c);
}

TEST_F(SelectorConditionTest, ReplaceChainsPairsAndLeavesAnUnpairedOldMaterial) {
    auto m1 = NewMaterial("m1"), m2 = NewMaterial("m2"), m3 = NewMaterial("m3"), m4 = NewMaterial("m4");
    SceneObject& x = Item("x");
    SceneObject& y = Item("y");
    tree.AddTo<engine::MeshRenderer>(x).SetSharedMaterials({m1, m4, m2});
    tree.AddTo<engine::MeshRenderer>(y).SetSharedMaterials({m4});
    ResultsAs<engine::MeshRenderer>();
    auto& cond = Condition<SelectorRendererCondition>();
    // The condition must be there before this component is reset, because the reset looks for it
    // on the same object. The link goes to the renderer condition, not to the GameObjectSelector.
    auto& replace = tree.AddTo<MaterialReplace>(*tool);
    engine::NotifyReset(replace);
    EXPECT_EQ(replace.selector.get(), &cond);

    // The pairs go by index, m1 to m2 and then m2 to m3, and m4 has no partner. The first slot of
    // x runs through both pairs and ends as m3, the same as its third.
    replace.oldMaterials = {m1, m2, m4};
    replace.newMaterials = {m2, m3};
    // Three old materials against two new ones leave one over; it is reported, and its slots in x
    // and y keep m4.
    ExpectLogLine("1 old material(s) without a new one are left as they are");
    replace.Replace();
    EXPECT_EQ(x.GetComponent<engine::MeshRenderer>()->sharedMaterials(), (std::vector<MaterialPtr>{m3, m4, m3}));
    EXPECT_EQ(y.GetComponent<engine::MeshRenderer>()->sharedMaterials(), (std::vector<MaterialPtr>{m4}));

    std::vector<MaterialPtr> slots{m1, m2, m1};
    // Called on a plain list, it changes every slot that holds the old material, not only the
    // first, and leaves the others in place.
    MaterialReplace::ReplaceMaterial(slots, m1, m4);
    EXPECT_EQ(slots, (std::vector<MaterialPtr>{m4, m2, m4}));
}

}  // namespace
