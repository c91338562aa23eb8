// The cover, the level select and a level in play, drawn off screen from their scene files: the
// controls' plates and labels show where the controls are, and a level shows sky, grass, road
// and its vehicle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/media/PixelReadback.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/UICollider.h"
#include "game/flow/MyGameManager.h"
#include "game/play/level/UI_Game.h"
#include "tests/support/GLFixture.h"

namespace {

using engine::Color32;

// Draws at a fixed 640 by 360, so the pixel positions written in the tests stay valid.
class GameScreensRenderTest : public testing_support::GLFixture {
protected:
    static constexpr int kW = 640, kH = 360;

    GameScreensRenderTest() : GLFixture(kW, kH) {}

    // Where a control's hit box centre, moved by `offset` world units, lands on the screen.
    engine::Vector2 ScreenPoint(const std::string& control, engine::Vector3 offset = {}) {
        auto o = engine::SceneObject::Find(control);
        // Fatal assertions can't be used in a function that returns a value, so the failure is
        // recorded and the zero point returned; the test goes on and still reports.
        if (!o) {
            ADD_FAILURE() << "no object " << control;
            return {};
        }
        auto collider = o->GetComponent<engine::UICollider>();
        // The hit box centre can differ from the object's position, so the position serves only
        // when there is no collider.
        const engine::Vector3 centre = collider ? collider->worldCenter() : o->transform().position();
        auto cams = engine::SpriteCamera::All();
        if (cams.empty()) {
            ADD_FAILURE() << "no sprite camera";
            return {};
        }
        return cams.front()->WorldToScreenPoint(centre + offset);
    }
    // The casts cut off the fraction: 12.9 reads pixel 12.
    Color32 Pixel(engine::Vector2 p) { return Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
    Color32 Pixel(int x, int y) {
        std::vector<Color32> px;
        engine::PixelReadback::Read(x, y, 1, 1, px);
        // at() throws if the readback returned nothing, instead of reading past the end.
        return px.at(0);
    }
    // True when a near-white pixel (a label's letters) lies within `half` pixels of p.
    bool LightPixelNear(engine::Vector2 p, int half) {
        std::vector<Color32> px;
        // The square starts at p - half and is 2 * half wide, so a half of 8 reads 16 by 16
        // pixels, from p - 8 to p + 7.
        engine::PixelReadback::Read(static_cast<int>(p.x) - half, static_cast<int>(p.y) - half, 2 * half, 2 * half, px);
        // All three channels must be bright, so a strongly coloured plate does not pass for a
        // letter: kLevelBlue has a blue of 217 but a red of only 51.
        for (const Color32& c : px)
            if (c.r > 160 && c.g > 160 && c.b > 160) return true;
        return false;
    }
};

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 8) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    // The tolerance holds for each channel by itself, not for their sum; alpha is not compared.
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    // Cast to int so that the channels print as numbers and not as characters.
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ") expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

Color32 Rgb(float r, float g, float b) {
    // Adding 0.5 rounds to the nearest step: 0.16 * 255 = 40.8 becomes 41. The input must lie
    // between 0 and 1, as a larger value would not fit in the byte.
    auto c = [](float v) { return static_cast<uint8_t>(v * 255.0f + 0.5f); };
    return Color32{c(r), c(g), c(b), 255};
}

const Color32 kSkyBlue = Rgb(0.16f, 0.32f, 0.55f);  // menu backgrounds
const Color32 kPlayGreen = Rgb(0.15f, 0.6f, 0.25f);
const Color32 kControlBlue = Rgb(0.16f, 0.4f, 0.8f);
const Color32 kOrange = Rgb(0.9f, 0.5f, 0.1f);
const Color32 kLevelBlue = Rgb(0.2f, 0.5f, 0.85f);

TEST_F(GameScreensRenderTest, TheCoverShowsItsButtonsInTheirColoursWithTheirLabels) {
    ASSERT_TRUE(LoadScene("Conver"));
    StepSeconds(0.5f);
    EXPECT_TRUE(Near(Pixel(4, kH / 2), kSkyBlue)) << "background at the left edge";
    struct Case {
        const char* control;
        Color32 plate;
        float side;  // world units beside the label
    };
    for (const Case& c : {Case{"PlayButton", kPlayGreen, 1.0f}, Case{"HelpButton", kControlBlue, 0.7f},
                          Case{"SettingsButton", kOrange, 0.8f}}) {
        SCOPED_TRACE(c.control);
        // The plate is sampled to the side, because a pixel at the centre could fall on a letter.
        EXPECT_TRUE(Near(Pixel(ScreenPoint(c.control, {c.side, 0, 0})), c.plate));
        EXPECT_TRUE(LightPixelNear(ScreenPoint(c.control), 8)) << "the label's letters at the centre";
        // Proves that the check above found letters: if the plate itself counted as light, this 2
        // by 2 block would find it too.
        EXPECT_FALSE(LightPixelNear(ScreenPoint(c.control, {c.side, 0, 0}), 1)) << "plain plate beside the label";
    }
}

TEST_F(GameScreensRenderTest, TheLevelSelectShowsTheOpenFirstLevelAndLocksOnTheOthers) {
    ASSERT_TRUE(LoadScene("LevelSelect"));
    StepSeconds(0.5f);
    // Up and to the right of the centre, clear of the number.
    const Color32 open = Pixel(ScreenPoint("Level01", {0.35f, 0.3f, 0}));
    EXPECT_TRUE(Near(open, kLevelBlue));
    EXPECT_TRUE(LightPixelNear(ScreenPoint("Level01"), 10)) << "the level number";
    for (const char* locked : {"Level02", "Level08"}) {
        SCOPED_TRACE(locked);
        const Color32 c = Pixel(ScreenPoint(locked, {0.4f, 0.35f, 0}));
        // The sum stays below 150, while the uncovered kLevelBlue plate sums to 51 + 128 + 217 =
        // 396, so a missing lock fails clearly.
        EXPECT_LT(int(c.r) + c.g + c.b, 150) << "the dark lock covers the button";
        EXPECT_TRUE(LightPixelNear(ScreenPoint(locked), 10)) << "the lock's text";
    }
    EXPECT_TRUE(Near(Pixel(ScreenPoint("BackButton", {0.5f, 0, 0})), kControlBlue));
}

TEST_F(GameScreensRenderTest, ALevelInPlayShowsSkyGrassRoadVehicleAndTheDrivingControls) {
    auto gm = MyGameManager::GetInstance();
    ASSERT_TRUE(gm);
    gm->ResetGameData();
    // Set after the reset, so that the level chosen here is what the scene loads with.
    gm->curLevel = 1;
    ASSERT_TRUE(LoadScene("City"));
    StepSeconds(0.5f);
    ASSERT_TRUE(UI_Game::instance);

    // Rows count from the bottom: kH - 3 is near the top edge, and the road below is read at row
    // 6.
    const Color32 sky = Pixel(kW / 2, kH - 3);
    // The 3D view is judged by relations between channels rather than exact colours, which leaves
    // room for shading.
    EXPECT_GT(sky.b, sky.r) << "sky at the top";
    EXPECT_GT(sky.b, 150);
    const Color32 grass = Pixel(kW / 10, kH / 2);
    EXPECT_GT(grass.g, grass.r + 30) << "grass beside the road";
    EXPECT_GT(grass.g, grass.b + 30);
    const Color32 road = Pixel(kW / 2, 6);
    // Grey means that red and blue nearly agree; the limit on green then rules out a bright
    // surface such as a pale sky.
    EXPECT_LT(std::abs(int(road.r) - road.b), 20) << "grey road under the chase camera";
    EXPECT_LT(road.g, 140);
    // The yellow body of the vehicle straight ahead of the camera.
    bool yellow = false;
    std::vector<Color32> px;
    // A strip 20 pixels wide around the middle, columns 310 to 329 and rows 90 to 269. One yellow
    // pixel in it is enough.
    engine::PixelReadback::Read(kW / 2 - 10, kH / 4, 20, kH / 2, px);
    for (const Color32& c : px) yellow = yellow || (c.r > 180 && c.g > 130 && c.b < 80);
    EXPECT_TRUE(yellow) << "no yellow vehicle body in the middle of the picture";

    struct Case {
        const char* control;
        Color32 plate;
    };
    for (const Case& c : {Case{"GasButton", Rgb(0.15f, 0.6f, 0.25f)}, Case{"BrakeButton", Rgb(0.8f, 0.18f, 0.15f)},
                          Case{"LeftButton", kControlBlue}, Case{"PauseButton", kOrange}}) {
        SCOPED_TRACE(c.control);
        // One offset towards the upper right corner serves all four controls, and the tolerance is
        // 12 here instead of the usual 8.
        EXPECT_TRUE(Near(Pixel(ScreenPoint(c.control, {0.5f, 0.45f, 0})), c.plate, 12));
        EXPECT_TRUE(LightPixelNear(ScreenPoint(c.control), 10)) << "label";
    }
}

}  // namespace
