#pragma once
// A button that opens a store link: a store web page of an app opens in the store app instead
// ("market://..."), and every link goes through the device's URL gate.
#include <string>

#include "engine/core/Core.h"

class OpenApp : public engine::Component {
    ENGINE_COMPONENT(OpenApp, engine::Component)

public:
    std::string url;  // set in the scene

    void OpenApplication();
    // The store app's form of url: "market..." unchanged, else the store's web prefix for
    // application pages replaced by "market://".
    static std::string StoreAppUrl(const std::string& url);

protected:
    void Start() override;  // OpenApplication becomes a click listener of this object's button
};
