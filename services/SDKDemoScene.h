#pragma once
// A services console for a test scene: interstitials by position, scene loads, the rate-me flow,
// analytics test events, the time scale, wiping the store and the offer-wall reward. A dot
// follows presses of the primary mouse button. Creating it asks for an interstitial when the
// active scene's name holds gameScenName (an empty name is held by every name).
//
// Wiping the store takes the player's progress with it, so it runs only in a scene outside the
// game's build list, which a normal run never opens.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "promotion/core/InterstitialAdPosition.h"
#include "ui/DropDownItem.h"

class SDKDemoScene : public engine::Component {
    ENGINE_COMPONENT(SDKDemoScene, engine::Component)

public:
    engine::Ref<engine::RectTransform> dot;  // follows presses
    float speed = 30;                        // units per second
    engine::Vector3 targetPosition;
    std::string coverSceneName;
    std::string gameScenName;
    static int count;  // run-wide, sent with the test events
    engine::Ref<engine::InputField> levelInputField;       // a level id or an event's name
    engine::Ref<engine::Text> timeScaleText;               // shows the time scale
    engine::Ref<engine::InputField> levelIndexInputField;  // edits count
    InterstitialAdPosition adPosition = InterstitialAdPosition::SplashScreen;
    engine::Ref<DropDownItem> adPositionDownItem;

    void ShowAd();
    void ShowAdByPosition();
    void OnAdPositionChange(engine::Ref<DropDownItem> evt);  // an invalid choice changes nothing
    void LevelIndexChange();                                 // not a number: 0
    void LoadCoverScene();
    void LoadGameScene();
    void LoadLevel(const std::string& sceneName);
    void Reload();
    void TriggerComplete();
    void ShowWinmenuButton();
    void ShowRateme();
    void ResetShowRateme();
    void SetTimeScaleFreeze();
    void SetTimeScaleNormal();
    void QuitGame();
    void TestAnalytics();
    void TestAnalytics(const std::string& eventString);
    void DeleteAllPlayerPrefs();
    void OnOfferWallReward(int totalReward);

    // A whole number with optional blanks around it, else 0.
    static int ParseCount(const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;  // the dot and the time-scale text
};
