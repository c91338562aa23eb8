// Every music and cue name the game plays has a sound in assets/sounds that the toolkit reads,
// and the sounds that loop join without a click.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/sprite2d/UIItem.h"
#include "game/flow/MySoundManager.h"
#include "tests/support/EngineFixture.h"

namespace {

class SoundAssetsTest : public testing_support::EngineFixture {
protected:
    SoundAssetsTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    std::shared_ptr<const engine::SoundClip> Clip(const std::string& cue) {
        return engine().GetSystem<engine::AudioSystem>()->Clip(cue);
    }
};

float Sample(const engine::SoundClip& c, int frame) {
    return c.samples[static_cast<size_t>(frame) * engine::SoundClip::kChannels];
}

}  // namespace

TEST_F(SoundAssetsTest, EveryCueTheGamePlaysHasASound) {
    const MySoundManager sound;
    const std::string clicks = engine::SceneObject::Create("Button")->AddComponent<engine::UIItem>()->clickSound;
    struct Case {
        std::string cue;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {sound.mainmenuBgmStr, 2, 10},
        {sound.gameBgmStr, 2, 10},
        {"carEngine", 0.2f, 3},  // the level templates' engine sound
        {"win", 0.5f, 3},
        {"lose", 0.5f, 3},
        {"showStar", 0.1f, 1.5f},
        {"carHit", 0.1f, 1.5f},
        {"carHit_move", 0.1f, 1.5f},
        {"huanDang", 0.05f, 1},
        {MySoundManager::fanYe, 0.05f, 1},
        {clicks, 0.01f, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cue);
        auto clip = Clip(c.cue);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.2f) << "loud enough to hear";
        EXPECT_LT(peak, 0.9f) << "with room for the other sounds";
    }
    EXPECT_EQ(log.Count("Audio:"), 0) << "none missing, none unreadable";
}

TEST_F(SoundAssetsTest, LoopsJoinWithoutAClick) {
    for (const std::string cue : {"mainmenuBgm", "gameBgm", "carEngine"}) {
        SCOPED_TRACE(cue);
        auto clip = Clip(cue);
        ASSERT_TRUE(clip);
        const int n = clip->frames();
        // The step from the last sample back to the first is no steeper than the sound itself
        // ever is (a hum's waveform has steep edges of its own; a seam's jump is steeper still).
        float steepest = 0;
        for (int f = 1; f < n; ++f) steepest = std::max(steepest, std::fabs(Sample(*clip, f) - Sample(*clip, f - 1)));
        EXPECT_LE(std::fabs(Sample(*clip, 0) - Sample(*clip, n - 1)), steepest + 1e-4f);
    }
}
