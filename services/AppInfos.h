#pragma once
// The game's own store page and the rate-me switch; a component on the facade's template.
#include <string>

#include "engine/core/Core.h"

class AppInfos : public engine::Component {
    ENGINE_COMPONENT(AppInfos, engine::Component)

public:
    std::string appMarkDetailUrl;                   // the store page; built from the identifier when empty
    std::string AndroidBundleID;                    // overwritten with the identifier whenever the page is built
    std::string iOSAppID;                           // nothing reads it
    std::string ratemePrefsKey = "ratemeDisabled";  // 1: the rate-me prompt stays away

    bool IsRatemeDisabled() const;
    void SetIsRatemeDisabled(bool value);
    void ResetRateme();
    void ShowGameRatePage();  // switches the prompt off, then opens the store page
    std::string GetGameMarketUrl();
    static std::string GetBundleIdentifier();
};
