/*
 * Plays level wins against the rate prompt and checks when it asks, what an answer changes and
 * when the caller's callback runs. CompleteLevel runs the callback at once or holds it while the
 * question is open, so the result of Win doubles as the sign of a prompt. Rateme_nowLevel gathers
 * the distinct levels won, and Rateme_preLevel holds that list as a prompt last left it; a
 * difference of three levels makes the next prompt due. Dialogs are answered by taps on named
 * objects, and the saved values outlast Restart.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/Prefs.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITestInput.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/device/Device.h"
#include "services/MessageBox.h"
#include "services/RatemeButton.h"
#include "services/RatemeLevelHandler.h"
#include "services/SDKManager.h"
#include "tests/support/EngineFixture.h"

using engine::Prefs;

class RatemeLevelHandlerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("Conver"));
    }
    // Wins a level; returns how often its callback ran during the call. A prompt keeps the
    // callback until it is answered, after this call has returned, so the count outlives it.
    int Win(const std::string& id) {
        auto runs = std::make_shared<int>(0);
        RatemeLevelHandler::GetInstance()->CompleteLevel(id, [runs] { ++*runs; });
        // Gives 1 when the level passed without a prompt and 0 when a prompt is holding the
        // callback.
        return *runs;
    }
    // Prompts shown in the present run. The number is saved, but a new run sets it back to 0.
    int Prompts() { return Prefs::GetInt("Rateme_nowShowRateme"); }
    // The prompt's question on screen, or none.
    engine::Ref<MessageBox> Asking() {
        // Looks only at the question part, so a dialog that has moved on to its stars gives none,
        // as does a question that is hidden.
        auto box = MessageBox::_instance;
        return box && box->messageBoxRoot && box->messageBoxRoot->activeInHierarchy() ? box : engine::Ref<MessageBox>();
    }
    // Answers the prompt's question with No, a frame later (laid out).
    void AnswerNo() {
        StepFrames(1);
        // A failed assertion here leaves only this helper and the test goes on, so callers check
        // the outcome of the answer themselves.
        ASSERT_TRUE(engine::uitest::Tap("BoxNoButton"));
    }
};

TEST_F(RatemeLevelHandlerTest, MadeFromItsTemplateAndKept) {
    auto h = RatemeLevelHandler::GetInstance();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->gameObject().name, "RatemeLevelHandler");
    EXPECT_EQ(RatemeLevelHandler::Instance(), h);
    ASSERT_TRUE(LoadScene("Help"));
    // The handler was made in the scene before, so finding the same one shows that it outlives a
    // scene load, and with it the callback it may be holding.
    EXPECT_EQ(RatemeLevelHandler::UnSafeInstance(), h);

    auto copy = engine::Instantiate(engine::Templates::Load("RatemeLevelHandler"));
    StepFrames(1);
    EXPECT_FALSE(copy) << "a later copy destroys itself";
    EXPECT_EQ(RatemeLevelHandler::UnSafeInstance(), h);
}

TEST_F(RatemeLevelHandlerTest, ThirdDistinctLevelPromptsAndEveryCallbackRunsOnce) {
    EXPECT_EQ(Win("1"), 1);
    EXPECT_EQ(Win("2"), 1);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_FALSE(MessageBox::_instance) << "no prompt at levels 1 and 2";
    int third = 0;
    // Win would return before the answer, so the callback is passed directly and counts into a
    // local that stays alive until the question is answered.
    RatemeLevelHandler::GetInstance()->CompleteLevel("3", [&third] { ++third; });
    EXPECT_EQ(third, 0) << "the callback waits for the answer";
    auto box = Asking();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->messageText->text, "Are you enjoying CityWorks ?");
    EXPECT_EQ(box->yesButtonText->text, "Yes");
    EXPECT_EQ(box->noButtonText->text, "No");
    AnswerNo();
    EXPECT_EQ(third, 1);
    StepFrames(1);
    EXPECT_FALSE(box) << "No closes the dialog";
    EXPECT_EQ(Prompts(), 1);
    // Both lists are equal right after a prompt, so the count towards the next one starts again
    // from zero new levels.
    EXPECT_EQ(Prefs::GetString("Rateme_nowLevel"), "1,2,3");
    EXPECT_EQ(Prefs::GetString("Rateme_preLevel"), "1,2,3");
    EXPECT_FALSE(RatemeLevelHandler::UnSafeInstance()->canShowDialgoNow);
    EXPECT_EQ(RatemeLevelHandler::PlayedLevelCount(), 3);

    EXPECT_EQ(Win("3"), 1);
    EXPECT_FALSE(MessageBox::_instance) << "a replayed level prompts nothing";
    EXPECT_TRUE(log.Contains(" Already have target ID : 3"));
    EXPECT_EQ(Prefs::GetString("Rateme_nowLevel"), "1,2,3");
    EXPECT_EQ(Prompts(), 1);

    // The first close used up the callback, so closing again must leave third at 1.
    RatemeLevelHandler::GetInstance()->OnRatemeDialogClose();  // a second close runs nothing
    EXPECT_EQ(third, 1);
}

TEST_F(RatemeLevelHandlerTest, TwoPromptsPerRunThenTheNextRunPromptsAtOnce) {
    // At level 3 there are 3 new levels against none saved, at level 6 again 6 - 3 = 3. At level 9
    // the difference is 9 - 6 = 3 too, but two prompts have been shown, so the saved list stays at
    // six levels and the third prompt remains due.
    for (int level = 1; level <= 9; ++level) {
        const bool prompted = Win(std::to_string(level)) == 0;
        EXPECT_EQ(prompted, level == 3 || level == 6) << "level " << level;
        if (prompted) AnswerNo();
    }
    EXPECT_EQ(Prompts(), 2) << "prompted at levels 3 and 6; level 9 is over the limit";
    EXPECT_FALSE(Asking());
    EXPECT_EQ(Prefs::GetString("Rateme_preLevel"), "1,2,3,4,5,6");

    // The saved lists survive, so the new handler finds 9 levels against 6 and is ready to ask
    // straight away. That is why a win that adds no new level is enough below.
    Restart();
    ASSERT_TRUE(LoadScene("Conver"));
    auto h = RatemeLevelHandler::GetInstance();
    EXPECT_EQ(Prompts(), 0) << "the count restarts in every run";
    EXPECT_TRUE(h->canShowDialgoNow);
    EXPECT_TRUE(log.Contains("Rest Reteme Count Limit : 0"));
    EXPECT_EQ(Win("1"), 0) << "a replayed level: the third prompt of the installation";
    EXPECT_TRUE(Asking());
    EXPECT_EQ(Prompts(), 1);
}

TEST_F(RatemeLevelHandlerTest, NoPromptOnceDisabled) {
    // Set before the handler exists. Six wins pass both points, levels 3 and 6, at which a prompt
    // would otherwise come.
    Prefs::SetInt("ratemeDisabled", 1);
    for (int level = 1; level <= 6; ++level) EXPECT_EQ(Win(std::to_string(level)), 1);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_TRUE(log.Contains("Is Diable : True"));
}

TEST_F(RatemeLevelHandlerTest, WithoutTheCompletionMenuRuleThePromptWaitsForASceneLoad) {
    auto h = RatemeLevelHandler::GetInstance();
    // With this rule off, a win only marks the prompt as due and hands control back at once; the
    // scene load then does the asking. No callback is held meanwhile, so all three wins return 1.
    h->onlyShowDiaglogAfterGameCompleteMenu = false;
    for (const char* id : {"1", "2", "3"}) EXPECT_EQ(Win(id), 1);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_TRUE(h->canShowDialgoNow);
    ASSERT_TRUE(LoadScene("LevelSelect"));
    EXPECT_EQ(Prompts(), 1);
    EXPECT_TRUE(Asking()) << "asked in the new scene";
    EXPECT_TRUE(h->sceneChangeFlagWhileDelay);
}

TEST_F(RatemeLevelHandlerTest, CountingOnlyThisRunsLevels) {
    Prefs::SetString("Rateme_nowLevel", "1,2,3,4");
    auto original = engine::Templates::Load("RatemeLevelHandler");
    // The setting goes on the template before GetInstance makes its copy, because the handler
    // compares its lists while starting up; set on the finished handler it would come too late.
    original->GetComponent<RatemeLevelHandler>()->countLevelOnlyCurrentPlay = true;
    auto h = RatemeLevelHandler::GetInstance();
    // Start-up copies the four earlier levels into the saved list, so they no longer count. Wins
    // 5, 6 and 7 then give 7 - 4 = 3 new levels, and the prompt comes at 7.
    EXPECT_EQ(Prefs::GetString("Rateme_preLevel"), "1,2,3,4");
    EXPECT_FALSE(h->canShowDialgoNow);
    Win("5");
    Win("6");
    EXPECT_EQ(Prompts(), 0);
    Win("7");
    EXPECT_EQ(Prompts(), 1);
}

TEST(RatemeListText, SplitAndJoin) {
    struct Case {
        const char* text;
        std::vector<std::string> list;
    };
    // An empty first piece is dropped, so empty text gives an empty list and ",a" gives just "a".
    // Empty pieces in the middle or at the end are kept.
    const Case cases[] = {
        {"1,2,3", {"1", "2", "3"}}, {"", {}}, {",a", {"a"}}, {"a,,b", {"a", "", "b"}}, {"a,", {"a", ""}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The leftover entry shows that String2List replaces the contents of its output instead of
        // adding to them.
        std::vector<std::string> got{"stale"};
        RatemeLevelHandler::String2List(c.text, got);
        EXPECT_EQ(got, c.list);
    }
    // Unlike String2List, the array form keeps the one empty piece, so the two cannot be exchanged
    // where empty text may occur.
    EXPECT_EQ(RatemeLevelHandler::String2Array(""), std::vector<std::string>{""});
    EXPECT_EQ(RatemeLevelHandler::List2String({}), "");
    EXPECT_EQ(RatemeLevelHandler::List2String({"1", "2"}), "1,2");
}

// After Yes the star part: its display is counted, the stars light up to the one under the finger,
// and each answer ends the prompt (the callback runs once) and closes the dialog.
TEST_F(RatemeLevelHandlerTest, TheStarPartAndItsAnswers) {
    struct Case {
        const char* answer;  // the object tapped in the star part
        const char* counter;
        bool disabled;       // the prompt stays away afterwards
        bool ratePage;
    };
    // The first and the last star are both tried and expect the same result: the number of stars
    // does not decide whether the rate page opens. The "{0}" is part of the saved key as it
    // stands, not a place filled in before the lookup.
    const Case cases[] = {
        {"RateStar0", "rating ok tap times {0}", true, true},
        {"RateStar4", "rating ok tap times {0}", true, true},
        {"NeverButton", "rating never tap times {0}", true, false},
        {"MaybeLaterButton", "rating maybelater tap times {0}", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Prefs::DeleteAll();  // a fresh installation for each answer
        // Comes after the wipe, so the new handler reads empty lists and level 3 is the first
        // prompt in each pass.
        Restart();
        ASSERT_TRUE(LoadScene("Conver"));
        Win("1");
        Win("2");
        int runs = 0;
        RatemeLevelHandler::GetInstance()->CompleteLevel("3", [&runs] { ++runs; });
        auto box = Asking();
        ASSERT_TRUE(box);
        StepFrames(1);
        ASSERT_TRUE(engine::uitest::Tap("BoxYesButton"));
        EXPECT_FALSE(box->messageBoxRoot->activeSelf());
        ASSERT_TRUE(box->starRoot->activeInHierarchy()) << "Yes shows the stars";
        EXPECT_EQ(box->rateText->text, "Show your love by giving CityWorks 5 stars! Or tell us what do you think.");
        EXPECT_EQ(Prefs::GetInt("rating display times {0}"), 1);
        EXPECT_EQ(runs, 0) << "still waiting for the stars";
        // Remembered so that the check after the tap measures only what this answer opened,
        // whatever earlier passes left in the list.
        const size_t opened = sdk::Device::OpenedUrls().size();

        StepFrames(1);
        ASSERT_TRUE(engine::uitest::Tap(c.answer));
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(Prefs::GetInt(c.counter), 1);
        EXPECT_EQ(SDKManager::Instance()->IsRatemeDisabled(), c.disabled);
        EXPECT_EQ(sdk::Device::OpenedUrls().size(), opened + (c.ratePage ? 1 : 0));
        StepFrames(1);
        EXPECT_FALSE(box) << "the answer closes the dialog";

        // Three more new levels make the next prompt due, unless the prompt was switched off.
        EXPECT_EQ(Win("4"), 1);
        EXPECT_EQ(Win("5"), 1);
        // The prompt at level 3 saved three levels, so level 6 gives 6 - 3 = 3. After "maybe
        // later" a question opens and holds the callback, hence 0; after the other answers the
        // callback runs at once.
        EXPECT_EQ(Win("6"), c.disabled ? 1 : 0);
    }
}

TEST_F(RatemeLevelHandlerTest, StarsLightUpToTheOneUnderTheFinger) {
    // Opens the dialog without winning levels; ShowRatepanel then turns it to the star part, as a
    // Yes would.
    RatemeLevelHandler::GetInstance()->ShowRatemeDialog();
    MessageBox::ShowRatepanel("CityWorks");
    StepFrames(2);
    auto star = [](int k) { return engine::SceneObject::Find("RateStar" + std::to_string(k)); };
    auto lit = [&] {
        std::string out;
        // One character for each star from 0 to 4, judged by the sprite shown, so "***.." means
        // that stars 0 to 2 are lit.
        for (int k = 0; k < 5; ++k) out += star(k)->GetComponent<engine::Image>()->sprite.name == "dialogStarOn" ? '*' : '.';
        return out;
    };
    EXPECT_EQ(lit(), ".....");
    // The pointer stays down from here until the release at the end, so the moves are one drag
    // across the stars and not a series of taps.
    engine::uitest::PointerDown(engine::uitest::ScreenPointOf(*star(2)));
    StepFrames(1);
    EXPECT_EQ(lit(), "***..");
    engine::uitest::PointerMove(engine::uitest::ScreenPointOf(*star(4)));
    StepFrames(1);
    EXPECT_EQ(lit(), "*****");
    engine::uitest::PointerMove(engine::uitest::ScreenPointOf(*star(1)));
    StepFrames(1);
    EXPECT_EQ(lit(), "**...") << "leaving star 4 clears 0..4, entering star 1 lights 0..1";
    engine::uitest::PointerMove({5, 5});  // off the dialog's panel, onto the shade
    StepFrames(1);
    EXPECT_EQ(lit(), ".....");
    engine::uitest::PointerUp();
    StepFrames(1);
    EXPECT_TRUE(sdk::Device::OpenedUrls().empty()) << "a press that left the stars rates nothing";
}

TEST_F(RatemeLevelHandlerTest, WithoutAMessageBoxThePromptIsNeitherShownNorCounted) {
    auto original = engine::Templates::Load("MessageBox");
    ASSERT_TRUE(original);
    // Taken off the template before a dialog has been made, so the copy the prompt would ask with
    // lacks its component.
    engine::DestroyImmediate(original->GetComponent<MessageBox>());
    Win("1");
    Win("2");
    EXPECT_EQ(Win("3"), 1) << "the caller goes on";
    EXPECT_EQ(Prompts(), 0);
    // Since nothing was saved and the prompt is still marked as due, a failed attempt uses up
    // neither the three levels nor one of the run's prompts.
    EXPECT_EQ(Prefs::GetString("Rateme_preLevel"), "") << "the levels still count towards the next prompt";
    EXPECT_TRUE(RatemeLevelHandler::UnSafeInstance()->canShowDialgoNow);
    EXPECT_TRUE(log.Contains("no message box to ask with"));
}

TEST_F(RatemeLevelHandlerTest, TheOneStepQuestion) {
    struct Case {
        const char* answer;
        bool ratePage;
    };
    for (auto c : {Case{"BoxYesButton", true}, Case{"BoxNoButton", false}}) {
        SCOPED_TRACE(c.answer);
        Prefs::DeleteAll();
        Restart();
        ASSERT_TRUE(LoadScene("Conver"));
        auto h = RatemeLevelHandler::GetInstance();
        // With the second step off, Yes goes straight to the rate page and switches the prompt
        // off, while No only closes and leaves later prompts possible.
        h->hasTwoLevel = false;
        int runs = 0;
        // Set by hand because ShowRatemeDialog is called directly here, without CompleteLevel to
        // hand over a callback.
        h->onCloseCallBack = [&runs] { ++runs; };
        h->ShowRatemeDialog();
        auto box = Asking();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->messageText->text, "Would you like to rate us?");
        const size_t opened = sdk::Device::OpenedUrls().size();
        StepFrames(1);
        ASSERT_TRUE(engine::uitest::Tap(c.answer));
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(SDKManager::Instance()->IsRatemeDisabled(), c.ratePage);
        EXPECT_EQ(sdk::Device::OpenedUrls().size(), opened + (c.ratePage ? 1 : 0));
        StepFrames(1);
        EXPECT_FALSE(box);
    }
}

TEST_F(RatemeLevelHandlerTest, APromptWhoseDialogEndsWithItsSceneLeavesItsCallbackWaiting) {
    Win("1");
    Win("2");
    int first = 0;
    RatemeLevelHandler::GetInstance()->CompleteLevel("3", [&first] { ++first; });
    ASSERT_TRUE(Asking());
    // The handler outlives the scene but the dialog does not, so no answer can arrive to release
    // the callback. Code that waits on it must not rely on being called.
    ASSERT_TRUE(LoadScene("Help"));
    EXPECT_FALSE(MessageBox::_instance) << "the dialog went with its scene";
    EXPECT_EQ(first, 0) << "nobody answered";
    // The next won level replaces the waiting callback; the first one never runs.
    EXPECT_EQ(Win("4"), 1);
    EXPECT_EQ(first, 0);
}

TEST_F(RatemeLevelHandlerTest, TheRateButtonOpensTheStorePageAndSwitchesThePromptOff) {
    auto button = engine::SceneObject::Create("Rate")->AddComponent<RatemeButton>();
    engine::PointerEventData e;
    // Sends the release straight to the component's handler, so the object needs no canvas, image
    // or position on screen.
    ASSERT_TRUE(engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(&button->gameObject(), e,
                                                                           &engine::IPointerUpHandler::OnPointerUp));
    ASSERT_EQ(sdk::Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(sdk::Device::OpenedUrls().back(), SDKManager::Instance()->GetGameMarketUrl());
    EXPECT_TRUE(SDKManager::Instance()->IsRatemeDisabled());
    // Three new levels would normally bring the first prompt, so three immediate callbacks show
    // that pressing the button has the same lasting effect as rating from the dialog.
    for (const char* id : {"1", "2", "3"}) EXPECT_EQ(Win(id), 1);
    EXPECT_EQ(Prompts(), 0);
}
