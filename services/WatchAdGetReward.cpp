/*
 * Runs a rewarded-video quota whose state is split between fields and the persistent store. Start
 * restores the stored lock, Update raises the watch button once a video is ready and counts the
 * lock down, and OnRewardAdCompleted counts a reward and may start the next lock. nowAdState says
 * whether a ready video has been seen since the last reward, and wait says whether the lock is on;
 * together they decide which button shows. Whatever changes the lock has to write both the field
 * and the store, or a restart would restore a different state.
 */
#include "services/WatchAdGetReward.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/LocalTimeStamp.h"
#include "engine/store/Prefs.h"
#include "services/SDKManager.h"
#include "services/WatchAdButtonWithTwoStates.h"
#include "services/WatchAdGetRewardButtonEffect.h"

ENGINE_REGISTER(WatchAdGetReward) {
    t.Field("keyWord", &WatchAdGetReward::keyWord);
    t.Field("watchAdButton", &WatchAdGetReward::watchAdButton);
    t.Field("waitAdButton", &WatchAdGetReward::waitAdButton);
    t.Field("noAdButton", &WatchAdGetReward::noAdButton);
    t.Field("text", &WatchAdGetReward::text);
    t.Field("watchTimes", &WatchAdGetReward::watchTimes);
    t.Field("waitTime", &WatchAdGetReward::waitTime);
    t.Field("nowAdState", &WatchAdGetReward::nowAdState);
    t.Field("wait", &WatchAdGetReward::wait);
    t.Field("lastTime", &WatchAdGetReward::lastTime);
    t.Field("keepTime", &WatchAdGetReward::keepTime);
    t.Field("OnReward", &WatchAdGetReward::OnReward);
    t.Field("autoAddWatchAdButtonEffect", &WatchAdGetReward::autoAddWatchAdButtonEffect);
    t.Method("OnWatchVideo", &WatchAdGetReward::OnWatchVideo);
}

namespace {
// Without a precision argument to_chars writes the shortest text that from_chars reads back as the
// same double, so no fraction of the stamp is lost. A failed conversion gives an empty text, which
// ReadStamp refuses.
std::string StampText(double stamp) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, stamp);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

// Takes the text only when all of it is one finite number: "12x" fails because the parse stops
// before the end, and "inf" fails the last test. After a false return out may still hold a parsed
// value, so callers must not use it.
bool ReadStamp(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}
}  // namespace

bool WatchAdGetReward::RewardAdReady() const {
    auto facade = SDKManager::Instance();
    return facade && facade->IsRewardAdReady();
}

void WatchAdGetReward::Toggle(const engine::Ref<engine::Button>& button, bool flag) {
    if (button) WatchAdButtonWithTwoStates::ToggleActive(&button->gameObject(), flag);
}

void WatchAdGetReward::ShowOpenButtons() {
    Toggle(watchAdButton, nowAdState);
    Toggle(noAdButton, !nowAdState);
    Toggle(waitAdButton, false);
}

void WatchAdGetReward::ShowWaitButton() {
    Toggle(watchAdButton, false);
    Toggle(noAdButton, false);
    Toggle(waitAdButton, true);
}

// The reward count needs no reset here, because it was already set to 0 when the lock began.
// Storing 1 keeps the next Start from resuming a finished lock.
void WatchAdGetReward::EndLock() {
    wait = false;
    engine::Prefs::SetInt(canWatchKey(), 1);
    ShowOpenButtons();
}

void WatchAdGetReward::Start() {
    if (autoAddWatchAdButtonEffect) {
        for (auto* b : {&watchAdButton, &waitAdButton, &noAdButton}) {
            if (!*b) continue;
            auto& object = (*b)->gameObject();
            auto effect = object.GetComponent<WatchAdGetRewardButtonEffect>();
            // An effect already on the button is kept with its own settings; only a button without
            // one gets a new component.
            if (!effect) effect = object.AddComponent<WatchAdGetRewardButtonEffect>();
            if (b != &watchAdButton) effect->IsAnimate = false;  // press effect only
        }
    }
    if (watchAdButton) {
        engine::Ref<WatchAdGetReward> self(this);
        watchAdButton->onClick.AddListener([self] {
            if (self) self->OnWatchVideo();
        });
    }
    nowAdState = RewardAdReady();
    // The default of 1 means that a key word never stored before starts unlocked.
    if (engine::Prefs::GetInt(canWatchKey(), 1) == 1) {
        ShowOpenButtons();
        return;
    }
    // The lock resumes from the stored end; without a readable end it cannot be timed, so it is over.
    const std::string stored = engine::Prefs::GetString(lastReTimeKey());
    if (!ReadStamp(stored, lastTime)) {
        engine::Log::Warning("WatchAdGetReward: " + lastReTimeKey() + " holds no readable time (\"" + stored +
                                 "\"); the lock is over",
                             this);
        EndLock();
        return;
    }
    // An end that passed while the game was closed needs no special case: the first Update finds
    // no time left and ends the lock.
    wait = true;
    ShowWaitButton();
}

void WatchAdGetReward::Update() {
    if (!nowAdState && RewardAdReady()) {
        nowAdState = true;
        // During the lock only the flag is set; EndLock later reads it to choose between the watch
        // and no-ad buttons.
        if (!wait) {
            Toggle(watchAdButton, true);
            Toggle(noAdButton, false);
            Toggle(waitAdButton, false);
        }
    }
    if (wait) {
        const double left = lastTime - engine::LocalTimeStamp::Now();
        // Rounding up keeps the text at 1 until the end: 61 s left shows 2, 60 s shows 1, and 5 s
        // still shows 1.
        if (text) text->text = std::to_string(static_cast<long long>(std::ceil(left / 60.0)));
        if (left <= 0) EndLock();
    }
    if (keepTime > 0) keepTime -= engine::Time::unscaledDeltaTime();
}

void WatchAdGetReward::OnWatchVideo() {
    auto facade = SDKManager::Instance();
    if (!facade) {
        engine::Log::Error("OnWatchVideo: there is no SDKManager", this);
        return;
    }
    facade->WatchRewardAd(*this);
}

void WatchAdGetReward::OnRewardAdCompleted() {
    engine::Log::Info(gameObject().name + "OnRewardAdCompleted", this);
    // A repeated completion leaves here before anything is stored, counted or granted.
    if (keepTime > 0) return;
    keepTime = kRewardGuard;
    // The end is stored on every reward, but Start reads it only while the stored flag says
    // locked.
    engine::Prefs::SetString(lastReTimeKey(), StampText(engine::LocalTimeStamp::Now() + waitTime));
    const int times = engine::Prefs::GetInt(canWatchTimesKey(), 0) + 1;
    bool locked = false;
    // With watchTimes 3 the stored count goes 0, 1, 2; the third reward makes times 3, which sets
    // the lock and puts the count back to 0.
    if (times >= watchTimes) {
        engine::Prefs::SetInt(canWatchKey(), 0);
        engine::Prefs::SetInt(canWatchTimesKey(), 0);
        locked = true;
    } else {
        engine::Prefs::SetInt(canWatchTimesKey(), times);
    }
    // Clearing the flag makes Update ask for a ready video again. Without a lock the wait button
    // therefore stays up only until the next video is ready.
    nowAdState = false;
    wait = locked;
    if (!ReadStamp(engine::Prefs::GetString(lastReTimeKey()), lastTime)) lastTime = 0;
    ShowWaitButton();
    // Listeners run last, when the store, the fields and the buttons already reflect this reward.
    OnReward.Invoke();
}
