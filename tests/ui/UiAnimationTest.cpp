#include "ui/UiAnimation.h"

#include <string>
#include <vector>

#include "game/timescale/TimeManager.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// Receives the animator's messages by name.
class MessageReceiver : public Component {
    ENGINE_COMPONENT(MessageReceiver, Component)

public:
    std::vector<int> arrivals;  // frame numbers
    void Arrive() { arrivals.push_back(Time::frameCount()); }
};

}  // namespace

ENGINE_REGISTER(MessageReceiver) { t.Method("Arrive", &MessageReceiver::Arrive); }

namespace {

// Ends after n frames, as a nested task.
Task Frames(int n) {
    for (int k = 0; k < n; ++k) co_await NextFrame();
}

class UiAnimationTest : public uitest_support::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Each frame its own pixel size, so a wrong frame also shows in the image's size.
        for (int i = 0; i < 4; ++i) {
            Sprite s;
            s.name = "frame" + std::to_string(i);
            s.rect = engine::Rect(0, 0, 10.0f + static_cast<float>(i), 20.0f + static_cast<float>(i));
            s.known = true;
            Sprites::Register(s);
        }
    }

    // Fields are set while the object is inactive, so the animator wakes with them as it does
    // when a scene is loaded.
    Ref<UiAnimation> Make(int frames, int loop = 9999, bool aotoPlay = false, float fSep = 0.083f) {
        auto rt = Rect("Icon", Root(), {0, 0}, {50, 50});
        rt->gameObject().SetActive(false);
        rt->gameObject().AddComponent<Image>();
        auto a = rt->gameObject().AddComponent<UiAnimation>();
        for (int i = 0; i < frames; ++i) a->lSprites.push_back(Sprites::Find("frame" + std::to_string(i)));
        a->loop = loop;
        a->aotoPlay = aotoPlay;
        a->fSep = fSep;
        rt->gameObject().SetActive(true);
        return a;
    }
    static std::string Shown(const UiAnimation& a) { return a.shower ? a.shower->sprite.name : "(no image)"; }
    static bool Visible(const UiAnimation& a) { return a.shower && a.shower->enabled(); }
};

TEST_F(UiAnimationTest, PlayOnceShowsEachFrameThenStopsAndCallsBackOnce) {
    struct Case {
        bool finishShow;
        bool visibleAfterStop;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.finishShow ? "finishShow" : "hide at the end");
        auto a = Make(3, /*loop*/ 0);
        StepFrames(1);
        int calls = 0;
        a->PlayOnce([&calls] { ++calls; }, c.finishShow);
        std::vector<std::string> shown{Shown(*a)};
        for (int i = 0; i < 2; ++i) {
            StepFrames(1, 0.1f);  // past fSep: one frame a tick
            shown.push_back(Shown(*a));
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"frame0", "frame1", "frame2"}));
        EXPECT_EQ(a->shower->rectTransform().rect().size(), Vector2(12, 22));  // frame2's own size
        EXPECT_TRUE(a->doPlay);
        EXPECT_EQ(calls, 0);

        StepFrames(1, 0.1f);
        EXPECT_FALSE(a->doPlay);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Visible(*a), c.visibleAfterStop);
        EXPECT_EQ(Shown(*a), "frame2");
        EXPECT_EQ(a->curFrame, 3);
        EXPECT_EQ(a->_loop, 0);  // refilled from loop

        StepFrames(10, 0.1f);
        EXPECT_EQ(calls, 1);
        Destroy(&a->gameObject());
    }
}

TEST_F(UiAnimationTest, PlayOnceWhilePlayingRestartsWithTheNewCallbackWhichStaysForLaterStops) {
    auto a = Make(3, /*loop*/ 0);
    StepFrames(1);
    std::string calls;
    a->PlayOnce([&calls] { calls += "a"; }, true);
    StepFrames(1, 0.1f);
    ASSERT_EQ(Shown(*a), "frame1");
    a->PlayOnce([&calls] { calls += "b"; }, true);
    EXPECT_EQ(Shown(*a), "frame0");
    StepFrames(2, 0.1f);
    EXPECT_TRUE(a->doPlay);  // frames 1 and 2 of the new run
    StepFrames(1, 0.1f);
    EXPECT_EQ(calls, "b");
    // No runs left: starting again stops at once, with the same callback.
    a->StartPlay();
    EXPECT_FALSE(a->doPlay);
    a->StopPlay();
    EXPECT_EQ(calls, "bbb");
}

TEST_F(UiAnimationTest, TheDefaultLoopRunsTenThousandTimesThenStops) {
    auto a = Make(1, 9999, /*aotoPlay*/ true, /*fSep*/ 0.01f);
    int runs = 0;
    a->RegistMovieEvent(0, [&runs] { ++runs; });
    StepFrames(1, 0.1f);  // first frame: shows frame 0, and the tick restarts it
    StepFrames(9998, 0.1f);
    EXPECT_TRUE(a->doPlay);
    EXPECT_EQ(runs, 10000);
    StepFrames(1, 0.1f);
    EXPECT_FALSE(a->doPlay);
    EXPECT_FALSE(Visible(*a));
    EXPECT_EQ(runs, 10000);
    EXPECT_EQ(a->_loop, 9999);
}

TEST_F(UiAnimationTest, TheFrameClockFollowsTheTimeScaleServiceAndDropsTheRemainder) {
    struct Case {
        const char* name;
        float scale;
        float dt;
        float fSep;
        std::vector<int> advances;  // ticks at which the next frame shows
    };
    const Case cases[] = {
        {"60 fps", 1, 1 / 60.0f, 0.083f, {5, 10, 15}},
        {"frozen: unscaled time", 0, 1 / 60.0f, 0.083f, {5, 10, 15}},
        {"half speed", 0.5f, 1 / 60.0f, 0.083f, {10, 20, 30}},
        {"remainder dropped", 1, 0.04f, 0.05f, {2, 4, 6}},  // carried, it would be 2, 3, 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeManager::SetScale(c.scale);
        auto a = Make(4, 9999, false, c.fSep);
        StepFrames(1);
        a->StartPlay();
        std::vector<int> advances;
        int frame = a->curFrame;
        for (int tick = 1; tick <= c.advances.back() + 1; ++tick) {
            StepFrames(1, c.dt);
            if (a->curFrame != frame) advances.push_back(tick);
            frame = a->curFrame;
        }
        EXPECT_EQ(advances, c.advances);
        EXPECT_EQ(Shown(*a), "frame3");
        Destroy(&a->gameObject());
        StepFrames(1);
    }
}

TEST_F(UiAnimationTest, AStrayEngineScaleOfZeroThatTheServiceUndoesKeepsScaledTime) {
    // The animator comes first, so its frame call runs before the service puts the scale back.
    auto a = Make(3, 9999, false, 0.083f);
    a->StartPlay();
    StepFrames(1);
    ASSERT_TRUE(TimeManager::UnSafeInstance());  // made by the animator's first reading
    ASSERT_EQ(Shown(*a), "frame0");
    Time::SetTimeScale(0);  // not through the service, which still wants 1
    StepFrames(1, 0.1f);
    EXPECT_EQ(Shown(*a), "frame0");  // scaled time of that frame was 0
    EXPECT_TRUE(log.Contains("Fix TimeSale :1"));
    StepFrames(1, 0.1f);
    EXPECT_EQ(Shown(*a), "frame1");
}

TEST_F(UiAnimationTest, PauseKeepsTheFrameAndStartShowsItAgainWithItsEvents) {
    auto a = Make(3, 9999, false, 0.083f);
    std::vector<int> events;
    a->RegistMovieEvent(1, [&events] { events.push_back(1); });
    a->RegistMovieEvent(2, [&events] { events.push_back(2); });
    StepFrames(1);
    a->StartPlay();
    StepFrames(1, 0.1f);
    ASSERT_EQ(Shown(*a), "frame1");
    a->Puase();
    EXPECT_FALSE(a->doPlay);
    StepFrames(5, 0.1f);
    EXPECT_EQ(Shown(*a), "frame1");
    EXPECT_TRUE(Visible(*a));
    EXPECT_EQ(events, (std::vector<int>{1}));

    a->StartPlay();
    EXPECT_EQ(events, (std::vector<int>{1, 1}));
    StepFrames(1, 0.1f);
    EXPECT_EQ(Shown(*a), "frame2");
    EXPECT_EQ(events, (std::vector<int>{1, 1, 2}));
}

TEST_F(UiAnimationTest, FrameEventsRunInOrderAndUnregisterOneOccurrence) {
    auto a = Make(2, 9999, false, 0.083f);
    std::string calls;
    UiAnimation::delegateMovieEvent first = [&calls] { calls += "a"; };
    UiAnimation::delegateMovieEvent second = [&calls] { calls += "b"; };
    a->RegistMovieEvent(0, first);
    a->RegistMovieEvent(0, second);
    a->RegistMovieEvent(0, first);
    StepFrames(1);
    a->StartPlay();
    EXPECT_EQ(calls, "aba");
    a->UnregistMovieEvent(0, first);
    a->UnregistMovieEvent(1, second);  // not on that frame: nothing happens
    a->Play(0);
    EXPECT_EQ(calls, "ababa");
    a->UnregistMovieEvent(0, UiAnimation::delegateMovieEvent([&calls] { calls += "a"; }));  // another callback
    a->Play(0);
    EXPECT_EQ(calls, "abababa");
}

TEST_F(UiAnimationTest, PlayOnceWithAutoDestroyRemovesTheObjectAfterTheSequenceInUnscaledTime) {
    TimeManager::SetScale(0.5f);  // the frame clock runs at half speed, the destruction does not
    auto a = Make(4, 9999, false, 0.1f);
    auto kept = Make(4, 9999, false, 0.1f);
    Ref<SceneObject> object(&a->gameObject());
    StepFrames(1);
    a->PlayOnce();
    kept->PlayOnce(false);
    EXPECT_EQ(a->loop, 1);
    EXPECT_EQ(a->_loop, 9999);
    StepFrames(7, 0.05f);  // 0.35 s
    ASSERT_TRUE(object);
    EXPECT_LT(a->curFrame, 3);
    StepFrames(2, 0.05f);  // 0.45 s
    EXPECT_FALSE(object);
    StepFrames(20, 0.05f);
    EXPECT_TRUE(kept);
}

TEST_F(UiAnimationTest, ASequenceWithoutSpritesStopsOnItsFirstFrame) {
    auto a = Make(0);  // default settings: plays on its first frame, 9999 extra runs
    a->aotoPlay = true;
    StepFrames(1);
    EXPECT_FALSE(a->doPlay);
    EXPECT_FALSE(Visible(*a));
    EXPECT_EQ(a->_loop, 9999);

    int calls = 0;
    a->PlayOnce([&calls] { ++calls; }, true);
    EXPECT_FALSE(a->doPlay);
    EXPECT_EQ(calls, 1);
    StepFrames(5, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(UiAnimationTest, SortSpriteOrdersByNameIgnoringCaseFirst) {
    auto a = Make(0);
    for (const char* n : {"b2", "a10", "B1", "a1", "A1", "a2"}) {
        Sprite s;
        s.name = n;
        a->lSprites.push_back(s);
    }
    a->SortSprite();
    std::vector<std::string> names;
    for (auto& s : a->lSprites) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "a1", "a10", "a2", "B1", "b2"}));
}

TEST_F(UiAnimationTest, ShowerSizeReadsZeroWithoutAnImage) {
    auto rt = Rect("Bare", Root(), {0, 0}, {30, 40});
    auto bare = rt->gameObject().AddComponent<UiAnimation>();
    EXPECT_EQ(bare->showerWidth(), 0);
    EXPECT_EQ(bare->showerHeight(), 0);
    auto a = Make(2);
    EXPECT_EQ(a->showerWidth(), 50);
    EXPECT_EQ(a->showerHeight(), 50);
    bare->StartPlay();  // plays without an image to show on
    StepFrames(2, 0.1f);
    EXPECT_EQ(bare->curFrame, 0);
}

TEST_F(UiAnimationTest, InvokeRealTimeSendsTheMessageAfterUnscaledTime) {
    TimeManager::SetScale(0);
    auto a = Make(1);
    auto receiver = a->gameObject().AddComponent<MessageReceiver>();
    StepFrames(1, 0.25f);
    const int start = Time::frameCount();
    a->InvokeRealTime("Arrive", 0.5f);  // 0.25 counted at once (the last frame), 0.5 a frame later
    a->InvokeRealTime("Arrive", 0);     // at once
    EXPECT_EQ(receiver->arrivals, (std::vector<int>{start}));
    StepFrames(1, 0.25f);
    EXPECT_EQ(receiver->arrivals.size(), 1u);
    StepFrames(1, 0.25f);
    EXPECT_EQ(receiver->arrivals, (std::vector<int>{start, start + 2}));

    a->InvokeRealTime("NoSuchMethod", 0);
    EXPECT_TRUE(log.Contains("SendMessage NoSuchMethod has no receiver!"));
}

TEST_F(UiAnimationTest, WaitForRealSecondsEndsWhenRealTimeHasReachedItsEnd) {
    auto a = Make(1);
    StepFrames(1, 0.25f);
    TimeManager::SetScale(0);  // real time, not scaled
    auto afterWait = [](float seconds, int* out) -> Task {
        co_await UiAnimation::CoroutineUtil::WaitForRealSeconds(seconds);
        *out = Time::frameCount();
    };
    // The same wait as a nested task of a known number of frames, so that when the engine resumes
    // the awaiting task after a nested one ends does not enter the comparison.
    auto afterFrames = [](int n, int* out) -> Task {
        co_await Frames(n);
        *out = Time::frameCount();
    };
    // Frames of 0.25 s: the wait ends in the frame at which its end is reached.
    struct Case {
        float seconds;
        int frames;
    };
    for (Case c : {Case{0, 0}, Case{0.5f, 2}, Case{0.6f, 3}}) {
        SCOPED_TRACE(c.seconds);
        int waited = -1, counted = -1;
        a->StartCoroutine(afterWait(c.seconds, &waited));
        a->StartCoroutine(afterFrames(c.frames, &counted));
        StepUntil([&] { return waited >= 0 && counted >= 0; }, 3, 0.25f);
        EXPECT_EQ(waited, counted);
        EXPECT_GE(counted, 0);
    }
}

}  // namespace
