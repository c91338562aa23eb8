// The sprite kit's buttons click, through the kit's click-sound source whose volume the older
// screen set's GameData::SetSound switches between 1 and 0.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"
#include "game/flow/GameData.h"
#include "tests/engine/audio/SoundTestKit.h"
#include "tests/support/EngineFixture.h"

using engine::Audio;
using engine::UIItem;
using namespace soundtest;

namespace {

// Lays tappable items out in a row before a sprite camera and captures the sound they make. A tap
// is judged twice: by the entries it adds to the play history and by the loudest frame in the mix,
// since a sound can be played and still be silent.
class ButtonClickSoundTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::App::SetScreenSize(1280, 720);
        auto cam = engine::SceneObject::Create("UICamera");
        cam->transform().SetPosition({0, 0, -10});
        // An orthographic size is half the view's height: 7.2 units over 720 pixels make 100
        // pixels per unit, so the view reaches 6.4 units to either side and the items at -3 and 3
        // are in sight.
        cam->AddComponent<engine::SpriteCamera>()->orthographicSize = 3.6f;
        Audio::StartCapture();
    }
    engine::Ref<UIItem> Item(const char* name, float x) {
        auto o = engine::SceneObject::Create(name);
        o->transform().SetPosition({x, 0, 0});
        // One unit wide, while items in the same test stand two apart, so a tap hits just one of
        // them.
        o->AddComponent<engine::UICollider>()->size = {1, 1, 0.2f};
        return o->AddComponent<UIItem>();
    }
    // Taps a control and returns the clicks it made: their volumes, and the loudest frame mixed.
    struct Heard {
        std::vector<float> volumes;
        float peak = 0;
    };
    Heard TapAndListen(const char* name) {
        // Both marks are taken before the tap, so that sounds from earlier taps are left out.
        const size_t before = Audio::History().size();
        const size_t from = Audio::Capture().frames();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(engine::spritetest::Tap(name)) << name;
        StepSeconds(0.1f);
        Heard h;
        for (size_t i = before; i < Audio::History().size(); ++i)
            if (Audio::History()[i].cue == "click") h.volumes.push_back(Audio::History()[i].volume);
        // Unlike the list of volumes, the peak takes in whatever was mixed, not just the click
        // cue.
        h.peak = Peak(Audio::Capture().sounds, from, Audio::Capture().frames());
        return h;
    }
};

}  // namespace

TEST_F(ButtonClickSoundTest, ButtonsClickAndOtherControlsDoNot) {
    int presses = 0;
    Item("Play", -3)->onClick.AddListener([&](engine::Ref<UIItem>) { ++presses; });
    Item("Pedal", -1)->onDown.AddListener([](engine::Ref<UIItem>) {});
    auto quiet = Item("Quiet", 1);
    quiet->clickSound = "";
    quiet->onClick.AddListener([&](engine::Ref<UIItem>) { ++presses; });
    auto beep = Item("Star", 3);
    beep->clickSound = "showStar";
    beep->onClick.AddListener([&](engine::Ref<UIItem>) { ++presses; });

    auto play = TapAndListen("Play");
    EXPECT_EQ(play.volumes, std::vector<float>{1.0f});
    EXPECT_GT(play.peak, 0.3f) << "the click is heard";
    EXPECT_TRUE(TapAndListen("Pedal").volumes.empty()) << "an item without click listeners is no button";
    auto silent = TapAndListen("Quiet");
    EXPECT_TRUE(silent.volumes.empty());
    EXPECT_EQ(silent.peak, 0);
    EXPECT_TRUE(TapAndListen("Star").volumes.empty());
    EXPECT_EQ(Audio::CountPlayed("showStar"), 1) << "a button may click with another cue";
    // Play, Quiet and Star counted one press each; Pedal has no click listener to count.
    EXPECT_EQ(presses, 3);
}

TEST_F(ButtonClickSoundTest, SetSoundSwitchesTheClickVolumeForEveryButton) {
    Item("Play", 0)->onClick.AddListener([](engine::Ref<UIItem>) {});
    struct Case {
        bool on;
        float volume;
        bool heard;
    };
    // Off, on and off again covers the switch in both directions. At volume 0 the click still
    // enters the history, so the list holds one 0 and silence shows only in the peak.
    for (auto c : {Case{false, 0, false}, Case{true, 1, true}, Case{false, 0, false}}) {
        SCOPED_TRACE(c.on);
        GameData::SetSound(c.on);
        EXPECT_EQ(GameData::isOnSound, c.on);
        EXPECT_EQ(UIItem::clickSoundVolume(), c.volume);
        auto h = TapAndListen("Play");
        EXPECT_EQ(h.volumes, std::vector<float>{c.volume}) << "the click plays, at the source's volume";
        EXPECT_EQ(h.peak > 0.3f, c.heard);
    }
    // The loop ends with the sound off, so a volume of 1 here must come from the restart.
    Restart();
    EXPECT_EQ(UIItem::clickSoundVolume(), 1) << "every run starts with the clicks on";
}
