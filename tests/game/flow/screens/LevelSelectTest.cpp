// The level select scene: locks, clickable buttons, stars and vehicle windows from the stored
// progress, the page it opens on, swipes, the vehicle cross-fade before a level loads, and the
// guards on pages, markers and vehicle pictures.
#include <gtest/gtest.h>

#include "engine/sprite2d/SpriteRenderer.h"
#include "game/flow/screens/Level.h"
#include "game/flow/screens/Select.h"
#include "game/flow/screens/SelectCars.h"
#include "tests/game/flow/screens/ScreenTestKit.h"

using namespace engine;

namespace {

// Writes stored progress or game state first, then loads the LevelSelect scene and reads the
// outcome off objects found by name. That order matters, because each case expects the scene to
// show what was stored when it opened. Paging is checked through SelectCars::instance after
// simulated swipes, and level presses through Tap until the Loading scene appears. Some tests
// build buttons or a pager by hand instead, so that markers, pictures or the blocker can be left
// out.
class LevelSelectTest : public screentest::ScreenTest {
protected:
    void Open() {
        // A failed ASSERT returns from Open alone; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(LoadScene("LevelSelect"));
        StepFrames(2, kDt);
    }
    // Pads the number to two digits, so 5 looks up "Level05" and 12 looks up "Level12". A missing
    // object gives an empty Ref, which callers can assert on before using it.
    static Ref<Level> Button(int n) {
        auto o = Named("Level" + std::string(n < 10 ? "0" : "") + std::to_string(n));
        return o ? o->GetComponent<Level>() : Ref<Level>();
    }
    // Dereferences without a check and writes a single leading zero, so n must be the number of an
    // existing window from 1 to 9.
    static Color WindowTint(int n) {
        return Named("Window0" + std::to_string(n))->GetComponent<SpriteRenderer>()->color;
    }
    static float Alpha(const std::string& picture) { return Named(picture)->GetComponent<SpriteRenderer>()->color.a; }
    // Screen points of the level select's camera: 100 pixels per world unit, the centre at (640, 360).
    static Vector2 Screen(float worldX, float worldY) { return {640 + 100 * worldX, 360 + 100 * worldY}; }
};

TEST_F(LevelSelectTest, LocksClicksAndWindowsFollowTheUnlockedLevel) {
    struct Case {
        int stored;  // -1: the key is missing
        int lastClickable;
        int litWindows;
    };
    // A missing key must act like level 1: one clickable button and no lit window. A stored 6
    // opens buttons 1 to 6, leaves locks on 7 to 24 and lights windows 1 and 2.
    for (const Case c : {Case{-1, 1, 0}, Case{6, 6, 2}, Case{24, 24, 5}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored < 0)
            Prefs::DeleteKey("level");
        else
            Prefs::SetInt("level", c.stored);
        Open();
        for (int n = 1; n <= 24; ++n) {
            auto b = Button(n);
            ASSERT_TRUE(b) << n;
            EXPECT_EQ(b->levelIndex, n);
            EXPECT_EQ(b->isHaveBtnEvent, n <= c.lastClickable) << n;
            // The lock is the exact opposite of clickability, so a button that shows a lock and
            // still takes clicks fails one of these two checks.
            EXPECT_EQ(Shown(&b->lockSp->transform()), n > c.lastClickable) << n;
            EXPECT_EQ(b->levelIndexText->text, std::to_string(n));
        }
        for (int w = 1; w <= 5; ++w) EXPECT_EQ(WindowTint(w) == Color::white(), w <= c.litWindows) << w;
        // The loop above proves only that an unlit window is not white; this pins the dim colour,
        // on the window that lights last.
        EXPECT_EQ(WindowTint(5) == Select::kDim, c.litWindows < 5);
    }
}

TEST_F(LevelSelectTest, StarsShowTheStoredBestAndOddValuesShowAllThree) {
    struct Case {
        int stored;  // -99: missing
        int shown;
    };
    // Values outside 0 to 3 are part of the contract: 7 and -1 both show three stars. Because -1
    // is a real stored case here, the missing key needs another marker, -99.
    for (const Case c : {Case{-99, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 3}, Case{-1, 3}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored == -99)
            Prefs::DeleteKey("levelGainStar5");
        else
            Prefs::SetInt("levelGainStar5", c.stored);
        Open();
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(Shown(Child("Level05", "Star" + std::to_string(s))), s <= c.shown) << s;
    }
}

TEST_F(LevelSelectTest, OpensOnThePageOfTheCurrentLevelWithinTheMarkers) {
    struct Case {
        int level, page;
    };
    // Eight levels share a page, so 8 is the last of page 1 and 9 the first of page 2. Level 30
    // would fall on page 4 by that count, but is held at page 3, the last one with a marker.
    for (const Case c : {Case{1, 1}, Case{8, 1}, Case{9, 2}, Case{17, 3}, Case{24, 3}, Case{30, 3}}) {
        SCOPED_TRACE(c.level);
        gm().curLevel = c.level;
        Open();
        auto scroller = SelectCars::instance;
        ASSERT_TRUE(scroller);
        EXPECT_EQ(scroller->curPage, c.page);
        // One page is 12.8 units wide, the 1280 pixels of the screen at 100 pixels per unit. The
        // strip moves left as pages advance: page 3 sits at -25.6.
        EXPECT_FLOAT_EQ(scroller->transform().position().x, -12.8f * static_cast<float>(c.page - 1));
        EXPECT_EQ(Named("CurrentPageDot")->transform().position(),
                  Named("PageDot" + std::to_string(c.page))->transform().position());
        EXPECT_TRUE(
            log.Contains("curPage " + std::to_string(c.page) + " now level " + std::to_string(c.level) + "  -> "));
    }
}

TEST_F(LevelSelectTest, ASwipeTurnsOnePageOnlyPastHalfAUnitAndNeverPastTheEnds) {
    Open();
    auto scroller = SelectCars::instance;
    const Vector2 start = Screen(2, -1.7f);  // between the buttons and the page dots
    // At 100 pixels per unit, 40 pixels are 0.4 units, under the half-unit threshold; the 60-pixel
    // swipes below are 0.6 units and pass it.
    Swipe(start, start - Vector2(40, 0));
    EXPECT_EQ(scroller->curPage, 1) << "0.4 units";
    Swipe(start, start + Vector2(60, 0));
    EXPECT_EQ(scroller->curPage, 1) << "no page before the first";

    Swipe(start, start - Vector2(60, 0));
    EXPECT_EQ(scroller->curPage, 2);
    EXPECT_TRUE(scroller->isMove);
    EXPECT_TRUE(log.Contains("left----2"));
    // Exactly one sound so far, so the two refused swipes above played nothing.
    EXPECT_EQ(Audio::CountPlayed("fanYe"), 1);
    Swipe(start, start - Vector2(60, 0));
    EXPECT_EQ(scroller->curPage, 2) << "paging waits for the page tween";
    // Just longer than the page tween, after which isMove drops and the next swipe is accepted.
    StepSeconds(1.05f, kDt);
    EXPECT_FALSE(scroller->isMove);
    EXPECT_NEAR(scroller->transform().position().x, -12.8f, 1e-3);
    EXPECT_EQ(Named("CurrentPageDot")->transform().position(), Named("PageDot2")->transform().position());

    Swipe(start, start - Vector2(60, 0));
    StepSeconds(1.05f, kDt);
    // Two whole units, so the threshold can't be what refuses this swipe. The swipe back follows
    // without a wait, which also shows that a refused turn starts no tween.
    Swipe(start, start - Vector2(200, 0));
    EXPECT_EQ(scroller->curPage, 3) << "the last page turns no further";
    Swipe(start, start + Vector2(60, 0));
    EXPECT_EQ(scroller->curPage, 2);
    EXPECT_TRUE(log.Contains("right----2"));
}

TEST_F(LevelSelectTest, PressingALevelOfTheFirstFiveCrossFadesToItsVehicleBeforeLoading) {
    struct Case {
        int shownPicture, pressed;
        bool fades;
    };
    // The fade needs a level among the first five whose picture is not the one shown. Pressing 3
    // with picture 3 showing loads at once, pressing 3 with picture 1 showing fades, and 6 has no
    // picture of its own to fade to.
    for (const Case c : {Case{3, 3, false}, Case{1, 3, true}, Case{1, 6, false}}) {
        SCOPED_TRACE(c.pressed);
        // Unlocks levels 1 to 6, so each button pressed in the table takes the tap.
        Prefs::SetInt("level", 6);
        Prefs::SetInt("fiveCar", c.shownPicture);
        Open();
        EXPECT_EQ(gm().curFiveCarIndex, c.shownPicture);
        EXPECT_EQ(Alpha("Vehicle" + std::to_string(c.shownPicture)), 1);
        Tap("Level0" + std::to_string(c.pressed));
        EXPECT_EQ(gm().curLevel, c.pressed);
        if (c.fades) {
            EXPECT_TRUE(SelectCars::instance->isMove) << "paging stops at a press";
            EXPECT_TRUE(Shown(&Named("NotTouch")->transform())) << "the blocker covers the screen";
            // The new picture is stored at the press, before the fade has finished.
            EXPECT_EQ(Prefs::GetInt("fiveCar"), c.pressed);
            // Stops shortly before the load: the old picture is already gone and the new one more
            // than half visible, yet the scene is unchanged. The wait below then allows 0.3 s
            // more, which puts the load between about 1.9 and 2.2 s after the press.
            StepSeconds(1.9f, kDt);
            EXPECT_EQ(Scene(), "LevelSelect");
            EXPECT_NEAR(Alpha("Vehicle1"), 0, 1e-3);
            EXPECT_GT(Alpha("Vehicle3"), 0.5f);
            ASSERT_TRUE(WaitForScene("Loading", 0.3f));
        } else {
            EXPECT_EQ(Scene(), "Loading") << "at the end of the press's frame";
            EXPECT_EQ(Prefs::GetInt("fiveCar"), c.shownPicture);
        }
        // Loading is a stop on the way; this name tells it which scene comes next.
        EXPECT_EQ(gm().loadingSceneName, "City");
    }
}

TEST_F(LevelSelectTest, AStoredPictureOutsideTheFiveShowsTheFirstWithALogLine) {
    for (int stored : {9, 0, -2}) {
        SCOPED_TRACE(stored);
        Prefs::SetInt("fiveCar", stored);
        log.Clear();
        Open();
        EXPECT_TRUE(log.Contains("\"fiveCar\" holds " + std::to_string(stored) + ", outside the 5 vehicle pictures"));
        EXPECT_EQ(gm().curFiveCarIndex, 1);
        EXPECT_EQ(Alpha("Vehicle1"), 1);
        EXPECT_EQ(Alpha("Vehicle2"), 0);
    }
    // The last pass stored -2 and fell back to picture 1, which is the picture of level 1. No fade
    // is due, and 0.1 s would be too short for one.
    Tap("Level01");
    EXPECT_TRUE(WaitForScene("Loading", 0.1f)) << "picture 1 counts as shown";
}

TEST_F(LevelSelectTest, ButtonNumbersComeFromTheEndsOfTheirNames) {
    struct Case {
        const char* name;
        int level, levelNew01;
    };
    // Level105 separates the two classes: Level keeps all three digits, while Level_new01 reads
    // the last two, "05", and gets 5. Btn05 gives Level 0 but Level_new01 5, and names ending in
    // letters give 0 in both.
    for (const Case c : {Case{"Level12", 12, 12}, Case{"Level105", 105, 5}, Case{"Btn05", 0, 5},
                         Case{"LevelSeven", 0, 0}, Case{"LevelAB", 0, 0}}) {
        SCOPED_TRACE(c.name);
        auto a = SceneObject::Create(c.name);
        a->AddComponent<UIItem>();
        // No frame is stepped before the read, so the number must already be set when AddComponent
        // returns.
        EXPECT_EQ(a->AddComponent<Level>()->levelIndex, c.level);
        auto b = SceneObject::Create(c.name);
        b->AddComponent<UIItem>();
        EXPECT_EQ(b->AddComponent<Level_new01>()->levelIndex, c.levelNew01);
    }
    EXPECT_TRUE(log.Contains("\"LevelAB\": no number in the last 2 characters of the name"));
}

TEST_F(LevelSelectTest, APageWithoutAMarkerAndAPressWithoutPicturesAreLoggedAndGoOn) {
    auto pages = SceneObject::Create("Pages");
    auto scroller = pages->AddComponent<SelectCars>();
    auto marker = SceneObject::Create("OnlyDot");
    auto dot = SceneObject::Create("Dot");
    // Two pages but a single marker, so the move to page 2 finds none. The page still turns, and
    // the gap is logged.
    scroller->levelWindows = {SceneObject::Create("P1"), SceneObject::Create("P2")};
    scroller->dots = {marker};
    scroller->dot = dot;
    scroller->curPage = 1;
    scroller->carsCount = 2;
    scroller->MoveLeft();
    EXPECT_EQ(scroller->curPage, 2);
    EXPECT_TRUE(log.Contains("SelectCars: page 2 has no marker among the 1 dots"));

    gm().curLevel = 0;
    auto other = SceneObject::Create("Pages2");
    // The newer scroller takes over SelectCars::instance: the check below reads page 0, while the
    // first scroller stands on page 2.
    other->AddComponent<SelectCars>();  // no windows, no markers: page 0
    EXPECT_EQ(SelectCars::instance->curPage, 0);

    // A level of the first five pressed while no screen handed the pictures over.
    Prefs::SetInt("level", 2);
    auto o = SceneObject::Create("Level02");
    auto item = o->AddComponent<UIItem>();
    auto level = o->AddComponent<Level>();
    // Picture 1 shown and level 2 pressed would normally call for a cross-fade. With an empty
    // picture list the press logs that and goes straight on to loading.
    gm().curFiveCarIndex = 1;
    level->PressLevelBtn();
    EXPECT_TRUE(log.Contains("the shown vehicle picture 1 is not among the 0 vehicle pictures"));
    EXPECT_TRUE(log.Contains("can't find notTouch with tag"));
    EXPECT_FALSE(item->enabled());
    EXPECT_TRUE(WaitForScene("Loading", 0.1f));
    EXPECT_TRUE(log.Contains("level 2 has 0 of its 3 star pictures"));
}

TEST_F(LevelSelectTest, TheNewerButtonHidesItsNumberWhileLockedAndLoadsWithoutABlocker) {
    Prefs::SetInt("level", 3);
    auto bgObject = SceneObject::Create("bg");
    auto bg = bgObject->AddComponent<UICollider>();
    // Switched off beforehand, so that finding it enabled later proves the press did it.
    bg->SetEnabled(false);
    // Fills in the lock, backing and label before any frame runs, because the first frame is what
    // shows or hides them.
    auto make = [](const char* name) {
        auto o = SceneObject::Create(name);
        o->AddComponent<UIItem>();
        auto lock = SceneObject::Create("Lock"), backing = SceneObject::Create("Backing"),
             label = SceneObject::Create("Label");
        auto b = o->AddComponent<Level_new01>();
        b->lockObj = lock;
        b->huiStar = backing;
        b->levelIndexText = label->AddComponent<TextMesh>();
        return b;
    };
    // With 3 stored, Btn03 is the last open button and Btn04 the first locked one, the two sides
    // of the boundary.
    auto open = make("Btn03"), locked = make("Btn04");
    StepFrames(1, kDt);
    EXPECT_FALSE(open->lockObj->activeSelf());
    EXPECT_TRUE(open->huiStar->activeSelf());
    EXPECT_TRUE(locked->lockObj->activeSelf());
    EXPECT_FALSE(locked->huiStar->activeSelf());
    EXPECT_FALSE(locked->levelIndexText->gameObject().activeSelf());
    EXPECT_TRUE(open->isHaveBtnEvent);
    EXPECT_FALSE(locked->isHaveBtnEvent);

    open->PressLevelBtn();
    EXPECT_TRUE(log.Contains("can't find notTouch with tag"));
    EXPECT_TRUE(bg->enabled());
    EXPECT_EQ(gm().curLevel, 3);
    EXPECT_TRUE(WaitForScene("Loading", 0.1f));
}

TEST_F(LevelSelectTest, BackAndHelpLeaveWithTheBlockerOnAndTheMenuMusicPlays) {
    Open();
    EXPECT_EQ(Audio::CurrentMusic(), "mainmenuBgm");
    EXPECT_FALSE(Named("Blocker")->GetComponent<UICollider>()->enabled());
    Tap("HelpButton");
    // Named is tested first because the lookup comes back empty if the scene has already changed.
    EXPECT_TRUE(Named("Blocker") && Named("Blocker")->GetComponent<UICollider>()->enabled());
    ASSERT_TRUE(WaitForScene("Help", 0.1f));
    // Help has replaced the level select by now, so the scene is loaded again for the second exit.
    ASSERT_TRUE(LoadScene("LevelSelect"));
    StepFrames(1, kDt);
    Tap("BackButton");
    EXPECT_TRUE(WaitForScene("Conver", 0.1f));
}

}  // namespace
