/*
 * Runs the small looping animation components frame by frame and compares the position, rotation,
 * scale, text or colour they produce with values worked out from the elapsed time. Most tests step
 * 0.1 s at a time, so a one-second loop moves a tenth per frame. Several set the time scale to 0
 * first, which shows that those animations run on unscaled time. Some also stop, restart or
 * destroy a component while it is running, since what happens to the running tween then differs
 * between components.
 */
#include "tests/engine/ui/UIFixture.h"
#include "ui/ColorAnimation.h"
#include "ui/ScaleTool.h"
#include "ui/TextAnimation.h"
#include "ui/TransformAnimations.h"
#include "ui/UITween.h"

using namespace engine;

namespace {

class LoopingAnimationsTest : public uitest_support::UIFixture {
protected:
    static constexpr float kStep = 0.1f;
};

TEST_F(LoopingAnimationsTest, PositionLoopStartsOnTheFirstFrameAndRestartsEachLoop) {
    auto item = Panel("Arrow", Root(), {50, 50}, {10, 10});
    auto anim = item->gameObject().AddComponent<AnchorPositionAnimation>();
    anim->item = item;
    anim->startValue = Vector3(0, 0, 0);
    anim->endValue = Vector3(0, 40, 0);
    Time::SetTimeScale(0);
    StepFrames(1, kStep);  // first frame: snaps to the start, then 0.1 s of the tween
    // A tenth of the way from 0 to 40. The same 4 after 1.1 s shows a restart, as a loop running
    // back would stand at 36 by then.
    EXPECT_NEAR(item->anchoredPosition().y, 4, 1e-3);
    StepFrames(10, kStep);  // 1.1 s: a second loop from the start
    EXPECT_NEAR(item->anchoredPosition().y, 4, 1e-3);
    // Stopping leaves the item where it is; it goes neither to the end value nor back to the
    // start.
    anim->EndTween();
    StepFrames(3, kStep);
    EXPECT_NEAR(item->anchoredPosition().y, 4, 1e-3);
    anim->StartTween();
    EXPECT_EQ(item->anchoredPosition(), Vector2(0, 0));
    // Here the tween goes away with its component, unlike the colour animation further down.
    Destroy(anim.get());
    StepFrames(3, kStep);
    EXPECT_FALSE(tw::IsTweening(*item));
}

TEST_F(LoopingAnimationsTest, RotationAndScaleLoops) {
    auto item = Panel("Icon", Root(), {0, 0}, {10, 10});
    auto spin = item->gameObject().AddComponent<RotationAnimation>();
    spin->item = item;
    spin->endValue = Vector3(0, 0, 180);
    spin->loopType = LoopType::Incremental;
    spin->rotateMode = RotateMode::FastBeyond360;
    auto pulse = Panel("Badge", Root(), {0, 0}, {10, 10});
    auto scale = pulse->gameObject().AddComponent<ScaleAnimation>();
    scale->item = pulse;
    scale->startValue = Vector3(1, 1, 1);
    scale->endValue = Vector3(2, 2, 1);
    scale->loopType = LoopType::Yoyo;
    // 1.5 s is one and a half loops. The incremental spin adds 180 + 90 = 270 degrees where a
    // restarting one would show 90, and the yoyo has gone from 1 to 2 and back to 1.5.
    StepFrames(15, kStep);
    EXPECT_NEAR(item->transform().localEulerAngles().z, 270, 0.05f);  // 1.5 loops of 180
    EXPECT_NEAR(pulse->transform().localScale().x, 1.5f, 1e-3);       // halfway back
}

TEST_F(LoopingAnimationsTest, TextRevealsOneMoreCharacterPerWholeNumber) {
    auto textObj = Rect("Tip", Root(), {0, 0}, {200, 40});
    auto text = textObj->gameObject().AddComponent<Text>();
    auto anim = textObj->gameObject().AddComponent<TextAnimation>();
    anim->item = text;
    anim->tipInfo = "Hello";
    anim->startValue = 0;
    anim->endValue = 5;
    anim->duration = 5;
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        // The length grows by one per second and is read at 0.5, 1.5 and so on, away from the
        // whole numbers where rounding could tip the result.
        StepFrames(1, 0.5f);
        seen.push_back(text->text);
        StepFrames(1, 0.5f);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "H", "He", "Hel", "Hell", ""}));  // restart at 5.5 s
    // No frame runs between setting the length and Refresh, so the tween cannot overwrite it.
    // Lengths outside the text are held to its ends: -2 shows nothing and 9 shows all five
    // letters.
    anim->currentLength = -2;
    anim->Refresh();
    EXPECT_EQ(text->text, "");
    anim->currentLength = 9;
    anim->Refresh();
    EXPECT_EQ(text->text, "Hello");
    anim->tipInfo = "\xE4\xBD\xA0\xE5\xA5\xBD!";  // two CJK characters and a mark
    // 2.7 is cut to 2 whole characters, not bytes: each of the first two takes three bytes in
    // UTF-8, so six bytes must come out.
    anim->currentLength = 2.7f;
    anim->Refresh();
    EXPECT_EQ(text->text, "\xE4\xBD\xA0\xE5\xA5\xBD");
}

TEST_F(LoopingAnimationsTest, ColourFromAGradientKeepsGoingAfterTheComponentGoes) {
    auto g = Panel("Loading", Root(), {0, 0}, {10, 10});
    auto image = g->gameObject().GetComponent<Image>();
    auto anim = g->gameObject().AddComponent<ColorAnimation>();
    anim->item = image;
    anim->startValue = 0;
    anim->endValue = 1;
    anim->duration = 1;
    // Black to white with full alpha throughout, so the red channel equals the place on the
    // gradient and can be compared directly with the elapsed time.
    anim->colorGradient.SetKeys({{Color::black(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 1}});
    StepFrames(3, kStep);
    EXPECT_NEAR(image->color.r, 0.3f, 1e-3);
    EXPECT_NEAR(anim->currentValue, 0.3f, 1e-3);
    anim->StartTween();  // restart on demand
    EXPECT_EQ(image->color, Color::black());
    Destroy(anim.get());
    StepFrames(5, kStep);
    EXPECT_NEAR(image->color.r, 0.5f, 1e-3);  // the graphic's animation runs on
    // The tween outlives the component that started it, so its updates must get by without that
    // component and log no error.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(LoopingAnimationsTest, ColourAnimationWithoutAGraphicChangesNothing) {
    auto g = Panel("Face", Root(), {0, 0}, {10, 10});
    auto anim = g->gameObject().AddComponent<ColorAnimation>();
    anim->endValue = 1;
    StepFrames(3, kStep);
    EXPECT_NEAR(anim->currentValue, 0.3f, 1e-3);
    // The object does have an Image, but the component does not take it up by itself: without an
    // item only currentValue moves.
    EXPECT_EQ(g->gameObject().GetComponent<Image>()->color, Color::white());
    anim->EndTween();
    StepFrames(2, kStep);
    EXPECT_NEAR(anim->currentValue, 0.3f, 1e-3);
}

TEST_F(LoopingAnimationsTest, ColourListShowsTheFirstColourOnTheFirstFrameThenSteps) {
    auto g = Panel("Lamp", Root(), {0, 0}, {10, 10});
    auto image = g->gameObject().GetComponent<Image>();
    auto anim = g->gameObject().AddComponent<ColorImageAnimation>();
    anim->item = image;
    anim->timeInterval = 0.25f;
    anim->colors = {Color::red(), Color::green(), Color::blue()};
    Time::SetTimeScale(0);  // unscaled time
    std::vector<Color> seen;
    for (int i = 0; i < 8; ++i) {
        // Two frames make one interval, and 0.125 and 0.25 are exact as floats, so each colour is
        // seen exactly twice before the list wraps to red.
        StepFrames(1, 0.125f);
        seen.push_back(image->color);
    }
    EXPECT_EQ(seen, (std::vector<Color>{Color::red(), Color::red(), Color::green(), Color::green(), Color::blue(),
                                        Color::blue(), Color::red(), Color::red()}));
    anim->colors.clear();
    // Two more intervals pass with an empty list, and the last colour shown has to stay.
    StepFrames(4, 0.125f);
    EXPECT_EQ(image->color, Color::red());
}

TEST_F(LoopingAnimationsTest, ScaleToolPulsesBetweenItsScaleAndTheTarget) {
    auto o = SceneObject::Create("MoreGames");
    o->transform().SetLocalScale(Vector3(1, 1, 1));
    o->AddComponent<ScaleTool>();
    Time::SetTimeScale(0);
    StepFrames(4, kStep);  // 0.4 of 0.8 s, linear
    // Halfway from 1 to the default target, which works out at 1.05 across and 0.95 down.
    EXPECT_EQ(o->transform().localScale(), Vector3(1.025f, 0.975f, 1));
    StepFrames(8, kStep);  // 1.2 s: halfway back
    EXPECT_EQ(o->transform().localScale(), Vector3(1.025f, 0.975f, 1));
    StepFrames(4, kStep);
    EXPECT_EQ(o->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(LoopingAnimationsTest, RandomScaleToolWaitsBetweenOneAndThreeSecondsThenLoopsForever) {
    auto o = SceneObject::Create("Icon");
    auto tool = o->AddComponent<ScaleTool>();
    tool->isRandom = true;
    tool->isLoop = false;  // ignored with isRandom
    tool->loopType = PropLoopType::Restart;
    int firstMovingFrame = -1;
    // The limit of 40 frames ends the search if nothing ever moves; firstMovingFrame then stays -1
    // and fails the next check. Counting starts at 0, so frame 9 ends at 1.0 s and frame 31 at 3.2
    // s.
    for (int i = 0; i < 40 && firstMovingFrame < 0; ++i) {
        StepFrames(1, kStep);
        if (!(o->transform().localScale() == Vector3(1, 1, 1))) firstMovingFrame = i;
    }
    ASSERT_GE(firstMovingFrame, 9);
    EXPECT_LE(firstMovingFrame, 31);
    StepFrames(100, kStep);
    EXPECT_TRUE(PropTween::IsTweening(o->transform()));
}

}  // namespace
