#pragma once
// The older screen set played headless from its scene files, on a 1280 x 720 screen seen by the
// scenes' camera (12.8 x 7.2 units: 100 pixels a unit, world x 0 at pixel 640).
#include <string>

#include "engine/sprite2d/SpriteRenderer.h"
#include "game/flow/GameData.h"
#include "tests/game/flow/screens/ScreenTestKit.h"

namespace oldertest {

class OlderScreenTest : public screentest::ScreenTest {
protected:
    static constexpr float kPixelsPerUnit = 100;

    void SetUp() override {
        ScreenTest::SetUp();
        engine::App::SetScreenSize(1280, 720);
    }

    static engine::Vector2 ScreenOf(float worldX, float worldY = 0) {
        return {640 + worldX * kPixelsPerUnit, 360 + worldY * kPixelsPerUnit};
    }

    // The sprite a named object's (or its child's) renderer shows.
    static std::string SpriteOf(const std::string& object, const std::string& child = "") {
        auto o = Named(object);
        if (!o) return "<no " + object + ">";
        engine::Transform* t = child.empty() ? &o->transform() : o->transform().Find(child);
        if (!t) return "<no " + child + ">";
        auto sr = t->gameObject().GetComponent<engine::SpriteRenderer>();
        return sr ? sr->spriteName() : "<no sprite>";
    }

    // The primary pointer pressed at world x `fromX`, moved by `dx` units over a few frames,
    // held until `heldSeconds` have passed since the press, and lifted.
    void Flick(float fromX, float dx, float heldSeconds) {
        auto& in = engine::InputSystem::Get();
        in.BeginTouch(0, ScreenOf(fromX));
        StepFrames(1, kDt);
        float held = kDt;
        for (int i = 1; i <= 3; ++i) {
            in.MoveTouch(0, ScreenOf(fromX + dx * i / 3.0f));
            StepFrames(1, kDt);
            held += kDt;
        }
        while (held + kDt < heldSeconds) {
            StepFrames(1, kDt);
            held += kDt;
        }
        in.EndTouch(0);
        StepFrames(1, kDt);
    }
};

}  // namespace oldertest
