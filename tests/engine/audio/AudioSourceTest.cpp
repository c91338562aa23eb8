// A sound source on an object: its clip played on its first frame or when asked, volume and
// mute reaching what plays at once, and a source added at run time set up before it plays.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    AudioSourceTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    static float VolumeOf(int id) {
        for (const AudioVoice& v : Audio::ActiveVoices())
            if (v.id == id) return v.volume;
        return -1;
    }
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnTheFirstFrameAndMuteSilencesWithoutStopping) {
    auto o = SceneObject::Create("Main Camera");
    auto music = o->AddComponent<AudioSource>();
    music->clip = "mainmenuBgm";
    music->loop = true;
    EXPECT_FALSE(music->isPlaying()) << "not before its first frame";
    StepFrames(1);
    ASSERT_TRUE(music->isPlaying());
    EXPECT_EQ(Audio::CountPlayed("mainmenuBgm"), 1);
    EXPECT_EQ(VolumeOf(music->voice()), 1);

    music->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(VolumeOf(music->voice()), 0.4f);
    music->SetMute(true);
    EXPECT_EQ(VolumeOf(music->voice()), 0);
    StepSeconds(3);
    EXPECT_TRUE(music->isPlaying()) << "a looping source goes on, unheard";
    music->mute = false;  // a field written directly reaches the sound by the next frame
    StepFrames(1);
    EXPECT_FLOAT_EQ(VolumeOf(music->voice()), 0.4f);

    o->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(music->isPlaying()) << "enabled again, it plays again";
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, ASourceAddedAtRunTimeWithoutPlayOnAwakePlaysOnlyWhenAsked) {
    auto o = SceneObject::Create("Coin");
    auto source = o->AddComponent<AudioSource>();
    source->clip = "showStar";
    source->loop = false;
    source->playOnAwake = false;
    StepFrames(2);
    EXPECT_EQ(Audio::CountPlayed("showStar"), 0);
    source->SetMute(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(VolumeOf(source->voice()), 0) << "a muted one-shot starts unheard";
    source->Play();
    EXPECT_EQ(Audio::CountPlayed("showStar"), 2);
    EXPECT_EQ(Audio::ActiveVoices().size(), 1u) << "playing again restarts it";
    StepSeconds(5);
    EXPECT_FALSE(source->isPlaying()) << "a one-shot ends with its sound";
}

}  // namespace
