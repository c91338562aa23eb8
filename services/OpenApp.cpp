/*
 * Hooks a click on the object's own button to opening url, which is converted at the moment of the
 * click, so a later change of url still counts.
 */
#include "services/OpenApp.h"

#include "engine/ui/Selectable.h"
#include "promotion/core/QuelixPlatform.h"
#include "sdk/device/Device.h"

ENGINE_REGISTER(OpenApp) {
    t.Field("url", &OpenApp::url);
    t.Method("OpenApplication", &OpenApp::OpenApplication);
}

std::string OpenApp::StoreAppUrl(const std::string& url) {
    if (url.starts_with("market")) return url;
    const std::string webPrefix = "https://" + QuelixPlatform::storeHosts.androidWebHost + "/store/apps/";
    std::string out = url;
    for (size_t at = out.find(webPrefix); at != std::string::npos; at = out.find(webPrefix, at + 9))
        out.replace(at, webPrefix.size(), "market://");
    return out;
}

void OpenApp::Start() {
    auto button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("OpenApp: no button on " + gameObject().name + " to listen to", this);
        return;
    }
    // The listener may outlive this component, so it checks the reference first.
    engine::Ref<OpenApp> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OpenApplication();
    });
}

void OpenApp::OpenApplication() { sdk::Device::OpenURL(StoreAppUrl(url)); }
