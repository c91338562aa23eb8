#pragma once
// The preview of a new picture on top of the game: keep flies it, spinning and shrinking, into the
// gallery button; discard deletes the file and slides it away; with autoHide it keeps the picture
// by itself after a wait. All its timing is unscaled. From the capture until it closes, a freeze
// lock of the time-scale service (a TimeFreezer on its own object) holds the game; closing
// releases it, so the game gets back its own scale (a game paused before stays paused).
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screenshot/ScreenshotData.h"

class MobileScreenshotElement;
class MobileScreenshotBrowerButton;

class MobileScreenshotAutoShow : public engine::Component {
    ENGINE_COMPONENT(MobileScreenshotAutoShow, engine::Component)

public:
    bool enableAutoShow = true;
    float autoHideShowDuration = 2;  // s; the wait is twice this, the slide half, the fade a quarter
    float intervalLeft = 0;          // s left before keeping by itself
    engine::Ref<MobileScreenshotElement> showElement;
    float hideTweenDuration = 0.5f;  // s of the whole preview's fade after keeping by itself
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float delayShow = -1;  // s; 0 or less: at once
    bool autoHide = false;
    bool setTimeScale = true;  // hold the game while shown
    engine::Ref<MobileScreenshotBrowerButton> browerButton;
    float maxAnimationLocalScale = 0.25f;
    engine::Ref<engine::RectTransform> animationRoot;
    engine::Ref<engine::RectTransform> animationHidePosition;
    engine::Ref<engine::RectTransform> animationSavePosition;
    engine::Ref<engine::RectTransform> animationSaveInitPosition;
    engine::Vector3 initLocalPosition;
    engine::Vector3 initLocalScale{1, 1, 1};
    std::vector<engine::Ref<engine::SceneObject>> buttons;  // keep and discard
    engine::Ref<engine::Image> bgMask;
    engine::Color initBgMaskColor{0, 0, 0, 0.5f};
    engine::Vector3 saveAnimationDurationVector{0.4f, 0.25f, 0.75f};      // s
    engine::Vector3 saveAnimationRotationValueVector{20, -45, -405};      // degrees
    engine::Ease saveMoveTweenType = engine::Ease::Linear;

    // False when the preview is off or the record is empty. Kills a flight still running from an
    // earlier picture first (a keep flight counts its picture then).
    bool ShowWithCheck(const ScreenshotDataPtr& record);
    void SaveCurrentScreenshot();     // keep button
    void DiscardCurrentScreenshot();  // discard button
    void Hide(bool withoutTween);
    void BeginSaveAnimation();
    void BeginHideAnimation(bool saveFlag);
    void EndAnimation(bool addElementFlag);

    // The freeze lock from the capture until closing; the manager takes it and, on a refusal,
    // releases it. Releasing applies the game's own scale at once when no other lock is left.
    void HoldTime();
    void ReleaseTime();
    bool holdingTime() const { return holdingTime_; }
    bool flightRunning() const { return flight_ != Flight::None; }

protected:
    void Start() override;   // records the placement to restore
    void Update() override;  // the autoHide countdown and fade
    void OnReset() override;

private:
    enum class Flight { None, Keep, Discard };
    void KillFlight();
    void HideBackgroundAndButtons();
    void RestorePlacement();

    Flight flight_ = Flight::None;
    bool shown_ = false;  // shown since the last hide at once: that hide releases the locks
    bool holdingTime_ = false;
    bool started_ = false;
};
