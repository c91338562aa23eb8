/*
 * Opens the game's store page and keeps the rate-me switch in Prefs under ratemePrefsKey. Changing
 * that key makes a choice stored earlier unreadable.
 */
#include "services/AppInfos.h"

#include "engine/store/Prefs.h"
#include "services/SDKManager.h"

ENGINE_REGISTER(AppInfos) {
    t.Field("appMarkDetailUrl", &AppInfos::appMarkDetailUrl);
    t.Field("AndroidBundleID", &AppInfos::AndroidBundleID);
    t.Field("iOSAppID", &AppInfos::iOSAppID);
    t.Field("ratemePrefsKey", &AppInfos::ratemePrefsKey);
    t.Method("ShowGameRatePage", &AppInfos::ShowGameRatePage);
    t.Method("ResetRateme", &AppInfos::ResetRateme);
}

// Only a stored 1 disables the prompt; a missing value reads as 0 and leaves it on.
bool AppInfos::IsRatemeDisabled() const { return engine::Prefs::GetInt(ratemePrefsKey, 0) == 1; }
void AppInfos::SetIsRatemeDisabled(bool value) { engine::Prefs::SetInt(ratemePrefsKey, value ? 1 : 0); }
void AppInfos::ResetRateme() { engine::Prefs::SetInt(ratemePrefsKey, 0); }

void AppInfos::ShowGameRatePage() {
    engine::Prefs::SetInt(ratemePrefsKey, 1);
    SDKManager::OpenMarketPage(GetGameMarketUrl());
}

std::string AppInfos::GetGameMarketUrl() {
    std::string url = appMarkDetailUrl;
    if (url.empty()) {
        // A configured page wins and leaves AndroidBundleID alone. The built link stays in the
        // local copy, so appMarkDetailUrl remains empty and the link is built anew on each call.
        AndroidBundleID = GetBundleIdentifier();
        url = "market://details?id=" + AndroidBundleID;
    }
    engine::Log::Info("app Page:" + url, this);
    return url;
}

std::string AppInfos::GetBundleIdentifier() { return engine::App::identifier(); }
