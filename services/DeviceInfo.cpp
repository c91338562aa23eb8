/*
 * Answers questions about the device from the engine and, for the location zone, from the OS
 * bridge. The overload taking a platform does the zone work; the one without passes the running
 * platform.
 */
#include "services/DeviceInfo.h"

#include <exception>

#include "engine/core/Core.h"
#include "sdk/device/OsBridge.h"

std::string DeviceInfo::GetUniqueIdentifier() { return engine::App::deviceUniqueIdentifier(); }

std::string DeviceInfo::GetLanguage() { return engine::App::systemLanguage(); }

std::string DeviceInfo::GetLocationZoneName() { return GetLocationZoneName(engine::App::platform()); }

std::string DeviceInfo::PlatformName(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::Android:
            return "Android";
        case engine::RuntimePlatform::Editor:
            return "Editor";
    }
    // A platform not named above is shown by its number, so a value of 7 would give "Platform7".
    return "Platform" + std::to_string(static_cast<int>(platform));
}

std::string DeviceInfo::GetLocationZoneName(engine::RuntimePlatform platform) {
    try {
        const std::string unsupported = "GetCountryZone. UnSupport platform:(" + PlatformName(platform) + "), return empty";
        // The editor is an expected case and logs as information, while other unsupported
        // platforms log an error.
        if (platform == engine::RuntimePlatform::Editor) {
            engine::Log::Info(unsupported);
            return "";
        }
        if (platform == engine::RuntimePlatform::Android)
            return sdk::OsBridge::CallStatic(sdk::OsBridge::kDeviceInfoClass, sdk::OsBridge::kGetLocationZoneName);
        engine::Log::Error(unsupported);
        return "";
    } catch (const std::exception& e) {
        // A failed call returns the same empty text as an unsupported platform, so a caller can
        // tell them apart only by the log.
        engine::Log::Error(std::string("GetLocal Exption: ") + e.what());
        return "";
    }
}
