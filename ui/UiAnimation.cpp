/*
 * Steps a UI image through a list of sprites and runs callbacks along the way. Update gathers time
 * and, once it exceeds fSep, asks Play for the next frame. Play shows the sprite and fires that
 * frame's events; past the end it wraps to frame 0 or ends in StopPlay. doPlay gates both, so the
 * starting methods set it before calling Play. Without an image, counting and callbacks still run.
 */
#include "ui/UiAnimation.h"

#include <algorithm>

#include "engine/tween/TypedTween.h"
#include "engine/ui/RectTransform.h"
#include "game/timescale/TimeManager.h"

using namespace engine;

ENGINE_REGISTER(UiAnimation) {
    t.Field("lSprites", &UiAnimation::lSprites);
    t.Field("fSep", &UiAnimation::fSep);
    t.Field("aotoPlay", &UiAnimation::aotoPlay);
    t.Field("loop", &UiAnimation::loop);
    t.Field("doPlay", &UiAnimation::doPlay);
    t.Field("SetNativeSize", &UiAnimation::SetNativeSize);
    t.Field("hideWhenStop", &UiAnimation::hideWhenStop);
    t.Method("StartPlay", &UiAnimation::StartPlay);
    t.Method("Play", &UiAnimation::Play);
    // The cast picks the overload without arguments, which passes autoDestory as true: PlayOnce
    // called by name also destroys the object later.
    t.Method("PlayOnce", static_cast<void (UiAnimation::*)()>(&UiAnimation::PlayOnce));
    t.Method("StopPlay", &UiAnimation::StopPlay);
    t.Method("Puase", &UiAnimation::Puase);
    t.Method("SortSprite", &UiAnimation::SortSprite);
}

void UiAnimation::Awake() {
    shower = GetComponent<Image>();
    _loop = loop;
}

void UiAnimation::Start() {
    if (aotoPlay) StartPlay();
}

float UiAnimation::process() const { return static_cast<float>(curFrame) / static_cast<float>(FrameCount()); }

float UiAnimation::showerWidth() const { return shower ? shower->rectTransform().rect().width : 0.0f; }
float UiAnimation::showerHeight() const { return shower ? shower->rectTransform().rect().height : 0.0f; }

void UiAnimation::StartPlay() {
    doPlay = true;
    if (shower) shower->SetEnabled(true);
    Play(curFrame);
}

void UiAnimation::Play(int iFrame) {
    if (lSprites.empty()) {
        // Nothing to show, and restarting at frame 0 would read past the list: the run ends.
        _loop = loop;
        StopPlay();
        return;
    }
    if (iFrame >= FrameCount()) {
        if (_loop <= 0) {
            // Refilled before StopPlay, because finishAction runs in there and may start a new run
            // that needs the full count.
            _loop = loop;
            StopPlay();
        } else {
            // With 3 sprites and _loop at 2, Play(3) wraps twice (2 to 1, 1 to 0) and the third
            // time stops: three runs in all.
            --_loop;
            iFrame = 0;
        }
    }
    if (!doPlay || iFrame < 0) return;
    // Stores the wrapped index too; otherwise Update would count on past the end and use up an
    // extra run at each step.
    curFrame = iFrame;
    const Sprite& sprite = lSprites[static_cast<size_t>(iFrame)];
    if (shower) {
        shower->sprite = sprite;
        if (SetNativeSize) shower->SetNativeSize();
    }
    auto it = dMovieEvents.find(iFrame);
    if (it == dMovieEvents.end()) return;
    const std::vector<delegateMovieEvent> events = it->second;  // an event may (un)register others
    for (const delegateMovieEvent& e : events) e();
}

void UiAnimation::PlayOnce(std::function<void()> backAction, bool finishShow) {
    finishAction = std::move(backAction);
    doPlay = true;
    // Overwrites the field, so the choice, like finishAction, also holds for later runs.
    hideWhenStop = !finishShow;
    curFrame = 0;
    if (shower) shower->SetEnabled(true);
    Play(0);
}

void UiAnimation::PlayOnce(bool autoDestory) {
    doPlay = true;
    loop = 1;
    if (shower) shower->SetEnabled(true);
    curFrame = 0;
    Play(0);
    if (!autoDestory) return;
    Ref<SceneObject> object(&gameObject());
    tw::DelayedCall(
        fSep * static_cast<float>(FrameCount()),
        [object] {
            if (object) DestroyImmediate(Ref<Object>(object.get()));
        },
        true);
}

void UiAnimation::StopPlay() {
    // Cleared before finishAction, so a callback that starts playback again is not undone here.
    doPlay = false;
    if (hideWhenStop && shower) shower->SetEnabled(false);
    if (finishAction) finishAction();
}

void UiAnimation::Puase() { doPlay = false; }

void UiAnimation::Update() {
    if (!doPlay) return;
    fDelta += TimeManager::scale() == 0 ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (fDelta > fSep) {
        ++curFrame;
        // Drops the overshoot: with fSep 0.083 and steps of 0.02 s, the fifth step reaches 0.1 and
        // the count restarts from 0.
        fDelta = 0;
        Play(curFrame);
    }
}

void UiAnimation::RegistMovieEvent(int frame, delegateMovieEvent delEvent) {
    dMovieEvents[frame].push_back(std::move(delEvent));
}

void UiAnimation::UnregistMovieEvent(int frame, const delegateMovieEvent& delEvent) {
    auto it = dMovieEvents.find(frame);
    if (it == dMovieEvents.end()) return;
    auto& list = it->second;
    if (auto at = std::find(list.begin(), list.end(), delEvent); at != list.end()) list.erase(at);
}

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive, then byte order, so names that differ only in case still sort the same way
// on every machine.
bool NameBefore(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char x = Lower(a[i]), y = Lower(b[i]);
        // Compared unsigned, since the sign of char depends on the platform. Digits compare one by
        // one: "run10" sorts before "run2", so frame numbers need leading zeros.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}
}  // namespace

void UiAnimation::SortSprite() {
    // Events stay keyed by frame index, so after sorting they fire with whichever sprite now holds
    // that index.
    std::stable_sort(lSprites.begin(), lSprites.end(),
                     [](const Sprite& a, const Sprite& b) { return NameBefore(a.name, b.name); });
}

void UiAnimation::InvokeRealTime(std::string functionName, float delay) {
    StartCoroutine(InvokeRealTimeTask(std::move(functionName), delay));
}

// Takes the name by value, as the coroutine outlives the call that started it.
Task UiAnimation::InvokeRealTimeTask(std::string functionName, float delay) {
    float elapsed = 0;
    while (elapsed < delay) {
        // Counts the current frame before waiting: a delay of 0.05 at 0.02 s per frame sends after
        // three waits.
        elapsed += Time::unscaledDeltaTime();
        co_await NextFrame();
    }
    gameObject().SendMessage(functionName, {}, true);
}

Task UiAnimation::CoroutineUtil::WaitForRealSeconds(float time) {
    const double start = Time::realtimeAsDouble();
    while (Time::realtimeAsDouble() < start + static_cast<double>(time)) co_await NextFrame();
}
