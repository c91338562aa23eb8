/*
 * Checks when a filled card counts as displayed. A test fills a card, may hang a checker with one
 * movable check point on it, arms the report with SendDisplayedQuelixEvent and steps time while
 * counting impressions on the manager. With check points the card must stay on screen for two
 * unbroken seconds of unscaled time; without them the report follows on the next frame. The other
 * tests call CheckInScreen directly, so they need neither arming nor stepping for the edge cases.
 */
#include <gtest/gtest.h>

#include "tests/promotion/ui/CardFixture.h"

using namespace card_fixture;

namespace {
std::string GameJson() {
    return R"({"game_id":"g1","name":"Game One","url":"market://details?id=com.g1","resources":[)" +
           Resource("icon1", 0) + "]}";
}
}  // namespace

class QuelixInScreenCheckerTest : public CardFixture {
protected:
    // A filled card with one icon slot, so its impression has an id to report.
    QuelixDetailFillItem& FilledCard() {
        auto& card = NewCard();
        card.imageInfos.emplace_back();
        card.FillInfo(ParseGame(GameJson()));
        return card;
    }
    // A checker with one check point at the given screen position.
    engine::Ref<QuelixInScreenChecker> Checker(QuelixDetailFillItem& card, engine::Vector3 at) {
        auto checker = card.gameObject().AddComponent<QuelixInScreenChecker>();
        point = engine::SceneObject::Create("Corner");
        // The position is set after the parent, so that parenting cannot move the point away from
        // the requested place.
        point->transform().SetParent(&card.transform(), false);
        point->transform().SetPosition(at);
        checker->checkPointList.push_back(&point->transform());
        card.inScreenChecker = checker;
        return checker;
    }
    // Kept as a member so that a test can move the point later; another call of Checker replaces
    // it.
    engine::Ref<engine::SceneObject> point;
};

TEST_F(QuelixInScreenCheckerTest, WithoutACheckerTheImpressionComesNextFrame) {
    auto& card = FilledCard();
    card.SendDisplayedQuelixEvent(false);
    EXPECT_EQ(Impressions(), 0);
    StepFrames(1);
    ASSERT_EQ(Impressions(), 1);
    EXPECT_EQ(m->currentDisplayedEventIds[0]->game_id, "g1");
    EXPECT_EQ(m->currentDisplayedEventIds[0]->resource_ids, (std::vector<std::string>{"icon1"}));
    StepFrames(5);
    EXPECT_EQ(Impressions(), 1) << "one report per arming";

    // The count runs on over both cards, so the second card's report brings it from 1 to 2.
    auto& noPoints = FilledCard();
    noPoints.inScreenChecker = noPoints.gameObject().AddComponent<QuelixInScreenChecker>();
    noPoints.SendDisplayedQuelixEvent(false);
    StepFrames(1);
    EXPECT_EQ(Impressions(), 2) << "a checker without check points is open";
}

TEST_F(QuelixInScreenCheckerTest, OneFrameOffScreenRestartsTheTwoSeconds) {
    auto& card = FilledCard();
    auto checker = Checker(card, {640, 360, 0});
    card.SendDisplayedQuelixEvent(false);
    StepSeconds(1.9f);
    EXPECT_EQ(Impressions(), 0);
    // Ten units left of the screen for a single frame is enough to drop the 1.9 s gathered so far
    // back to zero.
    point->transform().SetPosition({-10, 360, 0});
    StepFrames(1);
    EXPECT_FALSE(checker->preCheckInScreenState);
    EXPECT_FLOAT_EQ(checker->currentInScreenDuration, 0);
    point->transform().SetPosition({640, 360, 0});
    StepSeconds(1.9f);
    EXPECT_EQ(Impressions(), 0) << "1.9 s after the return is not enough";
    // 1.9 + 0.15 = 2.05 s since the return, just past the two seconds.
    StepSeconds(0.15f);
    EXPECT_EQ(Impressions(), 1);
}

TEST_F(QuelixInScreenCheckerTest, TheGateCountsUnscaledTime) {
    auto& card = FilledCard();
    auto checker = Checker(card, {640, 360, 0});
    // Scaled time stands still from here, so a duration of two seconds can come from unscaled time
    // alone.
    engine::Time::SetTimeScale(0);
    card.SendDisplayedQuelixEvent(false);
    StepSeconds(2.1f);
    EXPECT_GE(checker->currentInScreenDuration, 2);
    EXPECT_EQ(Impressions(), 1);
}

TEST_F(QuelixInScreenCheckerTest, APointOnTheScreensEdgeIsOffScreen) {
    const float w = static_cast<float>(engine::App::screenWidth());
    const float h = static_cast<float>(engine::App::screenHeight());
    struct Case {
        float x, y;
        bool on;
    };
    auto& card = FilledCard();
    auto checker = Checker(card, {1, 1, 0});
    // Both bounds are exclusive: 0 and the full width or height fail, while half a unit inside
    // passes.
    for (auto c : {Case{0, 360, false}, Case{w, 360, false}, Case{640, 0, false}, Case{640, h, false},
                   Case{0.5f, 0.5f, true}, Case{w - 0.5f, h - 0.5f, true}, Case{640, h + 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        point->transform().SetPosition({c.x, c.y, 0});
        EXPECT_EQ(checker->CheckInScreen(), c.on);
    }
    EXPECT_FALSE(checker->CheckInScreen(nullptr));
}

TEST_F(QuelixInScreenCheckerTest, EveryCheckPointMustBeOnScreen) {
    auto& card = FilledCard();
    auto checker = Checker(card, {10, 10, 0});
    auto other = engine::SceneObject::Create("OtherCorner");
    other->transform().SetPosition({2000, 10, 0});
    checker->checkPointList.push_back(&other->transform());
    EXPECT_FALSE(checker->CheckInScreen());
    other->transform().SetPosition({1200, 700, 0});
    EXPECT_TRUE(checker->CheckInScreen());
    // The dead reference stays in checkPointList, and it has to count as off screen rather than be
    // skipped.
    engine::Destroy(other.get());
    StepFrames(1);
    EXPECT_FALSE(checker->CheckInScreen()) << "a destroyed check point fails";
}
