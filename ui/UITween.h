#pragma once
// Named show and hide tweens of one property of a UI object (position, scale, rotation, size or
// colour). Components with the same tweenName form a group that the static operations show,
// hide or snap across the loaded scenes; a finished tween can start another group, so panels
// and buttons play in sequence without code. Tweens, delayed messages and chain delays run on
// unscaled time unless ignoreTimeScale is cleared.
//
// Snaps kill the running tweens of the property's target first. A UI rectangle and its
// transform share their tweens here, so for an object whose position is tweened through its
// transform (isTransfromPosition, no rectangle) SetTarget and SetHide stop that tween too.
#include <string>

#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TypedTween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class UITween : public engine::Component {
    ENGINE_COMPONENT(UITween, engine::Component)

public:
    enum class UITweenType { uiPosition = 0, uiScale = 1, uiRotate = 2, uiRectTransfrom = 3, uiColor = 4 };

    UITweenType tweenType = UITweenType::uiPosition;
    std::string tweenName;    // the group; compared exactly
    float showTime = 0.5f;    // s
    float hideTime = 0.5f;    // s
    float showDelayTime = 0;  // s before the show tween moves and the show message
    float hideDelayTime = 0;  // s, the same for hide
    engine::Ease showEase = engine::Ease::Linear;
    bool useShowAnmation = false;  // ease the show tween by showAnimationCurve
    bool useHideAnmation = false;  // ease the hide tween by hideAnimationgCurve
    engine::AnimationCurve showAnimationCurve;
    engine::AnimationCurve hideAnimationgCurve;
    engine::Ease hideEase = engine::Ease::Linear;
    bool ignoreTimeScale = true;
    int showLoopTime = 1;  // -1 endless
    engine::LoopType showLoopType = engine::LoopType::Restart;
    int hideLoopTime = 1;
    engine::LoopType hideLoopType = engine::LoopType::Restart;
    bool autoPlay = false;        // Show() on the first frame
    bool autoPlayThisID = false;  // ShowTween(tweenName) on the first frame
    bool isTweening = false;
    bool isRelated = false;            // relative: no snap first, the end is added to the start
    bool isTransfromPosition = false;  // position kind: the transform's local position
    bool isSprite = false;             // colour kind: the sprite renderer, not the UI graphic
    bool isShow = false;
    bool isHide = false;
    bool useTweenOverCall = false;  // a completed tween starts the chained group
    std::string ShowOverNextIDToPlayer;
    std::string HideOverNextIDToPlayer;
    float ShowOverNextIDToPlayerDelay = 0;
    float HideOverNextIDToPlayerDelay = 0;
    bool showOverIsUseShow = true;  // after a show: show (true) or hide the chained group
    bool HideOverIsUseShow = true;  // after a hide: the same
    engine::Vector3 showStartPosition, showTargetPosition, hidePosition;
    engine::Vector3 showStartAngle, showTargetAngle, hideAngle;  // degrees
    engine::Vector3 showStartScale, showTargetScale, hideScale;
    engine::Vector2 showStartSize, showTargetSize, hideSize;
    engine::Color showStartColor, showTargetColor, hideColor;
    engine::Ref<UITween> saveInPlay;  // kept with the component; no behaviour

    void Show();
    void Hide();
    void SetShow();    // snap to the start pose
    void SetTarget();  // snap to the shown pose
    void SetHide();    // snap to the hidden pose
    void ShowUIByName() { ShowTween(tweenName); }
    void HideUIByName() { HideTween(tweenName); }
    void TweenOver();  // completion of a show or hide tween

    engine::Ref<engine::RectTransform> GetRectTrandform();
    engine::Ref<engine::Graphic> GetImage();
    engine::Ref<engine::SpriteRenderer> GetSpriteRender();

    // Group operations over the UITween components of active objects, in engine order.
    static void ShowTween(const std::string& tweenId);
    static void HideTween(const std::string& tweenId);
    static void SetTweenShow(const std::string& tweenId);
    static void SetTweenTarget(const std::string& tweenId);
    static void SetTweenHide(const std::string& tweenId);
    static bool GetIsTweening(const std::string& tweenId);

protected:
    void Awake() override;  // isTweening cleared, rectangle cached
    void Start() override;  // autoPlay, then autoPlayThisID

private:
    enum class Pose { Start, Shown, Hidden };
    void Play(bool show);
    void Snap(Pose pose);
    void Write(Pose pose);
    engine::tw::TweenRef TweenTo(Pose pose, float duration);
    void Chain(const std::string& next, float delay, bool useShow);
    static void ForGroup(const std::string& tweenId, void (UITween::*op)());

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Graphic> image;
};

ENGINE_ENUM(UITween::UITweenType, {"uiPosition", UITween::UITweenType::uiPosition},
            {"uiScale", UITween::UITweenType::uiScale}, {"uiRotate", UITween::UITweenType::uiRotate},
            {"uiRectTransfrom", UITween::UITweenType::uiRectTransfrom}, {"uiColor", UITween::UITweenType::uiColor})
