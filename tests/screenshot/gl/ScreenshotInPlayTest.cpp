// The in-level capture end to end: the level drawn, the capture button pressed, the JPG file
// with the logo at its lower right, the picture kept and counted on the gallery button's badge.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/media/PixelReadback.h"
#include "engine/media/Textures.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "game/flow/MyGameManager.h"
#include "game/timescale/TimeManager.h"
#include "screenshot/MobileScreenshotAutoShow.h"
#include "screenshot/MobileScreenshotBrowerButton.h"
#include "screenshot/MobileScreenshotManager.h"
#include "tests/support/GLFixture.h"

using namespace engine;

namespace {

class ScreenshotInPlayTest : public testing_support::GLFixture {
protected:
    static constexpr int kW = 640, kH = 360;
    ScreenshotInPlayTest() : GLFixture(kW, kH) {}

    static Ref<Button> ButtonOf(const std::string& name) {
        auto o = SceneObject::Find(name);
        return o ? o->GetComponent<Button>() : Ref<Button>();
    }
    static Color32 ScreenPixel(int x, int y) {
        std::vector<Color32> px;
        PixelReadback::Read(x, y, 1, 1, px);
        return px.at(0);
    }
    // A finger down and up on the object's middle, a frame each, as a player's tap.
    void Tap(const std::string& name) {
        auto o = SceneObject::Find(name);
        ASSERT_TRUE(o) << name;
        InputSystem::Get().BeginTouch(5, uitest::ScreenPointOf(*o));
        StepFrames(1);
        InputSystem::Get().EndTouch(5);
    }
    static int Diff(Color32 a, Color32 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
};

}  // namespace

TEST_F(ScreenshotInPlayTest, ACaptureOfTheLevelIsSavedWithTheLogoKeptAndCountedOnTheBadge) {
    auto gm = MyGameManager::GetInstance();
    gm->ResetGameData();
    gm->curLevel = 1;
    ASSERT_TRUE(LoadScene("City"));
    StepSeconds(0.5f);
    auto manager = MobileScreenshotManager::Instance();
    ASSERT_TRUE(manager);
    auto capture = ButtonOf("ScreenshotButton");
    ASSERT_TRUE(capture);
    auto logo = Textures::Load("ScreenshotLogo");
    ASSERT_TRUE(logo);

    Tap("ScreenshotButton");
    StepFrames(1);  // the click, and the capture at the end of this frame
    EXPECT_FALSE(capture->interactable) << "the capture button waits for the preview";
    // What the screen showed in the captured frame, for the pixels the logo leaves alone.
    const Color32 grass = ScreenPixel(kW / 10, kH / 2), road = ScreenPixel(kW / 2, 6);
    const auto record = manager->currnetScreenshotData;
    ASSERT_FALSE(ScreenshotData::IsNullOrEmpty(record));
    EXPECT_EQ(record->path.substr(record->path.size() - 4), ".jpg");
    auto file = Textures::LoadFile(record->path);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->width(), kW);
    ASSERT_EQ(file->height(), kH);
    EXPECT_LT(Diff(file->GetPixel32(kW / 10, kH / 2), grass), 12);
    EXPECT_LT(Diff(file->GetPixel32(kW / 2, 6), road), 12);

    // The logo flush against the lower-right corner: its white letters are white in the file,
    // and its dark plate darkens the picture under it.
    const int ox = kW - logo->width(), oy = 0;
    int letters = 0, checked = 0;
    for (int y = 0; y < logo->height(); ++y)
        for (int x = 0; x < logo->width(); ++x) {
            const Color32 l = logo->GetPixel32(x, y);
            if (l.a != 255 || l.r != 255) continue;
            ++letters;
            if ((x + y) % 7) continue;
            ++checked;
            const Color32 f = file->GetPixel32(ox + x, oy + y);
            EXPECT_GT(std::min({f.r, f.g, f.b}), 200) << "letter pixel " << x << ", " << y;
        }
    EXPECT_GT(letters, 100);
    EXPECT_GT(checked, 10);
    const Color32 plate = file->GetPixel32(ox + 4, oy + logo->height() / 2);  // plate edge, no letter
    const Color32 beside = file->GetPixel32(ox - 4, oy + logo->height() / 2);
    EXPECT_LT(plate.r + plate.g + plate.b, beside.r + beside.g + beside.b - 60);

    // The preview holds the game until the picture is kept, then the badge counts it.
    auto preview = manager->screenshotAutoShow;
    ASSERT_TRUE(preview);
    StepFrames(2);
    EXPECT_TRUE(preview->gameObject().activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 0);
    Tap("KeepButton");
    StepSeconds(1.5f);
    EXPECT_FALSE(preview->gameObject().activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(capture->interactable);
    EXPECT_EQ(Prefs::GetInt(MobileScreenshotBrowerButton::kElementCountKey), 1);
    auto badge = MobileScreenshotBrowerButton::Instance();
    ASSERT_TRUE(badge);
    ASSERT_TRUE(badge->targetElementCountText);
    EXPECT_EQ(badge->targetElementCountText->text, "1");
    StepSeconds(0.6f);  // the dot grows in over half a second once the picture lands
    EXPECT_NEAR(badge->dotFlag->localScale().x, 1, 0.01f);
}
