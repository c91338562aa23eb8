#pragma once
// An overlay shown only until it has been shown once ("Display" = 1 once shown): on later visits
// its object goes at once. The first of its buttons closes it.
#include <vector>

#include "engine/core/Core.h"
#include "engine/sprite2d/UIItem.h"

class DisplayWidgetsControl : public engine::Component {
    ENGINE_COMPONENT(DisplayWidgetsControl, engine::Component)

public:
    std::vector<engine::Ref<engine::UIItem>> buttons;

    void OnDestroyDisplay();  // the overlay's object goes

protected:
    void OnEnable() override;   // the first button closes the overlay
    void OnDisable() override;  // ... no longer
    void Start() override;

private:
    int listener_ = 0;
};
