#pragma once
// Advances a paged list or a scroll view by itself while nobody touches the screen: after an
// idle time it steps a page selector or tweens the scroll content by one element, at a fixed
// interval, jumping back (Restart) or turning (Yoyo) at the ends. A touch restarts the idle time.
#include "engine/core/Core.h"
#include "engine/tween/TypedTween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

// What the idle advance asks of a page selector. The promotion library's selector sits above
// this folder and implements it.
class IAutoPageSelect {
public:
    virtual ~IAutoPageSelect() = default;
    virtual int nowPage() const = 0;
    virtual int maxPage() const = 0;
    virtual void PageStep(int step, bool withoutTween = false) = 0;
    virtual void SetAndClampNowPageIndex(int pageIndex, bool withoutTween = false) = 0;
};

class EmptyTouchAutoActionDeal : public engine::Component {
    ENGINE_COMPONENT(EmptyTouchAutoActionDeal, engine::Component)

public:
    enum class LoopType { Restart = 0, Yoyo = 1 };

    engine::Ref<engine::Text> testInfo;     // optional diagnostic line
    bool ignoreTimeScale = true;            // unscaled timers and tween
    float detectTouchDelay = 0;             // s; shown only
    float actionIntervalAfterPointUp = 2;   // s idle after a touch; 0 or less: the next interval
    float actionIntervalAfterPreAction = 1; // s between actions
    engine::Event<> addtionActionAfterAutoAction;  // after every action
    int moveDirection = 1;                  // +1 forward, -1 back; Yoyo turns it
    LoopType moveLoopType = LoopType::Restart;
    int maxPageOffset = 0;                  // pages at the end that are never visited
    engine::Ref<engine::Component> pageSelect;  // a component implementing IAutoPageSelect
    engine::Ref<engine::ScrollRect> scrollRect;
    int elementOffset = 100;                // UI units of one scroll step
    float scrollContentTweenDuration = 0.5f;  // s, at most
    bool alwayCaculatePositionRange = false;  // measure the range before every scroll step

    void TriggerAutoAction();  // one action now
    void CheckTimeValues();    // the per-frame timer
    void CaculateScrollRectContentPositionRange();
    void FreshTestInfo();
    // Fingers on the screen; in the editor stand-in the held left and right mouse buttons.
    static int currentScreenTouchCount();
    float deltaTime() const;
    float nextActionTimeLeft() const { return _nextActionTimeLeft; }
    engine::Vector2 contentPositionRange() const { return _contentPositionRange; }

protected:
    void Start() override;
    void Update() override;
    void OnReset() override;  // authoring: finds its target and the scroll step

private:
    float FirstInterval() const {
        return actionIntervalAfterPointUp > 0 ? actionIntervalAfterPointUp : actionIntervalAfterPreAction;
    }
    void PageAction();
    void ScrollAction();

    float detectTouchDelayLeft = 0;
    float _nextActionTimeLeft = -1;
    engine::RectAxis scrollAxis = engine::RectAxis::Horizontal;
    engine::Vector2 _contentPositionRange;
    engine::tw::TweenRef preTweener;
};

ENGINE_ENUM(EmptyTouchAutoActionDeal::LoopType, {"Restart", EmptyTouchAutoActionDeal::LoopType::Restart},
            {"Yoyo", EmptyTouchAutoActionDeal::LoopType::Yoyo})
