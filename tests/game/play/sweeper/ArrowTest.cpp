// The guide arrow: the order of the dirt patches it lists, the final target it finds and
// reveals, and when it shows itself.
#include <gtest/gtest.h>

#include <functional>

#include "game/flow/MyGameManager.h"
#include "game/play/sweeper/Arrow.h"
#include "game/play/parking/TrueParkingSpace.h"
#include "game/play/parking/TrueParkingSpace02.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using testing_support::kDt;

// Scenes are built by hand inside each test. The slot reference stays empty when MakeArrow is
// called with false, so only tests that pass true may use it.
class ArrowTest : public testing_support::EngineFixture {
protected:
    // A level root with a vehicle carrying the arrow, as the level templates place it.
    Ref<Arrow> MakeArrow(bool withSlot) {
        level = SceneObject::Create("Level");
        if (withSlot) {
            auto slotObject = SceneObject::Create("TrueParkingSpace");
            slotObject->transform().SetParent(&level->transform(), false);
            // The arrow is left at the origin, so this puts the final target 30 units ahead, well
            // beyond the distance at which the arrow hides.
            slotObject->transform().SetLocalPosition({0, 0, 30});
            slot = slotObject->AddComponent<TrueParkingSpace>();
            auto target = SceneObject::Create("ConstructionPos01");
            target->transform().SetParent(&slotObject->transform(), false);
        }
        auto car = SceneObject::Create("Car");
        car->transform().SetParent(&level->transform(), false);
        auto arrowObject = SceneObject::Create("Arrow");
        arrowObject->transform().SetParent(&car->transform(), false);
        auto mesh = SceneObject::Create("ArrowMesh");
        mesh->transform().SetParent(&arrowObject->transform(), false);
        mesh->AddComponent<MeshRenderer>();
        // The object stays inactive while the component is added and its list filled, so the arrow
        // starts up with its targets already in place.
        arrowObject->SetActive(false);
        auto arrow = arrowObject->AddComponent<Arrow>();
        arrow->targets = {Ref<Transform>()};  // one empty element: found by its path
        arrowObject->SetActive(true);
        return arrow;
    }
    // The tag marks the object as dirt, and the digits at the end of the name decide its place in
    // the arrow's list.
    Ref<SceneObject> Patch(const std::string& name, Vector3 at) {
        auto p = SceneObject::Create(name);
        p->tag = "dust";
        p->transform().SetPosition(at);
        return p;
    }
    Ref<SceneObject> level;
    Ref<TrueParkingSpace> slot;
};

// The patches are created in the order 01, 03, 02, 07, so a list kept in creation order would
// fail. Four patches exist but three entries are expected, because 07 does not follow on from 03.
TEST_F(ArrowTest, PatchesAreListedByTheNumberInTheirNamesAndStrayNumbersNever) {
    MyGameManager::GetInstance();
    auto p1 = Patch("Dust01", {0, 0, 20});
    auto p3 = Patch("Dust03", {0, 0, 40});
    auto p2 = Patch("Dust02", {0, 0, 30});
    auto p7 = Patch("Dust07", {0, 0, 50});
    auto arrow = MakeArrow(true);
    StepFrames(1, kDt);
    auto& listed = MyGameManager::GetInstance()->arrowTargets;
    // The assertion ends the test here if the list is short, before the lines below index into it.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0]->gameObject().name, "Dust01");
    EXPECT_EQ(listed[1]->gameObject().name, "Dust02");
    EXPECT_EQ(listed[2]->gameObject().name, "Dust03");
    EXPECT_EQ(arrow->target, listed[0]);
    EXPECT_FALSE(slot->isActive) << "the slot waits for the last patch";
    EXPECT_EQ(slot->transform().localScale(), Vector3::zero());
}

// The one empty element of targets is filled during the first frame with the slot's child. With no
// patch to visit first, that child is also the current target at once.
TEST_F(ArrowTest, WithoutPatchesTheSlotIsRevealedAndMadeLive) {
    auto arrow = MakeArrow(true);
    StepFrames(1, kDt);
    ASSERT_TRUE(arrow->targets[0]);
    EXPECT_EQ(arrow->targets[0]->gameObject().name, "ConstructionPos01");
    EXPECT_EQ(arrow->target, arrow->targets[0]);
    EXPECT_TRUE(slot->isActive);
    EXPECT_EQ(slot->transform().localScale(), Vector3::one());
}

// The level has no slot, so the search by path finds nothing. The target must then stay empty and
// the mesh hidden.
TEST_F(ArrowTest, MissingFinalTargetIsLogged) {
    auto arrow = MakeArrow(false);
    StepFrames(2, kDt);
    EXPECT_TRUE(log.Contains("Temp can 't find target Item  "));
    EXPECT_FALSE(arrow->target);
    EXPECT_FALSE(arrow->mr->enabled());
}

TEST_F(ArrowTest, ShownOnlyFartherThanTwelveUnitsAndWhileAllowed) {
    auto arrow = MakeArrow(true);
    StepFrames(2, kDt);
    ASSERT_TRUE(arrow->mr);
    EXPECT_TRUE(arrow->mr->enabled()) << "30 units away";
    // The target sits at z = 30, so the arrow goes to z = 18 for a distance of exactly 12 and to z
    // = 17.5 for 12.5. The limit itself still counts as near.
    const Vector3 at = arrow->target->position();
    arrow->transform().SetPosition(at - Vector3(0, 0, 12));
    StepFrames(1, kDt);
    EXPECT_FALSE(arrow->mr->enabled()) << "12 units exactly hides it";
    arrow->transform().SetPosition(at - Vector3(0, 0, 12.5f));
    StepFrames(1, kDt);
    EXPECT_TRUE(arrow->mr->enabled());
    // A dot product of unit vectors above 0.99 allows an error of about 8 degrees.
    EXPECT_GT(Vector3::Dot(arrow->transform().forward(), Vector3::forward()), 0.99f) << "it points at the target";
    // The distance is still 12.5, at which the mesh was just visible, so the flag alone accounts
    // for hiding it.
    arrow->isShow = false;
    StepFrames(1, kDt);
    EXPECT_FALSE(arrow->mr->enabled());
}

// Broken scene data: each set-up logs what is wrong and the level goes on.
TEST_F(ArrowTest, BrokenSetUpsAreLoggedWithoutACrash) {
    // The scene is held as a function, not an object, so that each one is built inside the loop
    // after the previous scene has been cleared.
    struct Case {
        const char* what;
        std::function<Ref<Arrow>()> build;
        const char* line;
    };
    // Makes an arrow without a mesh or a level around it. As in MakeArrow, the targets are set
    // before the object becomes active.
    auto bare = [](std::vector<Ref<Transform>> targets, Transform* parent) {
        auto o = SceneObject::Create("Arrow");
        if (parent) o->transform().SetParent(parent, false);
        o->SetActive(false);
        auto a = o->AddComponent<Arrow>();
        a->targets = std::move(targets);
        o->SetActive(true);
        return a;
    };
    // The first two cases differ only in the list: an empty one leaves no final target to look
    // for, while one empty element starts the search by path, which needs a grandparent.
    const Case cases[] = {
        {"no patch and no final target", [&] { return bare({}, nullptr); }, "Temp can 't find target Item  "},
        {"no grandparent", [&] { return bare({Ref<Transform>()}, nullptr); }, "no grandparent"},
        {"final target's parent is no slot",
         [&] {
             auto parent = SceneObject::Create("Shed");
             parent->transform().SetLocalScale(Vector3::zero());
             auto target = SceneObject::Create("Pos");
             target->transform().SetParent(&parent->transform(), false);
             return bare({Ref<Transform>(&target->transform())}, nullptr);
         },
         "carries no TrueParkingSpace"},
        {"patch name without two digits",
         [&] {
             // One badly named patch stands next to a good one, in an otherwise complete level, so
             // the name is the single thing wrong.
             Patch("DustA", {0, 0, 5});
             Patch("Dust01", {0, 0, 9});
             return MakeArrow(true);
         },
         "does not end in two digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log and the manager outlive a case, so both are cleared; otherwise a line or a patch
        // from the case before could decide this one.
        log.Clear();
        MyGameManager::GetInstance()->ResetGameData();
        MyGameManager::GetInstance()->arrowTargets.clear();
        auto arrow = c.build();
        StepFrames(2, kDt);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_TRUE(arrow);
        // Destroyed objects go away with the next frame, hence the extra step before the next
        // scene is built.
        Engine::Get().ForEachObject([](SceneObject& o) { Destroy(&o); });
        StepFrames(1, kDt);
    }
}

// Both rounds start from a parent scaled to zero and must end at full scale. They differ in the
// log: the plain parent is reported, the one with TrueParkingSpace02 is not.
TEST_F(ArrowTest, AFinalSlotWithoutAParkingSlotComponentStillAppears) {
    for (bool workSlot : {false, true}) {
        SCOPED_TRACE(workSlot);
        log.Clear();
        auto parent = SceneObject::Create("Slot");
        if (workSlot)
            parent->AddComponent<TrueParkingSpace02>();  // scales itself to zero
        else
            parent->transform().SetLocalScale(Vector3::zero());
        auto target = SceneObject::Create("ConstructionPos01");
        target->transform().SetParent(&parent->transform(), false);
        auto o = SceneObject::Create("Arrow");
        o->SetActive(false);
        auto arrow = o->AddComponent<Arrow>();
        arrow->targets = {Ref<Transform>(&target->transform())};
        o->SetActive(true);
        StepFrames(2, kDt);
        EXPECT_EQ(parent->transform().localScale(), Vector3::one());
        EXPECT_EQ(arrow->target.get(), &target->transform());
        EXPECT_EQ(log.Contains("carries no TrueParkingSpace"), !workSlot) << "a work slot needs no activation";
        Destroy(parent);
        Destroy(o);
        StepFrames(1, kDt);
    }
}

}  // namespace
