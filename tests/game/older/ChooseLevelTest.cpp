// The level choice of the older set from its scene: what each level button shows for the stored
// grades (including the main set's start counts under the same key), the click into the level
// scene, the back and more-games buttons, and the swipe hint shown once.
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/store/Prefs.h"
#include "game/older/ChooseLevelControl.h"
#include "game/older/GameMain.h"
#include "game/older/LevelButtonControl.h"
#include "services/AnalyticsEvent.h"
#include "tests/game/older/OlderTestKit.h"

using namespace engine;

namespace {

// Opens the level choice over chosen preference values and checks what the buttons show and where
// a tap leads. Open writes the values before it loads the scene, because the buttons take their
// look from the store as they start; ButtonLook then reads one button back as lock, lit stars and
// enabled state. Clicks are followed through the overlay and its two-second wait into the level
// scene, where the driver's time tells which level was loaded. GameData is static, so its switches
// are set before Open.
class ChooseLevelTest : public oldertest::OlderScreenTest {
protected:
    // The screen opened over these stored ints, the swipe hint already seen unless asked.
    void Open(const std::map<std::string, int>& stored, bool hintSeen = true) {
        // Keys not named here keep what they hold, so an empty map does not mean an empty store: a
        // test can write values first and then call Open({}).
        for (const auto& [key, value] : stored) Prefs::SetInt(key, value);
        if (hintSeen) Prefs::SetInt("Display", 1);
        ASSERT_TRUE(LoadScene("ChooseLevel"));
        StepFrames(1, kDt);
    }

    struct Look {
        bool locked;
        int lit;
        bool enabled;
        bool operator==(const Look&) const = default;
        // Lets a failed comparison print a readable look, such as "locked, 0 lit, enabled".
        friend std::ostream& operator<<(std::ostream& out, const Look& l) {
            return out << (l.locked ? "locked" : "open") << ", " << l.lit << " lit, "
                       << (l.enabled ? "enabled" : "disabled");
        }
    };
    static Look ButtonLook(int n) {
        const std::string name = "LevelBt" + std::to_string(n);
        auto o = Named(name);
        // A missing button reads as -1 lit stars, a count no expectation uses, so the comparison
        // fails without a null object being used.
        if (!o) return {true, -1, false};
        Look look{o->transform().Find("Lock")->gameObject().activeSelf(), 0, o->GetComponent<UIItem>()->enabled()};
        for (const char* star : {"Star1", "Star2", "Star3"})
            if (SpriteOf(name, star) == "LightStar") ++look.lit;
        return look;
    }
    int Overlays() const {
        int n = 0;
        Engine::Get().ForEachObject([&](SceneObject& o) {
            if (o.name == "OlderLoading(Clone)" && !o.IsDestroying()) ++n;
        });
        return n;
    }
};

TEST_F(ChooseLevelTest, AFreshStoreOpensLevelOneWithThreeDarkStarsAndLocksTheRest) {
    Open({});
    EXPECT_EQ(ButtonLook(1), (Look{false, 0, true}));
    EXPECT_EQ(SpriteOf("LevelBt1", "Star3"), "DarkStar");
    for (int n = 2; n <= 20; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ButtonLook(n), (Look{true, 0, false}));
    }
    EXPECT_EQ(Named("LevelBt20")->GetComponent<LevelButtonControl>()->level, 20);
}

TEST_F(ChooseLevelTest, AGradeShowsAsStarsAndOnlyOneOrMoreOpensTheNextLevel) {
    struct Case {
        int grade;
        Look level3, level4;
    };
    // Grade 0 leaves level 3 open with no stars and level 4 locked; grade 1 lights one star and
    // opens level 4. Grades 2 and 3 add stars but open nothing further.
    for (const Case c : {Case{0, {false, 0, true}, {true, 0, false}}, Case{1, {false, 1, true}, {false, 0, true}},
                         Case{2, {false, 2, true}, {false, 0, true}}, Case{3, {false, 3, true}, {false, 0, true}}}) {
        SCOPED_TRACE(c.grade);
        Restart();
        // Level 2's grade of 1 opens level 3 in every case, so only the grade of level 3 varies.
        // Level 5 stays locked because level 4 has no grade.
        Open({{"Level1", 3}, {"Level2", 1}, {"Level3", c.grade}});
        EXPECT_EQ(ButtonLook(3), c.level3);
        EXPECT_EQ(ButtonLook(4), c.level4);
        EXPECT_EQ(ButtonLook(5), (Look{true, 0, false}));
        EXPECT_EQ(Named("LevelBt3")->GetComponent<LevelButtonControl>()->grade, c.grade);
    }
}

TEST_F(ChooseLevelTest, AStoredFiveLeavesTheButtonAsTheSceneHasItYetOpensTheNextLevel) {
    Open({{"Level1", 3}, {"Level2", 1}, {"Level3", 5}});
    // The scene's own look: lock shown, dark stars, the item enabled, and no click bound.
    EXPECT_EQ(ButtonLook(3), (Look{true, 0, true}));
    EXPECT_EQ(ButtonLook(4), (Look{false, 0, true})) << "5 is at least 1";
    Tap("LevelBt3");
    // Longer than the two-second wait, so a click that had been taken would have changed the scene
    // by now.
    StepSeconds(2.2f, kDt);
    EXPECT_EQ(Overlays(), 0);
    EXPECT_EQ(Scene(), "ChooseLevel");
}

TEST_F(ChooseLevelTest, MainSetLevelStartsStoredUnderTheSameKeyShowAsGrades) {
    // The main set's in-level screen counts each start of level 2 under "Level2".
    AnalyticsEvent::LogEventCount("Level2");
    AnalyticsEvent::LogEventCount("Level2");
    ASSERT_EQ(Prefs::GetInt("Level2", -1), 2);
    Open({});
    EXPECT_EQ(ButtonLook(2), (Look{false, 2, true})) << "two starts read as two stars, level 1 never won";
    EXPECT_EQ(ButtonLook(3), (Look{false, 0, true})) << "and they open level 3";
}

TEST_F(ChooseLevelTest, TheDebugBuildReadsItsOwnKeysAndOpensEveryLevel) {
    GameData::isDebugVersioin = true;
    // The two keys hold different grades, so the two stars below can only come from DebugLevel3.
    Open({{"DebugLevel3", 2}, {"Level3", 1}});
    EXPECT_EQ(ButtonLook(3), (Look{false, 2, true}));
    EXPECT_EQ(ButtonLook(4), (Look{false, 0, true})) << "opened by the debug build";
    EXPECT_EQ(ButtonLook(17), (Look{false, 0, true}));
    Tap("LevelBt17");
    EXPECT_EQ(GameData::currentLevel, 17);
}

TEST_F(ChooseLevelTest, AClickShowsTheOverlayAndOpensTheLevelSceneTwoSecondsLater) {
    Open({{"Level1", 2}});
    Tap("LevelBt2");
    EXPECT_EQ(GameData::currentLevel, 2);
    EXPECT_EQ(Overlays(), 1);
    // 1.9 s falls short of the two-second wait and the further 0.2 s passes it, which brackets the
    // moment of the change.
    StepSeconds(1.9f, kDt);
    EXPECT_EQ(Scene(), "ChooseLevel");
    StepSeconds(0.2f, kDt);
    EXPECT_EQ(Scene(), "LoadLevelScene");
    StepFrames(2, kDt);
    auto driver = FindObjectOfType<GameMain>();
    ASSERT_TRUE(driver);
    EXPECT_FLOAT_EQ(driver->time, 58) << "level 2's countdown";
}

// The loading overlay of this scene swallows taps, so a second click can only come from the
// scene's own wiring; the buttons themselves stay clickable.
TEST_F(ChooseLevelTest, ASecondClickWithinTheWaitSetsTheLevelAndItsWaitEndsWithTheScene) {
    Open({{"Level1", 2}});
    Tap("LevelBt1");
    StepSeconds(1, kDt);
    Tap("LevelBt2");
    EXPECT_EQ(Overlays(), 1) << "the overlay takes the tap";
    EXPECT_EQ(GameData::currentLevel, 1);
    // Called directly because the overlay blocks the tap. It starts a second wait, about one
    // second behind the first, and changes the current level while the first wait is still
    // running.
    Named("LevelBt2")->GetComponent<LevelButtonControl>()->LoadLevel();
    EXPECT_EQ(Overlays(), 2);
    EXPECT_EQ(GameData::currentLevel, 2) << "the level loaded is the one clicked last";
    // The first wait ends in this stretch, about 2 s after its click. It loads whatever level is
    // current by then, so the driver has level 2's 58 and not the 59 of level 1.
    StepSeconds(1.1f, kDt);
    ASSERT_EQ(Scene(), "LoadLevelScene");
    StepFrames(2, kDt);
    auto driver = FindObjectOfType<GameMain>();
    ASSERT_TRUE(driver);
    EXPECT_FLOAT_EQ(driver->time, 58);
    // The second wait went with its button: the level is not loaded again.
    StepSeconds(1.5f, kDt);
    // More than 2 s have now passed since the second click. Another load would have replaced the
    // driver and emptied this reference.
    EXPECT_TRUE(driver);
}

TEST_F(ChooseLevelTest, TheBackAndMoreGamesButtonsAndTheBackKey) {
    Open({});
    Tap("MoreGameButton");
    EXPECT_TRUE(log.Contains("MoreGame"));
    EXPECT_EQ(Scene(), "ChooseLevel");
    Tap("BackButton");
    EXPECT_EQ(Scene(), "StartSurface");

    ASSERT_TRUE(LoadScene("ChooseLevel"));
    StepFrames(1, kDt);
    auto& in = InputSystem::Get();
    in.PressKey(KeyCode::Escape);
    StepFrames(1, kDt);
    EXPECT_EQ(Scene(), "ChooseLevel") << "the release is what counts";
    in.ReleaseKey(KeyCode::Escape);
    StepFrames(2, kDt);
    EXPECT_EQ(Scene(), "StartSurface");
}

TEST_F(ChooseLevelTest, TheMenuMusicFollowsTheSwitchAndTheVolume) {
    // Both are set before the scene loads. The switch only mutes, so the volume of 0.4 is still
    // applied while the music is off.
    GameData::isOnBgm = false;
    GameData::bgmValue = 0.4f;
    Open({});
    auto music = Named("Main Camera")->GetComponent<AudioSource>();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->mute);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_TRUE(music->isPlaying()) << "muted, it goes on unheard";
}

TEST_F(ChooseLevelTest, TheSwipeHintShowsOnTheFirstVisitOnly) {
    Open({}, /*hintSeen=*/false);
    StepFrames(2, kDt);
    ASSERT_TRUE(Named("SwipeHint"));
    EXPECT_EQ(Prefs::GetInt("Display", -1), 1);
    Tap("LevelBt1");
    EXPECT_EQ(Overlays(), 0) << "the hint covers the buttons";
    Tap("HintOkButton");
    StepFrames(1, kDt);
    EXPECT_FALSE(Named("SwipeHint"));

    // The first pass reopens the scene in the same session and the second after a restart, so the
    // mark has to come from the store and not from memory.
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart);
        if (restart) Restart();
        ASSERT_TRUE(LoadScene("ChooseLevel"));
        StepFrames(2, kDt);
        EXPECT_FALSE(Named("SwipeHint")) << "removed at once on every later visit";
    }
}

// A button object built in code, its look set before it is first enabled.
TEST_F(ChooseLevelTest, ANameWithoutANumberAfterThePrefixKeepsTheScenesLookAndSaysSo) {
    struct Case {
        const char* name;
        bool parses;
        int level;
    };
    // LevelBt12 leaves "12" after seven characters and gives 12. LevelBt3a is refused whole, not
    // read as 3, and a refused name leaves the caller's -1 untouched.
    for (const Case c : {Case{"LevelBt12", true, 12}, Case{"LevelBt1", true, 1}, Case{"LevelBt", false, -1},
                         Case{"LevelBtX", false, -1}, Case{"LevelBt3a", false, -1}, Case{"Lvl", false, -1}}) {
        SCOPED_TRACE(c.name);
        int level = -1;
        EXPECT_EQ(LevelButtonControl::LevelOfName(c.name, level), c.parses);
        EXPECT_EQ(level, c.level);
    }
    Prefs::SetInt("Level5", 3);
    auto o = SceneObject::Create("LevelBtX");
    // Kept inactive while components and references are put in; activating it below is what makes
    // the control read its name.
    o->SetActive(false);
    auto item = o->AddComponent<UIItem>();
    item->SetEnabled(false);
    auto lock = SceneObject::Create("Lock");
    lock->transform().SetParent(&o->transform(), false);
    auto control = o->AddComponent<LevelButtonControl>();
    control->button = item;
    control->lockLevel = lock->AddComponent<SpriteRenderer>();
    control->star1 = SceneObject::Create("Star1")->AddComponent<SpriteRenderer>();
    // A sprite name that is neither DarkStar nor LightStar, so a change to either would show.
    control->star1->SetSprite("SceneStar");
    o->SetActive(true);
    EXPECT_TRUE(log.Contains("no level number after the 7-character prefix of \"LevelBtX\""));
    EXPECT_EQ(control->level, -1);
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_FALSE(item->enabled());
    EXPECT_EQ(control->star1->spriteName(), "SceneStar");
}

}  // namespace
