#pragma once
// Base of the components that take the facade's callbacks; each call does nothing here.
#include "engine/core/Core.h"

class SDKComponent : public engine::Component {
    ENGINE_COMPONENT(SDKComponent, engine::Component)

public:
    virtual void FreashData() {}           // re-apply what it shows after the services state changed
    virtual void TwPostSucceeded() {}      // no caller
    virtual void FBPostSucceeded() {}      // no caller
    virtual void OnRewardAdCompleted() {}  // a rewarded video it started has paid
};
