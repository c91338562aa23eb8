// Property tweens advanced in the physics step on a moving body: each write teleports the body,
// so the drive lands where the tween says while gravity and the body's velocity still act between
// writes (a teleport keeps the velocity), and a trigger riding on the body meets the triggers it is carried through.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/PropTween.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using physicstest::Hits;

namespace {

class TweenedBodyTest : public physicstest::PhysicsTest {};

TEST_F(TweenedBodyTest, FixedStepTweensMoveAndTurnAMovingBody) {
    auto car = Box("car", {0, 5, 0}, {1, 1, 1});
    auto rb = car->GetComponent<Rigidbody>();
    auto sensor = SceneObject::Create("sensor");
    sensor->transform().SetParent(&car->transform(), false);
    sensor->AddComponent<BoxCollider>()->isTrigger = true;
    auto patch = Box("patch", {6, 5, 0}, {1, 1, 1}, false, true);
    patch->AddComponent<Hits>();
    Steps(1);
    PropTween::To(car->transform(), 1,
                  PropParams()
                      .Prop("position", Vector3(10, 0, 0), true)
                      .SetEase(Ease::Linear)
                      .SetUpdate(PropUpdate::FixedUpdate));
    PropTween::To(
        car->transform(), 0.5f,
        PropParams().Prop("eulerAngles", Vector3(0, 90, 0)).SetEase(Ease::Linear).SetUpdate(PropUpdate::FixedUpdate));
    const float y0 = car->transform().position().y;
    float lowest = y0;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        lowest = std::min(lowest, car->transform().position().y);
        EXPECT_NEAR(rb->position().x, car->transform().position().x, 1e-4f) << "the body is where the transform is";
    }
    // Each write puts the body back on the tween's height; the velocity it keeps moves it one step
    // further (at most 9.8 m/s x 0.02 s here). Without the writes it would fall about 4.9 m.
    EXPECT_GT(lowest, y0 - 0.25f);
    EXPECT_NEAR(car->transform().position().x, 10, 0.05f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 90, 0.5f);
    const auto& seen = patch->GetComponent<Hits>()->log;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "TE:sensor"), 1) << "the carried trigger met the patch's trigger";
    Steps(30);
    EXPECT_LT(car->transform().position().y, y0 - 0.1f) << "free again once the tween ends: it falls";
}

}  // namespace
