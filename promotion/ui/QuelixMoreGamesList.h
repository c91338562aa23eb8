#pragma once
// The more-games list screen: a singleton made from its template and kept across scene changes.
// The splash starts a readiness wait and later asks for the list; the facade shows it as an
// interstitial or for a more-games button. Whoever asked is told exactly once, through the
// success or the fail callback, when the list closes or cannot be shown.
//
// Readiness comes from the promotion manager (a promoted-game list, and the media rule when
// requireResourceReady is set); CheckGameListReadyToShow is the one place that asks it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/TypedTween.h"
#include "engine/ui/Text.h"
#include "promotion/core/InterstitialAdPosition.h"
#include "promotion/ui/ResourceReadyConfig.h"

class TimeFreezer;
class QuelixCanvasOrientation;

class QuelixMoreGamesList : public engine::Component {
    ENGINE_COMPONENT(QuelixMoreGamesList, engine::Component)

public:
    using Callback = std::function<void()>;

    std::vector<engine::Ref<engine::Text>> gameTitles;  // set to the product name on the first frame
    bool allowEscapeToClose = false;            // the back key closes the shown list
    bool destroyToClose = true;                 // closing a ready list destroys its object
    engine::Ref<TimeFreezer> timeFreezer;       // its lock is released whenever the list closes
    float hideItemDelay = 0.5f;                 // seconds, unscaled, before a ready list hides
    engine::Ref<engine::SceneObject> rootItem;  // everything visible; active while shown
    engine::Ref<QuelixCanvasOrientation> canvasOrientation;
    bool _readyToShow = false;
    Callback _showSuccessCallback;
    Callback _showFailCallback;
    float defaultMaxTimeout = 10;  // seconds of real time for InitWithCheckTimeout()
    float currentMaxTimeout = 0;
    bool requireResourceReady = false;  // whether the media rule applies
    std::vector<ResourceReadyConfig> landscapeResourceReadyConfig;  // the rule while the screen is landscape
    std::vector<ResourceReadyConfig> portraitResourceReadyConfig;   // the rule otherwise

    bool needCheckAllowMoreGameInsterstitial = false;
    bool needCheckAllowSplashAd = false;
    int forceWaitSplashAdDelay = 1;  // seconds of game time a splash request waits for an ad
    float forceWaitSplashAdDuration = 0;
    bool inCheckShowTimeoutCondition = true;  // the readiness wait runs
    float startCheckTime = 0;
    float currentCheckTime = 0;
    bool waitForOtherAction = true;  // no show request pending

    static engine::Ref<QuelixMoreGamesList> instance;
    static bool cachePreReadyToShow;  // readiness was reached in this run
    static float minWaitForInit;      // start-up wait (s) before readyToShow re-checks by itself
    // Whether the ad network has an interstitial ready. The services facade sits above this list
    // and answers it; unset, none is ready.
    static std::function<bool()> isInterstitialAdReady;

    static engine::Ref<QuelixMoreGamesList> Instance();
    static std::string GetTargetName() { return "QuelixMoreGamesList"; }

    void InitWithCheckTimeout();
    void InitWithCheckTimeout(float maxTimeoutDuratio);
    void ShowAndCheck(Callback showSuccessCallback, Callback showFailCallback, bool forceTimeOut,
                      bool checkAllowMoregameInterstitial, bool checkSpalshAd);
    void ShowAndCheckAfterTimeout(Callback showSuccessCallback, Callback showFailCallback,
                                  bool checkAllowMoregameInterstitial, bool checkSpalshAd);
    void ShowAndCheckRightNow(Callback showSuccessCallback, Callback showFailCallback,
                              bool checkAllowMoregameInterstitial);

    bool readyToShow();
    bool CheckGameListReadyToShow();
    bool CheckGameResouceReadyCondition();
    void DisplayGameList();
    void CloseGameList();
    void HideItems();
    bool InShowingQuelixMoregameList() const;
    static float TimeValue() { return engine::Time::realtimeSinceStartup(); }

protected:
    void Start() override;   // the titles take the product name
    void Update() override;  // polls readiness and pending requests, and the back key while shown

private:
    void SetReadyToShow(bool value);
    static bool CheckWaitTime();
    bool RefusedByServer() const;
    void CancelPendingHide();
    void CheckBackKey();

    engine::tw::TweenRef pendingHide_;  // the delayed hide of the last close
    void Debug(const std::string& text, bool error = false) const;
};
