/*
 * Carries one shared list screen from request to close. A caller gets the object from Instance,
 * may start a timed wait with InitWithCheckTimeout, then hands two callbacks to one of the
 * ShowAndCheck calls. The request is settled there or left to Update, which polls while the object
 * is active. CloseGameList ends a request: it picks one callback, clears the request, then hides
 * or destroys the object. _readyToShow belongs to the object, while cachePreReadyToShow and
 * minWaitForInit are static and carry over to the next list.
 */
#include "promotion/ui/QuelixMoreGamesList.h"

#include "engine/core/Text.h"

#include <charconv>
#include <cmath>

#include "engine/input/Input.h"
#include "game/timescale/TimeFreezer.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixCanvasOrientation.h"
#include "promotion/ui/QuelixOrientationManager.h"

ENGINE_REGISTER(QuelixMoreGamesList) {
    t.Field("gameTitles", &QuelixMoreGamesList::gameTitles);
    t.Field("allowEscapeToClose", &QuelixMoreGamesList::allowEscapeToClose);
    t.Field("destroyToClose", &QuelixMoreGamesList::destroyToClose);
    t.Field("timeFreezer", &QuelixMoreGamesList::timeFreezer);
    t.Field("hideItemDelay", &QuelixMoreGamesList::hideItemDelay);
    t.Field("rootItem", &QuelixMoreGamesList::rootItem);
    t.Field("canvasOrientation", &QuelixMoreGamesList::canvasOrientation);
    t.Field("defaultMaxTimeout", &QuelixMoreGamesList::defaultMaxTimeout);
    t.Field("requireResourceReady", &QuelixMoreGamesList::requireResourceReady);
    t.Field("landscapeResourceReadyConfig", &QuelixMoreGamesList::landscapeResourceReadyConfig);
    t.Field("portraitResourceReadyConfig", &QuelixMoreGamesList::portraitResourceReadyConfig);
    t.Method("CloseGameList", &QuelixMoreGamesList::CloseGameList);
    // InitWithCheckTimeout is overloaded, so its bare address would be ambiguous; the lambda picks
    // the form without arguments.
    t.Method("InitWithCheckTimeout", [](QuelixMoreGamesList& l) { l.InitWithCheckTimeout(); });
}

engine::Ref<QuelixMoreGamesList> QuelixMoreGamesList::instance;
bool QuelixMoreGamesList::cachePreReadyToShow = false;
float QuelixMoreGamesList::minWaitForInit = 2;
std::function<bool()> QuelixMoreGamesList::isInterstitialAdReady;

namespace {

class MoreGamesListRunState : public engine::System {
public:
    // Puts the shared state back to its starting values, so a list or a readiness left from an
    // earlier run is not taken for a current one. The 2 repeats the value in the definition above;
    // change both together.
    MoreGamesListRunState() {
        QuelixMoreGamesList::instance.Reset();
        QuelixMoreGamesList::cachePreReadyToShow = false;
        QuelixMoreGamesList::minWaitForInit = 2;
    }
};

using engine::text::Bool;
std::string FloatText(float v) { return engine::text::Float(v); }

const char* Describe(const QuelixMoreGamesList::Callback& c) { return c ? "callback" : "null"; }

}  // namespace

ENGINE_SYSTEM(MoreGamesListRunState, 110);

// In the promotion library's line format, written whatever its debug switch says.
void QuelixMoreGamesList::Debug(const std::string& text, bool error) const {
    std::string line = "QuelixSystem:\t" + text + " -> Time:" + FloatText(TimeValue());
    if (error)
        engine::Log::Error(line, this);
    else
        engine::Log::Info(line, this);
}

// Returns the current list or builds one from the template. A failure gives an empty reference and
// leaves instance as it was, so callers must test the result, and a later call tries again.
engine::Ref<QuelixMoreGamesList> QuelixMoreGamesList::Instance() {
    if (instance) return instance;
    auto original = engine::Templates::Load(GetTargetName());
    if (!original) {
        engine::Log::Error("QuelixMoreGamesList: the template \"" + GetTargetName() + "\" is missing");
        return {};
    }
    // Checked on the template, so a failed call leaves no copy running behind it.
    if (!original->GetComponent<QuelixMoreGamesList>()) {
        engine::Log::Error("QuelixMoreGamesList: the template holds no QuelixMoreGamesList");
        return {};
    }
    auto copy = engine::Instantiate(original);
    auto list = copy ? copy->GetComponent<QuelixMoreGamesList>() : engine::Ref<QuelixMoreGamesList>();
    if (!list) return {};
    instance = list;
    if (list->rootItem) list->rootItem->SetActive(false);
    if (list->canvasOrientation) list->canvasOrientation->setDeviceOrientation = true;
    engine::Scenes::DontDestroyOnLoad(list->gameObject());
    list->gameObject().name = GetTargetName();
    return instance;
}

void QuelixMoreGamesList::Start() {
    for (const auto& title : gameTitles)
        if (title) title->text = engine::App::productName();
}

void QuelixMoreGamesList::InitWithCheckTimeout() { InitWithCheckTimeout(defaultMaxTimeout); }

// A request made after a close of a ready list takes the list over: its pending hide would
// otherwise hide (or destroy) the list under the new request, whose callbacks would never run.
void QuelixMoreGamesList::CancelPendingHide() {
    if (pendingHide_.IsActive()) pendingHide_.Kill();
    pendingHide_ = {};
}

// Starts a wait without asking for the list: with waitForOtherAction true, Update polls readiness
// but does not act on a request. Given 10, the object stays active and the wait lasts up to 10
// seconds; given 0 or less, readiness is checked once here and the object is deactivated.
void QuelixMoreGamesList::InitWithCheckTimeout(float maxTimeoutDuratio) {
    Debug("InitWithCheckTimeout,  maxTimeoutDuratio " + FloatText(maxTimeoutDuratio));
    CancelPendingHide();
    currentMaxTimeout = maxTimeoutDuratio;
    inCheckShowTimeoutCondition = maxTimeoutDuratio > 0;
    startCheckTime = TimeValue();
    CheckGameListReadyToShow();
    waitForOtherAction = true;
    if (rootItem) rootItem->SetActive(false);
    gameObject().SetActive(inCheckShowTimeoutCondition);
}

// A ready list whose object is inactive is shown at once. If it is not ready but a wait still
// runs, the object stays active with rootItem hidden, so that Update can go on polling. If it is
// not ready and no wait runs, or forceTimeOut ends the wait, it closes here and the fail callback
// runs.
void QuelixMoreGamesList::ShowAndCheck(Callback showSuccessCallback, Callback showFailCallback, bool forceTimeOut,
                                       bool checkAllowMoregameInterstitial, bool checkSpalshAd) {
    Debug(std::string("ShowAndCheck,  forceTimeOut:(") + Bool(forceTimeOut) + "), checkAllowMoregameInterstitial:(" +
          Bool(checkAllowMoregameInterstitial) + "). successCallback:" + Describe(showSuccessCallback) +
          ". showFailCallback:(" + Describe(showFailCallback) + ")");
    CancelPendingHide();
    _showSuccessCallback = std::move(showSuccessCallback);
    _showFailCallback = std::move(showFailCallback);
    needCheckAllowSplashAd = checkSpalshAd;
    needCheckAllowMoreGameInsterstitial = checkAllowMoregameInterstitial;
    bool ready = readyToShow();
    waitForOtherAction = false;
    if (ready || forceTimeOut) inCheckShowTimeoutCondition = false;
    if (!ready) {
        if (rootItem) rootItem->SetActive(false);
        gameObject().SetActive(inCheckShowTimeoutCondition);
        if (!inCheckShowTimeoutCondition) CloseGameList();
    } else if (!gameObject().activeSelf()) {
        DisplayGameList();
    }
    // Ready while the object is active (a wait was running): the next frame shows it.
}

void QuelixMoreGamesList::ShowAndCheckAfterTimeout(Callback showSuccessCallback, Callback showFailCallback,
                                                   bool checkAllowMoregameInterstitial, bool checkSpalshAd) {
    ShowAndCheck(std::move(showSuccessCallback), std::move(showFailCallback), false, checkAllowMoregameInterstitial,
                 checkSpalshAd);
}

void QuelixMoreGamesList::ShowAndCheckRightNow(Callback showSuccessCallback, Callback showFailCallback,
                                               bool checkAllowMoregameInterstitial) {
    ShowAndCheck(std::move(showSuccessCallback), std::move(showFailCallback), true, checkAllowMoregameInterstitial,
                 false);
}

// Returns true while the start-up wait runs and takes one frame's time off per call, whether
// Update or readyToShow makes it. With frames of 0.5 s the 2 s become 1.5, 1, 0.5, 0 and -0.5:
// five calls return true, as 0 still counts as waiting, and the sixth returns false.
bool QuelixMoreGamesList::CheckWaitTime() {
    if (minWaitForInit >= 0) {
        minWaitForInit -= engine::Time::unscaledDeltaTime();
        return true;
    }
    return false;
}

bool QuelixMoreGamesList::readyToShow() {
    if (!promotion_manager::hasLoadQuelixGameList()) {
        _readyToShow = false;
        return false;
    }
    // During the start-up wait the stored answer is returned unchanged; after it, a list that is
    // not ready is checked again on each call, which also serves an object too inactive to poll.
    if (!_readyToShow && !CheckWaitTime()) CheckGameListReadyToShow();
    return _readyToShow;
}

void QuelixMoreGamesList::SetReadyToShow(bool value) {
    _readyToShow = value;
    if (value) cachePreReadyToShow = true;
}

// Once readiness has been reached, the static cache answers and the media rule is not asked again,
// even for a new list object. Finding the promoted-game list not loaded clears the cache, so the
// rule applies afresh afterwards.
bool QuelixMoreGamesList::CheckGameListReadyToShow() {
    bool result = false;
    if (!promotion_manager::hasLoadQuelixGameList()) {
        cachePreReadyToShow = false;
    } else {
        result = cachePreReadyToShow || CheckGameResouceReadyCondition();
    }
    SetReadyToShow(result);
    return result;
}

// Entries that are not ignored must all be met, and the first unmet one ends the check. A set that
// is empty or wholly ignored counts as ready. Only LandscapeLeft selects the landscape set; other
// directions use the portrait one.
bool QuelixMoreGamesList::CheckGameResouceReadyCondition() {
    if (!requireResourceReady) return true;
    const bool landscape = QuelixOrientationManager::screenDirection() == engine::ScreenOrientation::LandscapeLeft;
    const auto& configs = landscape ? landscapeResourceReadyConfig : portraitResourceReadyConfig;
    for (const ResourceReadyConfig& config : configs) {
        if (config.ignored()) continue;
        if (!promotion_manager::MediaRuleMet(config.gameCount, config.resourceTypes)) return false;
    }
    return true;
}

// Each server switch counts only when the request asked for that check, so with both flags false
// nothing is refused.
bool QuelixMoreGamesList::RefusedByServer() const {
    return (needCheckAllowMoreGameInsterstitial && !promotion_manager::enableMoreGameInsterstitial()) ||
           (needCheckAllowSplashAd &&
            !promotion_manager::CheckAllowInterstitialAd(InterstitialAdPosition::SplashScreen));
}

void QuelixMoreGamesList::DisplayGameList() {
    if (RefusedByServer()) {
        CloseGameList();
        return;
    }
    SetReadyToShow(true);
    if (rootItem) rootItem->SetActive(true);
    gameObject().SetActive(true);
}

void QuelixMoreGamesList::CloseGameList() {
    // Worked out before the flags are cleared below, since RefusedByServer reads them: a ready
    // list that was refused must report failure.
    bool success = _readyToShow && !RefusedByServer();
    Callback callback = success ? _showSuccessCallback : _showFailCallback;
    Debug("CloseGameList.    _readyToShow:(" + std::string(Bool(_readyToShow)) + "), startCheckTime:(" +
          FloatText(startCheckTime) + "), currentMaxTimeout:(" + FloatText(currentMaxTimeout) +
          "), currentCheckTime:(" + FloatText(currentCheckTime) + ")\n    forceWaitSplashAdDuration:(" +
          FloatText(forceWaitSplashAdDuration) + "), forceWaitSplashAdDelay:(" +
          std::to_string(forceWaitSplashAdDelay) + "), needCheckAllowSplashAd:(" + Bool(needCheckAllowSplashAd) + ")");
    bool disableMoreGameInstertitial =
        needCheckAllowMoreGameInsterstitial && !promotion_manager::enableMoreGameInsterstitial();
    Debug("CloseGameList, successFlag (" + std::string(Bool(success)) + "), closeCallback Action:(" +
          Describe(callback) + ")\n    disableMoreGameInstertitial:(" + Bool(disableMoreGameInstertitial) +
          ")\n    needCheckAllowMoreGameInsterstitial:(" + Bool(needCheckAllowMoreGameInsterstitial) +
          ")\n    enableMoreGameInsterstitial:(" + Bool(promotion_manager::enableMoreGameInsterstitial()) +
          ")\n    needCheckAllowSplashAd:(" + Bool(needCheckAllowSplashAd) + ")");
    // The request is cleared before its callback runs, so a callback that closes the list again
    // finds nothing left to run a second time.
    _showSuccessCallback = nullptr;
    _showFailCallback = nullptr;
    inCheckShowTimeoutCondition = false;
    needCheckAllowMoreGameInsterstitial = false;
    needCheckAllowSplashAd = false;
    if (callback) {
        // A std::exception from the callback is logged and goes no further, so the time lock is
        // still released and the list still hidden.
        try {
            callback();
        } catch (const std::exception& e) {
            Debug(std::string(" Close Game List") + (success ? " Success" : " Fail ") +
                      " Callback Exception : " + e.what(),
                  true);
        }
    }
    waitForOtherAction = true;
    if (timeFreezer) timeFreezer->UnFreezeTime();
    // A second close during the delay, for instance by the back key, replaces the earlier timer,
    // so at most one hide is pending.
    CancelPendingHide();
    if (_readyToShow && hideItemDelay > 0) {
        engine::Ref<QuelixMoreGamesList> self(this);
        pendingHide_ = engine::tw::DelayedCall(
            hideItemDelay,
            [self] {
                if (self) self->HideItems();
            },
            true);
    } else {
        HideItems();
    }
}

void QuelixMoreGamesList::CheckBackKey() {
    if (allowEscapeToClose && InShowingQuelixMoregameList() && engine::Input::GetKeyDown(engine::kBackKey))
        CloseGameList();
}

// The first hide of a ready list sets the delay to 0, so a list kept by destroyToClose being false
// hides at once on later closes. A list that is not ready is only deactivated, whatever
// destroyToClose says, and the same object can take the next request.
void QuelixMoreGamesList::HideItems() {
    if (_readyToShow) hideItemDelay = 0;
    if (rootItem) rootItem->SetActive(false);
    if (destroyToClose && _readyToShow)
        engine::Destroy(&gameObject());
    else
        gameObject().SetActive(false);
}

bool QuelixMoreGamesList::InShowingQuelixMoregameList() const {
    return gameObject().activeInHierarchy() && rootItem && rootItem->activeInHierarchy();
}

// Settles readiness first, then the running wait, then the pending request. The early return
// during the wait keeps a request from being closed as failed too soon.
void QuelixMoreGamesList::Update() {
    CheckWaitTime();
    if (!_readyToShow) CheckGameListReadyToShow();
    if (inCheckShowTimeoutCondition) {
        currentCheckTime = TimeValue();
        // With a start at 5 s and a timeout of 10 s, the wait ends on the first frame past 15 s,
        // or earlier once the list is ready. Control then falls through, so a pending request is
        // handled in the same frame.
        if (_readyToShow || currentCheckTime > startCheckTime + currentMaxTimeout) {
            inCheckShowTimeoutCondition = false;
        } else {
            CheckBackKey();
            return;
        }
    }
    if (!waitForOtherAction) {
        if (!_readyToShow) {
            CloseGameList();
            return;
        }
        if (rootItem && !rootItem->activeSelf()) {
            if (!needCheckAllowSplashAd) {
                DisplayGameList();
            } else {
                const bool adReady = isInterstitialAdReady && isInterstitialAdReady();
                bool anyReady = promotion_manager::IsQuelixInterstitialReady() ||
                                promotion_manager::IsQuelixFullScreenInterstitialReady() || adReady;
                if (anyReady) {
                    // A ready ad adds twice the delay, which passes the test below in this same
                    // frame: with a delay of 1 the duration grows by 2. Without an ad, frame times
                    // add up until they reach 1, and the list is then shown anyway.
                    forceWaitSplashAdDuration += 2.0f * static_cast<float>(forceWaitSplashAdDelay);
                    Debug("check load SplashAd state.    _readyToShow:(" + std::string(Bool(_readyToShow)) +
                          "), startCheckTime:(" + FloatText(startCheckTime) + "), currentMaxTimeout:(" +
                          FloatText(currentMaxTimeout) + "), currentCheckTime:(" + FloatText(currentCheckTime) + ")");
                    Debug("    forceWaitSplashAdDuration:(" + FloatText(forceWaitSplashAdDuration) +
                          "), forceWaitSplashAdDelay:(" + std::to_string(forceWaitSplashAdDelay) + ")");
                    Debug("    IsInterstitialAdReady:(" + std::string(Bool(adReady)) + ")");
                } else {
                    forceWaitSplashAdDuration += engine::Time::deltaTime();
                }
                if (forceWaitSplashAdDuration >= static_cast<float>(forceWaitSplashAdDelay)) DisplayGameList();
            }
        }
    }
    CheckBackKey();
}
