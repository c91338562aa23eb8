// Level 1 heard end to end: played headless through its controls while the mix is captured
// offline. The engine hum rises in volume and pitch with the speed, the win cue sounds after the
// car has settled in the slot, and with the sound switch off none of it is heard.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/SoundTestKit.h"
#include "tests/game/play/LevelTestKit.h"

using engine::Audio;
using namespace soundtest;

namespace {

class CarSoundMixTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::Prefs::SetInt("level", 1);
        Audio::StartCapture();
    }

    // What the run went through: the speed and the pitch in force at each frame of the gas run,
    // with the capture frame where that frame's sound begins; when the slot was reached.
    struct Drive {
        std::vector<float> speed, pitch;
        std::vector<size_t> at;
        double slotReachedAt = -1;
    };

    // Full gas from rest for 1.5 s, then parked in the slot and left until the win panel's stars.
    Drive PlayAndPark() {
        Drive d;
        EXPECT_TRUE(PlayLevel(1));
        Hold("GasButton", leveltest::kPedal);
        for (int f = 0; f < 90; ++f) {
            d.at.push_back(Audio::Capture().frames());
            StepFrames(1, kDt);
            d.speed.push_back(car->Rigid()->velocity().magnitude());
            d.pitch.push_back(car->motoSound.pitch);
        }
        Lift(leveltest::kPedal);
        ParkAhead();
        EXPECT_TRUE(StepUntil([&] { return slot->isShowWin; }, 10, kDt));
        d.slotReachedAt = engine::Time::unscaledTimeAsDouble();
        EXPECT_TRUE(StepUntil([&] { return Count("UI_Win(Clone)") == 1; }, 5, kDt));
        StepSeconds(2, kDt);
        return d;
    }
    static const engine::AudioPlay* Played(const std::string& cue) {
        for (auto& p : Audio::History())
            if (p.cue == cue && p.startedAt >= 0) return &p;
        return nullptr;
    }
};

// How much of a sound a stretch of the mix is: 1 when it is that sound alone.
float Likeness(const std::vector<float>& mix, size_t from, const engine::SoundClip& clip, int frames) {
    double dot = 0, a = 0, b = 0;
    for (int f = 0; f < frames; ++f) {
        const double m = At(mix, from + f), c = clip.samples[static_cast<size_t>(f) * kCh];
        dot += m * c, a += m * m, b += c * c;
    }
    return a > 0 && b > 0 ? static_cast<float>(dot / std::sqrt(a * b)) : 0.0f;
}

}  // namespace

TEST_F(CarSoundMixTest, TheEngineRisesWithTheSpeedAndTheWinCueFollowsTheSlot) {
    const Drive d = PlayAndPark();
    ASSERT_EQ(d.speed.size(), 90u);
    const auto& sounds = Audio::Capture().sounds;

    // Early in the gas run (frames 3 to 15) against its end (frames 70 to 90).
    const size_t early = d.at[3], earlyEnd = d.at[15], late = d.at[70], lateEnd = d.at[89];
    EXPECT_GT(d.speed[80], d.speed[10] + 0.5f) << "the car has picked up speed";
    const float quiet = Rms(sounds, early, earlyEnd), loud = Rms(sounds, late, lateEnd);
    EXPECT_GT(quiet, 0.005f) << "the engine is heard from the first frames of gas";
    EXPECT_GT(loud, 0.05f);
    EXPECT_GT(loud, quiet * 3) << "louder as it goes faster";
    // The hum is played faster as the pitch rises: its crossings per second follow the pitch.
    const double earlyRate = ZeroCrossings(sounds, early, earlyEnd) / double(earlyEnd - early);
    const double lateRate = ZeroCrossings(sounds, late, lateEnd) / double(lateEnd - late);
    const float earlyPitch = (d.pitch[3] + d.pitch[15]) / 2, latePitch = (d.pitch[70] + d.pitch[89]) / 2;
    EXPECT_GT(latePitch, earlyPitch + 0.3f);
    EXPECT_NEAR(lateRate / earlyRate, latePitch / earlyPitch, 0.15);

    // The win cue starts after the car settled in the slot, and is what the mix then holds.
    const engine::AudioPlay* win = Played("win");
    ASSERT_TRUE(win);
    EXPECT_GT(win->startedAt, d.slotReachedAt + 1.5);
    const size_t winAt = Audio::Capture().FrameAt(win->startedAt);
    const engine::AudioPlay* star = Played("showStar");  // the panel's first star follows at once
    ASSERT_TRUE(star);
    const int alone = static_cast<int>(Audio::Capture().FrameAt(star->startedAt) - winAt);
    ASSERT_GT(alone, 500);
    auto clip = engine::Engine::Get().GetSystem<engine::AudioSystem>()->Clip("win");
    ASSERT_TRUE(clip);
    EXPECT_GT(Likeness(sounds, winAt, *clip, alone), 0.99f);
    EXPECT_GT(Peak(sounds, winAt, winAt + alone), 0.3f);
    EXPECT_LT(Peak(sounds, winAt - kRate / 10, winAt), 0.05f) << "the engine has faded by then";
    EXPECT_EQ(Audio::CountPlayed("showStar"), 3);
}

TEST_F(CarSoundMixTest, WithTheSoundSwitchOffTheSameRunIsSilentButForTheMusic) {
    MyGameManager::GetInstance()->IsSoundOn = false;
    const Drive d = PlayAndPark();
    EXPECT_TRUE(gm().isWin);
    EXPECT_GT(d.speed[80], d.speed[10] + 0.5f);
    EXPECT_GE(Audio::CountPlayed("carEngine"), 1) << "the engine runs, unheard";
    EXPECT_EQ(Audio::CountPlayed("showStar"), 3);
    EXPECT_GT(Audio::Capture().frames(), static_cast<size_t>(5 * kRate));
    EXPECT_TRUE(Silent(Audio::Capture().sounds)) << "no engine, no stars, no clicks";
    EXPECT_GT(Peak(Audio::Capture().music, 0, d.at[89]), 0.05f) << "the music switch is still on";
}

TEST_F(CarSoundMixTest, TheHumEndsWithTheLevelItWasIn) {
    ASSERT_TRUE(PlayLevel(1));
    Hold("GasButton", leveltest::kPedal);
    StepSeconds(1, kDt);
    ASSERT_GT(Peak(Audio::Capture().sounds, Audio::Capture().frames() - 1000, Audio::Capture().frames()), 0.1f);
    ASSERT_TRUE(LoadScene("LevelSelect"));  // the level's objects go, the gas finger still down
    StepFrames(2, kDt);
    for (auto& v : Audio::ActiveVoices()) EXPECT_NE(v.cue, "carEngine");
    const size_t gone = Audio::Capture().frames();
    StepFrames(10, kDt);
    EXPECT_TRUE(Silent(Audio::Capture().sounds, gone, Audio::Capture().frames()));
}
