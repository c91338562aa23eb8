/*
 * Checks the small parts between the game and its services: actions that run once per version, a
 * stored schedule that hides or shows an item, a button's click sound and a helper that moves an
 * object along world x. Version actions and the schedule keep their progress in Prefs, so their
 * tests repeat calls, some across a restart, and follow the stored values. The schedule advances
 * with each creation that consults it, not with time, which is why its tests make a fresh object
 * for every step.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/store/Prefs.h"
#include "services/AppVersionAction.h"
#include "services/ButtonSound.h"
#include "services/SDKComponent.h"
#include "services/SorvikComponentEx.h"
#include "services/SorvikItemShowCtrl.h"
#include "tests/support/EngineFixture.h"

using engine::Prefs;
using Action = AppVersionAction::VersionAction;

class ServiceGlueTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("Help"));
    }
};

TEST_F(ServiceGlueTest, EachVersionActionRunsOnceAcrossRuns) {
    int first = 0, second = 0;
    // Builds a fresh list for each check. The lambdas refer to the counters outside, so first and
    // second add up over both runs.
    auto list = [&] {
        return std::vector<Action>{{"1.0", "1", [&first] { ++first; }}, {"1.0", "2", [&second] { ++second; }}};
    };
    Action::CheckAndInvoke(list());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The key joins version and number, "1.0" and "1" giving "VersionAction (1.0:1)". A change in
    // either part makes a new action that has not run yet.
    EXPECT_EQ(Prefs::GetInt("VersionAction (1.0:1)"), 1);
    EXPECT_TRUE(log.Contains("VersionAction (1.0:2) begin Invoke Addition Action"));
    EXPECT_TRUE(log.Contains("VersionAction (1.0:2) end Invoke Addition Action"));
    EXPECT_EQ(log.lines().back().text, "End VersionAction Checker");

    Restart();
    log.Clear();
    Action::CheckAndInvoke(list());
    EXPECT_EQ(first, 1) << "the next run of the same version runs nothing";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(log.Count(" Has Been Invoke Addition Action"), 2);
    EXPECT_TRUE(log.Contains("VersionAction (1.0:1) Has Been Invoke Addition Action"));

    // Another version's key is its own.
    Action::CheckAndInvoke({{"1.1", "1", [&first] { ++first; }}});
    EXPECT_EQ(first, 2);
}

TEST_F(ServiceGlueTest, AFailingOrMissingActionIsLoggedAndCountsAsDone) {
    int runs = 0;
    auto failing = [&runs] {
        ++runs;
        throw std::runtime_error("disk full");
    };
    // One action throws and the other has nothing to call. Both must be dealt with inside the
    // checker, or the entries after them would not be reached.
    Action::CheckAndInvoke({{"2.0", "7", failing}, {"2.0", "8", nullptr}});
    EXPECT_TRUE(log.Contains("VersionAction (2.0:7) exception Invoke Addition Action : disk full"));
    EXPECT_TRUE(log.Contains("VersionAction (2.0:8) exception Invoke Addition Action : "));
    EXPECT_FALSE(log.Contains("VersionAction (2.0:7) end Invoke Addition Action"));
    EXPECT_TRUE(log.Contains("End VersionAction Checker")) << "the list goes on";
    // The attempt is recorded, not its success. An action that failed runs again only under
    // another version or number, because that gives it a new key.
    Action::CheckAndInvoke({{"2.0", "7", failing}});
    EXPECT_EQ(runs, 1) << "not tried again in this version";
}

TEST_F(ServiceGlueTest, TheRunnerComponentChecksItsEmptyList) {
    engine::SceneObject::Create("AppVersionAction")->AddComponent<AppVersionAction>();
    EXPECT_FALSE(log.Contains("End VersionAction Checker")) << "on its first frame";
    StepFrames(1);
    // An empty list still writes the closing line, but no line about any action.
    EXPECT_EQ(log.Count("End VersionAction Checker"), 1);
    EXPECT_EQ(log.Count("Invoke Addition Action"), 0);
}

// The show schedule: creations of an object with the control, each reading as shown or hidden.
class ShowScheduleTest : public ServiceGlueTest {
protected:
    // One creation of the item; true when it shows.
    bool Create(std::vector<int> showCount, float draw = 0.5f, float chance = 1, const std::string& key = "Ad") {
        auto o = engine::SceneObject::Create("Item");
        auto ctrl = o->AddComponent<SorvikItemShowCtrl>();  // its own creation: nothing scheduled yet
        // A hidden item is one scaled to zero. Starting from one makes an item that the schedule
        // leaves alone read as shown.
        o->transform().SetLocalScale(engine::Vector3::one());
        ctrl->showCount = std::move(showCount);
        ctrl->showChangce = chance;
        ctrl->saveKey = key;
        // Called directly so that the test supplies the draw.
        ctrl->ApplySchedule(draw);
        const bool shown = o->transform().localScale() != engine::Vector3::zero();
        // Only the object goes. The counts stored under key stay, and the next Create carries on
        // from them.
        engine::Destroy(o.get());
        return shown;
    }
    static std::string Pattern(const std::vector<bool>& shown) {
        std::string out;
        for (bool s : shown) out += s ? 'S' : '-';
        return out;
    }
};

TEST_F(ShowScheduleTest, StagesHideThenShowAndTheLastRepeats) {
    struct Case {
        std::vector<int> showCount;
        const char* pattern;  // 12 creations
    };
    // Each number says how many creations stay hidden before one shows. {1, 3} gives "-S" for its
    // first stage, then "---S" over and over. {0, 2} has nothing to hide at first, so it opens
    // with S and goes on with "--S".
    const Case cases[] = {
        {{2}, "--S--S--S--S"},
        {{1, 3}, "-S---S---S--"},
        {{0}, "SSSSSSSSSSSS"},
        {{0, 2}, "S--S--S--S--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // All rows use the key Ad, so the progress of the row before has to be wiped.
        Prefs::DeleteAll();
        std::vector<bool> shown;
        for (int k = 0; k < 12; ++k) shown.push_back(Create(c.showCount));
        EXPECT_EQ(Pattern(shown), c.pattern);
    }
}

TEST_F(ShowScheduleTest, TheScheduleSurvivesARestartUnderItsOwnKeys) {
    EXPECT_FALSE(Create({1, 3}));
    // AdTimse counts the hidden creations of the current stage: 1 after the first. When the item
    // shows, it returns to 0 and AdIndex moves from 0 to 1.
    EXPECT_EQ(Prefs::GetInt("AdTimse"), 1);
    EXPECT_TRUE(Create({1, 3}));
    EXPECT_EQ(Prefs::GetInt("AdTimse"), 0);
    EXPECT_EQ(Prefs::GetInt("AdIndex"), 1);
    Restart();
    ASSERT_TRUE(LoadScene("Help"));
    EXPECT_FALSE(Create({1, 3}));
    EXPECT_EQ(Prefs::GetInt("AdTimse"), 1) << "stage 2 goes on where it was";
    EXPECT_FALSE(Create({1, 3}, 0.5f, 1, "Other"));
    EXPECT_EQ(Prefs::GetInt("OtherTimse"), 1) << "another key keeps its own schedule";
    EXPECT_EQ(Prefs::GetInt("AdTimse"), 1);
}

TEST_F(ShowScheduleTest, TheChanceAtItsEdgeDraws) {
    struct Case {
        float chance, draw;
        bool consulted;  // false: hidden without touching the schedule
    };
    // The schedule is consulted when the draw is not above the chance: 0.5 against 0.5 passes,
    // 0.5001 does not. Equality counts, so a draw of 0 passes even at chance 0.
    const Case cases[] = {
        {1, 1, true}, {1, 0, true}, {0, 0, true}, {0, 0.0001f, false}, {0, 1, false}, {0.5f, 0.5f, true},
        {0.5f, 0.5001f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "chance " << c.chance << " draw " << c.draw);
        Prefs::DeleteAll();
        // showCount [0]: a consulted schedule always shows.
        EXPECT_EQ(Create({0}, c.draw, c.chance), c.consulted);
        // An item hidden by the chance must not use up a step of the schedule, so its key is not
        // even written.
        EXPECT_EQ(Prefs::HasKey("AdTimse"), c.consulted);
        // With no stages a consulted schedule leaves the item as it is.
        EXPECT_EQ(Create({}, c.draw, c.chance), c.consulted);
    }
}

TEST_F(ShowScheduleTest, AStoredStagePastAShortenedListClampsToItsLast) {
    Prefs::SetInt("AdIndex", 5);  // stored by a version whose list was longer
    Prefs::SetInt("AdTimse", 0);
    // Stage 5 becomes 1, the last index of two stages, and the corrected index is stored. This
    // creation already counts as the first of that stage's two hidden ones.
    EXPECT_FALSE(Create({1, 2}));
    EXPECT_TRUE(log.Contains("stored stage 5 under \"AdIndex\" is outside the 2 stages of showCount; using stage 1"));
    EXPECT_EQ(Prefs::GetInt("AdIndex"), 1);
    EXPECT_FALSE(Create({1, 2}));
    EXPECT_TRUE(Create({1, 2})) << "the last stage: two hidden, then shown";
    // A negative index also ends up at the last stage, not at the first.
    Prefs::SetInt("AdIndex", -3);
    EXPECT_FALSE(Create({1, 2}));
    EXPECT_EQ(Prefs::GetInt("AdIndex"), 1);
}

TEST_F(ShowScheduleTest, ACreatedObjectConsultsTheScheduleOnItsOwn) {
    // The control's own creation in a tree copied from an object: the default chance 1 always
    // consults, so the copies follow the schedule.
    auto original = engine::SceneObject::Create("Original");
    // Kept inactive so that the control does not consult the schedule while it is being set up.
    // The copies start inactive too, and SetActive(true) sets off each one's turn.
    original->SetActive(false);
    auto ctrl = original->AddComponent<SorvikItemShowCtrl>();
    ctrl->showCount = {1};
    std::string pattern;
    for (int k = 0; k < 4; ++k) {
        auto copy = engine::Instantiate(original);
        copy->SetActive(true);
        pattern += copy->transform().localScale() == engine::Vector3::zero() ? '-' : 'S';
    }
    // Four separate objects share one sequence, because the count lives in Prefs under the default
    // key and not in the control.
    EXPECT_EQ(pattern, "-S-S");
}

TEST_F(ServiceGlueTest, ButtonSoundPreparesItsClickWithoutPlaying) {
    auto o = engine::SceneObject::Create("Button");
    auto sound = o->AddComponent<ButtonSound>();
    sound->click = "click";
    // The component makes its audio source by itself during these frames; the test only names the
    // clip.
    StepFrames(2);
    ASSERT_TRUE(sound->source);
    EXPECT_EQ(sound->source->gameObject().name, "Button");
    EXPECT_EQ(sound->source->clip, "click");
    EXPECT_FALSE(sound->source->loop);
    EXPECT_FALSE(sound->source->isPlaying());
}

TEST_F(ServiceGlueTest, SetPXMovesOnlyTheWorldX) {
    auto parent = engine::SceneObject::Create("Parent");
    // A parent away from the origin makes world and local x differ. World -4 under a parent at 10
    // is local -14, while writing -4 as the local value would land at world 6 and fail.
    parent->transform().SetPosition({10, 0, 0});
    auto o = engine::SceneObject::Create("Item");
    o->transform().SetParent(&parent->transform());
    o->transform().SetPosition({1, 2, 3});
    auto c = o->AddComponent<SDKComponent>();
    SorvikComponentEx::SetPX(*c, -4);
    EXPECT_NEAR(o->transform().position().x, -4, 1e-5);
    EXPECT_NEAR(o->transform().position().y, 2, 1e-5);
    EXPECT_NEAR(o->transform().position().z, 3, 1e-5);
}
