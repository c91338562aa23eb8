#pragma once
// What the facade asks of the device: its per-installation id, its system language and its
// location zone (through the OS bridge's device-info class; empty where that is not there).
#include <string>

#include "engine/core/App.h"

class DeviceInfo {
public:
    // The engine's id of this installation; never a hardware id.
    static std::string GetUniqueIdentifier();
    // The platform's name of the system language ("English", "ChineseSimplified").
    static std::string GetLanguage();
    // Empty, with a log line, in the editor, on any other platform but Android, or when the
    // bridge call fails.
    static std::string GetLocationZoneName();
    static std::string GetLocationZoneName(engine::RuntimePlatform platform);
    static std::string PlatformName(engine::RuntimePlatform platform);
};
