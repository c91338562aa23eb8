// The music and sound switches heard in the mix: the settings panel's toggles mute what they
// name from the frame they are pressed, cues that MySoundManager does not gate included.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "game/flow/screens/UI_Setting.h"
#include "tests/engine/audio/SoundTestKit.h"
#include "tests/support/EngineFixture.h"

using engine::Audio;
using namespace soundtest;

namespace {

class SoundSwitchesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::App::SetScreenSize(1280, 720);
        auto cam = engine::SceneObject::Create("UICamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::SpriteCamera>()->orthographicSize = 3.6f;
        // The settings panel as the cover has it: two toggles bound to its handlers.
        auto panel = engine::SceneObject::Create("SettingsPanel");
        setting = panel->AddComponent<UI_Setting>();
        setting->soundBtn = Toggle("SoundToggle", -2, &UI_Setting::PressSoundBtn);
        setting->musicBtn = Toggle("MusicToggle", 2, &UI_Setting::PressMusicBtn);
        Audio::StartCapture();
    }
    engine::Ref<engine::ToggleButton> Toggle(const char* name, float x,
                                             void (UI_Setting::*press)(engine::Ref<engine::ToggleButton>)) {
        auto o = engine::SceneObject::Create(name);
        o->transform().SetPosition({x, 0, 0});
        o->AddComponent<engine::UICollider>()->size = {1, 1, 0.2f};
        o->AddComponent<engine::UIItem>();
        auto toggle = o->AddComponent<engine::ToggleButton>();
        engine::Ref<UI_Setting> s = setting;
        toggle->onToggle.AddListener([s, press](engine::Ref<engine::ToggleButton> t) {
            if (s) ((*s).*press)(t);
        });
        return toggle;
    }
    void Tap(const char* name) { ASSERT_TRUE(engine::spritetest::Tap(name)) << name; }
    size_t Now() { return Audio::Capture().frames(); }
    const std::vector<float>& Music() { return Audio::Capture().music; }
    const std::vector<float>& Sounds() { return Audio::Capture().sounds; }

    engine::Ref<UI_Setting> setting;
};

}  // namespace

TEST_F(SoundSwitchesTest, TheSoundToggleMutesEverySoundButTheMusicAtOnce) {
    auto car = engine::SceneObject::Create("Car");
    MySoundManager::GetInstance().PlayBgm(MySoundManager::BgmType::MainmenuBgm);
    Audio::PlayLoop("carEngine", car->transform());
    StepFrames(3);
    ASSERT_GT(Peak(Sounds(), 0, Now()), 0.1f);

    Tap("SoundToggle");
    EXPECT_FALSE(MyGameManager::GetInstance()->IsSoundOn);
    StepFrames(1);
    const size_t off = Now();
    Audio::PlaySound("showStar");  // played through the toolkit directly, ungated
    StepSeconds(0.5f);
    EXPECT_TRUE(Silent(Sounds(), off, Now())) << "the engine hum and the star are unheard";
    EXPECT_GT(Peak(Music(), off, Now()), 0.05f) << "the music plays on";
    EXPECT_EQ(Audio::CountPlayed("showStar"), 1) << "muted, the cue still played";

    Tap("SoundToggle");
    EXPECT_TRUE(MyGameManager::GetInstance()->IsSoundOn);
    const size_t on = Now();
    StepFrames(3);
    EXPECT_GT(Peak(Sounds(), on, Now()), 0.1f) << "the hum is heard again";
}

TEST_F(SoundSwitchesTest, TheMusicSwitchMutesEvenATrackItLeftPlaying) {
    MySoundManager::GetInstance().PlayBgm(MySoundManager::BgmType::MainmenuBgm);
    StepFrames(3);
    ASSERT_GT(Peak(Music(), 0, Now()), 0.05f);

    // Written without the panel (which also stops the track), the switch still silences it.
    MyGameManager::GetInstance()->IsBgmOn = false;
    MySoundManager::GetInstance().PlayBgm(MySoundManager::BgmType::GameBgm);
    StepFrames(1);
    const size_t off = Now();
    StepSeconds(0.5f);
    EXPECT_EQ(Audio::CurrentMusic(), "mainmenuBgm") << "the playing track is left alone";
    EXPECT_TRUE(Silent(Audio::Capture().mix, off, Now()));

    setting->musicBtn->SetIsOn(false);  // the panel shows the switch off (and stops the track)
    Tap("MusicToggle");                 // on: the menu music from its beginning
    EXPECT_TRUE(MyGameManager::GetInstance()->IsBgmOn);
    const size_t on = Now();
    StepFrames(3);
    EXPECT_GT(Peak(Music(), on, Now()), 0.05f);
    Tap("MusicToggle");  // off: stopped and silent at once
    StepFrames(1);
    const size_t stopped = Now();
    StepFrames(10);
    EXPECT_FALSE(Audio::IsMusicPlaying());
    EXPECT_TRUE(Silent(Music(), stopped, Now()));
}
