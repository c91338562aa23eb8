/*
 * Checks the tabbed window by moving time and reading where each tab's rectangle stands. The first
 * frame picks the tab to show and parks the rest; after that a click travels from the tab's button
 * through onClickEvent to OnTapClick, which looks the button up among the tabs and starts the
 * change. A change that is not immediate runs two slides, one out and one in, which stay in
 * inTweeningTweens until they complete or the next change clears them. The tests therefore step a
 * frame before they change tabs. The rest covers closing, the look of the buttons and templates
 * that cannot be used.
 */
#include <gtest/gtest.h>

#include "engine/tween/TypedTween.h"
#include "engine/ui/Canvas.h"
#include "game/timescale/TimeManager.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "promotion/ui/QuelixMoregames.h"
#include "tests/promotion/ui/CardFixture.h"

using namespace card_fixture;
using engine::Vector2;

// A window with three tabs built in code: markers at x = -1000, 0 and 1000, each tab a button
// with a label and a window rectangle.
class QuelixMoregamesTest : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        auto root = engine::SceneObject::Create("Window");
        root->transform().SetParent(&canvas->transform(), false);
        root->AddComponent<engine::RectTransform>();
        w = root->AddComponent<QuelixMoregames>();
        // With a linear ease over 0.4 s, a slide is half done after 0.2 s, near 500 of its 1000
        // units. The wide bounds of 100 and 900 in the tests rest on this.
        w->tweenDuration = 0.4f;
        w->hideTweenType = w->showTweenType = engine::Ease::Linear;
        // Marker hangs its object under w, so the window component must exist before this.
        w->leftSideHideTransform = Marker("Left", -1000);
        w->centerShowTransform = Marker("Center", 0);
        w->rightSideHideTransform = Marker("Right", 1000);
        for (int i = 0; i < 3; ++i) {
            QuelixMoregamesTap tap;
            tap.tapIndex = i;
            auto button = engine::SceneObject::Create("Button" + std::to_string(i));
            button->transform().SetParent(&root->transform(), false);
            tap.tapButton = button->AddComponent<QuelixMoregameTapButton>();
            auto label = engine::SceneObject::Create("Label");
            label->transform().SetParent(&button->transform(), false);
            tap.tapButton->stateLable = label->AddComponent<engine::Text>();
            tap.tapButton->onStateLableColor = engine::Color(1, 0, 0, 1);
            tap.tapButton->offStateLableColor = engine::Color(0, 0, 1, 1);
            auto window = engine::SceneObject::Create("Tab" + std::to_string(i));
            window->transform().SetParent(&root->transform(), false);
            tap.tapWindow = window->AddComponent<engine::RectTransform>();
            // push_back copies the tab, so its fields are filled in first. The tests take pointers
            // into taps, which a later growth of the vector would leave dangling.
            w->taps.push_back(tap);
        }
    }
    engine::Ref<engine::RectTransform> Marker(const std::string& name, float x) {
        auto o = engine::SceneObject::Create(name);
        o->transform().SetParent(&w->transform(), false);
        auto r = o->AddComponent<engine::RectTransform>();
        r->SetAnchoredPosition(Vector2(x, 0));
        return r;
    }
    // The index is not checked, so it must be below the number of tabs.
    float X(int tab) const { return w->taps[static_cast<size_t>(tab)].tapWindow->anchoredPosition().x; }
    bool Active(int tab) const { return w->taps[static_cast<size_t>(tab)].tapWindow->gameObject().activeSelf(); }
    // Reads the state from the label: red is the on colour set in SetUp, blue the off colour.
    bool On(int tab) const {
        return w->taps[static_cast<size_t>(tab)].tapButton->stateLable->color == engine::Color(1, 0, 0, 1);
    }
    void Click(int tab) { w->taps[static_cast<size_t>(tab)].tapButton->InvokeClickEvent(); }

    engine::Ref<QuelixMoregames> w;
};

TEST_F(QuelixMoregamesTest, TheFirstFrameShowsTheInitialTabAndHidesTheOthersLeft) {
    // Only the button is filled in, so the window has to find the tab that owns it. The other
    // tests leave this unset and start on the first tab.
    w->currentTap.tapButton = w->taps[1].tapButton;  // the template names the initial tab
    StepFrames(1);
    EXPECT_EQ(w->shownTap(), &w->taps[1]);
    EXPECT_FLOAT_EQ(X(1), 0);
    EXPECT_TRUE(Active(1));
    for (int other : {0, 2}) {
        // Every hidden tab starts at the left marker, even tab 2, which comes after the shown one.
        EXPECT_FLOAT_EQ(X(other), -1000);
        EXPECT_FALSE(Active(other));
        EXPECT_FALSE(On(other));
    }
    EXPECT_TRUE(On(1));
    EXPECT_TRUE(w->inTweeningTweens.empty());
}

TEST_F(QuelixMoregamesTest, TabsSlideForwardAndBackOnUnscaledTime) {
    // The window is built in code, so the test itself ties each button to OnTapClick; without this
    // a click would change nothing.
    for (auto& b : w->taps) b.tapButton->onClickEvent.AddListener([this](auto button) { w->OnTapClick(button); });
    StepFrames(1);
    engine::Time::SetTimeScale(0);  // the window works while the game is paused
    Click(2);
    EXPECT_EQ(w->shownTap(), &w->taps[2]);
    EXPECT_TRUE(On(2));
    EXPECT_FALSE(On(0));
    // Later siblings are drawn over earlier ones, so the window on top must be the last child.
    EXPECT_EQ(w->taps[2].tapWindow->transform().parent()->children().back(), &w->taps[2].tapWindow->transform())
        << "the incoming window is drawn on top";
    StepSeconds(0.2f);
    EXPECT_LT(X(0), -100) << "forward: the shown window leaves to the left";
    EXPECT_GT(X(0), -900);
    // The first frame parked tab 2 at -1000, so the change has to move it to the right marker
    // before it slides in.
    EXPECT_GT(X(2), 100) << "and the new one comes from the right";
    EXPECT_LT(X(2), 900);
    // 0.2 s and 0.3 s make 0.5 s, past the 0.4 s of the slide.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(X(0), -1000);
    EXPECT_FALSE(Active(0));
    EXPECT_FLOAT_EQ(X(2), 0);
    EXPECT_TRUE(w->inTweeningTweens.empty());

    Click(1);  // a lower index: backward
    StepSeconds(0.2f);
    EXPECT_GT(X(2), 100) << "backward: the shown window leaves to the right";
    EXPECT_LT(X(1), -100) << "and the new one comes from the left";
    StepSeconds(0.3f);
    // A hidden tab can now be parked on either side, so its old position says nothing about where
    // it comes in next.
    EXPECT_FLOAT_EQ(X(2), 1000);
    EXPECT_FALSE(Active(2));
    EXPECT_FLOAT_EQ(X(1), 0);
    // The time scale is shared by the whole engine, so it is set back for whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(QuelixMoregamesTest, TheTabShownNowDoesNothingAndAnUnknownButtonIsLogged) {
    StepFrames(1);
    w->ChangeToTap(&w->taps[0], false);
    EXPECT_TRUE(w->inTweeningTweens.empty());
    EXPECT_FLOAT_EQ(X(0), 0);
    auto stranger = engine::SceneObject::Create("Stranger")->AddComponent<QuelixMoregameTapButton>();
    w->OnTapClick(stranger);
    EXPECT_TRUE(log.Contains("Cann't Find Target TapWindow"));
    EXPECT_EQ(w->shownTap(), &w->taps[0]);
}

TEST_F(QuelixMoregamesTest, ANewChangeCompletesTheRunningSlidesFirst) {
    StepFrames(1);
    w->ChangeToTap(&w->taps[1], false);
    StepSeconds(0.1f);
    // One slide takes tab 0 out and one brings tab 1 in, both a quarter done.
    ASSERT_EQ(w->inTweeningTweens.size(), 2u);
    w->ChangeToTap(&w->taps[2], false);
    EXPECT_FALSE(Active(0)) << "the first slide was completed: its window is hidden";
    EXPECT_FLOAT_EQ(X(0), -1000);
    // Completing the old pair puts tab 1 at the centre, from where it now leaves as tab 2 comes
    // in. Four entries here would mean the old slides were kept.
    EXPECT_EQ(w->inTweeningTweens.size(), 2u) << "only the two new slides run";
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(1), -1000);
    EXPECT_FLOAT_EQ(X(2), 0);
}

TEST_F(QuelixMoregamesTest, ASlideThatCanNoLongerCompleteDoesNotHoldTheNextChange) {
    StepFrames(1);
    w->ChangeToTap(&w->taps[1], false);
    StepSeconds(0.1f);
    // Killed without completing: their completions never run, so they never leave the list by themselves.
    for (auto& t : w->inTweeningTweens) t.Kill();
    ASSERT_EQ(w->inTweeningTweens.size(), 2u);
    // The change must drop the dead slides itself. Waiting for the list to empty through their
    // completions would never end.
    w->ChangeToTap(&w->taps[2], false);
    EXPECT_EQ(w->shownTap(), &w->taps[2]);
    EXPECT_EQ(w->inTweeningTweens.size(), 2u);
}

TEST_F(QuelixMoregamesTest, AWindowWithoutTabsLogsAndCloseFollowsDestroyToClose) {
    w->taps.clear();
    StepFrames(1);
    EXPECT_TRUE(log.Contains("Error Tap Window Count"));
    EXPECT_EQ(w->shownTap(), nullptr);
    w->destroyToClose = false;
    // With destroyToClose off, closing only switches the object off, so the reference stays good.
    w->Close();
    EXPECT_FALSE(w->gameObject().activeSelf());
    ASSERT_TRUE(w);
    w->destroyToClose = true;
    w->Close();
    // Destruction takes effect by the end of a frame, after which the reference tests as false.
    StepFrames(1);
    EXPECT_FALSE(w);
}

TEST_F(QuelixMoregamesTest, TheButtonLookFollowsItsStateOnlyWhereAViewIsSet) {
    auto button = engine::SceneObject::Create("B")->AddComponent<QuelixMoregameTapButton>();
    button->SetButtonStateView(true);  // nothing set: nothing to change, nothing fails
    auto img = engine::SceneObject::Create("Img")->AddComponent<engine::Image>();
    button->stateImage = img;
    button->onStateSprite.name = "on";
    button->offStateSprite.name = "off";
    button->SetButtonStateView(true);
    EXPECT_EQ(img->sprite.name, "on");
    button->SetButtonStateView(false);
    EXPECT_EQ(img->sprite.name, "off");
    int raised = 0;
    // Adds one only when the event hands over the very button that was clicked.
    button->onClickEvent.AddListener([&](engine::Ref<QuelixMoregameTapButton> b) { raised += b == button; });
    button->InvokeClickEvent();
    EXPECT_EQ(raised, 1);
}

// The test assets hold a "QuelixMoreGamesList" template without the list's component (and with a
// freeze lock that would stop time if a copy were made) and no "QuelixMoregames" template.
TEST_F(QuelixMoregamesTest, ScreensWhoseTemplateIsMissingOrWrongGiveNoneAndLeaveNoCopy) {
    TimeManager::SetScale(1);
    EXPECT_FALSE(QuelixMoreGamesList::Instance());
    EXPECT_TRUE(log.Contains("the template holds no QuelixMoreGamesList"));
    // The call returns true although no window came up, so a caller has to look at
    // currentQuelixMoregames to learn whether one is open.
    EXPECT_TRUE(m->OpenQuelixMoreGames(false));
    EXPECT_FALSE(m->currentQuelixMoregames);
    EXPECT_TRUE(log.Contains("Can't find target item:(QuelixMoregames)"));
    // Gives a leftover copy the frames it would need to start up and freeze time, and lets pending
    // destruction finish.
    StepFrames(2);
    EXPECT_FALSE(engine::SceneObject::Find("QuelixMoreGamesList(Clone)"));
    EXPECT_FALSE(engine::SceneObject::Find("QuelixMoreGamesList"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "no copy of the template's freeze lock ran";
}

TEST_F(QuelixMoregamesTest, TheShownTabFollowsTheListWhenTheListIsReplaced) {
    StepFrames(1);
    // With true the windows are put in place at once, which is why the positions further down are
    // read without a step.
    w->ChangeToTap(&w->taps[1], true);
    std::vector<QuelixMoregamesTap> copy = w->taps;
    // The vector takes over the buffer of the copy, so a pointer to a tab kept from before would
    // now point at freed memory.
    w->taps = std::move(copy);  // new storage: the shown tab is known by its place
    EXPECT_EQ(w->shownTap(), &w->taps[1]);
    w->ChangeToTap(&w->taps[2], true);
    EXPECT_FLOAT_EQ(X(1), -1000) << "the tab shown before is hidden";
    EXPECT_FLOAT_EQ(X(2), 0);
    // The shown tab had index 2, which no longer exists, so the answer is null and not a read past
    // the end.
    w->taps.resize(1);
    EXPECT_EQ(w->shownTap(), nullptr);
}
