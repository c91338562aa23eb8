/*
 * Counts down an idle timer and performs one automatic step when it runs out. Update drives
 * CheckTimeValues, which either reloads the timer because of a touch or lets it fall and calls
 * TriggerAutoAction. That reloads the timer, then runs the page step, the scroll step and the
 * event in this order. Both steps share moveDirection, so a turn made by the page step is already
 * in force for the scroll step.
 */
#include "ui/EmptyTouchAutoActionDeal.h"

#include <cmath>

#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UITweens.h"
#include "ui/ScrollRectAdjust.h"

using namespace engine;

ENGINE_REGISTER(EmptyTouchAutoActionDeal) {
    t.Field("testInfo", &EmptyTouchAutoActionDeal::testInfo);
    t.Field("ignoreTimeScale", &EmptyTouchAutoActionDeal::ignoreTimeScale);
    t.Field("detectTouchDelay", &EmptyTouchAutoActionDeal::detectTouchDelay);
    t.Field("actionIntervalAfterPointUp", &EmptyTouchAutoActionDeal::actionIntervalAfterPointUp);
    t.Field("actionIntervalAfterPreAction", &EmptyTouchAutoActionDeal::actionIntervalAfterPreAction);
    t.Field("addtionActionAfterAutoAction", &EmptyTouchAutoActionDeal::addtionActionAfterAutoAction);
    t.Field("moveDirection", &EmptyTouchAutoActionDeal::moveDirection);
    t.Field("moveLoopType", &EmptyTouchAutoActionDeal::moveLoopType);
    t.Field("maxPageOffset", &EmptyTouchAutoActionDeal::maxPageOffset);
    t.Field("pageSelect", &EmptyTouchAutoActionDeal::pageSelect);
    t.Field("scrollRect", &EmptyTouchAutoActionDeal::scrollRect);
    t.Field("elementOffset", &EmptyTouchAutoActionDeal::elementOffset);
    t.Field("scrollContentTweenDuration", &EmptyTouchAutoActionDeal::scrollContentTweenDuration);
    t.Field("alwayCaculatePositionRange", &EmptyTouchAutoActionDeal::alwayCaculatePositionRange);
    t.Method("TriggerAutoAction", &EmptyTouchAutoActionDeal::TriggerAutoAction);
}

int EmptyTouchAutoActionDeal::currentScreenTouchCount() {
    return App::isEditor() ? Input::heldMouseButtonCount() : Input::heldTouchCount();
}

float EmptyTouchAutoActionDeal::deltaTime() const {
    return ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
}

void EmptyTouchAutoActionDeal::Start() {
    detectTouchDelayLeft = detectTouchDelay;
    // The field starts at -1, so without this an untouched screen would get its first action at
    // once.
    _nextActionTimeLeft = FirstInterval();
}

void EmptyTouchAutoActionDeal::Update() {
    CheckTimeValues();
    FreshTestInfo();
}

void EmptyTouchAutoActionDeal::CheckTimeValues() {
    const float dt = deltaTime();
    if (detectTouchDelayLeft > 0) detectTouchDelayLeft -= dt;
    if (currentScreenTouchCount() >= 1) {
        // A held touch reloads the timer on every frame, so the idle time runs from the release:
        // with the default 2 s, the action comes once more than 2 s have passed without a touch.
        _nextActionTimeLeft = FirstInterval();
        return;
    }
    _nextActionTimeLeft -= dt;
    if (_nextActionTimeLeft < 0) TriggerAutoAction();
}

void EmptyTouchAutoActionDeal::FreshTestInfo() {
    if (!testInfo) return;
    testInfo->text = text::Format(
        "{0} -> TouchDelay {1} -> DelayLeft {2:f1} -> AfterPointUp {3}\n-> actionInterval {4} -> nextTimeLeft {5:f1}, "
        "Count1 {6}",
        {gameObject().name, detectTouchDelay, detectTouchDelayLeft, actionIntervalAfterPointUp,
         actionIntervalAfterPreAction, _nextActionTimeLeft, currentScreenTouchCount()});
}

void EmptyTouchAutoActionDeal::TriggerAutoAction() {
    // Reloaded before the steps because ScrollAction limits its tween to this value. It is
    // assigned, not added to, so one long frame gives one action and no burst to catch up.
    _nextActionTimeLeft = actionIntervalAfterPreAction;
    PageAction();
    ScrollAction();
    addtionActionAfterAutoAction.Invoke();
}

void EmptyTouchAutoActionDeal::PageAction() {
    // The field holds a plain component, so the interface is found by a cast; null or a component
    // of another kind skips the page step.
    auto* select = dynamic_cast<IAutoPageSelect*>(pageSelect.get());
    if (!select) return;
    const int now = select->nowPage();
    // Index of the last page to visit: 5 pages with maxPageOffset 1 give 5 - 1 - 1 = 3. A page
    // beyond it, reached by other means, also counts as the end when moving forward.
    const int last = select->maxPage() - 1 - maxPageOffset;
    const bool atEnd = (moveDirection == 1 && now >= last) || (moveDirection == -1 && now == 0);
    if (!atEnd) {
        select->PageStep(moveDirection);
    } else if (moveLoopType == LoopType::Restart) {
        select->SetAndClampNowPageIndex(now != 0 ? 0 : last);
    } else {
        // Turns before stepping, so the end page does not stay for a second interval: with last =
        // 3 the pages run 2, 3, 2.
        moveDirection = -moveDirection;
        select->PageStep(moveDirection);
    }
}

void EmptyTouchAutoActionDeal::CaculateScrollRectContentPositionRange() {
    if (!scrollRect || !scrollRect->content) return;
    auto view = scrollRect->gameObject().GetComponent<RectTransform>();
    if (!view) return;
    // Axis and range are set together because ScrollAction reads the range as the minimum and
    // maximum along this axis.
    scrollAxis = ScrollRectAdjust::GetScrollRectDirectionAxis(*scrollRect);
    ScrollRectAdjust::GetPositionRange(_contentPositionRange, *view, *scrollRect->content, scrollAxis);
}

void EmptyTouchAutoActionDeal::ScrollAction() {
    if (!scrollRect || !scrollRect->content) return;
    // A zero range stands for "not measured yet". Any other range is kept, so content that changes
    // its size needs alwayCaculatePositionRange or a direct call to the measuring method.
    if (alwayCaculatePositionRange || _contentPositionRange == Vector2::zero()) CaculateScrollRectContentPositionRange();
    // Finishing the earlier tween first puts the content on its target, so the new step starts
    // from there and not from a point midway.
    if (preTweener) {
        preTweener.Complete();
        preTweener = {};
    }
    RectTransform& content = *scrollRect->content;
    const int axis = scrollAxis == RectAxis::Horizontal ? 0 : 1;
    const float x = content.anchoredPosition()[axis];
    const float min = _contentPositionRange.x, max = _contentPositionRange.y;
    // With a range of -150 to 150, elementOffset 100 and x = 100, a forward step aims at 200 and
    // is clamped to 150. The next one finds x >= max and goes to -150 (Restart) or turns back to
    // 50 (Yoyo).
    const bool atEnd = (moveDirection == -1 && x <= min) || (moveDirection == 1 && x >= max);
    float target;
    if (!atEnd) {
        target = x + static_cast<float>(moveDirection * elementOffset);
    } else if (moveLoopType == LoopType::Restart) {
        target = x <= min ? max : min;
    } else {
        moveDirection = -moveDirection;
        target = x + static_cast<float>(moveDirection * elementOffset);
    }
    // The engine's clamp order, so a reversed range still gives one answer.
    if (target < min)
        target = min;
    else if (target > max)
        target = max;
    // The tween may not outlast the wait for the next action: 0.5 s with an interval of 0.3 s
    // becomes 0.3 s.
    const float duration = Mathf::Min(scrollContentTweenDuration, _nextActionTimeLeft);
    preTweener = axis == 0 ? tw::AnchorPosX(content, target, duration) : tw::AnchorPosY(content, target, duration);
    preTweener.SetUpdate(ignoreTimeScale);
}

void EmptyTouchAutoActionDeal::OnReset() {
    // A page selector takes precedence: once one is found, scrollRect and elementOffset keep their
    // values.
    for (auto& c : GetComponentsInChildren<Component>(true))
        if (dynamic_cast<IAutoPageSelect*>(c.get())) {
            pageSelect = c;
            return;
        }
    scrollRect = GetComponentInChildren<ScrollRect>(true);
    if (!scrollRect) return;
    scrollAxis = ScrollRectAdjust::GetScrollRectDirectionAxis(*scrollRect);
    if (!scrollRect->content) return;
    const int axis = scrollAxis == RectAxis::Horizontal ? 0 : 1;
    SceneObject& content = scrollRect->content->gameObject();
    if (auto grid = content.GetComponent<GridLayoutGroup>()) {
        // One step is a cell plus its gap, cut to whole units: 100.5 + 10 gives 110.
        elementOffset = static_cast<int>(grid->cellSize[axis] + grid->spacing[axis]);
        return;
    }
    const auto& children = content.transform().children();
    if (children.empty()) return;
    SceneObject& first = children.front()->gameObject();
    float size = 0;
    // The first child stands for all of them. Its LayoutElement minimum wins over its rectangle,
    // and with neither the size stays 0.
    if (auto preset = first.GetComponent<LayoutElement>())
        size = axis == 0 ? preset->minWidth : preset->minHeight;
    else if (auto rect = first.GetComponent<RectTransform>())
        size = rect->rect().size()[axis];
    float spacing = 0;
    if (auto row = content.GetComponent<HorizontalOrVerticalLayoutGroup>()) spacing = row->spacing;
    const float step = size + spacing;
    // Casting an infinite or NaN float to int is undefined, so the old offset stays in that case.
    elementOffset = std::isfinite(step) ? static_cast<int>(step) : elementOffset;
}
