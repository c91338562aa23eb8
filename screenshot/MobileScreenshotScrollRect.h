#pragma once
// The scroll view that carries the gallery's strip: it drags pageRoot as any scroll view does and
// raises its three events at the begin of a drag, during it and at its end, which the scene binds
// to the gallery's drag operations.
#include "engine/core/Event.h"
#include "engine/ui/ScrollRect.h"

class MobileScreenshotScrollRect : public engine::ScrollRect {
    ENGINE_COMPONENT(MobileScreenshotScrollRect, engine::ScrollRect)

public:
    engine::Event<> onBeginDragEvent;
    engine::Event<> onDragEvent;
    engine::Event<> onEndDragEvent;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
};
