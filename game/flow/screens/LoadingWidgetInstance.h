#pragma once
// A widget placeholder that only reports its frames.
#include "engine/core/Core.h"

class LoadingWidgetInstance : public engine::Component {
    ENGINE_COMPONENT(LoadingWidgetInstance, engine::Component)

protected:
    void Update() override;
};
