/*
 * Answers URL and package questions from lists held in DeviceSystem, which the static Device
 * methods fetch through Sys on each call. OpenURL files each URL under opened or refused,
 * depending on IsSupportedUrl.
 */
#include "sdk/device/Device.h"

#include "engine/core/Core.h"

namespace sdk {

namespace {

class DeviceSystem : public engine::System {
public:
    std::vector<std::string> opened;
    std::vector<std::string> refused;
    std::set<std::string> installed;
    int packageQueries = 0;
};

}  // namespace

ENGINE_SYSTEM(DeviceSystem, 401);

namespace {
DeviceSystem& Sys() {
    auto* s = engine::Engine::Get().GetSystem<DeviceSystem>();
    if (!s) throw std::logic_error("the device bridge stand-in is not part of this engine");
    return *s;
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

bool Device::IsSupportedUrl(const std::string& url) {
    if (StartsWith(url, "market://")) return url.size() > 9;
    if (StartsWith(url, "https://")) return url.size() > 8 && url[8] != '/';
    return false;
}

bool Device::OpenURL(const std::string& url) {
    auto& s = Sys();
    if (!IsSupportedUrl(url)) {
        s.refused.push_back(url);
        engine::Log::Warning("OpenURL refused, only market:// and https:// links are opened: \"" + url + "\"");
        return false;
    }
    s.opened.push_back(url);
    engine::Log::Info("OpenURL: " + url);
    return true;
}

bool Device::HasLaunchIntentForPackage(const std::string& packageId) {
    auto& s = Sys();
    ++s.packageQueries;
    return s.installed.count(packageId) > 0;
}

void Device::AddInstalledPackage(const std::string& packageId) { Sys().installed.insert(packageId); }
void Device::RemoveInstalledPackage(const std::string& packageId) { Sys().installed.erase(packageId); }
// A reference to the live set: later additions and removals show through it.
const std::set<std::string>& Device::InstalledPackages() { return Sys().installed; }
int Device::PackageQueryCount() { return Sys().packageQueries; }

const std::vector<std::string>& Device::OpenedUrls() { return Sys().opened; }
const std::vector<std::string>& Device::RefusedUrls() { return Sys().refused; }

}  // namespace sdk
