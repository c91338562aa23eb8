// The daily-bonus window over the injected local calendar: which day of the five-day cycle each
// visit claims (one table of visits per story), what the window shows for it, the faults that are
// clamped with a log line, and the window in the start screen.
#include <vector>

#include "engine/store/Prefs.h"
#include "engine/ui/UITestInput.h"
#include "game/older/DailyBonusCtrl.h"
#include "tests/game/older/OlderTestKit.h"

using namespace engine;

namespace {

// Plays visits to the daily-bonus window on chosen calendar days and checks the stored cycle
// index, the marks on the items and the log. DateOfDay turns a year and a day number into a date,
// the fixture hands it to the local clock through today_, and Visit opens a new window on it and
// waits out its hidden first second. Progress lives in two preferences, DailyBouns for the index
// and NowDay for the day of the year, so each visit builds on what the one before it stored.
DateTime DateOfDay(int year, int dayOfYear) {
    DateTime d{year, 1, 1, 10, 0, 0, 0};
    while (true) {
        DateTime next = d;
        next.month = d.month + 1;
        // The month is tested first so that dayOfYear is never asked about a thirteenth month. The
        // loop stops at the last month whose first day is not past the wanted day.
        if (next.month > 12 || next.dayOfYear() > dayOfYear) break;
        d = next;
    }
    // Day 101 of 2026 stops at April, whose first is day 91, and gives 101 - 91 + 1 = 11, so 11
    // April.
    d.day = dayOfYear - DateTime{year, d.month, 1}.dayOfYear() + 1;
    return d;
}

class DailyBonusTest : public oldertest::OlderScreenTest {
protected:
    void SetUp() override {
        OlderScreenTest::SetUp();
        // The clock reads today_ at each call, so changing the field is enough to move the day.
        LocalClock::SetNow([this] { return today_; });
    }
    void TearDown() override {
        // The callback holds this fixture, so it is dropped before the fixture goes.
        LocalClock::SetNow({});
        OlderScreenTest::TearDown();
    }

    // One visit of a fresh window on that day, stepped until the window has opened.
    Ref<DailyBonusCtrl> Visit(int year, int dayOfYear, int days = 5) {
        today_ = DateOfDay(year, dayOfYear);
        LocalClock::SetNow([this] { return today_; });  // a restarted engine has the system clock again
        if (dialog_) {
            Destroy(dialog_.get());
            StepFrames(1, kDt);
        }
        dialog_ = Instantiate(Templates::Load("DailyBonus"));
        auto window = dialog_->GetComponentInChildren<DailyBonusCtrl>();
        // Set between creation and the first stepped frame, so the window starts with this cycle
        // length.
        window->days = days;
        StepFrames(1, kDt);
        EXPECT_EQ(window->transform().localScale(), Vector3(0, 0, 0)) << "hidden for its first second";
        StepSeconds(1, kDt);
        EXPECT_EQ(window->transform().localScale(), Vector3(1, 1, 1));
        return window;
    }
    static std::string Claimed(const DailyBonusCtrl& window) {
        std::string out;
        for (auto& item : window.list) out += item->hasImage->gameObject().activeSelf() ? "x" : ".";
        return out;
    }
    // Items are counted from 0. A second visit on the same day has no item marked TODAY and gives
    // -1.
    static int Today(const DailyBonusCtrl& window) {
        for (size_t i = 0; i < window.list.size(); ++i)
            if (window.list[i]->day->text == "TODAY") return static_cast<int>(i);
        return -1;
    }

    DateTime today_;
    Ref<SceneObject> dialog_;
};

struct Step {
    int year, day;
    int index;          // "DailyBouns" after the visit
    int today;          // the item that plays today's animation; -1 for none
    const char* shown;  // claimed items once the animation is over
};

TEST_F(DailyBonusTest, VisitsClaimTheNextDayOfTheCycleAndAMissedDayStartsItAgain) {
    struct Story {
        const char* what;
        std::vector<Step> steps;
    };
    // Preferences outlive the restart between stories, so each story must open on a day that is
    // neither the previous story's final day nor the day after it. The second starts on day 10
    // after 105, the third on 364 after 15.
    const Story stories[] = {
        {"three days running, a second visit on the third, then a day missed",
         {{2026, 101, 0, 0, "x...."},
          {2026, 102, 1, 1, "xx..."},
          {2026, 103, 2, 2, "xxx.."},
          {2026, 103, 2, -1, "xxx.."},
          {2026, 105, 0, 0, "x...."}}},
        {"after the fifth day the cycle starts again",
         {{2026, 10, 0, 0, "x...."},
          {2026, 11, 1, 1, "xx..."},
          {2026, 12, 2, 2, "xxx.."},
          {2026, 13, 3, 3, "xxxx."},
          {2026, 14, 4, 4, "xxxxx"},
          {2026, 15, 0, 0, "x...."}}},
        {"the year's turn is not the next day",
         {{2025, 364, 0, 0, "x...."}, {2025, 365, 1, 1, "xx..."}, {2026, 1, 0, 0, "x...."}}},
        {"from 366 in a leap year too",
         {{2024, 365, 0, 0, "x...."}, {2024, 366, 1, 1, "xx..."}, {2025, 1, 0, 0, "x...."}}},
        // Only the day of the year is kept, so a year and a day later reads as the next day.
        {"a year and a day later counts as the next day", {{2025, 100, 0, 0, "x...."}, {2026, 101, 1, 1, "xx..."}}},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.what);
        Restart();
        App::SetScreenSize(1280, 720);
        for (const Step& s : story.steps) {
            SCOPED_TRACE(testing::Message() << s.year << " day " << s.day);
            auto window = Visit(s.year, s.day);
            // The next day number adds one to the index, wrapping from 4 to 0; the same day keeps
            // it; other days reset it. So 103 after 102 gives 2, 105 after 103 gives 0, and day 1
            // after 365 gives 0 because it is not 366.
            EXPECT_EQ(Prefs::GetInt("DailyBouns", -9), s.index);
            EXPECT_EQ(Prefs::GetInt("NowDay", -9), s.day);
            EXPECT_EQ(Today(*window), s.today);
            StepSeconds(1.05f, kDt);  // today's coins
            EXPECT_EQ(Claimed(*window), s.shown);
            int fired = 0;
            for (auto& item : window->list) fired += item->showAnimator->timesFired("GetCoins");
            EXPECT_EQ(fired, s.today >= 0 ? 1 : 0) << "a day already claimed animates nothing";
        }
    }
}

TEST_F(DailyBonusTest, TodaysItemTurnsRedThenShowsItsCoinsWithTheTriggerAndTheSound) {
    auto window = Visit(2026, 50);
    auto item = window->list[0];
    EXPECT_EQ(item->day->text, "TODAY");
    EXPECT_EQ(item->day->color, Color(1, 0.286f, 0.286f, 1));
    EXPECT_TRUE(item->image->gameObject().activeSelf());
    EXPECT_FALSE(window->closeButton->activeSelf()) << "away for a second on a new day";
    EXPECT_EQ(window->list[1]->money->text, "+200") << "amounts show from the start";
    // Plays from before this point are subtracted later, so only the coin sound of this wait is
    // counted.
    const int played = Audio::CountPlayed("showStar");
    GameData::isOnSound = false;  // the coin sound ignores the switch
    StepSeconds(1.05f, kDt);
    EXPECT_EQ(item->money->text, "+100");
    EXPECT_FALSE(item->image->gameObject().activeSelf());
    EXPECT_TRUE(item->hasImage->gameObject().activeSelf());
    EXPECT_EQ(item->showAnimator->timesFired("GetCoins"), 1);
    EXPECT_EQ(Audio::CountPlayed("showStar") - played, 1);
    EXPECT_TRUE(item->source()->isPlaying());
    EXPECT_FALSE(item->source()->loop);
    EXPECT_TRUE(window->closeButton->activeSelf());

    // The next visit on the same day: the claimed day without its amount, the button as it is.
    auto again = Visit(2026, 50);
    EXPECT_EQ(again->list[0]->money->text, "");
    EXPECT_EQ(again->list[1]->money->text, "+200");
    EXPECT_TRUE(again->closeButton->activeSelf());
}

TEST_F(DailyBonusTest, AStoredIndexBeyondTheListIsClampedWithALogLine) {
    Prefs::SetInt("DailyBouns", 9);
    Prefs::SetInt("NowDay", 40);
    // The day equals the stored NowDay, so the index is only clamped from 9 to 4 and all five
    // items show as claimed.
    auto window = Visit(2026, 40);
    EXPECT_TRUE(log.Contains("stored day index 9 is outside the 5 days; taken as 4"));
    EXPECT_EQ(Claimed(*window), "xxxxx");

    log.Clear();
    Prefs::SetInt("DailyBouns", 7);
    // Day 41 follows the stored 40, so the clamped 4 moves on, and past the last item that is 0.
    window = Visit(2026, 41);
    EXPECT_TRUE(log.Contains("stored day index 7 is outside the 5 days; taken as 4"));
    EXPECT_EQ(Prefs::GetInt("DailyBouns", -9), 0) << "the clamped cycle was complete: it starts again";
    EXPECT_EQ(Today(*window), 0);
}

TEST_F(DailyBonusTest, MoreDaysThanItemsIsCutToTheItemsWithALogLine) {
    const int expected[] = {0, 1, 2, 3, 4, 0};
    // Days 200 to 204 give 0 to 4; day 205 wraps to 0, where a cycle of seven would have gone on
    // to 5.
    for (int d = 0; d < 6; ++d) {
        SCOPED_TRACE(d);
        auto window = Visit(2026, 200 + d, 7);
        EXPECT_EQ(Prefs::GetInt("DailyBouns", -9), expected[d]);
    }
    EXPECT_TRUE(log.Contains("days 7 but 5 day items; the cycle is cut to 5"));
}

TEST_F(DailyBonusTest, CloseTakesTheWholeDialog) {
    auto window = Visit(2026, 70);
    auto dialog = Ref<SceneObject>(&window->transform().parent()->gameObject());
    ASSERT_EQ(dialog->name, "DailyBonusDialog");
    window->Close();
    StepFrames(1, kDt);
    EXPECT_FALSE(dialog);
    EXPECT_FALSE(window);
}

TEST_F(DailyBonusTest, InTheStartScreenItsButtonClosesItAndFreesTheButtonsBelow) {
    today_ = DateOfDay(2026, 90);
    LocalClock::SetNow([this] { return today_; });
    ASSERT_TRUE(LoadScene("StartSurface"));
    StepFrames(1, kDt);
    Tap("StartButton");
    // Long enough for the window to open and for its close button, away for a second on a new day,
    // to come back.
    StepSeconds(2.2f, kDt);
    EXPECT_EQ(Scene(), "StartSurface") << "the window's blocker takes the tap";
    EXPECT_EQ(Prefs::GetInt("DailyBouns", -9), 0);
    ASSERT_TRUE(uitest::Tap("DailyBonusClose"));
    StepFrames(1, kDt);
    EXPECT_FALSE(Named("DailyBonusDialog"));
    // The blocker is only switched off, not destroyed, and Named finds inactive objects too.
    EXPECT_FALSE(Named("DailyBonusBlocker")->activeSelf());
    Prefs::SetFloat("SoundValue", 1);
    GameData::isOnSound = false;
    Tap("StartButton");
    EXPECT_TRUE(WaitForScene("ChooseLevel", 0.1f));
}

}  // namespace
