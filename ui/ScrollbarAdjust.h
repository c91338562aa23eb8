#pragma once
// Replaces a scrollbar's handle by a clone it places itself, widens the bar's touch area with an
// invisible copy of the handle ("ExpandScrollArea"), and lets the finger drag the clone: while a
// finger is down the scrollbar's value follows the clone, otherwise the clone follows the value.
// A scrollbar whose handle fills the bar (size 1) has no travel: its value is left alone.
#include "engine/core/Core.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class ScrollbarAdjust : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
    ENGINE_COMPONENT(ScrollbarAdjust, engine::Component)

public:
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::ScrollRect> scrollRect;  // kept with the component only
    engine::Ref<engine::RectTransform> scrollBarRect;
    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::RectTransform> targetCloneHandle;  // made on the first frame when empty
    engine::Vector2 targetAnchorPosition;
    engine::Ref<engine::RectTransform> expandArea;  // made on the first frame when empty
    float expandScrollBarAreaValue = 1;             // factor on the bar's thickness
    bool drag = false;                              // a finger is down on the bar

    float OffsetPercent() const;                          // (v - 0.5)(1 - s)
    float OffsetValue(float offset, float length) const;  // offset / length / (1 - s) + 0.5
    float MaxOffsetValue() const;                         // (1 - s) / 2
    void SetAnchor();                                     // the clone's anchors, pivot and size

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Start() override;   // builds the touch area and the clone
    void Update() override;  // value from the clone while dragged, else the clone from the value
    void OnReset() override;  // authoring: the scrollbar here, its handle and its rectangle

private:
    bool vertical() const { return scrollbar && scrollbar->axis() == 1; }
    float barLength() const;
    float sign() const { return scrollbar && scrollbar->reverseValue() ? -1.0f : 1.0f; }
    float scrollbarSize() const { return scrollbar ? scrollbar->size() : 0; }
    void FollowPointer(const engine::PointerEventData& e);
};
