/*
 * Plays the logo pictures while the next scene loads in the background, then lets that scene
 * activate. Start launches both tracks: ShowLogo sets hasFinishLogo when its sequence ends, and
 * Load_Scene runs the loading coroutine. The coroutine waits for the load and then for that flag,
 * which ChangeScene can also set early. Entry then goes through the more-games list or straight
 * through CheckShowAd, and both release the operation held in async.
 */
#include "game/flow/screens/SplashScreen.h"

#include "engine/core/Text.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TypedTween.h"
#include "engine/ui/UITweens.h"
#include "game/timescale/TimeManager.h"
#include "promotion/core/InterstitialAdPosition.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "services/AnalyticsEvent.h"
#include "services/SDKManager.h"

ENGINE_REGISTER_RECORD(SplashScreen::SplashImage) {
    t.Field("splashSprite", &SplashScreen::SplashImage::splashSprite);
    t.Field("initColor", &SplashScreen::SplashImage::initColor);
    t.Field("showColor", &SplashScreen::SplashImage::showColor);
    t.Field("showDuration", &SplashScreen::SplashImage::showDuration);
    t.Field("keepDuration", &SplashScreen::SplashImage::keepDuration);
    t.Field("hideDuration", &SplashScreen::SplashImage::hideDuration);
    t.Field("hideColor", &SplashScreen::SplashImage::hideColor);
    t.Field("useScale", &SplashScreen::SplashImage::useScale);
}

ENGINE_REGISTER(SplashScreen) {
    t.Field("menuAnalyticsName", &SplashScreen::menuAnalyticsName);
    t.Field("showQuelixMoreGameList", &SplashScreen::showQuelixMoreGameList);
    t.Field("showSplashLoadingAd", &SplashScreen::showSplashLoadingAd);
    t.Field("additionPreloadSceneDelay", &SplashScreen::additionPreloadSceneDelay);
    t.Field("preloadScene", &SplashScreen::preloadScene);
    t.Field("firstStartUpScene", &SplashScreen::firstStartUpScene);
    t.Field("prefsKey_hasStartUpBefore", &SplashScreen::prefsKey_hasStartUpBefore);
    t.Field("splashImage", &SplashScreen::splashImage);
    t.Field("splashAnims", &SplashScreen::splashAnims);
    t.Field("hasFinishLogo", &SplashScreen::hasFinishLogo);
    // Start reaches this method by its string through Invoke, so the two spellings must stay the
    // same.
    t.Method("Load_Scene", &SplashScreen::Load_Scene);
    t.Method("ChangeScene", &SplashScreen::ChangeScene);
    t.Method("CheckShowAd", &SplashScreen::CheckShowAd);
}

// A missing key or a value other than 1 counts as a first start.
bool SplashScreen::hasStartUpBefore() const { return engine::Prefs::GetInt(prefsKey_hasStartUpBefore, 0) == 1; }

void SplashScreen::SetHasStartUpBefore(bool value) { engine::Prefs::SetInt(prefsKey_hasStartUpBefore, value ? 1 : 0); }

void SplashScreen::Start() {
    SDKManager::Instance();
    if (auto list = QuelixMoreGamesList::Instance()) list->InitWithCheckTimeout();
    // Decided here because LoadScene later sets the start-up marker, after which a first start can
    // no longer be told apart.
    if (!hasStartUpBefore() && showQuelixMoreGameList) showQuelixMoreGameList = false;
    TimeManager::SetScale(1);
    engine::Ref<SplashScreen> self(this);
    ShowLogo([self] {
        if (self) self->hasFinishLogo = true;
    });
    // With no picture or one, loading begins after 1 s; with two or more, after 0.1 s.
    Invoke("Load_Scene", splashAnims.size() < 2 ? 1.0f : 0.1f);
}

engine::Ref<engine::SceneObject> SplashScreen::CopyObj(engine::SceneObject& original, engine::Transform* parent) {
    auto copy = engine::Instantiate(engine::Ref<engine::SceneObject>(&original));
    if (!copy) return copy;
    // Parenting comes before the local scale and position are copied, since those are relative to
    // the parent and keeping the world position may alter them.
    copy->transform().SetParent(parent, true);
    copy->SetActive(true);
    copy->transform().SetLocalScale(original.transform().localScale());
    copy->transform().SetLocalPosition(original.transform().localPosition());
    return copy;
}

void SplashScreen::ShowLogo(std::function<void()> callback) {
    // Cleared before the sequence is built, so the coroutine waits for this run of the logo.
    hasFinishLogo = false;
    // Pictures play one after another in main; the growth tweens run beside them in their own
    // sequence, so main's completion alone ends the logo.
    auto main = engine::tw::Sequence();
    auto scales = engine::tw::Sequence();
    if (!splashImage && !splashAnims.empty())
        engine::Log::Error("SplashScreen: no template image for the logo pictures", this);
    for (size_t i = 0; i < splashAnims.size() && splashImage; ++i) {
        const SplashImage& anim = splashAnims[i];
        auto copy = CopyObj(splashImage->gameObject(), splashImage->transform().parent());
        auto image = copy ? copy->GetComponent<engine::Image>() : engine::Ref<engine::Image>();
        // A copy without an image component is skipped and the remaining pictures still play.
        if (!image) continue;
        image->sprite = anim.splashSprite;
        image->color = anim.initColor;

        // With the default durations a picture takes 0.5 + 0.5 + 0.5 = 1.5 s, and the last one 1.0
        // s because it has no fade-out.
        auto picture = engine::tw::Sequence();
        picture.Append(engine::tw::ColorTo(*image, anim.showColor, anim.showDuration));
        picture.AppendInterval(anim.keepDuration);
        // The last picture stays on screen until the scene changes.
        if (anim.hideDuration > 0 && i + 1 < splashAnims.size())
            picture.Append(engine::tw::ColorTo(*image, anim.hideColor, anim.hideDuration));
        if (anim.useScale)
            scales.Append(engine::tw::Scale(copy->transform(), copy->transform().localScale() * 1.1f,
                                            anim.showDuration + anim.keepDuration + anim.hideDuration));
        main.Append(picture);
    }
    main.OnComplete([callback] {
        if (callback) callback();
    });
}

void SplashScreen::Load_Scene() { StartCoroutine(LoadScene()); }

engine::Task SplashScreen::LoadScene() {
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}");
    if (!preloadScene.empty()) {
        // Loaded additively, so the splash stays up. Progress is polled once a second; a null
        // operation skips the polling but not the delay after it.
        auto preload = engine::Scenes::LoadSceneAsync(preloadScene, engine::LoadSceneMode::Additive);
        while (preload && preload->progress() < kPreloadProgress) co_await engine::WaitForSeconds(1);
        co_await engine::WaitForSeconds(additionPreloadSceneDelay);
    }
    // Build index 1 is the normal target; the other branch needs both a configured scene name and
    // a first start.
    if (firstStartUpScene.empty() || hasStartUpBefore()) {
        async = engine::Scenes::LoadSceneAsync(1);
    } else {
        async = engine::Scenes::LoadSceneAsync(firstStartUpScene);
        if (showSplashLoadingAd) {
            // Clearing the flag makes the later CheckShowAd enter the scene without asking for an
            // interstitial.
            showSplashLoadingAd = false;
            engine::Log::Info("diable showSplashLoadingAd while directly enter " + firstStartUpScene, this);
        }
    }
    // Must come after the test above, or the first-start branch could never be taken. It is
    // written even when the load could not be started.
    SetHasStartUpBefore(true);
    if (!async) co_return;  // the engine has reported the missing scene
    // Held back before the first wait, so the new scene can't replace the splash while the logo is
    // still playing.
    async->allowSceneActivation = false;
    while (async->progress() < kActivationProgress) co_await engine::WaitForEndOfFrame();
    while (!hasFinishLogo) co_await engine::WaitForEndOfFrame();
    // Reached when the load has passed 0.9 and the logo is done; activation is still held, and
    // each branch has to release it.
    if (showQuelixMoreGameList)
        ShowMoreGamesList();
    else
        CheckShowAd(false);
}

void SplashScreen::ShowMoreGamesList() {
    auto list = QuelixMoreGamesList::Instance();
    if (!list) {
        // The list's template is missing: enter as if the list had failed.
        CheckShowAd(true);
        return;
    }
    engine::Ref<SplashScreen> self(this);
    // The first callback holds the load operation itself, not this component, so it can release
    // the scene even if the splash object is gone.
    auto load = async;
    const std::string counter = menuAnalyticsName + " house-ad page popup times {0}";
    // The first callback enters the scene and counts the popup without requesting an interstitial.
    // The second falls back to CheckShowAd, which enters the scene and may request one.
    list->ShowAndCheckAfterTimeout(
        [load, counter] {
            if (load) load->allowSceneActivation = true;
            AnalyticsEvent::LogEventCount(counter);
            engine::Log::Info("SplashScreen.CheckShowAd  show moregames success  -> Time:(" +
                              engine::Time::realtimeAsText() + ")");
        },
        [self] {
            if (self) self->CheckShowAd(true);
        },
        true, true);
}

void SplashScreen::CheckShowAd(bool ignoreMoreGameList) {
    engine::Log::Info(std::string("SplashScreen.CheckShowAd, showSplashLoadingAd:(") +
                          engine::text::Bool(showSplashLoadingAd) + "), ignoreMoreGameList:(" +
                          engine::text::Bool(ignoreMoreGameList) + "),  -> Time:(" + engine::Time::realtimeAsText() +
                          ")",
                      this);
    // The scene is released before the interstitial request, so entry doesn't depend on the ad.
    // The null test covers a call by name before any load has begun.
    if (async) async->allowSceneActivation = true;
    if (showSplashLoadingAd)
        SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::SplashScreen, ignoreMoreGameList);
}
