// The older set's start and settings screens from their scenes: the stored sound and music
// switches (the volume + 1 while on), the volume steps, the start button's wait, the other
// buttons (help crosses into the main set's help scene), the fly-in and the opening box.
#include "engine/audio/AudioSource.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UITestInput.h"
#include "game/older/SettingControl.h"
#include "game/older/StartSurfaceButtonControl.h"
#include "game/older/StartSurfaceControl.h"
#include "tests/game/older/OlderTestKit.h"

using namespace engine;

namespace {

// Loads the StartSurface and Setting scenes, presses their buttons by name and checks the outcome
// in three places: the static GameData fields, the floats kept in Prefs and the live scene
// objects. OpenStart and OpenSetting each run one frame after the load, so the scene's own code
// has acted before a test presses or checks anything. Tests that loop over cases call Restart
// first in each round, then put the stored or static values in place. Several tests chain scenes,
// because what one screen stores matters only when the next one reads it.
class StartAndSettingsTest : public oldertest::OlderScreenTest {
protected:
    // The start screen with its daily-bonus blocker out of the way (its close button's work).
    void OpenStart() {
        // A failed ASSERT returns from this helper alone; the calling test goes on with whatever
        // scene is loaded.
        ASSERT_TRUE(LoadScene("StartSurface"));
        Named("DailyBonusBlocker")->SetActive(false);
        Named("DailyBonusDialog")->SetActive(false);  // its window, which takes presses over the screen
        StepFrames(1, kDt);
    }
    void OpenSetting() {
        ASSERT_TRUE(LoadScene("Setting"));
        StepFrames(1, kDt);
    }
    // Looked up by name at each call, so after a scene change it gives the camera source of the
    // scene now loaded.
    static Ref<AudioSource> Music() { return Named("Main Camera")->GetComponent<AudioSource>(); }
    // The fallback of -100 lies far outside the values the screens store (1 to 2), so a key that
    // was never written fails the comparison.
    static float Stored(const char* key) { return Prefs::GetFloat(key, -100); }
};

TEST_F(StartAndSettingsTest, AFreshInstallStartsWithSoundAndMusicOnAndBothVolumesAtOne) {
    // Each field starts at a value other than the expected one, so the checks pass only if the
    // start screen really writes them.
    GameData::isOnSound = GameData::isOnBgm = false;
    GameData::soundValue = GameData::bgmValue = 0.4f;
    OpenStart();
    EXPECT_TRUE(GameData::isOnSound);
    EXPECT_TRUE(GameData::isOnBgm);
    EXPECT_EQ(GameData::soundValue, 1);
    EXPECT_EQ(GameData::bgmValue, 1);
    EXPECT_FALSE(GameData::isPC) << "the phone steers with the on-screen wheel";
    EXPECT_TRUE(GameData::isEnglisgVersion);
    EXPECT_EQ(Templates::NameOf(*GameData::loadingPlayerPrefs), "OlderLoading");
    ASSERT_TRUE(Music());
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_FALSE(Music()->mute);
    // front() needs at least one active voice; here the first one has to be the menu music.
    EXPECT_EQ(Audio::ActiveVoices().front().cue, "mainmenuBgm");
}

TEST_F(StartAndSettingsTest, TheStartScreenReadsOnlyTheSwitchesFromTheStore) {
    struct Case {
        float sound, bgm;
        bool soundOn, bgmOn;
    };
    // The cases fix the limit between off and on: 1.001 still reads as off, 1.0011 as on. Values
    // below 1, such as 0.6, are off too. A stored 1.6 turns the music on but does not bring back
    // 0.6 as its volume, which is 1 in every case.
    for (const Case c : {Case{1.0f, 1.2f, false, true}, Case{1.2f, 1.0f, true, false}, Case{0.6f, 1.6f, false, true},
                         Case{1.001f, 2.0f, false, true}, Case{1.0011f, 0.2f, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.sound << " " << c.bgm);
        Restart();
        // Written after Restart and before the scene opens, since the start screen takes the
        // switches from the store as it starts.
        Prefs::SetFloat("SoundValue", c.sound);
        Prefs::SetFloat("BgmValue", c.bgm);
        OpenStart();
        EXPECT_EQ(GameData::isOnSound, c.soundOn);
        EXPECT_EQ(GameData::isOnBgm, c.bgmOn);
        EXPECT_EQ(GameData::soundValue, 1);
        EXPECT_EQ(GameData::bgmValue, 1);
        EXPECT_EQ(Music()->mute, !c.bgmOn);
        // Checks the voice itself as well as the mute flag: a muted source must reach the output
        // with volume 0.
        EXPECT_EQ(Audio::ActiveVoices().front().volume, c.bgmOn ? 1.0f : 0.0f) << "what is heard";
    }
}

TEST_F(StartAndSettingsTest, SoundOffIsStoredAsOneAndOnAtPointTwoAsOnePointTwo) {
    OpenSetting();
    EXPECT_TRUE(Shown(&Named("SoundOnButton")->transform()));
    EXPECT_FALSE(Shown(&Named("SoundOffButton")->transform()));
    // The button is named after the state it shows, so tapping SoundOnButton turns the sound off
    // and puts SoundOffButton in its place.
    Tap("SoundOnButton");
    EXPECT_FALSE(GameData::isOnSound);
    EXPECT_FLOAT_EQ(Stored("SoundValue"), 1.0f);
    EXPECT_EQ(UIItem::clickSoundVolume(), 0);
    EXPECT_FALSE(Shown(&Named("SoundOnButton")->transform()));
    EXPECT_TRUE(Shown(&Named("SoundOffButton")->transform()));

    // The store has to outlive Restart here: the 1.0 written by the tap is what the next start
    // reads as off.
    Restart();
    OpenStart();
    EXPECT_FALSE(GameData::isOnSound) << "the next start reads it as off";

    OpenSetting();
    EXPECT_TRUE(Shown(&Named("SoundOffButton")->transform()));
    // Set after the scene is open and just before the tap, which then stores 0.2 + 1 = 1.2.
    GameData::soundValue = 0.2f;
    Tap("SoundOffButton");
    EXPECT_TRUE(GameData::isOnSound);
    EXPECT_FLOAT_EQ(Stored("SoundValue"), 1.2f);
    // The click volume follows the switch and not the step: it is 1 although soundValue is 0.2.
    EXPECT_EQ(UIItem::clickSoundVolume(), 1);

    Restart();
    OpenStart();
    EXPECT_TRUE(GameData::isOnSound);
    // Of the stored 1.2 only "on" survives the restart; the 0.2 is dropped and the volume is 1
    // again.
    EXPECT_EQ(GameData::soundValue, 1);
}

TEST_F(StartAndSettingsTest, VolumeStepsRunBetweenPointTwoAndOneAndStopThere) {
    struct Case {
        const char* button;
        // Points at the GameData field itself, so one loop can set and read either volume.
        float* volume;
        const char* key;
        float from;
        float step;
    };
    // Four steps cross the whole range: up goes 0.4, 0.6, 0.8, 1.0 and down goes 0.8, 0.6, 0.4,
    // 0.2.
    for (const Case c : {Case{"SoundUp", &GameData::soundValue, "SoundValue", 0.2f, 0.2f},
                         Case{"SoundDown", &GameData::soundValue, "SoundValue", 1.0f, -0.2f},
                         Case{"MusicUp", &GameData::bgmValue, "BgmValue", 0.2f, 0.2f},
                         Case{"MusicDown", &GameData::bgmValue, "BgmValue", 1.0f, -0.2f}}) {
        SCOPED_TRACE(c.button);
        Restart();
        // The scene is opened before the starting value is written: entering the settings sets
        // bgmValue to 1, which would wipe out the 0.2 that MusicUp starts from.
        OpenSetting();
        *c.volume = c.from;
        for (int i = 1; i <= 4; ++i) {
            Tap(c.button);
            EXPECT_NEAR(*c.volume, c.from + c.step * i, 1e-5f) << i;
            EXPECT_NEAR(Stored(c.key), *c.volume + 1, 1e-5f) << "stored at once, the switch on";
        }
        // At the limit the volume stays put: up remains at 1.0 and does not reach 1.2, down
        // remains at 0.2 and does not reach 0.
        Tap(c.button);
        EXPECT_NEAR(*c.volume, c.from + c.step * 4, 1e-5f) << "a fifth step does nothing";
        // Only the music has a lasting source on the camera whose volume can be compared.
        if (c.volume == &GameData::bgmValue) {
            EXPECT_NEAR(Music()->volume, *c.volume, 1e-5f);
        }
    }
}

TEST_F(StartAndSettingsTest, AStepWhileTheSwitchIsOffTurnsItOnFirst) {
    OpenSetting();
    Tap("MusicOnButton");
    ASSERT_FALSE(GameData::isOnBgm);
    EXPECT_TRUE(Music()->mute);
    EXPECT_FLOAT_EQ(Stored("BgmValue"), 1.0f);
    // One tap does two things: it switches the music on and then steps from 1 to 0.8, so the
    // stored value goes from 1.0 to 1.8.
    Tap("MusicDown");
    EXPECT_TRUE(GameData::isOnBgm);
    EXPECT_FALSE(Music()->mute);
    EXPECT_NEAR(GameData::bgmValue, 0.8f, 1e-5f);
    EXPECT_NEAR(Stored("BgmValue"), 1.8f, 1e-5f);
    EXPECT_TRUE(Shown(&Named("MusicOnButton")->transform()));
}

TEST_F(StartAndSettingsTest, AVolumeSetInTheSettingsComesBackAsOneAfterTheStartScreen) {
    // Written before the scene opens, so that the reset on entry has something to change.
    GameData::bgmValue = 0.4f;
    OpenSetting();
    EXPECT_EQ(GameData::bgmValue, 1) << "entering the settings sets the music volume back to 1";
    // Two taps on each button take both volumes from 1 through 0.8 to 0.6.
    Tap("SoundDown");
    Tap("SoundDown");
    Tap("MusicDown");
    Tap("MusicDown");
    EXPECT_NEAR(GameData::soundValue, 0.6f, 1e-5f);
    EXPECT_NEAR(GameData::bgmValue, 0.6f, 1e-5f);
    Tap("BackButton");
    ASSERT_EQ(Scene(), "StartSurface");
    // Lets the start screen run a frame; it keeps both switches on but sets both volumes back to
    // 1.
    StepFrames(1, kDt);
    EXPECT_EQ(GameData::soundValue, 1);
    EXPECT_EQ(GameData::bgmValue, 1);
    EXPECT_TRUE(GameData::isOnSound);
    EXPECT_TRUE(GameData::isOnBgm);
}

TEST_F(StartAndSettingsTest, StartWaitsForItsSoundOnlyWhenTheSoundIsOn) {
    struct Case {
        bool soundOn;
        float loadedBy;  // s after the click
    };
    // With sound on, the load is due 1.5 s after the click plus two frames; with sound off, within
    // two frames.
    for (const Case c : {Case{true, 1.5f + 2 * kDt}, Case{false, 2 * kDt}}) {
        SCOPED_TRACE(c.soundOn);
        Restart();
        // 2.0 means on at full volume, 1.0 means off.
        Prefs::SetFloat("SoundValue", c.soundOn ? 2.0f : 1.0f);
        OpenStart();
        // CountPlayed is a running total, so the check uses the difference across the tap.
        const int sounds = Audio::CountPlayed("showStar");
        Tap("StartButton");
        EXPECT_EQ(Music()->isPlaying(), !c.soundOn) << "the menu music stops at once";
        EXPECT_EQ(Audio::CountPlayed("showStar") - sounds, c.soundOn ? 1 : 0);
        if (c.soundOn) {
            // Stops 0.1 s short of the wait's end, to show that the scene has not changed early.
            StepSeconds(1.4f, kDt);
            EXPECT_EQ(Scene(), "StartSurface");
        }
        // The 1.4 s already stepped is taken off, which leaves 0.1 s and two frames for the
        // sound-on case.
        EXPECT_TRUE(WaitForScene("ChooseLevel", c.loadedBy - (c.soundOn ? 1.4f : 0)));
    }
}

TEST_F(StartAndSettingsTest, TheOtherButtonsAndTheBackKey) {
    OpenStart();
    Tap("MoreGameButton");
    EXPECT_TRUE(log.Contains("MoreGame"));
    Tap("SettingButton");
    EXPECT_TRUE(log.Contains("Setting"));
    EXPECT_EQ(Scene(), "Setting");
    Tap("BackButton");
    EXPECT_EQ(Scene(), "StartSurface");

    // "Help" is the main set's help scene: its close button leads into the main set's cover.
    Named("DailyBonusBlocker")->SetActive(false);
    Named("DailyBonusDialog")->SetActive(false);  // its window, which takes presses over the screen
    StepFrames(1, kDt);
    Tap("HelpButton");
    EXPECT_TRUE(log.Contains("Help"));
    EXPECT_EQ(Scene(), "Help");
    // Gives the help scene time to start before its close button is pressed.
    StepFrames(2, kDt);
    Tap("CloseButton");
    EXPECT_TRUE(WaitForScene("Conver", 1));

    // The help button has led away into the other screen set, so the start screen is opened afresh
    // to reach its quit button.
    OpenStart();
    Tap("QuitButton");
    EXPECT_TRUE(App::quitRequested());
}

TEST_F(StartAndSettingsTest, TheBackKeyQuitsTheStartScreenAndLeavesTheSettings) {
    OpenSetting();
    auto& in = InputSystem::Get();
    in.PressKey(KeyCode::Escape);
    StepFrames(1, kDt);
    in.ReleaseKey(KeyCode::Escape);
    // The key is already up when the start screen takes over, so the press that left the settings
    // must not quit the game as well. A second, separate press does that.
    StepFrames(2, kDt);
    EXPECT_EQ(Scene(), "StartSurface");
    EXPECT_FALSE(App::quitRequested());
    in.PressKey(KeyCode::Escape);
    StepFrames(1, kDt);
    in.ReleaseKey(KeyCode::Escape);
    StepFrames(1, kDt);
    EXPECT_TRUE(App::quitRequested());
}

TEST_F(StartAndSettingsTest, TheSideButtonsFlyInFromTheLeftAndAbove) {
    // Loaded without OpenStart, as nothing is pressed here and the frame count from the load
    // matters: the first check comes after exactly one frame.
    ASSERT_TRUE(LoadScene("StartSurface"));
    struct Case {
        const char* button;
        // `from` is an offset from `place` and not a position: the line for MoreGameButton runs
        // from (-4, -1.5) towards (-9, 0.5).
        Vector3 place, from;
    };
    const Case cases[] = {{"MoreGameButton", {-4.0f, -1.5f, 0}, {-5, 2, 0}},
                          {"HelpButton", {-4.0f, 0.9f, 0}, {-4, 3, 0}},
                          {"SettingButton", {-4.0f, -0.3f, 0}, {-3, 2, 0}}};
    StepFrames(1, kDt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const Vector3 at = Named(c.button)->transform().position();
        // Out of place along the line from the start, most of the way after an ease-out frame.
        EXPECT_LT(at.x, c.place.x - 0.01f);
        EXPECT_GT(at.y, c.place.y + 0.01f);
        // On the line, both axes have the same share of the offset left. With a fifth left,
        // MoreGameButton is off by (-1, 0.4), and -1 / -5 and 0.4 / 2 both give 0.2.
        EXPECT_NEAR((at.x - c.place.x) / c.from.x, (at.y - c.place.y) / c.from.y, 1e-3f);
    }
    StepSeconds(1, kDt);
    for (const Case& c : cases) EXPECT_LT(Vector3::Distance(Named(c.button)->transform().position(), c.place), 1e-4f);
}

TEST_F(StartAndSettingsTest, TheOpeningBoxShowsItsPictureAndTextHalfItsTimeAfterOpening) {
    ASSERT_TRUE(LoadScene("StartSurface"));
    Named("BoxStarter")->SetActive(false);  // the scene opens it by itself 0.8 s in
    StepFrames(1, kDt);
    auto box = Named("OpeningBox")->GetComponent<StartSurfaceButtonControl>();
    Transform& pic = box->t_Pic->transform();
    Transform& txt = box->t_txt->transform();
    EXPECT_EQ(pic.localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(txt.localScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(box->animator->Playing());
    // The resting place is read before the box opens, because the text is moved above it later.
    const Vector3 place = txt.position();

    EXPECT_EQ(box->OpenBox(2), 2);
    EXPECT_EQ(box->deltaTime, 2);
    EXPECT_TRUE(box->animator->IsPlaying("Open"));
    // Half of the 2 s passed to OpenBox is 1 s: at 0.95 s both are still hidden, at 1.05 s both
    // have begun to show.
    StepSeconds(0.95f, kDt);
    EXPECT_EQ(txt.localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(pic.localScale(), Vector3(0, 0, 0));
    StepSeconds(0.1f, kDt);
    // The text appears at full size and drops, while the picture grows from 0 to 1 and is caught
    // partway.
    EXPECT_EQ(txt.localScale(), Vector3(1, 1, 1));
    EXPECT_GT(txt.position().y, place.y) << "dropping into place from above";
    EXPECT_GT(pic.localScale().x, 0);
    EXPECT_LT(pic.localScale().x, 1);
    StepSeconds(2.1f, kDt);
    EXPECT_NEAR(txt.position().y, place.y, 1e-4f);
    EXPECT_NEAR(pic.localScale().x, 1, 1e-4f);

    // Hiding takes effect within the call, with no frame stepped, and also stops the box's
    // animation.
    box->HidePic();
    EXPECT_EQ(pic.localScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(box->animator->Playing());
}

}  // namespace
