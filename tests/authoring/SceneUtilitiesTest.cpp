// The scene utilities: the template list, putting copies in place of objects, the display-model
// tool, the nearest spline point, static batching on the first frame and the demo lookup.
#include <gtest/gtest.h>

#include "authoring/CreateDisplayCar.h"
#include "authoring/DemoScript.h"
#include "authoring/KestilSplineCustom.h"
#include "authoring/SceneObjectPrefabList.h"
#include "authoring/SceneObjectPrefabReplace.h"
#include "authoring/SceneStatic.h"
#include "engine/physics/BoxCollider.h"
#include "tests/authoring/EditTree.h"
#include "tests/support/EngineFixture.h"

namespace {
using authoring_test::Probe;
using authoring_test::SubProbe;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

class SceneUtilitiesTest : public testing_support::EngineFixture {
protected:
    SceneUtilitiesTest() : EngineFixture(Options()) {}
    static testing_support::FixtureOptions Options() {
        testing_support::FixtureOptions o;
        o.loadBuildList = false;
        o.openPrefs = false;
        return o;
    }
    authoring_test::EditTree tree;

    // The names come in sibling order, so comparing the list also checks where each child stands.
    static std::vector<std::string> ChildNames(const SceneObject& o) {
        std::vector<std::string> out;
        for (auto* c : o.transform().children()) out.push_back(c->gameObject().name);
        return out;
    }
};

TEST_F(SceneUtilitiesTest, TemplateListSortsReportsEqualNamesAndGivesTheLaterOfTwo) {
    SceneObject& tool = tree.Add("Lists");
    auto& list = tree.AddTo<SceneObjectPrefabList>(tool);
    SceneObject& truckA = tree.Add("Truck");
    SceneObject& bus = tree.Add("Bus");
    SceneObject& truckB = tree.Add("Truck");
    SceneObject& gone = tree.Add("Gone");
    list.prefabs = {Ref<SceneObject>(&truckA), Ref<SceneObject>(&bus), Ref<SceneObject>(&gone),
                    Ref<SceneObject>(&truckB)};
    // The object is destroyed after it went into the list, so entry 2 now refers to something that
    // no longer exists. The lookups must get past it, and the sort removes it.
    engine::DestroyImmediate(Ref<engine::Object>(&gone));

    // Of two equal names the later entry wins, here index 3 over index 0.
    EXPECT_EQ(list.GetPrefab("Truck").get(), &truckB);
    EXPECT_EQ(list.GetPrefab("Bus").get(), &bus);
    // The lookup minds the case of the name.
    EXPECT_FALSE(list.GetPrefab("truck"));

    // The indexes are those after cleaning and sorting: Bus is 0 and the two Trucks are 1 and 2.
    // In the list as first filled the Trucks stood at 0 and 3.
    ExpectLogLine("ListsError name Conflict with element index 1 and 2");
    list.SortPrefabList();
    ASSERT_EQ(list.prefabs.size(), 3u);
    EXPECT_EQ(list.prefabs[0].get(), &bus);
    // Equal names keep their former order, so GetPrefab still gives the same Truck after a sort.
    EXPECT_EQ(list.prefabs[1].get(), &truckA);
    EXPECT_EQ(list.prefabs[2].get(), &truckB);
    EXPECT_EQ(log.Count("Error name Conflict"), 1);
}

TEST_F(SceneUtilitiesTest, CopyTransformInfoTakesPlacePoseAndNameAndMayKeepItsScale) {
    SceneObject& street = tree.Add("Street");
    // With a sibling on each side the lamp stands at index 1, so a copy put first or last would be
    // noticed.
    tree.Add("Before", &street);
    SceneObject& lamp = tree.Add("Lamp", &street);
    tree.Add("After", &street);
    lamp.transform().SetLocalPosition({1, 2, 3});
    lamp.transform().SetLocalEulerAngles({0, 90, 0});
    lamp.transform().SetLocalScale({2, 2, 2});

    for (bool ignoreScale : {false, true}) {
        for (bool usePrefabName : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "ignoreLocalScale " << ignoreScale << " usePrefabName " << usePrefabName);
            SceneObject& copy = tree.Add("NewLamp");
            // This scale differs from the lamp's (2, 2, 2), so the result tells whether the copy
            // kept its own.
            copy.transform().SetLocalScale({5, 6, 7});
            SceneObjectPrefabReplace::CopyTransformInfo(lamp.transform(), copy.transform(), usePrefabName, ignoreScale);
            EXPECT_EQ(copy.name, usePrefabName ? "NewLamp" : "Lamp");
            EXPECT_EQ(copy.transform().parent(), &street.transform());
            EXPECT_EQ(copy.transform().GetSiblingIndex(), 1);  // where the lamp was, the lamp moved on
            EXPECT_EQ(lamp.transform().GetSiblingIndex(), 2);
            EXPECT_EQ(copy.transform().localPosition(), Vector3(1, 2, 3));
            EXPECT_NEAR(copy.transform().localEulerAngles().y, 90, 1e-3);
            EXPECT_EQ(copy.transform().localScale(), ignoreScale ? Vector3(5, 6, 7) : Vector3(2, 2, 2));
            // Without this the copy would stay in front of the lamp, and the next round would find
            // the lamp at index 2 and not at 1.
            engine::DestroyImmediate(Ref<engine::Object>(&copy));
        }
    }
}

TEST_F(SceneUtilitiesTest, ReplaceChildrenPutsCopiesOfTheTemplateInPlace) {
    SceneObject& row = tree.Add("Row");
    auto& replace = tree.AddTo<SceneObjectPrefabReplace>(row);
    auto& list = tree.AddTo<SceneObjectPrefabList>(row);
    SceneObject& post = tree.Add("Post");
    // The copies take the names of the objects they replace, so this component with id 9 and the
    // child Cap are what tells a copy from an old object.
    tree.AddTo<Probe>(post).id = 9;
    tree.Add("Cap", &post);
    list.prefabs = {Ref<SceneObject>(&post)};
    replace.prefabList = Ref<SceneObjectPrefabList>(&list);
    for (int i = 0; i < 2; ++i) {
        SceneObject& old = tree.Add("Old" + std::to_string(i), &row);
        old.transform().SetLocalPosition({static_cast<float>(i) * 4, 0, 0});
    }

    ExpectLogLine("No template \"Fence\" to place");
    // An unknown name is refused before anything is removed, so the row keeps its old children.
    EXPECT_FALSE(replace.ReplaceChildren("Fence"));
    EXPECT_EQ(ChildNames(row), (std::vector<std::string>{"Old0", "Old1"}));

    ASSERT_TRUE(replace.ReplaceChildren("Post"));
    ASSERT_EQ(ChildNames(row), (std::vector<std::string>{"Old0", "Old1"}));
    for (int i = 0; i < 2; ++i) {
        SceneObject& placed = row.transform().GetChild(i)->gameObject();
        ASSERT_TRUE(placed.GetComponent<Probe>());
        EXPECT_EQ(placed.GetComponent<Probe>()->id, 9);
        EXPECT_TRUE(placed.transform().Find("Cap"));
        // Each copy stands where its forerunner stood, at x = 0 and x = 4, and not where the
        // template is.
        EXPECT_EQ(placed.transform().localPosition(), Vector3(static_cast<float>(i) * 4, 0, 0));
        // The copies are placed while editing, so their components must not have begun to run.
        EXPECT_FALSE(placed.GetComponent<Probe>()->HasStarted());
    }
}

TEST_F(SceneUtilitiesTest, ObjectPathsAreRelativeToTheToolAndListedOnce) {
    SceneObject& top = tree.Add("Top");
    // The tool's object is itself a child, which shows that paths start below it: "Body/Wheel",
    // not "Car/Body/Wheel".
    SceneObject& car = tree.Add("Car", &top);
    auto& tool = tree.AddTo<CreateDisplayCar>(car);
    SceneObject& body = tree.Add("Body", &car);
    SceneObject& wheel = tree.Add("Wheel", &body);
    SceneObject& elsewhere = tree.Add("Elsewhere", &top);
    tool.objlist = {Ref<SceneObject>(&wheel), Ref<SceneObject>(), Ref<SceneObject>(&body)};

    tool.GetObjectPath();
    // The second call meets the same objects again and adds no path twice. The empty entry leaves
    // objlist, so two of the three remain.
    tool.GetObjectPath();
    EXPECT_EQ(tool.deletedObjectPaths, (std::vector<std::string>{"Body/Wheel", "Body"}));
    EXPECT_EQ(tool.objlist.size(), 2u);

    ExpectLogLine("Elsewhere is not below Car");
    // Elsewhere is a sibling of Car, so it has no path from the tool. It is logged and the paths
    // found earlier stay as they are.
    tool.objlist.emplace_back(&elsewhere);
    tool.GetObjectPath();
    EXPECT_EQ(tool.deletedObjectPaths, (std::vector<std::string>{"Body/Wheel", "Body"}));
}

TEST_F(SceneUtilitiesTest, DisplayModelLosesListedComponentsAndObjects) {
    SceneObject& car = tree.Add("Car");
    auto& tool = tree.AddTo<CreateDisplayCar>(car);
    tree.AddTo<Probe>(car);
    // SubProbe is removed under the name Probe as well; if only exact types matched, the lookup
    // for Probe below would still find it.
    tree.AddTo<SubProbe>(car);
    tree.AddTo<engine::BoxCollider>(car);
    SceneObject& body = tree.Add("Body", &car);
    tree.AddTo<engine::BoxCollider>(body);
    // Two colliders on one object show that every match goes and not only the first.
    tree.AddTo<engine::BoxCollider>(body);
    SceneObject& hidden = tree.Add("Hidden", &body);
    tree.AddTo<engine::BoxCollider>(hidden);
    tree.AddTo<Probe>(hidden);
    // An inactive object has to be reached too, or its collider would stay in the display model.
    hidden.SetActive(false);
    SceneObject& lights = tree.Add("Lights", &car);
    tree.Add("Bulb", &lights);
    // This list works on the tool's own object only, while childComponents covers that object and
    // everything below it. An empty name is passed over without a log line.
    tool.components = {"", "Probe"};
    tool.childComponents = {"NoSuchThing", "BoxCollider"};
    // A path that finds nothing does not stop the ones after it: Lights is still deleted after
    // "Gone/Away".
    tool.deletedObjectPaths = {"Lights/Bulb", "Gone/Away", "Lights"};

    ExpectLogLine("get Compoennt Error NoSuchThing");
    tool.CreateDisplayObj();
    EXPECT_FALSE(car.GetComponent<Probe>()) << "a derived type counts as the type named";
    EXPECT_TRUE(car.GetComponent<CreateDisplayCar>());
    EXPECT_FALSE(car.GetComponent<engine::BoxCollider>());
    EXPECT_FALSE(body.GetComponent<engine::BoxCollider>());
    EXPECT_FALSE(hidden.GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(hidden.GetComponent<Probe>()) << "the object's own list reaches only the object";
    EXPECT_EQ(ChildNames(car), (std::vector<std::string>{"Body"}));
    // The unknown type is reported once for its name, not once for each object searched.
    EXPECT_EQ(log.Count("get Compoennt Error"), 1);
}

TEST_F(SceneUtilitiesTest, NearestControlPointKeepsTheFirstOfATie) {
    SceneObject& road = tree.Add("Road");
    auto& spline = tree.AddTo<engine::Spline>(road);
    auto& finder = tree.AddTo<KestilSplineCustom>(road);
    // The reset picks up the spline on the same object, so the spline has to be added before it.
    engine::NotifyReset(finder);
    EXPECT_EQ(finder.targetKestilSpline.get(), &spline);

    finder.paintedPosition = {10, 0, 0};
    finder.CheckNearestPoint();
    EXPECT_FALSE(finder.nearstPoint) << "no points yet";

    // The distances from (10, 0, 0) are 5, 3 and 3. A point replaces the nearest so far only if it
    // is strictly closer, so index 1 stays ahead of index 2.
    for (Vector3 p : {Vector3(15, 0, 0), Vector3(10, 3, 0), Vector3(10, 0, -3)}) {
        SceneObject& point = tree.Add("P", &road);
        point.transform().SetPosition(p);
        tree.AddTo<engine::SplineControlPoint>(point);
    }
    // The spline lists its control points on a refresh; the points just added take part in the
    // search after it.
    spline.Refresh();
    finder.CheckNearestPoint();
    ASSERT_TRUE(finder.nearstPoint);
    EXPECT_EQ(finder.nearstPoint.get(), spline.controlPoints()[1].get());
    EXPECT_EQ(finder.temptransform.get(), &spline.controlPoints()[1]->transform());
    EXPECT_FLOAT_EQ(finder.minDistance, 3);
    // This is the offset of the last point measured, (10, 0, -3) minus (10, 0, 0), and not that of
    // the nearest, which would be (0, 3, 0).
    EXPECT_EQ(finder.distanceVector3, Vector3(0, 0, -3));
}

TEST_F(SceneUtilitiesTest, StaticBatchingMarksTheSubtreeOnTheFirstFrame) {
    auto root = SceneObject::Create("Houses");
    auto child = SceneObject::Create("House");
    child->transform().SetParent(&root->transform());
    auto other = SceneObject::Create("Street");
    root->AddComponent<SceneStatic>();
    // Adding the component marks nothing yet; the work waits for the first frame, when the
    // children are in place.
    EXPECT_FALSE(root->staticBatched());
    StepFrames(1);
    EXPECT_TRUE(root->staticBatched());
    EXPECT_TRUE(child->staticBatched());
    // The marking stays inside the component's own subtree, so another root is left alone.
    EXPECT_FALSE(other->staticBatched());
}

TEST_F(SceneUtilitiesTest, DemoListsTheComponentsOfItsTypeNameOnItsFirstFrame) {
    auto root = SceneObject::Create("Demo");
    auto kid = SceneObject::Create("Kid");
    auto off = SceneObject::Create("Off");
    kid->transform().SetParent(&root->transform());
    off->transform().SetParent(&root->transform());
    kid->AddComponent<Probe>();
    off->AddComponent<Probe>();
    off->SetActive(false);
    auto demo = root->AddComponent<DemoScript1>();
    // The type name must be set before the first frame, because that is when the list is gathered.
    demo->targetTypeName = "Probe";
    StepFrames(1);
    // Inactive objects are left out unless includeInactive is set, so only Kid's component is
    // found.
    ASSERT_EQ(demo->list.size(), 1u);
    EXPECT_EQ(&demo->list[0]->gameObject(), kid.get());
    EXPECT_EQ(demo->current.get(), demo->list[0].get());
    demo->includeInactive = true;
    // The list is built anew and not added to: a second search that kept the old entry would give
    // three.
    demo->GetComponentList();
    EXPECT_EQ(demo->list.size(), 2u);
}

}  // namespace
