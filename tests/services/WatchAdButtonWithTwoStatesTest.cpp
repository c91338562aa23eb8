// The two-look watch button against the facade and the ad stand-in.
#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "sdk/ads/Ads.h"
#include "services/WatchAdButtonWithTwoStates.h"
#include "tests/services/FacadeFixture.h"

namespace {

class WatchAdButtonWithTwoStatesTest : public facade_fixture::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the set-up would go on with a facade that may not exist.
        if (HasFatalFailure()) return;
        // Made inactive, so that it is created (and applies its looks) once its fields are set.
        auto root = engine::SceneObject::Create("WatchButton");
        root->SetActive(false);
        available = engine::SceneObject::Create("Available");
        unavailable = engine::SceneObject::Create("NoAvailable");
        available->transform().SetParent(&root->transform(), false);
        unavailable->transform().SetParent(&root->transform(), false);
        button = root->AddComponent<WatchAdButtonWithTwoStates>();
        button->availableObject = available;
        button->noAvailableObject = unavailable;
        button->onNoAvailable.AddListener([this] { ++noAvailable; });
        button->OnReward.AddListener([this] { ++rewards; });
        root->SetActive(true);
    }
    // Both helpers ask for one look on and the other off. They are not opposites: with both
    // objects on, or both off, neither is true.
    bool ShowsAvailable() const { return available->activeSelf() && !unavailable->activeSelf(); }
    bool ShowsUnavailable() const { return !available->activeSelf() && unavailable->activeSelf(); }

    engine::Ref<engine::SceneObject> available, unavailable;
    engine::Ref<WatchAdButtonWithTwoStates> button;
    int noAvailable = 0, rewards = 0;
};

TEST_F(WatchAdButtonWithTwoStatesTest, TheLooksFollowReadiness) {
    // No frame has run since the root was activated, so the look must have been set by the
    // activation itself.
    EXPECT_TRUE(ShowsUnavailable()) << "applied when created";
    EXPECT_FALSE(button->preAdStateFalg);
    sdk::Ads::SetRewardedVideoAvailable(true);
    StepFrames(1);
    EXPECT_TRUE(ShowsAvailable());
    // A look switched by hand stays until readiness changes again, or a forced check.
    available->SetActive(false);
    // Readiness has not changed, so these two frames must leave the look alone. A button that
    // wrote its look on each frame would turn the object on again.
    StepFrames(2);
    EXPECT_FALSE(available->activeSelf());
    // The argument forces the look to be applied although readiness is the same as at the last
    // check.
    button->CheckAdState(true);
    EXPECT_TRUE(ShowsAvailable());
    sdk::Ads::SetRewardedVideoAvailable(false);
    StepFrames(1);
    EXPECT_TRUE(ShowsUnavailable());
}

TEST_F(WatchAdButtonWithTwoStatesTest, AClickPlaysTheVideoAndTheRewardRaisesOnRewardOnce) {
    button->analyticsKeyWord = "garage";
    int hooks = 0;
    button->onClickWatchVideoAnalyticsAction = [&] { ++hooks; };
    sdk::Ads::SetRewardedVideoAvailable(true);
    StepFrames(1);
    button->OnClickWatchVideo();
    EXPECT_EQ(sdk::Ads::CallCount("ShowRewardedVideo"), 1);
    EXPECT_EQ(hooks, 1);
    // The key is the key word followed by "_tap times {0}", here "garage_tap times {0}".
    EXPECT_EQ(engine::Prefs::GetInt("garage_tap times {0}"), 1);
    StepFrames(6);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(noAvailable, 0);
}

TEST_F(WatchAdButtonWithTwoStatesTest, AClickWithoutAVideoRaisesOnNoAvailable) {
    // Readiness was never switched on in this test, so the click finds no video.
    StepFrames(1);
    button->OnClickWatchVideo();
    EXPECT_EQ(noAvailable, 1);
    EXPECT_EQ(sdk::Ads::CallCount("ShowRewardedVideo"), 0);
}

TEST_F(WatchAdButtonWithTwoStatesTest, AnEmptyKeyWordCountsNothingButStillAsksForTheVideo) {
    sdk::Ads::SetRewardedVideoAvailable(true);
    StepFrames(1);
    button->OnClickWatchVideo();
    EXPECT_EQ(sdk::Ads::CallCount("ShowRewardedVideo"), 1);
    // These are the two keys an empty key word could leave behind, with and without the
    // underscore. Neither may appear.
    EXPECT_FALSE(engine::Prefs::HasKey("_tap times {0}"));
    EXPECT_FALSE(engine::Prefs::HasKey("tap times {0}"));
    StepFrames(6);
    EXPECT_EQ(rewards, 1);
}

TEST_F(WatchAdButtonWithTwoStatesTest, ToggleActiveActsOnlyOnAnExistingObjectWhoseOwnFlagDiffers) {
    // Inactive under an inactive parent: its own flag counts, not the hierarchy's.
    auto parent = engine::SceneObject::Create("Parent");
    auto child = engine::SceneObject::Create("Child");
    child->transform().SetParent(&parent->transform(), false);
    parent->SetActive(false);
    WatchAdButtonWithTwoStates::ToggleActive(child, true);
    EXPECT_TRUE(child->activeSelf());
    // In the hierarchy the child already counts as inactive because of its parent. Judged that way
    // this call would be skipped and the child's own flag would stay true.
    WatchAdButtonWithTwoStates::ToggleActive(child, false);
    EXPECT_FALSE(child->activeSelf());
    WatchAdButtonWithTwoStates::ToggleActive(nullptr, true);  // nothing to do
    engine::Ref<engine::SceneObject> gone = engine::SceneObject::Create("Gone");
    engine::Destroy(gone.get());
    // Destruction is finished by the next frame. After it the reference reads as empty although
    // nobody reset it, and the call below must accept that.
    StepFrames(1);
    WatchAdButtonWithTwoStates::ToggleActive(gone, true);
    EXPECT_FALSE(gone);
}

}  // namespace
