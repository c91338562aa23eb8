#pragma once
// One star of the rate-me prompt's row: the pointer over it lights the stars up to it, and a click
// rates. Numbered and bound to its handler by the handler's first frame.
#include "engine/core/Core.h"
#include "engine/ui/EventInterfaces.h"

class StarHandler;

class StarButton : public engine::Component,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerClickHandler {
    ENGINE_COMPONENT(StarButton, engine::Component)

public:
    int ID = 0;  // index under the handler's StarRoot, from 0
    engine::Ref<StarHandler> Handler;

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
};
