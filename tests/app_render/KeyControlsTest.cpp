// Keys of a windowed run touch the level's controls where they are drawn: held keys hold the
// control, the gear keys pick the gear, and P opens the pause panel and closes it again.
#include <gtest/gtest.h>

#include <set>

#include "app/KeyControls.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/KeyTouchBindings.h"
#include "game/flow/MyGameManager.h"
#include "game/play/level/UI_Game.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::KeyCode;

class KeyControlsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because loading the scene needs the running engine.
        EngineFixture::SetUp();
        app::KeyControls::Bind(keys);
        auto gm = MyGameManager::GetInstance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use screen
        // without checking it again.
        ASSERT_TRUE(gm);
        gm->ResetGameData();
        gm->curLevel = 1;
        ASSERT_TRUE(LoadScene("City"));
        StepFrames(2);
        screen = UI_Game::instance;
        ASSERT_TRUE(screen);
    }
    void Down(KeyCode k) {
        // A failed assertion here ends this helper, not the calling test. The two frames give the
        // touch time to reach the control before the test looks at it.
        ASSERT_TRUE(keys.KeyDown(k, engine::InputSystem::Get()));
        StepFrames(2);
    }
    void Up(KeyCode k) {
        ASSERT_TRUE(keys.KeyUp(k, engine::InputSystem::Get()));
        StepFrames(2);
    }

    // A new table for each test, so no key stays held from one test to the next.
    engine::KeyTouchBindings keys;
    engine::Ref<UI_Game> screen;
};

TEST_F(KeyControlsTest, EveryBoundControlExistsInTheLevelAndNoKeyIsTheBackKey) {
    std::set<KeyCode> seen;
    for (const app::KeyControl& c : app::KeyControls()) {
        SCOPED_TRACE(std::string(c.control));
        EXPECT_TRUE(engine::SceneObject::Find(std::string(c.control))) << "no such control in City";
        EXPECT_NE(c.key, engine::kBackKey);
        EXPECT_TRUE(seen.insert(c.key).second) << "key bound twice";
    }
}

TEST_F(KeyControlsTest, SteeringKeysHoldTheirButtonUntilReleased) {
    struct Case {
        KeyCode key;
        // A pointer to member lets one table check both the left and the right flag, and shows
        // that two keys share each button.
        bool UI_Game::*held;
    };
    for (const Case& c :
         {Case{KeyCode::A, &UI_Game::isPressDownLeftBtn}, Case{KeyCode::LeftArrow, &UI_Game::isPressDownLeftBtn},
          Case{KeyCode::D, &UI_Game::isPressDownRightBtn}, Case{KeyCode::RightArrow, &UI_Game::isPressDownRightBtn}}) {
        SCOPED_TRACE(engine::KeyName(c.key));
        Down(c.key);
        EXPECT_TRUE((*screen).*c.held);
        // Holding across many frames tells a held button from a short tap.
        StepSeconds(0.3f);
        EXPECT_TRUE((*screen).*c.held) << "still held";
        Up(c.key);
        EXPECT_FALSE((*screen).*c.held);
    }
}

TEST_F(KeyControlsTest, GasKeyDrivesTheCarAndGearKeysPickTheGear) {
    auto car = screen->carTarget;
    ASSERT_TRUE(car);
    const engine::Vector3 start = car->transform().position();
    Down(KeyCode::W);
    StepSeconds(1.0f);
    Up(KeyCode::W);
    // Measures the length of the move, so the direction in which the car faces does not matter.
    EXPECT_GT((car->transform().position() - start).magnitude(), 0.5f) << "the gas key moved the car";

    // The gear keys are tapped and checked after release, since the choice must outlast the touch.
    // Reverse comes first, so E has to switch the flag back on.
    Down(KeyCode::Q);
    Up(KeyCode::Q);
    EXPECT_FALSE(screen->isPressDBtn) << "Q is reverse";
    Down(KeyCode::E);
    Up(KeyCode::E);
    EXPECT_TRUE(screen->isPressDBtn) << "E is forward";
}

TEST_F(KeyControlsTest, PauseKeyOpensThePausePanelAndAMissingControlPressesNothing) {
    Down(KeyCode::P);
    Up(KeyCode::P);
    // The panel is an instance of a template, so it is looked up by its name with the "(Clone)"
    // suffix.
    EXPECT_TRUE(engine::SceneObject::Find("UI_Pause(Clone)"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pause panel stops the level";

    // P again presses Continue: the panel closes and the level runs on, paused no more.
    Down(KeyCode::P);
    Up(KeyCode::P);
    // Frames still run at a time scale of 0, which is how the second press gets through while the
    // level stands still.
    StepFrames(2);
    EXPECT_FALSE(engine::SceneObject::Find("UI_Pause(Clone)"));
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    Down(KeyCode::P);
    Up(KeyCode::P);
    EXPECT_TRUE(engine::SceneObject::Find("UI_Pause(Clone)")) << "and P pauses again";

    ASSERT_TRUE(LoadScene("Conver"));
    StepFrames(2);
    // True although nothing is pressed: the key is bound, but the cover has no such control. The
    // held count is what shows that no touch began.
    EXPECT_TRUE(keys.KeyDown(KeyCode::W, engine::InputSystem::Get()));
    EXPECT_EQ(keys.heldCount(), 0) << "no gas pedal on the cover";
    keys.KeyUp(KeyCode::W, engine::InputSystem::Get());
}

}  // namespace
