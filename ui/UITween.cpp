/*
 * Shows and hides an object by moving one property, chosen by tweenType, between a start, a shown
 * and a hidden pose. Show and Hide go through Play, which writes the opening pose, builds the
 * tween with TweenTo and has TweenOver run at its end; TweenOver may then start other tweens by
 * name through Chain. The Set methods go through Snap, which stops the tween and writes a pose at
 * once. The static methods apply the same operations to each UITween found with a given tweenName.
 */
#include "ui/UITween.h"

#include "engine/sprite2d/SpriteTweens.h"
#include "engine/ui/UITweens.h"

using namespace engine;

ENGINE_REGISTER(UITween) {
    t.Field("tweenType", &UITween::tweenType);
    t.Field("tweenName", &UITween::tweenName);
    t.Field("showTime", &UITween::showTime);
    t.Field("hideTime", &UITween::hideTime);
    t.Field("showDelayTime", &UITween::showDelayTime);
    t.Field("hideDelayTime", &UITween::hideDelayTime);
    t.Field("showEase", &UITween::showEase);
    t.Field("useShowAnmation", &UITween::useShowAnmation);
    t.Field("useHideAnmation", &UITween::useHideAnmation);
    t.Field("showAnimationCurve", &UITween::showAnimationCurve);
    t.Field("hideAnimationgCurve", &UITween::hideAnimationgCurve);
    t.Field("hideEase", &UITween::hideEase);
    t.Field("ignoreTimeScale", &UITween::ignoreTimeScale);
    t.Field("showLoopTime", &UITween::showLoopTime);
    t.Field("showLoopType", &UITween::showLoopType);
    t.Field("hideLoopTime", &UITween::hideLoopTime);
    t.Field("hideLoopType", &UITween::hideLoopType);
    t.Field("autoPlay", &UITween::autoPlay);
    t.Field("autoPlayThisID", &UITween::autoPlayThisID);
    t.Field("isTweening", &UITween::isTweening);
    t.Field("isRelated", &UITween::isRelated);
    t.Field("isTransfromPosition", &UITween::isTransfromPosition);
    t.Field("isSprite", &UITween::isSprite);
    t.Field("isShow", &UITween::isShow);
    t.Field("isHide", &UITween::isHide);
    t.Field("useTweenOverCall", &UITween::useTweenOverCall);
    t.Field("ShowOverNextIDToPlayer", &UITween::ShowOverNextIDToPlayer);
    t.Field("HideOverNextIDToPlayer", &UITween::HideOverNextIDToPlayer);
    t.Field("ShowOverNextIDToPlayerDelay", &UITween::ShowOverNextIDToPlayerDelay);
    t.Field("HideOverNextIDToPlayerDelay", &UITween::HideOverNextIDToPlayerDelay);
    t.Field("showOverIsUseShow", &UITween::showOverIsUseShow);
    t.Field("HideOverIsUseShow", &UITween::HideOverIsUseShow);
    t.Field("showStartPosition", &UITween::showStartPosition);
    t.Field("showTargetPosition", &UITween::showTargetPosition);
    t.Field("hidePosition", &UITween::hidePosition);
    t.Field("showStartAngle", &UITween::showStartAngle);
    t.Field("showTargetAngle", &UITween::showTargetAngle);
    t.Field("hideAngle", &UITween::hideAngle);
    t.Field("showStartScale", &UITween::showStartScale);
    t.Field("showTargetScale", &UITween::showTargetScale);
    t.Field("hideScale", &UITween::hideScale);
    t.Field("showStartSize", &UITween::showStartSize);
    t.Field("showTargetSize", &UITween::showTargetSize);
    t.Field("hideSize", &UITween::hideSize);
    t.Field("showStartColor", &UITween::showStartColor);
    t.Field("showTargetColor", &UITween::showTargetColor);
    t.Field("hideColor", &UITween::hideColor);
    t.Field("saveInPlay", &UITween::saveInPlay);
    t.Method("Show", &UITween::Show);
    t.Method("Hide", &UITween::Hide);
    t.Method("SetShow", &UITween::SetShow);
    t.Method("SetTarget", &UITween::SetTarget);
    t.Method("SetHide", &UITween::SetHide);
    t.Method("ShowUIByName", &UITween::ShowUIByName);
    t.Method("HideUIByName", &UITween::HideUIByName);
}

namespace {
// tweenType is a registered field and may hold a number outside the enum. A new type needs this
// range, Write and TweenTo extended together, or Play and Snap will ignore it.
bool KnownType(UITween::UITweenType t) {
    const int v = static_cast<int>(t);
    return v >= 0 && v <= 4;
}
}  // namespace

void UITween::Awake() {
    // isTweening is a registered field too, so a stored true is cleared before anything reads it.
    isTweening = false;
    GetRectTrandform();
}

void UITween::Start() {
    if (autoPlay) Show();
    // This goes by name and so starts the whole group that shares tweenName, not just this object.
    if (autoPlayThisID) ShowTween(tweenName);
}

Ref<RectTransform> UITween::GetRectTrandform() {
    // Looked up once and kept; while nothing is found, each call searches again.
    if (!rectTransform) rectTransform = gameObject().GetComponent<RectTransform>();
    return rectTransform;
}

Ref<Graphic> UITween::GetImage() {
    if (!image) image = gameObject().GetComponent<Graphic>();
    return image;
}

Ref<SpriteRenderer> UITween::GetSpriteRender() { return gameObject().GetComponent<SpriteRenderer>(); }

// ---- poses -----------------------------------------------------------------------------------
void UITween::Write(Pose pose) {
    // One lambda serves vectors, sizes and colours, because all three arguments of a call have the
    // same type.
    auto pick = [pose](const auto& start, const auto& shown, const auto& hidden) {
        return pose == Pose::Start ? start : pose == Pose::Shown ? shown : hidden;
    };
    switch (tweenType) {
        case UITweenType::uiPosition: {
            const Vector3 p = pick(showStartPosition, showTargetPosition, hidePosition);
            // The same position fields mean a local position or an anchored position depending on
            // this flag; TweenTo makes the same choice, so both work on one property.
            if (isTransfromPosition)
                transform().SetLocalPosition(p);
            else if (auto r = GetRectTrandform())
                r->SetAnchoredPosition3D(p);
            break;
        }
        case UITweenType::uiScale:
            transform().SetLocalScale(pick(showStartScale, showTargetScale, hideScale));
            break;
        case UITweenType::uiRotate:
            transform().SetLocalEulerAngles(pick(showStartAngle, showTargetAngle, hideAngle));
            break;
        case UITweenType::uiRectTransfrom:
            if (auto r = GetRectTrandform()) r->SetSizeDelta(pick(showStartSize, showTargetSize, hideSize));
            break;
        case UITweenType::uiColor: {
            const Color c = pick(showStartColor, showTargetColor, hideColor);
            // The colour belongs to a sprite renderer or a UI graphic. If the component is absent,
            // nothing is written.
            if (isSprite) {
                if (auto s = GetSpriteRender()) s->color = c;
            } else if (auto g = GetImage()) {
                g->color = c;
            }
            break;
        }
    }
}

tw::TweenRef UITween::TweenTo(Pose pose, float duration) {
    // Any pose other than Shown counts as hidden; Play passes only Shown or Hidden.
    const bool shown = pose == Pose::Shown;
    switch (tweenType) {
        case UITweenType::uiPosition: {
            const Vector3 p = shown ? showTargetPosition : hidePosition;
            if (isTransfromPosition) return tw::LocalMove(transform(), p, duration);
            if (auto r = GetRectTrandform()) return tw::AnchorPos3D(*r, p, duration);
            // An empty result tells Play that there is nothing to animate.
            return {};
        }
        case UITweenType::uiScale:
            return tw::Scale(transform(), shown ? showTargetScale : hideScale, duration);
        case UITweenType::uiRotate:
            return tw::LocalRotate(transform(), shown ? showTargetAngle : hideAngle, duration, RotateMode::Fast);
        case UITweenType::uiRectTransfrom:
            if (auto r = GetRectTrandform()) return tw::SizeDelta(*r, shown ? showTargetSize : hideSize, duration);
            return {};
        case UITweenType::uiColor: {
            const Color c = shown ? showTargetColor : hideColor;
            if (isSprite) {
                if (auto s = GetSpriteRender()) return tw::ColorTo(*s, c, duration);
                return {};
            }
            if (auto g = GetImage()) return tw::ColorTo(*g, c, duration);
            return {};
        }
    }
    return {};
}

// ---- show and hide ---------------------------------------------------------------------------
void UITween::Play(bool show) {
    // Set before the tween exists, because TweenOver reads these flags to decide which chain to
    // follow. They change even if no tween can be made.
    isShow = show;
    isHide = !show;
    // The message and the tween share this delay, so the message goes out as the movement begins.
    const float delay = show ? showDelayTime : hideDelayTime;
    // The message goes out when the delay ends, whatever happens to the tween meanwhile.
    Ref<SceneObject> self(&gameObject());
    const char* message = show ? "MORUUIShow" : "MORUUIHide";
    tw::DelayedCall(
        delay,
        [self, message] {
            if (self) self->SendMessage(message, {}, false);
        },
        ignoreTimeScale);
    if (!KnownType(tweenType)) return;
    // Showing begins at the start pose and hiding at the shown pose, wherever the object was
    // before, and the pose holds during the delay. A relative tween skips this and adds its target
    // to the current value: from y = 100, a target of y = 50 ends at 150.
    if (!isRelated) Write(show ? Pose::Start : Pose::Shown);
    tw::TweenRef t = TweenTo(show ? Pose::Shown : Pose::Hidden, show ? showTime : hideTime);
    // Without a tween there is no completion, so TweenOver is not called and no chain follows.
    if (!t) return;
    t.SetDelay(delay)
        .SetLoops(show ? showLoopTime : hideLoopTime, show ? showLoopType : hideLoopType)
        .SetUpdate(ignoreTimeScale)
        .SetRelative(isRelated);
    Ref<UITween> me(this);
    // The reference is tested because the object may be gone by the time the tween ends.
    t.OnComplete([me] {
        if (me) me->TweenOver();
    });
    // Set already during the delay, so GetIsTweening reports true before any movement is visible.
    isTweening = true;
    // The curve takes the place of the named ease; showing and hiding choose separately.
    if (show ? useShowAnmation : useHideAnmation)
        t.SetEase(show ? showAnimationCurve : hideAnimationgCurve);
    else
        t.SetEase(show ? showEase : hideEase);
}

void UITween::Show() { Play(true); }
void UITween::Hide() { Play(false); }

// ---- snaps -----------------------------------------------------------------------------------
void UITween::Snap(Pose pose) {
    if (!KnownType(tweenType)) return;
    // Kill must be given the object the tween was made on: the renderer or graphic for colours,
    // the transform for everything else.
    if (tweenType == UITweenType::uiColor) {
        if (isSprite) {
            if (auto s = GetSpriteRender()) tw::Kill(*s);
        } else if (auto g = GetImage()) {
            tw::Kill(*g);
        }
    } else {
        tw::Kill(transform());  // the rectangle's tweens are the transform's
    }
    // Written after the kill, since a running tween would overwrite the pose on its next update.
    Write(pose);
    // A killed tween does not complete, so TweenOver will not clear the flag, and no chain starts
    // either.
    isTweening = false;
}

// Puts the object at the start pose, ready to be shown, and leaves isShow and isHide as they were.
void UITween::SetShow() { Snap(Pose::Start); }

void UITween::SetTarget() {
    // Snap returns nothing, so the type is tested here as well; otherwise the flags would change
    // without a pose being written.
    if (!KnownType(tweenType)) return;
    Snap(Pose::Shown);
    isShow = true;
    isHide = false;
}

void UITween::SetHide() {
    if (!KnownType(tweenType)) return;
    Snap(Pose::Hidden);
    isShow = false;
    isHide = true;
}

// ---- chains and groups -----------------------------------------------------------------------
void UITween::TweenOver() {
    // Cleared before the chains run: with a delay of 0 a chain may start this same object again
    // and set the flag, which clearing it later would undo.
    isTweening = false;
    if (!useTweenOverCall) return;
    if (isShow && !ShowOverNextIDToPlayer.empty())
        Chain(ShowOverNextIDToPlayer, ShowOverNextIDToPlayerDelay, showOverIsUseShow);
    if (isHide && !HideOverNextIDToPlayer.empty())
        Chain(HideOverNextIDToPlayer, HideOverNextIDToPlayerDelay, HideOverIsUseShow);
}

// useShow decides whether the next group is shown or hidden, independently of which of the two has
// just ended.
void UITween::Chain(const std::string& next, float delay, bool useShow) {
    // A delay of 0 starts the next group within this call, not on a later frame.
    if (delay == 0) {
        useShow ? ShowTween(next) : HideTween(next);
        return;
    }
    // next is captured by value because the call runs after this method has returned. The lambda
    // uses only static methods, so it does not depend on this object still existing.
    tw::DelayedCall(
        delay, [next, useShow] { useShow ? ShowTween(next) : HideTween(next); }, ignoreTimeScale);
}

// op is the member function to run on each match. Names must be equal exactly, and an empty id
// matches tweens whose name is empty.
void UITween::ForGroup(const std::string& tweenId, void (UITween::*op)()) {
    for (auto& t : FindObjectsOfType<UITween>())
        if (t && t->tweenName == tweenId) (t.get()->*op)();
}

void UITween::ShowTween(const std::string& id) { ForGroup(id, &UITween::Show); }
void UITween::HideTween(const std::string& id) { ForGroup(id, &UITween::Hide); }
void UITween::SetTweenShow(const std::string& id) { ForGroup(id, &UITween::SetShow); }
void UITween::SetTweenTarget(const std::string& id) { ForGroup(id, &UITween::SetTarget); }
void UITween::SetTweenHide(const std::string& id) { ForGroup(id, &UITween::SetHide); }

// One moving member is enough for true; an id that matches nothing gives false.
bool UITween::GetIsTweening(const std::string& id) {
    for (auto& t : FindObjectsOfType<UITween>())
        if (t && t->tweenName == id && t->isTweening) return true;
    return false;
}
