#pragma once
// The start-up splash, first scene of the build. On its first frame it brings up the services
// facade (which starts the promotion library, analytics and ads) and the more-games list's
// readiness wait, plays the logo pictures, and loads the first real scene in the background with
// activation held: build index 1, or firstStartUpScene on the very first start. Once the load is
// at 90 % and the logo has finished, it either shows the more-games list and enters the scene when
// the list closes, or enters the scene and, when set to, asks for an interstitial at the splash
// position. The list is never shown on the first start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"

class SplashScreen : public engine::Component {
    ENGINE_COMPONENT(SplashScreen, engine::Component)

public:
    // One logo picture.
    struct SplashImage {
        ENGINE_RECORD(SplashImage)
    public:
        engine::Sprite splashSprite;
        engine::Color initColor{0, 0, 0, 0};  // tint at the beginning
        engine::Color showColor{1, 1, 1, 1};  // after fading in
        float showDuration = 0.5f;            // s of the fade-in
        float keepDuration = 0.5f;            // s it stays
        float hideDuration = 0.5f;            // s of the fade-out; 0 or less for none
        engine::Color hideColor{0, 0, 0, 0};
        bool useScale = false;  // grows to 1.1 times its scale while shown
    };

    std::string menuAnalyticsName = "splashscreen";  // first word of the counter names
    bool showQuelixMoreGameList = true;              // forced off on the first start
    bool showSplashLoadingAd = false;                // interstitial at the splash position when entering
    float additionPreloadSceneDelay = 1;             // s after the preload scene reached 80 %
    std::string preloadScene;                        // loaded additively first; empty for none
    std::string firstStartUpScene;                   // entered on the first start instead of index 1
    std::string prefsKey_hasStartUpBefore = "hasStartUpBefore";
    engine::Ref<engine::Image> splashImage;  // template: each picture shows on a copy
    std::vector<SplashImage> splashAnims;
    std::shared_ptr<engine::AsyncOperation> async;  // the load of the first scene
    bool hasFinishLogo = false;

    static constexpr float kActivationProgress = 0.9f;
    static constexpr float kPreloadProgress = 0.8f;

    bool hasStartUpBefore() const;  // the marker key holds 1
    void SetHasStartUpBefore(bool value);

    void ShowLogo(std::function<void()> callback);
    void Load_Scene();
    void CheckShowAd(bool ignoreMoreGameList);
    void ChangeScene() { hasFinishLogo = true; }
    // A copy of the template under parent, keeping its world position, active, with the
    // template's local scale and position.
    static engine::Ref<engine::SceneObject> CopyObj(engine::SceneObject& original, engine::Transform* parent);

protected:
    void Start() override;

private:
    engine::Task LoadScene();
    void ShowMoreGamesList();
};
