#pragma once
// Keeps only the newest of several analytics objects placed in scenes: a new copy renames
// itself with the running count and destroys the object of the one registered before it.
#include "engine/core/Core.h"

class KeepGoogleAnalyticsSingle : public engine::Component {
    ENGINE_COMPONENT(KeepGoogleAnalyticsSingle, engine::Component)

public:
    static engine::Ref<KeepGoogleAnalyticsSingle> KeepGoogleAnalyticsSingleInstance;
    static int count;  // copies created in this run

    void CheckGoogleAnalyticsSingle();

protected:
    void Awake() override;  // CheckGoogleAnalyticsSingle
};
