/*
 * Simulates an ad-mediation SDK inside the engine. Most requests are recorded as text, and loads
 * and shows are answered by events queued for a later frame instead of by a return value. Outcomes
 * scripted beforehand decide whether a load or show succeeds. All state sits in one AdsSystem, and
 * queued events go out when AdsEventReceiver's Update calls DeliverDueEvents, so handlers run from
 * there and not inside the request.
 */
#include "sdk/ads/Ads.h"

#include <algorithm>

#include "engine/core/Text.h"

namespace sdk {

namespace {

struct PendingEvent {
    // An absolute frame number, not a delay.
    int dueFrame = 0;
    int bannerGeneration = -1;  // a banner load's answer, dropped once that banner is replaced
    // Runs at delivery and may also change the system's state just before it raises, as the load
    // answers do.
    std::function<void(const AdsEvents&)> raise;
};

// The state shared by the static Ads functions. It belongs to the engine's system, so no Ads
// function keeps data of its own.
class AdsSystem : public engine::System {
public:
    AdsEvents events;
    std::deque<PendingEvent> pending;
    std::vector<std::string> calls;
    std::string appKey;
    std::vector<std::string> adUnits;

    // Each load takes one outcome from the front of its queue, and an empty queue means success.
    // The show outcome and the rewarded ending below are not used up; they hold until scripted
    // again.
    std::deque<AdOutcome> interstitialLoads, bannerLoads;
    AdOutcome interstitialShow = AdOutcome::Ok();
    RewardedVideoEnd rewardedEnd = RewardedVideoEnd::Rewarded;
    AdPlacement rewardedPlacement;

    bool interstitialReady = false;
    bool rewardedAvailable = false;
    bool bannerLoaded = false, bannerHidden = false;
    // Raised by each load and each destroy. Real banner answers therefore carry 1 or more, which
    // keeps them apart from the -1 of other events.
    int bannerGeneration = 0;
    AdBannerSize bannerSize = AdBannerSize::SMART;
    AdBannerPosition bannerPosition = AdBannerPosition::TOP;
};

}  // namespace

ENGINE_SYSTEM(AdsSystem, 402);

ENGINE_REGISTER(AdsEventReceiver) {}

// A second receiver updating in the same frame does no harm: the due events have already left the
// queue.
void AdsEventReceiver::Update() { Ads::DeliverDueEvents(); }

namespace {

// Looked up on each call and not cached, so the functions follow whichever engine is current.
AdsSystem& Sys() {
    auto* s = engine::Engine::Get().GetSystem<AdsSystem>();
    if (!s) throw std::logic_error("the ad-mediation SDK stand-in is not part of this engine");
    return *s;
}

void Call(std::string what) { Sys().calls.push_back(std::move(what)); }

// Due in a later frame than the one asking: a frame counts once it has begun.
void Schedule(std::function<void(const AdsEvents&)> raise, int frames, int bannerGeneration = -1) {
    // A delay of 0 or less still counts as one frame: asked in frame 100, 0 gives 101 and 3 gives
    // 103. The caller thus returns from its request before the answer arrives.
    Sys().pending.push_back(
        {engine::Time::frameCount() + std::max(1, frames), bannerGeneration, std::move(raise)});
}

// Takes the script by reference because reading an outcome also removes it.
AdOutcome Next(std::deque<AdOutcome>& script) {
    if (script.empty()) return AdOutcome::Ok();
    AdOutcome o = script.front();
    script.pop_front();
    return o;
}

using engine::text::Bool;

// Raised when a show is requested with nothing available, for interstitials and rewarded videos
// alike.
const AdError kNoFill{509, "No ads to show"};

}  // namespace

AdsEvents& Ads::Events() { return Sys().events; }

void Ads::SetClientSideCallbacks(bool on) { Call("SetClientSideCallbacks:" + Bool(on)); }

std::string Ads::GetAdvertiserId() {
    Call("GetAdvertiserId");
    return "";
}

void Ads::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    auto& s = Sys();
    s.appKey = appKey;
    s.adUnits = adUnits;
    std::string units;
    for (auto& u : adUnits) units += (units.empty() ? "" : ",") + u;
    Call("Init:" + units);
    // The log tells only whether a key was given, and the call record lists only the ad units;
    // initAppKey returns the key itself.
    engine::Log::Info(std::string("Ads SDK: init, app key ") + (appKey.empty() ? "(none)" : "<redacted>") +
                      ", ad units " + units);
}

void Ads::SetAdaptersDebug(bool on) { Call("SetAdaptersDebug:" + Bool(on)); }

void Ads::ValidateIntegration() {
    Call("ValidateIntegration");
    engine::Log::Info("Ads SDK: integration check: the stand-in has no adapters to check");
}

void Ads::OnApplicationPause(bool paused) { Call("OnApplicationPause:" + Bool(paused)); }

// ---- interstitial ------------------------------------------------------------------------------

void Ads::LoadInterstitial() {
    Call("LoadInterstitial");
    // The outcome is picked when the load is requested, so scripts match the order of requests
    // even if their delays differ.
    AdOutcome o = Next(Sys().interstitialLoads);
    if (o.success)
        Schedule(
            [](const AdsEvents& e) {
                // Set at delivery, just before the event, so a handler can call ShowInterstitial
                // at once.
                Sys().interstitialReady = true;
                e.onInterstitialAdReadyEvent.Raise();
            },
            o.frames);
    else
        Schedule([error = o.error](const AdsEvents& e) { e.onInterstitialAdLoadFailedEvent.Raise(error); }, o.frames);
}

bool Ads::IsInterstitialReady() { return Sys().interstitialReady; }

void Ads::ShowInterstitial() {
    Call("ShowInterstitial");
    auto& s = Sys();
    if (!s.interstitialReady) {
        Schedule([](const AdsEvents& e) { e.onInterstitialAdShowFailedEvent.Raise(kNoFill); }, 1);
        return;
    }
    // Cleared at the request, not at opening: a second show before the first one opens fails, and
    // a show scripted to fail also uses up the loaded ad.
    s.interstitialReady = false;
    AdOutcome o = s.interstitialShow;
    if (!o.success) {
        Schedule([error = o.error](const AdsEvents& e) { e.onInterstitialAdShowFailedEvent.Raise(error); }, o.frames);
        return;
    }
    Schedule(
        [](const AdsEvents& e) {
            e.onInterstitialAdOpenedEvent.Raise();
            e.onInterstitialAdShowSucceededEvent.Raise();
        },
        o.frames);
    // Closing follows one frame after opening. With a delay of 0 both fall due in the next frame,
    // and the queue's order still puts opening first.
    Schedule([](const AdsEvents& e) { e.onInterstitialAdClosedEvent.Raise(); }, o.frames + 1);
}

// ---- banner ------------------------------------------------------------------------------------

void Ads::LoadBanner(AdBannerSize size, AdBannerPosition position) {
    auto& s = Sys();
    Call("LoadBanner:" + BannerSizeName(size) + "," + BannerPositionName(position));
    s.bannerSize = size;
    s.bannerPosition = position;
    s.bannerLoaded = false;
    // Hiding does not carry over to a new banner: it counts as visible as soon as it has loaded.
    s.bannerHidden = false;
    // If a second load follows before the first is answered, the first answer carries 1 while the
    // counter is at 2, and DeliverDueEvents drops it.
    int generation = ++s.bannerGeneration;
    AdOutcome o = Next(s.bannerLoads);
    if (o.success)
        Schedule(
            [](const AdsEvents& e) {
                Sys().bannerLoaded = true;
                e.onBannerAdLoadedEvent.Raise();
            },
            o.frames, generation);
    else
        Schedule([error = o.error](const AdsEvents& e) { e.onBannerAdLoadFailedEvent.Raise(error); }, o.frames,
                 generation);
}

void Ads::DisplayBanner() {
    Call("DisplayBanner");
    // Changes only the flag; bannerVisible stays false until a load has succeeded.
    Sys().bannerHidden = false;
}

void Ads::HideBanner() {
    Call("HideBanner");
    Sys().bannerHidden = true;
}

void Ads::DestroyBanner() {
    Call("DestroyBanner");
    auto& s = Sys();
    s.bannerLoaded = false;
    ++s.bannerGeneration;  // an answer still on its way belongs to the banner that is gone
}

// ---- rewarded video ------------------------------------------------------------------------------

bool Ads::IsRewardedVideoAvailable() { return Sys().rewardedAvailable; }

void Ads::ShowRewardedVideo() {
    Call("ShowRewardedVideo");
    auto& s = Sys();
    // Unlike an interstitial, a show does not use up availability; it changes only through
    // SetRewardedVideoAvailable.
    if (!s.rewardedAvailable) {
        Schedule([](const AdsEvents& e) { e.onRewardedVideoAdShowFailedEvent.Raise(kNoFill); }, 1);
        return;
    }
    switch (s.rewardedEnd) {
        case RewardedVideoEnd::ShowFailed:
            Schedule([](const AdsEvents& e) { e.onRewardedVideoAdShowFailedEvent.Raise({520, "Show failed"}); }, 1);
            return;
        case RewardedVideoEnd::ClosedEarly:
            Schedule(
                [](const AdsEvents& e) {
                    e.onRewardedVideoAdOpenedEvent.Raise();
                    e.onRewardedVideoAdStartedEvent.Raise();
                },
                1);
            // An early close raises neither the ended nor the rewarded event.
            Schedule([](const AdsEvents& e) { e.onRewardedVideoAdClosedEvent.Raise(); }, 2);
            return;
        case RewardedVideoEnd::Rewarded:
            Schedule(
                [](const AdsEvents& e) {
                    e.onRewardedVideoAdOpenedEvent.Raise();
                    e.onRewardedVideoAdStartedEvent.Raise();
                },
                1);
            // The reward is raised before the close, so a close handler can already tell whether
            // it was earned. The placement is copied when the show is requested, so scripting
            // another one does not alter a show under way.
            Schedule(
                [placement = s.rewardedPlacement](const AdsEvents& e) {
                    e.onRewardedVideoAdEndedEvent.Raise();
                    e.onRewardedVideoAdRewardedEvent.Raise(placement);
                    e.onRewardedVideoAdClosedEvent.Raise();
                },
                2);
            return;
    }
}

// ---- scripting -------------------------------------------------------------------------------------

void Ads::ScriptInterstitialLoads(std::vector<AdOutcome> outcomes) {
    // Replaces outcomes not yet used instead of adding to them.
    Sys().interstitialLoads.assign(outcomes.begin(), outcomes.end());
}
void Ads::ScriptBannerLoads(std::vector<AdOutcome> outcomes) {
    Sys().bannerLoads.assign(outcomes.begin(), outcomes.end());
}
void Ads::ScriptInterstitialShow(AdOutcome outcome) { Sys().interstitialShow = std::move(outcome); }
void Ads::ScriptRewardedVideoEnd(RewardedVideoEnd end, AdPlacement placement) {
    Sys().rewardedEnd = end;
    Sys().rewardedPlacement = std::move(placement);
}
void Ads::SetRewardedVideoAvailable(bool available) {
    // The state changes at once but its event comes a frame later, and it is raised even if the
    // value is the same as before.
    Sys().rewardedAvailable = available;
    Schedule([available](const AdsEvents& e) { e.onRewardedVideoAvailabilityChangedEvent.Raise(available); }, 1);
}
void Ads::ScheduleEvent(std::function<void(const AdsEvents&)> raise, int frames) {
    Schedule(std::move(raise), frames);
}

// ---- delivery --------------------------------------------------------------------------------------

void Ads::DeliverDueEvents() {
    auto& s = Sys();
    const int now = engine::Time::frameCount();
    // Due events are moved out before any is raised, because a handler may schedule more, and
    // adding to the deque would invalidate the iterator. Events due in the same pass keep the
    // order in which they were queued.
    std::vector<PendingEvent> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        if (it->dueFrame <= now) {
            due.push_back(std::move(*it));
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    // What a handler asks for now is due in a later frame, so one pass never loops.
    for (auto& p : due) {
        // Checked just before raising, not while collecting, so a banner replaced or destroyed by
        // an earlier handler in this pass also loses its answer.
        if (p.bannerGeneration >= 0 && p.bannerGeneration != Sys().bannerGeneration) continue;
        try {
            p.raise(Sys().events);
        } catch (const std::exception& e) {
            // A failing handler ends only its own queue entry; the remaining due events are still
            // raised.
            engine::Log::Error(std::string("Ads SDK: an event handler failed: ") + e.what());
        }
    }
}

size_t Ads::PendingEvents() { return Sys().pending.size(); }

// ---- recording -------------------------------------------------------------------------------------

const std::vector<std::string>& Ads::Calls() { return Sys().calls; }
int Ads::CallCount(const std::string& call) {
    const auto& c = Sys().calls;
    // Compares the whole recorded text, arguments included, so "LoadBanner" alone does not match a
    // recorded banner load.
    return static_cast<int>(std::count(c.begin(), c.end(), call));
}
const std::string& Ads::initAppKey() { return Sys().appKey; }
const std::vector<std::string>& Ads::initAdUnits() { return Sys().adUnits; }
bool Ads::bannerLoaded() { return Sys().bannerLoaded; }
bool Ads::bannerVisible() { return Sys().bannerLoaded && !Sys().bannerHidden; }
AdBannerSize Ads::bannerSize() { return Sys().bannerSize; }
AdBannerPosition Ads::bannerPosition() { return Sys().bannerPosition; }
std::string Ads::BannerPositionName(AdBannerPosition position) { return engine::EnumName(position); }
std::string Ads::BannerSizeName(AdBannerSize size) { return engine::EnumName(size); }

}  // namespace sdk
